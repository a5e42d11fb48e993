/*
 * Draws the whole-farm nitrogen record of one crop year as a sequence of boxes on the record
 * sheet, each box working out its figures from the database while it prints them. Totals left in
 * the members of one short-lived report object feed the boxes after it: store nitrogen from
 * livestock and transfers becomes field nitrogen, then year-effective nitrogen, which is finally
 * set against the crops' need less the pre-crop effect. The order of the sections is therefore
 * part of the calculation. Titles, limits, yield levels and verdicts come from a rule set, and the
 * two sets offered here are built at the end.
 */
#include "reports/records/Stickstoffbericht.h"

#include "data/Betriebslage.h"
#include "data/Datenzugriff.h"
#include "data/Einheitgewicht.h"
#include "data/Rechenhilfen.h"
#include "data/Rechtsstand.h"
#include "platform/db/DataSource.h"
#include "platform/runtime/Conversions.h"
#include "reports/records/Aufzeichnungsblatt.h"
#include "reports/records/Aufzeichnungsrechnung.h"

#include <optional>

namespace fq {

namespace {

using namespace aufzeichnung;

// Not for hectares alone: average head counts, livestock units, transfer amounts, fertiliser
// percentages and the quotient of a check with zweiStellen are printed with this mask too, so a
// change to it shows in all those places.
const QString HaMaske = QStringLiteral("###,##0.00");
const QString FaktorMaske = QStringLiteral("##0.00");

// The organic columns of the record are the law's farm-manure columns without the mineral one.
enum Spalte { Rinderguelle, Schweineguelle, Gefluegelguelle, Jauche, Mist, Rottemist, Kompost };
// This is also the length of OrganischX and of m_feld, which are indexed by Spalte; an added
// column has to be carried through all of them and through the column heads.
constexpr std::size_t OrganischeSpalten = 7;
static_assert(std::size_t(Wirkungsspalte::Kompost) + 1 == OrganischeSpalten);

// The law's column is taken over by its bare number, so Spalte has to list its members in the
// order of Wirkungsspalte; m_wirkung is indexed with the same numbers. The assertion above ties
// the place of the last member, Kompost at 6, and not the order of those before it. A Null wdart,
// which the left join yields for a transfer without its fertiliser row, is passed on as it is.
Spalte spalteDerArt(const Variant& wdart, bool rotteUndKompost)
{
    return Spalte(WirkungsspalteDerArt(Variant::null(), wdart, rotteUndKompost));
}

// One object serves one run: the sections hand their results to each other through the members,
// not through return values, and zeichnen() is the single entry. The rule set is held by reference
// and has to outlive the object, while the selection is copied.
class Stickstoffbericht {
public:
    // The loss and effect percentages are looked up once, for the rules in force on the reference
    // day of the crop year and for the programme the rule set names. Every box thus uses the same
    // table, even when an older year is printed.
    Stickstoffbericht(Application& app, const Stickstoffregeln& regeln, const Stickstoffauswahl& auswahl)
        : m_regeln(regeln), m_auswahl(auswahl), m_blatt(app, Blattformat{false, regeln.titel}),
          m_wirkung(StickstoffwirkungNach(RegelnAm(Erntejahrstichtag(auswahl.jahr), BetriebslageLesen()),
                                           regeln.wirkungsprogramm))
    {
    }

    // Each step reads what earlier ones stored. flaechen() supplies the divisors of all checks,
    // tierhaltung() and transfer() the store nitrogen that organisch() starts from, organisch()
    // the field total that mineral() prints, and vorfrucht() the deduction that bedarfUndSaldo()
    // needs. A section moved ahead of its source would print zeros or partial totals without any
    // error.
    void zeichnen()
    {
        m_blatt.Kopfblock(m_auswahl.jahrText);
        flaechen();
        tierhaltung();
        transfer();
        // The livestock-unit check is optional; the Cross Compliance set gives none, the ÖPUL set
        // does. It brings its own page limit because the numbered list in seitengrenzen has no
        // entry for it.
        if (const auto& k = m_regeln.gvekontrolle)
            hektarkontrolle(k->seitengrenze, k->kontrolle, m_gve, m_ln);
        hektarkontrolle(m_regeln.seitengrenzen[2], m_regeln.lagerkontrolle, tierUndTransfer(), m_ln);
        organisch();
        mineral();
        // Same numerator as the check that follows, but divided by the fertilisable area instead
        // of the whole agricultural area. With 6000 kg, 46.80 ha fertilisable and 50.00 ha in all,
        // this one shows 128 kg/ha and the next 120 kg/ha.
        if (const auto& k = m_regeln.duengungskontrolle)
            hektarkontrolle(k->seitengrenze, k->kontrolle, m_mineral + m_feldSumme, m_duengungswuerdig);
        hektarkontrolle(m_regeln.seitengrenzen[5], m_regeln.feldkontrolle, m_mineral + m_feldSumme, m_ln);
        jahreswirkung();
        vorfrucht();
        bedarfUndSaldo();
        // The mineral fertiliser that could not be weighed qualifies the verdicts above it.
        m_blatt.Hinweis(m_ungewogen.hinweis());
        m_blatt.Ende();
    }

private:
    // --- queries ---------------------------------------------------------------------------------------------

    Recordset* oeffnen(DataSource& quelle, const QString& tabelle, const QString& sql, QList<Variant> werte,
                       const QString& codierfeld = QString(), const QString& ordnung = QString())
    {
        // The recordset is a plain pointer that nothing in this class frees, and it may be null,
        // hence the null test in every loop. Callers keep the DataSource alive outside the loop,
        // and nested loops use a second DataSource so that the inner query does not replace the
        // recordset the outer one is still walking through.
        return aufzeichnung::oeffnen(quelle, m_auswahl, tabelle, sql, std::move(werte), codierfeld, ordnung);
    }

    // The main crops of the year's plan, as the areas, the demand and the pre-crops count them.
    Recordset* hauptfruechte(DataSource& quelle, const QString& felder, const QString& weitere,
                             QList<Variant> werte)
    {
        // The year belongs to the first placeholder of the statement, so it goes in front of the
        // caller's values. Text passed in `weitere` must therefore bring its own placeholders in
        // the order of `werte`, and must start with a blank and "and", since it is appended
        // directly to the condition.
        werte.prepend(Variant(int(m_auswahl.jahr)));
        return oeffnen(quelle, QStringLiteral("Anbau"),
                       QStringLiteral("Select %1 from Anbau where jahr = ? and variante = 0 and frucht = 1%2")
                           .arg(felder, weitere),
                       werte, QStringLiteral("codierung1"), QStringLiteral("feldstücknummer"));
    }

    // Runs the recordset to its end, so it can be summed only once per query. A null or empty
    // recordset gives zero, and a record with a Null area adds nothing.
    Betrag flaechensumme(Recordset* zeilen)
    {
        Betrag summe;
        for (; zeilen && !zeilen->IsEOF(); zeilen->MoveNext())
            if (const auto ha = zahl(*zeilen, QStringLiteral("teilfläche")))
                summe += betrag(*ha);
        return summe;
    }

    // The law's per cent as the record's factor: 87 / 100 is the nearest double to 0.87, as a literal would be.
    double ausbringungsfaktor(size_t spalte) const { return m_wirkung[spalte].feldfallend / 100.0; }
    // Meant for nitrogen that has already been reduced by ausbringungsfaktor(); it is not a factor
    // on the store amount.
    double jahresfaktor(size_t spalte) const { return m_wirkung[spalte].jahreswirksam / 100.0; }

