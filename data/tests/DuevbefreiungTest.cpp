#include "data/Duevbefreiung.h"

#include "data/Datenpfad.h"
#include "platform/db/Database.h"
#include "platform/db/Recordset.h"

#include "testsupport/Programmzustand.h"
#include "testsupport/TempFolders.h"
#include "ui/Globals.h"

#include <gtest/gtest.h>

namespace fq::test {
namespace {

using namespace Qt::StringLiterals;

Rechtsstand regelnIn(const char* land, int jahr)
{
    Betriebslage lage;
    lage.land = QString::fromUtf8(land);
    return RegelnAm(QDate(jahr, 12, 31), lage);
}

// The three limits of § 10 Abs. 3 Nr. 4 (2017 to April 2020: § 8 Abs. 6 Nr. 4) on both sides: less than 15 ha, at
// most 2 ha of special crops, at most 750 kg N from farm manure; none before the ordinance of 2017 or in Austria.
TEST(Duevbefreiung, TheFarmIsSparedBelowEachOfTheThreeLimits)
{
    struct Fall {
        const char* was;
        const char* land;
        int jahr;
        Befreiungswerte werte;
        std::optional<bool> ausgenommen;   // none: the rules hold no exemption
        const char* quelle;
    };
    const Fall faelle[] = {
        {"just within every limit", "DE-BY", 2025, {14.99, 2, 750}, true, "§ 10 Abs. 3 Nr. 4 Buchst. a"},
        {"15 ha", "DE", 2025, {15, 0, 0}, false, nullptr},
        {"more than 2 ha of vegetables", "DE", 2025, {10, 2.01, 0}, false, nullptr},
        {"750.01 kg N", "DE", 2025, {10, 0, 750.01}, false, nullptr},
        {"the ordinance of 2017", "DE", 2018, {10, 0, 500}, true, "§ 8 Abs. 6 Nr. 4 Buchst. a"},
        {"the ordinance of 2017, 751 kg", "DE", 2018, {10, 0, 751}, false, nullptr},
        {"before the ordinance of 2017", "DE", 2016, {10, 0, 500}, std::nullopt, nullptr},
        {"an Austrian farm", "AT", 2025, {10, 0, 500}, std::nullopt, nullptr},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.was);
        const std::optional<Aufzeichnungsbefreiung> b = AufzeichnungsbefreiungPruefen(regelnIn(f.land, f.jahr), f.werte);
        ASSERT_EQ(b.has_value(), f.ausgenommen.has_value());
        if (!b)
            continue;
        EXPECT_EQ(b->ausgenommen, *f.ausgenommen);
        ASSERT_EQ(b->gruende.size(), 3u);
        EXPECT_DOUBLE_EQ(b->gruende[2].grenze, 750);
        EXPECT_DOUBLE_EQ(b->gruende[2].wert, f.werte.wirtschaftsduengerN);
        if (f.quelle)
            EXPECT_TRUE(b->gruende[0].quelle.endsWith(QString::fromUtf8(f.quelle))) << b->gruende[0].quelle.toStdString();
    }
}

// The farm's figures come from its records: the main crops of the actual plan (a catch crop and a planning variant
// do not count), the crops of a special class or a vegetable's need row, and the livestock page's N into its
// manures; 10 cattle of 80 kg N are 800 kg, over the limit, 9 of them 720 kg, within it.
TEST(Duevbefreiung, ReadsTheFiguresFromTheFarmAndTellsTheWindow)
{
    const TempFolders farm;
    TestbetriebAnlegen(farm, u"Test.0801"_s);
    long guelle = 0;
    {
        Database db = Database::open(Betriebspfad());
        const auto anfuegen = [&db](const QString& tabelle, const std::vector<std::pair<QString, Variant>>& werte) {
            auto rs = db.openRecordset(u"Select * from ["_s + tabelle + u"]"_s);
            rs->AddNew();
            for (const auto& [feld, wert] : werte)
                rs->Fields(feld).setValue(wert);
            rs->Update();
            auto letzte = db.openRecordset(u"Select max(Lnummer) from ["_s + tabelle + u"]"_s);
            return letzte->Fields(0).Value().toLong();
        };
        const long weizen = anfuegen(u"Kulturen"_s, {{u"bezeichnung"_s, u"Weizen"_s}, {u"Duengeklasse"_s, u"Acker"_s}});
        const long erdbeere = anfuegen(u"Kulturen"_s, {{u"bezeichnung"_s, u"Erdbeere"_s}, {u"Duengeklasse"_s, u"Erdbeere"_s}});
        const long kohl = anfuegen(u"Kulturen"_s, {{u"bezeichnung"_s, u"Kohl"_s}, {u"Bedarfszeile"_s, u"Gemuese.kopfkohl"_s}});
        const struct {
            long kultur;
            int frucht, variante;
            double ha;
        } saetze[] = {{weizen, 1, 0, 8}, {erdbeere, 1, 0, 0.5}, {kohl, 1, 0, 1}, {weizen, 2, 0, 3}, {weizen, 1, 1, 4}};
        for (const auto& s : saetze)
            anfuegen(u"Anbau"_s, {{u"Jahr"_s, 2025}, {u"Variante"_s, s.variante}, {u"frucht"_s, s.frucht},
                                  {u"kultur"_s, Variant(qint32(s.kultur))}, {u"teilfläche"_s, s.ha}, {u"feldstück"_s, 1}});
        guelle = anfuegen(u"Dünger"_s, {{u"bezeichnung"_s, u"Rindergülle"_s}, {u"nummer"_s, 5}, {u"Art"_s, 1}});
    }
    const Befreiungswerte leer = BefreiungswerteLesen(2025, {u"Gemuese"_s, u"Erdbeere"_s});
    EXPECT_DOUBLE_EQ(leer.flaeche, 9.5);
    EXPECT_DOUBLE_EQ(leer.sonderkulturen, 1.5);
    EXPECT_DOUBLE_EQ(leer.wirtschaftsduengerN, 0);

    Betriebslage lage;
    lage.land = u"DE-BY"_s;
    for (const auto& [stueck, ausgenommen, kg] : {std::tuple{10.0, false, "800,0 kg N"}, std::tuple{9.0, true, "720,0 kg N"}}) {
        SCOPED_TRACE(stueck);
        {
            Database db = Database::open(Betriebspfad());
            db.openRecordset(u"Select * from Vieh"_s);
            auto alt = db.openRecordset(u"Select * from Vieh"_s);
            for (; !alt->IsEOF(); alt->MoveNext())
                alt->Delete();
            auto rs = db.openRecordset(u"Select * from Vieh"_s);
            rs->AddNew();
            for (const auto& [feld, wert] : std::vector<std::pair<QString, Variant>>{
                     {u"Jahr"_s, 2025}, {u"nummer"_s, 1}, {u"stück"_s, stueck}, {u"stück2"_s, stueck},
                     {u"dünger"_s, Variant(qint32(guelle))}, {u"AnfallN"_s, 80.0}})
                rs->Fields(feld).setValue(wert);
            rs->Update();
        }
        const QString text = AufzeichnungsbefreiungText(2025, lage);
        EXPECT_TRUE(text.startsWith(u"§ 10 Abs. 3 Nr. 4 DüV, Düngejahr 2025 (DüV idF BGBl. I 2020 S. 846, § 10 Abs. 3 Nr. 4 "_s
                                    u"Buchst. a): 9,50 ha Hauptfrucht (ausgenommen unter 15 ha"_s))
            << text.toStdString();
        EXPECT_TRUE(text.contains(u"1,50 ha Gemüse und Erdbeeren (höchstens 2 ha)"_s)) << text.toStdString();
        EXPECT_TRUE(text.contains(QString::fromUtf8(kg))) << text.toStdString();
        EXPECT_EQ(text.contains(u"nicht nach § 10 Abs. 3 Nr. 4 ausgenommen"_s), !ausgenommen) << text.toStdString();
    }
    lage.land = u"AT"_s;
    EXPECT_EQ(AufzeichnungsbefreiungText(2025, lage), QString());
}

} // namespace
} // namespace fq::test
