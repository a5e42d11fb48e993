// The measure of a caption against the room its widget gives it: a control cut narrower than its caption is named
// with the caption, a control at the width the view gives it is not, for every kind of control that draws one.

#include "platform/forms/Form.h"
#include "platform/forms/Grid.h"
#include "platform/forms/Layout.h"
#include "platform/qt/CaptionRoom.h"
#include "platform/qt/FormWindow.h"
#include "platform/qt/GridView.h"
#include "platform/qt/QtView.h"
#include "testsupport/TempFolders.h"

#include <QHeaderView>
#include <QTableView>
#include <QTest>
#include <gtest/gtest.h>

namespace fq {
namespace {

using namespace Qt::StringLiterals;

class Beschriftungen : public Form {
public:
    explicit Beschriftungen(Application& app) : Form(app, u"Beschriftungen"_s)
    {
        lblText.setCaption(u"Ausgleichszahlungen"_s);
        panKopf.setCaption(u" Tiefstallmist"_s);
        fraGruppe.setCaption(u"Sonstige variable Kosten"_s);
        cmdSchliessen.setCaption(u"&Schließen"_s);
        chkAktiv.setCaption(u"als Bedarfsplanung verwenden"_s);
        optArt.setCaption(u"Mineraldüngung"_s);
        auswahlFuellen();
        for (const char* t : {"Ertrag", "Kosten", "Einsatzstunden"})
            tabSeiten.addTab(QString::fromUtf8(t));
        grdListe.addColumn(u"Übersicht Acker"_s, QString(), 1500);
        grdListe.addColumn(u"ha"_s, QString(), 850);
        grdListe.addColumn(u"Anteil"_s, QString(), 900);
        grdListe.columnsChanged();
        setLayout(layout::column({layout::item(lblText), layout::item(panKopf), layout::group(fraGruppe, {}),
                                  layout::item(cmdSchliessen), layout::item(chkAktiv), layout::item(optArt),
                                  layout::item(cboAuswahl), layout::tabs(tabSeiten, {}), layout::item(grdListe)}));
    }

    Label lblText{this, u"lblText"_s};
    Panel panKopf{this, u"panKopf"_s};
    Frame fraGruppe{this, u"fraGruppe"_s};
    CommandButton cmdSchliessen{this, u"cmdSchliessen"_s};
    CheckBox chkAktiv{this, u"chkAktiv"_s};
    OptionButton optArt{this, u"optArt"_s};
    ComboBox cboAuswahl{this, u"cboAuswahl"_s};
    TabControl tabSeiten{this, u"tabSeiten"_s};
    Grid grdListe{this, u"grdListe"_s};

private:
    // A list of fixed entries showing the shortest: each entry is shown in the closed list once chosen.
    void auswahlFuellen()
    {
        cboAuswahl.setStyle(2);
        for (const char* t : {"alle", "Summe Betriebsmittelkosten", "Ertrag"})
            cboAuswahl.AddItem(QString::fromUtf8(t));
        cboAuswahl.setListIndex(0);
    }
};

class CaptionRoom : public ::testing::Test {
protected:
    CaptionRoom()
    {
        form.Show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(view.window(form)->frame()));
        QCoreApplication::processEvents();
    }
    ~CaptionRoom() override { form.Unload(); }

    QWidget& widget(const Control& c) { return *view.widget(c); }
    void warten()
    {
        for (int i = 0; i < 3; ++i) {
            QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
            QCoreApplication::processEvents();
        }
    }