    // --- drawing helpers -------------------------------------------------------------------------------------

    void text(double x, double dy, const QString& t, double groesse = 10, std::int16_t stil = Fett,
              std::uint32_t farbe = Fenstertextfarbe)
    {
        m_blatt.Text(x, dy, t, groesse, stil, farbe);
    }
    void kg(double x, const Variant& wert, std::int16_t stil = Fett, std::uint32_t farbe = Fenstertextfarbe)
    {
        m_blatt.Zahl(x, 0, wert, KgMaske, stil, farbe);
    }
    // A bold caption and one value at the right edge.
    void summenzeile(Kasten& kasten, const QString& beschriftung, Betrag wert,
                     std::uint32_t farbe = Fenstertextfarbe)
    {
        kasten.Zeile([&] {
            text(1, 0, beschriftung);
            kg(174, wert, Fett, farbe);
        });
    }
    // Both arrays share the one N, so a row with more positions than values, or the reverse, does
    // not compile. Zero columns are handed to the sheet like the others; nothing is left out here.
    template <size_t N>
    void spaltenzeile(Kasten& kasten, const QString& beschriftung, const std::array<double, N>& x,
                      const std::array<Betrag, N>& werte)
    {
        kasten.Zeile([&] {
            text(1, 0, beschriftung);
            for (size_t i = 0; i < N; ++i)
                kg(x[i], werte[i]);
        });
    }
    // The index is the section's place in the printed order: 0 livestock, 1 transfer, 3 organic, 4
    // mineral, 6 year effect, 7 pre-crop, 8 need, 9 balance. Entries 2 and 5 belong to the two
    // standard checks per hectare, which zeichnen() reads itself.
    void oeffnenMitTest(size_t abschnitt) { m_blatt.Seitentest(m_regeln.seitengrenzen[abschnitt]); }

    // --- the sections ----------------------------------------------------------------------------------------

    void flaechen()
    {
        Kasten kasten(m_blatt, {{0}, {145}, {175}},
                      [this] {
                          m_blatt.y += 2;
                          text(65, 0, QStringLiteral("Fläche"));
                          text(158, 0, QStringLiteral("ha"));
                          m_blatt.y += 6;
                          m_blatt.Regel();
                      },
                      0);
        DataSource anbau;
        // Set before any deduction: this is the divisor of the store and field checks and the
        // starting point of the fertilisable area below.
        m_ln = flaechensumme(hauptfruechte(anbau, QStringLiteral("teilfläche"), QString(), {}));
        kasten.Zeile([&] {
            text(1, 0, QStringLiteral("Landwirtschaftliche Nutzfläche"));
            m_blatt.Zahl(174, 0, m_ln, HaMaske, Fett);
        });
        Betrag duengungswuerdig = m_ln;
        DataSource kulturen;
        // Crops flagged with dwürdig = 0 are taken off one by one. With 50.00 ha in all and 3.20
        // ha of one such crop, the box prints 50.00, then -3.20, then 46.80. The inner query
        // reuses `anbau`, whose earlier recordset has been summed already.
        for (Recordset* k = oeffnen(kulturen, QStringLiteral("Kulturen"),
                                    QStringLiteral("Select Lnummer, bezeichnung from Kulturen where dwürdig = 0"), {},
                                    QString(), QStringLiteral("nummer"));
             k && !k->IsEOF(); k->MoveNext()) {
            const Betrag summe = flaechensumme(hauptfruechte(anbau, QStringLiteral("teilfläche"),
                                                             QStringLiteral(" and kultur = ?"),
                                                             {(*k)["Lnummer"].Value()}));
            // A flagged crop that is not grown this year gets no row. One that is grown but has no
            // name still gets its row and its deduction, so the printed figures add up.
            if (summe == Betrag{})
                continue;
            const Variant name = (*k)["bezeichnung"].Value();
            kasten.Zeile([&] {
                text(5, 0, QStringLiteral("-"), 10, Normal);
                if (!name.isNull())
                    text(10, 0, name.toString(), 10, Normal);
                m_blatt.Zahl(174, 0, -summe, HaMaske, Normal);
            });
            duengungswuerdig -= summe;
        }
        kasten.Zeile([&] {
            text(1, 0, QStringLiteral("Düngungswürdige Fläche"));
            m_blatt.Zahl(174, 0, duengungswuerdig, HaMaske, Fett);
        });
        m_duengungswuerdig = duengungswuerdig;
        kasten.Schliessen();
    }

