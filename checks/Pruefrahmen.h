#pragma once

// What the nitrogen checks of every law share for one cropping record (StickstoffKontrolle.h): the record, its crop
// and the farm's switches read once, the head of the box, the fertiliser lines of the record's measures as the sums
// see them, the plot's whole-year block, the crop's maxima, the harvest of a year's last main crop on the plot and
// the overview. Each law's check (Rechtskontrolle.h) derives its record's check from Pruefung and adds what its law
// judges: the crop's ban data, the pass over the crop's own lines and the crop-level findings.

#include "checks/Stickstoffregeln.h"
#include "checks/StickstoffKontrolle.h"
#include "checks/frmDaten.h"
#include "data/Einheitgewicht.h"

#include <QList>
#include <QString>
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <unordered_map>

namespace fq::stickstoff {

inline const QString LF = QStringLiteral("\n");
inline const QString Betrag = QStringLiteral("##0.00");
inline const QString Ganz = QStringLiteral("##0");

// A text of the findings in the chosen language; its values go in as %1, %2, ...
QString stickstofftext(const char* element);
QString zahl(const Variant& v);
// "dd.mm" of an MMDD text.
QString tagMonat(const QString& mmdd);
// "dd.mm.yyyy" of a stored date text.
QString datumText(const QString& datum);
// A window over the turn of the year, both days included; a window that ends on 28 February ends with the
// month in a leap year too.
bool imVerbot(const QString& mmdd, const QString& beginn, QString ende);
// "dd.mm" of such a window's last day in the winter of a dressing's date text, as the finding names it: 29
// February where the window ends with February of a leap year.
QString fensterende(const QString& ende, const QString& datum);

// One fertiliser line as the sums see it.
struct Duengerzeile {
    QString datum;   // the measure's date text, "" when it has none
    Variant nha;   // kg N per hectare of the plot; Null when a term of it is empty
    Variant ammonium;   // kg NH4-N of it by the fertiliser's share; Null where the fertiliser names none
    Variant n, p, faktorA, faktorCC, faktorJ;
    Variant p2o5ha;   // kg P2O5 per hectare of the plot, as `nha` of the line's phosphate content
    Variant flaeche;   // the plot's area the measure was entered on
    std::int32_t massnahme = 0;
    bool bodenBestaetigt = false;   // the measure confirms the ground state (DüV § 5 Abs. 1)
    Variant art;
    bool festmist = false;
    QString klasse;   // the fertiliser's class (data/Duengeklassen.h)
    Variant bezeichnung;
};

// The reader of fertiliser lines: the lines of the measures a condition chooses, each whose fertiliser and unit
// exist, with the fertilisers' and units' master rows read once for the reader's life (the checks write nothing).
class Zeilenleser {
public:
    // `bodenzustand`: the measure's confirmation of the ground state is read (a German farm's; older farm files of
    // other countries need not hold it).
    Zeilenleser(Application& app, bool bodenzustand) : m_app(app), m_bodenzustand(bodenzustand) {}
    // The factors a line of a day counts with, where its law gives them; none: the line's own.
    using Wirkung = std::function<std::optional<Wirkungstabelle>(const QString& datum)>;
    // The lines of the measures that `bedingung` (a condition on Maßnahmen with its `?` values) chooses, measure by
    // measure; the fertilisers whose unit has no weight are noted in `ungewogen`. Two queries read them all.
    void lesen(const QString& bedingung, const QList<Variant>& werte, const Wirkung& wirkung, UngewogenePosten& ungewogen,
               const std::function<void(const Duengerzeile&)>& zaehlen);

private:
    struct Duengerstamm {
        Variant art, wdart, ausgangsstoff, ammoniumanteil;
        bool festmist;
        QString klasse;
        Variant einheit, bezeichnung;
    };
    const Duengerstamm* duengerstamm(const Variant& schluessel);
    const Einheitangabe* einheit(const Variant& schluessel);

