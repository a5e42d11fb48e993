/*
 * Builds the nitrogen rule set of a crop year out of the law's dated rows and keeps it in memory
 * for later records. RegelnFuer looks the set up by language, year and farm situation; on a miss
 * it reads the law of the year's key day, and the name in the row of `Kontrolle.Regelwerk` picks a
 * builder from one table. The Austrian builders stack shared steps and then add their own windows,
 * while the German one fills texts and formats alone. RegelwerkFehler tests a row against the same
 * table, so a name it accepts is one RegelnFuer can build.
 */
#include "checks/Stickstoffregeln.h"

#include "data/Beregnung.h"
#include "data/Rechtsstand.h"
#include "ui/Globals.h"
#include "platform/runtime/ErrorTable.h"
#include "platform/runtime/RuntimeError.h"
#include "ui/Texte.h"

#include <QDate>
#include <algorithm>
#include <array>
#include <cstdint>
#include <map>
#include <tuple>

namespace fq {

using namespace Qt::StringLiterals;

namespace {

// A text of the findings in the chosen language.
QString t(const char* element)
{
    return TextHolen(Stickstofftexte, QString::fromUtf8(element));
}

// A window's edge that is the same day for every crop, given as MMDD.
Fenstergrenze fest(const QString& mmdd)
{
    return {Fenstergrenze::Fest, mmdd};
}
// An edge that differs by crop: `art` says which of the crop's ban dates to take, and the day text
// stays empty.
Fenstergrenze grenze(Fenstergrenze::Art art)
{
    return {art, QString()};
}

// The days, limits and factors every Austrian set takes from the law of its year.
void gemeinsam(Regelwerk& r, const Rechtsstand& recht)
{
    r.kurzesEnde = recht.tag(u"Verbot.Ende.kurz"_s);
    r.kurzesEndeKlassen = recht.liste(u"Verbot.Ende.kurz.Klassen"_s);
    r.langesEnde = recht.tag(u"Verbot.Ende.lang"_s);
    r.festmistBeginn = recht.tag(u"Verbot.Beginn.langsam"_s);
    r.herbstGrenze = recht.zahl(u"Herbst.Grenze"_s);
    // The flag is true for exactly this word; any other text in the row leaves the autumn sum
    // without the field-applied factor.
    r.herbstMitFeldfallendFaktor = recht.text(u"Herbst.Zaehlung"_s) == u"feldfallend"_s;
    r.wirkung = GesetzlicheWirkung(recht);
    if (BeregnungAbgezogen(recht))
        r.beregnungQuelle = recht.quelle(BeregnungsRegel);
}

// The green-cover rule of the sets up to 2022.
void gruendeckung(Regelwerk& r, const Rechtsstand& recht)
{
    r.saatstichtag = recht.tag(u"Verbot.Saatstichtag"_s);
    r.beginnMitDeckung = recht.tag(u"Verbot.Beginn.Gruendeckung"_s);
    r.beginnOhneDeckung = recht.tag(u"Verbot.Beginn.ohneGruendeckung"_s);
}

// The only set that fills the agri-environment programme's part: its switches, its title and the
// fourth overview line, which need `mitOepul`.
Regelwerk bis2014(const Rechtsstand& recht)
{
    const QString NitratVerbot = t("NitratVerbot");
    Regelwerk r;
    gemeinsam(r, recht);
    gruendeckung(r, recht);
    r.kopfTitel = t("kopf2014");
    r.flaechenTitel = {t("flaeche2014_1"), t("flaeche2014_2"), t("flaeche2014_3")};
    r.kulturblockSchalter = {u"Kontrolle3"_s, u"ÖPUL2007M1"_s, u"ÖPUL2007M2"_s};
    r.mitOepul = true;
    r.saatsuche = Saatsuche::Saatgutzeilen;
    r.herbstfenster = Herbstfenster::BisVerbotsbeginn;
    r.herbstBeginn = recht.tag(u"Herbst.Beginn"_s);
    r.herbstNach = recht.text(u"Herbst.Zaehlung.nach"_s);
    r.herbstbefundNurMitGruendeckung = true;
    r.herbstTitel = t("herbst2014");
    // One period text serves both arable land and grassland here; the 2015 set gives each its own.
    r.herbstZeitraum = r.herbstZeitraumGruenland = t("herbstzeitraum2014");
    r.herbstFormat = u"##0.00"_s;
    // The windows before 2004 and those of the preventive water protection go by the application's date.
    const QString altBis = recht.text(u"Verbot.Altfenster.bis"_s);
    // The newer windows start the day after the old one ends, so no date falls under both or
    // between them: an old end of 20031231 gives 20040101 here. Month and year ends are left to
    // QDate.
    const QString altAb = QDate::fromString(altBis, u"yyyyMMdd"_s).addDays(1).toString(u"yyyyMMdd"_s);
    const Fenstergrenze schutzBeginn = fest(recht.tag(u"Verbot.Gewaesserschutz.Beginn"_s));
    const QStringList schutzKlassen = recht.liste(u"Verbot.Gewaesserschutz.Klassen"_s);
    // Rules are tested in this order. The first two share their classes and differ in the flag
    // after them, so a crop meets just one of the pair: the short end if its class is listed, the
    // long end if not. The last three list no class and hold for every crop, parted by date and by
    // solid manure against the rest.
    r.verbote = {
        {Duengerwahl::OhneFestmist, true, schutzKlassen, true, {}, {}, schutzBeginn,
         fest(recht.tag(u"Verbot.Gewaesserschutz.Ende.kurz"_s)), t("Gewaesserschutz1")},
        {Duengerwahl::OhneFestmist, true, schutzKlassen, false, {}, {}, schutzBeginn,
         fest(recht.tag(u"Verbot.Gewaesserschutz.Ende.lang"_s)), t("Gewaesserschutz2")},
        {Duengerwahl::Alle, false, {}, true, {}, altBis, fest(recht.tag(u"Verbot.Altfenster.Beginn"_s)),
         fest(recht.tag(u"Verbot.Altfenster.Ende"_s)), NitratVerbot},
        {Duengerwahl::Festmist, false, {}, true, altAb, {}, grenze(Fenstergrenze::FestmistBeginn),
         grenze(Fenstergrenze::FestmistEnde), NitratVerbot},
        {Duengerwahl::OhneFestmist, false, {}, true, altAb, {}, grenze(Fenstergrenze::Verbotsbeginn),
         grenze(Fenstergrenze::Verbotsende), NitratVerbot},
    };
    r.verbotsbefund = t("verbot2014");
    r.ccTitel = t("cc2014");
    r.oepulTitel = t("oepul2014");
    r.kulturFormat = u"##0.00"_s;
    r.uebersichtZeilen = 4;
    return r;
}

// What the sets from 2015 share: texts, formats, the grassland windows, the autumn of the previous year.
Regelwerk ab2015Rahmen(const Rechtsstand& recht)
{
    Regelwerk r;
    // Has to run before the grassland windows below, which copy `festmistBeginn` out of the set;
    // filled later, their slow-release ban would start on an empty day.
    gemeinsam(r, recht);
    r.kopfTitel = t("kopf2015");
    r.kopfMitKultur = true;
    r.flaechenTitel = {t("flaeche2015_1"), t("flaeche2015_2"), t("flaeche2015_3")};
    r.kulturblockSchalter = {u"Kontrolle3"_s};
    r.saatsuche = Saatsuche::Anbaumassnahme;
    r.saatstichtagEingeschlossen = true;
    r.gruenlandMitKulturgruppe29 = true;
    // With these dates set, grassland has bans of its own and no longer counts as green cover.
    r.gruenlandVerbote =
        Verbotsdaten{recht.tag(u"Verbot.Gruenland.Beginn"_s), recht.tag(u"Verbot.Gruenland.Ende"_s),
                     r.festmistBeginn, recht.tag(u"Verbot.Gruenland.langsam.Ende"_s)};
    r.herbstfenster = Herbstfenster::Vorjahr;
    r.herbstFormat = u"##0"_s;
    r.verbotsbefund = t("verbot2015");
    r.ccTitel = t("cc2015");
    r.kulturFormat = u"##0"_s;
    r.uebersichtZeilen = 3;
    return r;
}

// Arable bans still hang on green cover here, hence the call of `gruendeckung`. The two windows
// need no date bounds, unlike those of the set up to 2014.
Regelwerk ab2015(const Rechtsstand& recht)
{
    const QString NitratVerbot = t("NitratVerbot");
    Regelwerk r = ab2015Rahmen(recht);
    gruendeckung(r, recht);
    r.herbstBeginn = recht.tag(u"Herbst.Beginn"_s);
    r.herbstTitel = t("herbst2015");
    r.herbstZeitraum = t("herbstzeitraum2015");
    r.herbstZeitraumGruenland = t("herbstzeitraum2015gruenland");
    r.verbote = {
        {Duengerwahl::Festmist, false, {}, true, {}, {}, grenze(Fenstergrenze::FestmistBeginn),
         grenze(Fenstergrenze::FestmistEnde), NitratVerbot},
        {Duengerwahl::OhneFestmist, false, {}, true, {}, {}, grenze(Fenstergrenze::Verbotsbeginn),
         grenze(Fenstergrenze::Verbotsende), NitratVerbot},
    };
    return r;
}

// Leaves the green-cover days, `herbstBeginn` and the list `verbote` empty on purpose: `napv`
// takes the place of that list, so code reading those fields must look at `napv` first.
Regelwerk ab2023(const Rechtsstand& recht)
{
    Regelwerk r = ab2015Rahmen(recht);
    r.herbstTitel = t("herbst2023");
    r.herbstZeitraum = r.herbstZeitraumGruenland = t("herbstzeitraum2023");
    r.napv = NapvverboteAus(recht);
    return r;
}

} // namespace

// Needs nothing but the law of one day, so it can serve a crop year's set as well as the day of a
// single dressing.
Napvverbote NapvverboteAus(const Rechtsstand& recht)
{
    Napvverbote n;
    n.spaetestensAb = recht.tag(u"Verbot.Acker.Beginn.spaetestens"_s);
    n.ausnahmeBis = recht.tag(u"Verbot.Ausnahme.Ende"_s);
    // The exceptions' kinds the law of the day has, each with its classes and sowing day.
    for (const QString& art : recht.liste(u"Verbot.Ausnahmen"_s)) {
        // The list's entries are parts of rule names: an entry X leads to the rows
        // `Verbot.X.Klassen` and `Verbot.X.Saat.bis`. A further exception therefore needs rows,
        // not code.
        const QString ausnahme = u"Verbot."_s + art;
        n.ausnahmen.append({recht.liste(ausnahme + u".Klassen"_s), recht.tag(ausnahme + u".Saat.bis"_s),
                            recht.quelle(ausnahme + u".Klassen"_s)});
    }
    n.keinMineralZurZwischenfrucht = recht.text(u"Verbot.Zwischenfrucht.mineralisch"_s) == u"ja"_s;
    n.ackerfutterAb = recht.tag(u"Verbot.Ackerfutter.Beginn"_s);
    n.langsamAb = recht.tag(u"Verbot.Beginn.langsam"_s);
    n.herbstFutterAb = recht.tag(u"Herbst.Gruenland.Beginn"_s);
    n.herbstFutterGrenze = recht.zahl(HerbstFutterGrenzregel);
    n.herbstZeitraumFutter = t("herbstzeitraum2023futter");
    n.quelleHerbstFutter = recht.quelle(HerbstFutterGrenzregel);
    n.herbstZeitraumSaatjahr = t("herbstzeitraum2023saatjahr");
    // The harvest rule is cited by the row of its latest start, the same one that gives
    // `spaetestensAb`.
    n.quelleErnte = recht.quelle(u"Verbot.Acker.Beginn.spaetestens"_s);
    n.quelleMineral = recht.quelle(u"Verbot.Zwischenfrucht.mineralisch"_s);
    n.quelleAckerfutter = recht.quelle(u"Verbot.Ackerfutter.Beginn"_s);
    n.quelleLangsam = recht.quelle(u"Verbot.Beginn.langsam"_s);
    n.quelleGruenland = recht.quelle(u"Verbot.Gruenland.Ende"_s);
    return n;
}

namespace {

// The German fertiliser ordinance: the frame of the sets from 2015 (texts, formats, the sowing by the first
// measure of group "Anbau"), every day and limit read by the check on each dressing's day.
Regelwerk duev(const Rechtsstand&)
{
    // The law passed in goes unused; RegelnFuer still stores it in the finished set. Limits and
    // days keep their defaults (0 or empty) and must not be read as rules.
    Regelwerk r;
    r.kopfTitel = t("kopf2015");
    r.kopfMitKultur = true;
    r.flaechenTitel = {t("flaeche2015_1"), t("flaeche2015_2"), t("flaeche2015_3")};
    r.kulturblockSchalter = {u"Kontrolle3"_s};
    r.saatsuche = Saatsuche::Anbaumassnahme;
    r.herbstFormat = u"##0"_s;
    r.verbotsbefund = t("verbot2015");
    r.kulturFormat = u"##0"_s;
    r.uebersichtZeilen = 3;
    return r;
}

// The sets by the names the rows of `Kontrolle.Regelwerk` give them.
using Satzbau = Regelwerk (*)(const Rechtsstand&);
// A new set needs its builder and a row here. The array's size is part of its type and has to grow
// with it.
const std::array<std::pair<QStringView, Satzbau>, 4> Saetze{
    {{u"2014", bis2014}, {u"2015", ab2015}, {u"2023", ab2023}, {u"DueV", duev}}};

// Compares the whole name, case included, and gives nullptr for an unknown one, which both callers
// test.
Satzbau satzbau(const QString& name)
{
    const auto it = std::find_if(Saetze.begin(), Saetze.end(), [&](const auto& s) { return s.first == name; });
    return it == Saetze.end() ? nullptr : it->second;
}

} // namespace

QString RegelwerkFehler(const Rechtszeile& zeile)
{
    // Rows of other rules pass unjudged, so a caller may hand in every row it has.
    if (zeile.regel != Regelwerksregel || satzbau(zeile.wert))
        return {};
    QStringList bekannt;
    for (const auto& [name, bau] : Saetze)
        bekannt << name.toString();
    // Passing all values in one `arg` call fills the places in a single pass, so a "%2" typed into
    // the row's value is shown as it stands. A side without a valid date prints as "…".
    return t("regelwerkUnbekannt")
        .arg(QString::number(zeile.zeile), zeile.wert,
             zeile.ab.isValid() ? zeile.ab.toString(u"dd.MM.yyyy"_s) : u"…"_s,
             zeile.bis.isValid() ? zeile.bis.toString(u"dd.MM.yyyy"_s) : u"…"_s, bekannt.join(u", "_s));
}

const Regelwerk& RegelnFuer(int erntejahr, const Betriebslage& lage)
{
    // Each language's set of each year and farm situation is built once, with its texts; a map keeps its values
    // in place as it grows.
    static std::map<std::tuple<std::int16_t, int, QString>, Regelwerk> saetze;
    // Everything in the situation that can change the law goes into the key, each deviation with
    // all its fields; a changed deviation thus gets a new set instead of the old one.
    QStringList lageteile{lage.land, lage.gebiet, lage.bezirk};
    for (const Rechtsabweichung& a : lage.abweichungen)
        lageteile << a.regel << a.wert << a.ab.toString(Qt::ISODate) << a.bis.toString(Qt::ISODate) << a.bescheid;
    // The separator keeps neighbouring parts apart: "AB" with "C" and "A" with "BC" would
    // otherwise join to the same key.
    const auto schluessel = std::tuple{Sprache, erntejahr, lageteile.join(QChar(0x1f))};
    auto it = saetze.find(schluessel);
    if (it == saetze.end()) {
        const Rechtsstand recht = RegelnAm(Erntejahrstichtag(erntejahr), lage);
        // A set the check does not know is refused with its row, never taken for another.
        const Rechtszeile& satz = recht.zeile(Regelwerksregel);
        const Satzbau bau = satzbau(satz.wert);
        // Thrown before anything is stored, so a later call for the same key reads the law again.
        if (!bau)
            throw RuntimeError(err::InvalidProcedureCall, RegelwerkFehler(satz));
        Regelwerk r = bau(recht);
        // Done here once for all builders, since none of them sets it; the lookups per crop depend
        // on it.
        r.recht = recht;
        it = saetze.emplace(schluessel, std::move(r)).first;
    }
    // Entries are never removed or replaced, so callers may hold the reference while further years
    // are built.
    return it->second;
}

} // namespace fq