    // Works out the nitrogen that leaves the store from the farm's own livestock, one row per
    // livestock record, and spreads it over the manure systems. It fills m_tier, m_tierSumme and
    // m_gve, which the transfer box and the checks rely on.
    void tierhaltung()
    {
        oeffnenMitTest(0);
        const bool stichtag = m_auswahl.stichtag;
        Kasten kasten(m_blatt,
                      {{0}, {66, 8, 16}, {84, 8, 16}, {97, 0, 8}, {110, 8, 8}, {123, 8, 8}, {136, 8, 8},
                       {149, 8, 8}, {162, 8, 8}, {175}},
                      [this, stichtag] {
                          m_blatt.y += 2;
                          text(15, 0, QStringLiteral("N-Anfall ab Lager aus Wirtschaftsdüngern"));
                          text(101, 0, QStringLiteral("Aufsplittung auf Wirtschaftsdüngersystem"));
                          m_blatt.y += 6;
                          m_blatt.Regel();
                          m_blatt.y += 2;
                          text(30, 0, QStringLiteral("Tierart"), 8);
                          if (stichtag)
                              text(23, 4, QStringLiteral("Stichtagsbestand"), 8);
                          else
                              text(20, 4, QStringLiteral("Durchschnittsbestand"), 8);
                          text(70.5, 0, QStringLiteral("Anzahl"), 8);
                          text(71.5, 4, QStringLiteral("GVE"), 8);
                          text(85, 0, QStringLiteral("N-Anfall"), 8);
                          text(87, 4, QStringLiteral("in kg"), 8);
                          guellekoepfe(98);
                          text(137, 0, QStringLiteral("Jauche-"), 8);
                          text(138, 4, QStringLiteral("anteil"), 8);
                          text(152, 0, QStringLiteral("Mist-"), 8);
                          text(152, 4, QStringLiteral("anteil"), 8);
                          text(162.5, 0, QStringLiteral("Tiefstall-"), 8);
                          text(165, 4, QStringLiteral("mist"), 8);
                          m_blatt.y += 9;
                          m_blatt.Regel();
                      });
        m_tier = {};
        m_gve = {};
        // The chosen column decides both which rows appear and which count is multiplied: the
        // count on the reference day or the yearly average. The name is put into the statement as
        // text, which works because it is one of these two literals.
        const QString stueck = stichtag ? QStringLiteral("stück") : QStringLiteral("stück2");
        DataSource vieh;
        // The left join keeps livestock whose animal type has no matching row; an inner join would
        // drop them and their nitrogen from the record. The condition "<> 0" also shuts out a Null
        // count, so the count read in the loop has a value.
        Recordset* r = oeffnen(vieh, QStringLiteral("Vieh"),
                               QStringLiteral("Select Vieh.*, Tierarten.Art as Tierart from Vieh left join Tierarten "
                                              "on Vieh.TierartL = Tierarten.Lnummer where Vieh.jahr = ? and Vieh.")
                                   + stueck + QStringLiteral(" <> 0"),
                               {Variant(int(m_auswahl.jahr))}, QStringLiteral("Vieh.codierung"),
                               QStringLiteral("Vieh.nummer"));
        constexpr std::array<double, 3> guelleX{109, 122, 135};
        // Two figures one above the other in a row of 8 mm (count over livestock units, the solid-manure share
        // over the liquid-manure one) in a smaller size, each clear of the rules above and below the row.
        constexpr double Paargroesse = 8;
        constexpr double Oben = -1.4;
        constexpr double Unten = 2.2;
        for (; r && !r->IsEOF(); r->MoveNext()) {
            kasten.Zeile([&] {
                const Variant name = (*r)["bezeichnung"].Value();
                if (!name.isNull())
                    text(1, 0, name.toString(), 10, Normal);
                const Betrag n = betrag((*r)[stueck].Value().toDouble());
                m_blatt.Zahl(83, Oben, n, stichtag ? KgMaske : HaMaske, Normal, Fenstertextfarbe, Paargroesse);
                m_blatt.Zahl(83, Unten, (*r)["GVE1"].Value(), HaMaske, Normal, Fenstertextfarbe, Paargroesse);
                // Livestock units are added for every row that has them, ahead of the tests on the
                // manure system. 12 animals at 0.6 give 7.2, even if the row yields no nitrogen
                // below.
                if (const auto gve = zahl(*r, QStringLiteral("GVE1")))
                    m_gve += betrag(n.toDouble() * *gve);
                const auto erster = zahl(*r, QStringLiteral("AnfallN"));
                const auto zweiter = zahl(*r, QStringLiteral("Anfall2N"));
                const Variant system = (*r)["entmistungssystem"].Value();
                // Leaves only this row's drawing function, not the loop: the name, the count and
                // the livestock units stay printed, but no nitrogen is added.
                if (system.isNull())
                    return;
                // The system selects the columns: 0 puts AnfallN into deep-litter manure, 1 into
                // the slurry of the animal's kind, and 2 puts AnfallN into solid manure and
                // Anfall2N into liquid manure. Each product is rounded before it is printed and
                // added: 13.4 kg for each of 7 animals is 93.8, so 94 goes both into the row and
                // into the sum. Any other system adds nothing.
                switch (system.toLong()) {
                case 0:
                    if (erster) {
                        const Betrag a = ganz(*erster * n.toDouble());
                        m_tier[5] += a;
                        m_blatt.Zahl(96, 0, *erster, FaktorMaske, Normal);
                        kg(174, a, Normal);
                    }
                    break;
                case 1:
                    if (erster) {
                        m_blatt.Zahl(96, 0, *erster, FaktorMaske, Normal);
                        // A row without an animal type counts as "Sonstiges", in the cattle slurry.
                        const Variant art = (*r)["Tierart"].Value();
                        // Type 1 goes to pig slurry and type 2 to poultry slurry; every other type
                        // falls to cattle slurry, so no amount is lost for want of a column. The
                        // result indexes guelleX and m_tier alike.
                        const int spalte = art.isNull() ? 0 : art.toLong() == 1 ? 1 : art.toLong() == 2 ? 2 : 0;
                        const Betrag a = ganz(*erster * n.toDouble());
                        m_tier[size_t(spalte)] += a;
                        kg(guelleX[size_t(spalte)], a, Normal);
                    }
                    break;
                case 2:
                    if (erster) {
                        const Betrag a = ganz(*erster * n.toDouble());
                        m_tier[4] += a;
                        m_blatt.Zahl(96, Oben, *erster, FaktorMaske, Normal, Fenstertextfarbe, Paargroesse);
                        kg(161, a, Normal);
                    }
                    if (zweiter) {
                        const Betrag a = ganz(*zweiter * n.toDouble());
                        m_tier[3] += a;
                        m_blatt.Zahl(96, Unten, *zweiter, FaktorMaske, Normal, Fenstertextfarbe, Paargroesse);
                        kg(148, a, Normal);
                    }
                    break;
                default:
                    break;
                }
            });
        }
        // Summed from the rounded columns, not from the database again, so the grand total agrees
        // with the subtotals printed above it.
        m_tierSumme = {};
        for (Betrag b : m_tier)
            m_tierSumme += b;
        // The figure equals the closing rows at 8 mm each: two rows here, 24 for three in other
        // boxes and 32 for the four of the organic box. It has to follow when a closing row is
        // added or removed.
        kasten.Raum(16);
        spaltenzeile<6>(kasten, QStringLiteral("Teilsummen N-Anfall aus eigener Tierhaltung"),
                        {109, 122, 135, 148, 161, 174}, m_tier);
        summenzeile(kasten, QStringLiteral("Gesamtsumme N-Anfall aus eigener Tierhaltung"), m_tierSumme);
        kasten.Schliessen();
    }

    // "Rinder-gülle", "Schweine-gülle", "Geflügel-gülle" from x on, 12.5 mm apart.
    void guellekoepfe(double x)
    {
        text(x, 0, QStringLiteral("Rinder-"), 8);
        text(x + 2, 4, QStringLiteral("gülle"), 8);
        text(x + 12.5, 0.5, QStringLiteral("Schweine-"), 7);
        text(x + 15, 4, QStringLiteral("gülle"), 8);
        text(x + 25.5, 0, QStringLiteral("Geflügel-"), 8);
        text(x + 28, 4, QStringLiteral("gülle"), 8);
    }

    // Brings the six livestock columns and the five transfer columns together. Deep-litter manure
    // has no column of its own from here on and is added to solid manure: 200 kg transferred, 500
    // kg solid and 300 kg deep litter give 1000. Valid only once tierhaltung() and transfer() have
    // both run.
    std::array<Betrag, 5> kombiniert() const
    {
        return {m_transfer[0] + m_tier[0], m_transfer[1] + m_tier[1], m_transfer[2] + m_tier[2],
                m_transfer[3] + m_tier[3], m_transfer[4] + m_tier[4] + m_tier[5]};
    }
    Betrag tierUndTransfer() const { return m_tierSumme + m_transferSumme; }

