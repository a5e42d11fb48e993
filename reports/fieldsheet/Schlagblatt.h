#pragma once

// The general field sheet's own operations behind its window: the driver that walks the chosen cropping records
// plot by plot, the line buffer the line writer fills per measure, and the hand-over of each plot to the running
// print job, record by record, under the names of the report projects "Schlagblatt*.lst".
//
// Per plot the hand-over passes one record of block 0 (the header with the sample line) at 50 per cent, then the
// lines of block 9 (10 per cent) and blocks 1 to 8 (20 to 90). Every record carries every name: the header
// ("Kopfzeile.*"), "Block", the line ("Datenzeile.*") and the block's totals ("Summe.*"); the projects choose by
// "Block" what they show. The sample pass ("TestUebergabe") hands one record, block 0 at 100 per cent.

#include "reports/fieldsheet/Blattlauf.h"
#include "reports/fieldsheet/Schlagblattpuffer.h"
#include "reports/fieldsheet/Schlagblattschreiber.h"

#include <QString>
#include <cstdint>
#include <functional>
#include <type_traits>

namespace fq {

class Application;
class Form;

class Schlagblatt : private Blattinhalt {
public:
    // `keineDatenMelden` tells the user that nothing is to be printed (the report window's message).
    Schlagblatt(Form& fenster, std::function<void()> keineDatenMelden,
                std::vector<Abschnitt> abschnitte = SchlagblattAbschnitte());

    Schlagblattpuffer puffer;
    Schlagblattschreiber schreiber;

    // "TestUebergabe": one sample record for the first plot that passes; "Live": every plot. Sets `keineDaten`
    // to 1 after telling the user that there is nothing to print (no chosen plot, or a query the database
    // refused). No cropping record at all ends the run silently.
    void DatenAufbereiten(const QString& modus, const Schlagblattauswahl& auswahl, std::int16_t& keineDaten);
    // 1: the sample record only; otherwise the current plot.
    void DatenUebergabe(int modus);
    // One record: header, block, line (block, zeile) and the block's totals, with the percentage in the progress
    // box; printed again on a new page when it does not fit.
    void DatenSchreiben(int prozentWert, int block, int zeile) override;

    // The number of cropping records the last run found.
    std::int32_t AnbauAnzahl() const { return m_lauf.AnbauAnzahl; }

private:
    SchlagblattKopf& kopf() override { return puffer.Kopf; }
    void laufBeginnen() override { schreiber.neuerLauf(); }
    void datensatzBeginnen() override;
    void Variablen() override { puffer.Variablen(); }
    void Zeile(Recordset& anbau, Recordset& massnahme) override;
    void NeuesObject(int block, int zeile) override { puffer.NeuesObject(block, zeile); }
    std::int32_t& zeilenAnzahl(int block) override { return puffer.ZeilenAnzahl[size_t(block)]; }
    Application& m_app;
    Blattlauf m_lauf;
};

// The general sheet's walk: three pre-crops with their varieties, the nitrogen check, block 0 at 50 per cent,
// then block 9 and blocks 1 to 8.
const Blattart& SchlagblattArt();

// Hands one value of a record on: its name, kind (1 number, 3 Boolean, 4 text), number and text; a number a
// record lacks (the kilograms of a line without weight) is none, which the report receives as Null.
using Wertdefinierer =
    std::function<void(const QString& name, int art, const std::optional<double>& zahl, const QString& text)>;
// The header values every field sheet hands over first: year, part, field, crop, variety and area.
void Kopfgrundwerte(const SchlagblattKopf& kopf, const Wertdefinierer& definieren);
// The line values every field sheet hands over first: date, item, areas, seed grade, quantities and unit;
// `vorEinheit` hands on a sheet's own values ahead of the unit.
template <typename Zeile>
void Zeilengrundwerte(const Zeile& z, const Wertdefinierer& d, const std::function<void()>& vorEinheit = {})
{
    const auto t = [&](const char* name, const QString& wert) { d(QString::fromUtf8(name), 4, 0, wert); };
    const auto n = [&](const char* name, double wert) { d(QString::fromUtf8(name), 1, wert, QString()); };
    t("Datenzeile.Datum", z.Datum);
    t("Datenzeile.Bezeichnung", z.Bezeichnung);
    n("Datenzeile.Fläche", z.Flaeche);
    n("Datenzeile.bFläche", z.bFlaeche);
    t("Datenzeile.Saatstufe", z.Saatstufe);
    n("Datenzeile.AufwandmengeInProzent", z.AufwandmengeInProzent);
    // A quantity a line may lack (the kilograms of a line without weight) is handed on as none.
    const auto menge = [&](const char* name, const std::optional<double>& wert) {
        d(QString::fromUtf8(name), 1, wert, QString());
    };
    menge("Datenzeile.AufwandmengeProHa", z.AufwandmengeProHa);
    menge("Datenzeile.AufwandmengeProSchlag", z.AufwandmengeProSchlag);
    if (vorEinheit)
        vorEinheit();
    t("Datenzeile.Einheit", z.Einheit);
}

// Defines one value of the current record in the running print job.
void WertDefinieren(Application& app, const QString& name, int art, const std::optional<double>& zahl, const QString& text);

// The names every record carries, in the order they are handed over (the contract with the report projects).
QStringList SchlagblattNamen();

} // namespace fq
