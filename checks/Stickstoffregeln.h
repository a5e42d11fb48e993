#pragma once

// The rule sets of the nitrogen check: what the checks of the crop years up to 2014, from 2015 and under the
// Nitrate Action Programme Regulation of 2023 do differently (texts, formats, the crop block's switches and
// limits, the sowing and green-cover rule, the ban windows and the autumn window), and the German fertiliser
// ordinance (DüV) of a German farm. Which set a crop year gets and every day and limit in it come from the law by
// date (data/Rechtsstand.h), read on the crop year's first day; the DüV's set holds only texts and formats, its
// check (checks/DuevKontrolle.cpp) reading every rule on each dressing's day with the plot's area. Each law's check
// is a class of its own (Rechtskontrolle.h); a set is what the crop year's law gives the check of its country.

#include "data/Rechtsstand.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <array>
#include <optional>

namespace fq {

// Which fertilisers a ban rule concerns. Solid farm manure: Art 1 with wdart below 4.
enum class Duengerwahl { Alle, Festmist, OhneFestmist };

// A day of a ban window: a fixed MMDD or one of the crop's ban dates.
struct Fenstergrenze {
    enum Art { Fest, Verbotsbeginn, Verbotsende, FestmistBeginn, FestmistEnde } art = Fest;
    QString mmdd;   // for Fest
};

// One spreading-ban rule; an application it concerns is banned from the window's first day or up to its last
// (the window runs over the turn of the year), both included.
struct Verbotsregel {
    Duengerwahl duenger = Duengerwahl::Alle;
    bool nurMitGewaesserschutz = false;   // only while the farm's ÖPULGewässerschutz is on
    QStringList klassen;                  // the crop classes (data/Duengeklassen.h) it names; empty: every crop
    bool klassenTreffen = true;           // the rule holds for a crop of these classes (false: for any other)
    QString datumVon, datumBis;           // the measure's date text between these, both included; empty: open
    Fenstergrenze beginn, ende;
    QString text;                         // ban text; %1 and %2 are the window's days as "dd.mm"
};

// The crop's ban dates.
struct Verbotsdaten {
    QString beginn, ende, festmistBeginn, festmistEnde;
};

enum class Saatsuche {
    Saatgutzeilen,    // the first measure by date with a seed line
    Anbaumassnahme,   // the first measure by date whose measure type is of group 1 ("Anbau")
};

enum class Herbstfenster {
    BisVerbotsbeginn,   // 1 October up to the day before the ban begins, from 2004 on
    Vorjahr,            // every application of the previous year or earlier; grassland 1 October to 31 December
};

// The form name of the findings' texts in the text table.
inline const QString Stickstofftexte = QStringLiteral("Stickstoffkontrolle");

// The bans of the Nitrate Action Programme Regulation of 2023 on arable land, by the crop's class
// (data/Duengeklassen.h). Days as MMDD.
struct Napvverbote {
    QString spaetestensAb;            // the ban after the harvest begins on this day at the latest
    QString ausnahmeBis;              // the exceptions' last day
    struct Ausnahme {
        QStringList klassen;
        QString saatBis;              // sown by this day of the same year
        QString quelle;
    };
    QList<Ausnahme> ausnahmen;
    bool keinMineralZurZwischenfrucht = false;
    QString ackerfutterAb, langsamAb; // arable forage; slowly soluble N on all land
    // The autumn limit of grassland and arable forage: readily soluble N from this day up to the day before
    // their ban begins, ex store; its finding's period line holds the limit as %1, the applied amount as %2, the
    // window's days as %3 and %4 and the source as %5.
    QString herbstFutterAb;
    double herbstFutterGrenze = 0;
    QString herbstZeitraumFutter, quelleHerbstFutter;
    // The period line of a catch crop's own autumn, recorded in the year it is sown: the year as %3.
    QString herbstZeitraumSaatjahr;
    // Sources of the rules, for the findings.
    QString quelleErnte, quelleMineral, quelleAckerfutter, quelleLangsam, quelleGruenland;
};

struct Regelwerk {
    // Header of the box; with the crop's own line from 2015.
    QString kopfTitel;
    bool kopfMitKultur = false;
    // Whole-plot findings: farm manure, mineral fertiliser, field-applied nitrogen.
    std::array<QString, 3> flaechenTitel;