    // Adds the farm manure taken over or given away to the livestock nitrogen. A negative amount
    // passes the query's "<> 0" and lowers its column. The last two closing rows already show
    // livestock and transfer together, which is the amount the store check divides by the area.
    void transfer()
    {
        oeffnenMitTest(1);
        Kasten kasten(m_blatt, {{0}, {84, 0, 24}, {97, 0, 8}, {110, 0, 8}, {123, 0, 8}, {136, 0, 8}, {149, 0, 8}, {175}},
                      [this] {
                          m_blatt.y += 2;
                          text(20, 1.5, QStringLiteral("Wirtschaftsdüngertransfer"));
                          text(86, 0, QStringLiteral("Menge"), 8);
                          text(86.3, 4, QStringLiteral("in t/m3"), 8);
                          guellekoepfe(98);
                          text(137, 2, QStringLiteral("Jauche"), 8);
                          text(160, 2, QStringLiteral("Mist"), 8);
                          m_blatt.y += 9;
                          m_blatt.Regel();
                      });
        m_transfer = {};
        // There are five positions because m_transfer has five columns. The limit to Mist in the
        // loop keeps a higher column number from reaching past the end of either array. Solid
        // manure stands at 174, since this box has no separate column for deep litter.
        constexpr std::array<double, 5> x{109, 122, 135, 148, 174};
        DataSource dtrans;
        for (Recordset* r = transferzeilen(dtrans, QStringLiteral("Anfall1N")); r && !r->IsEOF(); r->MoveNext()) {
            kasten.Zeile([&] {
                const Variant name = (*r)["bezeichnung"].Value();
                if (!name.isNull())
                    text(1, 0, name.toString(), 10, Normal);
                const double menge = (*r)["menge"].Value().toDouble();
                m_blatt.Zahl(96, 0, menge, HaMaske, Normal);
                // A transfer whose fertiliser is gone counts as manure.
                const int spalte = std::min(int(spalteDerArt((*r)["wdart"].Value(), false)), int(Mist));
                const Betrag a = ganz(menge * (*r)["Anfall1N"].Value().toDouble());
                m_transfer[size_t(spalte)] += a;
                kg(x[size_t(spalte)], a, Normal);
            });
        }
        m_transferSumme = {};
        for (Betrag b : m_transfer)
            m_transferSumme += b;
        kasten.Raum(24);
        spaltenzeile<5>(kasten, QStringLiteral("Teilsummen N-Anfall aus Wirtschaftsdüngertransfer"), x, m_transfer);
        spaltenzeile<5>(kasten, QStringLiteral("Teilsummen N-Anfall Tierhaltung incl. WD-Transfer"), x, kombiniert());
        summenzeile(kasten, QStringLiteral("Gesamtsumme N-Anfall Tierhaltung incl. WD-Transfer"), tierUndTransfer());
        kasten.Schliessen();
    }

    // The year's farm-manure transfers with an amount and the given nitrogen share, with their fertiliser's kind.
    Recordset* transferzeilen(DataSource& quelle, const QString& anteil)
    {
        // The share's column name is inserted into the text in the field list and in the
        // condition, while the year is bound as a value; callers pass fixed names only. The
        // condition leaves out Null and zero amounts and shares, so the products formed from these
        // rows have both factors.
        return oeffnen(quelle, QStringLiteral("Dtrans"),
                       QStringLiteral("Select Dtrans.bezeichnung, Dtrans.menge, Dtrans.%1, Dünger.wdart from Dtrans "
                                      "left join Dünger on Dtrans.dünger = Dünger.Lnummer where Dtrans.jahr = ? and "
                                      "Dtrans.art = 1 and Dtrans.menge <> 0 and Dtrans.%1 <> 0")
                           .arg(anteil),
                       {Variant(int(m_auswahl.jahr))}, QStringLiteral("Dtrans.codierung"),
                       QStringLiteral("Dtrans.nummer"));
    }

    // Draws one "sum : area = quotient" box with a verdict and is used for all four kinds of
    // check; wording, positions and limits come from `k`. It stores nothing, so its place in the
    // run matters only for the totals passed to it.
    void hektarkontrolle(double grenze, const Hektarkontrolle& k, Betrag summe, Betrag flaeche)
    {
        const QString& maske = k.zweiStellen ? HaMaske : KgMaske;
        m_blatt.Seitentest(grenze);
        Kasten kasten(m_blatt, {{0}, {175}, {85, 8, 8}, {95, 8, 8}, {140, 8, 8}, {150, 8, 8}}, {});
        m_blatt.y += 2;
        text(k.titelX, 0, k.titel);
        m_blatt.y += 6;
        m_blatt.Regel();
        m_blatt.y += 2;
        // A caption of one line sits in the middle of the row, while one of two lines is spread 2
        // mm above and below it.
        if (k.summeZeile2.isEmpty()) {
            text(k.summeX1, 0, k.summeZeile1, 8);
        } else {
            text(k.summeX1, -2, k.summeZeile1, 8);
            text(k.summeX2, 2, k.summeZeile2, 8);
        }
        text(102, -2, k.flaecheZeile1, 8);
        text(105, 2, k.flaecheZeile2, 8);
        text(k.quotientKopfX, 0, k.quotientKopf, 8);
        m_blatt.y += 6;
        m_blatt.Regel();
        m_blatt.y += 2;
        m_blatt.Zahl(84, 0, summe, maske, Fett);
        text(89.5, 0, QStringLiteral(":"));
        m_blatt.Zahl(139, 0, flaeche, HaMaske, Fett);
        text(144, 0, QStringLiteral("="));
        // Without any area there is nothing to divide by: the box shows 0 and the notice that area
        // data are missing, and no verdict on the limits is given.
        if (flaeche == Betrag{}) {
            kg(174, Betrag{});
            m_blatt.y += 2;
            text(1, 0, QStringLiteral("Flächenangaben fehlen!"), 10, Fett, FarbeDunkelrot);
        } else {
            // The quotient is taken to four decimals before it is rounded, so 2.005 livestock units are 2.01.
            Betrag v = betrag(summe.toDouble() / flaeche.toDouble());
            v = k.zweiStellen ? Runden2(v) : RundenGanz(v);
            // The verdict goes by the rounded figure, so it never contradicts the number printed
            // beside it. With a limit of 170, 8515 kg on 50 ha is 170.3, printed as 170 and kept;
            // 8530 kg is 170.6, printed as 171 and over the first limit. A value equal to a limit
            // still counts as within it.
            const bool ein = v.toDouble() <= k.grenze1;
            // The middle verdict needs a gap between the limits: at 170 and 230, a value of 200
            // gets it. Where both limits are equal it cannot occur, which is why such checks may
            // leave its text empty.
            const bool mittel = !ein && v.toDouble() <= k.grenze2;
            const std::uint32_t farbe = ein ? Fenstertextfarbe : FarbeRot;
            m_blatt.Zahl(174, 0, v, maske, Fett, farbe);
            m_blatt.y += 6;
            m_blatt.Regel();
            m_blatt.y += 2;
            text(1, 0, ein ? k.eingehalten : mittel ? k.mittel : k.ueberschritten, 10, Fett, farbe);
        }
        m_blatt.y += 6;
        m_blatt.Regel();
        kasten.Schliessen();
    }

    // The title row's heads of the seven organic columns ("Rinder-gülle" at 85 ... "Kompost" at 162.5).
    void organischeKoepfe()
    {
        guellekoepfe(85);
        text(124, 2, QStringLiteral("Jauche"), 8);
        text(140, 2, QStringLiteral("Mist"), 8);
        text(152, 0, QStringLiteral("Rotte-"), 8);
        text(153, 4, QStringLiteral("mist"), 8);
        text(162.5, 2, QStringLiteral("Kompost"), 8);
    }
    static constexpr std::array<double, 7> OrganischX{96, 109, 122, 135, 148, 161, 174};
    // `bisUnten` becomes the third figure of the seven inner verticals and corresponds to the
    // closing rows that run across the full width: 8 for the single total of the organic box, 24
    // for the three totals of the year-effect box.
    static std::vector<Kasten::Senkrechte> organischeSpalten(double bisUnten)
    {
        std::vector<Kasten::Senkrechte> s{{0}, {175}};
        for (double x : {84.0, 97.0, 110.0, 123.0, 136.0, 149.0, 162.0})
            s.push_back({x, 0, bisUnten});
        return s;
    }

