#pragma once

// The ground of the check tests: a fresh program and data folder with a farm made from the master-data template,
// a test driver in place of the desktop, and helpers that add just the rows a case needs: a crop, a fertiliser,
// a cropping record, a measure with its fertiliser lines.

#include "checks/StickstoffKontrolle.h"
#include "checks/kontrollen.h"
#include "data/Datenzugriff.h"
#include "platform/db/Database.h"
#include "platform/db/Recordset.h"
#include "testsupport/TestDriver.h"
#include "platform/runtime/Conversions.h"
#include "testsupport/Programmzustand.h"
#include "testsupport/TempFolders.h"
#include "ui/Globals.h"

#include <gtest/gtest.h>

#include <QDate>
#include <QFile>
#include <algorithm>
#include <utility>
#include <vector>

inline void PrintTo(const QString& text, std::ostream* out)
{
    *out << '"' << text.toStdString() << '"';
}

namespace fq::test {

using Werte = std::vector<std::pair<QString, Variant>>;

class KontrolleTest : public ::testing::Test {
protected:
    explicit KontrolleTest(Vorlage vorlage = Vorlage::Eingebaut)
    {
        GlobaleZuruecksetzen();
        InfoTitel = QStringLiteral("Flurantis - Information");
        db = Database::open(TestbetriebAnlegen(folders, QStringLiteral("Pruefbetrieb.0801"), vorlage));
        kg = wert(QStringLiteral("Select Lnummer from Einheiten where nummer = 1"));
        tonne = wert(QStringLiteral("Select Lnummer from Einheiten where nummer = 3"));
    }
    ~KontrolleTest() override
    {
        DatenbankFreigeben(app());
        db.close();
        GlobaleZuruecksetzen();
    }

    virtual Application& app() { return driver.app(); }

    // Appends a row and gives its Lnummer.
    Variant anfuegen(const QString& tabelle, const Werte& werte)
    {
        auto rs = db.openRecordset(QStringLiteral("Select * from [%1]").arg(tabelle));
        rs->AddNew();
        for (const auto& [feld, wert] : werte)
            rs->Fields(feld).setValue(wert);
        rs->Update();
        rs->setBookmark(rs->LastModified());
        return rs->Fields(QStringLiteral("Lnummer")).Value();
    }
    void aendern(const QString& sql, const Werte& werte)
    {
        auto rs = db.openRecordset(sql);
        for (int i = 0; i < rs->RecordCount(); ++i) {
            rs->setAbsolutePosition(i);
            rs->Edit();
            for (const auto& [feld, wert] : werte)
                rs->Fields(feld).setValue(wert);
            rs->Update();
        }
    }
    void loeschen(const QString& sql)
    {
        auto rs = db.openRecordset(sql);
        while (rs->RecordCount() > 0) {
            rs->MoveFirst();
            rs->Delete();
        }
    }
    Variant wert(const QString& sql)
    {
        auto rs = db.openRecordset(sql);
        rs->MoveFirst();
        return rs->Fields(0).Value();
    }
    // Farm switches in the settings row, as the settings dialog stores a ticked box.
    void schalten(std::initializer_list<const char*> schalter, int wert = -1)
    {
        Werte werte;
        for (const char* s : schalter)
            werte.emplace_back(QString::fromUtf8(s), wert);
        aendern(QStringLiteral("Select * from Allgemein"), werte);
    }

    // The given values replace those of the same field or are added.
    static void ueberschreiben(Werte& werte, const Werte& mehr)
    {
        for (const auto& [feld, wert] : mehr) {
            auto it = std::find_if(werte.begin(), werte.end(), [&](const auto& w) { return w.first == feld; });
            if (it != werte.end())
                it->second = wert;
            else
                werte.emplace_back(feld, wert);
        }
    }

