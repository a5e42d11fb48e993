/*
 * Keeps a window on plant-protection uses in step with the database and hands the chosen uses to
 * the print run or the export. A changed date reads the range into m_bestand and refills the plot
 * list, while a changed plot choice only filters that stock again through Wahl() and rebuilds the
 * missing list. Printing real entries and exporting go through Eintraege(), which replaces
 * m_bestand, so both rebuild the missing list afterwards. m_schlaege and m_luecken run parallel to
 * the rows of the two list boxes and must be filled in step with them. While m_laedt is set, the
 * handlers ignore changes the code itself makes to dates and plots.
 */
#include "reports/records/AusPflanzenschutz.h"

#include "data/Auswahllisten.h"
#include "data/Datenpfad.h"
#include "data/Datenzugriff.h"
#include "platform/db/Database.h"
#include "platform/forms/Application.h"
#include "platform/runtime/Conversions.h"
#include "platform/runtime/RuntimeError.h"
#include "reports/Berichtslauf.h"
#include "reports/Berichtsuebergabe.h"
#include "reports/records/Aufzeichnungsexport.h"
#include "ui/Globals.h"
#include "ui/Texte.h"

#include <QDate>

namespace fq {

namespace {

// Used as the first key of the text lookups and as the name given to the base window and the
// exporter, so it has to match the keys in the text table.
const QString Formular = QStringLiteral("AusPflanzenschutz");

QString s(const char* t) { return QString::fromUtf8(t); }

// The element of each missing item's texts.
constexpr Bitname FEHLTELEMENTE[] = {
    {psmfehlt::Zulassungsnummer, "Zulassungsnummer"},
    {psmfehlt::EppoCode, "EppoCode"},
    {psmfehlt::Uhrzeit, "Uhrzeit"},
    {psmfehlt::Stadium, "Stadium"},
    {psmfehlt::Antragsnummer, "Antragsnummer"},
    {psmfehlt::Schlagnummer, "Schlagnummer"},
    {psmfehlt::Anwender, "Anwender"},
};

// The heads of the printed record: the handed-over name, the text key's teil.
constexpr const char* KOEPFE[] = {
    "Datum", "Uhrzeit", "Anwender", "Sachkundenummer", "Mittel", "Zulassungsnummer", "Aufwand", "Menge",
    "Flaeche", "Feldstueck", "Schlag", "Kultur", "Eppo", "Bbch", "Wartefrist", "Fehlt", "Eigen", "Titel", "Betriebsnummer",
};

// Takes the entries' ISO form: "2024-03-05" becomes "05.03.2024". An empty or malformed date gives
// an empty text, so the cell stays blank.
QString deutschesDatum(const QString& iso)
{
    const QDate d = QDate::fromString(iso, Qt::ISODate);
    return d.isValid() ? d.toString(QStringLiteral("dd.MM.yyyy")) : QString();
}

// Takes the eight-digit form the date boxes store: "20240305" becomes "05.03.2024". The hyphens of
// an ISO date do not fit this pattern, so the two date helpers cannot stand in for each other.
QString gespeichertesDatum(const QString& yyyymmdd)
{
    const QDate d = QDate::fromString(yyyymmdd, QStringLiteral("yyyyMMdd"));
    return d.isValid() ? d.toString(QStringLiteral("dd.MM.yyyy")) : QString();
}

// The plot's geometry under its number, in the column's width: the aid application's identifier with its plot and
// part where given, then the centroid's latitude and longitude.
QString lagetext(const Schlaglage& lage)
{
    // Empty identifiers are left out before joining, so no double blanks arise. QString::number
    // writes a decimal point whatever the language: the identifier "A1", the plot "2", no part,
    // 48.2 and 16.37 give "A1 2 48.200000 16.370000".
    QStringList teile;
    for (const QString& t : {lage.kennung, lage.schlag, lage.teilschlag})
        if (!t.isEmpty())
            teile << t;
    teile << QString::number(lage.breite, 'f', 6) << QString::number(lage.laenge, 'f', 6);
    return teile.join(u' ');
}

} // namespace

// Returns a reference so that the set-up can assign the function through it and ergaenzen() can
// test and call the same object. As a local static it is built on the first call, whatever the
// order in which other globals are initialised.
PflanzenschutzErgaenzung& PflanzenschutzErgaenzen()
{
    static PflanzenschutzErgaenzung ergaenzen;
    return ergaenzen;
}

// The names come from FEHLTELEMENTE alone, so a new psmfehlt bit needs a row there, and a text
// under "Fehlt", before the print or the missing list can name it.
QStringList PflanzenschutzFehltTexte(unsigned fehlt)
{
    QStringList texte;
    for (const auto& [bit, element] : GesetzteBits(FEHLTELEMENTE, fehlt))
        texte << TextHolen(Formular, QStringLiteral("Fehlt"), s(element));
    return texte;
}

// Only builds, captions and wires the controls; no data is read until FormularLaden().
AusPflanzenschutz::AusPflanzenschutz(Application& app)
    : Berichtsfenster(app, Formular, Berichtsart{}, false),
      panDatum(this, QStringLiteral("panDatum")),
      txtDatum(this, QStringLiteral("txtDatum")),
      panbis(this, QStringLiteral("panbis")),
      txtDatumBis(this, QStringLiteral("txtDatumBis")),
      fraSchlag(this, QStringLiteral("fraSchlag")),
      lstSchlag(this, QStringLiteral("lstSchlag")),
      cmdSchlag(this, QStringLiteral("cmdSchlag")),
      fraFehlt(this, QStringLiteral("fraFehlt")),
      lstFehlt(this, QStringLiteral("lstFehlt")),
      cmdExport(this, QStringLiteral("cmdExport"))
{
    setCaption(QStringLiteral("Pflanzenschutz-Aufzeichnung (EU 2023/564)"));
    setWidth(9600);
    setHeight(5600);
    panDatum.setCaption(QStringLiteral(" Anwendungen von"));
    panbis.setCaption(QStringLiteral("bis"));
    fraSchlag.setCaption(QStringLiteral(" Schläge"));
    lstSchlag.setMultiSelect(2);
    cmdSchlag.setCaption(QStringLiteral("Alle"));
    fraFehlt.setCaption(QStringLiteral(" Fehlende Angaben (Doppelklick: ergänzen)"));
    cmdExport.setCaption(QStringLiteral("&Exportieren (CSV, JSON)"));
    Enterfolge({&txtDatum, &txtDatumBis, &lstSchlag});

    // Shared by both date boxes. Without the test of m_laedt, setting the two dates one after the
    // other in code would load the plots in between, for a range with one new and one old end.
    const auto neu = [this] {
        if (!m_laedt)
            schlaegeLaden();
    };
    txtDatum.onChange = neu;
    txtDatumBis.onChange = neu;
    // The flag keeps selection changes made by code from rebuilding the missing list; the single
    // call afterwards does it once for the finished choice.
    cmdSchlag.onClick = [this] {
        m_laedt = true;
        AlleAuswaehlen(lstSchlag);
        m_laedt = false;
        FehlendeAnzeigen();
    };
    lstSchlag.onClick = [this] {
        if (!m_laedt)
            FehlendeAnzeigen();
    };
    lstFehlt.onDblClick = [this] { ergaenzen(); };
    cmdExport.onClick = [this] { Exportieren(); };

    using namespace layout;
    setLayout(column({
        row({column({field(panDatum, txtDatum, 11), field(panbis, txtDatumBis, 11),
                     group(fraSchlag, {item(lstSchlag, 1, 26, 6), row({item(cmdSchlag), stretch()})})}),
             group(fraFehlt, {item(lstFehlt, 1, 100, 9)})}),
        row({item(cmdExport), stretch()}),
        Druckbereich(),
    }));
}

QString AusPflanzenschutz::text(const QString& element, const QString& teil, const QString& eigenschaft) const
{
    return TextHolen(Formular, element, teil, eigenschaft);
}

// The dates have to stand first, because schlaegeLaden() reads its range from them.
// zeitraumSetzen() holds the date handlers back, so the plots must be loaded explicitly here.
void AusPflanzenschutz::FormularLaden()
{
    zeitraumSetzen();
    schlaegeLaden();
}

// The first to the last use of the latest harvest year that holds any.
void AusPflanzenschutz::zeitraumSetzen()
{
    try {
        // The inner query finds the highest Jahr among measures that have a row in
        // Maßnahmenpflschm, the outer one the earliest and latest datum of such measures in that
        // year. An example: with uses under Jahr 2022 and 2023, only those of 2023 count, and if
        // they are dated 20221005 and 20230612, these two dates become the range although they lie
        // in different calendar years.
        auto rs = Database::open(Betriebspfad())
                      .openRecordset(QStringLiteral(
                          "SELECT Min(datum), Max(datum) FROM Maßnahmen WHERE Lnummer IN (SELECT Maßnahme FROM "
                          "Maßnahmenpflschm) AND Jahr = (SELECT Max(Jahr) FROM Maßnahmen WHERE Lnummer IN "
                          "(SELECT Maßnahme FROM Maßnahmenpflschm))"));
        // An aggregate without GROUP BY returns one row even when no measure matches, with Null in
        // its fields. The value is therefore tested, not the presence of a row.
        const Variant erstes = rs->Fields(0).Value();
        m_laedt = true;
        if (!erstes.isNull() && !erstes.isEmpty()) {
            txtDatum.setStoredText(CStr(erstes));
            txtDatumBis.setStoredText(CStr(Nz(rs->Fields(1).Value(), QString())));
        } else {
            const int jahr = QDate::currentDate().year();
            txtDatum.setStoredText(QStringLiteral("%10101").arg(jahr));
            txtDatumBis.setStoredText(QStringLiteral("%11231").arg(jahr));
        }
        m_laedt = false;
    } catch (const RuntimeError& fehler) {
        // Lowered here too, since a throw while the dates are being set would otherwise leave the
        // flag up and the handlers for dates and plots deaf.
        m_laedt = false;
        FehlerMelden(app(), QStringLiteral("Maßnahmen"), fehler, Fehlermodus::Laden);
    }
}

// The plots of the range, every one chosen; then the missing list of that choice.
void AusPflanzenschutz::schlaegeLaden()
{
    m_laedt = true;
    lstSchlag.Clear();
    m_schlaege.clear();
    try {
        Database db = Database::open(Betriebspfad());
        // Text and key are added in the same pass, so row i of lstSchlag belongs to m_schlaege[i];
        // Wahl() relies on this. Sorting or filtering the list box alone would attach choices to
        // the wrong plots.
        m_bestand = PflanzenschutzBestandLesen(db, txtDatum.storedText(), txtDatumBis.storedText());
        for (const PsmSchlageintrag& e : PflanzenschutzSchlaege(m_bestand, txtDatum.storedText(), txtDatumBis.storedText())) {
            lstSchlag.AddItem(e.text);
            m_schlaege.push_back(e.schluessel);
        }
        AlleAuswaehlen(lstSchlag);
    } catch (const RuntimeError& fehler) {
        // Empties the stock so that the missing list below does not go on showing uses of the
        // previous range.
        m_bestand = {};
        FehlerMelden(app(), QStringLiteral("Maßnahmen"), fehler, Fehlermodus::Laden);
    }
    m_laedt = false;
    FehlendeAnzeigen();
    lagefehlerMelden();
}

// Plots whose geometry gives no centroid are told once, with the geometry library's words on the first: the record
// names them without their place.
void AusPflanzenschutz::lagefehlerMelden()
{
    // Compares the plots with those told last, in order. After 4 and 7 were told, the same pair
    // stays silent, while 4 alone is told as a new case. A range without such plots returns early
    // and leaves the remembered list as it is, so going back to 4 and 7 is silent as well.
    std::vector<int> schlaege;
    QStringList namen;
    for (const Lagefehler& f : m_bestand.lagefehler) {
        schlaege.push_back(f.anbau);
        namen << f.schlag;
    }
    if (schlaege.empty() || schlaege == m_gemeldeteLagen)
        return;
    m_gemeldeteLagen = schlaege;
    // Both values go into one arg() call, which fills the markers in a single pass; a percent sign
    // in a plot name is then not taken for a marker. front() is valid because an empty list has
    // already returned.
    app().MsgBox(text(QStringLiteral("lstSchlag"), QString(), QStringLiteral("ohneLage"))
                     .arg(namen.join(QStringLiteral(", ")), m_bestand.lagefehler.front().fehler.detail()),
                 msg::Exclamation, HinweisTitel);
}

// Turns the list selection into the filter. With plots A, B and C, choosing all gives an empty
// set, choosing A and C gives these two keys, and choosing none gives the single key -1/-1. An
// empty list box also leaves `alle` true and so sets no restriction.
PsmWahl AusPflanzenschutz::Wahl() const
{
    PsmWahl w{txtDatum.storedText(), txtDatumBis.storedText(), {}};
    // Every plot chosen is no restriction: a plot of the range is always in the list.
    bool alle = true;
    for (int i = 0; i < lstSchlag.listCount(); ++i) {
        if (lstSchlag.selected(i))
            w.schlaege.insert(m_schlaege.at(size_t(i)));
        else
            alle = false;
    }
    // An empty set already means "no restriction", so a choice of no plot needs a key of its own
    // to be told apart from it.
    if (alle)
        w.schlaege.clear();
    else if (w.schlaege.empty())
        w.schlaege.insert({-1, -1});   // none chosen: nothing
    return w;
}

// Replaces m_bestand, so the missing list is out of date until FehlendeAnzeigen() runs; a
// RuntimeError is left to the caller. The plot list is not refilled: with all plots chosen, the
// unrestricted filter also takes in a plot added since, while a partial choice leaves it out.
std::vector<PsmEintrag> AusPflanzenschutz::Eintraege()
{
    Database db = Database::open(Betriebspfad());
    const PsmWahl w = Wahl();
    m_bestand = PflanzenschutzBestandLesen(db, w.von, w.bis);
    return PflanzenschutzEintraege(m_bestand, w);
}

// Filters m_bestand in memory without touching the database, so a caller wanting current data must
// reread the stock first. Each missing item gets its own row: a use lacking both time and growth
// stage appears twice.
void AusPflanzenschutz::FehlendeAnzeigen()
{
    lstFehlt.Clear();
    m_luecken.clear();
    for (const PsmEintrag& e : PflanzenschutzEintraege(m_bestand, Wahl()))
        for (const auto& [bit, element] : GesetzteBits(FEHLTELEMENTE, e.fehlt)) {
            // A crop without code names itself, and says that mixtures, catch crops and fallows have none
            // (docs/PPP-RECORD.md), so that no one looks for a code the list cannot give.
            QString was = TextHolen(Formular, QStringLiteral("Fehlt"), s(element));
            if (bit == psmfehlt::EppoCode)
                was = text(QStringLiteral("lstFehlt"), QString(), QStringLiteral("keinEppo")).arg(e.kultur);
            // A value another tool stored is named with its place, so that it is found and mended.
            else if (bit == psmfehlt::Antragsnummer && !e.feldstuecknummerGespeichert.isEmpty())
                was = text(QStringLiteral("lstFehlt"), QString(), QStringLiteral("ungueltigFeldstueck"))
                          .arg(e.feldstueck, e.feldstuecknummerGespeichert);
            else if (bit == psmfehlt::Schlagnummer && !e.schlagnummerGespeichert.isEmpty())
                was = text(QStringLiteral("lstFehlt"), QString(), QStringLiteral("ungueltigSchlag"))
                          .arg(e.schlag.isEmpty() ? e.feldstueck : e.schlag, e.schlagnummerGespeichert);
            lstFehlt.AddItem(text(QStringLiteral("lstFehlt"), QString(), QStringLiteral("eintrag"))
                                 .arg(deutschesDatum(e.datum), e.mittel, e.feldstueck, was));
            // Added together with the row above, so the list index finds its gap in ergaenzen().
            // One bit per element tells the completion which item was clicked, even where the
            // entry lacks several.
            m_luecken.push_back({bit, e});
        }
}

void AusPflanzenschutz::ergaenzen()
{
    // The index is negative when no row is chosen, and an empty std::function would throw if
    // called; both cases end here.
    const int i = lstFehlt.listIndex();
    if (i < 0 || size_t(i) >= m_luecken.size() || !PflanzenschutzErgaenzen())
        return;
    // A copy, not a reference: the events handled next may rebuild the missing list, which clears
    // m_luecken.
    const Luecke l = m_luecken[size_t(i)];
    // The double click's last events go to this window first, so that the window opened next stays in front.
    app().DoEvents();
    // Set after the pending events, so that an activation among them does not use it up, and
    // before the call, so that it stands when the user comes back.
    m_ergaenzt = true;
    PflanzenschutzErgaenzen()(app(), l.fehlt, l.eintrag);
}

// Rereads the stock only after a completion was opened from here. schlaegeLaden() would not do
// instead, as it selects every plot again and would lose the user's choice.
void AusPflanzenschutz::onActivate()
{
    Berichtsfenster::onActivate();
    if (!m_ergaenzt)
        return;
    // Lowered before reading, so that a later activation, for instance after an error message,
    // does not read again.
    m_ergaenzt = false;
    try {
        Database db = Database::open(Betriebspfad());
        m_bestand = PflanzenschutzBestandLesen(db, txtDatum.storedText(), txtDatumBis.storedText());
    } catch (const RuntimeError& fehler) {
        m_bestand = {};
        FehlerMelden(app(), QStringLiteral("Maßnahmen"), fehler, Fehlermodus::Laden);
    }
    FehlendeAnzeigen();
}

void AusPflanzenschutz::Exportieren()
{
    // Cleared first, so that after any early return both paths are empty and do not point to an
    // earlier export.
    LetzteCsv.clear();
    LetzteJson.clear();
    std::vector<PsmEintrag> eintraege;
    try {
        eintraege = Eintraege();
    } catch (const RuntimeError& fehler) {
        FehlerMelden(app(), QStringLiteral("Maßnahmen"), fehler, Fehlermodus::Laden);
        return;
    }
    // Eintraege() has just replaced the stock; the list is brought level with it before any
    // question about missing items is put.
    FehlendeAnzeigen();
    if (eintraege.empty()) {
        app().MsgBox(text(QStringLiteral("Export"), QString(), QStringLiteral("keine")), msg::Information, HinweisTitel);
        return;
    }
    // Counts uses, not items: a use lacking three items counts once. With 12 uses of which 3 have
    // gaps, the question names 3 and 12. "No" is the default button, and any answer but "Yes" ends
    // without writing.
    int unvollstaendig = 0;
    for (const PsmEintrag& e : eintraege)
        if (e.fehlt)
            ++unvollstaendig;
    if (unvollstaendig > 0
        && app().MsgBox(text(QStringLiteral("Export"), QString(), QStringLiteral("fehlt"))
                            .arg(unvollstaendig)
                            .arg(eintraege.size()),
                        msg::YesNo + msg::Question + msg::DefaultButton2, FrageTitel)
               != msg::Yes)
        return;

    const PsmWahl w = Wahl();
    const Exportdateien dateien = AufzeichnungExportieren(
        app(), Formular,
        PflanzenschutzDateiname(m_bestand.betrieb, BetriebDatei, w), int(eintraege.size()), PflanzenschutzCsv(eintraege),
        PflanzenschutzJson(eintraege, w, m_bestand.betrieb, m_bestand.betriebsnummer));
    LetzteCsv = dateien.csv;
    LetzteJson = dateien.json;
}

// Hands over one report line: the values are defined first, and LLDatensatzDrucken() then prints
// the line with them. The heads are defined again with each line.
void AusPflanzenschutz::schreiben(std::int16_t prozent, const PsmEintrag& e)
{
    LLFortschritt(app(), prozent);
    LLTabelleUebergeben(app(), 0, QStringLiteral("Allgemein"));
    const auto wert = [this](const QString& name, const QString& t) { LLWertDefinieren(app(), 4, true, name, 0, 0, t); };
    const auto feld = [&](const char* name, const QString& t) { wert(QStringLiteral("Datenzeile.") + s(name), t); };
    for (const char* kopf : KOEPFE)
        wert(QStringLiteral("Kopf.") + s(kopf), text(QStringLiteral("Kopf"), s(kopf)));
    // Marks a number whose Eigen flag is set: number 12 with the flag and the name "Kirchfeld"
    // prints as "12* Kirchfeld", without it as "12 Kirchfeld".
    const QString eigen = QStringLiteral("*");
    feld("Betrieb", e.betrieb);
    feld("Betriebsnummer", e.betriebsnummer);
    // The range comes from the date boxes, hence the helper for the stored form; the entry's own
    // date below is in ISO form.
    feld("Zeitraum", gespeichertesDatum(txtDatum.storedText()) + QStringLiteral(" – ")
                         + gespeichertesDatum(txtDatumBis.storedText()));
    feld("Anwender", e.anwender);
    feld("Sachkundenummer", e.sachkundenummer);
    feld("Mittel", e.mittel);
    feld("Zulassungsnummer", e.zulassungsnummer);
    feld("Datum", deutschesDatum(e.datum));
    feld("Uhrzeit", e.uhrzeit);
    LLZahlDefinieren(app(), QStringLiteral("Datenzeile.AufwandProHa"), e.aufwandProHa);
    // Without a unit the field stays empty and does not show a bare "/ha".
    feld("Aufwandeinheit", e.einheit.isEmpty() ? QString() : e.einheit + QStringLiteral("/ha"));
    LLZahlDefinieren(app(), QStringLiteral("Datenzeile.Menge"), e.menge);
    feld("Einheit", e.einheit);
    LLZahlDefinieren(app(), QStringLiteral("Datenzeile.Flaeche"), e.flaeche);
    feld("Feldstueck", QString::number(e.feldstuecknummer) + (e.feldstuecknummerEigen ? eigen : QString()) + u' '
                           + e.feldstueck);
    // Name and place are added only where present, each with its own leading blank: plot 3 without
    // either prints just "3".
    feld("Schlag", QString::number(e.schlagnummer) + (e.schlagnummerEigen ? eigen : QString())
                       + (e.schlag.isEmpty() ? QString() : u' ' + e.schlag) + (e.lage ? u' ' + lagetext(*e.lage) : QString()));
    feld("Kultur", e.kultur);
    feld("Eppo", e.eppo);
    feld("Bbch", e.bbch);
    // An unset waiting period prints blank, whereas a period of zero days prints "0".
    feld("Wartefrist", e.wartefrist ? QString::number(*e.wartefrist) : QString());
    feld("Fehlt", PflanzenschutzFehltTexte(e.fehlt).join(QStringLiteral(", ")));
    LLDatensatzDrucken(app());
}

// In the mode "TestUebergabe" one made-up entry goes through schreiben(), so the same fields are
// handed over without reading any uses. Otherwise the uses are read anew, so the print shows the
// database as it is now and not as it was when the window last loaded.
void AusPflanzenschutz::DatenAufbereiten(const QString& modus)
{
    try {
        if (modus == QLatin1String("TestUebergabe")) {
            PsmEintrag probe;
            probe.betrieb = QStringLiteral("Betrieb");
            probe.mittel = QStringLiteral("Mittel");
            probe.datum = QDate::currentDate().toString(Qt::ISODate);
            probe.aufwandProHa = 1;
            probe.menge = 1;
            probe.flaeche = 1;
            probe.einheit = QStringLiteral("l");
            schreiben(100, probe);
            return;
        }
        const std::vector<PsmEintrag> eintraege = Eintraege();
        FehlendeAnzeigen();
        if (eintraege.empty()) {
            KeineDatenMelden();
            KeineDaten = 1;
            return;
        }
        // Progress counts from 1: with 4 entries the first is passed as 1 of 4 and the last as 4
        // of 4.
        for (size_t i = 0; i < eintraege.size(); ++i)
            schreiben(LLProzent(std::int32_t(i + 1), std::int32_t(eintraege.size())), eintraege[i]);
    } catch (const RuntimeError& fehler) {
        // KeineDaten is set after a failure just as after an empty result. This also covers an
        // error that strikes when some lines have already been handed over.
        FehlerMelden(app(), caption(), fehler, Fehlermodus::Teilung);
        KeineDaten = 1;
    }
}

} // namespace fq
