#pragma once

// The programme field sheets of the ÖPUL 2007 measures, UBAG and integrated production (IP): one sheet per chosen
// cropping record, its header with the crop's usage type, the yield level and the pre-crops, then the lines of
// its measures in the period: seed, fertiliser (with the effective nutrients, their balances and, on the UBAG
// sheet, the mark of a nitrogen total above the maximum), plant protection (the IP sheet with register number and
// waiting period), harvest and the assessments marked for the sheet. The UBAG sheet also prints its nitrogen
// header: expected yield, the UBAG requirement by yield level, the pre-crop effect and the maximum possible
// nitrogen fertilisation, written once per record at its first measure.
//
// The GW 2010 recording and balance sheet is the UBAG sheet without assessments, whose harvest lines withdraw
// nitrogen and whose record ends with a closing line (block 6) of the three balance terms: pre-crop effect,
// fertiliser nitrogen and harvest withdrawal, each rounded to whole kilograms per hectare. Where the crop, its
// harvest good or that good's unit is missing the sheet knows no maximum: its fertiliser lines carry no limit
// mark, and a hint line in the nitrogen block (written with the record's first fertiliser line) says why.
//
// The Cross Compliance field sheet is the GW 2010 sheet with another `Stickstoffvariante`: the requirement from
// `NCC` to `NCC5` (level 5 its own column), the captions without "UBAG", and FaktorCC as the fertiliser's second
// factor; for a crop year from 2023 the fertiliser lines count by the law's two factors of the fertiliser's kind
// (`Stickstoffvariante::gesetzlicheWirkung`), the same the nitrogen check and the whole-farm record read. Other descriptions of this sheet call its line buffer `Berichtszeilen`, its working values
// `Blockwerte` and the valuation of one input line `EingabezeileBerechnen`; here they are the programme sheets'
// `Programmpuffer`, `Programmblockwert` and `Programmschreiber`.
//
// All run the one walk of `Blattlauf`; a `Programmart` says what differs (walk settings, sections, assessment
// block and mark, nitrogen header, the names handed over). Each window owns its buffer (its UBAGZeilen or
// IPZeilen with their working records) and header.

#include "data/Rechtsstand.h"
#include "reports/fieldsheet/Blattlauf.h"
#include "reports/fieldsheet/Programmblatt.h"
#include "reports/fieldsheet/Schlagblatt.h"

#include <QStringList>
#include <array>
#include <functional>
#include <map>

