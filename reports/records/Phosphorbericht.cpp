/*
 * Draws a farm's phosphate balance for one year: the supply from farm manure and mineral
 * fertiliser, the supply per hectare, the crops' need and the verdict on the difference.
 * PhosphorberichtZeichnen builds a Phosphorbericht and calls zeichnen, which draws the boxes from
 * top to bottom. The two supply boxes and the need box leave their sums in members that the later
 * boxes read, so the order of drawing is also the order of calculation. The need depends on each
 * plot's soil class, for which BodenuntersuchungSuchen finds the newest usable analysis, and on
 * its yield level. Titles, page limits, surcharges and verdict texts come from a Phosphorregeln,
 * so one drawing serves both sets of rules.
 */
#include "reports/records/Phosphorbericht.h"

#include "checks/kontrollen.h"
#include "data/Datenzugriff.h"
#include "data/Einheitgewicht.h"
#include "data/Rechenhilfen.h"
#include "platform/db/DataSource.h"
#include "platform/runtime/Conversions.h"
#include "platform/runtime/ErrorTable.h"
#include "platform/runtime/RuntimeError.h"
#include "reports/records/Aufzeichnungsblatt.h"
#include "reports/records/Aufzeichnungsrechnung.h"
#include "ui/Texte.h"

#include <algorithm>
#include <memory>

namespace fq {

namespace {

using namespace aufzeichnung;

// Two decimals, used for areas in hectares as well as for percentages.
const QString ProzentMaske = QStringLiteral("###,##0.00");

// Both ends of the span are searched, so it covers seven calendar years: for 2010 it runs from
// 2004 to 2010.
constexpr int Suchjahre = 6;
// The highest running number considered in the earlier years, and in the report year too when the
// plot has no running number of its own.
constexpr int HoechsteLaufnummer = 5;

// The soil content classes and yield levels of the need table, in the order of its rows.
const std::array<QString, 5> Klassen{QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C"),
                                     QStringLiteral("D"), QStringLiteral("E")};
// The values index Klassen and the first dimension of the areas in bedarf(), and klasse() casts a
// position in Klassen back to this type. Both orders must stay the same.
enum Klasse { A, B, C, D, E };
// Printed in the yield column and indexed by Ertragslage, so the order must match that enum.
const std::array<QString, 3> Ertragslagen{QStringLiteral("niedrig"), QStringLiteral("mittel"),
                                          QStringLiteral("hoch")};
// The need fields of a Kulturen row, indexed by Ertragslage. Class C reads the field of its own
// yield level, classes A and B start from the middle one.
const std::array<QString, 3> Bedarfsfelder{QStringLiteral("PÖPUL"), QStringLiteral("PÖPUL2"),
                                           QStringLiteral("PÖPUL3")};
enum Ertragslage { Niedrig, Mittel, Hoch };

// One object serves one drawing: nothing here empties m_ungewogen again, so a second zeichnen()
// would carry over the notes of the first.
class Phosphorbericht {
public:
    Phosphorbericht(Application& app, const Phosphorregeln& regeln, const Phosphorauswahl& auswahl)
        : m_regeln(regeln), m_auswahl(auswahl), m_blatt(app, Blattformat{false, regeln.titel})
    {
    }

    void zeichnen()
    {
        m_blatt.Kopfblock(m_auswahl.jahrText);
        wirtschaftsduenger();
        m_blatt.Seitentest(m_regeln.seitengrenzeMineral);
        mineralduenger();
        zufuhr();
        m_blatt.NeueSeite();
        bedarf();
        m_blatt.Seitentest(m_regeln.seitengrenzeSaldo);
        saldo();
        // The fertiliser that could not be weighed qualifies the verdicts above it.
        m_blatt.Hinweis(m_ungewogen.hinweis());
        m_blatt.Ende();
    }

private:
    // --- drawing helpers -------------------------------------------------------------------------------------

    void text(double x, double dy, const QString& t, std::int16_t stil = Fett, std::uint32_t farbe = Fenstertextfarbe)
    {
        m_blatt.Text(x, dy, t, 10, stil, farbe);
    }
    void kg(double x, const Variant& wert, std::int16_t stil = Fett, std::uint32_t farbe = Fenstertextfarbe)
    {
        m_blatt.Zahl(x, 0, wert, KgMaske, stil, farbe);
    }
    // Prints a sum without adding to one; the caller keeps the total.
    void summenzeile(Kasten& kasten, const QString& beschriftung, Betrag wert)
    {
        kasten.Zeile([&] {
            text(1, 0, beschriftung);
            kg(174, wert);
        });
    }

