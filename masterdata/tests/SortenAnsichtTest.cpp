// The varieties window in the real Qt view, opened from the hub in a main window of 1366 pixels less its task pane:
// the heads over the seed grades' rates and prices and the captions of the general page show their whole text in
// their font, and each head stands over its column of fields.

#include "masterdata/frmSorten.h"
#include "masterdata/stamm.h"
#include "masterdata/tests/StammdatenTest.h"
#include "platform/qt/CaptionRoom.h"
#include "platform/qt/QtView.h"
#include "testsupport/Modalansicht.h"

#include <QTest>

namespace fq::test {
namespace {

using namespace Qt::StringLiterals;

class SortenAnsicht : public StammdatenTest {
protected:
    // The main window's client area at 1366 × 768 beside the task pane.
    SortenAnsicht() { EXPECT_TRUE(HauptfensterZeigen(view, 1138, 660)); }
    ~SortenAnsicht() override
    {
        AlleFormenEntladen(view);
    }

    frmSorten& fenster()
    {
        StammdatenZeigen(view.app());
        stamm* hub = view.app().loadedForm<stamm>();
        EXPECT_NE(hub, nullptr);
        view.run([&] { view.app().input().chooseNode(hub->tvStammdaten, u"Sorten/Saatgut"_s); });
        frmSorten& f = geoeffnet(view.app().loadedForm<frmSorten>(), u"choosing \"Sorten/Saatgut\""_s);
        EXPECT_TRUE(QTest::qWaitForWindowExposed(view.window(f)->frame()));
        QCoreApplication::processEvents();
        return f;
    }

    int links(Control& c) { return view.widget(c)->mapTo(view.widget(c)->window(), QPoint(0, 0)).x(); }

    QtView view{u"Velmo Flurantis"_s};
};

TEST_F(SortenAnsicht, DieKoepfeUndBeschriftungenDerAllgemeinenSeiteZeigenIhrenGanzenText)
{
    frmSorten& f = fenster();
    for (const char* name : {"lblSaatstufe", "lblAufwandmenge", "lblSaatgutpreis", "panSortenEinheit",
                             "panSortenKulturzuordnung1", "panSortenAufwandmengeMin", "panSortenAufwandmengeMax"}) {
        SCOPED_TRACE(name);
        Control* c = f.control(QString::fromUtf8(name));
        ASSERT_NE(c, nullptr);
        ASSERT_TRUE(view.widget(*c) && view.widget(*c)->isVisible());
        for (const CutCaption& k : cutCaptions(view, *c))
            ADD_FAILURE() << "cut off: \"" << k.text.toStdString() << "\" needs " << k.needed << " px, has " << k.room;
    }
}

TEST_F(SortenAnsicht, JederKopfStehtUeberSeinerSpalte)
{
    frmSorten& f = fenster();
    struct Fall {
        const char* kopf;
        const char* erstes;
        const char* letztes;
    };
    for (const Fall& s : {Fall{"lblSaatstufe", "cboSortenSaatstufe1", "cboSortenSaatstufe5"},
                          Fall{"lblAufwandmenge", "txtSortenAufwandmenge1", "txtSortenAufwandmenge5"},
                          Fall{"lblSaatgutpreis", "txtSortenSaatgutpreis1", "txtSortenSaatgutpreis5"}}) {
        SCOPED_TRACE(s.kopf);
        Control* kopf = f.control(QString::fromUtf8(s.kopf));
        Control* erstes = f.control(QString::fromUtf8(s.erstes));
        Control* letztes = f.control(QString::fromUtf8(s.letztes));
        ASSERT_TRUE(kopf && erstes && letztes);
        EXPECT_EQ(links(*kopf), links(*erstes));
        EXPECT_EQ(links(*erstes), links(*letztes));
    }
}

} // namespace
} // namespace fq::test
