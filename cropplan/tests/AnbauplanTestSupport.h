#pragma once

// The ground of the cropping-plan tests: a fresh program and data folder with the program's texts and a farm
// database made from the master-data template, a test driver in place of the desktop, and small farms built
// row by row in the tests.

#include "cropplan/Anbauplan.h"
#include "cropplan/Anbauplanung.h"
#include "cropplan/Anbaustatus.h"
#include "platform/db/Database.h"
#include "platform/db/Recordset.h"
#include "testsupport/Programmzustand.h"
#include "testsupport/TestDriver.h"
#include "shell/Fensterverzeichnis.h"
#include "testsupport/TempFolders.h"
#include "ui/Globals.h"
#include "ui/Texte.h"
#include "testsupport/Schreibfehler.h"

#include <gtest/gtest.h>

#include <QFile>
#include <sqlite3.h>
#include <utility>
#include <vector>

namespace fq::test {

using Werte = std::vector<std::pair<QString, Variant>>;

class AnbauplanTest : public ::testing::Test {
protected:
    explicit AnbauplanTest(Vorlage vorlage = Vorlage::Eingebaut)
    {
        GlobaleZuruecksetzen();
        anbaustatusZuruecksetzen();
        AngemeldeteFenster().clear();
        AnbauplanungEinrichten();
        HinweisTitel = QStringLiteral("Hinweis");
        FehlerTitel = QStringLiteral("Fehler");
        FrageTitel = QStringLiteral("Frage");
        db = Database::open(TestbetriebAnlegen(folders, QStringLiteral("Testbetrieb.0801"), vorlage));
        StandardKultur = wert(QStringLiteral("select Lnummer from Kulturen where aktiv = -1"), QStringLiteral("Lnummer")).toLong();
        StandardSorte = wert(QStringLiteral("select Lnummer from Sorten where aktiv = -1"), QStringLiteral("Lnummer")).toLong();
    }
    ~AnbauplanTest() override
    {
        for (Form* f : app().forms())
            f->Unload();
        db.close();
        TextquelleFreigeben();
        AngemeldeteFenster().clear();
        anbaustatusZuruecksetzen();
        GlobaleZuruecksetzen();
    }

    Application& app() { return driver.app(); }

    static void anbaustatusZuruecksetzen()
    {
        AnbauModus = 0;
        AnbauLadenNoetig = 0;
        AnbauPruefen = 0;
        AnbauKontrolleFehler = 0;
    }

    // Opens the list as the menu does and gives it.
    Anbauplan& oeffnen()
    {
        Form& f = FensterLaden(app(), QStringLiteral("Anbauplan"));
        f.Show();
        return static_cast<Anbauplan&>(f);
    }

    // Appends a row and gives its Lnummer.
    std::int32_t anfuegen(const QString& tabelle, const Werte& werte)
    {
        auto rs = db.openRecordset(QStringLiteral("Select * from [%1]").arg(tabelle));
        rs->AddNew();
        if (rs->fieldIndex(QStringLiteral("Status")) >= 0)
            rs->Fields(QStringLiteral("Status")).setValue(Variant(0));
        for (const auto& [feld, w] : werte)
            rs->Fields(feld).setValue(w);
        rs->Update();
        rs->setBookmark(rs->LastModified());
        return rs->Fields(QStringLiteral("Lnummer")).Value().toLong();
    }

    // A crop: number, name, usage type, crop group, greening factor.
    std::int32_t kultur(int nummer, const QString& name, int nutzungsart, int gruppe = 0, double faktor = 0.0,
                        Variant farbe = Variant::null())
    {
        return anfuegen(QStringLiteral("Kulturen"),
                        {{"Aktiv", 1}, {"nummer", nummer}, {"bezeichnung", name}, {"Nutzungsart", nutzungsart},
                         {"Kulturgruppe", gruppe}, {"Greeningfaktor", Variant(Currency::fromDouble(faktor))},
                         {"FarbeKultur", farbe}});
    }