    // --- supply ----------------------------------------------------------------------------------------------

    // A box of fertiliser rows: name, quantity in kg, phosphorus in per cent and in kg, and the sum row.
    class Duengerkasten {
    public:
        // The heading lambda is handed on to the Kasten, so it holds its own copies of the texts
        // and refers to the report, which outlives the box. herkunftX places the second heading
        // line by its length: 39 for the shorter planned texts, 35 for the longer "ausgebrachte
        // Mengen".
        Duengerkasten(Phosphorbericht& bericht, const QString& titel, const QString& herkunft, double herkunftX)
            : m_bericht(bericht),
              m_kasten(bericht.m_blatt, {{0}, {175}, {115, 0, 8}, {135, 0, 8}, {155, 0, 8}},
                       [&bericht, titel, herkunft, herkunftX] {
                           Aufzeichnungsblatt& b = bericht.m_blatt;
                           b.y += 2;
                           bericht.text(36, -0.5, titel);
                           bericht.text(herkunftX, 3.5, herkunft);
                           bericht.text(120, 0, QStringLiteral("Menge"));
                           bericht.text(123, 4, QStringLiteral("kg"));
                           // The contents of fertilisers and manure are phosphate, P2O5.
                           bericht.text(141, 0, QStringLiteral("P2O5"));
                           bericht.text(144, 4, QStringLiteral("%"));
                           bericht.text(161, 0, QStringLiteral("P2O5"));
                           bericht.text(164, 4, QStringLiteral("kg"));
                           b.y += 9;
                           b.Regel();
                       })
        {
        }

        // Without a value in p the row is still drawn, but its last cell stays empty and the sum
        // is unchanged. What is added is the same amount the row shows, so the sum agrees with the
        // column above it.
        void posten(const Variant& name, const Variant& menge, const Variant& prozent, std::optional<Betrag> p)
        {
            m_kasten.Zeile([&] {
                if (!name.isNull())
                    m_bericht.text(1, 0, name.toString(), Normal);
                m_bericht.m_blatt.Zahl(134, 0, menge, KgMaske, Normal);
                m_bericht.m_blatt.Zahl(154, 0, prozent, ProzentMaske, Normal);
                if (p)
                    m_bericht.kg(174, *p, Normal);
            });
            if (p)
                m_summe += *p;
        }
        // The applied amounts of the fertilisers `duengerSql` lists, one row each that brings phosphorus.
        void ausgebracht(const QString& duengerSql)
        {
            // Declared outside the loop because the recordset pointer belongs to it and must stay
            // valid until the last row.
            DataSource duenger;
            for (Recordset* d = oeffnen(duenger, m_bericht.m_auswahl, QStringLiteral("Dünger"), duengerSql, {},
                                        QString(), QStringLiteral("nummer"));
                 d && !d->IsEOF(); d->MoveNext()) {
                // m_ungewogen goes along to collect the applications that cannot be weighed;
                // zeichnen() prints them as a note under the verdict.
                const Ausbringung a =
                    AusgebrachteMenge(m_bericht.m_auswahl, (*d)["Lnummer"].Value(),
                                      CStr(Nz((*d)["bezeichnung"].Value(), QString())), QStringLiteral("p"),
                                      m_bericht.m_ungewogen);
                // The query picks fertilisers by their content, not by their use, so one that was
                // not applied in the chosen range arrives here with nothing and gets no row.
                if (a.naehrstoff == Betrag{})
                    continue;
                // The rounding gets a copy, so a.prozent() works from the unrounded amount
                // whichever argument is evaluated first.
                Betrag p = a.naehrstoff;
                posten((*d)["bezeichnung"].Value(), a.menge, a.prozent(), RundenGanz(p));
            }
        }
        // Must be the last call on the box: it draws the sum row while the box is still open,
        // closes it and hands the total to the report.
        Betrag schliessen(const QString& summentext)
        {
            m_bericht.summenzeile(m_kasten, summentext, m_summe);
            m_kasten.Schliessen();
            return m_summe;
        }

