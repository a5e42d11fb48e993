#include "data/UpgradeKorrekturen.h"

#include "data/Betriebslage.h"
#include "data/Kennwort.h"
#include "platform/db/Recordset.h"
#include "platform/runtime/Conversions.h"

#include <array>
#include <utility>

namespace fq {

namespace {

// The name in capitals for the keyword tests; an empty name contains no keyword.
QString grossgeschrieben(const Variant& name)
{
    return name.isNull() ? QString() : UCase(name.toString());
}

bool enthaelt(const QString& text, const QString& wort)
{
    return InStr(text, wort) > 0;
}

bool istGleich(const Variant& wert, int zahl)
{
    return !wert.isNull() && wert.toDouble() == zahl;
}

// Labels in the order they are tested, each with the characters it takes up (the label and its blank).
const std::array<std::pair<QString, int>, 5> Artikelgruppen{{
    {QStringLiteral("Saatg."), 7},
    {QStringLiteral("Dünger"), 7},
    {QStringLiteral("Pflschm."), 9},
    {QStringLiteral("E-Gut"), 6},
    {QStringLiteral("E-Rückst."), 10},
}};

// Tested in this order; the last keyword that matches decides.
const std::array<std::pair<QString, std::int16_t>, 26> Gruppenwoerter{{
    {QStringLiteral("PFLÜGEN"), 0},     {QStringLiteral("STOPPELSTURZ"), 0}, {QStringLiteral("EGGEN"), 0},       {QStringLiteral("WALZEN"), 0},
    {QStringLiteral("ABSCHLEPPEN"), 0}, {QStringLiteral("EINEBNEN"), 0},     {QStringLiteral("GRUBBER"), 0},     {QStringLiteral("BODENBEARBEIT"), 0},
    {QStringLiteral("KREISELEGGE"), 0}, {QStringLiteral("ANBAU"), 1},        {QStringLiteral("AUSSAAT"), 1},     {QStringLiteral("DÜNGUNG"), 2},
    {QStringLiteral("DÜNGER"), 2},      {QStringLiteral("PFLSCH"), 3},       {QStringLiteral("PFL.SCH"), 3},     {QStringLiteral("PFLANZENSCH"), 3},
    {QStringLiteral("SPRITZE"), 3},     {QStringLiteral("STRIEGEL"), 4},     {QStringLiteral("PFLEGE"), 4},      {QStringLiteral("HACKE"), 4},
    {QStringLiteral("ERNTE"), 5},       {QStringLiteral("DRESCH"), 5},       {QStringLiteral("DRUSCH"), 5},      {QStringLiteral("RODEN"), 5},
    {QStringLiteral("UMBRUCH"), 6},     {QStringLiteral("TRANSPORT"), 7},
}};
constexpr std::int16_t SonstigeMassnahme = 8;

// --- the row corrections, in step order ---------------------------------------------------------------------

void kulturWeiss(Recordset& z)
{
    z[QStringLiteral("FarbeKultur")] = Variant(16777215);
}

void querformatRaender(Recordset& z)
{
    z[QStringLiteral("DruckQuerformatLinks")] = Variant(1.5);
    z[QStringLiteral("DruckQuerformatoben")] = Variant(2);
    z[QStringLiteral("DruckQuerformatrechts")] = Variant(1.5);
    z[QStringLiteral("DruckQuerformatunten")] = Variant(2);
    z[QStringLiteral("AuswertungPfad")] = Variant(QStringLiteral(" "));
}

void eingabeUndKennwort(Recordset& z)
{
    z[QStringLiteral("EinstellungEnter")] = Variant::integer(1);
    z[QStringLiteral("KontrolleSicherung")] = Variant::integer(0);
    z[QStringLiteral("Emailadresse")] = Variant(KennwortSpeicher(QString()));
}

void artikelname(Recordset& z)
{
    z[QStringLiteral("ArtikelBezeichnung")] = ArtikelOhneGruppe(z[QStringLiteral("ArtikelBezeichnung")].Value());
}

void planzeileKz(Recordset& z)
{
    z[QStringLiteral("kz")] = Variant::integer(0);
}

void planKennzeichen(Recordset& z)
{
    z[QStringLiteral("ÖPUL")] = Variant::integer(0);
    z[QStringLiteral("GW")] = Variant::integer(Gewaesserschutzplan(z[QStringLiteral("bezeichnung")].Value()));
}

void massnahmengruppe(Recordset& z)
{
    z[QStringLiteral("gruppe")] = Variant::integer(Massnahmengruppe(z[QStringLiteral("bezeichnung")].Value()));
}

void oepul2015(Recordset& z)
{
    z[QStringLiteral("ÖPUL2015M1")] = Variant::integer(1);
}

void greeningfaktor(Recordset& z)
{
    z[QStringLiteral("Greeningfaktor")] = Variant(Greeningfaktor(z[QStringLiteral("bezeichnung")].Value(), z[QStringLiteral("Stillegung")].Value()));
}

void genaueFlaeche(Recordset& z)
{
    z[QStringLiteral("qm")] = Variant::integer(0);
    z[QStringLiteral("Teilflächeqm")] = z[QStringLiteral("teilfläche")].Value();
}

void dauerkultur(Recordset& z)
{
    z[QStringLiteral("Dauerkultur")] = Variant::integer(Dauerkultur(z[QStringLiteral("bezeichnung")].Value(), z[QStringLiteral("Nutzungsart")].Value()));
}

// The map colour of every crop: 0, the map's own palette, until the user picks one.
void kartenfarbe(Recordset& z)
{
    z[QStringLiteral("Kartenfarbe")] = Variant(0);
}

// The farm's country read once from its Bundesland and Betriebsnummer as typed before the choice; a text that
// names none is marked, and the farm's opening asks for it.
void rechtsland(Recordset& z)
{
    const auto text = [&z](const char* feld) {
        const Variant wert = z[QString::fromLatin1(feld)].Value();
        return wert.isNull() ? QString() : wert.toString().simplified();
    };
    const QString land = LandAusAngaben(text("Bundesland"), text("Betriebsnummer"));
    z[QStringLiteral("Rechtsland")] = Variant(land.isEmpty() ? RechtslandOffenMarke : land);
}

const std::array<Datenkorrektur, 29>& Korrekturen()
{
    static const std::array<Datenkorrektur, 29> korrekturen{{
        {QStringLiteral("Kulturen"), kulturWeiss},
        {QStringLiteral("EinstellungenAllgemein"), querformatRaender},
        {QStringLiteral("EinstellungenSpeziell"), eingabeUndKennwort},
        {QStringLiteral("Lagerbuchungen"), artikelname},
        {QStringLiteral("Düngerplandetails"), planzeileKz},
        {QStringLiteral("Düngerplan"), planKennzeichen},
        {},   // 6 to 11 create the plan tables and their relations
        {},
        {},
        {},
        {},
        {},
        {QStringLiteral("Maßnahmenarten"), massnahmengruppe},
        {QStringLiteral("Allgemein"), oepul2015},
        {QStringLiteral("Kulturen"), greeningfaktor},
        {QStringLiteral("Anbau"), genaueFlaeche},
        {QStringLiteral("Kulturen"), dauerkultur},
        {},   // 17 adds the record fields of plant protection, empty: no code, no time, the default user, no number
        {},   // 18 adds rows only: the general BBCH scale (the built-in rows that join at 19)
        {},   // 19 adds the fertilisation classes of crops and fertilisers, empty: the user confirms them
        {QStringLiteral("Kulturen"), kartenfarbe},   // 20 also adds the geometry table
        {},   // 21 to 26 add fields and tables the user or an offer fills
        {},
        {},
        {},
        {},
        {},
        {QStringLiteral("Allgemein"), rechtsland},
        {},   // 28 adds the soil analysis's phosphate method and the Nmin row's method, empty: the user chooses the first, a
              // row stored before was a sample's
    }};
    return korrekturen;
}

} // namespace

const Datenkorrektur* DatenkorrekturVon(int schritt)
{
    const auto& alle = Korrekturen();
    if (schritt < 0 || schritt >= int(alle.size()) || !alle[schritt].zeileSetzen)
        return nullptr;
    return &alle[schritt];
}

Variant ArtikelOhneGruppe(const Variant& bezeichnung)
{
    if (bezeichnung.isNull())
        return bezeichnung;
    const QString name = Trim(bezeichnung.toString());
    for (const auto& [etikett, laenge] : Artikelgruppen) {
        if (name.startsWith(etikett))
            return name.size() > laenge ? Variant(name.mid(laenge)) : bezeichnung;
    }
    return bezeichnung;
}

std::int16_t Gewaesserschutzplan(const Variant& bezeichnung)
{
    return !bezeichnung.isNull() && enthaelt(bezeichnung.toString(), QStringLiteral("Gewässerschutz")) ? 1 : 0;
}

std::int16_t Massnahmengruppe(const Variant& bezeichnung)
{
    const QString name = grossgeschrieben(bezeichnung);
    std::int16_t gruppe = SonstigeMassnahme;
    for (const auto& [wort, wortGruppe] : Gruppenwoerter) {
        if (enthaelt(name, wort))
            gruppe = wortGruppe;
    }
    return gruppe;
}

Currency Greeningfaktor(const Variant& bezeichnung, const Variant& stillegung)
{
    const QString name = grossgeschrieben(bezeichnung);
    if (enthaelt(name, QStringLiteral("BRACHE")) || istGleich(stillegung, 1))
        return Currency::fromScaled(Currency::Scale);
    if (enthaelt(name, QStringLiteral("ERBSE")))
        return Currency::fromScaled(Currency::Scale * 7 / 10);
    return Currency{};
}

std::int16_t Dauerkultur(const Variant& bezeichnung, const Variant& nutzungsart)
{
    const bool anderAlsAcker = !nutzungsart.isNull() && !istGleich(nutzungsart, 0);
    return enthaelt(grossgeschrieben(bezeichnung), QStringLiteral("BRACHE")) || anderAlsAcker ? 1 : 0;
}

} // namespace fq