    // A cropping record of year 2015, variant 0, main crop, unless the extra values say otherwise.
    std::int32_t anbau(int feldstueck, int teil, double flaeche, std::int32_t kulturSchluessel, Werte mehr = {})
    {
        Werte w = {{"Jahr", 2015},
                   {"Variante", 0},
                   {"feldstück", 1000 + feldstueck},
                   {"feldstücknummer", feldstueck},
                   {"feldstückbezeichnung", QStringLiteral("Feld %1").arg(feldstueck)},
                   {"Teil", teil},
                   {"teilfläche", Variant(Currency::fromDouble(flaeche))},
                   {"Teilflächeqm", Variant(Currency::fromDouble(flaeche))},
                   {"kultur", kulturSchluessel},
                   {"kulturnummer", wert("select nummer from Kulturen where Lnummer = ?", "nummer", {kulturSchluessel})},
                   {"kulturbezeichnung",
                    wert("select bezeichnung from Kulturen where Lnummer = ?", "bezeichnung", {kulturSchluessel})},
                   {"Sorte", StandardSorte},
                   {"frucht", 1},
                   {"Prämienstatus", 0},
                   {"Stillegung", 0},
                   {"Codierung1", QStringLiteral(" ")}};
        for (auto& [feld, v] : mehr) {
            bool ersetzt = false;
            for (auto& [f, alt] : w)
                if (f == feld) {
                    alt = v;
                    ersetzt = true;
                }
            if (!ersetzt)
                w.emplace_back(feld, v);
        }
        return anfuegen(QStringLiteral("Anbau"), w);
    }

    Variant wert(const QString& sql, const QString& feld, const QList<Variant>& params = {})
    {
        auto rs = db.openRecordset(sql, params);
        if (rs->RecordCount() == 0)
            return Variant();
        rs->MoveFirst();
        return rs->Fields(feld).Value();
    }
    Variant anbauWert(std::int32_t schluessel, const QString& feld)
    {
        return wert(QStringLiteral("select * from Anbau where Lnummer = ?"), feld, {Variant(schluessel)});
    }
    int anzahl(const QString& sql, const QList<Variant>& params = {})
    {
        return db.openRecordset(sql, params)->RecordCount();
    }
    QString text(const QString& f, const QString& e, const QString& t, const QString& p) { return TextHolen(f, e, t, p); }

    // Puts the list on the record with the key, as a click on its row does.
    void waehlen(Anbauplan& plan, std::int32_t schluessel)
    {
        Recordset& rs = plan.datAnbauplan.recordset();
        for (int i = 0; i < rs.RecordCount(); ++i)
            if (rs.valueAt(i, rs.fieldIndex(QStringLiteral("Lnummer"))).toLong() == schluessel) {
                ASSERT_TRUE(driver.chooseGridCell(plan.grdAnbauplan, i, 1));
                return;
            }
        FAIL() << "record " << schluessel << " is not listed";
    }

    // Makes every statement that writes into the table fail, as a full disk or a broken file would: appends, or
    // with "UPDATE" changes of rows.
    void schreibenScheitertIn(const QString& tabelle, const char* anweisung = "INSERT")
    {
        sqlite3* roh = nullptr;
        ASSERT_EQ(sqlite3_open(folders.dataFile(BetriebDatei).toUtf8().constData(), &roh), SQLITE_OK);
        const QByteArray sql = QStringLiteral("CREATE TRIGGER scheitern BEFORE %2 ON \"%1\" BEGIN SELECT "
                                              "RAISE(ABORT, 'Schreibfehler'); END")
                                   .arg(tabelle, QString::fromUtf8(anweisung))
                                   .toUtf8();
        char* fehler = nullptr;
        EXPECT_EQ(sqlite3_exec(roh, sql.constData(), nullptr, nullptr, &fehler), SQLITE_OK) << (fehler ? fehler : "");
        sqlite3_free(fehler);
        sqlite3_close(roh);
        triggerfaehig = TriggerAusfuehren(folders.dataFile(BetriebDatei));
    }

    TempFolders folders;
    TestDriver driver;
    Database db;
    Database triggerfaehig;   // the program's connection that runs the test's trigger
};

} // namespace fq::test
