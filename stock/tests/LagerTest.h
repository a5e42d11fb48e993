#pragma once

// The ground of the stock book tests: the measure tests' farm (a store "Halle" besides the built-in one), a
// fertiliser and a variety with units and prices, and helpers that store bookings and open the stock book.

#include "measures/tests/MassnahmeTest.h"
#include "shell/Fensterverzeichnis.h"
#include "stock/Lagerstatus.h"
#include "stock/Lagerverwaltung.h"
#include "stock/LagerverwaltungDetails.h"
#include "ui/Texte.h"
#include "testsupport/Schreibfehler.h"

#include <sqlite3.h>

namespace fq::test {

class LagerTest : public MassnahmeTest {
protected:
    LagerTest()
    {
        AngemeldeteFenster().clear();
        LagerverwaltungEinrichten();
        FrageTitel = QStringLiteral("Frage");
        LagerbuchungAufruf = 0;
        LagerbuchungModus = 0;
        harnstoff = stamm("Dünger", 5, QStringLiteral("Harnstoff"), {{QStringLiteral("einheit"), kg},
                                                                    {QStringLiteral("preis"), 2}});
        sorte = stamm("Sorten", 3, QStringLiteral("Capo"), {{QStringLiteral("einheit"), kg},
                                                           {QStringLiteral("preis1"), 0.8}});
        scheune = CLng(anfuegen(QStringLiteral("Lagerstellen"), {{QStringLiteral("nummer"), 2},
                                                                 {QStringLiteral("aktiv"), 1},
                                                                 {QStringLiteral("bezeichnung"), QStringLiteral("Scheune")}}));
        aendern(QStringLiteral("Select * from Lagerstellen where nummer = 1"), {{QStringLiteral("aktiv"), 1}});
        // New bookings need a farm with a cropping plan.
        anbau(2024, StandardKultur);
    }
    ~LagerTest() override
    {
        for (Form* f : app().forms())
            f->Unload();
        TextquelleFreigeben();
        AngemeldeteFenster().clear();
    }

    // A stored booking of the fertiliser into the store "Halle"; gives its key.
    std::int32_t buchung(int nummer, const QString& datum, const Werte& mehr = {})
    {
        Werte werte{{QStringLiteral("Nummer"), nummer},
                    {QStringLiteral("Lager"), lager},
                    {QStringLiteral("Datum"), datum},
                    {QStringLiteral("ZuAb"), 0},
                    {QStringLiteral("Text"), QStringLiteral("Kauf")},
                    {QStringLiteral("Art"), 1},
                    {QStringLiteral("Artikel"), harnstoff},
                    {QStringLiteral("Artikelnummer"), 5},
                    {QStringLiteral("ArtikelBezeichnung"), QStringLiteral("Harnstoff")},
                    {QStringLiteral("Menge"), 10},
                    {QStringLiteral("Preis"), 2},
                    {QStringLiteral("Betrag"), 20},
                    {QStringLiteral("Kz"), 0},
                    {QString::fromUtf8("Maßnahme"), 0},
                    {QStringLiteral("Anmerkung"), QStringLiteral(" ")}};
        ueberschreiben(werte, mehr);
        return CLng(anfuegen(QStringLiteral("Lagerbuchungen"), werte));
    }

    Lagerverwaltung& oeffnen()
    {
        Form& f = FensterLaden(app(), QStringLiteral("Lagerverwaltung"));
        f.Show();
        return static_cast<Lagerverwaltung&>(f);
    }
    LagerverwaltungDetails* editor() { return app().loadedForm<LagerverwaltungDetails>(); }
    int zeilen(Lagerverwaltung& l) { return l.grdLagerverwaltung.rowCount(); }
    // The booking numbers the list shows, in its order.
    std::vector<QString> nummern(Lagerverwaltung& l)
    {
        std::vector<QString> n;
        for (int i = 0; i < zeilen(l); ++i)
            n.push_back(l.grdLagerverwaltung.cellText(i, 0));
        return n;
    }
    Variant aktuell(Lagerverwaltung& l, const char* feld)
    {
        return l.datLagerverwaltung.recordset().Fields(QString::fromUtf8(feld)).Value();
    }

    // A trigger that makes every write of the table fail, for as long as the guard lives.
    class Schreibsperre {
    public:
        Schreibsperre(const QString& datei, const char* tabelle)
        {
            sqlite3_open(datei.toUtf8().constData(), &m_roh);
            const QByteArray t = QByteArray(tabelle);
            for (const char* wann : {"INSERT", "UPDATE"})
                sqlite3_exec(m_roh, "CREATE TRIGGER sperre_" + QByteArray(wann) + " BEFORE " + wann + " ON [" + t
                                        + "] BEGIN SELECT RAISE(ABORT, 'gesperrt'); END",
                             nullptr, nullptr, nullptr);
            m_programm = TriggerAusfuehren(datei);
        }
        ~Schreibsperre()
        {
            sqlite3_exec(m_roh, "DROP TRIGGER sperre_INSERT; DROP TRIGGER sperre_UPDATE", nullptr, nullptr, nullptr);
            sqlite3_close(m_roh);
        }
        Schreibsperre(const Schreibsperre&) = delete;
        Schreibsperre& operator=(const Schreibsperre&) = delete;

    private:
        sqlite3* m_roh = nullptr;
        Database m_programm;   // the program's connection that runs the trigger
    };

    std::int32_t harnstoff = 0;
    std::int32_t sorte = 0;
    std::int32_t scheune = 0;
};

} // namespace fq::test
