// The UBAG, IP, GW 2010, N-planning and CC windows on the filter frame: their captions, box and projects, the crop
// years each offers, a print from the button that follows the plant-protection box, and the lists without entries
// telling that there is nothing to print.

#include "reports/fieldsheet/AusSchlagblatt.h"
#include "reports/fieldsheet/tests/SchlagblattTest.h"

#include "ui/Globals.h"

namespace fq::test {
namespace {

class AusProgrammblattTest : public SchlagblattTest {
protected:
    AusProgrammblattTest()
    {
        mitgeliefertesProjekt(QStringLiteral("UBAG_Schlagblatt.lst"));
        mitgeliefertesProjekt(QStringLiteral("IP_Schlagblatt.lst"));
        mitgeliefertesProjekt(QStringLiteral("GW2010_Schlagblatt.lst"));
        mitgeliefertesProjekt(QStringLiteral("CCSchlagblatt_Schlagblatt.lst"));
        mitgeliefertesProjekt(QStringLiteral("GW2010N_Planung.lst"));
    }
    void betrieb()
    {
        const Variant weizen = kulturAnlegen(10, "Weizen", "WW", 0);
        const Variant kg = einheit(QStringLiteral("kg"), 1);
        const Variant fungi = posten(QStringLiteral("Pflanzenschutzmittel"), QStringLiteral("Fungi"));
        const Variant a = anbau(2014, 5, 0, 1, {{"kultur", weizen}});
        const Variant m = massnahme(a, QStringLiteral("20140401"), 1);
        eingabe(QStringLiteral("Maßnahmenpflschm"), m, {{"pflschm", fungi}, {"einheit", kg}, {"menge", Variant(1.0)}});
    }
    template <typename Fenster>
    Fenster& fenster()
    {
        Fenster& f = app().form<Fenster>();
        if (!f.visible())
            f.Show();
        return f;
    }
    template <typename Fenster>
    void drucken()
    {
        fenster<Fenster>().cmdLL.setTag(QStringLiteral("0"));
        driver.click(fenster<Fenster>().cmdLL);
    }
};

TEST_F(AusProgrammblattTest, TheWindowsOpenWithTheirCaptionsBoxAndProjects)
{
    betrieb();
    AusUBAG& u = fenster<AusUBAG>();
    EXPECT_EQ(u.caption(), QStringLiteral(" Auswertung ÖPUL 2007 - UBAG Schlagblatt"));
    ASSERT_EQ(u.Gruppenanzahl(), 1);
    EXPECT_EQ(u.chkGruppen(0).caption(), QStringLiteral("Pflanzenschutzmittelanwendungen anzeigen"));
    EXPECT_EQ(u.chkGruppen(0).value(), 1);
    EXPECT_EQ(u.cboLLFilter.list(0), QStringLiteral("UBAG_Schlagblatt"));
    AusIP& i = fenster<AusIP>();
    EXPECT_EQ(i.caption(), QStringLiteral(" Auswertung ÖPUL 2007 - IP Schlagblatt"));
    EXPECT_EQ(i.Gruppenanzahl(), 0);
    EXPECT_EQ(i.cboLLFilter.list(0), QStringLiteral("IP_Schlagblatt"));
    // The sheets of recording and balance: the plant-protection box ticked and hidden.
    struct Fall {
        Bilanzblattfenster* f;
        const char* caption;
        const char* projekt;
    };
    for (const Fall& f : {Fall{&fenster<AusGW2010B>(), " Auswertung ÖPUL 2007 - GW 2010 - Aufzeichnung und Bilanzierung",
                               "GW2010_Schlagblatt"},
                          Fall{&fenster<AusCCSchlagblatt>(), " Auswertung - CC Schlagblatt", "CCSchlagblatt_Schlagblatt"}}) {
        EXPECT_EQ(f.f->caption(), QString::fromUtf8(f.caption));
        ASSERT_EQ(f.f->Gruppenanzahl(), 1) << f.caption;
        EXPECT_EQ(f.f->chkGruppen(0).value(), 1) << f.caption;
        EXPECT_FALSE(f.f->fraSortierung.visible()) << f.caption;
        EXPECT_EQ(f.f->cboLLFilter.list(0), QString::fromUtf8(f.projekt));
    }
    AusGW2010S& n = fenster<AusGW2010S>();
    EXPECT_EQ(n.caption(), QStringLiteral(" Auswertung ÖPUL 2007 - Schlagbezogene N-Planung"));
    EXPECT_FALSE(n.fraSortierung.visible());
    EXPECT_EQ(n.cboLLFilter.list(0), QStringLiteral("GW2010N_Planung"));
}

// A farm with plans of the years around every boundary: each sheet's year list offers the years its programme's
// rules were valid (the ÖPUL 2007 measures' sheets 2007 to 2014, the CC sheet from Cross Compliance in 2005 on, by
// the law's rules from 2023), the general field sheet every year.
TEST_F(AusProgrammblattTest, EachSheetOffersTheCropYearsOfItsProgramme)
{
    const Variant weizen = kulturAnlegen(10, "Weizen", "WW", 0);
    const int jahre[] = {2004, 2005, 2006, 2007, 2014, 2015, 2022, 2023, 2026};
    // Each with a dated measure: a farm without one lists nothing.
    for (std::size_t i = 0; i < std::size(jahre); ++i)
        massnahme(anbau(jahre[i], int(i) + 1, 0, 1, {{"kultur", weizen}}), QStringLiteral("%10401").arg(jahre[i]), 1);
    const auto angeboten = [](const ListBox& l) {
        QStringList e;
        for (int i = 0; i < l.listCount(); ++i)
            e << l.list(i);
        return e.join(u' ');
    };
    const QString ab2005 = QStringLiteral("2005 2006 2007 2014 2015 2022 2023 2026");
    const QString oepul2007 = QStringLiteral("2007 2014");
    struct Fall {
        const char* blatt;
        Schlagblattfenster* f;
        QString jahre;
    };
    const Fall faelle[] = {
        {"UBAG", &fenster<AusUBAG>(), oepul2007},
        {"IP", &fenster<AusIP>(), oepul2007},
        {"GW 2010", &fenster<AusGW2010B>(), oepul2007},
        {"N-Planung", &fenster<AusGW2010S>(), oepul2007},
        {"CC", &fenster<AusCCSchlagblatt>(), ab2005},
        {"Schlagblatt", &fenster<AusSchlagblatt>(), QStringLiteral("2004 ") + ab2005},
    };
    for (const Fall& f : faelle)
        EXPECT_EQ(angeboten(f.f->lstJahr), f.jahre) << f.blatt;
}

TEST_F(AusProgrammblattTest, ThePlantProtectionBoxDecidesTheUBAGSheetsSprayings)
{
    betrieb();
    drucken<AusUBAG>();
    ASSERT_EQ(ui.vorschauen, 1);
    EXPECT_EQ(driver.boxCount(), 0);
    EXPECT_TRUE(vorschautexte().contains(QStringLiteral("Fungi")));
    // The buttons locked during the run are free again.
    EXPECT_TRUE(fenster<AusUBAG>().cmdLL.enabled());
    EXPECT_TRUE(fenster<AusUBAG>().cmdLLDown.enabled());
    fenster<AusUBAG>().chkGruppen(0).setValue(0);
    drucken<AusUBAG>();
    EXPECT_FALSE(vorschautexte().contains(QStringLiteral("Fungi")));
    drucken<AusIP>();
    EXPECT_TRUE(vorschautexte().contains(QStringLiteral("Fungi")));
}

TEST_F(AusProgrammblattTest, ListsWithoutEntriesTellThatThereIsNothingToPrint)
{
    drucken<AusUBAG>();
    EXPECT_EQ(ui.vorschauen, 0);
    ASSERT_EQ(driver.boxCount(), 1);
    EXPECT_EQ(fenster<AusUBAG>().KeineDaten, 1);
    driver.clearBoxes();
    drucken<AusIP>();
    EXPECT_EQ(ui.vorschauen, 0);
    EXPECT_EQ(driver.boxCount(), 1);
}

} // namespace
} // namespace fq::test