    // A crop whose maxima the cases' dressings stay under: its own high 1 of 999 kg, and from 2023 the row of the
    // law's table with the highest maxima (silage maize, 130 to 240 kg).
    Variant kultur(const QString& name, const Werte& mehr = {})
    {
        Werte werte{{QStringLiteral("bezeichnung"), name}, {QStringLiteral("Nutzungsart"), 0}, {QStringLiteral("NCC3"), 999},
                    {QStringLiteral("Obergrenzenzeile"), QStringLiteral("silomais")}};
        ueberschreiben(werte, mehr);
        return anfuegen(QStringLiteral("Kulturen"), werte);
    }
    // A fertiliser of the kind (0 mineral, 1 farm manure, 2 residues, 3 other) in kilograms.
    Variant duenger(const QString& name, int art, int wdart = 12)
    {
        return anfuegen(QStringLiteral("Dünger"), {{QStringLiteral("bezeichnung"), name},
                                                   {QStringLiteral("Art"), art},
                                                   {QStringLiteral("wdart"), wdart},
                                                   {QStringLiteral("einheit"), kg}});
    }
    // A cropping record of the actual plan: main crop on field piece 1, part 0, 2 ha, unless said otherwise.
    Variant anbau(int jahr, const Variant& kultur, const Werte& mehr = {})
    {
        Werte werte{{QStringLiteral("Jahr"), jahr},           {QStringLiteral("Variante"), 0},
                    {QStringLiteral("feldstück"), 1},         {QStringLiteral("feldstücknummer"), 7},
                    {QStringLiteral("feldstückbezeichnung"), QStringLiteral(" Hausacker ")},
                    {QStringLiteral("Teil"), 0},              {QStringLiteral("frucht"), 1},
                    {QStringLiteral("kultur"), kultur},       {QStringLiteral("teilfläche"), 2},
                    {QStringLiteral("Ertragserwartung"), 3}};
        ueberschreiben(werte, mehr);
        return anfuegen(QStringLiteral("Anbau"), werte);
    }
    // A measure row of the record on its whole area (fläche 2) with a date text, with the values every measure of
    // the case takes (`massnahmenwerte`) and the given ones.
    Variant massnahme(const Variant& anbau, const QString& datum, const Werte& mehr = {})
    {
        Werte werte{{QStringLiteral("anbau"), anbau},
                    {QStringLiteral("datum"), datum},
                    {QStringLiteral("fläche"), 2},
                    {QStringLiteral("BFläche"), 2}};
        ueberschreiben(werte, massnahmenwerte);
        ueberschreiben(werte, mehr);
        return anfuegen(QStringLiteral("Maßnahmen"), werte);
    }
    // A fertiliser line entered per hectare, counted fully as field-applied and effective.
    Variant zeile(const Variant& massnahme, const Variant& duenger, double menge, double n, const Werte& mehr = {})
    {
        Werte werte{{QStringLiteral("Maßnahme"), massnahme},     {QStringLiteral("dünger"), duenger},
                    {QStringLiteral("menge"), menge},             {QStringLiteral("N"), n},
                    {QStringLiteral("einheit"), kg},              {QStringLiteral("Preiseingabe"), 1},
                    {QStringLiteral("FaktorAÖPUL2007"), 100},     {QStringLiteral("FaktorCC"), 100},
                    {QStringLiteral("FaktorJÖPUL2007"), 100}};
        ueberschreiben(werte, mehr);
        return anfuegen(QStringLiteral("Maßnahmendünger"), werte);
    }

    Stickstoffbefund pruefen(const Variant& anbau, std::int16_t modus = 2)
    {
        auto rs = db.openRecordset(QStringLiteral("Select * from Anbau where Lnummer = ?"), {anbau});
        rs->MoveFirst();
        const std::int16_t jahr = CInt(rs->Fields(QStringLiteral("Jahr")).Value());
        const std::int32_t feldstueck = CLng(rs->Fields(QStringLiteral("feldstück")).Value());
        const std::int16_t teil = CInt(rs->Fields(QStringLiteral("Teil")).Value());
        return StickstoffKontrolle(app(), CLng(anbau), jahr, feldstueck, teil, modus);
    }

    static double betrag(Currency c) { return c.toDouble(); }

    Werte massnahmenwerte;
    TempFolders folders;
    TestDriver driver;
    Database db;
    Variant kg, tonne;
};

// A stored date text "yyyyMMdd" as the findings write it, "dd.MM.yyyy".
inline QString tag(const char* datum)
{
    return QDate::fromString(QString::fromUtf8(datum), QStringLiteral("yyyyMMdd")).toString(QStringLiteral("dd.MM.yyyy"));
}

// The ground of the tests of the spreading bans by crop and fertiliser class (data/Duengeklassen.h): a fertiliser
// of a class, the measure types by group, and a farm with one record of a crop of a class.
class KlassenKontrolleTest : public KontrolleTest {
protected:
    using KontrolleTest::duenger;
    Variant duenger(const QString& name, int art, int wdart, const QString& klasse)
    {
        return anfuegen(QStringLiteral("Dünger"),
                        {{QStringLiteral("bezeichnung"), name}, {QStringLiteral("Art"), art}, {QStringLiteral("wdart"), wdart},
                         {QStringLiteral("einheit"), kg}, {QStringLiteral("Duengeklasse"), klasse}});
    }
    Variant art(int gruppe)
    {
        return wert(QStringLiteral("Select Lnummer from Maßnahmenarten where Gruppe = ") + QString::number(gruppe));
    }

    // A farm with one record of a crop of the class (its name the class's) and its sowing, where one is given.
    Variant fallAnlegen(int jahr, int frucht, const char* klasse, int nutzung, const char* saat)
    {
        loeschen(QStringLiteral("Select * from Maßnahmen"));
        loeschen(QStringLiteral("Select * from Anbau"));
        const Variant k = kultur(QString::fromUtf8(klasse), {{QStringLiteral("Nutzungsart"), nutzung},
                                                             {QStringLiteral("Duengeklasse"), QString::fromUtf8(klasse)}});
        const Variant satz = anbau(jahr, k, {{QStringLiteral("frucht"), frucht}});
        if (*saat)
            massnahme(satz, QString::fromUtf8(saat), {{QStringLiteral("MaßnahmenArt"), art(1)}});
        return satz;
    }

    Variant guelle = duenger(QStringLiteral("Rindergülle"), 1, 5, QStringLiteral("leicht"));
    Variant mist = duenger(QStringLiteral("Rindermist"), 1, 0, QStringLiteral("langsam"));
};

} // namespace fq::test