    Application& m_app;
    bool m_bodenzustand;
    std::unordered_map<std::int32_t, std::optional<Duengerstamm>> m_duenger;
    std::unordered_map<std::int32_t, std::optional<Einheitangabe>> m_einheiten;
};

class Pruefung {
public:
    // `schlaglage`: the farm's situation for the plot's rules (a German plot's area under § 13a); `bodenzustand`:
    // the law asks the measures' confirmation of the ground state.
    Pruefung(Application& app, const Regelwerk& regeln, const Betriebslage& lage, Betriebslage schlaglage,
             bool bodenzustand, std::int32_t lnummer, std::int16_t jahr, std::int32_t feldstueck, std::int16_t teil);
    virtual ~Pruefung() = default;

    Stickstoffbefund lauf();

protected:
    // The crop's ban data and class, before any line is weighed.
    virtual void verbotsdaten() = 0;
    // The pass over the crop's own lines: its sums and every line against the law's bans.
    virtual void kulturdurchgang() = 0;
    // The crop-level comparisons after the pass.
    virtual void kulturbefunde() = 0;
    // The factors of a line dated `datum` (DüV Anlage 3 of the day, the year's table), none: the line's own.
    virtual std::optional<Wirkungstabelle> wirkung(const QString& datum) = 0;

    // The crop's usage and the years its autumn lies in; the first sowing measure's date.
    void kulturLesen();
    void saatLesen();
    // The crop's class where the law judges by classes: its own; without one a catch-crop record is a catch crop
    // and grassland usage grassland, and any other crop is checked as other arable land, named in a finding.
    void kulturklasse();
    bool schalter(const QString& name) const;
    // The lines of the record's measures, and of the measures a condition chooses.
    void duengerzeilen(const Variant& anbau, const std::function<void(const Duengerzeile&)>& zaehlen);
    void duengerzeilen(const QString& bedingung, const QList<Variant>& werte,
                       const std::function<void(const Duengerzeile&)>& zaehlen);
    // A ban finding on the line; true.
    bool verbotMelden(const Duengerzeile& zeile, const QString& verbot);
    // A paragraph of the findings that tells no breach.
    void hinweisMelden(const QString& absatz);
    struct Ernte {
        QString datum;
        Variant anbau;   // the main-crop record harvested
    };
    // The harvest of the last main crop of a crop year on the plot ("" when none is recorded).
    const QString& hauptfruchternte(const QString& jahr);
    const Ernte& ernte(const QString& jahr);

    Application& m_app;
    const Regelwerk& m_regeln;
    std::int32_t m_lnummer;
    std::int16_t m_jahr;
    std::int32_t m_feldstueck;
    std::int16_t m_teil;
    Abfrage m_allgemein, m_anbau, m_kultur, m_massnahmen;
    const Betriebslage& m_lage;
    const Betriebslage m_schlaglage;

    Stickstoffbefund m_ergebnis;
    Stickstoffwerte& w = m_ergebnis.werte;
    UngewogenePosten m_ungewogen;
    Variant m_kulturname;
    bool m_gruenland = false;
    QString m_vorjahr;   // the record's year minus 1, "" when it has none
    // The year whose autumn the record's crop grows in: the year before, a catch crop's the year it is sown in.
    QString m_herbstjahr;
    QString m_saatdatum;   // the first sowing measure's date text, "" when there is none
    // The crop's class (data/Duengeklassen.h), and whether the crop lacks one and is judged as other arable land.
    QString m_klasse;
    bool m_klasseFehlt = false;
    bool m_ernteFehltGemeldet = false;

private:
    void kopf();
    void flaechenblock();
    void kulturgrenzen();
    void uebersicht();

    Zeilenleser m_zeilen;
    std::map<QString, Ernte> m_ernten;
    qsizetype m_hinweislaenge = 0;   // the characters of the findings that tell no breach
};

} // namespace fq::stickstoff
