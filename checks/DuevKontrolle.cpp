#include "checks/Rechtskontrolle.h"

#include "checks/Pruefrahmen.h"
#include "checks/Pruefwerte.h"
#include "data/Betriebslage.h"
#include "data/Bodenphosphat.h"
#include "data/Duengebedarf.h"
#include "data/Datenpfad.h"
#include "data/Duengeklassen.h"
#include "data/Nminmethode.h"
#include "platform/db/Database.h"
#include "data/Stickstoffgabe.h"
#include "data/Zwischenfrucht.h"
#include "platform/forms/Application.h"

#include <QDate>
#include <algorithm>
#include <limits>
#include <map>
#include <optional>
#include <set>
#include <tuple>
#include <vector>

namespace fq {

using namespace Qt::StringLiterals;
using namespace pruefwerte;
using namespace stickstoff;

namespace {

// What a run of the German check reads once: the ordinance's rules of each span of days for each area of § 13a (the
// rules change on a few days only, and every record of a farm asks for the same days), the factors of Anlage 3 of
// each span and land use, and the sums of each crop year the records are weighed against.
class Duengeverordnung : public Rechtskontrolle {
public:
    Duengeverordnung(Application& app, const Betriebslage& lage) : m_app(app), m_lage(lage) {}
    void betriebsjahrLesen(std::int16_t jahr) override;
    Stickstoffbefund datensatz(const Regelwerk& regeln, std::int32_t anbau, std::int16_t jahr, std::int32_t feldstueck,
                               std::int16_t teil) override;

    // The rules of the ordinance valid on a dressing's day for a plot's situation; none before the ordinance of
    // 2017 and for an undated measure.
    const Rechtsstand* regelnAm(const Betriebslage& schlaglage, const QString& datum);
    // The least N efficiency of DüV Anlage 3 on a dressing's day (a plan line without one: the crop year's first
    // day) for the plot's land use, as WirkungDerGabe gives it.
    std::optional<Wirkungstabelle> wirkungAm(const Betriebslage& schlaglage, std::int16_t jahr, const QString& datum,
                                             Bodennutzung nutzung);
    // The farm's crop year as the limit of organic N weighs it: the organic and organic-mineral N of every plot in
    // kg (each line's N per hectare times its plot's area) and the main crops' area with and without the set-aside
    // records, read with the year; what only a red plot asks is read at its first asking, once per run.
    struct Betriebsjahr {
        Currency organischKg;
        std::optional<double> hektar, hektarOhneStillegung;
        // The red plots' available N in kg against the sum of their needs cut by § 13a Abs. 2 Nr. 1, where the cut
        // holds (BetriebsbedarfSummieren) and every red plot given N has a stored determination.
        std::optional<double> rotVerfuegbar, rotVerringert;
        double abschlag = 0;
        QString abschlagQuelle;

    private:
        friend class Duengeverordnung;
        std::optional<std::vector<Flaechengabe>> gaben;   // the year's dressings per plot (AufgebrachterStickstoff)
        bool rotGelesen = false;
    };
    const Betriebsjahr& betriebsjahr(std::int16_t jahr) const { return m_jahre.at(jahr); }
    // The red plots' means of total and mineral N, for the exemptions of § 13a Abs. 2.
    std::optional<RoteDurchschnitte> roteMittel(std::int16_t jahr) { return DurchschnittDerRotenFlaechen(gaben(jahr)); }
    // The year with the red plots' available N against their reduced need.
    const Betriebsjahr& mitRoterSumme(std::int16_t jahr);

private:
    const std::vector<Flaechengabe>& gaben(std::int16_t jahr);
    void rotSummeLesen(std::int16_t jahr, Betriebsjahr& b);
    // The span of the day in the plot's area: its first day, or none for the span open to the past.
    using Spanne = std::pair<QString, std::optional<qint64>>;
    Spanne spanne(const Betriebslage& schlaglage, const QDate& tag) const;

    Application& m_app;
    const Betriebslage& m_lage;
    std::map<Spanne, std::optional<Rechtsstand>> m_regeln;
    std::map<std::tuple<Spanne, int, std::int16_t>, std::optional<Wirkungstabelle>> m_wirkung;
    std::map<std::int16_t, Betriebsjahr> m_jahre;
};

// A record checked by the German fertiliser ordinance (DüV): the ordinance changes inside a crop year, so every
// rule is read on each dressing's day, with the plot's area under § 13a of the record's crop year.
class Duevpruefung : public Pruefung {
public:
    Duevpruefung(Application& app, Duengeverordnung& lauf, const Regelwerk& regeln, const Betriebslage& lage,
                 std::int32_t lnummer, std::int16_t jahr, std::int32_t feldstueck, std::int16_t teil)
        : Pruefung(app, regeln, lage, LageDesFeldstuecks(lage, feldstueck, jahr), true, lnummer, jahr, feldstueck, teil),
          m_lauf(lauf)
    {
    }

private:
    void verbotsdaten() override;
    void kulturdurchgang() override;
    void kulturbefunde() override;
    std::optional<Wirkungstabelle> wirkung(const QString& datum) override;

