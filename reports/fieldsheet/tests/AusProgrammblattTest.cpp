// The UBAG, IP, GW 2010, N-planning and CC windows on the filter frame: their captions, box and projects, the crop
// years each offers, the captions by the programme of the years shown (with the green-cover sheet's window and the
// report tree's group), a print from the button that follows the plant-protection box, and the lists without
// entries telling that there is nothing to print.

#include "data/Rechtsstand.h"
#include "reports/AusBaum.h"
#include "reports/Berichte.h"
#include "reports/fieldsheet/AusSchlagblatt.h"
#include "reports/fieldsheet/tests/SchlagblattTest.h"
#include "reports/records/AusImmergruen.h"

#include "ui/Globals.h"

#include <string>
#include <vector>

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

// The windows of the sheets whose programme changed name with the years are captioned by the programme of the crop
// years they show (the rows of resources/law/Programme.tsv and Gruendeckung.tsv): the CC field sheet by Cross
// Compliance up to 2022 and the Nitrate Action Programme Regulation from 2023, its own caption for years of both,
// the green-cover sheet by ÖPUL 2015 or ÖPUL 2023; the report tree's group of the CC sheets by today's programme.
TEST_F(AusProgrammblattTest, TheProgrammeSheetsWindowsAreCaptionedByTheProgrammeOfTheirYears)
{
    const Variant weizen = kulturAnlegen(10, "Weizen", "WW", 0);
    const int jahre[] = {2015, 2022, 2023, 2026};
    for (std::size_t i = 0; i < std::size(jahre); ++i)
        massnahme(anbau(jahre[i], int(i) + 1, 0, 1, {{"kultur", weizen}}), QStringLiteral("%10401").arg(jahre[i]), 1);
    const auto eintrag = [](const ListControl& l, int jahr) {
        for (int i = 0; i < l.listCount(); ++i)
            if (l.list(i) == QString::number(jahr))
                return i;
        ADD_FAILURE() << "no entry " << jahr;
        return -1;
    };
    AusCCSchlagblatt& cc = fenster<AusCCSchlagblatt>();
    AusImmergruen& immergruen = fenster<AusImmergruen>();
    struct Fall {
        const char* fenster;
        std::vector<int> jahre;
        const char* caption;
    };
    const Fall faelle[] = {
        {"CC", {2022}, " Auswertung - CC Schlagblatt"},
        {"CC", {2023}, " Auswertung - NAPV Schlagblatt"},
        {"CC", {2026}, " Auswertung - NAPV Schlagblatt"},
        {"CC", {2022, 2023}, " Auswertung - CC Schlagblatt"},
        {"CC", {2015}, " Auswertung - CC Schlagblatt"},
        {"Immergrün", {2015}, " Auswertung ÖPUL 2015 - Immergrün"},
        {"Immergrün", {2022}, " Auswertung ÖPUL 2015 - Immergrün"},
        {"Immergrün", {2023}, " Auswertung ÖPUL 2023 - Immergrün"},
        {"Immergrün", {2026}, " Auswertung ÖPUL 2023 - Immergrün"},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(std::string(f.fenster) + " " + std::to_string(f.jahre.front()));
        if (std::string(f.fenster) == "CC") {
            driver.chooseListEntry(cc.lstJahr, eintrag(cc.lstJahr, f.jahre.front()));
            for (std::size_t i = 1; i < f.jahre.size(); ++i)
                driver.toggleListEntry(cc.lstJahr, eintrag(cc.lstJahr, f.jahre[i]));
            EXPECT_EQ(cc.caption(), QString::fromUtf8(f.caption));
        } else {
            driver.chooseListEntry(immergruen.cbojahr, eintrag(immergruen.cbojahr, f.jahre.front()));
            EXPECT_EQ(immergruen.caption(), QString::fromUtf8(f.caption));
        }
    }
    EXPECT_EQ(driver.boxCount(), 0) << (driver.boxCount() ? driver.lastBox().prompt.toStdString() : "");

    BerichteEinrichten();
    BetriebsEinstellungen.Berichtsziel = QString();
    AusBaum& baum = app().form<AusBaum>();
    baum.Show();
    // The group keeps the Cross Compliance years' fertilisation record beside the field sheet of today's programme.
    ASSERT_EQ(RegelnAm(QDate::currentDate()).text("CC.Schlagblatt"), "NAPV");
    EXPECT_EQ(baum.tvStammdaten.find("CC")->text, "Cross Compliance und NAPV");
    EXPECT_EQ(baum.tvStammdaten.children("CC").size(), 2u);
    EXPECT_EQ(RegelnAm(QDate(2022, 12, 31)).text("CC.Schlagblatt"), "Cross Compliance");
    EXPECT_EQ(RegelnAm(QDate(2023, 1, 1)).text("CC.Schlagblatt"), "NAPV");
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