    // Takes the nitrogen from the store to the field: carried-over columns, plus the transfer
    // shares that are not farm manure from livestock, times one loss factor per column. It leaves
    // m_feld and m_feldSumme for the mineral, check and year-effect boxes.
    void organisch()
    {
        oeffnenMitTest(3);
        const std::array<Betrag, 5> start = kombiniert();
        // Rotted manure and compost start at zero because the two boxes before have no columns for
        // them; only the rows added by anteilzeilen() can fill them. The carry-over row below
        // accordingly prints five values.
        m_feld = {start[0], start[1], start[2], start[3], start[4], Betrag{}, Betrag{}};
        Kasten kasten(m_blatt, organischeSpalten(8), [this] {
            m_blatt.y += 2;
            text(12, 1.5, QStringLiteral("Feldfallender organischer Stickstoff"));
            organischeKoepfe();
            m_blatt.y += 9;
            m_blatt.Regel();
        });
        kasten.Zeile([&] {
            text(1, 0, QStringLiteral("Übertrag N-Anfall Tierhaltung inkl. WD-Transfer"));
            for (size_t i = 0; i < start.size(); ++i)
                kg(OrganischX[i], start[i]);
        });
        // The shares the fertiliser-planning window records with a transfer: Anfall3N from organic secondary raw
        // materials (rotted manure and compost have their own columns), Anfall2N not from farm manure.
        anteilzeilen(kasten, QStringLiteral("Anfall3N"), QStringLiteral("org.Sek.Rohstoff: "), true);
        anteilzeilen(kasten, QStringLiteral("Anfall2N"), QStringLiteral("nicht WD-Anteil: "), false);
        kasten.Raum(32);
        spaltenzeile<7>(kasten, QStringLiteral("Teilsummen organischer N-Anfall ab Lager"), OrganischX, m_feld);
        kasten.Zeile([&] {
            text(1, 0, QStringLiteral("Faktor für Ausbringungsverluste"));
            for (size_t i = 0; i < OrganischX.size(); ++i)
                m_blatt.Zahl(OrganischX[i], 0, ausbringungsfaktor(i), FaktorMaske, Fett);
        });
        // From here on m_feld changes its meaning from store to field nitrogen. The subtotals row
        // must be printed before this loop and the share rows added before it, or they would show
        // reduced amounts or escape the loss factor. At 87 per cent, 1000 kg in a column becomes
        // 870.
        m_feldSumme = {};
        for (size_t i = 0; i < m_feld.size(); ++i) {
            m_feld[i] = ganz(m_feld[i].toDouble() * ausbringungsfaktor(i));
            m_feldSumme += m_feld[i];
        }
        spaltenzeile<7>(kasten, QStringLiteral("Teilsummen organischer N-Anfall feldfallend"), OrganischX, m_feld);
        summenzeile(kasten, QStringLiteral("Gesamtsumme organischer N-feldfallend"), m_feldSumme);
        kasten.Schliessen();
    }

    // Adds one kind of transfer share to m_feld and prints a row for each transfer. `anteil` names
    // both the column queried and the field read, so the two cannot diverge. The flag is passed to
    // the column lookup and decides whether rotted manure and compost may be told apart.
    void anteilzeilen(Kasten& kasten, const QString& anteil, const QString& beschriftung, bool rotteUndKompost)
    {
        DataSource dtrans;
        for (Recordset* r = transferzeilen(dtrans, anteil); r && !r->IsEOF(); r->MoveNext()) {
            kasten.Zeile([&] {
                const Variant name = (*r)["bezeichnung"].Value();
                if (!name.isNull())
                    text(1, 0, beschriftung + name.toString(), 10, Normal);
                const Spalte spalte = spalteDerArt((*r)["wdart"].Value(), rotteUndKompost);
                const Betrag a = ganz((*r)["menge"].Value().toDouble() * (*r)[anteil].Value().toDouble());
                m_feld[size_t(spalte)] += a;
                kg(OrganischX[size_t(spalte)], a, Normal);
            });
        }
    }

    // Lists the nitrogen of mineral fertiliser, from planned purchases or from what was applied,
    // and closes with the organic total to form the whole field nitrogen. No loss factor is
    // applied to the mineral part.
    void mineral()
    {
        oeffnenMitTest(4);
        const bool geplant = m_auswahl.geplant;
        Kasten kasten(m_blatt, {{0}, {175}, {115, 0, 8}, {135, 0, 8}, {155, 0, 8}}, [this, geplant] {
            m_blatt.y += 2;
            text(36, -0.5, QStringLiteral("N aus Mineraldünger"));
            if (geplant)
                text(39, 3.5, QStringLiteral("geplanter Zukauf"));
            else
                text(35, 3.5, QStringLiteral("ausgebrachte Mengen"));
            text(120, 0, QStringLiteral("Menge"), 8);
            text(121, 4, QStringLiteral("in kg"), 8);
            text(144, 0, QStringLiteral("N"), 8);
            text(142, 4, QStringLiteral("in %"), 8);
            text(164, 0, QStringLiteral("N"), 8);
            text(162, 4, QStringLiteral("in kg"), 8);
            m_blatt.y += 9;
            m_blatt.Regel();
        });
        m_mineral = {};
        // Both branches end here, so a row is printed and added with the same amount; callers hand
        // over `n` already rounded. Amount and percentage are only shown, not multiplied again.
        const auto posten = [&](const Variant& name, const Variant& menge, const Variant& prozent, Betrag n) {
            kasten.Zeile([&] {
                if (!name.isNull())
                    text(1, 0, name.toString(), 10, Normal);
                m_blatt.Zahl(134, 0, menge, KgMaske, Normal);
                m_blatt.Zahl(154, 0, prozent, HaMaske, Normal);
                kg(174, n, Normal);
            });
            m_mineral += n;
        };
        // Planned purchases carry their own percentage: 1000 kg at 27 per cent give 270 kg. The
        // two branches read different tables, and the codes differ with them: art = 2 marks
        // mineral fertiliser in Dtrans, art = 0 in Dünger.
        if (geplant) {
            DataSource dtrans;
            for (Recordset* r = oeffnen(dtrans, QStringLiteral("Dtrans"),
                                        QStringLiteral("Select bezeichnung, menge, Anfall1N from Dtrans where jahr = ? "
                                                       "and art = 2 and menge <> 0 and Anfall1N <> 0"),
                                        {Variant(int(m_auswahl.jahr))}, QStringLiteral("codierung"),
                                        QStringLiteral("nummer"));
                 r && !r->IsEOF(); r->MoveNext()) {
                const Variant menge = (*r)["menge"].Value();
                const Variant prozent = (*r)["Anfall1N"].Value();
                posten((*r)["bezeichnung"].Value(), menge, prozent,
                       ganz(menge.toDouble() * prozent.toDouble() / 100.0));
            }
        } else {
            DataSource duenger;
            for (Recordset* d = oeffnen(duenger, QStringLiteral("Dünger"),
                                        QStringLiteral("Select Lnummer, bezeichnung from Dünger where art = 0 and "
                                                       "n <> 0"),
                                        {}, QString(), QStringLiteral("nummer"));
                 d && !d->IsEOF(); d->MoveNext()) {
                // Sums what was applied of this one fertiliser within the selection. m_ungewogen
                // goes along to collect the items that could not be weighed, for the notice at the
                // end of the record; the planned branch does not touch it.
                const Ausbringung a =
                    AusgebrachteMenge(m_auswahl, (*d)["Lnummer"].Value(),
                                      CStr(Nz((*d)["bezeichnung"].Value(), QString())), QStringLiteral("N"), m_ungewogen);
                // Fertilisers that brought no nitrogen this year are not listed, though the table
                // holds them.
                if (a.naehrstoff == Betrag{})
                    continue;
                Betrag gerundet = a.naehrstoff;
                posten((*d)["bezeichnung"].Value(), a.menge, a.prozent(), RundenGanz(gerundet));
            }
        }
        kasten.Raum(24);
        summenzeile(kasten, QStringLiteral("Summe N aus Mineraldünger"), m_mineral);
        summenzeile(kasten, QStringLiteral("+Summe N aus organischen Düngern feldfallend"), m_feldSumme);
        summenzeile(kasten, QStringLiteral("=Gesamtsumme N feldfallend"), m_mineral + m_feldSumme);
        kasten.Schliessen();
    }

