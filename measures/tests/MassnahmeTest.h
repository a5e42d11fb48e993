#pragma once

// The ground of the measure tests: the farm of the check tests with the default items read, and helpers that
// build an open measure in memory (plot rows, lines) and read the stored rows back.

#include "checks/tests/KontrolleTest.h"
#include "data/Standardwerte.h"
#include "measures/Massnahme.h"
#include "platform/forms/Controls.h"

namespace fq::test {

// The texts of a list's entries, in list order.
inline std::vector<QString> eintraege(const ListControl& liste)
{
    std::vector<QString> e;
    for (int i = 0; i < liste.listCount(); ++i)
        e.push_back(liste.list(i));
    return e;
}

class MassnahmeTest : public KontrolleTest {
protected:
    MassnahmeTest()
    {
        FehlerTitel = QStringLiteral("Flurantis - Fehler");
        StandardwerteLaden();
        HaEinstellung[0] = 0;
        HaEingabe = 1;
        lager = anfuegen(QStringLiteral("Lagerstellen"), {{QStringLiteral("nummer"), 1},
                                                          {QStringLiteral("bezeichnung"), QStringLiteral("Halle")}});
        kostenart = wert(QStringLiteral("Select Lnummer from Maßnahmenarten where Nummer = 1"));
        m.zuruecksetzen();
        m.MassnahmeNummer = 1;
        m.MassnahmenartSchluessel = CLng(kostenart);
        m.Kostenmassnahme = -1;
        m.Datum = QStringLiteral("20140412");
        m.Geaendert = 1;
    }

    // A master row with a number and name; gives its key.
    std::int32_t stamm(const char* tabelle, int nummer, const QString& name, const Werte& mehr = {})
    {
        Werte werte{{QStringLiteral("nummer"), nummer}, {QStringLiteral("bezeichnung"), name}, {QStringLiteral("aktiv"), 1}};
        ueberschreiben(werte, mehr);
        return CLng(anfuegen(QString::fromUtf8(tabelle), werte));
    }

    // A plot row of the open measure on a cropping record of the year with the given area and factor.
    Schlagzeile& schlag(double ha, int faktor = 100, int jahr = 2014, int feldstueck = 1)
    {
        const Variant a = anbau(jahr, StandardKultur,
                                {{QStringLiteral("teilfläche"), ha}, {QStringLiteral("faktor"), faktor},
                                 {QStringLiteral("feldstück"), feldstueck},
                                 {QStringLiteral("Teil"), int(m.SchlagAnzahl) + 1}});
        Schlagzeile& s = m.schlagzeileAnfuegen();
        s.Jahr = jahr;
        s.Feldstueck = feldstueck;
        s.Feldstuecknummer = 7;
        s.Feldstueckbezeichnung = QStringLiteral("Hausacker");
        s.Teil = m.SchlagAnzahl;
        s.Anbau = CLng(a);
        s.Faktor = Currency::fromDouble(faktor);
        s.BFlaeche = s.Flaeche = Currency::fromDouble(ha);
        return s;
    }
    Maschinenzeile& maschine(std::int32_t posten, double stunden, std::int16_t eingabe)
    {
        Maschinenzeile& z = m.maschinenzeileAnfuegen();
        z.Posten = posten;
        z.Stunden = Currency::fromDouble(stunden);
        z.Kosteneingabe = eingabe;
        z.Kosten = Currency::fromDouble(40);
        return z;
    }
    // An input line of the block on the item; lines must be added in block order.
    Kostenzeile& zeile(std::int16_t block, std::int32_t artikel, double menge, std::int16_t eingabe,
                       std::int32_t lagerstelle = -1, double preis = 1.0)
    {
        Kostenzeile& z = m.platzhalterAnfuegen(app(), block);
        z.Artikel = artikel;
        z.Menge = menge;
        z.Preiseingabe = eingabe;
        z.Preis = preis;
        z.Lagerstelle = lagerstelle == -1 ? StandardLagerstelle : lagerstelle;
        return z;
    }
    // The default lines the open measure still lacks: one per kind and block.
    void auffuellen()
    {
        if (m.MaschinenAnzahl == 0)
            m.standardMaschinenzeileAnfuegen(1);
        if (m.ArbeitskraefteAnzahl == 0)
            m.standardMaschinenzeileAnfuegen(2);
    }

    // One column of a table's rows, in key order.
    std::vector<double> spalte(const QString& sql, const QList<Variant>& werte = {})
    {
        std::vector<double> r;
        auto rs = db.openRecordset(sql, werte);
        for (int i = 0; i < rs->RecordCount(); ++i) {
            rs->setAbsolutePosition(i);
            r.push_back(CDbl(Nz(rs->Fields(0).Value(), -999)));
        }
        return r;
    }
    // The boxes shown so far, for the failure text of a test.
    std::string meldungen()
    {
        QStringList texte;
        for (const auto& b : driver.boxes())
            texte << b.prompt;
        return texte.join(QStringLiteral(" | ")).toStdString();
    }
    int anzahl(const QString& tabelle)
    {
        return CLng(wert(QStringLiteral("Select Count(*) from [%1]").arg(tabelle)));
    }

    Massnahme m;
    Variant lager;
    Variant kostenart;
};

} // namespace fq::test