    // The rules of the ordinance valid on a dressing's day; none before the ordinance of 2017.
    const Rechtsstand* duevRecht(const QString& datum);
    void duevPruefen(const Duengerzeile& zeile);
    void duevStickstoff(const Duengerzeile& zeile, const Rechtsstand& recht);
    void duevSommerung(const Duengerzeile& zeile, const Rechtsstand& recht);
    void duevFestmist(const Duengerzeile& zeile, const Rechtsstand& recht);
    void duevAcker(const Duengerzeile& zeile, const Rechtsstand& recht);
    bool duevRotImHerbst(const Duengerzeile& zeile, const Rechtsstand& recht);
    QString duevRotText(const Rechtsstand& recht) const;
    QString duevAckerBeginn(const QString& jahr);
    bool duevMehrjaehrig(const QString& jahr, const Rechtsstand& recht) const;
    void duevSummen();
    void duevOrganisch();
    void duevNminPflicht();
    void duevBedarf();
    void duevRotSumme();
    void duevBodenphosphat();
    QString duevVorfruchtVerbot(const QString& jahr, const QString& regel, const Rechtsstand& recht);
    std::optional<QString> duevRotVerbot(const Duengerzeile& zeile, const Rechtsstand& recht);

    Duengeverordnung& m_lauf;
    // The sums of the autumn limits by the year of their autumn, each with the rules of its last dressing.
    struct Herbstsumme {
        Currency menge;
        const Rechtsstand* recht = nullptr;
        QString regel;   // the rule of the limit
    };
    std::map<QString, Herbstsumme> m_ausnahmeSumme, m_ausnahmeAmmonium, m_gruenlandSumme, m_rotFestmistSumme;
    std::set<std::int32_t> m_bodenGemeldet;
    bool m_vorDuevGemeldet = false;
    bool m_sommerungGeprueft = false;
    Currency m_phosphat;   // kg P2O5/ha of the record's lines
};

// The crop's class judges its closed periods; the sowing begins the arable one where no harvest is recorded.
void Duevpruefung::verbotsdaten()
{
    kulturLesen();
    saatLesen();
    kulturklasse();
}

// The crop's available N, and every line by the ordinance of its day; then the limits of the autumn and the year.
void Duevpruefung::kulturdurchgang()
{
    duengerzeilen(Variant(m_lnummer), [this](const Duengerzeile& z) {
        addieren(w.ausgebrachtJahreswirksamCC, JahreswirksamerStickstoff(z.nha, z.faktorA, z.faktorCC));
        addieren(m_phosphat, z.p2o5ha);
        duevPruefen(z);
    });
    duevSummen();
    duevOrganisch();
    duevNminPflicht();
}

// The need determined by the DüV holds the pre-crop's N already; a red plot's farm also weighs the red plots'
// available N against their reduced need.
void Duevpruefung::kulturbefunde()
{
    duevBedarf();
    duevRotSumme();
    duevBodenphosphat();
}

// § 3 Abs. 6: on a plot whose soil analysis of the last `Duev.Phosphat.Boden.Jahre` crop years shows more phosphate
// than the limit of its method, the crop year's phosphate may reach the expected removal only, which the need
// determination stored as the phosphate need of § 4 Abs. 3 (yield times the P2O5 content of Anlage 7). The rotation
// of up to three years the paragraph allows instead is the farmer's to show: the box names it. An analysis that
// names no method cannot be weighed and is named as a note once a phosphate dressing is recorded.
void Duevpruefung::duevBodenphosphat()
{
    const Rechtsstand* recht = duevRecht(QString::number(m_jahr) + u"1231"_s);
    if (!recht || !recht->hat(u"Duev.Phosphat.Boden.Jahre"_s) || !(m_phosphat > Currency()))
        return;
    const std::optional<Bodenphosphat> probe
        = BodenphosphatSuchen(m_feldstueck, m_jahr, int(recht->zahl(u"Duev.Phosphat.Boden.Jahre"_s)));
    if (!probe)
        return;
    const QString tag = probe->tag.toString(u"dd.MM.yyyy"_s);
    const std::optional<Phosphatgrenze> grenze = PhosphatgrenzeDerProbe(*recht, *probe);
    if (!grenze) {
        hinweisMelden(stickstofftext("duevBodenphosphatTitel") + LF
                      + stickstofftext("duevBodenphosphatOhneMethode").arg(tag, Format(Variant(probe->p2o5), Ganz)) + LF + LF);
        return;
    }
    if (!grenze->ueberschritten)
        return;
    const std::optional<GespeicherterBedarf> bedarf = GespeicherterBedarfLesen(m_lnummer);
    const QString kopf = stickstofftext("duevBodenphosphatTitel") + LF
                         + stickstofftext("duevBodenphosphatGrenze")
                               .arg(tag, Format(Variant(probe->p2o5), Ganz), probe->methode,
                                    Format(Variant(grenze->grenze), Ganz), grenze->quelle)
                         + u" "_s;
    if (!bedarf || !bedarf->phosphat) {
        hinweisMelden(kopf + stickstofftext("duevBodenphosphatOhneAbfuhr").arg(Format(Variant(m_phosphat), Betrag)) + LF + LF);
        return;
    }
    const Currency abfuhr = CCur(Variant(*bedarf->phosphat));
    if (m_phosphat > abfuhr)
        m_ergebnis.befund += kopf
                             + stickstofftext("duevBodenphosphat")
                                   .arg(text(m_kulturname), Format(Variant(abfuhr), Betrag), Format(Variant(m_phosphat), Betrag))
                             + LF + LF;
}

// The red plots together may get no more available N than the sum of their needs cut by § 13a Abs. 2 Nr. 1: each
// red plot's box tells the farm's excess.
void Duevpruefung::duevRotSumme()
{
    if (m_schlaglage.gebiet != u"rot"_s)
        return;
    const Duengeverordnung::Betriebsjahr& b = m_lauf.mitRoterSumme(m_jahr);
    if (!b.rotVerringert || !b.rotVerfuegbar)
        return;
    const Currency verringert = CCur(Variant(*b.rotVerringert));
    const Currency verfuegbar = CCur(Variant(*b.rotVerfuegbar));
    if (!(verfuegbar > verringert))
        return;
    m_ergebnis.befund += stickstofftext("duevRotSummeTitel") + LF
                         + stickstofftext("duevRotSumme")
                               .arg(QString::number(m_jahr), Format(Variant(b.abschlag), Ganz),
                                    Format(Variant(verringert), Betrag), Format(Variant(verfuegbar), Betrag), b.abschlagQuelle)
                         + LF + LF;
}

const Rechtsstand* Duevpruefung::duevRecht(const QString& datum)
{
    return m_lauf.regelnAm(m_schlaglage, datum);
}

// Grassland, or arable land (field forage included); none where the ordinance of the day is not shipped, so that
// the line counts with its own.
std::optional<Wirkungstabelle> Duevpruefung::wirkung(const QString& datum)
{
    return m_lauf.wirkungAm(m_schlaglage, m_jahr, datum, m_gruenland ? Bodennutzung::Gruenland : Bodennutzung::Acker);
}

// One fertiliser line by the ordinance of its day: the confirmation of the ground state in the months the check
// asks for it, the closed period of phosphate, then the nitrogen's.
void Duevpruefung::duevPruefen(const Duengerzeile& z)
{
    const bool stickstoff = groesser(z.n, Variant(0));
    const bool phosphat = groesser(z.p, Variant(0));
    if (z.datum.isEmpty() || (!stickstoff && !phosphat))
        return;
    const Rechtsstand* recht = duevRecht(z.datum);
    if (!recht) {
        if (!m_vorDuevGemeldet)
            hinweisMelden(stickstofftext("duevVorher").arg(datumText(z.datum)) + LF + LF);
        m_vorDuevGemeldet = true;
        return;
    }
    const QString mmdd = Right(z.datum, 4);
    if (!z.bodenBestaetigt
        && imVerbot(mmdd, recht->tag(u"Duev.Bodenzustand.Beginn"_s), recht->tag(u"Duev.Bodenzustand.Ende"_s))
        && m_bodenGemeldet.insert(z.massnahme).second)
        hinweisMelden(stickstofftext("duevBodenzustand").arg(datumText(z.datum), recht->quelle(u"Duev.Bodenzustand.Beginn"_s))
                      + LF + LF);
    if (phosphat && recht->hat(u"Duev.Phosphat.Beginn"_s)) {
        const QString beginn = recht->tag(u"Duev.Phosphat.Beginn"_s);
        const QString ende = recht->tag(u"Duev.Phosphat.Ende"_s);
        if (imVerbot(mmdd, beginn, ende))
            verbotMelden(z, stickstofftext("duevPhosphat").arg(tagMonat(beginn), tagMonat(ende), recht->quelle(u"Duev.Phosphat.Beginn"_s)));
    }
    if (stickstoff) {
        duevSommerung(z, *recht);
        duevStickstoff(z, *recht);
    }
}

// In a red area a main crop sown after the rule's day gets N only after a catch crop in the autumn before that
// was not broken up before its day (§ 13a Abs. 2 Nr. 7), unless the previous main crop was harvested after the
// rule's day or the farm states that its area's yearly rainfall lies below the ordinance's limit. Judged once per
// record, at its first N dressing; a record without a sowing is not judged.
void Duevpruefung::duevSommerung(const Duengerzeile& z, const Rechtsstand& recht)
{
    if (m_sommerungGeprueft || !recht.hat(u"Duev.Rot.Sommerung.Saat.nach"_s))
        return;
    m_sommerungGeprueft = true;
    const QString jahr = QString::number(m_jahr);
    if (m_gruenland || !gleich(m_anbau.feld(u"frucht"_s), 1) || Left(m_saatdatum, 4) != jahr
        || Right(m_saatdatum, 4) <= recht.tag(u"Duev.Rot.Sommerung.Saat.nach"_s) || schalter(u"DuevTrockengebiet"_s))
        return;
    const QString& vorernte = hauptfruchternte(m_vorjahr);
    if (!vorernte.isEmpty() && vorernte > m_vorjahr + recht.tag(u"Duev.Rot.Sommerung.Ernte.nach"_s))
        return;
    const QString umbruchAb = jahr + recht.tag(u"Duev.Rot.Sommerung.Umbruch.ab"_s);
    // The plot's catch crops of the year before and of the record's year, each by the autumn it was sown in and its
    // first harvest or tillage measure.
    Abfrage zwischenfruechte(m_app, u"datanbau"_s);
    if (zwischenfruechte.oeffnen(u"Select lnummer, Jahr from Anbau where frucht = 3 and variante = 0 and feldstück = ? and "
                                 u"teil = ? and Jahr in (?, ?)"_s,
                                 {Variant(m_feldstueck), Variant(m_teil), Variant(std::int16_t(m_jahr - 1)), Variant(m_jahr)}))
        for (; !zwischenfruechte.ende(); zwischenfruechte.weiter()) {
            const Variant satz = zwischenfruechte.feld(u"lnummer"_s);
            const auto erste = [&](const QString& gruppen) {
                Abfrage m(m_app, u"datmass"_s);
                return m.oeffnen(u"Select datum from Maßnahmen where anbau = ? and datum <> '' and MaßnahmenArt in (Select "
                                 u"Lnummer from Maßnahmenarten where Gruppe in ("_s
                                     + gruppen + u")) order by datum"_s,
                                 {satz})
                           ? text(m.feld(u"datum"_s))
                           : QString();
            };
            const QString saat = erste(u"1"_s);
            if (QString::number(Zwischenfruchtjahr(CLng(zwischenfruechte.feld(u"Jahr"_s)), saat)) != m_vorjahr)
                continue;
            const QString umbruch = erste(u"5, 6"_s);
            if (umbruch.isEmpty() || umbruch >= umbruchAb)
                return;
        }
    verbotMelden(z, stickstofftext("duevRotSommerung")
                        .arg(tagMonat(recht.tag(u"Duev.Rot.Sommerung.Saat.nach"_s)), m_vorjahr,
                             tagMonat(recht.tag(u"Duev.Rot.Sommerung.Umbruch.ab"_s)), datumText(m_saatdatum),
                             recht.quelle(u"Duev.Rot.Sommerung.Saat.nach"_s)));
}

// Grassland and arable land with multi-year field forage: the crop of the grassland class, and arable forage
// unless it was sown in the dressing's year after the ordinance's day (then it is field forage on arable land).
bool Duevpruefung::duevMehrjaehrig(const QString& jahr, const Rechtsstand& recht) const
{
    if (m_gruenland)
        return true;
    if (m_klasse != duengeklasse::Ackerfutter)
        return false;
    return !(Left(m_saatdatum, 4) == jahr && m_saatdatum > jahr + recht.tag(u"Duev.Feldfutter.Saat.bis"_s));
}

void Duevpruefung::duevStickstoff(const Duengerzeile& z, const Rechtsstand& recht)
{
    if (!duengeklasse::LeichtLoeslich(z.klasse)) {
        duevFestmist(z, recht);
        return;
    }
    const QString jahr = Left(z.datum, 4);
    if (!duevMehrjaehrig(jahr, recht)) {
        duevAcker(z, recht);
        return;
    }
    const QString mmdd = Right(z.datum, 4);
    const QString beginn = recht.tag(u"Duev.Gruenland.Beginn"_s);
    const QString ende = recht.tag(u"Duev.Gruenland.Ende"_s);
    if (imVerbot(mmdd, beginn, ende)) {
        verbotMelden(z, stickstofftext("duevGruenland").arg(tagMonat(beginn), tagMonat(ende), recht.quelle(u"Duev.Gruenland.Beginn"_s)));
        return;
    }
    // From the first autumn day up to the closed period the liquid organic fertilisers count against the limit.
    if (recht.hat(u"Duev.Herbst.Gruenland.Beginn"_s) && !gleich(z.art, 0)
        && mmdd >= recht.tag(u"Duev.Herbst.Gruenland.Beginn"_s) && mmdd < beginn) {
        Herbstsumme& summe = m_gruenlandSumme[jahr];
        addieren(summe.menge, z.nha);
        summe.recht = &recht;
        summe.regel = u"Duev.Herbst.Gruenland.Grenze"_s;
    }
}

// Solid manure and compost have their own closed period, and the exceptions of § 6 (9) do not hold for them; in
// a red area they may go to catch crops without fodder use in the autumn up to a limit, to rape and barley not.
void Duevpruefung::duevFestmist(const Duengerzeile& z, const Rechtsstand& recht)
{
    const QString beginn = recht.tag(u"Duev.Festmist.Beginn"_s);
    const QString ende = recht.tag(u"Duev.Festmist.Ende"_s);
    if (imVerbot(Right(z.datum, 4), beginn, ende)) {
        verbotMelden(z, stickstofftext("duevFestmist").arg(tagMonat(beginn), tagMonat(ende), recht.quelle(u"Duev.Festmist.Beginn"_s)));
        return;
    }
    if (m_gruenland || !duevRotImHerbst(z, recht))
        return;
    if (m_klasse == duengeklasse::Zwischenfrucht) {
        Herbstsumme& summe = m_rotFestmistSumme[Left(z.datum, 4)];
        addieren(summe.menge, z.nha);
        summe.recht = &recht;
        summe.regel = u"Duev.Rot.Zwischenfrucht.Festmist"_s;
        return;
    }
    if (const std::optional<QString> verbot = duevRotVerbot(z, recht))
        verbotMelden(z, *verbot);
}

// The ban of autumn N the red area's rule sets on a dressing it concerns; none to rape where the field piece's
// latest Nmin sample since the start of the arable closed period, down to the rule's depth, shows no more than
// its limit. A sample that does not reach the depth is not one of that depth.
std::optional<QString> Duevpruefung::duevRotVerbot(const Duengerzeile& z, const Rechtsstand& recht)
{
    if (m_klasse != duengeklasse::Raps || !recht.hat(u"Duev.Rot.Raps.Nmin.Tiefe"_s))
        return duevRotText(recht);
    const double grenze = recht.zahl(u"Duev.Rot.Raps.Nmin"_s);
    const double tiefe = recht.zahl(u"Duev.Rot.Raps.Nmin.Tiefe"_s);
    const QDate von = QDate::fromString(duevAckerBeginn(Left(z.datum, 4)), u"yyyyMMdd"_s);
    std::optional<Nminprobe> probe = LetzteNminprobe(m_feldstueck, von, QDate::fromString(z.datum, u"yyyyMMdd"_s), tiefe);
    if (probe && probe->tiefe < tiefe)
        probe.reset();
    if (probe && probe->nmin <= grenze)
        return std::nullopt;
    const QString cm = Format(Variant(tiefe), Ganz);
    return duevRotText(recht) + LF
           + (probe ? stickstofftext("duevRotRapsProbe")
                          .arg(probe->tag.toString(u"dd.MM.yyyy"_s), Format(Variant(probe->nmin), Betrag), cm,
                               Format(Variant(grenze), Ganz))
                    : stickstofftext("duevRotRapsOhneProbe").arg(von.toString(u"dd.MM.yyyy"_s), cm));
}

// Where the exception holds only after a pre-crop of the rows `regel`.Vorfrucht names (winter barley after
// cereals), its ban when the main crop whose harvest began the closed period of `jahr` is none of them (or none
// is recorded); empty where the exception holds or asks for no pre-crop.
QString Duevpruefung::duevVorfruchtVerbot(const QString& jahr, const QString& regel, const Rechtsstand& recht)
{
    const QString vorfrucht = regel + u".Vorfrucht"_s;
    if (!recht.hat(vorfrucht))
        return {};
    QString name = stickstofftext("duevVorfruchtFehlt");
    const Ernte& e = ernte(jahr);
    if (!leer(e.anbau)) {
        Abfrage kultur(m_app, u"datvorfrucht"_s);
        if (kultur.oeffnen(u"Select bezeichnung, Bedarfszeile from Kulturen where lnummer = (Select kultur from Anbau "
                           u"where lnummer = ?)"_s,
                           {Variant(CLng(e.anbau))})) {
            if (recht.liste(vorfrucht).contains(text(kultur.feld(u"Bedarfszeile"_s)).trimmed()))
                return {};
            name = text(kultur.feld(u"bezeichnung"_s)).trimmed();
        }
    }
    return stickstofftext("duevAusnahmeVorfrucht").arg(name, tagMonat(recht.tag(u"Duev.Acker.Ende"_s)), recht.quelle(vorfrucht));
}

// The start of the arable closed period in a year: the end of the harvest of the plot's last main crop, or,
// where none is recorded, the sowing of the record's crop in that year, which follows it; "" when neither is known.
QString Duevpruefung::duevAckerBeginn(const QString& jahr)
{
    const QString& ernte = hauptfruchternte(jahr);
    if (!ernte.isEmpty())
        return ernte;
    return Left(m_saatdatum, 4) == jahr ? m_saatdatum : QString();
}

// The ban of autumn N to rape, barley and catch crops without fodder use in a red area; rape's names the soil
// sample that lifts it.
QString Duevpruefung::duevRotText(const Rechtsstand& recht) const
{
    const QString quelle = recht.quelle(u"Duev.Rot.Herbst.Klassen"_s);
    if (m_klasse != duengeklasse::Raps)
        return stickstofftext("duevRotHerbst").arg(quelle);
    return stickstofftext("duevRotRaps").arg(quelle, Format(Variant(recht.zahl(u"Duev.Rot.Raps.Nmin"_s)), Ganz));
}

// In a red area the autumn after the harvest of the last main crop brings no N to the classes the rows name.
bool Duevpruefung::duevRotImHerbst(const Duengerzeile& z, const Rechtsstand& recht)
{
    if (!recht.hat(u"Duev.Rot.Herbst.Klassen"_s) || !recht.liste(u"Duev.Rot.Herbst.Klassen"_s).contains(m_klasse)
        || Right(z.datum, 4) <= recht.tag(u"Duev.Acker.Ende"_s))
        return false;
    const QString beginn = duevAckerBeginn(Left(z.datum, 4));
    return !beginn.isEmpty() && z.datum >= beginn;
}

// Arable land: from the harvest of the last main crop to the end of January, with the exceptions of § 6 (9) up to
// their day for the classes sown by theirs.
void Duevpruefung::duevAcker(const Duengerzeile& z, const Rechtsstand& recht)
{
    const QString mmdd = Right(z.datum, 4);
    const QString jahr = Left(z.datum, 4);
    const QString ende = recht.tag(u"Duev.Acker.Ende"_s);
    const QString quelle = recht.quelle(u"Duev.Acker.Ende"_s);
    if (mmdd <= ende) {
        verbotMelden(z, stickstofftext("duevAckerBisEnde").arg(tagMonat(ende), quelle));
        return;
    }
    const QString beginn = duevAckerBeginn(jahr);
    if (beginn.isEmpty()) {
        if (jahr == m_herbstjahr && !m_ernteFehltGemeldet) {
            hinweisMelden(stickstofftext("ernteFehlt") + LF + stickstofftext("duevErnteFehlt").arg(jahr, quelle) + LF + LF);
            m_ernteFehltGemeldet = true;
        }
        return;
    }
    if (z.datum < beginn)
        return;
    if (duevRotImHerbst(z, recht)) {
        if (const std::optional<QString> verbot = duevRotVerbot(z, recht)) {
            verbotMelden(z, *verbot);
            return;
        }
    }
    for (const QString& art : recht.liste(u"Duev.Ausnahmen"_s)) {
        const QString regel = u"Duev."_s + art;
        if (!recht.liste(regel + u".Klassen"_s).contains(m_klasse))
            continue;
        const bool mitSaat = recht.hat(regel + u".Saat.bis"_s);
        const QString saatBis = mitSaat ? recht.tag(regel + u".Saat.bis"_s) : QString();
        if (mitSaat && !(Left(m_saatdatum, 4) == jahr && m_saatdatum <= jahr + saatBis))
            break;
        if (const QString verbot = duevVorfruchtVerbot(jahr, regel, recht); !verbot.isEmpty()) {
            verbotMelden(z, verbot);
            return;
        }
        const QString bis = recht.tag(regel + u".Ende"_s);
        const QString ausnahmeQuelle = recht.quelle(regel + u".Klassen"_s);
        if (mmdd <= bis) {
            // The total N and the NH4-N of the autumn, each against its limit.
            for (const auto& [summen, teil, menge] : {std::tuple{&m_ausnahmeSumme, u".Gesamt"_s, z.nha},
                                                      std::tuple{&m_ausnahmeAmmonium, u".Ammonium"_s, z.ammonium}}) {
                if (!recht.hat(regel + teil))
                    continue;
                Herbstsumme& summe = (*summen)[jahr];
                addieren(summe.menge, menge);
                summe.recht = &recht;
                summe.regel = regel + teil;
            }
            return;
        }
        // text keys: Stickstoffkontrolle/duevAusnahmeSaat//, Stickstoffkontrolle/duevAusnahme//
        verbotMelden(z, mitSaat ? stickstofftext("duevAusnahmeSaat").arg(tagMonat(saatBis), tagMonat(bis), tagMonat(ende), ausnahmeQuelle)
                                : stickstofftext("duevAusnahme").arg(tagMonat(bis), tagMonat(ende), ausnahmeQuelle));
        return;
    }
    const bool geerntet = beginn == hauptfruchternte(jahr);
    // text keys: Stickstoffkontrolle/duevAbErnte//, Stickstoffkontrolle/duevAbSaat//
    verbotMelden(z, stickstofftext(geerntet ? "duevAbErnte" : "duevAbSaat").arg(datumText(beginn), tagMonat(ende), quelle));
}

// The autumn limits over the record's dressings, each autumn by the rules of its last dressing.
void Duevpruefung::duevSummen()
{
    const auto melden = [this](const std::map<QString, Herbstsumme>& summen, const char* titel, const char* zeile) {
        for (const auto& [jahr, summe] : summen) {
            const double grenze = summe.recht->zahl(summe.regel);
            if (!(summe.menge > CCur(Variant(grenze))))
                continue;
            // text keys: Stickstoffkontrolle/duevAusnahmeTitel//, Stickstoffkontrolle/duevAusnahmeSumme//,
            // Stickstoffkontrolle/duevAusnahmeAmmonium//,
            // Stickstoffkontrolle/duevGruenlandTitel//, Stickstoffkontrolle/duevGruenlandSumme//,
            // Stickstoffkontrolle/duevRotFestmistTitel//, Stickstoffkontrolle/duevRotFestmistSumme//
            m_ergebnis.befund += stickstofftext(titel) + LF
                                 + stickstofftext(zeile).arg(jahr, Format(Variant(grenze), Ganz), Format(Variant(summe.menge), Betrag),
                                                      summe.recht->quelle(summe.regel))
                                 + LF + LF;
        }
    };
    melden(m_ausnahmeSumme, "duevAusnahmeTitel", "duevAusnahmeSumme");
    melden(m_ausnahmeAmmonium, "duevAusnahmeTitel", "duevAusnahmeAmmonium");
    melden(m_gruenlandSumme, "duevGruenlandTitel", "duevGruenlandSumme");
    melden(m_rotFestmistSumme, "duevRotFestmistTitel", "duevRotFestmistSumme");
}

// The total N of organic and organic-mineral fertilisers in the crop year by the rules of its last day: in a red
// area per plot (the field piece and part), elsewhere on the average of the farm's main-crop area.
void Duevpruefung::duevOrganisch()
{
    const Rechtsstand* recht = duevRecht(QString::number(m_jahr) + u"1231"_s);
    if (!recht)
        return;
    const bool jeSchlag = recht->hat(u"Duev.Organisch.Schlag"_s);
    const QString regel = jeSchlag ? u"Duev.Organisch.Schlag"_s : u"Duev.Organisch.Betrieb"_s;
    Currency jeHektar;
    const Duengeverordnung::Betriebsjahr& betrieb = m_lauf.betriebsjahr(m_jahr);
    if (jeSchlag) {
        // Every record of the plot in the year, each line per hectare of the plot.
        duengerzeilen(u"Anbau in (Select lnummer from Anbau where Jahr = ? and variante = 0 and feldstück = ? and teil = ?)"_s,
                      {Variant(m_jahr), Variant(m_feldstueck), Variant(m_teil)}, [&jeHektar](const Duengerzeile& z) {
                          if (!gleich(z.art, 0))
                              addieren(jeHektar, z.nha);
                      });
    } else {
        // The set-aside areas, where the rules of the day deduct them, are not in the average's area.
        const bool ohneStillegung =
            recht->hat(u"Duev.Organisch.Abzug"_s) && recht->text(u"Duev.Organisch.Abzug"_s) == u"Stillegung"_s;
        const std::optional<double> hektar = ohneStillegung ? betrieb.hektarOhneStillegung : betrieb.hektar;
        if (!hektar || *hektar <= 0)
            return;
        jeHektar = CCur(Variant(CDbl(Variant(betrieb.organischKg)) / *hektar));
    }
    const double grenze = recht->zahl(regel);
    if (!(jeHektar > CCur(Variant(grenze))))
        return;
    // The limit per red plot does not hold for a farm whose red plots get on average no more than the exemption's
    // total and mineral N (§ 13a Abs. 2 Nr. 2 second half-sentence), asked only of a plot above the limit.
    if (jeSchlag
        && VonDenRotenRegelnAusgenommen(*recht, m_lauf.roteMittel(m_jahr),
                                        u"Duev.Organisch.Schlag.Ausnahme.Gesamt"_s,
                                        u"Duev.Organisch.Schlag.Ausnahme.Mineralisch"_s))
        return;
    // text keys: Stickstoffkontrolle/duevOrganischSchlag//, Stickstoffkontrolle/duevOrganischBetrieb//
    m_ergebnis.befund += stickstofftext("duevOrganischTitel") + LF
                         + stickstofftext(jeSchlag ? "duevOrganischSchlag" : "duevOrganischBetrieb")
                               .arg(QString::number(m_jahr), Format(Variant(grenze), Ganz), Format(Variant(jeHektar), Betrag),
                                    recht->quelle(regel))
                         + LF + LF;
}

// Where a state's ordinance asks it in its red areas (§ 13a Abs. 3 Satz 3 Nr. 3 DüV), an arable plot given more
// than a significant amount of N in the year (`Bedarf.Schwelle.N`) needs a sample of the available N of its field
// piece from that year, taken no later than the dressing that passes the amount, found by its analysis: a state's
// published value or a calculation (§ 4 Abs. 4 Satz 1 Nr. 1 b) is what the rule replaces; grassland and multi-cut
// forage are exempt.
void Duevpruefung::duevNminPflicht()
{
    if (m_gruenland)
        return;
    std::vector<std::pair<QString, double>> gaben;
    duengerzeilen(Variant(m_lnummer), [&gaben](const Duengerzeile& z) {
        if (!z.datum.isEmpty() && !leer(z.nha))
            gaben.emplace_back(z.datum, CDbl(z.nha));
    });
    std::sort(gaben.begin(), gaben.end());
    double summe = 0;
    for (const auto& [datum, n] : gaben) {
        summe += n;
        const Rechtsstand* recht = duevRecht(datum);
        if (!recht || !recht->hat(u"Duev.Rot.Nmin.Pflicht"_s) || !recht->hat(u"Bedarf.Schwelle.N"_s)
            || summe <= recht->zahl(u"Bedarf.Schwelle.N"_s))
            continue;
        const QDate tag = QDate::fromString(datum, u"yyyyMMdd"_s);
        if (!LetzteNminUntersuchung(Database::open(Betriebspfad()), m_feldstueck, QDate(tag.year(), 1, 1), tag))
            m_ergebnis.befund += stickstofftext("duevRotNminTitel") + LF
                                 + stickstofftext("duevRotNminPflicht")
                                       .arg(recht->quelle(u"Duev.Rot.Nmin.Pflicht"_s), QString::number(tag.year()),
                                            tag.toString(u"dd.MM.yyyy"_s))
                                 + LF + LF;
        return;
    }
}

// The record's available N (§ 3 Abs. 5 with Anlage 3) against the need its determination stored (lines 12 and
// 13), which the overview then shows as allowed; a record without a determination keeps its crop's own maximum.
void Duevpruefung::duevBedarf()
{
    const Rechtsstand* recht = duevRecht(QString::number(m_jahr) + u"1231"_s);
    if (!recht || recht->text(u"Duev.Bedarf.Vergleich"_s) != u"ja"_s)
        return;
    const std::optional<double> bedarf = ErmittelterStickstoffbedarf(m_lnummer);
    if (!bedarf)
        return;
    w.erlaubtJahreswirksamCC = CCur(Variant(*bedarf));
    if (w.ausgebrachtJahreswirksamCC > w.erlaubtJahreswirksamCC)
        m_ergebnis.befund += stickstofftext("duevBedarfTitel") + LF
                             + stickstofftext("duevBedarf").arg(text(m_kulturname), Format(Variant(w.erlaubtJahreswirksamCC), Ganz),
                                                         Format(Variant(w.ausgebrachtJahreswirksamCC), Betrag),
                                                         recht->quelle(u"Duev.Bedarf.Vergleich"_s))
                             + LF + LF;
}

Stickstoffbefund Duengeverordnung::datensatz(const Regelwerk& regeln, std::int32_t anbau, std::int16_t jahr,
                                             std::int32_t feldstueck, std::int16_t teil)
{
    return Duevpruefung(m_app, *this, regeln, m_lage, anbau, jahr, feldstueck, teil).lauf();
}

Duengeverordnung::Spanne Duengeverordnung::spanne(const Betriebslage& schlaglage, const QDate& tag) const
{
    const Rechtsspanne s = RechtsspanneAm(tag, schlaglage);
    return {schlaglage.gebiet, s.von.isValid() ? std::optional<qint64>(s.von.toJulianDay()) : std::nullopt};
}

const Rechtsstand* Duengeverordnung::regelnAm(const Betriebslage& schlaglage, const QString& datum)
{
    const QDate tag = QDate::fromString(datum, u"yyyyMMdd"_s);
    if (!tag.isValid())
        return nullptr;
    const Spanne schluessel = spanne(schlaglage, tag);
    auto it = m_regeln.find(schluessel);
    if (it == m_regeln.end()) {
        std::optional<Rechtsstand> recht;
        Rechtsstand r = RegelnAm(tag, schlaglage);
        if (r.hat(u"Duev.Acker.Ende"_s))
            recht = std::move(r);
        it = m_regeln.emplace(schluessel, std::move(recht)).first;
    }
    return it->second ? &*it->second : nullptr;
}

std::optional<Wirkungstabelle> Duengeverordnung::wirkungAm(const Betriebslage& schlaglage, std::int16_t jahr,
                                                          const QString& datum, Bodennutzung nutzung)
{
    const QDate tag = QDate::fromString(datum, u"yyyyMMdd"_s);
    // An undated line counts by its crop year's first day, a span of its own (no day's span begins before the
    // calendar's first day).
    const auto schluessel =
        std::tuple{tag.isValid() ? spanne(schlaglage, tag) : Spanne{schlaglage.gebiet, std::numeric_limits<qint64>::min()},
                   int(nutzung), jahr};
    auto it = m_wirkung.find(schluessel);
    if (it == m_wirkung.end())
        it = m_wirkung.emplace(schluessel, WirkungDerGabe(schlaglage, jahr, tag, nutzung)).first;
    return it->second;
}

void Duengeverordnung::betriebsjahrLesen(std::int16_t jahr)
{
    Betriebsjahr& b = m_jahre[jahr];
    // Before the ordinance the year sums up nothing it weighs.
    if (!RegelnAm(QDate(jahr, 12, 31), m_lage).hat(u"Duev.Acker.Ende"_s))
        return;
    Zeilenleser leser(m_app, false);
    UngewogenePosten ungewogen;
    leser.lesen(u"Anbau in (Select lnummer from Anbau where Jahr = ? and variante = 0)"_s, {Variant(jahr)},
                [](const QString&) { return std::optional<Wirkungstabelle>(); }, ungewogen, [&b](const Duengerzeile& z) {
                    if (!gleich(z.art, 0))
                        addieren(b.organischKg, doppelt(z.nha) * doppelt(z.flaeche));
                });
    const auto flaeche = [&](const QString& bedingung) -> std::optional<double> {
        Abfrage summe(m_app, u"datanbau"_s);
        if (!summe.oeffnen(u"Select sum(teilfläche) as ha from Anbau where Jahr = ? and variante = 0 and frucht = 1"_s
                               + bedingung,
                           {Variant(jahr)})
            || leer(summe.feld(u"ha"_s)))
            return std::nullopt;
        return CDbl(summe.feld(u"ha"_s));
    };
    b.hektar = flaeche(QString());
    b.hektarOhneStillegung = flaeche(u" and (Stillegung is null or Stillegung = 0)"_s);
}

const std::vector<Flaechengabe>& Duengeverordnung::gaben(std::int16_t jahr)
{
    Betriebsjahr& b = m_jahre[jahr];
    if (!b.gaben)
        b.gaben = AufgebrachterStickstoff(jahr);
    return *b.gaben;
}

const Duengeverordnung::Betriebsjahr& Duengeverordnung::mitRoterSumme(std::int16_t jahr)
{
    Betriebsjahr& b = m_jahre[jahr];
    if (!b.rotGelesen) {
        b.rotGelesen = true;
        rotSummeLesen(jahr, b);
    }
    return b;
}

// Each red plot's available N as the check counts a record's (its main crop's land use, every line of the year's
// records on its field piece and part, as the need's exemption counts them) times its area.
void Duengeverordnung::rotSummeLesen(std::int16_t jahr, Betriebsjahr& b)
{
    const Rechtsstand recht = RegelnAm(Erntejahrstichtag(jahr), m_lage);
    if (!recht.hat(u"Bedarf.Rot.Abschlag"_s))
        return;
    const Gebietsschlaege rot = SchlaegeImGebiet(jahr);
    Betriebslage rotlage = m_lage;
    rotlage.gebiet = u"rot"_s;
    Zeilenleser leser(m_app, false);
    UngewogenePosten ungewogen;
    std::vector<Flaechenbedarf> flaechen;
    double verfuegbar = 0;
    for (const long anbau : rot.anbau) {
        Abfrage schlag(m_app, u"datanbau"_s);
        if (!schlag.oeffnen(u"Select a.teilfläche, a.feldstück, a.Teil, k.Duengeklasse, k.Nutzungsart from Anbau a left join "
                            u"Kulturen k on k.lnummer = a.kultur where a.lnummer = ?"_s,
                            {Variant(std::int32_t(anbau))}))
            continue;
        const double hektar = leer(schlag.feld(u"teilfläche"_s)) ? 0 : CDbl(schlag.feld(u"teilfläche"_s));
        const Bodennutzung nutzung = BodennutzungDerKultur(schlag.feld(u"Duengeklasse"_s), schlag.feld(u"Nutzungsart"_s));
        double jeHektar = 0;
        leser.lesen(u"Anbau in (Select lnummer from Anbau where Jahr = ? and variante = 0 and feldstück = ? and teil = ?)"_s,
                    {Variant(jahr), schlag.feld(u"feldstück"_s), schlag.feld(u"Teil"_s)},
                    [&](const QString& datum) { return wirkungAm(rotlage, jahr, datum, nutzung); }, ungewogen,
                    [&jeHektar](const Duengerzeile& z) {
                        const Variant n = JahreswirksamerStickstoff(z.nha, z.faktorA, z.faktorCC);
                        if (!leer(n))
                            jeHektar += CDbl(n);
                    });
        const std::optional<double> bedarf = ErmittelterStickstoffbedarf(anbau);
        // A red plot given N without a determination leaves the sum of the needs unknown.
        if (jeHektar > 0 && !bedarf)
            return;
        verfuegbar += jeHektar * hektar;
        flaechen.push_back({hektar, bedarf.value_or(0), true});
    }
    // While the year runs the exemption cannot be established, whatever the dressings so far.
    const bool vorbei = DuengejahrVorbei(jahr, QDate::currentDate());
    const Betriebsbedarf summe = BetriebsbedarfSummieren(recht, flaechen, vorbei ? gaben(jahr) : std::vector<Flaechengabe>{}, vorbei);
    if (!summe.rotVerringert)
        return;
    b.rotVerfuegbar = verfuegbar;
    b.rotVerringert = summe.rotVerringert;
    b.abschlag = recht.zahl(u"Bedarf.Rot.Abschlag"_s);
    b.abschlagQuelle = recht.quelle(u"Bedarf.Rot.Abschlag"_s);
}

} // namespace

std::unique_ptr<Rechtskontrolle> DuevKontrolle(Application& app, const Betriebslage& lage)
{
    return std::make_unique<Duengeverordnung>(app, lage);
}

} // namespace fq