    // Reduces the field nitrogen to the part that acts within the year and adds the mineral
    // nitrogen in full. The carry-over row repeats m_feld as organisch() left it.
    void jahreswirkung()
    {
        oeffnenMitTest(6);
        Kasten kasten(m_blatt, organischeSpalten(24), [this] {
            m_blatt.y += 2;
            text(15, 1.5, QStringLiteral("Jahreswirksamer Stickstoff"));
            organischeKoepfe();
            m_blatt.y += 9;
            m_blatt.Regel();
        });
        spaltenzeile<7>(kasten, QStringLiteral("Übertrag Organischer N-Anfall feldfallend"), OrganischX, m_feld);
        kasten.Zeile([&] {
            text(1, 0, QStringLiteral("Faktor für Jahreswirkung"));
            for (size_t i = 0; i < OrganischX.size(); ++i)
                m_blatt.Zahl(OrganischX[i], 0, jahresfaktor(i), FaktorMaske, Fett);
        });
        std::array<Betrag, 7> jahr{};
        m_jahrOrganisch = {};
        // Works on a local array and leaves m_feld untouched. The factor comes on top of the field
        // losses: 870 kg at, say, 50 per cent gives 435. Each column is rounded before it is
        // added, so the total equals the printed subtotals.
        for (size_t i = 0; i < jahr.size(); ++i) {
            jahr[i] = ganz(m_feld[i].toDouble() * jahresfaktor(i));
            m_jahrOrganisch += jahr[i];
        }
        spaltenzeile<7>(kasten, QStringLiteral("Teilsummen organischer N jahreswirksam"), OrganischX, jahr);
        summenzeile(kasten, QStringLiteral("Gesamtsumme organischer N jahreswirksam"), m_jahrOrganisch);
        summenzeile(kasten, QStringLiteral("N aus Mineraldüngern"), m_mineral);
        summenzeile(kasten, QStringLiteral("Gesamtsumme N jahreswirksam"), m_jahrOrganisch + m_mineral);
        kasten.Schliessen();
    }

    // Credits the nitrogen left behind by the crops of the year before, grouped by crop. The sum
    // is stored in m_vorfrucht and later lowers the need.
    void vorfrucht()
    {
        oeffnenMitTest(7);
        Kasten kasten(m_blatt, {{0}, {145}, {175}, {85, 0, 8}, {115, 0, 8}}, [this] {
            m_blatt.y += 2;
            text(28, 1.5, QStringLiteral("N aus Vorfrucht"));
            text(90, 0, QStringLiteral("umgebrochene"), 8);
            text(91, 4, QStringLiteral("Fläche in ha"), 8);
            text(122, 0, QStringLiteral("Stickstoff"), 8);
            text(123, 4, QStringLiteral("in kg / ha"), 8);
            text(152, 0, QStringLiteral("Stickstoff"), 8);
            text(151, 4, QStringLiteral("in kg gesamt"), 8);
            m_blatt.y += 9;
            m_blatt.Regel();
        });
        m_vorfrucht = {};
        DataSource kulturen;
        DataSource anbau;
        // "exists" asks only whether the field piece carries a main crop again. A join would
        // return a plot once for each main-crop record of the following year and count its area
        // and nitrogen several times. The area credited is that of the earlier crop.
        for (Recordset* k = oeffnen(kulturen, QStringLiteral("Kulturen"),
                                    QStringLiteral("Select Lnummer, bezeichnung from Kulturen"), {}, QString(),
                                    QStringLiteral("nummer"));
             k && !k->IsEOF(); k->MoveNext()) {
            Betrag flaeche;
            Betrag stickstoff;
            // The previous year's main crops whose field piece bears a main crop again in the crop year.
            for (Recordset* a = oeffnen(
                     anbau, QStringLiteral("Anbau"),
                     QStringLiteral("Select teilfläche, VorfruchtwirkungN from Anbau where jahr = ? and variante = 0 "
                                    "and frucht = 1 and vorfruchtwirkungn <> 0 and kultur = ? and exists (select 1 "
                                    "from Anbau as Folge where Folge.variante = 0 and Folge.frucht = 1 and "
                                    "Folge.feldstücknummer = Anbau.feldstücknummer and Folge.jahr = ?)"),
                     {Variant(int(m_auswahl.jahr) - 1), (*k)["Lnummer"].Value(), Variant(int(m_auswahl.jahr))},
                     QStringLiteral("codierung1"), QStringLiteral("feldstücknummer"));
                 a && !a->IsEOF(); a->MoveNext()) {
                const auto teil = zahl(*a, QStringLiteral("teilfläche"));
                const auto wirkung = zahl(*a, QStringLiteral("VorfruchtwirkungN"));
                if (!teil)
                    continue;
                if (wirkung)
                    stickstoff += betrag(*teil * *wirkung);
                flaeche += betrag(*teil);
            }
            // Skips crops without a counted plot and at the same time keeps the division below
            // from dividing by zero.
            if (flaeche == Betrag{})
                continue;
            // The mean is weighted by area, and the kilograms are worked out again from the two
            // printed figures so that the row can be checked by hand. 2 ha at 30 and 1 ha at 20
            // make 80 kg on 3 ha, which prints 26.6667 per hectare, and 3 × 26.6667 rounds back to
            // 80.
            const Betrag jeHektar = betrag(stickstoff.toDouble() / flaeche.toDouble());
            const Betrag kilogramm = ganz(flaeche.toDouble() * jeHektar.toDouble());
            const Variant name = (*k)["bezeichnung"].Value();
            kasten.Zeile([&] {
                if (!name.isNull())
                    text(1, 0, name.toString(), 10, Normal);
                m_blatt.Zahl(114, 0, flaeche, HaMaske, Normal);
                m_blatt.Zahl(144, 0, jeHektar, QStringLiteral("###,##0.0000"), Normal);
                kg(174, kilogramm, Normal);
            });
            m_vorfrucht += kilogramm;
        }
        summenzeile(kasten, QStringLiteral("Summe N aus Vorfrucht"), m_vorfrucht);
        kasten.Schliessen();
    }

