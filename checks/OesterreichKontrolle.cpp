#include "checks/Rechtskontrolle.h"

#include "checks/Pruefrahmen.h"
#include "checks/Pruefwerte.h"
#include "checks/kontrollen.h"
#include "data/Beregnung.h"
#include "data/Duengeklassen.h"
#include "data/Stickstoffgabe.h"
#include "platform/forms/Application.h"

#include <QDate>
#include <algorithm>
#include <limits>
#include <map>
#include <set>

namespace fq {

using namespace Qt::StringLiterals;
using namespace pruefwerte;
using namespace stickstoff;

namespace {

// The rules of a dressing's day as a run reads them once for each span of days over which they stay the same (the
// rules change on a few days only, and every record of a farm asks for the same days).
class Tagesregeln {
public:
    struct Stand {
        Rechtsstand recht;
        std::optional<Napvverbote> napv;   // where the day's rules hold the bans of 2023 on arable land
    };
    explicit Tagesregeln(const Betriebslage& lage) : m_lage(lage) {}
    // Those of the day of a date text "yyyyMMdd"; none for an invalid one.
    const Stand* am(const QString& datum) { return am(QDate::fromString(datum, u"yyyyMMdd"_s)); }
    const Stand* am(const QDate& tag)
    {
        if (!tag.isValid())
            return nullptr;
        const Rechtsspanne spanne = RechtsspanneAm(tag, m_lage);
        const qint64 schluessel = spanne.von.isValid() ? spanne.von.toJulianDay() : std::numeric_limits<qint64>::min();
        auto it = m_staende.find(schluessel);
        if (it == m_staende.end()) {
            Stand s{RegelnAm(tag, m_lage), std::nullopt};
            if (s.recht.hat(u"Verbot.Acker.Beginn.spaetestens"_s))
                s.napv = NapvverboteAus(s.recht);
            it = m_staende.emplace(schluessel, std::move(s)).first;
        }
        return &it->second;
    }

private:
    const Betriebslage& m_lage;
    std::map<qint64, Stand> m_staende;
};

// A record checked by the Austrian law of its crop year: the water law and the nitrate directive up to 2014 with
// the agri-environment programme, from 2015 with Cross Compliance, from 2023 the Nitrate Action Programme
// Regulation, each set built once per crop year (Stickstoffregeln.h).
class Oesterreichpruefung : public Pruefung {
public:
    Oesterreichpruefung(Application& app, Tagesregeln& tage, const Regelwerk& regeln, const Betriebslage& lage,
                        std::int32_t lnummer, std::int16_t jahr, std::int32_t feldstueck, std::int16_t teil)
        : Pruefung(app, regeln, lage, lage, regeln.napv.has_value(), lnummer, jahr, feldstueck, teil), m_tage(tage)
    {
    }

private:
    void verbotsdaten() override;
    void kulturdurchgang() override;
    void kulturbefunde() override;
    std::optional<Wirkungstabelle> wirkung(const QString&) override { return m_regeln.wirkung; }

    void beregnung();
    void bodenzustand(const Duengerzeile& zeile);
    void verbote(const Duengerzeile& zeile);
    bool napvVerbote(const Duengerzeile& zeile);
    bool bezirksausnahme(const Duengerzeile& zeile, const QString& jahr) const;
    bool herbstgabe(const Duengerzeile& zeile) const;
    const Napvverbote& napvAm(const QString& datum) const;
    bool futterflaeche() const;
    const QString& verbotsende() const;
    QString kulturabsatz(const QString& titel, Currency erlaubt, Currency ausgebracht, bool mitBeregnung);
    struct Herbstgrenze {
        Currency menge;
        QString quelle;     // from 2023; empty before
    };
    Herbstgrenze herbstgrenze(const QString& jahr) const;
    QString herbstzeitraum(const Herbstgrenze& grenze, Currency ausgebracht) const;

