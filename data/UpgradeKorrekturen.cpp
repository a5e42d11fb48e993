#include "data/UpgradeKorrekturen.h"

#include "data/Kennwort.h"
#include "platform/db/Recordset.h"
#include "platform/runtime/Conversions.h"

#include <array>
#include <utility>

namespace fq {

namespace {

using namespace Qt::StringLiterals;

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
    {u"Saatg."_s, 7},
    {u"Dünger"_s, 7},
    {u"Pflschm."_s, 9},
    {u"E-Gut"_s, 6},
    {u"E-Rückst."_s, 10},
}};

// Tested in this order; the last keyword that matches decides.
const std::array<std::pair<QString, std::int16_t>, 26> Gruppenwoerter{{
    {u"PFLÜGEN"_s, 0},     {u"STOPPELSTURZ"_s, 0}, {u"EGGEN"_s, 0},       {u"WALZEN"_s, 0},
    {u"ABSCHLEPPEN"_s, 0}, {u"EINEBNEN"_s, 0},     {u"GRUBBER"_s, 0},     {u"BODENBEARBEIT"_s, 0},
    {u"KREISELEGGE"_s, 0}, {u"ANBAU"_s, 1},        {u"AUSSAAT"_s, 1},     {u"DÜNGUNG"_s, 2},
    {u"DÜNGER"_s, 2},      {u"PFLSCH"_s, 3},       {u"PFL.SCH"_s, 3},     {u"PFLANZENSCH"_s, 3},
    {u"SPRITZE"_s, 3},     {u"STRIEGEL"_s, 4},     {u"PFLEGE"_s, 4},      {u"HACKE"_s, 4},
    {u"ERNTE"_s, 5},       {u"DRESCH"_s, 5},       {u"DRUSCH"_s, 5},      {u"RODEN"_s, 5},
    {u"UMBRUCH"_s, 6},     {u"TRANSPORT"_s, 7},
}};
constexpr std::int16_t SonstigeMassnahme = 8;

// --- the row corrections, in step order ---------------------------------------------------------------------

void kulturWeiss(Recordset& z)
{
    z[u"FarbeKultur"_s] = Variant(16777215);
}

void querformatRaender(Recordset& z)
{
    z[u"DruckQuerformatLinks"_s] = Variant(1.5);
    z[u"DruckQuerformatoben"_s] = Variant(2);
    z[u"DruckQuerformatrechts"_s] = Variant(1.5);
    z[u"DruckQuerformatunten"_s] = Variant(2);
    z[u"AuswertungPfad"_s] = Variant(u" "_s);
}

void eingabeUndKennwort(Recordset& z)
{
    z[u"EinstellungEnter"_s] = Variant::integer(1);
    z[u"KontrolleSicherung"_s] = Variant::integer(0);
    z[u"Emailadresse"_s] = Variant(KennwortSpeicher(QString()));
}

void artikelname(Recordset& z)
{
    z[u"ArtikelBezeichnung"_s] = ArtikelOhneGruppe(z[u"ArtikelBezeichnung"_s].Value());
}

void planzeileKz(Recordset& z)
{
    z[u"kz"_s] = Variant::integer(0);
}

void planKennzeichen(Recordset& z)
{
    z[u"ÖPUL"_s] = Variant::integer(0);
    z[u"GW"_s] = Variant::integer(Gewaesserschutzplan(z[u"bezeichnung"_s].Value()));
}

void massnahmengruppe(Recordset& z)
{
    z[u"gruppe"_s] = Variant::integer(Massnahmengruppe(z[u"bezeichnung"_s].Value()));
}

void oepul2015(Recordset& z)
{
    z[u"ÖPUL2015M1"_s] = Variant::integer(1);
}

void greeningfaktor(Recordset& z)
{
    z[u"Greeningfaktor"_s] = Variant(Greeningfaktor(z[u"bezeichnung"_s].Value(), z[u"Stillegung"_s].Value()));
}

void genaueFlaeche(Recordset& z)
{
    z[u"qm"_s] = Variant::integer(0);
    z[u"Teilflächeqm"_s] = z[u"teilfläche"_s].Value();
}

void dauerkultur(Recordset& z)
{
    z[u"Dauerkultur"_s] = Variant::integer(Dauerkultur(z[u"bezeichnung"_s].Value(), z[u"Nutzungsart"_s].Value()));
}

const std::array<Datenkorrektur, 17>& Korrekturen()
{
    static const std::array<Datenkorrektur, 17> korrekturen{{
        {u"Kulturen"_s, kulturWeiss},
        {u"EinstellungenAllgemein"_s, querformatRaender},
        {u"EinstellungenSpeziell"_s, eingabeUndKennwort},
        {u"Lagerbuchungen"_s, artikelname},
        {u"Düngerplandetails"_s, planzeileKz},
        {u"Düngerplan"_s, planKennzeichen},
        {},   // 6 to 11 create the plan tables and their relations
        {},
        {},
        {},
        {},
        {},
        {u"Maßnahmenarten"_s, massnahmengruppe},
        {u"Allgemein"_s, oepul2015},
        {u"Kulturen"_s, greeningfaktor},
        {u"Anbau"_s, genaueFlaeche},
        {u"Kulturen"_s, dauerkultur},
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
    return !bezeichnung.isNull() && enthaelt(bezeichnung.toString(), u"Gewässerschutz"_s) ? 1 : 0;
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
    if (enthaelt(name, u"BRACHE"_s) || istGleich(stillegung, 1))
        return Currency::fromScaled(Currency::Scale);
    if (enthaelt(name, u"ERBSE"_s))
        return Currency::fromScaled(Currency::Scale * 7 / 10);
    return Currency{};
}

std::int16_t Dauerkultur(const Variant& bezeichnung, const Variant& nutzungsart)
{
    const bool anderAlsAcker = !nutzungsart.isNull() && !istGleich(nutzungsart, 0);
    return enthaelt(grossgeschrieben(bezeichnung), u"BRACHE"_s) || anderAlsAcker ? 1 : 0;
}

} // namespace fq