    // The level of a plot's yield by the crop's bounds; a bound that is 0 or empty is not tested.
    size_t ertragsstufe(Recordset& kultur, double ertrag) const
    {
        // Example with lower bound 40 and upper bounds 60 and 80: a yield of 35 is "niedrig", 40
        // and 59 are "mittel", 60 is "hoch 1" and 85 is "hoch 2". A lower bound is compared with
        // "<" and the others with ">=", so a yield exactly on a bound belongs to the level above
        // it.
        const auto& stufen = m_regeln.ertragsstufen;
        const auto grenze = [&](const Ertragsstufe& s) -> std::optional<double> {
            const auto g = zahl(kultur, s.grenzfeld);
            if (!g || *g == 0)
                return std::nullopt;
            return g;
        };
        // Index of the level without a bound field, which takes every yield that no bound claims.
        // It is found in the same pass as the lower bounds, and stays 0 if a rule set has no such
        // level.
        size_t ohneGrenze = 0;
        for (size_t i = 0; i < stufen.size(); ++i) {
            if (stufen[i].grenzfeld.isEmpty())
                ohneGrenze = i;
            else if (stufen[i].unterGrenze)
                if (const auto g = grenze(stufen[i]); g && ertrag < *g)
                    return i;
        }
        // Goes from the highest level down because a high yield meets several bounds: 85 reaches
        // both 60 and 80 and has to land in the level of 80. The levels must therefore be listed
        // with rising bounds.
        for (size_t i = stufen.size(); i-- > 0;)
            if (!stufen[i].grenzfeld.isEmpty() && !stufen[i].unterGrenze)
                if (const auto g = grenze(stufen[i]); g && ertrag >= *g)
                    return i;
        return ohneGrenze;
    }

    // Draws the last two boxes: the need of each crop by yield level, and the balance of
    // year-effective nitrogen against it. They share this method because the balance uses the need
    // total, which is not kept in a member.
    void bedarfUndSaldo()
    {
        oeffnenMitTest(8);
        const auto& stufen = m_regeln.ertragsstufen;
        std::vector<Kasten::Senkrechte> senkrechte{{0}, {175}, {100, 0, 8}, {85, 8, 8}, {160, 8, 8}};
        // Divides the 60 mm between 100 and 160 evenly among the levels. Five levels give lines at
        // 112, 124, 136 and 148, four give 115, 130 and 145. The positions in the rule sets are
        // chosen for these lines, so a changed number of levels needs new ones there.
        for (size_t i = 0; i + 1 < stufen.size(); ++i)
            senkrechte.push_back({100 + 60.0 / double(stufen.size()) * double(i + 1), 14, 8});
        Kasten kasten(m_blatt, senkrechte, [this, &stufen] {
            m_blatt.y += 2;
            text(27, 0, QStringLiteral("Kulturbezogener N-Bedarf"));
            text(120, 0, QStringLiteral("max. N-Bedarfswerte"));
            m_blatt.y += 6;
            m_blatt.Regel();
            m_blatt.y += 2;
            text(27, 1, QStringLiteral("Kultur/Nutzung"));
            m_blatt.y += 2;
            text(87, -2, QStringLiteral("Fläche"));
            text(88, 2, QStringLiteral("in ha"));
            text(120, -3, QStringLiteral("Ertragslage"));
            for (const Ertragsstufe& s : stufen)
                text(s.beschriftungX, 3, s.beschriftung, 9);
            text(160.5, -2, QStringLiteral("N-Menge"));
            text(163, 2, QStringLiteral("in kg"));
            m_blatt.Linie(100, m_blatt.y + 2, 160, m_blatt.y + 2);
            m_blatt.y += 8;
            m_blatt.Regel();
        });
        Betrag bedarf;
        DataSource kulturen;
        DataSource anbau;
        for (Recordset* k = oeffnen(kulturen, QStringLiteral("Kulturen"), QStringLiteral("Select * from Kulturen"), {},
                                    QString(), QStringLiteral("nummer"));
             k && !k->IsEOF(); k->MoveNext()) {
            std::vector<Betrag> flaechen(stufen.size());
            // "Erntegutmenge > 0" leaves out plots without a yield, Null included. The loop relies
            // on that, since it reads the yield without testing whether there is one.
            for (Recordset* a = hauptfruechte(anbau, QStringLiteral("Erntegutmenge, teilfläche"),
                                              QStringLiteral(" and kultur = ? and Erntegutmenge > 0"),
                                              {(*k)["Lnummer"].Value()});
                 a && !a->IsEOF(); a->MoveNext()) {
                const auto teil = zahl(*a, QStringLiteral("teilfläche"));
                if (teil)
                    flaechen[ertragsstufe(*k, *zahl(*a, QStringLiteral("Erntegutmenge")))] += betrag(*teil);
            }
            const Variant name = (*k)["bezeichnung"].Value();
            for (size_t i = 0; i < stufen.size(); ++i) {
                // A crop gets one row for each level in which it has area, so plots of the same
                // crop with different yields can appear in separate rows.
                if (flaechen[i] == Betrag{})
                    continue;
                // If the crop has no value for this level, the row shows its area only and nothing
                // is added to the need. Otherwise the rounded product counts: 3.5 ha at 135 kg are
                // 472.5, entered as 473.
                const auto je = zahl(*k, stufen[i].bedarfsfeld);
                const std::optional<Betrag> menge =
                    je ? std::optional<Betrag>(ganz(flaechen[i].toDouble() * *je)) : std::nullopt;
                kasten.Zeile([&] {
                    if (!name.isNull())
                        text(1, 0, name.toString(), 10, Normal);
                    m_blatt.Zahl(99, 0, flaechen[i], HaMaske, Normal);
                    if (je)
                        kg(stufen[i].x, *je, Normal);
                    if (menge)
                        kg(174, *menge, Normal);
                });
                if (menge)
                    bedarf += *menge;
            }
        }
        const Betrag hoechstbedarf = bedarf - m_vorfrucht;
        kasten.Raum(24);
        summenzeile(kasten, QStringLiteral("Gesamtbetrieblicher Stickstoffbedarf in kg"), bedarf);
        summenzeile(kasten, QStringLiteral("- Summe N aus Vorfrucht"), -m_vorfrucht);
        summenzeile(kasten, QStringLiteral("= max. gesamtbetrieblicher N-Bedarf minus Vorfrucht"), hoechstbedarf);
        kasten.Schliessen();

        oeffnenMitTest(9);
        Kasten saldokasten(m_blatt, {{0}, {175}, {160, 0, 16}}, {}, 10);
        const Betrag wirksam = m_jahrOrganisch + m_mineral;
        // The same as the effective nitrogen less hoechstbedarf. With a need of 5000, a pre-crop
        // credit of 300 and 4800 kg effective, the most allowed is 4700 and the balance is 100.
        // The calculation is exact because its terms are sums of rounded rows.
        const Betrag saldo = wirksam - bedarf + m_vorfrucht;
        // A balance of exactly zero still counts as kept; only a positive one turns red and
        // selects the other verdict.
        const bool ueber = saldo > Betrag{};
        summenzeile(saldokasten, QStringLiteral("Jahreswirksamer Stickstoff am Betrieb"), wirksam);
        summenzeile(saldokasten, QStringLiteral("- max. gesamtbetrieblicher N-Bedarf minus Vorfrucht"), hoechstbedarf);
        saldokasten.Zeile([&] {
            text(1, 0, QStringLiteral("= N-Saldo gesamtbetrieblich"));
            kg(174, saldo, Fett, ueber ? FarbeRot : Fenstertextfarbe);
        });
        saldokasten.Zeile([&] {
            text(1, 0, ueber ? m_regeln.saldoUeberschritten : m_regeln.saldoEingehalten, 10, Fett,
                 ueber ? FarbeRot : Fenstertextfarbe);
        });
        saldokasten.Schliessen();
    }

