/*
 * Supplies the fixed settings from which the shared report filter window takes its captions,
 * option groups, boxes and report projects. Each accessor builds its setting in a function-local
 * static on the first call and then returns the same object, so references and the pointers from
 * alle() stay valid and equal while the program runs. The braces fill a Filterart by position:
 * name, caption, the farm-data flag, the groupings, the boxes. Whatever else differs from the
 * defaults is assigned by name afterwards, in a lambda or in one of the two helpers
 * verborgenerSchalter and postenfenster, before the object becomes const.
 */
#include "reports/filtershell/Filterarten.h"

namespace fq::filterarten {

namespace {

// The one box of the agri-environment and groundwater sheets: their plant-protection lines.
std::vector<Gruppenschalter> pflanzenschutzAnzeigen()
{
    // The tick is the switch's opening state. UBAG shows this box and lets the user clear it,
    // while the sheets built by verborgenerSchalter hide it, so there the value given here is the
    // one that counts.
    return {{QStringLiteral("Pflanzenschutzmittelanwendungen anzeigen"), true}};
}

// The groundwater and Cross Compliance sheets always print the plant-protection lines: their box is ticked and
// the user never sees it. Unlike the other windows of the frame they remember their project, as every report
// window outside it does.
Filterart verborgenerSchalter(const QString& name, const QString& beschriftung, const QString& jahresregel)
{
    // The box is still entered in the list although it is hidden, because the report's line
    // procedure reads the switch itself. Leaving the list empty would take the switch away, not
    // just its display.
    Filterart a{name, beschriftung, false, {}, pflanzenschutzAnzeigen()};
    a.gruppenSichtbar = false;
    a.projektMerken = true;
    a.jahresregel = jahresregel;
    return a;
}

// The crop years of the field sheets of the ÖPUL 2007 measures (UBAG, IP, GW 2010) and of Cross Compliance.
const QString Oepul2007Jahre = QStringLiteral("OEPUL2007.Schlagblatt");
// The settings copy these rule names when they are first asked for. That first call must therefore
// not come from the initialiser of a global in another source file, as the language leaves the
// order between the two files open.
const QString CCJahre = QStringLiteral("CC.Schlagblatt");

} // namespace

// The order of the three options is part of the setting: optGruppierung finds them by index, and
// the first one, by fields, is chosen when the window loads. The lengths of the project prefixes
// matter too, since they mark the standard project. Only the crop grouping reloads the lists below
// its one remaining entry, so varieties, codings and fields then follow that crop. The empty last
// member means that no chart projects are listed after the list projects.
const Filterart& Deckungsbeitrag()
{
    static const Filterart a = [] {
        Filterart art{QStringLiteral("AusDB"),
                      QStringLiteral(" Auswertung Deckungsbeitrag"),
                      true,
                      {{QStringLiteral("optSchlag"), QStringLiteral("nach Schlägen"),
                        QStringLiteral("Deckungsbeitrag_Liste_Schläge"), 1, Gruppenliste::Schlag, false, QString()},
                       {QStringLiteral("optKultur"), QStringLiteral("nach Kulturen"),
                        QStringLiteral("Deckungsbeitrag_Liste_Kulturen"), 2, Gruppenliste::Kultur, true, QString()},
                       {QStringLiteral("optSorte"), QStringLiteral("nach Sorten"),
                        QStringLiteral("Deckungsbeitrag_Liste_Sorten"), 3, Gruppenliste::Sorte, false, QString()}},
                      {}};
        art.deckungsbeitrag = true;
        return art;
    }();
    return a;
}

// A switch is addressed by its position, so chkGruppen(0) is "Maßnahmen" and chkGruppen(9) is
// "Ausgl. Zahlungen"; inserting or moving an entry shifts the index of those after it. The first
// two start unticked, the other eight ticked. With no year rule set, the year list offers every
// year of the plan.
const Filterart& Schlagblatt()
{
    static const Filterart a{QStringLiteral("AusSchlagblatt"),
                             QStringLiteral(" Auswertung Schlagblatt"),
                             true,
                             {},
                             {{QStringLiteral("Maßnahmen"), false},
                              {QStringLiteral("Details"), false},
                              {QStringLiteral("Saatgut"), true},
                              {QStringLiteral("Dünger"), true},
                              {QStringLiteral("Pflanzenschutz"), true},
                              {QStringLiteral("Sonst. Kosten"), true},
                              {QStringLiteral("Erntegut"), true},
                              {QStringLiteral("Ernterückstand"), true},
                              {QStringLiteral("Nebenleistungen"), true},
                              {QStringLiteral("Ausgl. Zahlungen"), true}}};
    return a;
}

// Takes the same single box as the hidden-switch sheets but leaves gruppenSichtbar at true, and it
// does not remember its project.
const Filterart& UBAG()
{
    static const Filterart a = [] {
        Filterart art{QStringLiteral("AusUBAG"), QStringLiteral(" Auswertung ÖPUL 2007 - UBAG Schlagblatt"), false, {},
                      pflanzenschutzAnzeigen()};
        art.jahresregel = Oepul2007Jahre;
        return art;
    }();
    return a;
}

// Has neither groupings nor boxes, so Gruppenanzahl() is 0 here and every index passed to
// chkGruppen raises the error.
const Filterart& IP()
{
    static const Filterart a = [] {
        Filterart art{QStringLiteral("AusIP"), QStringLiteral(" Auswertung ÖPUL 2007 - IP Schlagblatt"), false, {}, {}};
        art.jahresregel = Oepul2007Jahre;
        return art;
    }();
    return a;
}

const Filterart& GW2010Bilanz()
{
    static const Filterart a = verborgenerSchalter(
        QStringLiteral("AusGW2010B"), QStringLiteral(" Auswertung ÖPUL 2007 - GW 2010 - Aufzeichnung und Bilanzierung"),
        Oepul2007Jahre);
    return a;
}

const Filterart& GW2010Schlag()
{
    static const Filterart a = verborgenerSchalter(
        QStringLiteral("AusGW2010S"), QStringLiteral(" Auswertung ÖPUL 2007 - Schlagbezogene N-Planung"), Oepul2007Jahre);
    return a;
}

// Differs from the two GW 2010 sheets in its year rule as well as in name and caption, so its year
// list and caption follow other rows of the law tables.
const Filterart& CCSchlagblatt()
{
    static const Filterart a =
        verborgenerSchalter(QStringLiteral("AusCCSchlagblatt"), QStringLiteral(" Auswertung - CC Schlagblatt"), CCJahre);
    return a;
}

// Uses the same three groupings as the margin report, but each also names a chart prefix, and the
// sort entries make the window carry its sort controls. Position in the sort list carries the
// meaning, not the text: "Erntegut Erlös" is 1, "Gewinn/Akh" 49, "Fläche" 50 and "Sorte" 54. A new
// entry in the middle would make each later one sort by its neighbour's column.
const Filterart& Hitliste()
{
    static const Filterart a = [] {
        Filterart art{QStringLiteral("AusHitliste"),
                      QStringLiteral(" Auswertung Hitliste"),
                      true,
                      {{QStringLiteral("optSchlag"), QStringLiteral("nach Schlägen"),
                        QStringLiteral("Hitliste_Liste_Schläge"), 1, Gruppenliste::Schlag, false,
                        QStringLiteral("Hitliste_Grafik_Schläge")},
                       {QStringLiteral("optKultur"), QStringLiteral("nach Kulturen"),
                        QStringLiteral("Hitliste_Liste_Kulturen"), 2, Gruppenliste::Kultur, true,
                        QStringLiteral("Hitliste_Grafik_Kulturen")},
                       {QStringLiteral("optSorte"), QStringLiteral("nach Sorten"),
                        QStringLiteral("Hitliste_Liste_Sorten"), 3, Gruppenliste::Sorte, false,
                        QStringLiteral("Hitliste_Grafik_Sorten")}},
                      {}};
        // Position 0 leaves the key to the grouping; 1 to 49 are the value columns of a ranking row in column
        // order, 50 to 54 its area, year, field, crop and variety.
        art.sortierungen = QStringList{
            "keine Sortierung", "Erntegut Erlös", "Erntegut Menge", "Erntegut Preis", "Ernterückstand Erlös",
            "Ernterückstand Menge", "Ernterückstand Preis", "Nebenleistung Erlös", "Nebenleistung Menge",
            "Nebenleistung Preis", "Ausgleichszahlung", "Prod.Rohertrag", "Prod.Rohertrag/Akh", "Rohertrag",
            "Rohertrag/Akh", "Saatgutkosten", "Düngerkosten", "Handelsdünger", "Wirtschaftsdünger",
            "Ernterückstände", "Sonstige Dünger", "Pflanzenschutzmittelkosten", "Herbizide", "Insektizide",
            "Fungizide", "Wachstumsregulatoren", "Beizmittel", "Netzmittel", "Sonst. Pflanzenschutzm.",
            "Summe Betriebsmittelkosten", "Prod.DBI", "Prod.DBI/Akh", "DBI", "DBI/Akh", "Var.Maschinenkosten",
            "Var.Lohnkosten", "Sonstige Var.Kosten", "Summe Variable Kosten", "Prod.DBII", "Prod.DBII/Akh", "DBII",
            "DBII/Akh", "Akh", "Fixe Maschinenkosten", "Sonstige Fixe Kosten", "Summe Fixe Kosten", "Prod.Gewinn",
            "Prod.Gewinn/Akh", "Gewinn", "Gewinn/Akh", "Fläche", "Jahr", "Schlag", "Kultur", "Sorte"};
        // The other settings keep the default Datensaetze; this is the only one that changes the
        // kind of run.
        art.lauf = Berichtslauf::Zeilen;
        return art;
    }();
    return a;
}

namespace {

// A window whose cascade ends in the item list of its groups.
Filterart postenfenster(const QString& name, const QString& beschriftung, std::vector<Postengruppe> gruppen,
                        std::int16_t ladestufe)
{
    // Both lists stay empty, so these windows have no grouping options and no section switches;
    // their option buttons come from the item groups instead.
    Filterart a{name, beschriftung, false, {}, {}};
    a.postengruppen = std::move(gruppen);
    a.postenLadestufe = ladestufe;
    a.alleFruchtartenAktivieren = true;
    return a;
}

// The last two parameters stand in the reverse order of the struct, where the name column precedes
// the project, so that the usual "bezeichnung" can be left out of a call. A group with another
// name column must therefore pass its project too, as the workers do with "Name". The literals
// hold umlauts and are read as UTF-8.
Postengruppe posten(const char* name, const char* beschriftung, const char* detailtabelle, const char* verweis,
                    const char* stammtabelle, const char* projekt = "", const char* namensfeld = "bezeichnung")
{
    return {QString::fromUtf8(name),         QString::fromUtf8(beschriftung), QString::fromUtf8(detailtabelle),
            QString::fromUtf8(verweis),      QString::fromUtf8(stammtabelle), QString::fromUtf8(namensfeld),
            QString::fromUtf8(projekt)};
}

} // namespace

const Filterart& Betriebsertraege()
{
    static const Filterart a = [] {
        Filterart art = postenfenster(
            QStringLiteral("AusBetriebsertraege"), QStringLiteral(" Auswertung Betriebserträge"),
            {posten("optErntegueter", "Erntegüter", "Maßnahmenerntegüter", "Erntegut", "Erntegüter",
                    "Betriebserträge_Erntegüter"),
             posten("optErnterueckstaende", "Ernterückstände", "Maßnahmenernterückstände", "Ernterückstand",
                    "Ernterückstände", "Betriebserträge_Ernterückstände"),
             posten("optnebenleistungen", "Nebenleistungen", "Maßnahmennebenleistungen", "Nebenleistung",
                    "Nebenleistungen", "Betriebserträge_Nebenleistungen"),
             posten("optausgleichszahlungen", "Ausgleichszahlungen", "Maßnahmenausgleichszahlungen",
                    "Ausgleichszahlung", "Ausgleichszahlungen", "Betriebserträge_Ausgleichszahlungen")},
            6);
        // The four projects take the same lines: one the user chose, a copy of their own included, stays.
        art.projektDesBenutzersBleibt = true;
        return art;
    }();
    return a;
}

// Seed, plant protection and other articles share one project and only the fertilisers have their
// own. As the user's choice is not kept here, going from "Dünger" to "Sonstige Artikel" chooses
// "Betriebsmittel_Liste" again. The seed items are read from the variety table "Sorten".
const Filterart& Betriebsmittel()
{
    static const Filterart a = postenfenster(
        QStringLiteral("AusBetriebsmittel"), QStringLiteral(" Auswertung Betriebsmittel"),
        {posten("optSaatgut", "Saatgut", "Maßnahmensaatgut", "Saatgut", "Sorten", "Betriebsmittel_Liste"),
         posten("optDuenger", "Dünger", "Maßnahmendünger", "dünger", "Dünger", "Betriebsmittel_Düngung"),
         posten("optPflanzenschutzmittel", "Pflanzenschutzmittel", "Maßnahmenpflschm", "pflschm",
                "Pflanzenschutzmittel", "Betriebsmittel_Liste"),
         posten("optSonstigeArtikel", "Sonstige Artikel", "Maßnahmenartikel", "Artikel", "Artikel",
                "Betriebsmittel_Liste")},
        6);
    return a;
}

// Load step 7 refills the items only, so switching between workers and machines leaves the field
// list and its selection as they are; the two windows above use 6 and refill the fields as well.
const Filterart& Einsatzstunden()
{
    static const Filterart a = postenfenster(
        QStringLiteral("AusEinsatzstunden"), QStringLiteral(" Auswertung Einsatzstunden"),
        {posten("optArbeitskraefte", "Arbeitskräfte", "Maßnahmenarbeitskräfte", "arbeitskraft", "Arbeitskräfte",
                "Einsatzstunden_Arbeitskräfte", "Name"),
         posten("optMaschinen", "Maschinen", "Maßnahmenmaschinen", "maschine", "Maschinen",
                "Einsatzstunden_Maschinen")},
        7);
    return a;
}

// The first call builds every setting not yet asked for. The pointers refer to the statics and
// must not be deleted. A new setting has to be entered here by hand.
std::vector<const Filterart*> alle()
{
    return {&Deckungsbeitrag(), &Schlagblatt(),      &UBAG(),           &IP(),
            &GW2010Bilanz(),    &GW2010Schlag(),     &CCSchlagblatt(),  &Hitliste(),
            &Betriebsertraege(), &Betriebsmittel(), &Einsatzstunden()};
}

} // namespace fq::filterarten
