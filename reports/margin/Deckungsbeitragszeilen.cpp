#include "reports/margin/Deckungsbeitragszeilen.h"

#include "data/Datenzugriff.h"
#include "platform/db/Recordset.h"
#include "platform/forms/Application.h"
#include "platform/runtime/Conversions.h"
#include "platform/runtime/ErrorTable.h"
#include "platform/runtime/RuntimeError.h"
#include "reports/Berichtssprache.h"
#include "reports/frmAus9.h"

#include <array>
#include <functional>
#include <initializer_list>
#include <utility>
#include <vector>

namespace fq {

namespace {

// A line's block and the column of its sums.
struct Ziel {
    int block = 0;
    int spalte = 0;
};

void text(QString& ziel, const Variant& v)
{
    if (!v.isNull() && !v.isEmpty())
        ziel = CStr(v);
}

void addieren(std::array<double, dbspalte::Anzahl>& tabelle, int spalte, const Zahl& wert)
{
    if (spalte > 0 && wert)
        tabelle[size_t(spalte)] += *wert;
}

// A line field that collects several rows, stored again through the fixed-point type.
Currency plus(Currency alt, const Zahl& wert) { return wert ? Currency::fromDouble(alt.toDouble() + *wert) : alt; }

// The nutrients a harvest withdraws, in the order of the group columns 23 to 33.
const std::array<const char*, 11> Entzugsfelder{"GesamtentzugN",  "GesamtentzugP",  "GesamtentzugK", "GesamtentzugC",
                                                "GesamtentzugM",  "GesamtentzugS",  "GesamtentzugB", "GesamtentzugCu",
                                                "GesamtentzugZn", "GesamtentzugMn", "GesamtentzugFe"};

} // namespace

// What differs between the input tables that make one line per input line.
struct Deckungsbeitragszeilen::Postenart {
    QString eingabe;                           // the measure's input table
    QString posten;                            // the item table
    QString verweis;                           // the input line's reference into it
    Ziel ziel;                                 // every line's block; none: the item's kind chooses it
    QString artfeld;                           // the item's kind field
    std::vector<std::pair<int, Ziel>> arten;   // kind → block
    Ziel sonst;                                // any other kind, an empty one included; block 0: no line
    int gesamtspalte = 0;                      // the column of all kinds together
    bool bezeichnung4 = false;                 // the name in the fourth text column, below its kind's heading
    bool mengen = true;                        // unit, price and quantities on the line
    bool kilogramm = true;                     // the kilograms into DBGruppenwerte2
    bool einheitNoetig = true;                 // without its unit row the line is not valued
    bool belege = false;                       // per hectare: AnzahlBelege = quantity × price
    bool ernte = false;                        // the harvest good's dry matter, energy and withdrawal
    bool saatstufe = false;                    // the seed grade's short name after the variety's
};

// The machine and labour lines: one line per measure type and block.
struct Deckungsbeitragszeilen::Artkosten {
    Ziel ziel;
    bool festkosten = false;                   // the hours at the machine's fixed cost rate
    bool nurMitKosten = false;                 // only rows with a cost rate make and fill a line
    bool stunden = false;                      // every row's hours into the group's labour hours
};

namespace {

using Postenart = Deckungsbeitragszeilen::Postenart;
using Artkosten = Deckungsbeitragszeilen::Artkosten;

Postenart ertrag(const char* eingabe, const char* posten, const char* verweis, int block)
{
    Postenart p;
    p.eingabe = QString::fromUtf8(eingabe);
    p.posten = QString::fromUtf8(posten);
    p.verweis = QString::fromUtf8(verweis);
    p.ziel = {block, block};
    return p;
}

// Zeile's six tables, in their order.
const std::vector<Postenart>& Ertragsarten()
{
    static const std::vector<Postenart> arten = [] {
        std::vector<Postenart> a;
        Postenart ernte = ertrag("Maßnahmenerntegüter", "Erntegüter", "Erntegut", dbblock::Erntegut);
        ernte.ernte = true;
        a.push_back(ernte);
        a.push_back(ertrag("Maßnahmenernterückstände", "Ernterückstände", "Ernterückstand", dbblock::Ernterueckstand));
        a.push_back(ertrag("Maßnahmennebenleistungen", "Nebenleistungen", "Nebenleistung", dbblock::Nebenleistung));
        Postenart zahlung = ertrag("Maßnahmenausgleichszahlungen", "Ausgleichszahlungen", "Ausgleichszahlung",
                                   dbblock::Ausgleichszahlung);
        zahlung.mengen = false;
        zahlung.kilogramm = false;
        a.push_back(zahlung);
        Postenart saat = ertrag("Maßnahmensaatgut", "Sorten", "Saatgut", dbblock::Saatgut);
        saat.saatstufe = true;
        a.push_back(saat);

        Postenart duenger = ertrag("Maßnahmendünger", "Dünger", "dünger", 0);
        duenger.artfeld = QStringLiteral("Art");
        for (int art = 0; art < 3; ++art)
            duenger.arten.push_back({art, {dbblock::Mineralduenger + art, dbblock::Mineralduenger + art + 1}});
        duenger.sonst = {dbblock::SonstigeDuenger, dbblock::SonstigeDuenger + 1};
        duenger.gesamtspalte = dbspalte::Duenger;
        duenger.bezeichnung4 = true;
        duenger.belege = true;
        a.push_back(duenger);
        return a;
    }();
    return arten;
}

const Postenart& Pflanzenschutzart()
{
    static const Postenart psm = [] {
        Postenart p = ertrag("Maßnahmenpflschm", "Pflanzenschutzmittel", "pflschm", 0);
        p.artfeld = QStringLiteral("gruppe");
        for (int gruppe = 0; gruppe < 6; ++gruppe)
            p.arten.push_back({gruppe, {dbblock::Herbizide + gruppe, dbblock::Herbizide + gruppe + 2}});
        p.sonst = {dbblock::SonstigePflanzenschutzmittel, dbblock::SonstigePflanzenschutzmittel + 2};
        p.gesamtspalte = dbspalte::Pflanzenschutz;
        p.bezeichnung4 = true;
        p.belege = true;
        return p;
    }();
    return psm;
}

// Articles count without a unit row (an empty unit, no kilograms), as the ranking list counts them.
const Postenart& Artikelart()
{
    static const Postenart artikel = [] {
        Postenart p = ertrag("Maßnahmenartikel", "Artikel", "Artikel", 0);
        p.artfeld = QStringLiteral("Kostenart");
        p.arten = {{0, {dbblock::SonstigeVariable, dbspalte::SonstigeVariable}},
                   {1, {dbblock::SonstigeFixe, dbspalte::SonstigeFixe}}};
        p.kilogramm = false;
        p.einheitNoetig = false;
        return p;
    }();
    return artikel;
}

const Artkosten& VariableMaschinenkosten()
{
    static const Artkosten k{{dbblock::VariableMaschinen, dbspalte::VariableMaschinen}};
    return k;
}

const Artkosten& FixeMaschinenkosten()
{
    static const Artkosten k{{dbblock::FixeMaschinen, dbspalte::FixeMaschinen}, true};
    return k;
}

const Artkosten& Lohnkosten()
{
    static const Artkosten k{{dbblock::VariableLohn, dbspalte::VariableLohn}, false, true, true};
    return k;
}

} // namespace

// The measure row being evaluated.
struct Deckungsbeitragszeilen::Lauf {
    Variant id;
    Zahl bflaeche;
    Variant art;            // the measure type's key
    std::int32_t artNr;     // the key as machine and labour lines keep it; -1 for none
};

Deckungsbeitragszeilen::Deckungsbeitragszeilen(Application& app, DataSource& eingabe, DataSource& stamm,
                                               Deckungsbeitragspuffer& puffer, const QString& bericht)
    : m_app(app), m_puffer(puffer), m_bericht(bericht), datTemp2(eingabe), datTemp3(stamm)
{
}

void Deckungsbeitragszeilen::neuerLauf()
{
    m_stamm.neuerLauf();
    m_eingaben.vergessen();
    m_gemeldet = false;
}

void Deckungsbeitragszeilen::melden(const RuntimeError& fehler)
{
    if (m_gemeldet)
        return;
    m_gemeldet = !FehlerMelden(m_app, m_bericht, fehler, Fehlermodus::Teilung);
}

bool Deckungsbeitragszeilen::lauf(Recordset& massnahme, Lauf& l)
{
    try {
        l.id = Feldwert(massnahme, QStringLiteral("lnummer"));
        l.bflaeche = Zahlwert(Feldwert(massnahme, QStringLiteral("BFläche")));
        l.art = Feldwert(massnahme, QStringLiteral("MaßnahmenArt"));
        l.artNr = l.art.isNull() || l.art.isEmpty() ? -1 : CLng(l.art);
        return true;
    } catch (const RuntimeError& e) {
        melden(e);
        return false;
    }
}

void Deckungsbeitragszeilen::tabelle(const Lauf& l, const QString& eingabe,
                                     std::initializer_list<std::function<void(Recordset&)>> durchgaenge)
{
    std::vector<int> zeilen;
    Recordset* rs = nullptr;
    try {
        rs = m_eingaben.oeffnen(datTemp2, eingabe, l.id, zeilen);
    } catch (const RuntimeError& e) {
        melden(e);
        return;
    }
    for (const auto& zeile : durchgaenge) {
        for (int z : zeilen) {
            rs->setAbsolutePosition(z);
            try {
                zeile(*rs);
            } catch (const RuntimeError& e) {
                melden(e);
            }
        }
    }
}

void Deckungsbeitragszeilen::Zeile(Recordset& massnahme)
{
    Lauf l;
    if (!lauf(massnahme, l))
        return;
    for (const Postenart& p : Ertragsarten())
        tabelle(l, p.eingabe, {[&](Recordset& e) { posten(l, e, p); }});
    Zeile1(massnahme);
}

void Deckungsbeitragszeilen::Zeile1(Recordset& massnahme)
{
    Lauf l;
    if (!lauf(massnahme, l))
        return;
    const Postenart& psm = Pflanzenschutzart();
    tabelle(l, psm.eingabe, {[&](Recordset& e) { posten(l, e, psm); }});
    // The machine rows once: the variable costs of every row, then the fixed ones.
    tabelle(l, QStringLiteral("Maßnahmenmaschinen"),
            {[&](Recordset& e) { artkosten(l, e, VariableMaschinenkosten()); },
             [&](Recordset& e) { artkosten(l, e, FixeMaschinenkosten()); }});
    tabelle(l, QStringLiteral("Maßnahmenarbeitskräfte"), {[&](Recordset& e) { artkosten(l, e, Lohnkosten()); }});
    const Postenart& artikel = Artikelart();
    tabelle(l, artikel.eingabe, {[&](Recordset& e) { posten(l, e, artikel); }});
}

// One input line into its own line record. Everything that can fail is read and stored on the line before the
// first sum grows, so a failing line adds nothing.
void Deckungsbeitragszeilen::posten(const Lauf& l, Recordset& e, const Postenart& p)
{
    const Variant verweis = Feldwert(e, p.verweis);
    DBZeile* z = nullptr;
    Ziel ziel = p.ziel;
    const Stammzeilen::Zeile* item = nullptr;
    if (p.artfeld.isEmpty()) {
        // The line first: an item that is gone leaves an empty line in its block.
        z = &m_puffer.zeileAnfuegen(ziel.block);
        item = m_stamm.zeile(p.posten, verweis, datTemp3);
        if (!item)
            return;
    } else {
        // The item's kind chooses the block: an item that is gone makes no line.
        item = m_stamm.zeile(p.posten, verweis, datTemp3);
        if (!item)
            return;
        ziel = p.sonst;
        if (const Zahl art = Zahlwert(Stammzeilen::wert(*item, p.artfeld)))
            for (const auto& [wert, fuer] : p.arten)
                if (*art == wert)
                    ziel = fuer;
        if (ziel.block == 0)
            return;
        z = &m_puffer.zeileAnfuegen(ziel.block);
    }

    QString name = Textwert(Stammzeilen::wert(*item, QStringLiteral("bezeichnung")));
    if (p.saatstufe)
        if (const Stammzeilen::Zeile* stufe = m_stamm.zeile(QStringLiteral("Saatstufen"), Feldwert(e, QStringLiteral("saatstufe")),
                                                            Berichtshost(m_app).datTemp1))
            name += QLatin1Char(' ') + Textwert(Stammzeilen::wert(*stufe, QStringLiteral("Kurzbezeichnung")));
    (p.bezeichnung4 ? z->Bezeichnung4 : z->Bezeichnung3) = name;
    Speichern(z->Flaeche, l.bflaeche);
    if (p.ernte)
        Speichern(z->TM, Zahlwert(Stammzeilen::wert(*item, QStringLiteral("TM"))));

    const std::optional<Stammzeilen::Einheit> einheit =
        m_stamm.einheit(Feldwert(e, QStringLiteral("einheit")), Berichtshost(m_app).datTemp);
    if (!einheit && p.einheitNoetig)
        return;
    const Eingabewerte w = MengenLesen(e, l.bflaeche, einheit ? einheit->faktor : std::nullopt);
    if (p.mengen) {
        if (einheit)
            z->Einheit = BerichtsEinheit(einheit->kurz);
        Speichern(z->PreisProEinheit, w.preis);
    }
    const Mengen m = MengenBerechnen(w);
    if (m.flaecheNull)
        raise(err::DivisionByZero);
    if (p.mengen) {
        Speichern(z->MengeEinheitProHa, m.mengeProHa);
        Speichern(z->MengeEinheitProSchlag, m.mengeProSchlag);
    }
    Speichern(z->BetragProHa, m.betragProHa);
    Speichern(z->BetragProSchlag, m.betragProSchlag);
    if (p.belege && w.proHa && m.betragProHa)
        z->AnzahlBelege = CLng(Variant(*m.betragProHa));

    // Harvest goods: dry matter and energy from the values recorded with the harvest, the withdrawal per 100 kg.
    Zahl trockenmasse, mjMe, mjNel;
    std::array<Zahl, Entzugsfelder.size()> entzug;
    if (p.ernte) {
        const Zahl tm = Zahlwert(Feldwert(e, QStringLiteral("TM")));
        const Zahl ste = Zahlwert(Feldwert(e, QStringLiteral("STE")));
        const Zahl nel = Zahlwert(Feldwert(e, QStringLiteral("NEL")));
        if (m.kgProSchlag && tm) {
            trockenmasse = *m.kgProSchlag * *tm / 1000;
            if (ste)
                mjMe = *trockenmasse * *ste;
            if (nel)
                mjNel = *trockenmasse * *nel;
        }
        for (size_t i = 0; i < Entzugsfelder.size(); ++i) {
            const Zahl gehalt = Zahlwert(Feldwert(e, QString::fromUtf8(Entzugsfelder[i])));
            if (m.kgProSchlag && gehalt)
                entzug[i] = *m.kgProSchlag * *gehalt / 100;
        }
    }

    auto& g1 = m_puffer.DBGruppenwerte1;
    auto& g2 = m_puffer.DBGruppenwerte2;
    addieren(g1, ziel.spalte, m.betragProSchlag);
    addieren(g1, p.gesamtspalte, m.betragProSchlag);
    if (p.kilogramm) {
        addieren(g2, ziel.spalte, m.kgProSchlag);
        addieren(g2, p.gesamtspalte, m.kgProSchlag);
    }
    if (p.ernte) {
        addieren(g2, dbspalte::Trockenmasse, trockenmasse);
        addieren(g2, dbspalte::MjMe, mjMe);
        addieren(g2, dbspalte::MjNel, mjNel);
        for (size_t i = 0; i < entzug.size(); ++i)
            addieren(g1, dbspalte::EntzugN + int(i), entzug[i]);
    }
}

// The line of the measure's type in the block, made and named on its first row.
DBZeile& Deckungsbeitragszeilen::artzeile(const Lauf& l, int block)
{
    for (int nr = 1; nr <= m_puffer.DBZeilenAnzahl[size_t(block)]; ++nr)
        if (m_puffer.DBZeilen(block, nr).MassnahmenArt == l.artNr)
            return m_puffer.DBZeilen(block, nr);
    DBZeile& z = m_puffer.zeileAnfuegen(block);
    z.MassnahmenArt = l.artNr;
    if (const Stammzeilen::Zeile* art = m_stamm.zeile(QStringLiteral("Maßnahmenarten"), l.art, datTemp3))
        text(z.Bezeichnung3, Stammzeilen::wert(*art, QStringLiteral("bezeichnung")));
    return z;
}

void Deckungsbeitragszeilen::artkosten(const Lauf& l, Recordset& e, const Artkosten& k)
{
    const Eingabewerte gelesen = StundenLesen(e, l.bflaeche);
    // Labour without a cost rate makes no line, but its hours count.
    const bool kosten = !k.nurMitKosten || (gelesen.preis && *gelesen.preis != 0);
    std::optional<Mengen> betrag;
    if (kosten) {
        DBZeile& z = artzeile(l, k.ziel.block);
        Eingabewerte w = gelesen;
        if (k.festkosten) {
            // A machine that is gone adds nothing; the line its type got stays.
            const Stammzeilen::Zeile* maschine = m_stamm.zeile(QStringLiteral("Maschinen"), Feldwert(e, QStringLiteral("maschine")), datTemp3);
            if (!maschine)
                return;
            w.preis = Zahlwert(Stammzeilen::wert(*maschine, QStringLiteral("FKosten")));
        }
        betrag = MengenBerechnen(w);
        if (betrag->flaecheNull && betrag->betragProSchlag)
            raise(err::DivisionByZero);
        const Currency proHa = plus(z.BetragProHa, betrag->betragProHa);
        const Currency proSchlag = plus(z.BetragProSchlag, betrag->betragProSchlag);
        z.BetragProHa = proHa;
        z.BetragProSchlag = proSchlag;
    }
    if (betrag)
        addieren(m_puffer.DBGruppenwerte1, k.ziel.spalte, betrag->betragProSchlag);
    if (k.stunden)
        addieren(m_puffer.DBGruppenwerte1, dbspalte::Arbeitsstunden, MengenBerechnen(gelesen).mengeProSchlag);
}

} // namespace fq