    const Stickstoffregeln& m_regeln;
    Stickstoffauswahl m_auswahl;
    Aufzeichnungsblatt m_blatt;
    Wirkungstabelle m_wirkung;

    // Area of all main crops of the year, before the deduction of crops that are not fertilisable;
    // m_duengungswuerdig is what remains after it.
    Betrag m_ln;
    Betrag m_duengungswuerdig;
    Betrag m_gve;   // head count × livestock units over every livestock row, unrounded
    // Cattle, pig and poultry slurry, liquid manure, solid manure and deep-litter manure, in the
    // order of the printed columns. The first five places agree with Spalte; index 5 does not,
    // where Spalte has Rottemist, so this array must not be indexed with a Spalte beyond Mist.
    std::array<Betrag, 6> m_tier{};
    Betrag m_tierSumme;
    // Indexed by Spalte up to Mist, in rounded kilograms at the store.
    std::array<Betrag, 5> m_transfer{};
    Betrag m_transferSumme;
    // Indexed by the full Spalte. Holds store nitrogen while organisch() collects its rows and
    // field nitrogen once that section is finished.
    std::array<Betrag, 7> m_feld{};
    Betrag m_feldSumme;
    Betrag m_mineral;
    Betrag m_jahrOrganisch;
    Betrag m_vorfrucht;
    // Filled by mineral() when applied amounts are used, and read by zeichnen() after the last
    // box.
    UngewogenePosten m_ungewogen;
};

} // namespace

// Built on the first call and then shared by reference for the rest of the program, which is what
// lets the report keep only a reference. The values are given by position, so they depend on the
// field order of Stickstoffregeln, Hektarkontrolle and Ertragsstufe; a field inserted in one of
// these shifts all that follow.
const Stickstoffregeln& CCStickstoffregeln()
{
    static const Stickstoffregeln regeln{
        QStringLiteral("              Cross Compliance Stickstoffdüngung"),
        {150, 150, 200, 150, 100, 200, 0, 100, 100, 180},
        {QStringLiteral("Kontrolle: N-Anfall am Lager/ha LN"), 60, QStringLiteral("Summe N-Anfall Tierhaltung"), 18,
         QStringLiteral("incl WD-Transfer in kg N"), 21, 170, 230, QStringLiteral("CC-Richtlinien eingehalten!"),
         QStringLiteral("Ausnahmeantrag erforderlich!"), QStringLiteral("CC-Richtlinien nicht eingehalten!")},
        {QStringLiteral("Kontrolle: Feldfallender Stickstoff/ha LN lt. CC"), 50,
         QStringLiteral("Gesamtsumme N feldfallend"), 20, QStringLiteral("in kg N"), 33, 175, 210,
         QStringLiteral("CC-Richtlinien eingehalten!"), QStringLiteral("Stickstoffzehrende Fruchtfolge erforderlich!"),
         QStringLiteral("Wasserrechtliche Bewilligung erforderlich!")},
        QString(),
        {{QStringLiteral("niedrig"), 101, QStringLiteral("NCC"), 111, QStringLiteral("Ertragvon"), true},
         {QStringLiteral("mittel"), 113.5, QStringLiteral("NCC2"), 123, QString(), false},
         {QStringLiteral("hoch 1"), 125, QStringLiteral("NCC3"), 135, QStringLiteral("Ertragbis"), false},
         {QStringLiteral("hoch 2"), 137, QStringLiteral("NCC4"), 147, QStringLiteral("Ertragbis1"), false},
         {QStringLiteral("hoch 3"), 149, QStringLiteral("NCC5"), 159, QStringLiteral("Ertragbis2"), false}},
        QStringLiteral("Düngervorgaben eingehalten."),
        QStringLiteral("Düngervorgaben NICHT eingehalten!"),
    };
    return regeln;
}

// Starts from a copy of the Cross Compliance set, so the page limits and the two standard checks
// per hectare are the same in both. A change to those values in the other set reaches this record
// too, while everything assigned below is its own.
const Stickstoffregeln& Oepul2007Stickstoffregeln()
{
    static const Stickstoffregeln regeln = [] {
        Stickstoffregeln r = CCStickstoffregeln();
        r.titel = QStringLiteral("                Stickstoffdüngung im ÖPUL 2007");
        r.wirkungsprogramm = QStringLiteral("OEPUL2007");
        // Four levels instead of five, each reading its need from a different field of the crop
        // than the other set does, but with the same bound fields. The box of the need adapts its
        // verticals to this number by itself.
        r.ertragsstufen = {
            {QStringLiteral("niedrig"), 101, QStringLiteral("NÖPUL"), 114, QStringLiteral("Ertragvon"), true},
            {QStringLiteral("mittel"), 117, QStringLiteral("NÖPUL2"), 129, QString(), false},
            {QStringLiteral("hoch 1"), 132, QStringLiteral("NÖPUL3"), 144, QStringLiteral("Ertragbis"), false},
            {QStringLiteral("hoch 2"), 147, QStringLiteral("NÖPUL4"), 159, QStringLiteral("Ertragbis1"), false}};
        r.saldoEingehalten = QStringLiteral("Düngervorgaben im ÖPUL eingehalten.");
        r.saldoUeberschritten = QStringLiteral("Düngervorgaben im ÖPUL NICHT eingehalten!");
        const QString moeglich = QStringLiteral("Teilnahme BIO / UBAG möglich!");
        const QString unmoeglich = QStringLiteral("Teilnahme BIO / UBAG nicht möglich!");
        // Both limits are 2, so there are only two outcomes and the text between them stays empty.
        // zweiStellen makes the comparison run on two decimals: 2.00 is kept, 2.01 is not, whereas
        // whole numbers would let 2.4 pass as 2.
        Hektarkontrolle gve{QStringLiteral("Kontrolle: max. 2GVE / ha LN"), 60, QStringLiteral("Summe GVE"), 45,
                            QString(), 0, 2, 2, moeglich, QString(), unmoeglich};
        gve.quotientKopf = QStringLiteral("GVE/ha");
        gve.quotientKopfX = 159;
        gve.zweiStellen = true;
        r.gvekontrolle = Zusatzkontrolle{200, gve};
        // The area captions are replaced because this check is divided by the fertilisable area,
        // as zeichnen() passes it. Here too the limits coincide, at 150, and the figures are
        // compared as whole kilograms.
        Hektarkontrolle bio{QStringLiteral("Kontrolle: max 150 kg N /ha LN für BIO / UBAG"), 50,
                            QStringLiteral("Summe feldfallender Stickstoff"), 19, QStringLiteral("am Betrieb in kg"),
                            28, 150, 150, moeglich, QString(), unmoeglich};
        bio.flaecheZeile1 = QStringLiteral("   Düngungswürdige");
        bio.flaecheZeile2 = QStringLiteral("   Fläche in ha");
        r.duengungskontrolle = Zusatzkontrolle{200, bio};
        return r;
    }();
    return regeln;
}

// A fresh object for each call, so no total of an earlier run can carry over. It lives until
// zeichnen() returns, and an exception from a section passes on to the caller.
void StickstoffberichtZeichnen(Application& app, const Stickstoffregeln& regeln, const Stickstoffauswahl& auswahl)
{
    Stickstoffbericht(app, regeln, auswahl).zeichnen();
}

} // namespace fq
