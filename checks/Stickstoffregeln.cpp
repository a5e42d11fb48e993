#include "checks/Stickstoffregeln.h"

namespace fq {

using namespace Qt::StringLiterals;

namespace {

const QString NitratVerbot = u"Ausbringungsverbot lt. Nitratrichtlinie zw. %1 und %2"_s;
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
    Regelwerk r;
    r.kopfTitel = u"ACHTUNG Stickstoffgrenze überschritten:"_s;
    r.flaechenTitel = {u"Erlaubter Stickstoff ab Lager aus Wirtschaftsdüngern lt. CC"_s,
                       u"Erlaubter anrechenbarer Stickstoff aus Mineraldüngern lt. Wasserrechtsgesetz"_s,
                       u"Erlaubter feldfallender Stickstoff lt. Wasserrechtsgesetz / CC"_s};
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
    r.herbstTitel = u"Erlaubter Gesamtstickstoff lt. Nitratrichtlinie"_s;
    r.herbstZeitraum = r.herbstZeitraumGruenland = u"für Kulturen mit Gründeckung im Zeitraum 1.10 bis 14.11: "_s;
    r.herbstFormat = u"##0.00"_s;
    r.verbote = {
        {Duengerwahl::OhneFestmist, true, GewaesserschutzKulturen, true, {}, {}, fest(u"1015"), fest(u"0215"),
         u"Ausbringungsverbot lt. Vorbeugender Gewässerschutz in WR, WG und Durum zw. 15.10 und 15.2"_s},
        {Duengerwahl::OhneFestmist, true, GewaesserschutzKulturen, false, {}, {}, fest(u"1015"), fest(u"0228"),
         u"Ausbringungsverbot lt. Vorbeugender Gewässerschutz zw. 15.10 und 28.2"_s},
        {Duengerwahl::Alle, false, {}, true, {}, u"20031231"_s, fest(u"1201"), fest(u"0131"), NitratVerbot},
        {Duengerwahl::Festmist, false, {}, true, u"20040101"_s, {}, grenze(Fenstergrenze::FestmistBeginn),
         grenze(Fenstergrenze::FestmistEnde), NitratVerbot},
        {Duengerwahl::OhneFestmist, false, {}, true, u"20040101"_s, {}, grenze(Fenstergrenze::Verbotsbeginn),
         grenze(Fenstergrenze::Verbotsende), NitratVerbot},
    };
    r.verbotsbefund = u"Unerlaubtes Ausbringungsdatum von stickstoffhaltigen Düngemitteln: %1"_s;
    r.ccTitel = u"Erlaubter jahreswirksamer Stickstoff lt. CC"_s;
    r.oepulTitel = u"Erlaubter jahreswirksamer Stickstoff lt. ÖPUL"_s;
    r.kulturFormat = u"##0.00"_s;
    r.uebersichtZeilen = 4;
    return r;
}

Regelwerk ab2015()
{
    Regelwerk r;
    r.kopfTitel = u"ACHTUNG Stickstoffgrenze/Verbotszeitraum überschritten:"_s;
    r.kopfMitKultur = true;
    r.flaechenTitel = {u"Erlaubter Stickstoff ab Lager aus Wirtschaftsdüngern"_s,
                       u"Erlaubter Stickstoff aus Mineraldüngern"_s, u"Erlaubter feldfallender Stickstoff"_s};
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
    r.herbstTitel = u"Erlaubter feldfallender Stickstoff"_s;
    r.herbstZeitraum = u"bis Verbotsbeginn: "_s;
    r.herbstZeitraumGruenland = u"ab 1.10 bis Verbotsbeginn: "_s;
    r.herbstFormat = u"##0"_s;
    r.verbote = {
        {Duengerwahl::Festmist, false, {}, true, {}, {}, grenze(Fenstergrenze::FestmistBeginn),
         grenze(Fenstergrenze::FestmistEnde), NitratVerbot},
        {Duengerwahl::OhneFestmist, false, {}, true, {}, {}, grenze(Fenstergrenze::Verbotsbeginn),
         grenze(Fenstergrenze::Verbotsende), NitratVerbot},
    };
    r.verbotsbefund = u"Unerlaubtes Ausbringungsdatum %1 für %2"_s;
    r.ccTitel = u"Erlaubter jahreswirksamer Stickstoff"_s;
    r.kulturFormat = u"##0"_s;
    r.uebersichtZeilen = 3;
    return r;
}

} // namespace

const Regelwerk& RegelnBis2014()
{
    static const Regelwerk regeln = bis2014();
    return regeln;
}

const Regelwerk& RegelnAb2015()
{
    static const Regelwerk regeln = ab2015();
    return regeln;
}

} // namespace fq
