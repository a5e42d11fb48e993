/*
 * Holds one plan in memory as plots with their lines, loads and saves it, and does the arithmetic
 * on a line: nutrients, costs, top-up to a remaining need. The configuration m_art names the
 * tables and fields, so the same code serves the different plan kinds. A plan comes in through
 * laden, is changed line by line or by mass filling, and goes back through speichern, which
 * replaces its stored rows. The flag kz decides how a quantity is read throughout: 0 means per
 * hectare, otherwise for the whole plot. Legal nutrient factors and the farm's situation are
 * cached until the next laden.
 */
#include "planning/Planmodell.h"

#include "data/Datenpfad.h"
#include "data/Einheitgewicht.h"
#include "data/Rechenhilfen.h"
#include "data/Stickstoffgabe.h"
#include "measures/Massnahmenrechnung.h"
#include "planning/Planstatus.h"
#include "platform/db/Database.h"
#include "platform/db/Recordset.h"
#include "platform/runtime/Conversions.h"
#include "platform/runtime/RuntimeError.h"
#include "ui/Texte.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <optional>

namespace fq {

namespace {

// The path is asked for at each call, so every operation works on the farm database that is
// current at that moment.
Database betrieb() { return Database::open(Betriebspfad()); }

// These readers turn Null into 0 or an empty text. Where an empty field must be told apart from a
// stored 0, as with the factors in naehrstoffeLesen, the raw value has to be read instead.
std::int32_t lang(Recordset& rs, const char* feld) { return CLng(Nz(rs[feld].Value(), 0)); }
double zahl(Recordset& rs, const char* feld) { return CDbl(Nz(rs[feld].Value(), 0)); }
QString text(Recordset& rs, const char* feld) { return CStr(Nz(rs[feld].Value(), QString())); }

// A stored date text as the line's number: empty, "0" and the empty mask "________" are no date.
std::int32_t datumszahl(const Variant& wert)
{
    const QString t = Trim(CStr(Nz(wert, QString())));
    if (t.isEmpty() || t == QLatin1String("________"))
        return 0;
    // Val reads the leading digits, so "20240315" becomes 20240315, and a text that does not begin
    // with a number gives 0, which counts as no date.
    return CLng(Val(t));
}

// A fertiliser's contents and factors into the line: the law's for its kind where the plan's crop year has them
// (`gesetzlich`), as the nitrogen check reads them, else the row's own; a factor the row leaves empty keeps the
// line's.
void naehrstoffeLesen(Recordset& p, bool oepul, const std::optional<Wirkungstabelle>& gesetzlich, Planzeile& z)
{
    z.N = Betrag(zahl(p, "N"));
    z.P = Betrag(zahl(p, "p"));
    z.K = Betrag(zahl(p, "k"));
    // The column for the yearly factor depends on whether the farm takes part in ÖPUL; the field
    // loss comes from the same column either way.
    const Zeilenwirkung w =
        WirkungDerZeile(gesetzlich, p.Fields(QStringLiteral("Art")).Value(), p.Fields(QStringLiteral("wdart")).Value(),
                        p.Fields(QStringLiteral("Anlage3")).Value(),
                        p.Fields(QStringLiteral("FaktorAÖPUL2007")).Value(),
                        p.Fields(oepul ? QStringLiteral("FaktorJÖPUL2007") : QStringLiteral("FaktorCC")).Value());
    // Only Null or empty leaves the line's factor alone; a stored 0 is a real value and replaces
    // it.
    if (!w.feldfallend.isNull() && !w.feldfallend.isEmpty())
        z.FaktorA = std::int16_t(CLng(w.feldfallend));
    if (!w.jahreswirksam.isNull() && !w.jahreswirksam.isEmpty())
        z.FaktorJ = std::int16_t(CLng(w.jahreswirksam));
}

// Whole numbers get their own pattern, because the one with optional decimals would leave a bare
// decimal separator behind them.
QString gehalt(double x) { return Format(x, x == std::floor(x) ? QStringLiteral("##0") : QStringLiteral("##0.##")); }

} // namespace

// Brings a value to the precision of the Currency type. Computed values pass through here before
// they are compared or stored, so that they match what a currency field gives back.
double Betrag(double wert) { return Currency::fromDouble(wert).toDouble(); }

// Nitrogen falls in two steps, from storage to field by faktorA and from field to year by faktorJ,
// both in percent. Each step starts from the rounded result of the one before: 100 with the
// factors 87 and 50 gives 87 and then 43.5. Phosphorus and potassium have no losses.
Naehrstoffmengen Stickstoffstufen(double nLager, double p, double k, double faktorA, double faktorJ)
{
    Naehrstoffmengen m;
    m.nLager = Betrag(nLager);
    m.nFeld = Betrag(m.nLager * faktorA / 100);
    m.nJahr = Betrag(m.nFeld * faktorJ / 100);
    m.p = Betrag(p);
    m.k = Betrag(k);
    return m;
}

// Nutrients per hectare, whichever way the quantity was entered. With 27 % nitrogen and a factor
// of 1 kg per unit, 200 per hectare gives 200 / 100 * 27 = 54; 400 for a plot of 2 ha gives 400 /
// 100 * 27 / 2 = 54 as well.
Naehrstoffmengen ZeileNaehrstoffe(const Planzeile& z)
{
    // A plot quantity cannot be spread over no area; the early return avoids the division by zero.
    // A quantity per hectare needs no area and is still computed.
    if (z.kz != 0 && z.Teilflaeche == 0)
        return {};
    const auto je = [&z](double gehalt) {
        return z.kz != 0 ? z.Menge / 100 * gehalt / z.Teilflaeche * z.Faktor : z.Menge / 100 * gehalt * z.Faktor;
    };
    return Stickstoffstufen(je(z.N), je(z.P), je(z.K), z.FaktorA, z.FaktorJ);
}

// Kilograms per unit, with 0 standing for a unit without a weight. Code that divides by the factor
// has to test for 0 first, as RestbedarfAuffuellen does.
double Kilogrammfaktor(Recordset& einheit) { return Betrag(EinheitLesen(einheit).faktor.value_or(0)); }

// Gives the same factor and also hands the item's contents and unit to UngewogenMerken, so the
// caller can collect the items whose nutrients could not be weighed.
double Kilogrammfaktor(Recordset& einheit, std::initializer_list<std::optional<double>> gehalte, const QString& posten,
                       UngewogenePosten& ungewogen)
{
    const Einheitangabe e = EinheitLesen(einheit);
    UngewogenMerken(e.faktor, gehalte, posten, e.kurz, ungewogen);
    return Betrag(e.faktor.value_or(0));
}

// Collects the lines whose item has nutrients but whose unit has no weight. ZeileNaehrstoffe
// multiplies by the factor and so yields 0 for them, which would otherwise look like a line
// without nutrients.
UngewogenePosten UngewogeneZeilen(const Planschlag& schlag)
{
    UngewogenePosten ungewogen;
    for (const Planzeile& z : schlag.zeilen)
        if (z.Posten != PlanLeerEintrag && z.Faktor == 0 && (z.N != 0 || z.P != 0 || z.K != 0))
            ungewogen.merken(z.Bezeichnung, z.Kurzbezeichnung);
    return ungewogen;
}

// The factors appear only when at least one of them differs from 100. With 27 % nitrogen and no
// losses the text is "27 : 0 : 0"; otherwise both factors follow the nitrogen in brackets.
QString Gehaltstext(const Planzeile& z)
{
    QString t = gehalt(z.N);
    if (z.FaktorA != 100 || z.FaktorJ != 100)
        t += QStringLiteral(" (%1/%2) ").arg(z.FaktorA).arg(z.FaktorJ);
    return t + QStringLiteral(" : ") + gehalt(z.P) + QStringLiteral(" : ") + gehalt(z.K);
}

// Raises the quantity per hectare until the first nutrient reaches its remaining need. The needs
// must already exclude what mengeHa supplies, since the result is added to it. Example: 20 % N, 10
// % P, no K, no losses, needs of 60 and 20, a unit of 50 kg: 300 kg would cover N and 200 kg P, so
// 200 / 50 = 4 units are added. mengeHa changes only when the result is Aufgefuellt.
Auffuellung RestbedarfAuffuellen(const Planzeile& z, double restN, double restP, double restK, double& mengeHa)
{
    // Nutrient per kilogram of fertiliser; only nitrogen loses by its factors.
    const double je[3] = {Betrag(z.N / 100 * z.FaktorA / 100 * z.FaktorJ / 100), Betrag(z.P / 100), Betrag(z.K / 100)};
    const double rest[3] = {restN, restP, restK};
    if (je[0] == 0 && je[1] == 0 && je[2] == 0)
        return Auffuellung::OhneNaehrstoffe;
    std::optional<double> kleinste;
    for (int i = 0; i < 3; ++i) {
        // A nutrient the fertiliser does not contain sets no limit, and skipping it avoids
        // dividing by zero.
        if (je[i] == 0)
            continue;
        const double kg = Betrag(rest[i] / je[i]);
        // One contained nutrient whose need is already met is enough to stop, since any further
        // dose would exceed it.
        if (kg <= 0)
            return Auffuellung::Gedeckt;
        if (!kleinste || kg < *kleinste)
            kleinste = kg;
    }
    // Tested after the needs, so a covered need is reported as such even for a unit without a
    // weight. It must stay ahead of the division below.
    if (z.Faktor == 0)
        return Auffuellung::OhneGewicht;
    Currency neu = Currency::fromDouble(mengeHa + *kleinste / z.Faktor);
    // Cut to two decimals instead of rounded, so that this step does not lift the dose above the
    // limiting need.
    mengeHa = Abschneiden2(neu).toDouble();
    return Auffuellung::Aufgefuellt;
}

// Derives the missing one of the two quantities from the one entered and rounds both for the line.
// 5 units on a plot of 3 ha give 1.67 per hectare.
Zeilenfiguren ZeileBerechnen(const Planzeile& z)
{
    Zeilenfiguren f;
    if (z.kz != 0) {
        f.schlag = Runden2Wert(z.Menge);
        // A plot without area has no quantity per hectare; its line stays.
        f.ha = z.Teilflaeche != 0 ? Runden2Wert(z.Menge / z.Teilflaeche) : 0;
    } else {
        f.ha = Runden2Wert(z.Menge);
        f.schlag = Runden2Wert(Betrag(z.Menge * z.Teilflaeche));
    }
    f.preis = Runden2Wert(z.Preis);
    // Uses the rounded quantity per hectare but the unrounded price: 1.67 at a price of 10 costs
    // 16.70, which agrees with the quantity shown.
    f.kostenHa = Runden2Wert(f.ha * z.Preis);
    return f;
}

std::int32_t Planmodell::naechsteNummer() const
{
    auto rs = betrieb().openRecordset(QStringLiteral("Select Max(Nummer) from [%1]").arg(m_art.kopftabelle));
    if (rs->RecordCount() == 0)
        return 1;
    rs->MoveFirst();
    // Max over an empty table still returns one row holding Null, so Nz is what makes the first
    // plan number 1.
    return CLng(Nz(rs->Fields(0).Value(), 0)) + 1;
}

// Reads the header, the plots, the units, the items and at last the plan's rows, and joins them in
// memory by their keys. The header has to come first because its year selects the legal factors
// for the items.
void Planmodell::laden(std::int32_t schluessel)
{
    Database db = betrieb();
    plan = schluessel;
    schlaege.clear();
    // Both caches depend on farm data that may have changed since the last load, so they are
    // dropped and filled again when next asked for.
    m_wirkung.clear();
    m_lage.reset();
    auto kopf = db.openRecordset(QStringLiteral("Select * from [%1] where Lnummer = ?").arg(m_art.kopftabelle),
                                 {schluessel});
    if (kopf->RecordCount() > 0) {
        kopf->MoveFirst();
        Nummer = lang(*kopf, "Nummer");
        Bezeichnung = text(*kopf, "Bezeichnung");
        Datum = Trim(text(*kopf, "Datum"));
        Jahr = lang(*kopf, "Jahr");
        kopfwerte.clear();
        for (const QString& feld : m_art.kopffelder)
            kopfwerte[feld] = kopf->Fields(feld).Value();
    }

    // The plots are found through the plan's own rows, so a plot belongs to the plan only as long
    // as it has at least one row there.
    auto plots = db.openRecordset(
        QStringLiteral("Select distinct [%1].Anbau, Anbau.* from Anbau INNER JOIN [%1] ON Anbau.Lnummer = [%1].Anbau "
                       "where [%1].[%2] = ? order by Anbau.feldstücknummer, Anbau.teil")
            .arg(m_art.zeilentabelle, m_art.planfeld),
        {schluessel});
    std::map<std::int32_t, std::size_t> platz;
    for (int i = 0; i < plots->RecordCount(); ++i) {
        plots->setAbsolutePosition(i);
        Planschlag s;
        s.Anbau = lang(*plots, "Lnummer");
        s.Kultur = lang(*plots, "Kultur");
        s.Sorte = lang(*plots, "Sorte");
        s.Kulturbezeichnung = Trim(text(*plots, "Kulturbezeichnung"));
        s.SorteBezeichnung = Trim(text(*plots, "SorteBezeichnung"));
        s.Teilflaeche = Betrag(zahl(*plots, "teilfläche"));
        // Remembers the position and not a pointer, because schlaege is still growing and may move
        // its elements.
        platz.emplace(s.Anbau, schlaege.size());
        schlaege.push_back(std::move(s));
    }

    // Items and units are read once for the whole plan.
    std::map<std::int32_t, Planzeile> posten;
    auto p = db.openRecordset(QStringLiteral("Select * from [%1]").arg(m_art.postentabelle));
    std::map<std::int32_t, Planzeile> einheiten;
    auto e = db.openRecordset(QStringLiteral("Select Lnummer, Nummer, Kurzbezeichnung, Faktor from Einheiten"));
    for (int i = 0; i < e->RecordCount(); ++i) {
        e->setAbsolutePosition(i);
        // Planzeile serves here only as a carrier for the three unit values, which are copied into
        // the item templates further down.
        Planzeile u;
        u.EinheitNummer = lang(*e, "Nummer");
        u.Kurzbezeichnung = text(*e, "Kurzbezeichnung").left(5);
        u.Faktor = Kilogrammfaktor(*e);
        einheiten.emplace(lang(*e, "Lnummer"), u);
    }
    const std::optional<Wirkungstabelle>& gesetzlich = wirkungImErntejahr(Jahr);
    for (int i = 0; i < p->RecordCount(); ++i) {
        p->setAbsolutePosition(i);
        // Each item becomes a template line with number, name, unit, factors and contents; the
        // plan's rows start as copies of it.
        Planzeile z;
        z.Nummer = lang(*p, "Nummer");
        z.Bezeichnung = text(*p, "Bezeichnung").left(30);
        z.Einheit = lang(*p, "Einheit");
        if (m_art.naehrstoffe)
            naehrstoffeLesen(*p, OepulTeilnahme, gesetzlich, z);
        if (const auto it = einheiten.find(z.Einheit); it != einheiten.end()) {
            z.EinheitNummer = it->second.EinheitNummer;
            z.Kurzbezeichnung = it->second.Kurzbezeichnung;
            z.Faktor = it->second.Faktor;
        }
        posten.emplace(lang(*p, "Lnummer"), z);
    }

    auto rs = db.openRecordset(QStringLiteral("Select * from [%1] where [%2] = ? order by Anbau, Lnummer")
                                   .arg(m_art.zeilentabelle, m_art.planfeld),
                               {schluessel});
    // Kept in a named variable so that the pointer handed to lang stays valid through the whole
    // loop.
    const QByteArray postenfeld = m_art.postenfeld.toUtf8();
    for (int i = 0; i < rs->RecordCount(); ++i) {
        rs->setAbsolutePosition(i);
        // A row whose cropping record no longer exists has no plot from the query above and is
        // left out.
        const auto s = platz.find(lang(*rs, "Anbau"));
        if (s == platz.end())
            continue;
        Planschlag& schlag = schlaege[s->second];
        Planzeile z;
        z.Posten = lang(*rs, postenfeld.constData());
        // Copying the template overwrites the whole line, the key included, so the key is put
        // back. The row's own date, quantity and price must therefore be set after this. An item
        // that is not found leaves a line with its key alone.
        if (const auto it = posten.find(z.Posten); it != posten.end()) {
            const std::int32_t key = z.Posten;
            z = it->second;
            z.Posten = key;
        }
        if (!m_art.stufenfeld.isEmpty())
            z.Stufe = CLng(Nz(rs->Fields(m_art.stufenfeld).Value(), 0));
        z.Datum = datumszahl(rs->Fields(QStringLiteral("Datum")).Value());
        z.kz = std::int16_t(lang(*rs, "kz"));
        z.Menge = Betrag(zahl(*rs, "Menge"));
        z.Preis = Betrag(zahl(*rs, "Preis"));
        z.Anbau = schlag.Anbau;
        z.Teilflaeche = schlag.Teilflaeche;
        schlag.zeilen.push_back(std::move(z));
    }
}

// Writes the header, deletes the plan's old rows and adds all lines anew, in one transaction that
// takes effect with the commit at the end. Returns the plan's key, which for a new plan is known
// only after the header is written.
std::int32_t Planmodell::speichern(bool neu)
{
    Database db = betrieb();
    Transaction ganz(db);
    const QString kopftabelle = m_art.kopftabelle;
    auto kopf = db.openRecordset(QStringLiteral("Select * from [%1] where Lnummer = ?").arg(kopftabelle),
                                 {neu ? 0 : plan});
    if (neu) {
        kopf->AddNew();
        kopf->Fields(QStringLiteral("Anmerkung")).setValue(QStringLiteral(" "));
    } else {
        // The plan may have been deleted since it was loaded; without a header to edit, saving
        // ends with an error before any row is touched.
        if (kopf->RecordCount() == 0)
            throw RuntimeError(3021, TextHolen(QStringLiteral("Planung"), QStringLiteral("speichern"), QString(),
                                               QStringLiteral("planfehlt")));
        kopf->MoveFirst();
        kopf->Edit();
    }
    kopf->Fields(QStringLiteral("Status")).setValue(Variant::integer(0));
    kopf->Fields(QStringLiteral("Nummer")).setValue(Variant::integer(std::int16_t(Nummer)));
    kopf->Fields(QStringLiteral("Bezeichnung")).setValue(Bezeichnung);
    kopf->Fields(QStringLiteral("Datum")).setValue(Datum);
    kopf->Fields(QStringLiteral("Jahr")).setValue(Variant::integer(std::int16_t(Jahr)));
    for (const QString& feld : m_art.kopffelder) {
        const auto it = kopfwerte.find(feld);
        // A header field without a value in the model is stored as 0.
        kopf->Fields(feld).setValue(Variant::integer(std::int16_t(it != kopfwerte.end() ? CLng(Nz(it->second, 0)) : 0)));
    }
    // Written after the variable fields, so the kind's fixed values win if both name the same
    // field.
    for (const auto& [feld, wert] : m_art.kopfFest)
        kopf->Fields(feld).setValue(wert);
    kopf->Update();
    // After Update a new record is not the current one; the bookmark moves to the record just
    // written so that its key can be read.
    kopf->setBookmark(kopf->LastModified());
    const std::int32_t schluessel = CLng(kopf->Fields(QStringLiteral("Lnummer")).Value());

    if (!neu) {
        auto alt = db.openRecordset(QStringLiteral("Select * from [%1] where [%2] = ?")
                                        .arg(m_art.zeilentabelle, m_art.planfeld),
                                    {schluessel});
        // Deletes the first record until none is left, so no position has to be tracked while the
        // set shrinks.
        while (alt->RecordCount() > 0) {
            alt->MoveFirst();
            alt->Delete();
        }
    }
    // Opened just to append rows through it.
    auto zeilen = db.openRecordset(QStringLiteral("Select * from [%1] where Lnummer = 0").arg(m_art.zeilentabelle));
    for (const Planschlag& s : schlaege) {
        for (std::size_t l = 0; l < s.zeilen.size(); ++l) {
            const Planzeile& z = s.zeilen[l];
            zeilen->AddNew();
            zeilen->Fields(QStringLiteral("Status")).setValue(Variant::integer(0));
            // The cropping record comes from the line and not from its plot. Whoever creates or
            // copies a line has to set it, as zeileAnfuegen and massenfuellen do.
            zeilen->Fields(QStringLiteral("Anbau")).setValue(z.Anbau);
            zeilen->Fields(m_art.postenfeld).setValue(z.Posten);
            if (!m_art.stufenfeld.isEmpty())
                zeilen->Fields(m_art.stufenfeld).setValue(z.Stufe);
            zeilen->Fields(QStringLiteral("Jahr")).setValue(Variant::integer(std::int16_t(Jahr)));
            // A line without a date is stored as "0", which datumszahl reads back as no date.
            zeilen->Fields(QStringLiteral("Datum")).setValue(QString::number(z.Datum));
            zeilen->Fields(m_art.planfeld).setValue(schluessel);
            zeilen->Fields(QStringLiteral("Menge")).setValue(Currency::fromDouble(z.Menge));
            zeilen->Fields(QStringLiteral("Preis")).setValue(Currency::fromDouble(z.Preis));
            // The row number starts again at 1 for each plot and follows the order of the lines.
            zeilen->Fields(QStringLiteral("Nummer")).setValue(Variant::integer(std::int16_t(l + 1)));
            zeilen->Fields(QStringLiteral("kz")).setValue(Variant::integer(z.kz));
            zeilen->Update();
        }
    }
    ganz.commit();
    // Taken over only after the commit, so a failed save leaves the model with its former key.
    plan = schluessel;
    return schluessel;
}

// Computes the table once for each combination of year, land use and day. The returned reference
// stays valid while further entries are added, since a std::map does not move its elements, but
// not beyond the next laden, which clears the map.
const std::optional<Wirkungstabelle>& Planmodell::wirkungImErntejahr(int jahr, Bodennutzung nutzung,
                                                                    const QDate& tag) const
{
    const auto schluessel = std::tuple{jahr, nutzung, tag};
    auto w = m_wirkung.find(schluessel);
    if (w == m_wirkung.end())
        w = m_wirkung.emplace(schluessel, WirkungDerGabe(lage(), jahr, tag, nutzung)).first;
    return w->second;
}

// Read at the first request and kept, so that the tables of one loaded plan rest on the same state
// of the farm.
const Betriebslage& Planmodell::lage() const
{
    if (!m_lage)
        m_lage = BetriebslageLesen();
    return *m_lage;
}

// Puts an item on a line with its name, unit, contents and factors. If the item does not exist,
// the line stays unchanged and the result is false; date, quantity and kz are not touched in
// either case.
bool Planmodell::postenSetzen(Planzeile& zeile, std::int32_t posten) const
{
    Database db = betrieb();
    auto p = db.openRecordset(QStringLiteral("Select * from [%1] where Lnummer = ?").arg(m_art.postentabelle),
                              {posten});
    if (p->RecordCount() == 0)
        return false;
    p->MoveFirst();
    zeile.Posten = posten;
    zeile.Nummer = lang(*p, "Nummer");
    zeile.Bezeichnung = Trim(text(*p, "Bezeichnung")).left(30);
    zeile.Einheit = lang(*p, "Einheit");
    if (m_art.naehrstoffe)
        naehrstoffeLesen(*p, OepulTeilnahme, wirkungImErntejahr(Jahr), zeile);
    // A unit that is not found leaves the line's unit as it was.
    auto e = db.openRecordset(QStringLiteral("Select * from Einheiten where Lnummer = ?"), {zeile.Einheit});
    if (e->RecordCount() > 0) {
        e->MoveFirst();
        zeile.EinheitNummer = lang(*e, "Nummer");
        zeile.Kurzbezeichnung = text(*e, "Kurzbezeichnung").left(5);
        zeile.Faktor = Kilogrammfaktor(*e);
    }
    // A price already on the line stays, even when the item changes; only a price of 0 is filled
    // from the item.
    if (zeile.Preis == 0)
        zeile.Preis = Betrag(CDbl(Nz(p->Fields(m_art.preisfeld).Value(), 0)));
    return true;
}

// Returns false, with the line unchanged, for a plan kind that has no grade.
bool Planmodell::stufeSetzen(Planzeile& zeile, std::int32_t stufe) const
{
    if (m_art.stufenfeld.isEmpty())
        return false;
    zeile.Stufe = stufe;
    return true;
}

// Adds a line holding the placeholder item to the plot and returns false once the limit of lines
// is reached. The index must be valid; it is not checked.
bool Planmodell::zeileAnfuegen(int schlag)
{
    Planschlag& s = schlaege[std::size_t(schlag)];
    if (int(s.zeilen.size()) >= PlanHoechsteZeilen)
        return false;
    Planzeile neu;
    neu.Posten = PlanLeerEintrag;
    neu.Stufe = m_art.stufenfeld.isEmpty() ? 0 : (m_art.standardstufe ? m_art.standardstufe() : 0);
    // The new line continues the last one's date and way of entering quantities, which spares
    // typing them again.
    if (!s.zeilen.empty()) {
        const Planzeile& letzte = s.zeilen.back();
        neu.kz = letzte.kz;
        neu.Datum = letzte.Datum;
    }
    neu.Anbau = s.Anbau;
    neu.Teilflaeche = s.Teilflaeche;
    s.zeilen.push_back(neu);
    return true;
}

// The last remaining line of a plot cannot be deleted. speichern would write no row for such a
// plot, and laden, which finds plots through their rows, would no longer show it.
void Planmodell::zeileLoeschen(int schlag, int zeile)
{
    Planschlag& s = schlaege[std::size_t(schlag)];
    if (s.zeilen.size() < 2 || zeile < 0 || zeile >= int(s.zeilen.size()))
        return;
    s.zeilen.erase(s.zeilen.begin() + zeile);
}

// The line of the target plot that takes the item: its last line without an item, else a new last line (none
// at the limit).
bool Planmodell::zielzeile(Planschlag& ziel, Planzeile*& gefunden)
{
    for (auto it = ziel.zeilen.rbegin(); it != ziel.zeilen.rend(); ++it)
        if (it->Posten == PlanLeerEintrag) {
            gefunden = &*it;
            return true;
        }
    if (int(ziel.zeilen.size()) >= PlanHoechsteZeilen)
        return false;
    ziel.zeilen.emplace_back();
    // Adding the line may move the others in memory, so the pointer is taken only afterwards. It
    // holds until the plot's lines change again.
    gefunden = &ziel.zeilen.back();
    return true;
}

// Returns the item's five crop fields, with 0 for an empty one, or an empty list if the item does
// not exist.
std::vector<std::int32_t> Planmodell::kulturenDesPostens(std::int32_t posten) const
{
    std::vector<std::int32_t> kulturen;
    auto p = betrieb().openRecordset(QStringLiteral("Select * from [%1] where Lnummer = ?").arg(m_art.postentabelle),
                                     {posten});
    if (p->RecordCount() == 0)
        return kulturen;
    p->MoveFirst();
    for (int i = 1; i <= 5; ++i)
        kulturen.push_back(lang(*p, QStringLiteral("Kultur%1").arg(i).toUtf8().constData()));
    return kulturen;
}

// Copies one line to other plots: all of them, those with the same crop or those with the same
// variety, with or without the quantity mengeHa. The result counts only the plots that had no room
// for another line. Plots left out because of their crop go into fremdeKultur if the caller passes
// it, and plots that already hold the line are skipped silently.
int Planmodell::massenfuellen(int schlag, int zeile, Massenfuellung code, double mengeHa, std::vector<int>* fremdeKultur)
{
    const Planschlag& quelle = schlaege[std::size_t(schlag)];
    // A copy, so the template does not depend on the line vectors that are changed below.
    const Planzeile vorlage = quelle.zeilen[std::size_t(zeile)];
    const bool mitMenge = code == Massenfuellung::AlleMitMenge || code == Massenfuellung::KulturMitMenge
                          || code == Massenfuellung::SorteMitMenge;
    // Over all plots, an item offered by the crop goes only where the plot's crop is one of its crops.
    const bool alle = code == Massenfuellung::Alle || code == Massenfuellung::AlleMitMenge;
    std::vector<std::int32_t> kulturen;
    if (alle && m_art.postenDerKultur)
        kulturen = kulturenDesPostens(vorlage.Posten);
    int abgewiesen = 0;
    for (std::size_t i = 0; i < schlaege.size(); ++i) {
        Planschlag& ziel = schlaege[i];
        // Leaves out the source and also any other entry with the same cropping record.
        if (i == std::size_t(schlag) || ziel.Anbau == quelle.Anbau)
            continue;
        if ((code == Massenfuellung::Kultur || code == Massenfuellung::KulturMitMenge) && ziel.Kultur != quelle.Kultur)
            continue;
        if ((code == Massenfuellung::Sorte || code == Massenfuellung::SorteMitMenge) && ziel.Sorte != quelle.Sorte)
            continue;
        if (alle && m_art.postenDerKultur && std::find(kulturen.begin(), kulturen.end(), ziel.Kultur) == kulturen.end()) {
            if (fremdeKultur)
                fremdeKultur->push_back(int(i));
            continue;
        }
        if (!mitMenge) {
            // A line of the item without a quantity is there already.
            bool vorhanden = false;
            for (const Planzeile& z : ziel.zeilen)
                vorhanden |= z.Menge == 0 && z.Posten == vorlage.Posten;
            if (vorhanden)
                continue;
        } else {
            Planzeile* offen = nullptr;
            // An open line of the same item and date receives the quantity instead of a second
            // line being added; of several, the last one is used.
            for (Planzeile& z : ziel.zeilen)
                if (z.Menge == 0 && z.Posten == vorlage.Posten && z.Datum == vorlage.Datum)
                    offen = &z;
            if (offen) {
                // mengeHa is per hectare, so the flag must say so whatever the line had before.
                offen->kz = 0;
                offen->Menge = Betrag(mengeHa);
                continue;
            }
        }
        Planzeile* t = nullptr;
        if (!zielzeile(ziel, t)) {
            ++abgewiesen;
            continue;
        }
        const bool erste = t == &ziel.zeilen.front();
        // A first line has none above it and takes the template's flag; any other follows the line
        // above it, like the lines added by zeileAnfuegen.
        const std::int16_t vorherKz = erste ? vorlage.kz : (t - 1)->kz;
        *t = vorlage;
        // The copy still carries the source plot's data. Without these two assignments the line
        // would be saved under the wrong cropping record and computed with the wrong area.
        t->Anbau = ziel.Anbau;
        t->Teilflaeche = ziel.Teilflaeche;
        if (mitMenge) {
            t->kz = 0;
            t->Menge = Betrag(mengeHa);
        } else {
            t->kz = vorherKz;
            // Left open on purpose: a later filling with quantities looks for lines of 0.
            t->Menge = 0;
        }
    }
    return abgewiesen;
}

// Adds up the planned quantity of each item over the plots and lists it in the order of the item
// numbers, for kinds with a grade separately by grade.
std::vector<Planuebersicht> Planmodell::uebersicht() const
{
    // The planned quantity per item (and grade) over every plot.
    const bool mitStufe = !m_art.stufenfeld.isEmpty();
    std::map<std::pair<std::int32_t, std::int32_t>, double> summen;
    // Quantities per hectare are multiplied by the area first: 3 per hectare on 2 ha and 4 for
    // another plot add up to 10. Without a grade the second key is 0, matching the single entry in
    // stufen below.
    for (const Planschlag& s : schlaege)
        for (const Planzeile& z : s.zeilen)
            summen[{z.Posten, mitStufe ? z.Stufe : 0}] += z.kz == 0 ? z.Menge * z.Teilflaeche : z.Menge;
    std::vector<Planuebersicht> zeilen;
    // The fertiliser plans list the active farm manures that accumulate on the farm, planned or not.
    if (summen.empty() && !m_art.naehrstoffe)
        return zeilen;
    Database db = betrieb();
    std::map<std::int32_t, QString> einheiten;
    auto e = db.openRecordset(QStringLiteral("Select Lnummer, Kurzbezeichnung from Einheiten"));
    for (int i = 0; i < e->RecordCount(); ++i) {
        e->setAbsolutePosition(i);
        einheiten.emplace(lang(*e, "Lnummer"), Trim(text(*e, "Kurzbezeichnung")));
    }
    // The kinds with a grade and the fertiliser plans list every item (and grade) the lines use, active or not, but
    // the placeholder item (a variety planned without a grade shows too); the others their active items.
    std::vector<std::pair<std::int32_t, QString>> stufen{{0, QString()}};
    if (mitStufe) {
        stufen.clear();
        auto st = db.openRecordset(
            QStringLiteral("Select Lnummer, Kurzbezeichnung from [%1] order by Nummer").arg(m_art.stufentabelle));
        for (int i = 0; i < st->RecordCount(); ++i) {
            st->setAbsolutePosition(i);
            stufen.emplace_back(lang(*st, "Lnummer"), Trim(text(*st, "Kurzbezeichnung")));
        }
    }
    auto p = db.openRecordset(QStringLiteral("Select * from [%1] where %2 order by nummer")
                                  .arg(m_art.postentabelle, mitStufe || m_art.naehrstoffe ? QStringLiteral("Nummer <> 0")
                                                                                          : QStringLiteral("aktiv > 0")));
    for (int i = 0; i < p->RecordCount(); ++i) {
        p->setAbsolutePosition(i);
        const std::int32_t key = lang(*p, "Lnummer");
        // Tries each grade with each item, but only pairs found in the sums go on to the list,
        // apart from manures that accumulate.
        for (const auto& [stufe, kurz] : stufen) {
            const auto summe = summen.find({key, stufe});
            const double anfall = m_art.naehrstoffe ? zahl(*p, "anfall") : 0;
            // Being active matters only for this way into the list; a planned fertiliser appears
            // in any case.
            const bool angefallen = anfall != 0 && lang(*p, "aktiv") > 0;
            if (summe == summen.end() && !angefallen)
                continue;
            Planuebersicht u;
            u.nummer = lang(*p, "Nummer");
            u.bezeichnung = Trim(text(*p, "Bezeichnung"));
            if (mitStufe)
                u.bezeichnung = Trim(u.bezeichnung + QStringLiteral(" ") + kurz);
            const auto it = einheiten.find(lang(*p, "Einheit"));
            u.einheit = it != einheiten.end() ? it->second : QString();
            u.anfall = anfall;
            // A manure that accumulates but is not planned is listed with the quantity 0.
            u.menge = summe != summen.end() ? summe->second : 0;
            zeilen.push_back(std::move(u));
        }
    }
    return zeilen;
}

} // namespace fq