    Tagesregeln& m_tage;
    std::set<std::int32_t> m_bodenGemeldet;   // the measures whose unconfirmed ground state is told
    bool m_gruendeckung = false;
    // From 2023 the autumn N by the calendar year of its window: a record of grassland or arable forage may span
    // two autumns, each judged against its own limit.
    std::map<QString, Currency> m_herbstgaben;
    Verbotsdaten m_verbot;
};

// The crop's ban dates: grassland and crops sown early enough count as green cover, whose ban begins later.
void Oesterreichpruefung::verbotsdaten()
{
    kulturLesen();
    if (m_gruenland && m_regeln.gruenlandVerbote && !m_regeln.napv) {
        m_verbot = *m_regeln.gruenlandVerbote;
        m_gruendeckung = true;
        return;
    }

    saatLesen();
    if (m_regeln.napv) {
        kulturklasse();
        return;
    }
    const QString stichtag = m_herbstjahr + m_regeln.saatstichtag;
    const bool frueh = !m_saatdatum.isEmpty() && !m_herbstjahr.isEmpty()
                       && (m_saatdatum < stichtag || (m_regeln.saatstichtagEingeschlossen && m_saatdatum == stichtag));
    m_gruendeckung = m_gruenland || frueh;
    m_verbot.beginn = m_gruendeckung ? m_regeln.beginnMitDeckung : m_regeln.beginnOhneDeckung;
    m_verbot.ende = verbotsende();
    m_verbot.festmistBeginn = m_regeln.festmistBeginn;
    m_verbot.festmistEnde = m_verbot.ende;
}

// The crop's own applications: autumn and annual-effective sums, and the ban of every nitrogen application.
void Oesterreichpruefung::kulturdurchgang()
{
    w.erlaubtHerbst = herbstgrenze({}).menge;
    duengerzeilen(Variant(m_lnummer), [this](const Duengerzeile& z) {
        const QString mmdd = Right(z.datum, 4);
        // An undated measure lies in no window.
        const auto herbstAnteil = [&] {
            return m_regeln.herbstMitFeldfallendFaktor ? FeldfallenderStickstoff(z.nha, z.faktorA) : z.nha;
        };
        if (m_regeln.napv) {
            bodenzustand(z);
            // A banned application is told by its ban alone; the autumn limit counts the others.
            const bool verboten = groesser(z.n, Variant(0)) && !z.datum.isEmpty() && napvVerbote(z);
            if (!verboten && herbstgabe(z))
                addieren(m_herbstgaben[Left(z.datum, 4)], herbstAnteil());
        } else if (!z.festmist && !z.datum.isEmpty()) {
            bool herbst;
            if (m_regeln.herbstfenster == Herbstfenster::BisVerbotsbeginn)
                herbst = z.datum > m_regeln.herbstNach && mmdd >= m_regeln.herbstBeginn && mmdd < m_verbot.beginn;
            else if (m_gruenland)
                herbst = mmdd >= m_regeln.herbstBeginn && mmdd <= u"1231"_s;
            else
                herbst = !m_herbstjahr.isEmpty() && z.datum <= m_herbstjahr + u"1231"_s;
            if (herbst)
                addieren(w.ausgebrachtHerbst, herbstAnteil());
        }
        addieren(w.ausgebrachtJahreswirksamCC, JahreswirksamerStickstoff(z.nha, z.faktorA, z.faktorCC));
        if (m_regeln.mitOepul)
            addieren(w.ausgebrachtJahreswirksamOEPUL, JahreswirksamerStickstoff(z.nha, z.faktorA, z.faktorJ));
        if (!m_regeln.napv && groesser(z.n, Variant(0)) && !z.datum.isEmpty())
            verbote(z);
    });
    if (m_regeln.beregnungQuelle)
        beregnung();
}

// The irrigation water of the crop's measures whose kind is of BALIS category 10, per hectare of the plot as a
// fertiliser line's N: its m³ per treated hectare over the treated area. Water without a nitrate value brought no N.
void Oesterreichpruefung::beregnung()
{
    Abfrage reihen(m_app, u"datmass"_s);
    if (!reihen.oeffnen(u"Select fläche, BFläche, Wassermenge, Nitratgehalt from Maßnahmen where Anbau = ? and "
                        u"MaßnahmenArt in (Select Lnummer from Maßnahmenarten where Balisnummer = ?)"_s,
                        {Variant(m_lnummer), Variant(BalisBeregnung)}))
        return;
    for (; !reihen.ende(); reihen.weiter()) {
        const Variant wasser = doppelt(reihen.feld(u"Wassermenge"_s)) * doppelt(reihen.feld(u"BFläche"_s))
                               / doppelt(reihen.feld(u"fläche"_s));
        const Variant nitrat = reihen.feld(u"Nitratgehalt"_s);
        if (!leer(wasser) && !leer(nitrat))
            addieren(w.beregnung, Variant(BeregnungsStickstoff(CDbl(wasser), CDbl(nitrat))));
    }
    // The law deducts the water's N only from its least amount per hectare.
    w.beregnung = CCur(Variant(AbzuziehenderBeregnungsStickstoff(m_regeln.recht, CDbl(Variant(w.beregnung)))));
    addieren(w.ausgebrachtJahreswirksamCC, Variant(w.beregnung));
}

// The NAPV bans N on water-saturated, flooded, frozen or snow-covered ground all year; in the months its rows of
// the dressing's day name, a dressing whose measure does not confirm the ground state is told once per measure, as
// the German check tells it.
void Oesterreichpruefung::bodenzustand(const Duengerzeile& zeile)
{
    if (zeile.bodenBestaetigt || !groesser(zeile.n, Variant(0)))
        return;
    const Tagesregeln::Stand* stand = m_tage.am(zeile.datum);
    if (!stand || !stand->recht.hat(u"Verbot.Bodenzustand.Beginn"_s))
        return;
    const Rechtsstand& recht = stand->recht;
    if (imVerbot(Right(zeile.datum, 4), recht.tag(u"Verbot.Bodenzustand.Beginn"_s), recht.tag(u"Verbot.Bodenzustand.Ende"_s))
        && m_bodenGemeldet.insert(zeile.massnahme).second)
        hinweisMelden(stickstofftext("duevBodenzustand")
                          .arg(datumText(zeile.datum), recht.quelle(u"Verbot.Bodenzustand.Beginn"_s))
                      + LF + LF);
}

void Oesterreichpruefung::verbote(const Duengerzeile& zeile)
{
    const QString& datum = zeile.datum;
    const auto tag = [this](const Fenstergrenze& g) {
        switch (g.art) {
        case Fenstergrenze::Verbotsbeginn: return m_verbot.beginn;
        case Fenstergrenze::Verbotsende: return m_verbot.ende;
        case Fenstergrenze::FestmistBeginn: return m_verbot.festmistBeginn;
        case Fenstergrenze::FestmistEnde: return m_verbot.festmistEnde;
        case Fenstergrenze::Fest: break;
        }
        return g.mmdd;
    };
    const QString mmdd = Right(datum, 4);
    for (const Verbotsregel& regel : m_regeln.verbote) {
        if ((regel.duenger == Duengerwahl::Festmist && !zeile.festmist)
            || (regel.duenger == Duengerwahl::OhneFestmist && zeile.festmist)
            || (regel.nurMitGewaesserschutz && !schalter(u"ÖPULGewässerschutz"_s))
            || (!regel.klassen.isEmpty() && regel.klassen.contains(m_klasse) != regel.klassenTreffen)
            || (!regel.datumVon.isEmpty() && datum < regel.datumVon)
            || (!regel.datumBis.isEmpty() && datum > regel.datumBis))
            continue;
        const QString beginn = tag(regel.beginn);
        const QString ende = tag(regel.ende);
        if (!imVerbot(mmdd, beginn, ende))
            continue;
        QString kopf = m_regeln.verbotsbefund.arg(datumText(datum));
        if (m_regeln.verbotsbefund.contains(u"%2"_s)) {
            if (leer(zeile.bezeichnung))
                continue;
            kopf = kopf.arg(zeile.bezeichnung.toString());
        }
        QString verbot = regel.text;
        if (verbot.contains(u"%1"_s))
            verbot = verbot.arg(tagMonat(beginn), fensterende(ende, datum));
        m_ergebnis.befund += kopf + LF + verbot + LF + LF;
    }
}
// The bans of a dressing's day, which an amendment may have changed since the crop year's first day; a day before
// the regulation keeps the crop year's.
const Napvverbote& Oesterreichpruefung::napvAm(const QString& datum) const
{
    const Tagesregeln::Stand* stand = m_tage.am(datum);
    return stand && stand->napv ? *stand->napv : *m_regeln.napv;
}

// Grassland and arable forage, whose windows and autumn limit go by fixed days.
bool Oesterreichpruefung::futterflaeche() const
{
    return m_regeln.napv && (m_gruenland || m_klasse == duengeklasse::Ackerfutter);
}

// The end of the crop's arable window: early for the classes with early N need.
const QString& Oesterreichpruefung::verbotsende() const
{
    return m_regeln.kurzesEndeKlassen.contains(m_klasse) ? m_regeln.kurzesEnde : m_regeln.langesEnde;
}

// The readily soluble N the autumn limit counts: on grassland and arable forage from its first autumn day up to
// their ban; on arable land only for the classes the law lets have N after the harvest, in the autumn the crop
// grows in; any other crop has no autumn allowance, and its autumn application is told by its ban.
bool Oesterreichpruefung::herbstgabe(const Duengerzeile& zeile) const
{
    const Napvverbote& n = napvAm(zeile.datum);
    if (zeile.datum.isEmpty() || !duengeklasse::LeichtLoeslich(zeile.klasse))
        return false;
    const QString mmdd = Right(zeile.datum, 4);
    if (futterflaeche())
        return mmdd >= n.herbstFutterAb && mmdd < (m_gruenland ? m_regeln.gruenlandVerbote->beginn : n.ackerfutterAb);
    const bool mitHerbst = std::any_of(n.ausnahmen.begin(), n.ausnahmen.end(),
                                       [this](const Napvverbote::Ausnahme& a) { return a.klassen.contains(m_klasse); });
    return mitHerbst && Left(zeile.datum, 4) == m_herbstjahr && mmdd > verbotsende();
}

// The bans of 2023 as the rules of the dressing's day give them: grassland, arable forage and slowly soluble N by
// fixed windows; readily soluble N on arable land from the harvest of the last main crop, on 16 October at the
// latest, with the exceptions to 31 October. True when the application is banned.
bool Oesterreichpruefung::napvVerbote(const Duengerzeile& zeile)
{
    const Napvverbote& n = napvAm(zeile.datum);
    const QString mmdd = Right(zeile.datum, 4);
    const bool leicht = duengeklasse::LeichtLoeslich(zeile.klasse);
    const QString& ende = verbotsende();
    const auto fenster = [&](const QString& beginn, const QString& bis, const QString& quelle) {
        return imVerbot(mmdd, beginn, bis)
               && verbotMelden(zeile, stickstofftext("napvFenster").arg(tagMonat(beginn), fensterende(bis, zeile.datum), quelle));
    };
    if (m_gruenland) {
        const Verbotsdaten& g = *m_regeln.gruenlandVerbote;
        return leicht ? fenster(g.beginn, g.ende, n.quelleGruenland)
                      : fenster(g.festmistBeginn, g.festmistEnde, n.quelleLangsam);
    }
    if (!leicht)
        return fenster(n.langsamAb, ende, n.quelleLangsam);
    if (m_klasse == duengeklasse::Ackerfutter)
        return fenster(n.ackerfutterAb, ende, n.quelleAckerfutter);

    // Up to the window's end the ban of the autumn before still holds.
    if (mmdd <= ende)
        return verbotMelden(zeile, stickstofftext("napvBisEnde").arg(tagMonat(ende), n.quelleErnte));
    // The autumn: the harvest of the plot's last main crop of that year begins the ban, whichever record the
    // application is booked on; an application before the latest day needs it. Where the autumn the record's crop
    // grows in lacks it, the check says so, once.
    const QString jahr = Left(zeile.datum, 4);
    const QString spaetestens = jahr + n.spaetestensAb;
    const QString ernte = hauptfruchternte(jahr);
    if (ernte.isEmpty() && zeile.datum < spaetestens) {
        if (jahr == m_herbstjahr && !m_ernteFehltGemeldet) {
            hinweisMelden(stickstofftext("ernteFehlt") + LF
                          + stickstofftext("ernteFehltText").arg(tagMonat(n.spaetestensAb), n.quelleErnte) + LF + LF);
            m_ernteFehltGemeldet = true;
        }
        return false;
    }
    const bool nachErnte = !ernte.isEmpty() && ernte < spaetestens;
    const QString beginn = nachErnte ? ernte : spaetestens;
    if (zeile.datum < beginn || bezirksausnahme(zeile, jahr))
        return false;
    // The exceptions: the classes sown by their day of that year may have readily soluble N up to the exceptions'
    // last day, a catch crop no mineral N.
    for (const Napvverbote::Ausnahme& a : n.ausnahmen) {
        if (!a.klassen.contains(m_klasse))
            continue;
        const bool gesaet = Left(m_saatdatum, 4) == jahr && m_saatdatum <= jahr + a.saatBis;
        if (!gesaet)
            break;
        if (m_klasse == duengeklasse::Zwischenfrucht && n.keinMineralZurZwischenfrucht
            && zeile.klasse == duengeklasse::Mineralisch)
            return verbotMelden(zeile, stickstofftext("napvMineral").arg(n.quelleMineral));
        if (mmdd <= n.ausnahmeBis)
            return false;
        return verbotMelden(zeile, stickstofftext("napvAusnahme")
                                     .arg(tagMonat(a.saatBis), tagMonat(n.ausnahmeBis), tagMonat(ende), a.quelle));
    }
    if (nachErnte)
        return verbotMelden(zeile, stickstofftext("napvAbErnte").arg(datumText(ernte), tagMonat(n.spaetestensAb),
                                                            tagMonat(ende), n.quelleErnte));
    return verbotMelden(zeile, stickstofftext("napvAbTag").arg(tagMonat(n.spaetestensAb), tagMonat(ende), n.quelleErnte));
}

// A deviation for some districts, as the one of the autumn 2024: the rules valid on the application's day name
// the districts, the crops (by class or EPPO code, an autumn sowing being the winter form), the last day, the
// sowing day and the areas it leaves out. It concerns farm manure, which arose on the farm and so in its district;
// where bought-in manure arose, the farm file does not say.
bool Oesterreichpruefung::bezirksausnahme(const Duengerzeile& zeile, const QString& jahr) const
{
    const Tagesregeln::Stand* stand = m_tage.am(zeile.datum);
    if (!stand || zeile.klasse == duengeklasse::Mineralisch)
        return false;
    const Rechtsstand& recht = stand->recht;
    if (!recht.hat(u"Verbot.Bezirke.Bezirke"_s) || !BezirkGenannt(recht.liste(u"Verbot.Bezirke.Bezirke"_s), m_lage.bezirk)
        || recht.liste(u"Verbot.Bezirke.nichtIn"_s).contains(m_lage.gebiet))
        return false;
    const QString eppo = text(m_kultur.feld(u"EPPOCode"_s)).trimmed().toUpper();
    if (!recht.liste(u"Verbot.Bezirke.Klassen"_s).contains(m_klasse)
        && (eppo.isEmpty() || !recht.liste(u"Verbot.Bezirke.EPPO"_s).contains(eppo)))
        return false;
    const bool gesaet = !m_saatdatum.isEmpty() && m_saatdatum <= jahr + recht.tag(u"Verbot.Bezirke.Saat.bis"_s);
    return gesaet && Right(zeile.datum, 4) <= recht.tag(u"Verbot.Bezirke.Ende"_s);
}


QString Oesterreichpruefung::kulturabsatz(const QString& titel, Currency erlaubt, Currency ausgebracht, bool mitBeregnung)
{
    QString absatz = titel + LF
                     + stickstofftext("inDerKultur").arg(text(m_kulturname), Format(Variant(erlaubt), m_regeln.kulturFormat),
                                                  Format(Variant(ausgebracht), Betrag))
                     + LF;
    if (mitBeregnung && w.beregnung > Currency{})
        absatz += stickstofftext("Beregnung").arg(Format(Variant(w.beregnung), Betrag), *m_regeln.beregnungQuelle) + LF;
    if (w.vorfruchtwirkung > Currency{})
        absatz += stickstofftext("Vorfruchtwirkung").arg(VorfruchtText(m_app, m_lnummer, 1, 0),
                                                  Trim(Str(Variant(w.vorfruchtwirkung))))
                  + LF;
    return absatz + LF;
}

// The pre-crop credit lowers the crop's limits (never below 0); then the crop-level comparisons.
void Oesterreichpruefung::kulturbefunde()
{
    w.vorfruchtwirkung = VorfruchtwirkungBerechnen(m_app, m_schlaglage, m_lnummer);
    const auto abziehen = [this](Currency& grenze) {
        grenze = CCur(Variant(grenze) - Variant(w.vorfruchtwirkung));
        if (grenze < Currency{})
            grenze = Currency{};
    };
    abziehen(w.erlaubtJahreswirksamCC);
    if (m_regeln.mitOepul)
        abziehen(w.erlaubtJahreswirksamOEPUL);

    QString& befund = m_ergebnis.befund;
    if (w.ausgebrachtJahreswirksamCC > w.erlaubtJahreswirksamCC)
        befund += kulturabsatz(m_regeln.ccTitel, w.erlaubtJahreswirksamCC, w.ausgebrachtJahreswirksamCC, true);
    if (m_regeln.mitOepul && (schalter(u"ÖPUL2007M1"_s) || schalter(u"ÖPUL2007M2"_s))
        && w.ausgebrachtJahreswirksamOEPUL > w.erlaubtJahreswirksamOEPUL)
        befund += kulturabsatz(m_regeln.oepulTitel, w.erlaubtJahreswirksamOEPUL, w.ausgebrachtJahreswirksamOEPUL, false);
    if (m_regeln.napv) {
        // Each autumn's window against its own limit; the values keep the one furthest over it.
        const auto ueber = [](Currency ausgebracht, Currency grenze) {
            return CCur(Variant(ausgebracht) - Variant(grenze));
        };
        bool erstes = true;
        for (const auto& [jahr, gaben] : m_herbstgaben) {
            const Herbstgrenze grenze = herbstgrenze(jahr);
            if (gaben > grenze.menge)
                befund += m_regeln.herbstTitel + LF + herbstzeitraum(grenze, gaben) + LF + LF;
            if (erstes || ueber(gaben, grenze.menge) > ueber(w.ausgebrachtHerbst, w.erlaubtHerbst)) {
                w.ausgebrachtHerbst = gaben;
                w.erlaubtHerbst = grenze.menge;
            }
            erstes = false;
        }
    } else if (w.ausgebrachtHerbst > w.erlaubtHerbst
               && (m_gruendeckung || !m_regeln.herbstbefundNurMitGruendeckung)) {
        befund += m_regeln.herbstTitel + LF + herbstzeitraum({w.erlaubtHerbst, {}}, w.ausgebrachtHerbst) + LF + LF;
    }
}

// The limit of one autumn's window on grassland and arable forage is that of the rules valid on its first day,
// which need not be the crop year's: a record sown in August holds the autumn of its sowing and that of its year.
// An empty year, or a window whose rules have no such limit, takes the crop year's.
Oesterreichpruefung::Herbstgrenze Oesterreichpruefung::herbstgrenze(const QString& jahr) const
{
    if (!futterflaeche())
        return {CCur(Variant(m_regeln.herbstGrenze)), m_regeln.napv ? m_regeln.recht.quelle(u"Herbst.Grenze"_s) : QString()};
    if (!jahr.isEmpty()) {
        const Tagesregeln::Stand* stand = m_tage.am(jahr + m_regeln.napv->herbstFutterAb);
        if (stand && stand->recht.hat(HerbstFutterGrenzregel))
            return {CCur(Variant(stand->recht.zahl(HerbstFutterGrenzregel))), stand->recht.quelle(HerbstFutterGrenzregel)};
    }
    return {CCur(Variant(m_regeln.napv->herbstFutterGrenze)), m_regeln.napv->quelleHerbstFutter};
}

// The period line of the autumn finding.
QString Oesterreichpruefung::herbstzeitraum(const Herbstgrenze& grenze, Currency ausgebrachtMenge) const
{
    const QString erlaubt = Format(Variant(grenze.menge), m_regeln.herbstFormat);
    const QString ausgebracht = Format(Variant(ausgebrachtMenge), Betrag);
    if (futterflaeche()) {
        const Napvverbote& n = *m_regeln.napv;
        const QString verbot = m_gruenland ? m_regeln.gruenlandVerbote->beginn : n.ackerfutterAb;
        const QString bis = QDate::fromString(u"2001"_s + verbot, u"yyyyMMdd"_s).addDays(-1).toString(u"MMdd"_s);
        return n.herbstZeitraumFutter.arg(erlaubt, ausgebracht, tagMonat(n.herbstFutterAb), tagMonat(bis),
                                          grenze.quelle);
    }
    if (m_regeln.napv && m_herbstjahr == QString::number(m_jahr))
        return m_regeln.napv->herbstZeitraumSaatjahr.arg(erlaubt, ausgebracht, m_herbstjahr, grenze.quelle);
    if (m_regeln.napv)
        return m_regeln.herbstZeitraum.arg(erlaubt, ausgebracht, grenze.quelle);
    return (m_gruenland ? m_regeln.herbstZeitraumGruenland : m_regeln.herbstZeitraum).arg(erlaubt, ausgebracht);
}

// Austria's limits are each plot's own: its year sums up nothing the records are weighed against.
class OesterreichischesRecht : public Rechtskontrolle {
public:
    explicit OesterreichischesRecht(Application& app, const Betriebslage& lage) : m_app(app), m_lage(lage), m_tage(lage) {}
    void betriebsjahrLesen(std::int16_t) override {}
    Stickstoffbefund datensatz(const Regelwerk& regeln, std::int32_t anbau, std::int16_t jahr, std::int32_t feldstueck,
                               std::int16_t teil) override
    {
        return Oesterreichpruefung(m_app, m_tage, regeln, m_lage, anbau, jahr, feldstueck, teil).lauf();
    }

private:
    Application& m_app;
    const Betriebslage& m_lage;
    Tagesregeln m_tage;
};

} // namespace

std::unique_ptr<Rechtskontrolle> OesterreichischeKontrolle(Application& app, const Betriebslage& lage)
{
    return std::make_unique<OesterreichischesRecht>(app, lage);
}

} // namespace fq