    private:
        Phosphorbericht& m_bericht;
        Kasten m_kasten;
        Betrag m_summe;
    };

    void wirtschaftsduenger()
    {
        // Separate from the `geplant` choice of the mineral box, so planned manure can stand
        // beside applied mineral fertiliser and the other way round.
        const bool geplant = m_auswahl.geplanterAnfall;
        Duengerkasten kasten(*this, QStringLiteral("P aus Wirtschaftsdünger"),
                             geplant ? QStringLiteral("geplanter Anfall") : QStringLiteral("ausgebrachte Mengen"),
                             geplant ? 39 : 35);
        const QString duengerSql = QStringLiteral("Select * from Dünger where art > 0 and p <> 0");
        if (geplant) {
            // The yearly accumulation kept with each farm manure: one value per fertiliser, whatever the year.
            DataSource duenger;
            // The comparisons with 0 also drop rows whose field is null, which is why anfall and p
            // are used below without a test. Through the inner join, a manure whose unit has no
            // row in Einheiten does not appear.
            for (Recordset* d = oeffnen(duenger, m_auswahl, QStringLiteral("Dünger"),
                                        QStringLiteral("Select Dünger.bezeichnung, Dünger.anfall, Dünger.p, "
                                                       "Einheiten.faktor, Einheiten.Kurzbezeichnung from Dünger inner join Einheiten on "
                                                       "Dünger.einheit = Einheiten.Lnummer where Dünger.art > 0 and "
                                                       "Dünger.p <> 0 and Dünger.anfall <> 0"),
                                        {}, QString(), QStringLiteral("Dünger.nummer"));
                 d && !d->IsEOF(); d->MoveNext()) {
                const auto anfall = zahl(*d, QStringLiteral("anfall"));
                const auto p = zahl(*d, QStringLiteral("p"));
                const Einheitangabe einheit = EinheitLesen(*d);
                // Gets the factor even when it is empty, so that a manure in a unit without a
                // weight can be named in the closing note. Such a row then has neither a quantity
                // nor kilograms and adds nothing to the sum.
                UngewogenMerken(einheit.faktor, {p}, CStr(Nz((*d)["bezeichnung"].Value(), QString())), einheit.kurz,
                                m_ungewogen);
                const auto faktor = einheit.faktor;
                const Variant menge = faktor ? Variant(betrag(*anfall * *faktor)) : Variant::null();
                // The factor turns the unit into kilograms: 200 units of 1000 kg at 0.2 per cent
                // give 200 * 0.2 / 100 * 1000 = 400 kg.
                const std::optional<Betrag> kilogramm =
                    faktor ? std::optional<Betrag>(ganz(*anfall * *p / 100.0 * *faktor)) : std::nullopt;
                kasten.posten((*d)["bezeichnung"].Value(), menge, *p, kilogramm);
            }
        } else {
            kasten.ausgebracht(duengerSql);
        }
        m_wirtschaftsduenger = kasten.schliessen(QStringLiteral("Summe P aus Wirtschaftsdünger"));
    }

    // Works like the manure box, but the planned figures come from the purchases of the year in
    // Dtrans instead of the fertiliser rows.
    void mineralduenger()
    {
        const bool geplant = m_auswahl.geplant;
        Duengerkasten kasten(*this, QStringLiteral("P aus Mineraldünger"),
                             geplant ? QStringLiteral("geplanter Zukauf") : QStringLiteral("ausgebrachte Mengen"),
                             geplant ? 39 : 35);
        if (geplant) {
            // A purchase's quantity is kilograms.
            DataSource dtrans;
            for (Recordset* r = oeffnen(dtrans, m_auswahl, QStringLiteral("Dtrans"),
                                        QStringLiteral("Select bezeichnung, menge, Anfall1P from Dtrans where jahr = ? "
                                                       "and art = 2 and menge <> 0 and Anfall1P <> 0"),
                                        {Variant(int(m_auswahl.jahr))}, QStringLiteral("codierung"),
                                        QStringLiteral("nummer"));
                 r && !r->IsEOF(); r->MoveNext()) {
                const Variant menge = (*r)["menge"].Value();
                const Variant prozent = (*r)["Anfall1P"].Value();
                // No unit factor is needed here: 5000 kg at 18 per cent give 900 kg. The query has
                // already left out rows with an empty quantity or content.
                kasten.posten((*r)["bezeichnung"].Value(), menge, prozent,
                              ganz(menge.toDouble() * prozent.toDouble() / 100.0));
            }
        } else {
            kasten.ausgebracht(QStringLiteral("Select * from Dünger where art = 0 and p <> 0"));
        }
        m_mineral = kasten.schliessen(QStringLiteral("Summe P aus Mineraldünger"));
    }