namespace fq {

// Hands every value of one record on, in the projects' order, with its block's working record (the limit mark and
// the note of the items left out for want of a weight).
using Programmwerte = std::function<void(const SchlagblattKopf&, int block, const Programmzeile&,
                                         const Programmblockwert&, const Wertdefinierer&)>;

// What the nitrogen header and the fertiliser's nitrogen differ in between the ÖPUL 2007 sheets and the CC sheet.
struct Stickstoffvariante {
    std::array<const char*, 5> bedarfsspalten{"NÖPUL", "NÖPUL2", "NÖPUL3", "NÖPUL4", "NÖPUL4"};  // yield level 1 to 5
    QString bedarfText = QStringLiteral("UBAG N-Bedarfswert");
    QString maximalText = QStringLiteral("UBAG maximal mögliche N-Düngung");
    QString jahresfaktor = QStringLiteral("FaktorJÖPUL2007");
    // The pre-crop effect's whole kilograms: halves away from zero as every figure the program rounds (GW 2010,
    // CC), or halves to the even number as the UBAG sheet (and the N-planning sheet) have always printed them.
    bool vorfruchtHalbAufwaerts = false;
    // The sheet follows the law's rules, not a programme's: a crop year whose rules count by the law's nitrogen
    // factors (from 2023) counts every fertiliser line by those of its kind, and one whose rules give the maxima by
    // the table of crop rows prints the crop's row's maximum at the record's level, as the nitrogen check and the
    // NAPV record do (CC).
    bool gesetzlicheWirkung = false;
};

struct Programmart {
    Blattart lauf;
    std::vector<Abschnitt> abschnitte;
    int boniturBlock = 0;
    QString boniturMerkmal;          // the field of Bonituren that marks a kind for this sheet
    bool stickstoffkopf = false;     // block 5: the nitrogen header and the limit mark of the fertiliser block
    Programmwerte werte;
    bool bilanz = false;             // block 6: the closing line of the balance terms (GW 2010)
    Stickstoffvariante stickstoff{};
    QString formular{};              // the window whose texts hold the hint line of an unknown maximum
};

namespace programmarten {
const Programmart& UBAG();
const Programmart& IP();
const Programmart& GW2010Bilanz();
const Programmart& CCSchlagblatt();
} // namespace programmarten

// The names every record of the sheet carries, in the order they are handed over (the contract with the report
// projects "UBAG_Schlagblatt*.lst" and "IP_Schlagblatt*.lst").
QStringList UBAGNamen();
QStringList IPNamen();
QStringList GW2010Namen();   // also the CC sheet's

// The pre-crop effect of the cropping record current in `anbau`, kg N / ha in whole kilograms, and the caption of
// its line: fixed on the record, or the previous year's main crops on the field weighted by their areas (the
// product sum in whole kilograms after every plot), read through `vorjahr`, the law's effect of the catch crops of
// the autumn before added (ZwischenfruchtwirkungDerVorkulturen); the law's by the farm's situation `lage`.
std::int32_t Vorfruchtwirkung(Application& app, const Betriebslage& lage, Recordset& anbau, DataSource& vorjahr,
                              bool halbAufwaerts, QString& beschriftung);
// The crop's nitrogen requirement at the yield level 1 to 5 from `spalten`; 0 for another or an empty level.
double Stickstoffbedarf(const Stammzeilen::Zeile& kultur, const Variant& ertragserwartung,
                        const std::array<const char*, 5>& spalten);

// What the UBAG nitrogen header works with for one cropping record.
struct Stickstoffkopf {
    double NBedarf = 0;
    std::int32_t VorfruchtN = 0;
    double NMaximal = 0;
    bool bekannt = false;            // crop, harvest good and unit were found: the maximum means something
};

// The GW 2010 balance terms of one cropping record, in kg N / ha as the money type holds them.
struct Stickstoffbilanz {
    Currency Vorfruchtwirkung;
    Currency Duengung;
    Currency EntzugErnte;
};

class Programmschlagblatt : private Blattinhalt {
public:
    // `kopfdaten` defines the farm's name and number of a chosen coding ahead of each record; may be empty.
    Programmschlagblatt(Form& fenster, const Programmart& art, std::function<void()> keineDatenMelden,
                        std::function<void()> kopfdaten = {});

    Programmpuffer Zeilen;
    SchlagblattKopf Kopf;
    Programmschreiber schreiber;
    Stickstoffkopf Stickstoff;
    Stickstoffbilanz Bilanz;

    void DatenAufbereiten(const QString& modus, const Schlagblattauswahl& auswahl, std::int16_t& keineDaten);
    void DatenUebergabe(int modus) { m_lauf.DatenUebergabe(modus); }
    void DatenSchreiben(int prozentWert, int block, int zeile) override;
    // The measure current in `massnahme` of the record current in `anbau`.
    void Zeile(Recordset& anbau, Recordset& massnahme) override;
    std::int32_t AnbauAnzahl() const { return m_lauf.AnbauAnzahl; }

private:
    SchlagblattKopf& kopf() override { return Kopf; }
    void laufBeginnen() override
    {
        schreiber.neuerLauf();
        m_rechtJeJahr.clear();
    }
    void datensatzBeginnen() override;
    void Variablen() override { Zeilen.Variablen(); }
    void NeuesObject(int block, int zeile) override { Zeilen.NeuesObject(block, zeile); }
    std::int32_t& zeilenAnzahl(int block) override { return Zeilen.ZeilenAnzahl[size_t(block)]; }
    void stickstoffkopf(Recordset& anbau);
    double stickstoffbedarf(Recordset& anbau, const Stammzeilen::Zeile& kultur);
    void schlusszeile();
    void hinweiszeile();

    Application& m_app;
    const Programmart& m_art;
    std::function<void()> m_kopfdaten;
    FormDataSource m_vorjahr;
    std::map<int, Rechtsstand> m_rechtJeJahr;   // the rules of each crop year the sheet printed, read once
    bool m_kopfGeschrieben = false;
    bool m_hinweisGeschrieben = false;
    Blattlauf m_lauf;
};

} // namespace fq
