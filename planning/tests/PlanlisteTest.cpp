// The plan list: its years, the name filter and the order, and the deletion of a plan with its rows.

#include "planning/tests/PlanungTest.h"

#include "ui/Einstellungen.h"

#include <QDate>
#include <gmock/gmock.h>

namespace fq::test {
namespace {

using ::testing::ElementsAre;

class PlanlisteTest : public PlanungTest {};

TEST_F(PlanlisteTest, JahreVomAnbauUndDemGemerktenJahr)
{
    // No cropping record: the current year alone.
    {
        PSMplanung& l = liste();
        EXPECT_THAT(eintraege(l.cbojahr), ElementsAre(QString::number(QDate::currentDate().year())));
        EXPECT_EQ(l.cbojahr.listIndex(), 0);
        l.Unload();
    }
    const Variant k = kultur(QStringLiteral("Weizen"));
    for (int jahr = 2012; jahr <= 2015; ++jahr)
        anbau(jahr, k);
    struct Fall {
        QString gemerkt;
        QString gewaehlt;
    };
    for (const Fall& f : {Fall{QString(), QStringLiteral("2015")}, Fall{QStringLiteral("2009"), QStringLiteral("2011")},
                          Fall{QStringLiteral("2013"), QStringLiteral("2013")}}) {
        if (!f.gemerkt.isEmpty())
            EinstellungSpeichern(QStringLiteral("FQ"), QStringLiteral("EinstellungJahr"), f.gemerkt);
        PSMplanung& l = liste();
        EXPECT_THAT(eintraege(l.cbojahr), ElementsAre("2011", "2012", "2013", "2014", "2015", "2016"));
        EXPECT_EQ(l.cbojahr.text(), f.gewaehlt) << f.gemerkt.toStdString();
        l.Unload();
    }
}

TEST_F(PlanlisteTest, NamensfilterUndSortierung)
{
    anbau(2015, kultur(QStringLiteral("Weizen")));
    plan(2, 2015, QStringLiteral("Bio's Rüben"));
    plan(1, 2015, QStringLiteral("Zuckerrübe"));
    plan(3, 2014, QStringLiteral("Bio Vorjahr"));
    PSMplanung& l = liste();
    l.cbojahr.setText(QStringLiteral("2015"));
    ASSERT_EQ(l.grddpl.rowCount(), 2);
    EXPECT_EQ(l.grddpl.cellText(0, 1), QStringLiteral("Zuckerrübe"));
    l.grddpl.userHeadClick(1);
    EXPECT_EQ(l.grddpl.cellText(0, 1), QStringLiteral("Bio's Rüben"));
    // The filter text is a prefix in any letter case; a quote is a character like any other.
    l.grddpl.userEditFilter(1, QStringLiteral("  bio'"));
    EXPECT_EQ(l.grddpl.rowCount(), 1);
    l.grddpl.userEditFilter(1, QStringLiteral("   "));
    EXPECT_EQ(l.grddpl.rowCount(), 2);
    l.grddpl.userEditFilter(1, QStringLiteral("X"));
    EXPECT_EQ(l.grddpl.rowCount(), 0);
    EXPECT_TRUE(l.cmdNeu.enabled());
    EXPECT_FALSE(l.cmdEditieren.enabled());
    EXPECT_FALSE(l.cmdKopieren.enabled());
    EXPECT_FALSE(l.cmdLoeschen.enabled());
    EXPECT_EQ(driver.boxCount(), 0) << meldungen();
}

TEST_F(PlanlisteTest, LoeschenNimmtDieZeilenMitUndStelltAufDenNaechstenPlan)
{
    const Variant a = anbau(2015, kultur(QStringLiteral("Weizen")));
    const std::int32_t mittel = produkt(1, QStringLiteral("Fungizid"));
    for (int n : {3, 5, 8})
        planzeile(plan(n, 2015), a, mittel, 1, 10);
    PSMplanung& l = liste();
    l.cbojahr.setText(QStringLiteral("2015"));
    l.grddpl.userChooseCell(1, 1);
    ASSERT_EQ(l.grddpl.cellText(l.grddpl.row(), 0), QStringLiteral("5"));

    driver.answer(msg::No);
    driver.click(l.cmdLoeschen);
    EXPECT_EQ(anzahl(QStringLiteral("from PSMplan")), 3);

    driver.answer(msg::Yes);
    driver.click(l.cmdLoeschen);
    EXPECT_EQ(driver.lastBox().prompt, QStringLiteral("Wollen Sie diese Pflanzenschutzmittelplanung wirklich löschen?"));
    EXPECT_EQ(anzahl(QStringLiteral("from PSMplan where Nummer = 5")), 0);
    EXPECT_EQ(anzahl(QStringLiteral("from PSMplandetails")), 2);
    ASSERT_EQ(l.grddpl.rowCount(), 2);
    EXPECT_EQ(l.grddpl.cellText(l.grddpl.row(), 0), QStringLiteral("8"));
    EXPECT_EQ(l.grddpl.cellText(0, 0), QStringLiteral("3"));
}

} // namespace
} // namespace fq::test
