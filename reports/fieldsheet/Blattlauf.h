#pragma once

// The one walk every field sheet runs: over the cropping records the filter window chose, plot by plot, the
// header, the measures of the period through the sheet's line writer and the hand-over of the plot's blocks to the
// print job. What differs between the sheets is a row of settings (`Blattart`: the caption that names the sheet
// in an error box, the header's pre-crops and crop data, the nitrogen check, the hand-over's block order and per
// cent, the blocks an empty sheet fills) and the sheet's own buffer, line writer and names (`Blattinhalt`). A
// sheet whose lines come from the record alone (the N-planning sheet) writes them once per chosen record instead
// of per measure.
//
// Failures: a refused record query ends the run with its message naming the sheet, and `keineDaten` 1. Any other
// failure of one record (its header, its measure query) shows the same message; then the programme sheets end the
// run as well, and the general field sheet goes on with the next record. A stop in the progress box evaluates no
// further record.

#include "data/Auswahllisten.h"
#include "checks/StickstoffKontrolle.h"
#include "data/Rechtsstand.h"
#include "platform/forms/FormDataSource.h"
#include "reports/fieldsheet/Schlagblattpuffer.h"

#include <QString>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

namespace fq {

class Application;
class Form;
class Recordset;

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
    // Live runs check the nitrogen limits of the cropping records (as the sheet's `Stickstoffpruefung` says); the
    // designer's preview does not.
    bool stickstoffPruefen = true;
};

// Which cropping records a live run checks against the nitrogen limits, each once, in one information box.
enum class Stickstoffpruefung {
    Keine,
    JederDatensatz,   // every record the query finds, chosen part or not, ahead of the part test
    ErsteMassnahme,   // every record that is printed and has measures in the period, ahead of its first measure
};

// What differs between the field sheets' walks.
struct Blattart {
    QString caption;                          // names the sheet in the error box of a refused query
    int vorfruchtJahre = 3;                   // the header's pre-crops, one to this many years back
    std::int16_t vorfruchtSorte = -1;         // -1: the pre-crops name their varieties too
    bool kulturangaben = false;               // the header's usage type of the crop and yield level
    Stickstoffpruefung stickstoff = Stickstoffpruefung::ErsteMassnahme;
    int musterProzent = 50;                   // per cent of the plot's block-0 record in the live hand-over
    std::vector<std::pair<int, int>> blockfolge;  // the blocks after block 0, each with its per cent
    std::vector<int> leeresBlatt;             // a record without measures gets one empty line in these blocks
    bool fehlerBeendetLauf = true;            // a failure of one record ends the run (else: the next record)
    bool landessprache = false;               // the sheet's own words in the program's language (else German:
                                              // the authority's sheets)
};

// A sheet's buffer, line writer and names, as the walk uses them.
class Blattinhalt {
public:
    virtual ~Blattinhalt() = default;
    virtual SchlagblattKopf& kopf() = 0;
    // A run starts (master rows are read again).
    virtual void laufBeginnen() = 0;
    // A cropping record starts, chosen or not: the working values that run per record.
    virtual void datensatzBeginnen() = 0;
    // A chosen record starts: its blocks hold no lines.
    virtual void Variablen() = 0;
    // A sheet whose lines come from the chosen record alone says so here and writes them in `Datensatz`: the walk
    // reads its measures only for the nitrogen check. The others write their lines per measure.
    virtual bool zeilenJeDatensatz() const { return false; }
    virtual void Datensatz(Recordset& anbau) { (void)anbau; }
    // The lines of the measure current in `massnahme`, of the record current in `anbau`.
    virtual void Zeile(Recordset& anbau, Recordset& massnahme)
    {
        (void)anbau;
        (void)massnahme;
    }
    // The sample pass has filled the sample header: the sheet's own sample values.
    virtual void musterBeginnen() {}
    virtual void NeuesObject(int block, int zeile) = 0;
    virtual std::int32_t& zeilenAnzahl(int block) = 0;
    // One record to the print job: header, block, line (block, zeile).
    virtual void DatenSchreiben(int prozentWert, int block, int zeile) = 0;
};

class Blattlauf {
public:
    // `keineDatenMelden` tells the user that nothing is to be printed (the report window's message).
    Blattlauf(Form& fenster, Blattart art, Blattinhalt& inhalt, std::function<void()> keineDatenMelden);

    // "TestUebergabe": one sample record for the first record that passes; "Live": every record. Sets
    // `keineDaten` to 1 after telling the user that there is nothing to print (no chosen record, or a query the
    // database refused). No cropping record at all ends the run silently.
    void DatenAufbereiten(const QString& modus, const Schlagblattauswahl& auswahl, std::int16_t& keineDaten);
    // 1: the sample record only; otherwise the current record's blocks in the sheet's order.
    void DatenUebergabe(int modus);

    const Blattart& art() const { return m_art; }
    // The number of cropping records the last run found.
    std::int32_t AnbauAnzahl = 0;
    // The farm's situation the run judges by (the nitrogen check, the law's pre-crop effects), read once a run.
    const Betriebslage& lage();

private:
    // A word of the sheet's own, in the program's language where the sheet speaks it.
    QString blattwort(const QString& deutsch) const;
    void kopfFuellen(Recordset& anbau);
    void musterkopf();
    // The measures of the period, each through the sheet's line writer, the nitrogen check `pruefen` (when given)
    // ahead of the first; none: the empty sheet.
    void massnahmenZeilen(Recordset& anbau, std::int32_t lnummer, const Schlagblattauswahl& w,
                          const std::function<void()>& pruefen);
    void stickstoffPruefen(std::int32_t lnummer, std::int16_t jahr, std::int32_t feldstueck, std::int16_t teil);
    Application& m_app;
    // The farm's situation and the nitrogen check's run over the records, each begun once a run at its first use.
    std::optional<Betriebslage> m_lage;
    std::unique_ptr<Stickstofflauf> m_stickstoff;
    Blattart m_art;
    Blattinhalt& m_inhalt;
    std::function<void()> m_keineDatenMelden;
    FormDataSource m_anbau;
    FormDataSource m_massnahmen;
    FormDataSource m_kultur;
};

// Texts of the header's crop data; empty for a value outside the tables.
QString Ertragslagetext(const Variant& ertragserwartung);
QString Nutzungsarttext(const Variant& nutzungsart);

} // namespace fq
