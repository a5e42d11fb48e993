/*
 * Draws a sheet on the nitrogen or phosphorus that livestock leaves in farm manure, as one table
 * by animal group and one by fertiliser. The constructor reads the year's figures and the
 * fertiliser names, then the two tables are drawn in turn on one `blatt`, whose `y` carries the
 * position from one step to the next. The first table takes its figures from `m_codiert`, the
 * second from `m_anfall`, so their totals need not agree when a codierung is chosen.
 */
#include "reports/records/Anfallbericht.h"

#include "data/Datenzugriff.h"
#include "platform/db/DataSource.h"
#include "platform/runtime/Conversions.h"
#include "reports/records/Aufzeichnungsrechnung.h"

namespace fq {

namespace {

using namespace aufzeichnung;

// For figures with two decimals: excretion per animal, animal numbers and contents. Yearly amounts
// use KgMaske instead.
const QString ZahlMaske = QStringLiteral("###,##0.00");

// The page test before table 2.
constexpr double Seitengrenze = 150;

// What differs between the nitrogen and the phosphorus sheet.
struct Sorte {
    QString titel;        // the header's centre part
    QString tabelle1;
    QString anfall;       // heads of the excretion, the total and the content
    QString kgAus;
    QString gehalt;
    // Column of Dünger that `Verteilung` reads the content from; it must exist under this name in
    // the query there.
    QString gehaltsfeld;
};

// The texts are function statics, so the returned reference stays valid and the drawing lambdas
// may capture it. Any value other than Stickstoff gets the phosphorus texts.
const Sorte& sorte(Naehrstoff n)
{
    static const Sorte stickstoff{QStringLiteral("            N-Berechnung Wirtschaftsdünger"),
                                  QStringLiteral("N-Anfall aus der Tierhaltung"), QStringLiteral("N-Anfall"),
                                  QStringLiteral("kg N aus"), QStringLiteral("N-Gehalt"), QStringLiteral("N")};
    static const Sorte phosphor{QStringLiteral("            P-Berechnung Wirtschaftsdünger"),
                                QStringLiteral("P-Anfall aus der Tierhaltung"), QStringLiteral("P-Anfall"),
                                QStringLiteral("kg P aus"), QStringLiteral("P-Gehalt"), QStringLiteral("p")};
    return n == Naehrstoff::Stickstoff ? stickstoff : phosphor;
}

} // namespace

Anfallbericht::Anfallbericht(Application& app, Naehrstoff naehrstoff, const Aufzeichnungsauswahl& auswahl)
    : blatt(app, Blattformat{false, sorte(naehrstoff).titel}),
      m_naehrstoff(naehrstoff),
      m_auswahl(auswahl),
      m_anfall(JahresanfallLesen(auswahl.jahr, naehrstoff))
{
    // Without a codierung the figures already read are copied instead of being read a second time.
    m_codiert = auswahl.codierung.isEmpty() ? m_anfall : JahresanfallLesen(auswahl.jahr, naehrstoff, auswahl.codierung);
    DataSource duenger;
    // Names are loaded without the filter on aktiv, so inactive fertilisers can still be named. If
    // the table does not open, the map stays empty and the sheet is drawn without names.
    if (DatenOeffnen(QStringLiteral("Dünger"), duenger, QStringLiteral("Select Lnummer, bezeichnung from Dünger"),
                     OeffnenOptionen{}))
        for (Recordset& rs = duenger.recordset(); !rs.IsEOF(); rs.MoveNext())
            m_duengernamen[CLng(rs["Lnummer"].Value())] = rs["bezeichnung"].Value();
}

// A null prints nothing, which covers an unknown fertiliser name and a fertiliser without a unit.
void Anfallbericht::text(double x, double dy, const Variant& t, double groesse, std::int16_t stil)
{
    if (!t.isNull())
        blatt.Text(x, dy, t.toString(), groesse, stil);
}

void Anfallbericht::Tierhaltung()
{
    const Sorte& s = sorte(m_naehrstoff);
    blatt.Kopfblock(m_auswahl.jahrText);
    blatt.y = 15;
    // In the head, `Linie` takes positions on the sheet, hence `blatt.y + 8`, while `text` takes a
    // distance from `blatt.y`.
    Kasten kasten(blatt, {{0}, {66, 8}, {84, 8}, {102, 15}, {120, 8}, {175}}, [this, &s] {
        text(15, 2, s.tabelle1, 10, Fett);
        blatt.Linie(0, blatt.y + 8, blatt.breite(), blatt.y + 8);
        text(30, 12, QStringLiteral("Tierart"), 8, Fett);
        text(70.5, 12, QStringLiteral("Anzahl"), 8, Fett);
        text(96, 10, s.anfall, 8, Fett);
        text(88, 14, QStringLiteral("kg/Tier"), 8, Fett);
        text(106, 14, QStringLiteral("kg/Jahr"), 8, Fett);
        text(135, 12, QStringLiteral("Wirtschaftsdünger"), 8, Fett);
        blatt.y += 19;
        blatt.Regel();
    });
    Betrag summe;
    // The same `ganz` value is printed and added, so the total is the sum of the figures in the
    // column rather than of the unrounded shares.
    const auto anteil = [&](double dy, const Anfallanteil& a) {
        const Betrag menge = ganz(a.menge);
        blatt.Zahl(101, dy, Variant(a.ausscheidung), ZahlMaske, Normal);
        blatt.Zahl(119, dy, Variant(menge), KgMaske, Normal);
        text(121, dy, duengername(a.duenger), 10, Normal);
        summe += menge;
    };
    for (const Viehanfall& v : m_codiert.rechnung.vieh) {
        // `v.zeile` is an index into the `vieh` list of the same result; combining it with the
        // list of `m_anfall` could pick another animal group.
        const Tierbestand& zeile = m_codiert.vieh[v.zeile];
        // The second manure goes on a line of its own, under the first.
        const double hoehe = v.zweiter ? 12 : 8;
        // Room is requested for the whole entry before anything is drawn, so that both manure
        // lines are accounted for together.
        kasten.Raum(hoehe);
        blatt.y += 2;
        text(1, 0, zeile.bezeichnung, 10, Normal);
        blatt.Zahl(83, 0, Variant(zeile.stueck2), ZahlMaske, Normal);
        // Either share may be absent; a group with neither is still listed with its name and
        // number.
        if (v.erster)
            anteil(0, *v.erster);
        if (v.zweiter)
            anteil(4, *v.zweiter);
        // The 2 added above the text are part of the height, so an entry advances by 8 or 12 in
        // total.
        blatt.y += hoehe - 2;
        blatt.Regel();
    }
    kasten.Zeile([&] {
        text(1, 0, QStringLiteral("Summe"), 10, Fett);
        blatt.Zahl(119, 0, Variant(summe), KgMaske, Fett);
    });
    kasten.Schliessen();
}

void Anfallbericht::Verteilung()
{
    const Sorte& s = sorte(m_naehrstoff);
    // The page test has to precede the box, whose head and rows start from the position it leaves.
    blatt.Seitentest(Seitengrenze);
    Kasten kasten(blatt, {{0}, {66, 8}, {84, 8}, {115, 8}, {145, 8}, {175}}, [this, &s] {
        text(15, 2, QStringLiteral("Verteilung auf Wirtschaftsdünger"), 10, Fett);
        blatt.Linie(0, blatt.y + 8, blatt.breite(), blatt.y + 8);
        text(18, 12, QStringLiteral("Wirtschaftsdünger"), 8, Fett);
        text(71, 12, QStringLiteral("Einheit"), 8, Fett);
        text(90, 10, QStringLiteral("Mengenanfall"), 8, Fett);
        text(89, 14, QStringLiteral("Einheiten/Jahr"), 8, Fett);
        text(123, 10, s.kgAus, 8, Fett);
        text(121, 14, QStringLiteral("Tierhaltung"), 8, Fett);
        text(153, 10, s.gehalt, 8, Fett);
        text(156, 14, QStringLiteral("in %"), 8, Fett);
        blatt.y += 19;
        blatt.Regel();
    });
    Betrag kontrollsumme;
    DataSource duenger;
    // The left join keeps fertilisers that have no unit. An empty anfall fails the comparison with
    // 0 just as a 0 does, so such a fertiliser is not listed, and its amount is missing from the
    // Kontrollsumme too.
    if (DatenOeffnen(QStringLiteral("Dünger"), duenger,
                     QStringLiteral("Select Dünger.*, Einheiten.Kurzbezeichnung from Dünger left join Einheiten "
                                    "on Dünger.einheit = Einheiten.Lnummer where Dünger.aktiv = 1 and "
                                    "Dünger.art <> 0 and Dünger.anfall <> 0 order by Dünger.nummer"),
                     OeffnenOptionen{})) {
        for (Recordset& rs = duenger.recordset(); !rs.IsEOF(); rs.MoveNext()) {
            const double gesamt = m_anfall.rechnung.summe(CLng(rs["Lnummer"].Value()));
            kasten.Zeile([&] {
                text(1, 0, rs["bezeichnung"].Value(), 10, Normal);
                text(67, 0, rs["Kurzbezeichnung"].Value(), 10, Normal);
                blatt.Zahl(114, 0, rs["anfall"].Value(), KgMaske, Normal);
                blatt.Zahl(144, 0, Variant(gesamt), KgMaske, Normal);
                blatt.Zahl(174, 0, rs[s.gehaltsfeld].Value(), ZahlMaske, Normal);
            });
            // Here `ganz` is applied to a fertiliser's whole sum, in the first table to each
            // animal group's share, so the two totals can differ slightly even without a
            // codierung.
            kontrollsumme += ganz(gesamt);
        }
    }
    kasten.Zeile([&] {
        text(1, 0, QStringLiteral("Kontrollsumme"), 10, Fett);
        blatt.Zahl(144, 0, Variant(kontrollsumme), KgMaske, Fett);
    });
    kasten.Schliessen();
}

// Looks up with `find`, since `operator[]` is not available on a const map and would insert
// unknown numbers.
Variant Anfallbericht::duengername(std::int32_t duenger) const
{
    const auto it = m_duengernamen.find(duenger);
    return it == m_duengernamen.end() ? Variant::null() : it->second;
}

// The year's figures are fixed once the constructor has run; `Verteilung` still queries Dünger
// itself while drawing.
void AnfallberichtZeichnen(Application& app, Naehrstoff naehrstoff, const Aufzeichnungsauswahl& auswahl)
{
    Anfallbericht bericht(app, naehrstoff, auswahl);
    bericht.Tierhaltung();
    bericht.Verteilung();
    bericht.Ende();
}

} // namespace fq
