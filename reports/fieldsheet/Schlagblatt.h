#pragma once

// The general field sheet's own operations behind its window: the driver that walks the chosen cropping records
// plot by plot, the line buffer the line writer fills per measure, and the hand-over of each plot to the running
// print job, record by record, under the names of the report projects "Schlagblatt*.lst".
//
// Per plot the hand-over passes one record of block 0 (the header with the sample line) at 50 per cent, then the
// lines of block 9 (10 per cent) and blocks 1 to 8 (20 to 90). Every record carries every name: the header
// ("Kopfzeile.*"), "Block", the line ("Datenzeile.*") and the block's totals ("Summe.*"); the projects choose by
// "Block" what they show. The sample pass ("TestUebergabe") hands one record, block 0 at 100 per cent.

#include "data/Auswahllisten.h"
#include "platform/forms/FormDataSource.h"
#include "reports/fieldsheet/Schlagblattpuffer.h"
#include "reports/fieldsheet/Schlagblattschreiber.h"

#include <QString>
#include <cstdint>
#include <functional>

namespace fq {

class Application;
class Form;

// What the filter window hands the driver.
struct Schlagblattauswahl {
    // The condition on Anbau of the chosen years, fields, crops, varieties, crop kinds and codings, without
    // "where", with the values of its placeholders.
    SqlTeil anbau;
    // Whether a cropping record on part `teil` of field piece `feldstueck` is chosen in the field list; without
    // one, every part is.
    std::function<bool(std::int32_t feldstueck, std::int16_t teil)> schlagGewaehlt;
    // The period, both ends included, as the measures store their dates ("yyyymmdd").
    QString datumVon, datumBis;
    // Live runs check the nitrogen limits of every cropping record; the designer's preview does not.
    bool stickstoffPruefen = true;
};

class Schlagblatt {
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
    void DatenSchreiben(int prozentWert, int block, int zeile);

    // The number of cropping records the last run found.
    std::int32_t AnbauAnzahl = 0;

private:
    void kopfFuellen(Recordset& anbau);
    void musterkopf();
    Application& m_app;
    std::function<void()> m_keineDatenMelden;
    FormDataSource m_anbau;
    FormDataSource m_massnahmen;
};

// The names every record carries, in the order they are handed over (the contract with the report projects).
QStringList SchlagblattNamen();

} // namespace fq