    // The main crops of the year's plan whose crop exists, as the supply per hectare and the need count them.
    Recordset* hauptfruechte(DataSource& quelle, const QString& weitere, QList<Variant> werte)
    {
        // The year belongs to the first placeholder of the statement. Conditions in `weitere` are
        // appended behind it, so their values must follow in the order of their own placeholders.
        werte.prepend(Variant(int(m_auswahl.jahr)));
        return oeffnen(quelle, m_auswahl, QStringLiteral("Anbau"),
                       QStringLiteral("Select * from Anbau where jahr = ? and variante = 0 and frucht = 1%1").arg(weitere),
                       werte, QStringLiteral("codierung1"), QStringLiteral("Lnummer"));
    }

    // Needs both supply sums, so it runs after the two fertiliser boxes. The area is restricted to
    // plots whose crop has a row in Kulturen because bedarf() goes crop by crop and cannot reach
    // any others; 1200 kg on 40 ha print as 30 kg per hectare.
    void zufuhr()
    {
        Betrag flaeche;
        DataSource anbau;
        for (Recordset* a = hauptfruechte(anbau, QStringLiteral(" and kultur in (select Lnummer from Kulturen)"), {});
             a && !a->IsEOF(); a->MoveNext())
            if (const auto ha = zahl(*a, QStringLiteral("teilfläche")))
                flaeche += betrag(*ha);

        Kasten kasten(m_blatt, {{0}, {155}, {175}}, {});
        const Betrag zufuhr = m_wirtschaftsduenger + m_mineral;
        summenzeile(kasten, QStringLiteral("Summe P aus Wirtschaftsdünger und Mineraldünger"), zufuhr);
        kasten.Zeile([&] {
            text(1, 0, QStringLiteral("Summe P pro ha"));
            m_blatt.Text(154, 0, QStringLiteral("Fläche: ") + Format(Variant(flaeche), ProzentMaske)
                                     + QStringLiteral(" ha"),
                         -10, Fett);
            // Without area there is nothing to divide by.
            kg(174, flaeche == Betrag{} ? Betrag{} : ganz(zufuhr.toDouble() / flaeche.toDouble()));
        });
        kasten.Schliessen();
    }

    // --- need ------------------------------------------------------------------------------------------------

    // A plot's yield level by its crop's bounds; a bound that is 0 or empty is not tested.
    static Ertragslage ertragslage(Recordset& kultur, std::optional<double> ertrag)
    {
        // A missing yield, or one of 0 or less, says nothing about the level and counts as middle.
        if (!ertrag || *ertrag <= 0)
            return Mittel;
        const auto grenze = [&](const QString& feld) -> std::optional<double> {
            const auto g = zahl(kultur, feld);
            return g && *g != 0 ? g : std::nullopt;
        };
        // The lower bound itself belongs to the middle level, the upper one to the high level.
        // With bounds of 50 and 70, a yield of 49 is low, 50 is middle and 70 is high.
        if (const auto von = grenze(QStringLiteral("Ertragvon")); von && *ertrag < *von)
            return Niedrig;
        if (const auto bis = grenze(QStringLiteral("Ertragbis")); bis && *ertrag >= *bis)
            return Hoch;
        return Mittel;
    }

