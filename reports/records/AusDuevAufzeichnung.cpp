/*
 * Reads a farm's fertiliser record for the chosen year, shows its deadline and gaps, and prints it
 * as rows of one flat list. Anzeigen fills m_aufzeichnung, and the label, the gap list, the double
 * click and the printing all work from that one record. DatenAufbereiten runs Anzeigen again
 * before it prints, so the rows come from a fresh reading. The gap list carries no keys of its
 * own: a row leads back to its gap by position alone, so Anzeigen and ergaenzen must count rows
 * alike.
 */
#include "reports/records/AusDuevAufzeichnung.h"

#include "data/Datenpfad.h"
#include "data/Betriebslage.h"
#include "data/Datenzugriff.h"
#include "data/Betriebslage.h"
#include "data/Duevbefreiung.h"
#include "platform/db/Database.h"
#include "platform/forms/Application.h"
#include "platform/runtime/Conversions.h"
#include "platform/runtime/RuntimeError.h"
#include "reports/Berichtslauf.h"
#include "reports/records/Aufzeichnungsfenster.h"
#include "reports/records/Bitnamen.h"
#include "ui/Globals.h"
#include "ui/Texte.h"

#include <QDate>

namespace fq {

namespace {

const QString Formular = QStringLiteral("AusDuevAufzeichnung");

// Pairs each gap bit with the last part of its text key. Anzeigen makes its rows from this table
// and ergaenzen counts them with it; a different table in either place would make a double click
// open the wrong item.
constexpr Bitname FEHLTELEMENTE[] = {
    {dafehlt::Verspaetet, "Verspaetet"},
    {dafehlt::VerfuegbarerN, "VerfuegbarerN"},
    {dafehlt::Bedarfsermittlung, "Bedarfsermittlung"},
    {dafehlt::Duengerart, "Duengerart"},
};

QString datum(const QDate& d) { return d.toString(QStringLiteral("dd.MM.yyyy")); }

} // namespace

// Hands out a reference so that the set-up can assign the hook through it. The static inside is
// built on the first call, so it exists however early that call comes.
DuevErgaenzung& DuevErgaenzen()
{
    static DuevErgaenzung ergaenzen;
    return ergaenzen;
}

AusDuevAufzeichnung::AusDuevAufzeichnung(Application& app)
    : Jahresaufzeichnung(app, Formular, DuevAufzeichnungJahresregel),
      lblFrist(this, QStringLiteral("lblFrist")),
      fraFehlt(this, QStringLiteral("fraFehlt")),
      lstFehlt(this, QStringLiteral("lstFehlt"))
{
    setCaption(QStringLiteral("Aufzeichnungen nach § 10 DüV"));
    // Wide enough for a line of the missing items beside the report tree at 1366 pixels.
    setWidth(12600);
    setHeight(5600);
    panjahr.setCaption(QStringLiteral(" Düngejahr:"));
    lblFrist.setWordWrap(true);
    fraFehlt.setCaption(QStringLiteral(" Fehlende Angaben (Doppelklick: ergänzen)"));
    lstFehlt.onDblClick = [this] { ergaenzen(); };

    using namespace layout;
    setLayout(column({
        row({field(panjahr, cbojahr, 12), stretch()}),
        item(lblKontrolle, 1, 100, 2),
        item(lblFrist, 1, 100, 6),
        group(fraFehlt, {item(lstFehlt, 1, 100, 9)}),
        Druckbereich(),
    }));
}

QString AusDuevAufzeichnung::text(const QString& element, const QString& teil, const QString& eigenschaft) const
{
    return TextHolen(Formular, element, teil, eigenschaft);
}

// Returns false only when reading failed. With no year chosen it returns true and leaves an empty
// record, which DatenAufbereiten recognises by the invalid deadline.
bool AusDuevAufzeichnung::Anzeigen()
{
    bool gelesen = true;
    // Emptied before reading, so that a failed read cannot leave the previous year's figures under
    // the newly chosen year.
    m_aufzeichnung = {};
    lstFehlt.Clear();
    const int jahr = Jahr();
    QString befreiung;   // whether § 10 Abs. 3 spares the farm these records, said after the deadline
    if (jahr > 0) {
        try {
            Database db = Database::open(Betriebspfad());
            m_aufzeichnung = DuevAufzeichnungRechnen(DuevBestandLesen(db, jahr), jahr, QDate::currentDate());
            befreiung = AufzeichnungsbefreiungText(jahr, BetriebslageLesen());
        } catch (const RuntimeError& fehler) {
            // The failure does not return at once: the label and the list below are still rebuilt,
            // so neither goes on showing the year before.
            FehlerMelden(app(), QStringLiteral("Anbau"), fehler, Fehlermodus::Laden);
            gelesen = false;
        }
    }
    lblFrist.setCaption(befreiung.isEmpty() ? FristText() : FristText() + QStringLiteral("\n") + befreiung);
    for (const DaLuecke& l : m_aufzeichnung.luecken)
        for (const auto& [bit, element] : GesetzteBits(FEHLTELEMENTE, l.fehlt)) {
            // text keys: AusDuevAufzeichnung/Fehlt/*/
            QString was = text(QStringLiteral("Fehlt"), QString::fromUtf8(element));
            // Only the text for a late entry has places for values: the day of entry, the days and
            // the source, in that order.
            if (bit == dafehlt::Verspaetet)
                was = was.arg(datum(l.erfasst)).arg(l.tage).arg(l.quelle);
            // A plot without a part name is named by its field piece alone; a plot's item has no day.
            const QString schlag = l.schlag.isEmpty() ? l.feldstueck : l.feldstueck + u' ' + l.schlag;
            // The texts go into one arg call, which fills all places in a single pass. With
            // chained calls, a "%1" inside a plot or crop name would be taken for a place to fill.
            lstFehlt.AddItem(l.tag.isValid() ? text(QStringLiteral("lstFehlt"), QString(), QStringLiteral("eintrag"))
                                                   .arg(datum(l.tag), schlag, l.kultur, was)
                                             : text(QStringLiteral("lstFehlt"), QString(), QStringLiteral("schlag"))
                                                   .arg(schlag, l.kultur, was));
        }
    // Has to stay the last row. ergaenzen counts only the gaps' rows, so a row put before or
    // between them would shift every later one.
    if (m_aufzeichnung.jahrOffen && jahr > 0)
        lstFehlt.AddItem(text(QStringLiteral("lstFehlt"), QString(), QStringLiteral("jahrOffen")).arg(jahr));
    return gelesen;
}

QString AusDuevAufzeichnung::FristText() const
{
    const DaAufzeichnung& a = m_aufzeichnung;
    // An invalid deadline means no record was read or no deadline applies to it. DatenAufbereiten
    // makes the same test before it prints.
    if (!a.frist.isValid())
        return QString();
    QString t = text(QStringLiteral("Frist"), QString(), QStringLiteral("frist")).arg(datum(a.frist), a.fristQuelle);
    // Kept to the end of a calendar year: a record of 2021 with 7 years to keep gives 31.12.2028.
    if (a.aufbewahrungJahre > 0)
        t += u' ' + text(QStringLiteral("Frist"), QString(), QStringLiteral("aufbewahrung"))
                        .arg(a.aufbewahrungJahre)
                        .arg(datum(QDate(a.jahr + a.aufbewahrungJahre, 12, 31)), a.aufbewahrungQuelle);
    // The deadline day itself still counts as in time; the addition appears from the day after.
    if (QDate::currentDate() > a.frist)
        t += u' ' + text(QStringLiteral("Frist"), QString(), QStringLiteral("fristVorbei")).arg(datum(a.frist));
    return t;
}

// Finds the gap behind the selected row by rebuilding the list's order: each gap is entered once
// per set bit. If the first gap has two bits and the second one, rows 0 and 1 lead to the first
// and row 2 to the second; a closing row 3 lies past the end and opens nothing.
void AusDuevAufzeichnung::ergaenzen()
{
    const int i = lstFehlt.listIndex();
    // The lines name the dressings' items in their order; the closing line of an open year names none.
    std::vector<const DaLuecke*> zeilen;
    for (const DaLuecke& l : m_aufzeichnung.luecken)
        for (std::size_t n = GesetzteBits(FEHLTELEMENTE, l.fehlt).size(); n > 0; --n)
            zeilen.push_back(&l);
    // The test for a negative index must come before the cast, which would turn -1 into a huge
    // number. Calling an unset hook would throw, so that is tested here too.
    if (i < 0 || std::size_t(i) >= zeilen.size() || !DuevErgaenzen())
        return;
    // The hook may bring this window back to the front, which reads the year anew: it gets its own copy.
    const DaLuecke gewaehlt = *zeilen[std::size_t(i)];
    // Handlers run here may call Anzeigen, which replaces the gaps the pointers in zeilen refer
    // to. From here on only the copy may be used.
    app().DoEvents();
    ErgaenzungGeoeffnet();
    DuevErgaenzen()(app(), gewaehlt);
}

// Every printed row passes through here. The last four column names stand in the order of the four
// values, so both lists must change together. A row without a value passes std::nullopt, which
// keeps it distinct from a real 0.
void AusDuevAufzeichnung::zeile(const QString& abschnitt, const QString& bezeichnung, const std::optional<double>& wert,
                                const QString& einheit)
{
    ListenzeileDrucken(app(), Formular, {"Titel", "Betriebsnummer", "Jahr", "Abschnitt", "Bezeichnung", "Wert", "Einheit"},
                       FristText(), m_aufzeichnung.jahr, {abschnitt, bezeichnung, wert, einheit});
}

void AusDuevAufzeichnung::DatenAufbereiten(const QString& modus)
{
    try {
        // The test run hands over one made-up row and returns before anything is read from the
        // database.
        if (modus == QLatin1String("TestUebergabe")) {
            zeile(QStringLiteral("Abschnitt"), QStringLiteral("Bezeichnung"), 1.0, QStringLiteral("kg"));
            return;
        }
        // A failed read has said why; there is nothing more to tell.
        if (!Anzeigen()) {
            KeineDaten = 1;
            return;
        }
        if (!m_aufzeichnung.frist.isValid()) {
            KeineDatenMelden();
            KeineDaten = 1;
            return;
        }
        teil1Drucken();
        teil2Drucken();
        gebieteDrucken();
        const QString fehlt = text(QStringLiteral("Abschnitt"), QStringLiteral("Fehlt"));
        // Taken from the list box rather than from the gaps, so the print has the same wording as
        // the window, including the closing row of an open year.
        for (int i = 0; i < lstFehlt.listCount(); ++i)
            zeile(fehlt, lstFehlt.list(i), std::nullopt, QString());
    } catch (const RuntimeError& fehler) {
        FehlerMelden(app(), caption(), fehler, Fehlermodus::Teilung);
        KeineDaten = 1;
    }
}

// text keys: AusDuevAufzeichnung/Abschnitt/*/, AusDuevAufzeichnung/Zeile/*/
QString AusDuevAufzeichnung::bezeichnung(const char* teil) const
{
    return text(QStringLiteral("Zeile"), QString::fromUtf8(teil));
}

// Anlage 5 part 1: the farm, its area, the fertilisation year, the day made and the farm's need.
void AusDuevAufzeichnung::teil1Drucken()
{
    const DaAufzeichnung& a = m_aufzeichnung;
    const QString abschnitt = text(QStringLiteral("Abschnitt"), QStringLiteral("Summen"));
    zeile(abschnitt, bezeichnung("Betrieb").arg(a.betrieb, a.betriebsnummer), std::nullopt, QString());
    zeile(abschnitt, bezeichnung("Betriebsflaeche"), a.betriebsflaeche, QStringLiteral("ha"));
    // The year runs from its own key day to the day before the next year's, so consecutive years
    // neither overlap nor leave a gap.
    zeile(abschnitt,
          bezeichnung("Duengejahr").arg(datum(Erntejahrstichtag(a.jahr)), datum(Erntejahrstichtag(a.jahr + 1).addDays(-1))),
          std::nullopt, QString());
    zeile(abschnitt, bezeichnung("Erstellt").arg(datum(QDate::currentDate())), std::nullopt, QString());
    zeile(abschnitt, bezeichnung("Bedarf"), a.bedarf, QStringLiteral("kg N"));
    // Without a phosphate need the row is left out altogether, not printed empty.
    if (a.phosphatbedarf)
        zeile(abschnitt, bezeichnung("Phosphatbedarf"), a.phosphatbedarf, QStringLiteral("kg P2O5"));
    zeile(abschnitt, bezeichnung("Flaeche"), a.flaeche, QStringLiteral("ha"));
}

// Anlage 5 part 2, nitrogen and phosphate, each line under the form's number; a line the program does not record
// says so instead of a value.
void AusDuevAufzeichnung::teil2Drucken()
{
    const DaAufzeichnung& a = m_aufzeichnung;
    // Uses the enum value as the index into arten, so the order of DaArt and that of the array
    // must agree. The explicit return type hands back a reference instead of a copy.
    const auto art = [&a](DaArt k) -> const DaNaehrstoffe& { return a.arten[std::size_t(k)]; };
    const QString nichtErfasst = QStringLiteral("nichtErfasst"), nichtGetrennt = QStringLiteral("nichtGetrennt");
    // Puts the number before the row's name and, with a hint, sets the whole into the hint's text:
    // "4. " and the name for Weide become the argument of the nichtErfasst text.
    const auto nummer = [this](int nr, const char* teil, const QString& hinweis = QString()) {
        // text keys: AusDuevAufzeichnung/Zeile/*/
        const QString t = QString::number(nr) + QStringLiteral(". ") + bezeichnung(teil);
        return hinweis.isEmpty() ? t : text(QStringLiteral("Zeile"), hinweis).arg(t);
    };
    const QString stickstoff = text(QStringLiteral("Abschnitt"), QStringLiteral("Stickstoff"));
    const QString n = QStringLiteral("kg N");
    const auto nZeile = [&](int nr, const char* teil, const std::optional<double>& wert, const QString& einheit) {
        zeile(stickstoff, nummer(nr, teil), wert, einheit);
    };
    nZeile(1, "Mineral", art(DaArt::Mineral).gesamtN, n);
    nZeile(2, "Wirtschaftsduenger", art(DaArt::Wirtschaftsduenger).gesamtN, n);
    nZeile(3, "DavonVerfuegbar", art(DaArt::Wirtschaftsduenger).verfuegbarN, n);
    zeile(stickstoff, nummer(4, "Weide", nichtErfasst), std::nullopt, QString());
    nZeile(5, "Organisch", art(DaArt::Organisch).gesamtN, n);
    nZeile(6, "DavonVerfuegbar", art(DaArt::Organisch).verfuegbarN, n);
    int nr = 7;
    // The four names take the numbers 7 to 10, and the rows after them have fixed numbers from 11.
    // A fifth name here would use 11 twice.
    for (const char* teil : {"Bodenhilfsstoffe", "Kultursubstrate", "Pflanzenhilfsmittel", "Abfaelle"})
        zeile(stickstoff, nummer(nr++, teil, nichtGetrennt), std::nullopt, QString());
    nZeile(11, "Leguminosen", a.leguminosen, n);
    nZeile(12, "Sonstige", art(DaArt::Sonstige).gesamtN, n);
    // Adds row 11 to the total, so gesamtN must come without the legumes: 5000 and 300 print as
    // 5300.
    nZeile(13, "GesamtN", a.gesamtN + a.leguminosen, n);
    nZeile(14, "OrganischJeHektar", a.organischJeHektar, QStringLiteral("kg N/ha"));
    nZeile(15, "VerfuegbarN", a.verfuegbarN, n);

    const QString phosphat = text(QStringLiteral("Abschnitt"), QStringLiteral("Phosphat"));
    const QString p = QStringLiteral("kg P2O5");
    zeile(phosphat, nummer(1, "Mineral"), art(DaArt::Mineral).phosphat, p);
    zeile(phosphat, nummer(2, "Wirtschaftsduenger"), art(DaArt::Wirtschaftsduenger).phosphat, p);
    zeile(phosphat, nummer(3, "Weide", nichtErfasst), std::nullopt, QString());
    zeile(phosphat, nummer(4, "Organisch"), art(DaArt::Organisch).phosphat, p);
    // The counter starts anew for phosphate: the same four names take 5 to 8, and the row after
    // them is fixed at 9.
    nr = 5;
    for (const char* teil : {"Bodenhilfsstoffe", "Kultursubstrate", "Pflanzenhilfsmittel", "Abfaelle"})
        zeile(phosphat, nummer(nr++, teil, nichtGetrennt), std::nullopt, QString());
    zeile(phosphat, nummer(9, "Sonstige"), art(DaArt::Sonstige).phosphat, p);
    zeile(phosphat, nummer(13, "Phosphat"), a.phosphat, p);
}

// The plots in the areas of § 13a DüV, each marked by its area, and the red plots' available N against their reduced
// need (§ 13a Abs. 2 Nr. 1).
void AusDuevAufzeichnung::gebieteDrucken()
{
    const DaAufzeichnung& a = m_aufzeichnung;
    // Without plots in such areas the whole section is dropped, the sums of the red plots
    // included.
    if (a.gebietsschlaege.empty())
        return;
    const QString abschnitt = text(QStringLiteral("Abschnitt"), QStringLiteral("Gebiete"));
    for (const DaGebietsschlag& g : a.gebietsschlaege) {
        const QString schlag = g.schlag.isEmpty() ? g.feldstueck : g.feldstueck + u' ' + g.schlag;
        // The field pieces window's names of the areas, by their place in its list (none, red, yellow).
        // text keys: frmFeldstuecke/cboGebiet/1/eintrag, frmFeldstuecke/cboGebiet/2/eintrag
        const QString gebiet = TextHolen(QStringLiteral("frmFeldstuecke"), QStringLiteral("cboGebiet"),
                                         QString::number(DuevGebiete().indexOf(g.gebiet) + 1), QStringLiteral("eintrag"));
        // Borrows the gap list's text for a plot, with the area's name in the place where Anzeigen
        // puts the missing item.
        zeile(abschnitt, text(QStringLiteral("lstFehlt"), QString(), QStringLiteral("schlag")).arg(schlag, g.kultur, gebiet),
              g.flaeche, QStringLiteral("ha"));
    }
    // Both sums are optional and are dereferenced below, so the comparison needs both to be
    // present.
    if (a.rotVerfuegbarN && a.rotVerringert) {
        zeile(abschnitt, bezeichnung("RotVerfuegbarN"), a.rotVerfuegbarN, QStringLiteral("kg N"));
        zeile(abschnitt, bezeichnung("RotVerringert"), a.rotVerringert, QStringLiteral("kg N"));
        // The margin of 0.005 keeps rounding remainders from counting as an excess: 160.004
        // against 160 prints no row, 160.01 prints one of 0.01.
        if (*a.rotVerfuegbarN > *a.rotVerringert + 0.005)
            zeile(abschnitt, bezeichnung("RotUeberschritten"), *a.rotVerfuegbarN - *a.rotVerringert, QStringLiteral("kg N"));
    }
}

} // namespace fq
