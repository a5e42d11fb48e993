/*
 * Computes the nitrogen balance of one harvest year afresh for each use: the list of notes, the
 * print and the export. Eintraege() does the reading and, as a side effect, sets the farm name and
 * number that export and print need afterwards. pflichtPruefen() settles for the same year whether
 * the balance is required and leaves sentence and grounds in members, which the window and the
 * printed head share. For a real print it therefore has to run before the first schreiben(). The
 * export does not touch that decision.
 */
#include "reports/records/AusStickstoffbilanz.h"

#include "data/Betriebslage.h"
#include "data/Datenpfad.h"
#include "data/Datenzugriff.h"
#include "platform/db/Database.h"
#include "platform/forms/Application.h"
#include "platform/runtime/Conversions.h"
#include "platform/runtime/RuntimeError.h"
#include "reports/Berichtslauf.h"
#include "reports/Berichtsuebergabe.h"
#include "reports/records/Aufzeichnungsexport.h"
#include "reports/records/Aufzeichnungsfenster.h"
#include "ui/Globals.h"
#include "ui/Texte.h"

namespace fq {

namespace {

const QString Formular = QStringLiteral("AusStickstoffbilanz");

QString s(const char* t) { return QString::fromUtf8(t); }

// The element of each note's text.
constexpr Bitname HINWEISELEMENTE[] = {
    {nbhinweis::KeineErntemenge, "KeineErntemenge"},
    {nbhinweis::KeinEntzugsfaktor, "KeinEntzugsfaktor"},
    {nbhinweis::UnbeduengtBio, "UnbeduengtBio"},
    {nbhinweis::Leguminose, "Leguminose"},
};

// The heads of the printed balance: the handed-over name, the text key's teil.
constexpr const char* KOEPFE[] = {
    "Titel", "Betriebsnummer", "Erntejahr", "Feldstueck", "Schlag", "Kultur", "Eppo", "Flaeche", "Ausgebracht",
    "Ernte", "Entzugsfaktor", "Entzug", "Vorkultur", "Saldo", "Folgekultur", "Hinweise", "Pflicht",
};

// The text of each rule the duty reads.
constexpr std::pair<const char*, const char*> PFLICHTTEXTE[] = {
    {"Bilanz.Pflicht.Gebiet", "Gebiet"},
    {"Bilanz.Pflicht.Programm", "Programm"},
};

// An invalid date gives an empty text. Whether a rule has an end is therefore asked before this is
// called, since an open end takes another sentence and not just a blank date.
QString tagText(const QDate& d) { return d.toString(QStringLiteral("dd.MM.yyyy")); }

// The field piece as the plant-protection record names it: its number and name.
QString feldstueck(const NbEintrag& e) { return QString::number(e.feldstuecknummer) + u' ' + e.feldstueck; }

} // namespace

// Names come from HINWEISELEMENTE alone; a new nbhinweis bit needs a row there and a text under
// "Hinweis" to appear in the window, the print or both.
QStringList StickstoffbilanzHinweisTexte(unsigned hinweise)
{
    QStringList texte;
    for (const auto& [bit, element] : GesetzteBits(HINWEISELEMENTE, hinweise))
        texte << TextHolen(Formular, QStringLiteral("Hinweis"), s(element));
    return texte;
}

// Sets up controls, handlers and layout only; the years are offered, and the first balance is
// read, in FormularLaden().
AusStickstoffbilanz::AusStickstoffbilanz(Application& app)
    : Berichtsfenster(app, Formular, Berichtsart{}, false),
      panJahr(this, QStringLiteral("panJahr")),
      cboJahr(this, QStringLiteral("cboJahr")),
      fraPflicht(this, QStringLiteral("fraPflicht")),
      lblPflicht(this, QStringLiteral("lblPflicht")),
      lblGruende(this, QStringLiteral("lblGruende")),
      fraHinweise(this, QStringLiteral("fraHinweise")),
      lstHinweise(this, QStringLiteral("lstHinweise")),
      cmdExport(this, QStringLiteral("cmdExport"))
{
    setCaption(QStringLiteral("Stickstoffbilanz je Schlag"));
    setWidth(11400);
    setHeight(5600);
    panJahr.setCaption(QStringLiteral(" Erntejahr:"));
    cboJahr.setStyle(2);
    cboJahr.setTag(QStringLiteral("0"));
    // Stands until the first reading. After that HinweiseAnzeigen() sets the caption on each run,
    // falling back to the text stored under this label's "caption" key when no decision holds.
    lblPflicht.setCaption(QStringLiteral("Zu führen von Betrieben in den Gebieten der Anlage 5 der "
                                         "Nitrat-Aktionsprogramm-Verordnung und von Betrieben in der ÖPUL-Maßnahme "
                                         "„Vorbeugender Grundwasserschutz – Acker“."));
    lblPflicht.setWordWrap(true);
    lblGruende.setWordWrap(true);
    fraPflicht.setCaption(QStringLiteral(" Aufzeichnungspflicht"));
    fraHinweise.setCaption(QStringLiteral(" Schläge mit Hinweis"));
    cmdExport.setCaption(QStringLiteral("&Exportieren (CSV, JSON)"));
    Enterfolge({&cboJahr});

    cboJahr.onClick = [this] {
        if (!m_laedt)
            HinweiseAnzeigen();
    };
    cmdExport.onClick = [this] { Exportieren(); };

    using namespace layout;
    setLayout(column({
        row({field(panJahr, cboJahr, 8), stretch()}),
        group(fraPflicht, {item(lblPflicht, 1, 100, 3), item(lblGruende, 1, 100, 5)}),
        group(fraHinweise, {item(lstHinweise, 1, 100, 6)}, 1),
        row({item(cmdExport), stretch()}),
        Druckbereich(),
    }));
}

QString AusStickstoffbilanz::text(const QString& element, const QString& teil, const QString& eigenschaft) const
{
    return TextHolen(Formular, element, teil, eigenschaft);
}

// Filling the combo box may select a year and so raise its click; the flag holds that back, and
// the balance is then read once by the explicit call.
void AusStickstoffbilanz::FormularLaden()
{
    m_laedt = true;
    ErntejahreAnbieten(cboJahr, StickstoffbilanzJahresregel);
    m_laedt = false;
    HinweiseAnzeigen();
}

// The year is the item data of the chosen row, not its displayed text. Without a choice the result
// is 0, which pflichtPruefen() takes as "no decision".
int AusStickstoffbilanz::Jahr() const
{
    const int i = cboJahr.listIndex();
    return i < 0 ? 0 : int(cboJahr.itemData(i));
}

// Farm name and number are stored only once the balance has been computed, so a failed read leaves
// the earlier ones in place. A RuntimeError goes to the caller: lesen() reports it for the window
// and the export, DatenAufbereiten() handles it for the print.
std::vector<NbEintrag> AusStickstoffbilanz::Eintraege()
{
    Database db = Database::open(Betriebspfad());
    NbJahresbilanz bilanz = StickstoffbilanzErmitteln(db, Jahr());
    m_betrieb = bilanz.bestand.betrieb;
    m_betriebsnummer = bilanz.bestand.betriebsnummer;
    // The explicit move is needed because a member of a local object is not moved on return by
    // itself; without it the whole vector would be copied.
    return std::move(bilanz.eintraege);
}

// Turns the exception into a reported error and false. The assignment happens only after a
// successful read, so on failure the caller's vector keeps what it held.
bool AusStickstoffbilanz::lesen(std::vector<NbEintrag>& eintraege)
{
    try {
        eintraege = Eintraege();
        return true;
    } catch (const RuntimeError& fehler) {
        FehlerMelden(app(), QStringLiteral("Anbau"), fehler, Fehlermodus::Laden);
        return false;
    }
}

// Refreshes the whole window for the chosen year. The duty is settled and both labels are set
// before the early return, so a failed read also removes the previous year's decision. Entries
// without a note are not listed, so an empty list can simply mean that there is nothing to remark.
void AusStickstoffbilanz::HinweiseAnzeigen()
{
    lstHinweise.Clear();
    std::vector<NbEintrag> eintraege;
    const bool gelesen = lesen(eintraege);
    // After a failed read no year's decision stands: the window names only who keeps the balance.
    pflichtPruefen(gelesen);
    lblPflicht.setCaption(m_pflicht ? m_pflichtText
                                    : text(QStringLiteral("lblPflicht"), QString(), QStringLiteral("caption")));
    lblGruende.setCaption(m_gruende.join(u'\n'));
    if (!gelesen)
        return;
    // The plot name is added only where there is one: field piece 7 "Kirchfeld" shows as "7
    // Kirchfeld", with the plot "Nord" as "7 Kirchfeld Nord".
    for (const NbEintrag& e : eintraege)
        if (e.hinweise)
            lstHinweise.AddItem(text(QStringLiteral("lstHinweise"), QString(), QStringLiteral("eintrag"))
                                    .arg(e.schlag.isEmpty() ? feldstueck(e) : feldstueck(e) + u' ' + e.schlag, e.kultur,
                                         StickstoffbilanzHinweisTexte(e.hinweise).join(QStringLiteral(", "))));
}

// Derives decision, sentence and grounds together. All three are cleared first, so each early
// return leaves a consistent "no decision" and never the sentence of one year beside the grounds
// of another.
void AusStickstoffbilanz::pflichtPruefen(bool gelesen)
{
    m_pflicht.reset();
    m_pflichtText.clear();
    m_gruende.clear();
    if (!gelesen || Jahr() <= 0)
        return;
    const Betriebslage lage = BetriebslageLesen();
    m_pflicht = AufzeichnungspflichtPruefen(Pflichtaufzeichnung::Stickstoffbilanz, Jahr(), lage);
    // No decision for this year: the window then shows its general sentence, and the printed head
    // keeps its standard text.
    if (!m_pflicht)
        return;
    m_pflichtText = PflichtSatz(Formular, *m_pflicht, Jahr());

    // The programme name is taken from the rules on the key day of the chosen harvest year, not
    // from those of today, so an older year keeps the name that belonged to it.
    const Rechtsstand recht = RegelnAm(Erntejahrstichtag(Jahr()), lage);
    const QString programm =
        recht.hat(QStringLiteral("Programm.Name")) ? recht.text(QStringLiteral("Programm.Name")) : QString();
    // The areas and measures by the names the farm window gives them.
    for (const Pflichtgrund& g : m_pflicht->gruende)
        for (const auto& [regel, teil] : PFLICHTTEXTE) {
            // Grounds are matched by rule name against PFLICHTTEXTE. One whose rule has no row
            // there produces no line, so a newly evaluated rule needs a row as well as its texts.
            if (g.regel != s(regel))
                continue;
            QString grund;
            // Compares contents; `==` on two char pointers would compare addresses.
            if (qstrcmp(teil, "Gebiet") == 0) {
                // text keys: Betriebe/cboNapvGebiet//*
                QStringList gebiete;
                // The ground carries keys, which are turned into the names shown to the user. The
                // sentence gets the farm's own area first and then the areas of the rule, joined
                // by commas.
                for (const QString& n : g.namen)
                    gebiete << GebietName(n);
                grund = text(QStringLiteral("Pflicht"), s(teil))
                            .arg(GebietName(lage.gebiet), gebiete.join(QStringLiteral(", ")));
            } else {
                QStringList massnahmen;
                // text keys: Betriebe/chkProgramm/*/*
                for (const QString& n : g.namen)
                    massnahmen << TextHolen(QStringLiteral("Betriebe"), QStringLiteral("chkProgramm"), n, programm);
                // text keys: AusStickstoffbilanz/Pflicht//teilnahme, AusStickstoffbilanz/Pflicht//keineTeilnahme
                grund = text(QStringLiteral("Pflicht"), s(teil))
                            .arg(massnahmen.join(QStringLiteral(", ")),
                                 text(QStringLiteral("Pflicht"), QString(),
                                      g.trifft ? QStringLiteral("teilnahme") : QStringLiteral("keineTeilnahme")));
            }
            // text keys: AusStickstoffbilanz/Pflicht//gilt, AusStickstoffbilanz/Pflicht//giltBis
            const QString quelle =
                g.bis.isValid()
                    ? text(QStringLiteral("Pflicht"), QString(), QStringLiteral("giltBis")).arg(g.quelle, tagText(g.ab), tagText(g.bis))
                    : text(QStringLiteral("Pflicht"), QString(), QStringLiteral("gilt")).arg(g.quelle, tagText(g.ab));
            // Grounds that do not apply are listed too, only without the tick, so the reader sees
            // what was examined. One that applies reads "ground ✔ – source", another "ground –
            // source". `+` binds more tightly than `<<`, so each ground adds exactly one string.
            m_gruende << grund + (g.trifft ? QStringLiteral(" ✔") : QString()) + QStringLiteral(" – ") + quelle;
        }
}

// lesen() has to come first, as it also sets the farm name and number used for the file name and
// the JSON. Entries with notes do not hold the export back and no question is asked about them.
void AusStickstoffbilanz::Exportieren()
{
    LetzteCsv.clear();
    LetzteJson.clear();
    std::vector<NbEintrag> eintraege;
    if (!lesen(eintraege))
        return;
    if (eintraege.empty()) {
        app().MsgBox(text(QStringLiteral("Export"), QString(), QStringLiteral("keine")).arg(Jahr()), msg::Information,
                     HinweisTitel);
        return;
    }
    const Exportdateien dateien = AufzeichnungExportieren(
        app(), Formular,
        StickstoffbilanzDateiname(m_betrieb, BetriebDatei, Jahr()), int(eintraege.size()), StickstoffbilanzCsv(eintraege),
        StickstoffbilanzJson(eintraege, Jahr(), m_betrieb, m_betriebsnummer));
    LetzteCsv = dateien.csv;
    LetzteJson = dateien.json;
}

// Hands over one line of the balance. The farm's name and number come from the members set by the
// last successful Eintraege(), not from the entry.
void AusStickstoffbilanz::schreiben(std::int16_t prozent, const NbEintrag& e)
{
    LLFortschritt(app(), prozent);
    LLTabelleUebergeben(app(), 0, QStringLiteral("Allgemein"));
    const auto wert = [this](const QString& name, const QString& t) { LLWertDefinieren(app(), 4, true, name, 0, 0, t); };
    const auto feld = [&](const char* name, const QString& t) { wert(QStringLiteral("Datenzeile.") + s(name), t); };
    const auto zahl = [this](const char* name, const NbZahl& z) {
        LLZahlDefinieren(app(), QStringLiteral("Datenzeile.") + s(name), z);
    };
    // The head says for the year whether the farm keeps the balance and why, as the window does.
    const QString pflicht = m_pflicht ? (QStringList{m_pflichtText} + m_gruende).join(QStringLiteral(" · ")) : QString();
    // Heads come from the text table except "Pflicht", which is replaced by the decision where one
    // stands. A sentence S with the grounds G1 and G2 prints as "S · G1 · G2".
    for (const char* kopf : KOEPFE)
        wert(QStringLiteral("Kopf.") + s(kopf),
             qstrcmp(kopf, "Pflicht") == 0 && m_pflicht ? pflicht : text(QStringLiteral("Kopf"), s(kopf)));

    feld("Betrieb", m_betrieb);
    feld("Betriebsnummer", m_betriebsnummer);
    feld("Erntejahr", QString::number(e.jahr));
    feld("Feldstueck", feldstueck(e));
    feld("Schlag", e.schlag);
    feld("Kultur", e.kultur);
    feld("Eppo", e.eppo);
    zahl("Flaeche", e.flaeche);
    zahl("Ausgebracht", e.ausgebracht);
    zahl("Ernte", e.ernte);
    zahl("Entzugsfaktor", e.entzugsfaktor);
    zahl("Entzug", e.entzug);
    zahl("Vorkultur", e.uebertragVorkultur);
    zahl("Saldo", e.saldo);
    zahl("Folgekultur", e.uebertragFolgekultur);
    feld("Hinweise", StickstoffbilanzHinweisTexte(e.hinweise).join(QStringLiteral(", ")));
    LLDatensatzDrucken(app());
}

// The made-up entry of "TestUebergabe" goes through schreiben() without computing a balance; its
// head shows whatever decision the window last settled. A real print recomputes balance and
// decision, so it does not depend on what the window displayed before.
void AusStickstoffbilanz::DatenAufbereiten(const QString& modus)
{
    try {
        if (modus == QLatin1String("TestUebergabe")) {
            NbEintrag probe;
            probe.jahr = Jahr();
            probe.feldstueck = QStringLiteral("Feldstück");
            probe.kultur = QStringLiteral("Kultur");
            probe.flaeche = 1;
            probe.ausgebracht = 1;
            probe.ernte = 1;
            probe.entzugsfaktor = 1;
            probe.entzug = 1;
            probe.uebertragVorkultur = 0;
            probe.saldo = 0;
            probe.uebertragFolgekultur = 0;
            schreiben(100, probe);
            return;
        }
        const std::vector<NbEintrag> eintraege = Eintraege();
        // Reached only when the read has succeeded, hence `true`. It has to precede the loop,
        // because schreiben() puts the decision into the head with each line.
        pflichtPruefen(true);
        if (eintraege.empty()) {
            KeineDatenMelden();
            KeineDaten = 1;
            return;
        }
        for (size_t i = 0; i < eintraege.size(); ++i)
            schreiben(LLProzent(std::int32_t(i + 1), std::int32_t(eintraege.size())), eintraege[i]);
    } catch (const RuntimeError& fehler) {
        // Also catches a RuntimeError from settling the duty or from handing over a line.
        // KeineDaten is then set as for a year without entries, even if part of the lines has
        // already gone out.
        FehlerMelden(app(), caption(), fehler, Fehlermodus::Teilung);
        KeineDaten = 1;
    }
}

} // namespace fq