    test::TempFolders folders;
    QtView view{u"Flurantis"_s};
    Beschriftungen& form = view.app().form<Beschriftungen>();
};

TEST_F(CaptionRoom, EveryCaptionIsWholeAtTheWidthTheViewGivesIt)
{
    for (const Control* c : form.controls()) {
        const std::vector<CutCaption> cut = cutCaptions(view, *c);
        EXPECT_TRUE(cut.empty()) << c->name().toStdString() << ": \"" << cut.front().text.toStdString() << "\" "
                                 << cut.front().needed << " in " << cut.front().room;
    }
}

TEST_F(CaptionRoom, AControlNarrowerThanItsCaptionIsNamedWithIt)
{
    struct Fall {
        Control* control;
        const char* text;   // what the control cannot show whole
        const char* teil;   // the tab or column it belongs to
    };
    const Fall faelle[] = {
        {&form.lblText, "Ausgleichszahlungen", ""},
        {&form.panKopf, " Tiefstallmist", ""},
        {&form.fraGruppe, "Sonstige variable Kosten", ""},
        {&form.cmdSchliessen, "&Schließen", ""},
        {&form.chkAktiv, "als Bedarfsplanung verwenden", ""},
        {&form.optArt, "Mineraldüngung", ""},
        // Not the entry it shows now: the longest it shows once chosen.
        {&form.cboAuswahl, "Summe Betriebsmittelkosten", ""},
        // The tab the bar has no room for.
        {&form.tabSeiten, "Einsatzstunden", "Einsatzstunden"},
    };
    for (const Fall& fall : faelle) {
        SCOPED_TRACE(fall.control->name().toStdString());
        QWidget& w = widget(*fall.control);
        const int vorher = w.width();
        w.setFixedWidth(fall.control == &form.tabSeiten ? 150 : 60);
        warten();
        const std::vector<CutCaption> cut = cutCaptions(view, *fall.control);
        ASSERT_FALSE(cut.empty());
        // A tab bar may cut the tab before the last as well.
        if (fall.control != &form.tabSeiten)
            EXPECT_EQ(cut.size(), 1u);
        EXPECT_EQ(cut.back().text, QString::fromUtf8(fall.text));
        EXPECT_EQ(cut.back().part, QString::fromUtf8(fall.teil));
        for (const CutCaption& k : cut)
            EXPECT_GT(k.needed, k.room) << k.text.toStdString();
        w.setFixedWidth(vorher);
        warten();
        EXPECT_TRUE(cutCaptions(view, *fall.control).empty()) << "whole again at " << vorher;
    }
}

// A grid shows the head of a column that scrolled out of sight whole once it is scrolled to; only a last column
// the grid shows in part is cut: the grid is too narrow for its columns.
TEST_F(CaptionRoom, OnlyTheLastColumnAGridShowsInPartIsCut)
{
    QWidget& w = widget(form.grdListe);
    const QHeaderView& kopf = *static_cast<GridBinding*>(view.binding(form.grdListe))->table().horizontalHeader();
    // The grid's width at which it shows up to `pixel` of the head.
    const int rand = w.width() - kopf.viewport()->width();
    const auto bis = [&](int spalte, int teil) { return rand + kopf.sectionViewportPosition(spalte) + teil; };
    struct Fall {
        const char* was;
        int breite;
        const char* spalte;    // the column named, "" for none
    };
    const Fall faelle[] = {
        {"every column whole", bis(2, kopf.sectionSize(2)), ""},
        {"the last column in part", bis(2, 10), "Anteil"},
        {"a middle column in part: the list scrolls sideways", bis(1, 10), ""},
    };
    for (const Fall& fall : faelle) {
        SCOPED_TRACE(fall.was);
        w.setFixedWidth(fall.breite);
        warten();
        const std::vector<CutCaption> cut = cutCaptions(view, form.grdListe);
        if (*fall.spalte == 0) {
            EXPECT_TRUE(cut.empty()) << cut.front().part.toStdString();
            continue;
        }
        ASSERT_EQ(cut.size(), 1u);
        EXPECT_EQ(cut[0].part, QString::fromUtf8(fall.spalte));
    }
}

TEST_F(CaptionRoom, AHiddenControlShowsNothingToCut)
{
    widget(form.lblText).setFixedWidth(20);
    form.lblText.setVisible(false);
    warten();
    EXPECT_TRUE(cutCaptions(view, form.lblText).empty());
}

} // namespace
} // namespace fq