    // The class bounds of row 2 (arable land) or 4 (any other usage), read once per run; a farm that lost the
    // row cannot be placed and ends the run.
    Recordset& klassengrenzen(bool acker)
    {
        // Slot 0 holds the arable row, slot 1 the row for other usages. klasse() asks once per
        // plot with an analysis, so the open source is kept instead of being read again.
        std::unique_ptr<DataSource>& quelle = m_grenzen[acker ? 0 : 1];
        if (!quelle) {
            // Opened in a local first, so a failed read leaves the slot empty and not filled with
            // a source that has no row.
            auto neu = std::make_unique<DataSource>();
            const int nummer = acker ? 2 : 4;
            if (!oeffnen(*neu, m_auswahl, QStringLiteral("Bodengehaltsklassen"),
                         QStringLiteral("Select * from Bodengehaltsklassen where Nummer = ?"), {Variant(nummer)}))
                raise(err::DbNoCurrentRecord, TextHolen(QStringLiteral("Phosphorbericht"),
                                                        QStringLiteral("Bodengehaltsklassen"), QString(),
                                                        QStringLiteral("zeilefehlt"))
                                                  .arg(nummer));
            quelle = std::move(neu);
        }
        return quelle->recordset();
    }

    Klasse klasse(const Variant& feldstueck, const Variant& laufnummer, bool acker)
    {
        const auto analyse = BodenuntersuchungSuchen(feldstueck, laufnummer, m_auswahl.jahr);
        // Without an analysis the plot counts as class C.
        if (!analyse)
            return C;
        Recordset& grenzen = klassengrenzen(acker);
        const QString k =
            Gehaltsklasse([&](const QString& feld) { return grenzen[feld].Value(); }, u"P", analyse->p1);
        // The position in Klassen is the enum value: "C" stands at index 2, which is C.
        return Klasse(std::find(Klassen.begin(), Klassen.end(), k) - Klassen.begin());
    }

    // The need per hectare of a class and yield level, stepped to 5 kg; nothing when the need field is empty.
    std::optional<Betrag> jeHektar(Recordset& kultur, Klasse k, Ertragslage stufe, bool acker) const
    {
        // Rich soils need nothing. This is a real zero that is printed, unlike the empty result
        // below, which leaves the cells blank.
        if (k == D || k == E)
            return Betrag{};
        std::optional<double> wert;
        if (k == C) {
            wert = zahl(kultur, Bedarfsfelder[stufe]);
        } else if (const auto mittel = zahl(kultur, Bedarfsfelder[Mittel])) {
            // For A and B the plot's own yield level has no influence: the middle need is
            // multiplied by a percentage, the first of the pair for arable land, the second for
            // other usages. With 150, a middle need of 60 kg becomes 90 kg.
            const auto& zuschlag = k == A ? m_regeln.zuschlagA : m_regeln.zuschlagB;
            wert = *mittel / 100.0 * zuschlag[acker ? 0 : 1];
        }
        if (!wert)
            return std::nullopt;
        Betrag b = betrag(*wert);
        return FuenferStufe(b);
    }