    // The crop block runs while one of these switches is on.
    QStringList kulturblockSchalter;
    // Limits, sum and finding of the agri-environment programme (up to 2014).
    bool mitOepul = false;

    // The end of the bans: the short one for the crop classes with early N need, else the long one.
    QStringList kurzesEndeKlassen;
    QString kurzesEnde, langesEnde;
    QString saatstichtag;   // MMDD of the previous year
    // Green cover: grassland, or sown before 15 October of the previous year (up to it, when included).
    Saatsuche saatsuche = Saatsuche::Saatgutzeilen;
    bool saatstichtagEingeschlossen = false;
    QString beginnMitDeckung, beginnOhneDeckung, festmistBeginn;
    // Grassland: usage 1 or 2, and with the group usage 0 with Kulturgruppe 29. Fixed ban dates for it, where
    // the set has them; otherwise grassland counts as green cover.
    bool gruenlandMitKulturgruppe29 = false;
    std::optional<Verbotsdaten> gruenlandVerbote;

    // The autumn sum and its finding.
    Herbstfenster herbstfenster = Herbstfenster::BisVerbotsbeginn;
    bool herbstMitFeldfallendFaktor = false;
    double herbstGrenze = 0;
    QString herbstBeginn;   // MMDD: the window's first day (up to 2014; grassland from 2015)
    QString herbstNach;     // up to 2014: only applications dated after this day text count
    bool herbstbefundNurMitGruendeckung = false;
    // The period's line holds the allowed amount as %1 and the applied one as %2.
    QString herbstTitel, herbstZeitraum, herbstZeitraumGruenland, herbstFormat;

    // Ban rules in the order they are tested per line, and the finding: %1 the measure's date, %2 the
    // fertiliser's name (a finding that names it is left out when the name is empty), then the ban text.
    QList<Verbotsregel> verbote;
    QString verbotsbefund;

    // Crop findings: title of the Cross Compliance and the ÖPUL comparison, format of the allowed amount.
    QString ccTitel, oepulTitel, kulturFormat;
    // Lines of the nitrogen overview the set fills.
    int uebersichtZeilen = 3;

    // The bans of 2023 replace the list above; the autumn sum then counts arable land only.
    std::optional<Napvverbote> napv;

    // Where the law gives the spreading-loss and annual-effect factors for the crop year, the ones the whole-farm
    // record prints; else each fertiliser line's own, taken from the fertiliser when it was entered. (The German
    // check reads its factors on each dressing's day.)
    std::optional<Wirkungstabelle> wirkung;

    // Where the law deducts the irrigation water's N from the crop's need, that rule's source: the water's N then
    // counts with the crop's annual-effective N against its limit.
    std::optional<QString> beregnungQuelle;

    // The year's rules themselves, for what is looked up per crop (the maxima of the table of crop rows).
    Rechtsstand recht;
};

// The set of a crop year for a farm (data/Betriebslage.h) with its texts in the chosen language (Sprache); a
// year whose row of `Kontrolle.Regelwerk` names a set the check does not know throws a RuntimeError naming it.
const Regelwerk& RegelnFuer(int erntejahr, const Betriebslage& lage);

// The rule that names the set of a crop year, and why a row of it cannot stand (a set the check does not know),
// empty when it can and for the rows of every other rule.
inline const QString Regelwerksregel = QStringLiteral("Kontrolle.Regelwerk");
QString RegelwerkFehler(const Rechtszeile& zeile);

// The bans of 2023 as the rules of a day give them (a set's of its crop year; the check's of a dressing's day).
Napvverbote NapvverboteAus(const Rechtsstand& recht);

// The autumn limit of grassland and arable forage, which each autumn's window reads on its own days.
inline const QString HerbstFutterGrenzregel = QStringLiteral("Herbst.Gruenland.Grenze");

} // namespace fq
