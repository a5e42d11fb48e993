#include "reports/ranking/Hitlistenzeilen.h"

#include "platform/db/Recordset.h"
#include "platform/runtime/Conversions.h"
#include "platform/runtime/RuntimeError.h"

#include <utility>

namespace fq {

namespace {

Zahl prozent(const Zahl& a, const Zahl& b) { return a && b ? Zahl(*a * *b / 100) : std::nullopt; }
Zahl plusEins(const Zahl& a) { return a ? Zahl(*a + 1) : std::nullopt; }

// A stored date ("yyyymmdd") as the number yyyymmdd; a text without a leading number gives 0.
Zahl Datumszahl(const Variant& datum)
{
    if (datum.isNull() || datum.isEmpty())
        return std::nullopt;
    return Val(Trim(CStr(datum)));
}

// The quality criteria by their name in capitals; a criterion of any other name sets no column.
int Qualitaetsspalte(const QString& bezeichnung)
{
    static const std::pair<const char*, int> namen[] = {
        {"FEUCHTIGKEIT", 80}, {"HEKTOLITERGEWICHT", 81}, {"SIEBUNG", 82},      {"PROTEIN", 83},
        {"EIWEISS", 83},      {"EIWEIß", 83},            {"FALLZAHL", 84},     {"STÄRKE", 85},
        {"STAERKE", 85},      {"STÄRKEGEHALT", 85},      {"STAERKEGEHALT", 85}};
    const QString name = bezeichnung.trimmed().toUpper();
    for (const auto& [n, spalte] : namen)
        if (name == QString::fromUtf8(n))
            return spalte;
    return 0;
}

// The column of a kind: `erste` for kind 0 up to `letzte` for kind letzte - erste; any other kind, an empty one
// included, the last column.
int Artspalte(const Zahl& art, int erste, int letzte)
{
    for (int a = 0; a < letzte - erste; ++a)
        if (art && *art == a)
            return erste + a;
    return letzte;
}

} // namespace

struct Hitlistenzeilen::Massnahme {
    Variant id;
    Zahl bflaeche;
    Variant datum;
};

Hitlistenzeilen::Hitlistenzeilen(DataSource& eingabe, DataSource& stamm, Hitlistenspeicher& speicher,
                                 std::function<void(const RuntimeError&)> melden)
    : datTemp2(eingabe), datTemp3(stamm), m_speicher(speicher), m_melden(std::move(melden))
{
}

void Hitlistenzeilen::Zeile(Recordset& massnahme)
{
    Massnahme m;
    try {
        m.id = Feldwert(massnahme, QStringLiteral("lnummer"));
        m.bflaeche = Zahlwert(Feldwert(massnahme, QStringLiteral("BFläche")));
        m.datum = Feldwert(massnahme, QStringLiteral("Datum"));
    } catch (const RuntimeError& e) {
        m_melden(e);
        return;
    }
    tabelle(m, QStringLiteral("Maßnahmenerntegüter"), [&](Recordset& e) { ernte(m, e); });
    tabelle(m, QStringLiteral("Maßnahmenernterückstände"),
            [&](Recordset& e) { erloes(m, e, hl::RueckstandErloes, hl::RueckstandMenge); });
    tabelle(m, QStringLiteral("Maßnahmennebenleistungen"),
            [&](Recordset& e) { erloes(m, e, hl::NebenErloes, hl::NebenMenge); });
    tabelle(m, QStringLiteral("Maßnahmenausgleichszahlungen"),
            [&](Recordset& e) { erloes(m, e, hl::Ausgleichszahlung, 0); });
    tabelle(m, QStringLiteral("Maßnahmensaatgut"), [&](Recordset& e) { saatgut(m, e); });
    tabelle(m, QStringLiteral("Maßnahmendünger"), [&](Recordset& e) { duenger(m, e); });
    tabelle(m, QStringLiteral("Maßnahmenpflschm"), [&](Recordset& e) { pflanzenschutz(m, e); });
    tabelle(m, QStringLiteral("Maßnahmenmaschinen"), [&](Recordset& e) { maschine(m, e); });
    tabelle(m, QStringLiteral("Maßnahmenarbeitskräfte"), [&](Recordset& e) { arbeitskraft(m, e); });
    tabelle(m, QStringLiteral("Maßnahmenartikel"), [&](Recordset& e) { artikel(m, e); });
}

void Hitlistenzeilen::tabelle(const Massnahme& m, const QString& eingabe,
                              const std::function<void(Recordset&)>& zeile)
{
    std::vector<int> zeilen;
    Recordset* rs = nullptr;
    try {
        rs = m_eingaben.oeffnen(datTemp2, eingabe, m.id, zeilen);
    } catch (const RuntimeError& e) {
        m_melden(e);
        return;
    }
    for (int z : zeilen) {
        rs->setAbsolutePosition(z);
        try {
            zeile(*rs);
        } catch (const RuntimeError& e) {
            m_melden(e);
        }
    }
}

// A harvest line: revenue and kilograms, its qualities and the harvest date; without its unit row, nothing.
void Hitlistenzeilen::ernte(const Massnahme& m, Recordset& e)
{
    const auto einheit = m_stamm.einheit(Feldwert(e, QStringLiteral("einheit")), datTemp3);
    if (!einheit)
        return;
    // The criteria are read before anything is added, so that a line that fails adds nothing.
    std::vector<std::pair<int, double>> qualitaeten;
    for (int slot = 1; slot <= 10; ++slot) {
        const Zahl wert = Zahlwert(Feldwert(e, QStringLiteral("Qual%1wert").arg(slot)));
        if (!wert || *wert == 0)
            continue;
        const Stammzeilen::Zeile* k =
            m_stamm.zeile(QStringLiteral("Qualitätskriterien"), Feldwert(e, QStringLiteral("Qual%1").arg(slot)), datTemp3);
        if (!k)
            continue;
        if (const int spalte = Qualitaetsspalte(Textwert(Stammzeilen::wert(*k, QStringLiteral("bezeichnung")))))
            qualitaeten.push_back({spalte, Round(*wert, 4)});
    }
    const Mengen betrag = MengenBerechnen(MengenLesen(e, m.bflaeche, einheit->faktor));
    m_speicher.addieren(hl::ErnteErloes, betrag.betragProSchlag);
    m_speicher.kilogrammAddieren(hl::ErnteMenge, einheit->faktor, betrag.kgProSchlag);
    if (m.bflaeche)
        for (const auto& [spalte, wert] : qualitaeten)
            m_speicher.qualitaetAddieren(spalte, wert, *m.bflaeche);
    if (const Zahl datum = Datumszahl(m.datum))
        m_speicher.zeile()[hl::Erntedatum] = *datum;
}

// A residue, side-service or payment line: its revenue and, but for the payments (mengenSpalte 0), its kilograms;
// without its unit row, nothing.
void Hitlistenzeilen::erloes(const Massnahme& m, Recordset& e, int erloesSpalte, int mengenSpalte)
{
    const auto einheit = m_stamm.einheit(Feldwert(e, QStringLiteral("einheit")), datTemp3);
    if (!einheit)
        return;
    const Mengen betrag = MengenBerechnen(MengenLesen(e, m.bflaeche, einheit->faktor));
    m_speicher.addieren(erloesSpalte, betrag.betragProSchlag);
    if (mengenSpalte > 0)
        m_speicher.kilogrammAddieren(mengenSpalte, einheit->faktor, betrag.kgProSchlag);
}

// A seed line: cost and kilograms with its unit row; its seeding data in any case.
void Hitlistenzeilen::saatgut(const Massnahme& m, Recordset& e)
{
    const Zahl saatstufe = Zahlwert(Feldwert(e, QStringLiteral("saatstufe")));
    const Zahl saatart = Zahlwert(Feldwert(e, QStringLiteral("Saatart")));
    const Zahl saatform = Zahlwert(Feldwert(e, QStringLiteral("Saatform")));
    const Zahl tkg = Zahlwert(Feldwert(e, QStringLiteral("TKGewicht")));
    if (const auto einheit = m_stamm.einheit(Feldwert(e, QStringLiteral("einheit")), datTemp3)) {
        const Mengen betrag = MengenBerechnen(MengenLesen(e, m.bflaeche, einheit->faktor));
        m_speicher.addieren(hl::Saatgut, betrag.betragProSchlag);
        m_speicher.kilogrammAddieren(hl::Saatmenge, einheit->faktor, betrag.kgProSchlag);
    }
    Hitlistenwerte& z = m_speicher.zeile();
    const std::pair<int, Zahl> daten[] = {{hl::Saatdatum, Datumszahl(m.datum)},
                                          {hl::Saatstufe, saatstufe},
                                          {hl::Saatart, plusEins(saatart)},
                                          {hl::Saatform, plusEins(saatform)},
                                          {hl::TKG, tkg}};
    for (const auto& [spalte, wert] : daten)
        if (wert)
            z[size_t(spalte)] = *wert;
}

// A fertiliser line: its cost into the fertiliser column and the column of its kind, its nutrients in
// kilograms; without its fertiliser or unit row, nothing.
void Hitlistenzeilen::duenger(const Massnahme& m, Recordset& e)
{
    const Stammzeilen::Zeile* duenger = m_stamm.zeile(QStringLiteral("Dünger"), Feldwert(e, QStringLiteral("dünger")), datTemp3);
    if (!duenger)
        return;
    const auto einheit = m_stamm.einheit(Feldwert(e, QStringLiteral("einheit")), datTemp3);
    if (!einheit)
        return;
    const int art = Artspalte(Zahlwert(Stammzeilen::wert(*duenger, QStringLiteral("Art"))), hl::Handelsduenger,
                              hl::SonstigeDuenger);
    const Mengen betrag = MengenBerechnen(MengenLesen(e, m.bflaeche, einheit->faktor));
    const auto gehalt = [&](const char* feld) { return Zahlwert(Feldwert(e, QString::fromUtf8(feld))); };
    const Zahl n = prozent(betrag.kgProSchlag, gehalt("N"));
    m_speicher.addieren(hl::Duenger, betrag.betragProSchlag);
    m_speicher.addieren(art, betrag.betragProSchlag);
    m_speicher.addieren(hl::AnrechenbarerN, n);
    m_speicher.addieren(hl::DirekterN, prozent(n, gehalt("WirkungN")));
    int spalte = hl::Phosphat;
    for (const char* naehrstoff : {"p", "k", "C", "M", "S"})
        m_speicher.addieren(spalte++, prozent(betrag.kgProSchlag, gehalt(naehrstoff)));
}

// A plant-protection line: its cost into the plant-protection column and the column of its product's group;
// without its product or unit row, nothing.
void Hitlistenzeilen::pflanzenschutz(const Massnahme& m, Recordset& e)
{
    const Stammzeilen::Zeile* mittel =
        m_stamm.zeile(QStringLiteral("Pflanzenschutzmittel"), Feldwert(e, QStringLiteral("pflschm")), datTemp3);
    if (!mittel || !m_stamm.einheit(Feldwert(e, QStringLiteral("einheit")), datTemp3))
        return;
    const int gruppe = Artspalte(Zahlwert(Stammzeilen::wert(*mittel, QStringLiteral("gruppe"))), hl::Herbizide,
                                 hl::SonstigePflanzenschutzmittel);
    const Mengen betrag = MengenBerechnen(MengenLesen(e, m.bflaeche, std::nullopt));
    m_speicher.addieren(hl::Pflanzenschutz, betrag.betragProSchlag);
    m_speicher.addieren(gruppe, betrag.betragProSchlag);
}

// A machine line: its hours at the line's cost rate, and with its machine row at the machine's fixed cost rate.
void Hitlistenzeilen::maschine(const Massnahme& m, Recordset& e)
{
    Eingabewerte w = StundenLesen(e, m.bflaeche);
    const Stammzeilen::Zeile* maschine =
        m_stamm.zeile(QStringLiteral("Maschinen"), Feldwert(e, QStringLiteral("maschine")), datTemp3);
    const Zahl fixkosten = maschine ? Zahlwert(Stammzeilen::wert(*maschine, QStringLiteral("FKosten"))) : std::nullopt;
    m_speicher.addieren(hl::VariableMaschinen, MengenBerechnen(w).betragProSchlag);
    if (!maschine)
        return;
    w.preis = fixkosten;
    m_speicher.addieren(hl::FixeMaschinen, MengenBerechnen(w).betragProSchlag);
}

// A worker line: its labour cost and its hours.
void Hitlistenzeilen::arbeitskraft(const Massnahme& m, Recordset& e)
{
    const Mengen stunden = MengenBerechnen(StundenLesen(e, m.bflaeche));
    m_speicher.addieren(hl::VariableLohn, stunden.betragProSchlag);
    m_speicher.addieren(hl::Arbeitsstunden, stunden.mengeProSchlag);
}

// An article line: quantity times price as variable (cost kind 0) or fixed (1) other costs; it needs no unit row.
void Hitlistenzeilen::artikel(const Massnahme& m, Recordset& e)
{
    const Stammzeilen::Zeile* artikel =
        m_stamm.zeile(QStringLiteral("Artikel"), Feldwert(e, QStringLiteral("Artikel")), datTemp3);
    if (!artikel)
        return;
    const Zahl kostenart = Zahlwert(Stammzeilen::wert(*artikel, QStringLiteral("Kostenart")));
    if (!kostenart || (*kostenart != 0 && *kostenart != 1))
        return;
    const Mengen betrag = MengenBerechnen(MengenLesen(e, m.bflaeche, std::nullopt));
    m_speicher.addieren(*kostenart == 0 ? hl::SonstigeVariable : hl::SonstigeFixe, betrag.betragProSchlag);
}

} // namespace fq
