#include "checks/Stickstoffregeln.h"

#include "ui/Globals.h"
#include "ui/Texte.h"

#include <cstdint>
#include <map>

namespace fq {

using namespace Qt::StringLiterals;

namespace {

// A text of the findings in the chosen language.
QString t(const char* element)
{
    return TextHolen(Stickstofftexte, QString::fromUtf8(element));
}

const QStringList KurzesEnde{u"WINTERRAPS"_s, u"GERSTE"_s, u"DURUM"_s};
const QStringList GewaesserschutzKulturen{u"WINTERRAPS"_s, u"WINTERGERSTE"_s, u"DURUM"_s};

Fenstergrenze fest(const char16_t* mmdd)
{
    return {Fenstergrenze::Fest, QStringView(mmdd).toString()};
}
Fenstergrenze grenze(Fenstergrenze::Art art)
{
    return {art, QString()};
}

Regelwerk bis2014()
{
    const QString NitratVerbot = t("NitratVerbot");
    Regelwerk r;
    r.kopfTitel = t("kopf2014");
    r.flaechenTitel = {t("flaeche2014_1"), t("flaeche2014_2"), t("flaeche2014_3")};
    r.kulturblockSchalter = {u"Kontrolle3"_s, u"ÖPUL2007M1"_s, u"ÖPUL2007M2"_s};
    r.mitOepul = true;
    r.kurzesEndeNamen = KurzesEnde;
    r.kurzesEnde = u"0201"_s;
    r.langesEnde = u"0215"_s;
    r.saatsuche = Saatsuche::Saatgutzeilen;
    r.beginnMitDeckung = u"1115"_s;
    r.beginnOhneDeckung = u"1015"_s;
    r.festmistBeginn = u"1130"_s;
    r.herbstfenster = Herbstfenster::BisVerbotsbeginn;
    r.herbstbefundNurMitGruendeckung = true;
    r.herbstTitel = t("herbst2014");
    r.herbstZeitraum = r.herbstZeitraumGruenland = t("herbstzeitraum2014");
    r.herbstFormat = u"##0.00"_s;
    r.verbote = {
        {Duengerwahl::OhneFestmist, true, GewaesserschutzKulturen, true, {}, {}, fest(u"1015"), fest(u"0215"),
         t("Gewaesserschutz1")},
        {Duengerwahl::OhneFestmist, true, GewaesserschutzKulturen, false, {}, {}, fest(u"1015"), fest(u"0228"),
         t("Gewaesserschutz2")},
        {Duengerwahl::Alle, false, {}, true, {}, u"20031231"_s, fest(u"1201"), fest(u"0131"), NitratVerbot},
        {Duengerwahl::Festmist, false, {}, true, u"20040101"_s, {}, grenze(Fenstergrenze::FestmistBeginn),
         grenze(Fenstergrenze::FestmistEnde), NitratVerbot},
        {Duengerwahl::OhneFestmist, false, {}, true, u"20040101"_s, {}, grenze(Fenstergrenze::Verbotsbeginn),
         grenze(Fenstergrenze::Verbotsende), NitratVerbot},
    };
    r.verbotsbefund = t("verbot2014");
    r.ccTitel = t("cc2014");
    r.oepulTitel = t("oepul2014");
    r.kulturFormat = u"##0.00"_s;
    r.uebersichtZeilen = 4;
    return r;
}

Regelwerk ab2015()
{
    const QString NitratVerbot = t("NitratVerbot");
    Regelwerk r;
    r.kopfTitel = t("kopf2015");
    r.kopfMitKultur = true;
    r.flaechenTitel = {t("flaeche2015_1"), t("flaeche2015_2"), t("flaeche2015_3")};
    r.kulturblockSchalter = {u"Kontrolle3"_s};
    r.kurzesEndeNamen = KurzesEnde;
    r.kurzesEnde = u"0131"_s;
    r.langesEnde = u"0215"_s;
    r.saatsuche = Saatsuche::Anbaumassnahme;
    r.saatstichtagEingeschlossen = true;
    r.beginnMitDeckung = u"1115"_s;
    r.beginnOhneDeckung = u"1015"_s;
    r.festmistBeginn = u"1130"_s;
    r.gruenlandMitKulturgruppe29 = true;
    r.gruenlandVerbote = Verbotsdaten{u"1130"_s, u"0228"_s, u"1130"_s, u"0215"_s};
    r.herbstfenster = Herbstfenster::Vorjahr;
    r.herbstMitFeldfallendFaktor = true;
    r.herbstTitel = t("herbst2015");
    r.herbstZeitraum = t("herbstzeitraum2015");
    r.herbstZeitraumGruenland = t("herbstzeitraum2015gruenland");
    r.herbstFormat = u"##0"_s;
    r.verbote = {
        {Duengerwahl::Festmist, false, {}, true, {}, {}, grenze(Fenstergrenze::FestmistBeginn),
         grenze(Fenstergrenze::FestmistEnde), NitratVerbot},
        {Duengerwahl::OhneFestmist, false, {}, true, {}, {}, grenze(Fenstergrenze::Verbotsbeginn),
         grenze(Fenstergrenze::Verbotsende), NitratVerbot},
    };
    r.verbotsbefund = t("verbot2015");
    r.ccTitel = t("cc2015");
    r.kulturFormat = u"##0"_s;
    r.uebersichtZeilen = 3;
    return r;
}

} // namespace

namespace {
// Each language's set is built once, with its texts; a map keeps its values in place as it grows.
const Regelwerk& inDerSprache(std::map<std::int16_t, Regelwerk>& saetze, Regelwerk (*bauen)())
{
    auto it = saetze.find(Sprache);
    if (it == saetze.end())
        it = saetze.emplace(Sprache, bauen()).first;
    return it->second;
}
} // namespace

const Regelwerk& RegelnBis2014()
{
    static std::map<std::int16_t, Regelwerk> saetze;
    return inDerSprache(saetze, bis2014);
}

const Regelwerk& RegelnAb2015()
{
    static std::map<std::int16_t, Regelwerk> saetze;
    return inDerSprache(saetze, ab2015);
}

} // namespace fq