    // Goes through the crops, gathers each crop's plot areas by soil class and yield level, and
    // prints one row per combination that has area. Plots are therefore not listed singly: two
    // plots of 3 and 2 ha in class C at middle yield appear as one row of 5 ha.
    void bedarf()
    {
        const std::vector<Kasten::Senkrechte> senkrechte{{0},        {175},       {85, 8, 8}, {100, 8, 8},
                                                         {118, 8, 8}, {136, 8, 8}, {154, 8, 8}};
        Kasten kasten(m_blatt, senkrechte, [this] {
            m_blatt.y += 2;
            text(1, 0, QStringLiteral("Kulturbezogener P-Bedarf"));
            m_blatt.y += 6;
            m_blatt.Regel();
            m_blatt.y += 2;
            text(27, 1, QStringLiteral("Kultur/Nutzung"));
            m_blatt.y += 2;
            text(87, -2, QStringLiteral("Fläche"));
            text(88, 2, QStringLiteral("in ha"));
            text(102, -2, QStringLiteral("Ertrags-"));
            text(105, 2, QStringLiteral("lage"));
            text(120, -2, QStringLiteral("Gehalts-"));
            text(121.5, 2, QStringLiteral("klasse"));
            // The crops' need is phosphate, P2O5, as the supply above.
            text(136.9, -2, QStringLiteral("Bedarf kg"));
            text(138, 2, QStringLiteral("P2O5/ha"));
            text(159, -2, QStringLiteral("Menge"));
            text(157.5, 2, QStringLiteral("kg P2O5"));
            m_blatt.y += 8;
            m_blatt.Regel();
        });
        m_bedarf = {};
        DataSource kulturen;
        DataSource anbau;
        for (Recordset* k = oeffnen(kulturen, m_auswahl, QStringLiteral("Kulturen"),
                                    QStringLiteral("Select * from Kulturen"), {}, QString(), QStringLiteral("nummer"));
             k && !k->IsEOF(); k->MoveNext()) {
            const Variant nutzung = (*k)["Nutzungsart"].Value();
            // Only a stored 0 is arable land; an empty usage counts as other. The choice decides
            // both the row of class bounds and the surcharge.
            const bool acker = !nutzung.isNull() && nutzung.toLong() == 0;
            // Starts at zero for each crop, indexed by class and then by yield level.
            std::array<std::array<Betrag, 3>, 5> flaechen{};
            for (Recordset* a = hauptfruechte(anbau, QStringLiteral(" and kultur = ?"), {(*k)["Lnummer"].Value()});
                 a && !a->IsEOF(); a->MoveNext()) {
                const auto teil = zahl(*a, QStringLiteral("teilfläche"));
                // A plot without an area could not add to any row, so its soil analysis is not
                // looked up either.
                if (!teil)
                    continue;
                const Klasse kl = klasse((*a)["feldstück"].Value(), (*a)["kulturlaufnummer"].Value(), acker);
                flaechen[kl][ertragslage(*k, zahl(*a, QStringLiteral("Erntegutmenge")))] += betrag(*teil);
            }
            const Variant name = (*k)["bezeichnung"].Value();
            // Up to 15 rows per crop, ordered from class A to E and within a class from low to
            // high yield.
            for (int kl = A; kl <= E; ++kl)
                for (int stufe = Niedrig; stufe <= Hoch; ++stufe) {
                    const Betrag flaeche = flaechen[size_t(kl)][size_t(stufe)];
                    if (flaeche == Betrag{})
                        continue;
                    const auto je = jeHektar(*k, Klasse(kl), Ertragslage(stufe), acker);
                    // An empty need field leaves both value cells empty and adds nothing.
                    const Betrag menge = je ? ganz(flaeche.toDouble() * je->toDouble()) : Betrag{};
                    kasten.Zeile([&] {
                        if (!name.isNull())
                            text(1, 0, name.toString(), Normal);
                        m_blatt.Zahl(99, 0, flaeche, ProzentMaske, Normal);
                        text(102, 0, Ertragslagen[size_t(stufe)], Normal);
                        text(126, 0, Klassen[size_t(kl)], Normal);
                        if (je) {
                            m_blatt.Zahl(153, 0, *je, KgMaske, Normal);
                            kg(174, menge, Normal);
                        }
                    });
                    m_bedarf += menge;
                }
        }
        summenzeile(kasten, QStringLiteral("Summe P-Bedarf in kg P2O5"), m_bedarf);
        kasten.Schliessen();
    }

    // Must come after the supply boxes and bedarf(), whose three sums it reads.
    void saldo()
    {
        Kasten kasten(m_blatt, {{0}, {175}}, {}, 10);
        const Betrag saldo = m_wirtschaftsduenger + m_mineral - m_bedarf;
        // A balance of exactly zero still keeps the rules: 2100 kg supplied against 2100 kg needed
        // passes, 1 kg more turns both the balance and the verdict red.
        const bool ueber = saldo > Betrag{};
        const std::uint32_t farbe = ueber ? FarbeRot : Fenstertextfarbe;
        kasten.Zeile([&] {
            text(1, 0, QStringLiteral("P-Saldo gesamtbetrieblich"));
            kg(174, saldo, Fett, farbe);
        });
        kasten.Zeile([&] {
            text(1, 0, ueber ? m_regeln.saldoUeberschritten : m_regeln.saldoEingehalten, Fett, farbe);
        });
        kasten.Schliessen();
    }

    // Held by reference, so the rules must outlive the report; the two rule functions below return
    // static objects that do. The selection is copied.
    const Phosphorregeln& m_regeln;
    Phosphorauswahl m_auswahl;
    Aufzeichnungsblatt m_blatt;

