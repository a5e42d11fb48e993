/*
 * Works out the nutrient balance of one plot's crop: what it needs in N, P2O5 and K2O, and what
 * the recorded measures have already applied. DuengerbilanzBerechnen fills the rows one after
 * another, and the order matters, because the soil row is a share of the need row and the sum
 * needs all four rows before it. Credits are stored as negative numbers, so that summing is plain
 * addition. An empty value means "not known" and is kept apart from zero until the sum. The soil
 * and back-delivery figures are read from shared variables straight after the call that reports
 * whether they apply.
 */
#include "planning/Duengerbilanz.h"

#include "checks/kontrollen.h"
#include "data/Betriebslage.h"
#include "data/Datenpfad.h"
#include "data/Stickstoffgabe.h"
#include "planning/Planmodell.h"
#include "platform/db/Database.h"
#include "platform/db/Recordset.h"
#include "platform/runtime/Conversions.h"
#include "ui/Texte.h"

namespace fq {

namespace {

QString u8(const char* t) { return QString::fromUtf8(t); }

// Keeps a missing value apart from a stored zero, for the need columns. Where a gap may count as
// nothing, zahl below is used.
std::optional<double> zahlOderLeer(const Variant& wert)
{
    if (wert.isNull() || wert.isEmpty())
        return std::nullopt;
    return CDbl(wert);
}

double zahl(Recordset& rs, const QString& feld) { return CDbl(Nz(rs.Fields(feld).Value(), 0)); }

// The balance's captions are those of the fertiliser plans' editor, in the current language.
QString text(const QString& element, const QString& eigenschaft, const QString& teil = QString())
{
    // TextHolen takes the part before the property, the reverse of this helper's own order.
    return TextHolen(QStringLiteral("DuengerplanungDetails"), element, teil, eigenschaft);
}

// The crop's need columns of a yield level and the part of the text row its caption ends with.
struct Stufe {
    const char* label;
    // The N need has two columns, one for the ÖPUL rules and one for the others; P and K have a
    // single column for both.
    const char* nOepul;
    const char* nCC;
    const char* p;
    const char* k;
};
// Indexed by yield level minus 1. Where a nutrient has fewer columns than levels, the last one
// repeats: P and K stay at their third column from level 3 on, and N under ÖPUL stays at its
// fourth for level 5.
constexpr Stufe Stufen[5] = {
    {"1", "NÖPUL", "NCC", "PÖPUL", "KÖPUL"},
    {"2", "NÖPUL2", "NCC2", "PÖPUL2", "KÖPUL2"},
    {"3", "NÖPUL3", "NCC3", "PÖPUL3", "KÖPUL3"},
    {"4", "NÖPUL4", "NCC4", "PÖPUL3", "KÖPUL3"},
    {"5", "NÖPUL4", "NCC5", "PÖPUL3", "KÖPUL3"},
};

// Row 0: the crop's need at the yield level. Without the crop, its harvest good, the good's unit or a yield level
// of 1 to 5 the row stays empty and its caption says why.
void bedarfLesen(Database& db, Recordset& anbau, bool oepul, Duengerbilanz& b)
{
    // Set before the first lookup, so that each early return below leaves this caption with an
    // empty need.
    b.bedarfstext = text(u8("panentzug"), u8("fehlt"));
    auto kultur = db.openRecordset(u8("Select * from Kulturen where Lnummer = ?"), {Nz(anbau.Fields(u8("kultur")).Value(), 0)});
    if (kultur->RecordCount() == 0)
        return;
    kultur->MoveFirst();
    auto gut = db.openRecordset(u8("Select * from Erntegüter where Lnummer = ?"), {Nz(kultur->Fields(u8("Erntegut")).Value(), 0)});
    if (gut->RecordCount() == 0)
        return;
    gut->MoveFirst();
    auto einheit = db.openRecordset(u8("Select * from Einheiten where Lnummer = ?"), {Nz(gut->Fields(u8("einheit")).Value(), 0)});
    if (einheit->RecordCount() == 0)
        return;
    einheit->MoveFirst();
    // A missing level becomes 0 and is turned away by the range check, which also keeps the index
    // into Stufen within its five rows.
    const int stufe = CLng(Nz(anbau.Fields(u8("Ertragserwartung")).Value(), 0));
    if (stufe < 1 || stufe > 5)
        return;
    const Stufe& s = Stufen[stufe - 1];
    // Under the ÖPUL rules the highest level is "hoch2": level 5 takes the need of level 4 and says so.
    const char* label = oepul && stufe == 5 ? Stufen[3].label : s.label;
    // text keys: DuengerplanungDetails/panentzug/*/stufe
    b.bedarfstext = text(u8("panentzug"), u8("bedarf"))
                        .arg(Format(Nz(anbau.Fields(u8("Erntegutmenge")).Value(), 0), u8("###,##0.00")),
                             Trim(CStr(Nz(einheit->Fields(u8("Kurzbezeichnung")).Value(), QString()))),
                             Trim(CStr(Nz(gut->Fields(u8("bezeichnung")).Value(), QString()))),
                             text(u8("panentzug"), u8("stufe"), u8(label)));
    // At level 5, for example, N comes from NÖPUL4 under ÖPUL and from NCC5 otherwise, while P
    // comes from PÖPUL3 either way. An empty column stays empty.
    b.bedarf[0] = zahlOderLeer(kultur->Fields(u8(oepul ? s.nOepul : s.nCC)).Value());
    b.bedarf[1] = zahlOderLeer(kultur->Fields(u8(s.p)).Value());
    b.bedarf[2] = zahlOderLeer(kultur->Fields(u8(s.k)).Value());
}

// Row 1: the soil classes raise or lower the P2O5 and K2O need by their factor (100 = neither).
void bodenLesen(Application& app, std::int32_t anbau, Duengerbilanz& b)
{
    b.bodentext = text(u8("panbodenuntersuchung"), u8("ohne"));
    // Nitrogen has no soil share, so its cell is empty; P and K start at zero, which stands when
    // there are no class factors.
    b.boden = {std::nullopt, 0.0, 0.0};
    if (BodenklassenFaktoren(app, anbau) != Currency::fromDouble(1))
        return;
    // Needs b.bedarf already filled by bedarfLesen. The class factors are read only once the call
    // above has returned 1.
    b.boden[1] = Bodenanteil(b.bedarf[1], KlassenfaktorP);
    b.boden[2] = Bodenanteil(b.bedarf[2], KlassenfaktorK);
    b.bodentext = text(u8("panbodenuntersuchung"), u8("mit"))
                      .arg(QString::number(BodenuntersuchungJahr), Trim(GehaltsklasseP), Trim(GehaltsklasseK));
}

// Row 7: what the fertiliser lines of the plot's measures applied, by the contents and factors stored on each line
// and its unit's present weight (none for a count unit, whose fertiliser is noted in `ungewogen` when the line
// holds a nutrient). A measure without area adds nothing.
Naehrstoffmengen ausgebrachtLesen(Database& db, std::int32_t anbau, bool oepul,
                                  const std::function<std::optional<Wirkungstabelle>(const QDate&)>& wirkungAm,
                                  UngewogenePosten& ungewogen)
{
    Naehrstoffmengen summe;
    auto mass = db.openRecordset(u8("Select Lnummer, datum, fläche, BFläche from Maßnahmen where anbau = ?"), {anbau});
    for (int m = 0; m < mass->RecordCount(); ++m) {
        mass->setAbsolutePosition(m);
        // The effect table depends on the day of spreading, so it is fetched once per measure. A
        // missing date is passed on as an invalid QDate.
        const std::optional<Wirkungstabelle> gesetzlich =
            wirkungAm(QDate::fromString(CStr(Nz(mass->Fields(u8("datum")).Value(), QString())), u8("yyyyMMdd")));
        const double flaeche = zahl(*mass, u8("fläche"));
        const double behandelt = zahl(*mass, u8("BFläche"));
        // The left join keeps a line whose fertiliser record is gone; its name and type are then
        // Null, but its stored contents still count.
        auto zeilen = db.openRecordset(u8("Select Maßnahmendünger.*, Dünger.bezeichnung as Duengername, Dünger.Art as Duengerart, "
                                          "Dünger.wdart as Duengerwdart, Dünger.Anlage3 as DuengerAnlage3 from "
                                          "Maßnahmendünger left join Dünger on Dünger.Lnummer = Maßnahmendünger.dünger "
                                          "where Maßnahmendünger.Maßnahme = ?"),
                                       {mass->Fields(u8("Lnummer")).Value()});
        for (int z = 0; z < zeilen->RecordCount(); ++z) {
            zeilen->setAbsolutePosition(z);
            auto einheit = db.openRecordset(u8("Select faktor, Kurzbezeichnung from Einheiten where Lnummer = ?"),
                                            {Nz(zeilen->Fields(u8("einheit")).Value(), 0)});
            // The area is the divisor below, so zero must be caught here. Lines skipped at this
            // point are not noted in `ungewogen` either, as that happens in Kilogrammfaktor.
            if (einheit->RecordCount() == 0 || flaeche == 0)
                continue;
            einheit->MoveFirst();
            const double faktor =
                Kilogrammfaktor(*einheit, {zahl(*zeilen, u8("N")), zahl(*zeilen, u8("p")), zahl(*zeilen, u8("k"))},
                                CStr(Nz(zeilen->Fields(u8("Duengername")).Value(), QString())), ungewogen);
            const bool jeHektar = CLng(Nz(zeilen->Fields(u8("Preiseingabe")).Value(), 0)) == 1;
            const double menge = zahl(*zeilen, u8("menge"));
            const auto basis = [&](const char* gehalt) {
                // Gives kilograms per hectare of the plot. With 27 % N, factor 1 and 2 ha, a whole
                // quantity of 400 gives 400 × 0.27 / 2 = 54. An entry of 200 per hectare with 1.5
                // ha treated gives 200 × 0.27 / 2 × 1.5 = 40.5.
                const double b = menge * zahl(*zeilen, u8(gehalt)) / 100 * faktor / flaeche;
                return jeHektar ? b * behandelt : b;
            };
            const double n = basis("N");
            // The factors the nitrogen check counts the line with.
            const Zeilenwirkung w = WirkungDerZeile(gesetzlich, zeilen->Fields(u8("Duengerart")).Value(),
                                                    zeilen->Fields(u8("Duengerwdart")).Value(),
                                                    zeilen->Fields(u8("DuengerAnlage3")).Value(),
                                                    zeilen->Fields(u8("FaktorAÖPUL2007")).Value(),
                                                    zeilen->Fields(u8(oepul ? "FaktorJÖPUL2007" : "FaktorCC")).Value());
            // A missing factor counts as 0: the line still raises nLager, but not the figures that
            // depend on the factor.
            const double a = CDbl(Nz(w.feldfallend, 0));
            const double j = CDbl(Nz(w.jahreswirksam, 0));
            // Each N figure builds on the one before. With n = 100, a = 80 and j = 50 the line
            // adds 100, then 80, then 40. P and K are added without such factors.
            summe.nLager = Betrag(summe.nLager + n);
            summe.nFeld = Betrag(summe.nFeld + n * a / 100);
            summe.nJahr = Betrag(summe.nJahr + n * a / 100 * j / 100);
            summe.p = Betrag(summe.p + basis("p"));
            summe.k = Betrag(summe.k + basis("k"));
        }
    }
    return summe;
}

} // namespace

// Only the change against the need is returned: for a need of 50, factor 120 gives +10, factor 80
// gives -10 and factor 100 gives 0. An unknown need stays unknown.
std::optional<double> Bodenanteil(const std::optional<double>& bedarf, int faktor)
{
    if (!bedarf)
        return std::nullopt;
    return Betrag(*bedarf * (faktor - 100) / 100.0);
}

// Adds need, soil, previous crop and back deliveries for each nutrient; what was applied is not
// part of it. Empty cells are skipped, so a column without a single value sums to 0.
std::array<double, 3> BedarfSummieren(const Duengerbilanz& b)
{
    std::array<double, 3> summe{};
    for (std::size_t i = 0; i < 3; ++i) {
        double s = 0;
        for (const Duengerbilanz::Spalten* zeile : {&b.bedarf, &b.boden, &b.vorfrucht, &b.rueckstaende})
            if ((*zeile)[i])
                s += *(*zeile)[i];
        // Credits can exceed the need: 40 - 30 - 20 = -10 becomes 0, never a negative need.
        summe[i] = s < 0 ? 0 : Betrag(s);
    }
    return summe;
}

// True as soon as one of the selected columns is not zero. The loop runs over whatever the query
// returns, so a column added to the Select takes part in the test by itself.
bool OepulTeilnahme()
{
    auto rs = Database::open(Betriebspfad())
                  .openRecordset(u8("Select ÖPUL2007M1, ÖPUL2007M2, ÖPUL2007M3, ÖPUL2007M4, ÖPUL2007M5, ÖPUL2007M8 "
                                    "from Allgemein"));
    if (rs->RecordCount() == 0)
        return false;
    rs->MoveFirst();
    for (int i = 0; i < rs->FieldCount(); ++i)
        if (CLng(Nz(rs->Fields(i).Value(), 0)) != 0)
            return true;
    return false;
}

Duengerbilanz DuengerbilanzBerechnen(Application& app, std::int32_t anbau, bool oepul, const Betriebslage& lage,
                                     const WirkungDesJahres& wirkung)
{
    Duengerbilanz b;
    Database db = Database::open(Betriebspfad());
    auto a = db.openRecordset(u8("Select * from Anbau where Lnummer = ?"), {anbau});
    // These defaults stand when the Anbau row is missing. bedarfLesen is then not called, so its
    // caption for a missing need is not set either.
    std::int32_t jahr = 0;
    Bodennutzung nutzung = Bodennutzung::Acker;
    if (a->RecordCount() > 0) {
        a->MoveFirst();
        bedarfLesen(db, *a, oepul, b);
        jahr = CLng(Nz(a->Fields(u8("Jahr")).Value(), 0));
        auto k = db.openRecordset(u8("Select Duengeklasse, Nutzungsart from Kulturen where Lnummer = ?"),
                                  {a->Fields(u8("Kultur")).Value()});
        if (k->RecordCount() > 0) {
            k->MoveFirst();
            nutzung = BodennutzungDerKultur(k->Fields(u8("Duengeklasse")).Value(), k->Fields(u8("Nutzungsart")).Value());
        }
    }
    bodenLesen(app, anbau, b);
    b.vorfruchttext = text(u8("panvorfruchtwirkung"), u8("vorfrucht")).arg(VorfruchtText(app, anbau, 1, 0));
    // The previous crop's effect is a credit, hence the minus sign. It concerns nitrogen only.
    b.vorfrucht = {-VorfruchtwirkungBerechnen(app, lage, anbau).toDouble(), std::nullopt, std::nullopt};
    b.rueckstaende = {0.0, 0.0, 0.0};
    // As with the soil classes, the three amounts are used only when the call returns 1; otherwise
    // the zeros above remain.
    if (RuecklieferungBerechnen(app, anbau) == Currency::fromDouble(1))
        b.rueckstaende = {-RuecklieferungVorjahrN.toDouble(), -RuecklieferungVorjahrP.toDouble(),
                          -RuecklieferungVorjahrK.toDouble()};
    // The lambda binds year and land use, so both must be settled by now and the reader has only
    // the date to supply. The same pass fills b.ungewogen.
    b.ausgebracht = ausgebrachtLesen(
        db, anbau, oepul, [&](const QDate& tag) { return wirkung(jahr, nutzung, tag); }, b.ungewogen);
    b.summe = BedarfSummieren(b);
    return b;
}

// Joins the unweighed lines of the plan with those found among the applied ones, so that one note
// covers both. The balance must have been calculated before.
QString UngewogenHinweis(const Planschlag& schlag, const Duengerbilanz& bilanz)
{
    UngewogenePosten ungewogen = UngewogeneZeilen(schlag);
    ungewogen.uebernehmen(bilanz.ungewogen);
    return ungewogen.angezeigterHinweis();
}

} // namespace fq
