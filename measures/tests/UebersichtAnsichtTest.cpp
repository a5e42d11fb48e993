// The nitrogen overview of the measure list in the real Qt view at 1366×768, on the sample farm: a fertiliser line
// kept in packs (a unit without weight) adds nothing to the overview's figures, and the line under the overview
// names it, whole, for as long as the chosen plot has such a line.

#include "checks/tests/KontrolleTest.h"
#include "data/Standardwerte.h"
#include "measures/Massnahmen.h"
#include "measures/Massnahmenverwaltung.h"
#include "platform/qt/CaptionRoom.h"
#include "platform/qt/QtView.h"
#include "shell/Fensterverzeichnis.h"
#include "testsupport/Modalansicht.h"
#include "ui/Einstellungen.h"
#include "ui/Texte.h"

#include <QTest>

namespace fq::test {
namespace {

using namespace Qt::StringLiterals;

class UebersichtAnsicht : public KontrolleTest {
protected:
    UebersichtAnsicht() : KontrolleTest(Vorlage::Demobetrieb)
    {
        AngemeldeteFenster().clear();
        MassnahmenEinrichten();
        StandardwerteLaden();
        EinstellungSpeichern("FQ", "EinstellungJahr", "2026");
        EXPECT_TRUE(HauptfensterZeigen(view, 1366, 740));
    }
    ~UebersichtAnsicht() override
    {
        AlleFormenEntladen(view);
        TextquelleFreigeben();
        AngemeldeteFenster().clear();
    }
    Application& app() override { return view.app(); }

    // The list of 2026 on the plot whose entry ends with `schlag`.
    void schlagWaehlen(Massnahmen& l, const QString& schlag)
    {
        for (int i = 1; i < l.cboSchlag.listCount(); ++i)
            if (l.cboSchlag.list(i).trimmed().endsWith(schlag)) {
                view.run([&] { l.cboSchlag.setListIndex(i); });
                QCoreApplication::processEvents();
                return;
            }
        ADD_FAILURE() << "no plot " << schlag.toStdString();
    }

    QtView view{u"Velmo Flurantis"_s};
};

TEST_F(UebersichtAnsicht, DieZeileUnterDerUebersichtNenntDenDuengerOhneGewicht)
{
    // The sowing's 150 kg of the 18/46 fertiliser on the Hausacker, kept in packs.
    aendern(u"Select * from Maßnahmendünger where dünger = (Select Lnummer from Dünger where bezeichnung = "
            u"'Diammonphosphat 18/46') and Maßnahme in (Select Lnummer from Maßnahmen where Jahr = 2026 and "
            u"trim(Feldstückbezeichnung) = 'Hausacker')"_s,
            {{u"einheit"_s, wert(u"Select Lnummer from Einheiten where Kurzbezeichnung = 'Pk'"_s)}});
    auto& l = static_cast<Massnahmen&>(FensterLaden(view.app(), u"Maßnahmen"_s));
    l.Show();
    QWidget* fenster = view.window(l)->frame();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(fenster->window()));
    QCoreApplication::processEvents();
    ASSERT_EQ(l.caption(), u"Maßnahmen 2026"_s);

    schlagWaehlen(l, u"Hausacker"_s);
    ASSERT_TRUE(l.panUebersicht.visible());
    // 27 kg N per hectare of the packs are not in the figure.
    EXPECT_EQ(l.txtUebersicht[0]->text(), u"137,03"_s);
    EXPECT_EQ(l.panUngewogen.caption(), u"Nicht gerechnet, Einheit ohne Gewicht: Diammonphosphat 18/46 (Pk)"_s);
    QWidget* zeile = view.widget(l.panUngewogen);
    ASSERT_NE(zeile, nullptr);
    EXPECT_TRUE(zeile->isVisible());
    QWidget* uebersicht = view.widget(l.panUebersicht);
    EXPECT_TRUE(QRect(QPoint(0, 0), uebersicht->size()).contains(QRect(zeile->mapTo(uebersicht, QPoint(0, 0)), zeile->size())))
        << "under the overview, within its frame";
    EXPECT_GT(zeile->mapTo(uebersicht, QPoint(0, 0)).y(),
              view.widget(*l.txtErlaubt[3])->mapTo(uebersicht, QPoint(0, 0)).y());
    for (const CutCaption& k : cutCaptions(view, l.panUngewogen))
        ADD_FAILURE() << "\"" << k.text.toStdString() << "\" needs " << k.needed << " px, has " << k.room;

    // A plot whose lines are all weighed shows no line.
    schlagWaehlen(l, u"Hofbreite"_s);
    ASSERT_TRUE(l.panUebersicht.visible());
    EXPECT_FALSE(l.panUngewogen.visible());
    EXPECT_FALSE(zeile->isVisible());
    schlagWaehlen(l, u"Hausacker"_s);
    EXPECT_TRUE(zeile->isVisible());
}

} // namespace
} // namespace fq::test