    // Kilograms of P2O5, as are the next two. Each is set by the method that draws its box and
    // counts for nothing before that.
    Betrag m_wirtschaftsduenger;
    Betrag m_mineral;
    Betrag m_bedarf;
    UngewogenePosten m_ungewogen;
    // Both slots stay null until a plot of their usage is first classified.
    std::array<std::unique_ptr<DataSource>, 2> m_grenzen;
};

} // namespace

// Returns the newest analysis of the field piece that carries a date, together with its stored P
// value, or nothing. Only rows of variant 0 with düngerplanung = 1 are considered.
std::optional<Bodenuntersuchung> BodenuntersuchungSuchen(const Variant& feldstueck, const Variant& kulturlaufnummer,
                                                        std::int16_t jahr)
{
    // One read of the years searched, newest first, from the highest running number down; it stands for one
    // query per year and running number that looks at its first record only.
    DataSource anbau;
    OeffnenOptionen o;
    o.werte = {feldstueck, Variant(int(jahr) - Suchjahre), Variant(int(jahr))};
    // The loop relies on this sorting: it takes the first match as the newest, and it recognises
    // repeated records because equal years and running numbers follow one another. Lnummer decides
    // which of them comes first.
    if (!DatenOeffnen(QStringLiteral("Anbau"), anbau,
                      QStringLiteral("Select Lnummer, jahr, kulturlaufnummer, Datum1, P1 from Anbau where feldstück = ? "
                                     "and variante = 0 and düngerplanung = 1 and jahr >= ? and jahr <= ? and "
                                     "kulturlaufnummer >= 1 order by jahr desc, kulturlaufnummer desc, Lnummer"),
                      o))
        return std::nullopt;
    // In the report year an analysis kept with a later crop than the plot's own must not count.
    // With own number 2 in 2010, the search visits 2010/2 and 2010/1, then 2009/5 downwards.
    const int eigene = kulturlaufnummer.isNull() ? HoechsteLaufnummer : int(kulturlaufnummer.toLong());
    std::optional<std::pair<int, int>> gesehen;
    for (Recordset& r = anbau.recordset(); !r.IsEOF(); r.MoveNext()) {
        const std::pair<int, int> stelle{int(r["jahr"].Value().toLong()), int(r["kulturlaufnummer"].Value().toLong())};
        const int hoechste = stelle.first == jahr ? eigene : HoechsteLaufnummer;
        // While nothing has been seen, the empty optional equals no pair, so the first record
        // passes this comparison.
        if (stelle.second > hoechste || stelle == gesehen)
            continue;
        // Noted before the date is tested: if the first record of a year and number has no date, a
        // second one at the same place is not tried, and the search moves on to the next place.
        gesehen = stelle;
        const Variant datum = r["Datum1"].Value();
        // The day is read from the first two characters; where they give 0, the date counts as not
        // entered.
        if (datum.isNull() || Val(datum.toString().left(2)) == 0)
            continue;
        return Bodenuntersuchung{std::int32_t(r["Lnummer"].Value().toLong()), r["P1"].Value()};
    }
    return std::nullopt;
}

const Phosphorregeln& CCPhosphorregeln()
{
    // Initialised by position, so the values must follow the order of the fields in
    // Phosphorregeln. In each number pair the first value is for arable land, the second for other
    // usages.
    static const Phosphorregeln regeln{
        QStringLiteral("              Cross Compliance Phosphordüngung"),
        150,
        220,
        {150, 140},
        {125, 120},
        QStringLiteral("Düngervorgaben eingehalten."),
        QStringLiteral("Düngervorgaben NICHT eingehalten!"),
    };
    return regeln;
}

const Phosphorregeln& Oepul2007Phosphorregeln()
{
    // Starts as a copy and replaces just the title and the two verdicts, so a change to the page
    // limits or surcharges in CCPhosphorregeln takes effect here too.
    static const Phosphorregeln regeln = [] {
        Phosphorregeln r = CCPhosphorregeln();
        r.titel = QStringLiteral("                Phosphordüngung im ÖPUL 2007");
        r.saldoEingehalten = QStringLiteral("Düngervorgaben im ÖPUL eingehalten.");
        r.saldoUeberschritten = QStringLiteral("Düngervorgaben im ÖPUL NICHT eingehalten!");
        return r;
    }();
    return regeln;
}

void PhosphorberichtZeichnen(Application& app, const Phosphorregeln& regeln, const Phosphorauswahl& auswahl)
{
    Phosphorbericht(app, regeln, auswahl).zeichnen();
}

} // namespace fq
