#include "data/Rechtsstand.h"

#include "data/Betriebslage.h"
#include "data/Duengeklassen.h"
#include "data/EppoCodes.h"
#include "platform/os/FileSystem.h"
#include "platform/os/ProgramFolder.h"
#include "platform/os/Settings.h"
#include "platform/runtime/ErrorTable.h"
#include "platform/runtime/Regional.h"
#include "platform/runtime/RuntimeError.h"
#include "ui/Globals.h"
#include "ui/Sprachformat.h"
#include "ui/Texte.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QStringDecoder>

#include <algorithm>
#include <cmath>
#include <mutex>
#include <set>
#include <span>
#include <tuple>

namespace fq {

using namespace Qt::StringLiterals;

namespace {

constexpr int Felder = 8;
// A shipped rule that is missing or malformed is a fault of the program, not of the farm.
constexpr int Datenfehler = err::InvalidProcedureCall;

QString meldung(const char* element)
{
    return TextHolen(QStringLiteral("Rechtsstand"), QString::fromUtf8(element));
}

bool zeileGebietGueltig(const QString& gebiet)
{
    return gebiet == u"alle"_s || NapvGebiete().contains(gebiet) || DuevGebiete().contains(gebiet);
}

QString tagText(const QDate& tag)
{
    return tag.isValid() ? tag.toString(Qt::ISODate) : u"…"_s;
}

// A row's fields into `r`; what is wrong with them, empty when nothing is.
QString zeileLesen(const QStringList& f, Rechtszeile& r)
{
    if (f.size() != Felder)
        return meldung("zeileFelder").arg(QString::number(f.size()), QString::number(Felder));
    for (const qsizetype i : {0, 1}) {
        const QDate tag = f[i].isEmpty() ? QDate() : QDate::fromString(f[i], Qt::ISODate);
        if (!f[i].isEmpty() && !tag.isValid())
            return meldung("zeileTag").arg(f[i]);
        (i == 0 ? r.ab : r.bis) = tag;
    }
    r.land = f[2];
    r.gebiet = f[3];
    r.regel = f[4];
    r.wert = f[5];
    r.quelle = f[6];
    r.hinweis = f[7];
    if (!Rechtslaender().contains(r.land))
        return meldung("zeileLand").arg(r.land, Rechtslaender().join(u", "_s));
    if (!zeileGebietGueltig(r.gebiet))
        return meldung("zeileGebiet").arg(r.gebiet, (QStringList{u"alle"_s} + NapvGebiete() + DuevGebiete()).join(u", "_s));
    if (r.regel.isEmpty())
        return meldung("zeileOhneRegel");
    if (r.quelle.trimmed().isEmpty())
        return meldung("zeileOhneQuelle").arg(r.regel);
    if (r.ab.isValid() && r.bis.isValid() && r.bis < r.ab)
        return meldung("zeileTage").arg(r.regel, tagText(r.ab), tagText(r.bis));
    return QString();
}

bool tagImJahr(const QString& w)
{
    return w.size() == 4 && QDate::fromString(u"2000"_s + w, u"yyyyMMdd"_s).isValid();
}

bool datum(const QString& w)
{
    return w.size() == 8 && QDate::fromString(w, u"yyyyMMdd"_s).isValid();
}

// A finite number; "nan", "inf" and an overflow are none.
std::optional<double> zahlLesen(const QString& w)
{
    bool gut = false;
    const double z = w.trimmed().toDouble(&gut);
    if (!gut || !std::isfinite(z))
        return std::nullopt;
    return z;
}

QStringList teile(const QString& wert)
{
    QStringList namen = wert.split(u',');
    for (QString& n : namen)
        n = n.trimmed();
    return namen;
}

bool passt(const QStringList& muster, const QStringList& regel)
{
    if (muster.size() != regel.size())
        return false;
    for (qsizetype i = 0; i < muster.size(); ++i)
        if (muster[i] != u"*"_s && muster[i] != regel[i])
            return false;
    return true;
}

// The classes the store knows: the crops' codes and those the rows `Klasse.<Name>` define.
QStringList bekannteKlassen(const std::vector<Rechtszeile>& zeilen)
{
    QStringList klassen = duengeklasse::Kulturklassen();
    for (const Rechtszeile& r : zeilen)
        if (r.regel.startsWith(u"Klasse."_s)) {
            const QString name = r.regel.mid(7);
            if (!klassen.contains(name))
                klassen << name;
        }
    return klassen;
}

QString wertDerArtPruefen(const Regelschluessel* k, const QString& regel, const QString& wert,
                          const QStringList& klassen);

// Every row's value against its rule's kind; the kind of each rule is looked up once.
void wertePruefen(const QString& art, std::span<const Rechtszeile> zeilen, const QStringList& klassen,
                  QStringList& fehler)
{
    QHash<QString, const Regelschluessel*> arten;
    for (const Rechtszeile& r : zeilen) {
        auto it = arten.find(r.regel);
        if (it == arten.end())
            it = arten.insert(r.regel, RegelartVon(r.regel));
        const QString grund = wertDerArtPruefen(*it, r.regel, r.wert, klassen);
        if (!grund.isEmpty())
            fehler << meldung("wertFehlerhaft").arg(art, QString::number(r.zeile), grund);
    }
}

// The first day from the reference `z`'s first on which none of `ziele` holds where `z` does (its country, a state's
// row its country's too, and its area or all areas); none when they hold on every day of `z`.
std::optional<QDate> ersterTagOhne(const std::vector<const Rechtszeile*>& ziele, const Rechtszeile& z)
{
    const QDate anfang(1, 1, 1), ende(9999, 12, 31);
    std::vector<std::pair<QDate, QDate>> spannen;
    for (const Rechtszeile* t : ziele)
        if ((t->land == z.land || t->land == StaatDesLandes(z.land)) && (t->gebiet == u"alle"_s || t->gebiet == z.gebiet))
            spannen.emplace_back(t->ab.isValid() ? t->ab : anfang, t->bis.isValid() ? t->bis : ende);
    std::sort(spannen.begin(), spannen.end());
    QDate tag = z.ab.isValid() ? z.ab : anfang;
    const QDate bis = z.bis.isValid() ? z.bis : ende;
    for (const auto& [von, zu] : spannen) {
        if (tag > bis || von > tag)
            break;
        if (zu >= tag)
            tag = zu.addDays(1);
    }
    if (tag > bis)
        return std::nullopt;
    return tag;
}

// Every reference's names against the rows they stand for, `anfaenge` each table's name and its first row: a name
// whose rule holds not on every day the reference does would end a check of such a day, or drop a part of it
// without a word.
void verweisePruefen(const std::vector<Rechtszeile>& zeilen, const std::vector<std::pair<QString, std::size_t>>& anfaenge,
                     QStringList& fehler)
{
    QHash<QString, std::vector<const Rechtszeile*>> nachRegel;
    for (const Rechtszeile& r : zeilen)
        nachRegel[r.regel].push_back(&r);
    std::size_t tabelle = 0;
    for (std::size_t i = 0; i < zeilen.size(); ++i) {
        while (tabelle + 1 < anfaenge.size() && anfaenge[tabelle + 1].second <= i)
            ++tabelle;
        const Rechtszeile& z = zeilen[i];
        const Regelschluessel* k = RegelartVon(z.regel);
        if (!k || k->art != Regelart::Verweis)
            continue;
        for (const QString& teil : teile(z.wert)) {
            if (teil.isEmpty())
                continue;   // the value's own check names it
            // Each rule the name stands for on its own, or the rows of all of them where one suffices.
            QStringList regeln;
            std::vector<std::vector<const Rechtszeile*>> ziele;
            for (const QString& ziel : k->ziele) {
                const QString regel = QString(ziel).replace(u"%1"_s, teil);
                const auto gefunden = nachRegel.constFind(regel);
                const std::vector<const Rechtszeile*> zeilenDesZiels =
                    gefunden == nachRegel.cend() ? std::vector<const Rechtszeile*>() : *gefunden;
                if (k->einesDerZiele && !ziele.empty()) {
                    regeln.back() += u" / "_s + regel;
                    ziele.back().insert(ziele.back().end(), zeilenDesZiels.begin(), zeilenDesZiels.end());
                } else {
                    regeln << regel;
                    ziele.push_back(zeilenDesZiels);
                }
            }
            for (std::size_t j = 0; j < ziele.size(); ++j)
                if (const std::optional<QDate> ohne = ersterTagOhne(ziele[j], z))
                    fehler << meldung("wertFehlerhaft")
                                  .arg(anfaenge[tabelle].first, QString::number(z.zeile),
                                       meldung("verweisOhneZeile").arg(z.regel, teil, regeln[qsizetype(j)], tagText(*ohne), z.land, z.gebiet));
        }
    }
}

// The rows of one table, each of its form and without overlap or gap; the values are checked by the caller.
Rechtstabelle tabelleLesen(const QString& art, QByteArrayView inhalt)
{
    Rechtstabelle t;
    QStringDecoder utf8(QStringDecoder::Utf8);
    const QString text = utf8(inhalt);
    if (utf8.hasError()) {
        t.fehler << meldung("keinUtf8").arg(art);
        return t;
    }
    const QStringList zeilen = text.split(u'\n');
    for (qsizetype i = 1; i < zeilen.size(); ++i) {
        QString zeile = zeilen[i];
        if (zeile.endsWith(u'\r'))
            zeile.chop(1);
        if (zeile.trimmed().isEmpty())
            continue;
        const QStringList f = zeile.split(u'\t');
        Rechtszeile r;
        r.zeile = int(i + 1);
        if (const QString grund = zeileLesen(f, r); !grund.isEmpty()) {
            t.fehler << meldung("wertFehlerhaft").arg(art, QString::number(r.zeile), grund);
            continue;
        }
        t.zeilen.push_back(std::move(r));
    }

    // The rows of one rule, by their first day: each must begin the day after the one before it ends.
    std::vector<const Rechtszeile*> folge;
    for (const Rechtszeile& r : t.zeilen)
        folge.push_back(&r);
    const auto schluessel = [](const Rechtszeile* r) { return std::tie(r->land, r->gebiet, r->regel); };
    std::stable_sort(folge.begin(), folge.end(), [&](const Rechtszeile* a, const Rechtszeile* b) {
        if (schluessel(a) != schluessel(b))
            return schluessel(a) < schluessel(b);
        // An open start comes first.
        return a->ab.isValid() && b->ab.isValid() ? a->ab < b->ab : !a->ab.isValid() && b->ab.isValid();
    });
    for (std::size_t i = 1; i < folge.size(); ++i) {
        const Rechtszeile* vorher = folge[i - 1];
        const Rechtszeile* r = folge[i];
        if (schluessel(vorher) != schluessel(r))
            continue;
        const QString zeilen[] = {QString::number(vorher->zeile), QString::number(r->zeile)};
        if (!vorher->bis.isValid() || !r->ab.isValid() || r->ab <= vorher->bis)
            t.fehler << meldung("ueberschneidung").arg(art, zeilen[0], zeilen[1], r->regel, r->land, r->gebiet);
        else if (r->ab != vorher->bis.addDays(1))
            t.fehler << meldung("luecke").arg(art, zeilen[0], zeilen[1], r->regel, r->land, r->gebiet,
                                              tagText(vorher->bis.addDays(1)), tagText(r->ab.addDays(-1)));
    }
    return t;
}

} // namespace

Rechtstabelle RechtstabelleLesen(const QString& art, QByteArrayView inhalt)
{
    Rechtstabelle t = tabelleLesen(art, inhalt);
    wertePruefen(art, t.zeilen, bekannteKlassen(t.zeilen), t.fehler);
    verweisePruefen(t.zeilen, {{art, 0}}, t.fehler);
    return t;
}

Rechtstabelle RechtstabellenLesen(const std::vector<std::pair<QString, QByteArray>>& tabellen)
{
    Rechtstabelle alle;
    std::set<QString> frueher;   // the rules of the tables read before, each with its country
    std::vector<std::pair<QString, std::size_t>> anfaenge;   // each table's name and its first row
    for (const auto& [name, inhalt] : tabellen) {
        Rechtstabelle t = tabelleLesen(name, inhalt);
        alle.fehler << t.fehler;
        // A rule of a country belongs to one table only: two tables could not be checked for overlaps against
        // each other. Another country's rows of the same rule may stand in a table of its own.
        std::set<QString> dieseTabelle;
        for (const Rechtszeile& r : t.zeilen) {
            const QString regelImLand = r.land + u'\t' + r.regel;
            dieseTabelle.insert(regelImLand);
            if (frueher.count(regelImLand))
                alle.fehler << meldung("andereTabelle").arg(name, QString::number(r.zeile), r.regel);
        }
        frueher.insert(dieseTabelle.begin(), dieseTabelle.end());
        anfaenge.emplace_back(name, alle.zeilen.size());
        std::move(t.zeilen.begin(), t.zeilen.end(), std::back_inserter(alle.zeilen));
    }
    // The classes are known across the tables: a class row of one table serves the rules of another.
    const QStringList klassen = bekannteKlassen(alle.zeilen);
    for (std::size_t i = 0; i < anfaenge.size(); ++i) {
        const std::size_t ende = i + 1 < anfaenge.size() ? anfaenge[i + 1].second : alle.zeilen.size();
        wertePruefen(anfaenge[i].first,
                     std::span<const Rechtszeile>(alle.zeilen).subspan(anfaenge[i].second, ende - anfaenge[i].second),
                     klassen, alle.fehler);
    }
    // A reference may name the rows of another table.
    verweisePruefen(alle.zeilen, anfaenge, alle.fehler);
    return alle;
}

std::vector<std::pair<QString, QByteArray>> GelieferteRechtstabellen()
{
    std::vector<std::pair<QString, QByteArray>> tabellen;
    const QDir ordner(u":/recht"_s);
    for (const QString& name : ordner.entryList({u"*.tsv"_s}, QDir::Files, QDir::Name)) {
        QFile datei(ordner.filePath(name));
        // A compiled-in resource always opens; an empty one is refused by its missing rows.
        if (datei.open(QIODevice::ReadOnly))
            tabellen.emplace_back(name, datei.readAll());
    }
    return tabellen;
}

const std::vector<Rechtszeile>& Rechtsregeln()
{
    static const std::vector<Rechtszeile> regeln = [] {
        Rechtstabelle alle = RechtstabellenLesen(GelieferteRechtstabellen());
        if (alle.zeilen.empty())
            alle.fehler << u":/recht"_s;
        if (!alle.fehler.isEmpty())
            throw RuntimeError(Datenfehler, meldung("fehlerhaft").arg(alle.fehler.join(u"; "_s)));
        return std::move(alle.zeilen);
    }();
    return regeln;
}

namespace {

QString rechtsbefundDatei()
{
    return os::joinPath(QFileInfo(os::settingsFile(os::applicationTitle())).path(), u"Rechtsbefund"_s);
}

} // namespace

void RechtstabellenPruefen()
{
    const QString datei = rechtsbefundDatei();
    try {
        if (os::readWholeFile(datei) == RechtstabellenStempel())
            return;
    } catch (const RuntimeError&) {
        // No verdict kept yet, or not readable: the tables are checked.
    }
    Rechtsregeln();
    try {
        os::createFolder(QFileInfo(datei).path());
        os::writeFileAtomically(datei, RechtstabellenStempel());
    } catch (const RuntimeError&) {
        // Not kept: the next start checks the tables again.
    }
}

bool ZeileImLand(const Rechtszeile& zeile, const QString& land)
{
    return zeile.land == land || zeile.land == StaatDesLandes(land);
}

bool RegelImLand(const QString& regel, const QString& land)
{
    const std::vector<Rechtszeile>& zeilen = Rechtsregeln();
    return std::any_of(zeilen.begin(), zeilen.end(),
                       [&](const Rechtszeile& r) { return r.regel == regel && ZeileImLand(r, land); });
}

namespace {

// The days on which some shipped row begins to hold or ends, in order: between two of them every row holds on each
// day or on none, so that the rules of a day are those of its span.
const std::vector<QDate>& Rechtsgrenzen()
{
    static const std::vector<QDate> grenzen = [] {
        std::set<QDate> tage;
        for (const Rechtszeile& r : Rechtsregeln()) {
            if (r.ab.isValid())
                tage.insert(r.ab);
            if (r.bis.isValid())
                tage.insert(r.bis.addDays(1));
        }
        return std::vector<QDate>(tage.begin(), tage.end());
    }();
    return grenzen;
}

// The rows of a country (or a state) and area on a day: each rule's row of the area, else that of all areas. A
// state's farm reads its state's rows and its country's; "AT" and "DE" read their own. The farm's own area outranks
// all areas, and within one area the state's row outranks the country's: a state row of all areas replaces the
// federal row of all areas, never the federal row of an area.
std::shared_ptr<Rechtsstand::Regeln> zeilenAm(const std::vector<Rechtszeile>& zeilen, const QDate& tag,
                                              const QString& land, const QString& gebiet)
{
    const QString staat = StaatDesLandes(land);
    const auto rang = [&](const Rechtszeile& r) { return (r.gebiet != u"alle"_s ? 2 : 0) + (r.land != staat ? 1 : 0); };
    auto regeln = std::make_shared<Rechtsstand::Regeln>();
    for (const Rechtszeile& r : zeilen) {
        if (!ZeileImLand(r, land) || (r.gebiet != u"alle"_s && r.gebiet != gebiet))
            continue;
        if ((r.ab.isValid() && tag < r.ab) || (r.bis.isValid() && tag > r.bis))
            continue;
        auto [it, neu] = regeln->emplace(r.regel, &r);
        if (!neu && rang(r) > rang(*it->second))
            it->second = &r;
    }
    return regeln;
}

// The shipped rows of a country and area on a day, built once per span between the tables' boundaries, country and
// area.
std::shared_ptr<const Rechtsstand::Regeln> geltendeZeilen(const QDate& tag, const QString& land, const QString& gebiet)
{
    static std::mutex sperre;
    static std::map<std::tuple<std::ptrdiff_t, QString, QString>, std::shared_ptr<const Rechtsstand::Regeln>> gebaut;
    const std::vector<QDate>& grenzen = Rechtsgrenzen();
    const std::ptrdiff_t spanne = std::upper_bound(grenzen.begin(), grenzen.end(), tag) - grenzen.begin();
    const std::lock_guard<std::mutex> halten(sperre);
    std::shared_ptr<const Rechtsstand::Regeln>& zeilen = gebaut[{spanne, land, gebiet}];
    if (!zeilen)
        zeilen = zeilenAm(Rechtsregeln(), tag, land, gebiet);
    return zeilen;
}

} // namespace

const std::shared_ptr<const Rechtsstand::Regeln>& Rechtsstand::keine()
{
    static const std::shared_ptr<const Regeln> leer = std::make_shared<const Regeln>();
    return leer;
}

Rechtsstand RegelnAm(const QDate& tag, const Betriebslage& lage)
{
    return Rechtsstand::mitAbweichungen(geltendeZeilen(tag, lage.land, lage.gebiet), tag, lage);
}

Rechtsspanne RechtsspanneAm(const QDate& tag, const Betriebslage& lage)
{
    const std::vector<QDate>& grenzen = Rechtsgrenzen();
    const auto danach = std::upper_bound(grenzen.begin(), grenzen.end(), tag);
    Rechtsspanne spanne;
    if (danach != grenzen.begin())
        spanne.von = *(danach - 1);
    QDate naechste = danach == grenzen.end() ? QDate() : *danach;
    // A deviation's first day and the day after its last are boundaries too.
    for (const Rechtsabweichung& a : lage.abweichungen)
        for (const QDate& grenze : {a.ab, a.bis.isValid() ? a.bis.addDays(1) : QDate()}) {
            if (!grenze.isValid())
                continue;
            if (grenze <= tag && (!spanne.von.isValid() || grenze > spanne.von))
                spanne.von = grenze;
            if (grenze > tag && (!naechste.isValid() || grenze < naechste))
                naechste = grenze;
        }
    if (naechste.isValid())
        spanne.bis = naechste.addDays(-1);
    return spanne;
}

Rechtsstand RegelnAus(const std::vector<Rechtszeile>& zeilen, const QDate& tag, const Betriebslage& lage)
{
    return Rechtsstand::mitAbweichungen(zeilenAm(zeilen, tag, lage.land, lage.gebiet), tag, lage);
}

Rechtsstand Rechtsstand::mitAbweichungen(std::shared_ptr<const Regeln> zeilen, const QDate& tag,
                                         const Betriebslage& lage)
{
    Rechtsstand stand;
    stand.m_tag = tag;
    stand.m_regeln = std::move(zeilen);
    // The farm's granted deviations outrank the shipped rows inside their days; the decision is their source. A
    // deviation replaces a rule and adds none: on a day no shipped row of its rule holds, the rule stays away, as
    // the rules read beside it are away too.
    std::vector<const Rechtsabweichung*> gueltig;
    for (const Rechtsabweichung& a : lage.abweichungen)
        if ((!a.ab.isValid() || tag >= a.ab) && (!a.bis.isValid() || tag <= a.bis) && stand.hat(a.regel)
            && AbweichungPruefen(a).isEmpty())
            gueltig.push_back(&a);
    if (!gueltig.empty()) {
        auto regeln = std::make_shared<Regeln>(*stand.m_regeln);
        stand.m_eigene = std::make_shared<std::vector<Rechtszeile>>();
        stand.m_eigene->reserve(gueltig.size());
        for (const Rechtsabweichung* a : gueltig) {
            Rechtszeile r;
            r.ab = a->ab;
            r.bis = a->bis;
            r.land = lage.land;
            r.gebiet = lage.gebiet;
            r.regel = a->regel;
            r.wert = a->wert.trimmed();
            r.quelle = a->bescheid.trimmed();
            stand.m_eigene->push_back(std::move(r));
            (*regeln)[a->regel] = &stand.m_eigene->back();
        }
        stand.m_regeln = std::move(regeln);
    }
    return stand;
}

namespace {

Regelschluessel tagRegel(const char16_t* muster)
{
    return {QString::fromUtf16(muster), Regelart::Tag};
}

Regelschluessel zahlRegel(const char16_t* muster, const char16_t* einheit, double von, double bis)
{
    return {QString::fromUtf16(muster), Regelart::Zahl, QString::fromUtf16(einheit), von, bis};
}

Regelschluessel regelDerArt(const char16_t* muster, Regelart a, QStringList woerter = {})
{
    return {QString::fromUtf16(muster), a, {}, 0, 0, 0, std::move(woerter)};
}

// A reference: `ziele` the rules each of its names stands for, none for the farm's programme flags.
Regelschluessel verweisRegel(const char16_t* muster, QStringList ziele, bool einesDerZiele = false)
{
    Regelschluessel k{QString::fromUtf16(muster), Regelart::Verweis};
    k.ziele = std::move(ziele);
    k.einesDerZiele = einesDerZiele;
    return k;
}

} // namespace

const std::vector<Regelschluessel>& Regelarten()
{
    using A = Regelart;
    static const std::vector<Regelschluessel> arten{
        {u"Abfuhr.Acker.*"_s, A::Zahlen,
         u"% TS, % TS, 1:x, kg N/dt FM, kg N/dt FM, kg N/dt FM, kg P2O5/dt FM, kg P2O5/dt FM, kg P2O5/dt FM"_s, 0, 100, 6,
         {}, false, 9},
        {u"Abfuhr.Gemuese.*"_s, A::Zahlen, u"kg N/100 dt FM, kg N/100 dt FM, kg P2O5/100 dt FM"_s, 0, 500, 2, {}, false, 3},
        {u"Abfuhr.Gruenland.*"_s, A::Zahlen, u"dt TM/ha, kg N/dt TM, kg P2O5/dt TM"_s, 0, 200, 2, {}, true, 3},
        zahlRegel(u"Aufzeichnung.Acker.ueber", u"ha", 0, 100000),
        zahlRegel(u"Aufzeichnung.Aufbewahrung", u"a", 1, 50),
        zahlRegel(u"Aufzeichnung.Befreiung.Flaeche", u"ha", 0, 1000),
        zahlRegel(u"Aufzeichnung.Befreiung.Sonderkulturen", u"ha", 0, 1000),
        regelDerArt(u"Aufzeichnung.Befreiung.Sonderkulturen.Klassen", A::Klassen),
        zahlRegel(u"Aufzeichnung.Befreiung.Wirtschaftsduenger", u"kg N", 0, 100000),
        tagRegel(u"Aufzeichnung.Frist"),
        zahlRegel(u"Aufzeichnung.Gemuese.ab", u"ha", 0, 100000),
        zahlRegel(u"Aufzeichnung.Gruenland.befreit", u"%", 0, 100),
        zahlRegel(u"Aufzeichnung.Gruenland.unter", u"%", 0, 100),
        zahlRegel(u"Aufzeichnung.LN.ab", u"ha", 0, 100000),
        zahlRegel(u"Aufzeichnung.LN.ueber", u"ha", 0, 100000),
        zahlRegel(u"Aufzeichnung.Massnahme.Tage", u"d", 0, 366),
        zahlRegel(u"Aufzeichnung.Summen.Aufbewahrung", u"a", 1, 50),
        tagRegel(u"Aufzeichnung.Summen.Frist"),
        {u"Ausscheidung.*"_s, A::Zahlen, u"kg/Platz"_s, 0, 200, 2},
        {u"Bedarf.Acker.*"_s, A::Zahlen, u"dt/ha, kg N/ha"_s, 0, 2000, 2, {}, true},
        verweisRegel(u"Bedarf.Acker.*.Gruppe", {u"Bedarf.Ertragsdifferenz.%1"_s}),
        regelDerArt(u"Bedarf.Beregnung", A::Wahl, {u"ja"_s, u"nein"_s}),
        zahlRegel(u"Bedarf.Beregnung.ab", u"kg N/ha", 0, 100),
        zahlRegel(u"Bedarf.Ertragsabweichung", u"%", 0, 100),
        {u"Bedarf.Ertragsdifferenz.*"_s, A::Zahlen, u"dt/ha, kg N/ha"_s, 0, 1000, 3, {}, true},
        zahlRegel(u"Bedarf.Ertragsjahre", u"a", 1, 20),
        {u"Bedarf.Ertragsjahre.rot"_s, A::Zahlen, {}, 1900, 2100, 2, {}, true},
        zahlRegel(u"Bedarf.Folie.hoechstens", u"kg N/ha", 0, 100),
        zahlRegel(u"Bedarf.Ackerschema.Bedarfszeile", u"", 1, 20),
        {u"Bedarf.Gemuese.*"_s, A::Zahlen, u"dt/ha, kg N/ha, cm, kg N/ha"_s, 0, 2000, 4},
        verweisRegel(u"Bedarf.Gemuese.*.Gruppe", {u"Bedarf.Gemuesedifferenz.%1"_s}),
        {u"Bedarf.Gemuesedifferenz.*"_s, A::Zahlen, u"%, kg N/ha"_s, 0, 1000, 3, {}, true},
        {u"Bedarf.Gruenland.*"_s, A::Zahlen, u"dt TM/ha, % RP, kg N/ha"_s, 0, 2000, 3, {}, true},
        {u"Bedarf.Gruenland.*.Differenz"_s, A::Zahlen, u"kg N/ha"_s, 0, 100, 2, {}, true},
        verweisRegel(u"Bedarf.Gruenland.*.Abfuhrzeile", {u"Abfuhr.%1"_s}),
        zahlRegel(u"Bedarf.Gruenlandboden.*", u"kg N/ha", 0, 400),
        regelDerArt(u"Bedarf.Herbstgabe", A::Wahl, {u"ja"_s, u"nein"_s}),
        verweisRegel(u"Bedarf.Herbstgabe.Kulturen", {u"Bedarf.%1"_s}),
        tagRegel(u"Bedarf.Herbstgabe.bis"),
        zahlRegel(u"Bedarf.Humus.Abschlag", u"kg N/ha", 0, 400),
        zahlRegel(u"Bedarf.Humus.ab", u"%", 0, 100),
        zahlRegel(u"Bedarf.Kompost.Folgejahr1", u"%", 0, 100),
        zahlRegel(u"Bedarf.Kompost.Folgejahre", u"%", 0, 100),
        zahlRegel(u"Bedarf.Leguminosen.*", u"kg N/ha", 0, 400),
        zahlRegel(u"Bedarf.Nachtrag.hoechstens", u"%", 0, 100),
        zahlRegel(u"Bedarf.Nmin.Tiefe", u"cm", 0, 300),
        zahlRegel(u"Bedarf.Organisch.Gruenland", u"%", 0, 100),
        zahlRegel(u"Bedarf.Organisch.Vorjahr", u"%", 0, 100),
        regelDerArt(u"Bedarf.Phosphat", A::Wahl, {u"ja"_s, u"nein"_s}),
        zahlRegel(u"Bedarf.Rot.Abschlag", u"%", 0, 100),
        zahlRegel(u"Bedarf.Rot.Ausnahme.Gesamt", u"kg N/ha", 0, 1000),
        zahlRegel(u"Bedarf.Rot.Ausnahme.Mineralisch", u"kg N/ha", 0, 1000),
        zahlRegel(u"Bedarf.Schwelle.N", u"kg N/ha", 0, 1000),
        zahlRegel(u"Bedarf.Schwelle.P2O5", u"kg P2O5/ha", 0, 1000),
        tagRegel(u"Bedarf.Summe.Frist"),
        zahlRegel(u"Bedarf.Vorfrucht.*", u"kg N/ha", 0, 400),
        verweisRegel(u"Bedarf.Vorfrucht.*.Kulturen", {u"Bedarf.%1"_s, u"Abfuhr.%1"_s}, true),
        zahlRegel(u"Bedarf.Zuschlag.hoechstens", u"kg N/ha", 0, 400),
        zahlRegel(u"Bedarf.Zwischenfrucht.*", u"kg N/ha", 0, 400),
        regelDerArt(u"Bilanz.Pflicht.Gebiet", A::Gebiete),
        verweisRegel(u"Bilanz.Pflicht.Programm", {}),
        zahlRegel(u"Bilanz.Uebertrag", u"%", 0, 100),
        zahlRegel(u"Bilanz.Uebertrag.hoechstens", u"kg N/ha", 0, 1000),
        zahlRegel(u"Bilanz.Uebertrag.ueber", u"kg N/ha", 0, 1000),
        regelDerArt(u"CC.Aufzeichnung", A::Text),
        regelDerArt(u"CC.Schlagblatt", A::Text),
        tagRegel(u"Duev.Acker.Ende"),
        tagRegel(u"Duev.Ausnahme.Ende"),
        zahlRegel(u"Duev.Ausnahme.Ammonium", u"kg NH4-N/ha", 0, 300),
        zahlRegel(u"Duev.Ausnahme.Gesamt", u"kg N/ha", 0, 300),
        regelDerArt(u"Duev.Ausnahme.Klassen", A::Klassen),
        tagRegel(u"Duev.Ausnahme.Saat.bis"),
        tagRegel(u"Duev.Ausnahme2.Ende"),
        zahlRegel(u"Duev.Ausnahme2.Ammonium", u"kg NH4-N/ha", 0, 300),
        zahlRegel(u"Duev.Ausnahme2.Gesamt", u"kg N/ha", 0, 300),
        regelDerArt(u"Duev.Ausnahme2.Klassen", A::Klassen),
        tagRegel(u"Duev.Ausnahme2.Saat.bis"),
        verweisRegel(u"Duev.Ausnahme2.Vorfrucht", {u"Bedarf.%1"_s}),
        tagRegel(u"Duev.Ausnahme3.Ende"),
        regelDerArt(u"Duev.Ausnahme3.Klassen", A::Klassen),
        verweisRegel(u"Duev.Ausnahmen", {u"Duev.%1.Klassen"_s, u"Duev.%1.Ende"_s}),
        regelDerArt(u"Duev.Bedarf.Vergleich", A::Wahl, {u"ja"_s, u"nein"_s}),
        tagRegel(u"Duev.Bodenzustand.Beginn"),
        tagRegel(u"Duev.Bodenzustand.Ende"),
        tagRegel(u"Duev.Feldfutter.Saat.bis"),
        tagRegel(u"Duev.Festmist.Beginn"),
        tagRegel(u"Duev.Festmist.Ende"),
        tagRegel(u"Duev.Gruenland.Beginn"),
        tagRegel(u"Duev.Gruenland.Ende"),
        tagRegel(u"Duev.Herbst.Gruenland.Beginn"),
        zahlRegel(u"Duev.Herbst.Gruenland.Grenze", u"kg N/ha", 0, 300),
        regelDerArt(u"Duev.Organisch.Abzug", A::Wahl, {u"Stillegung"_s}),
        zahlRegel(u"Duev.Organisch.Betrieb", u"kg N/ha", 0, 1000),
        zahlRegel(u"Duev.Organisch.Schlag", u"kg N/ha", 0, 1000),
        zahlRegel(u"Duev.Organisch.Schlag.Ausnahme.Gesamt", u"kg N/ha", 0, 1000),
        zahlRegel(u"Duev.Organisch.Schlag.Ausnahme.Mineralisch", u"kg N/ha", 0, 1000),
        tagRegel(u"Duev.Phosphat.Beginn"),
        zahlRegel(u"Duev.Phosphat.Boden.CAL", u"mg P2O5/100 g", 0, 100),
        zahlRegel(u"Duev.Phosphat.Boden.DL", u"mg P2O5/100 g", 0, 100),
        zahlRegel(u"Duev.Phosphat.Boden.Jahre", u"a", 1, 20),
        tagRegel(u"Duev.Phosphat.Ende"),
        regelDerArt(u"Duev.Rot.Herbst.Klassen", A::Klassen),
        regelDerArt(u"Duev.Rot.Nmin.Pflicht", A::Wahl, {u"ja"_s}),
        zahlRegel(u"Duev.Rot.Raps.Nmin", u"kg N/ha", 0, 300),
        zahlRegel(u"Duev.Rot.Raps.Nmin.Tiefe", u"cm", 0, 300),
        zahlRegel(u"Duev.Rot.Zwischenfrucht.Festmist", u"kg N/ha", 0, 300),
        tagRegel(u"Duev.Rot.Sommerung.Saat.nach"),
        tagRegel(u"Duev.Rot.Sommerung.Umbruch.ab"),
        tagRegel(u"Duev.Rot.Sommerung.Ernte.nach"),
        zahlRegel(u"Entzug.*", u"kg N/dt", 0, 20),
        zahlRegel(u"Ertragslage.Hoch.Ackerzahl", u"", 0, 100),
        zahlRegel(u"Ertragslage.Jahre", u"a", 1, 20),
        zahlRegel(u"GLOEZ6.Anteil", u"%", 0, 100),
        tagRegel(u"GLOEZ6.Beginn"),
        tagRegel(u"GLOEZ6.Ende"),
        tagRegel(u"Herbst.Beginn"),
        zahlRegel(u"Herbst.Grenze", u"kg N/ha", 0, 300),
        tagRegel(u"Herbst.Gruenland.Beginn"),
        zahlRegel(u"Herbst.Gruenland.Grenze", u"kg N/ha", 0, 300),
        regelDerArt(u"Herbst.Zaehlung", A::Wahl, {u"feldfallend"_s, u"lagerfallend"_s}),
        regelDerArt(u"Herbst.Zaehlung.nach", A::Datum),
        zahlRegel(u"Immergruen.Luecke.Tage", u"d", 0, 366),
        zahlRegel(u"Immergruen.Luecke.Zwischenfrucht", u"d", 0, 366),
        regelDerArt(u"Immergruen.Programm", A::Text),
        zahlRegel(u"Immergruen.Zwischenfrucht.Mindesttage", u"d", 0, 366),
        zahlRegel(u"Immergruen.unbedeckt", u"%", 0, 100),
        regelDerArt(u"Klasse.*", A::Text),
        regelDerArt(u"Kontrolle.Obergrenzen", A::Wahl, {u"Kultur"_s, u"Tabelle"_s}),
        regelDerArt(u"Kontrolle.Regelwerk", A::Wahl, {u"2014"_s, u"2015"_s, u"2023"_s, u"DueV"_s}),
        regelDerArt(u"Kontrolle.Wirkung", A::Wahl, {u"Duenger"_s, u"Recht"_s, u"Nutzung"_s}),
        {u"Lagerverluste.*"_s, A::Zahlen, u"%"_s, 0, 100, 2},
        regelDerArt(u"OEPUL2007.Aufzeichnung", A::Text),
        regelDerArt(u"OEPUL2007.Schlagblatt", A::Text),
        {u"Obergrenze.*"_s, A::Zahlen, u"kg N/ha"_s, 0, 400, 5},
        {u"Obergrenze.*.Ertrag"_s, A::Zahlen, u"t/ha"_s, 0, 500, 4},
        verweisRegel(u"Programm.Betriebsschalter", {}),
        regelDerArt(u"Programm.Name", A::Text),
        verweisRegel(u"Vergleich.Gemuese.ausgenommen", {u"Abfuhr.%1"_s, u"Bedarf.%1"_s}, true),
        zahlRegel(u"Vergleich.Gemuese.Verluste", u"kg N/ha", 0, 200),
        zahlRegel(u"Vergleich.Jahre.N", u"a", 1, 20),
        zahlRegel(u"Vergleich.Jahre.P2O5", u"a", 1, 20),
        zahlRegel(u"Vergleich.Kontrollwert.N", u"kg N/ha", 0, 500),
        zahlRegel(u"Vergleich.Kontrollwert.P2O5", u"kg P2O5/ha", 0, 500),
        tagRegel(u"Verbot.Acker.Beginn.spaetestens"),
        tagRegel(u"Verbot.Ackerfutter.Beginn"),
        tagRegel(u"Verbot.Altfenster.Beginn"),
        tagRegel(u"Verbot.Altfenster.Ende"),
        regelDerArt(u"Verbot.Altfenster.bis", A::Datum),
        tagRegel(u"Verbot.Ausnahme.Ende"),
        regelDerArt(u"Verbot.Ausnahme.Klassen", A::Klassen),
        tagRegel(u"Verbot.Ausnahme.Saat.bis"),
        regelDerArt(u"Verbot.Ausnahme2.Klassen", A::Klassen),
        tagRegel(u"Verbot.Ausnahme2.Saat.bis"),
        verweisRegel(u"Verbot.Ausnahmen", {u"Verbot.%1.Klassen"_s, u"Verbot.%1.Saat.bis"_s}),
        tagRegel(u"Verbot.Beginn.Gruendeckung"),
        tagRegel(u"Verbot.Beginn.langsam"),
        tagRegel(u"Verbot.Beginn.ohneGruendeckung"),
        regelDerArt(u"Verbot.Bezirke.Bezirke", A::Text),
        regelDerArt(u"Verbot.Bezirke.EPPO", A::Eppo),
        tagRegel(u"Verbot.Bezirke.Ende"),
        regelDerArt(u"Verbot.Bezirke.Klassen", A::Klassen),
        tagRegel(u"Verbot.Bezirke.Saat.bis"),
        regelDerArt(u"Verbot.Bezirke.nichtIn", A::Gebiete),
        tagRegel(u"Verbot.Bodenzustand.Beginn"),
        tagRegel(u"Verbot.Bodenzustand.Ende"),
        tagRegel(u"Verbot.Ende.kurz"),
        regelDerArt(u"Verbot.Ende.kurz.Klassen", A::Klassen),
        tagRegel(u"Verbot.Ende.lang"),
        tagRegel(u"Verbot.Gewaesserschutz.Beginn"),
        tagRegel(u"Verbot.Gewaesserschutz.Ende.kurz"),
        tagRegel(u"Verbot.Gewaesserschutz.Ende.lang"),
        regelDerArt(u"Verbot.Gewaesserschutz.Klassen", A::Klassen),
        tagRegel(u"Verbot.Gruenland.Beginn"),
        tagRegel(u"Verbot.Gruenland.Ende"),
        tagRegel(u"Verbot.Gruenland.langsam.Ende"),
        tagRegel(u"Verbot.Saatstichtag"),
        regelDerArt(u"Verbot.Zwischenfrucht.mineralisch", A::Wahl, {u"ja"_s, u"nein"_s}),
        zahlRegel(u"Vorfrucht.*", u"kg N/ha", 0, 200),
        zahlRegel(u"Vorfrucht.*.*", u"kg N/ha", 0, 200),
        regelDerArt(u"Wirkung.Recht", A::Text),
        zahlRegel(u"Wirkung.feldfallend.*", u"%", 0, 100),
        zahlRegel(u"Wirkung.jahreswirksam.*", u"%", 0, 100),
        zahlRegel(u"Wirkung.jahreswirksam.*.*", u"%", 0, 100),
        zahlRegel(u"Wirkung.jahreswirksam.Acker.*", u"%", 0, 100),
        zahlRegel(u"Wirkung.jahreswirksam.Gruenland.*", u"%", 0, 100),
        tagRegel(u"Zwischenfrucht.*.Anlage"),
        zahlRegel(u"Zwischenfrucht.*.Mindesttage", u"d", 0, 366),
        regelDerArt(u"Zwischenfrucht.*.Pflanzenschutz", A::Wahl, {u"verboten"_s, u"erlaubt"_s}),
        tagRegel(u"Zwischenfrucht.*.Umbruch"),
        regelDerArt(u"Zwischenfrucht.Mineralstickstoff", A::Wahl, {u"verboten"_s, u"erlaubt"_s}),
        {u"Zwischenfrucht.Varianten"_s, A::Zahlen, {}, 1, 99, 0},
    };
    return arten;
}

namespace {

const Regelschluessel* regelartSuchen(const QString& regel)
{
    // A key without "*" names its one rule; the patterns are tried among those of the rule's first part only, each
    // split and its "*" counted once: the tables' reading asks for every rule of them.
    struct Muster {
        QHash<QString, const Regelschluessel*> genau;
        QHash<QString, std::vector<std::size_t>> nachErstemTeil;
        std::vector<QStringList> teile;
        std::vector<qsizetype> sterne;
    };
    static const Muster muster = [] {
        Muster m;
        for (std::size_t i = 0; i < Regelarten().size(); ++i) {
            const Regelschluessel& k = Regelarten()[i];
            m.teile.push_back(k.muster.split(u'.'));
            m.sterne.push_back(k.muster.count(u'*'));
            if (m.sterne.back() == 0)
                m.genau.insert(k.muster, &k);
            else
                m.nachErstemTeil[m.teile.back().first()].push_back(i);
        }
        return m;
    }();
    if (const auto genau = muster.genau.constFind(regel); genau != muster.genau.cend())
        return *genau;
    const QStringList teileDerRegel = regel.split(u'.');
    const auto kandidaten = muster.nachErstemTeil.constFind(teileDerRegel.first());
    if (kandidaten == muster.nachErstemTeil.cend())
        return nullptr;
    // Of the keys that match the rule the one with the fewest "*" wins ("Wirkung.jahreswirksam.Acker.*" over
    // "Wirkung.jahreswirksam.*.*"), the first of them where two have as many.
    const Regelschluessel* gefunden = nullptr;
    qsizetype sterne = 0;
    for (const std::size_t i : *kandidaten)
        if (passt(muster.teile[i], teileDerRegel) && (!gefunden || muster.sterne[i] < sterne)) {
            gefunden = &Regelarten()[i];
            sterne = muster.sterne[i];
        }
    return gefunden;
}

} // namespace

const Regelschluessel* RegelartVon(const QString& regel)
{
    // The kinds are fixed for the process: each rule's is looked for among the patterns once per thread, since the
    // farm window's list of rules and the table check ask it for every row again; at most 4,096 names are kept (a
    // foreign table may name many) before the memory starts anew.
    thread_local QHash<QString, const Regelschluessel*> gefunden;
    auto it = gefunden.constFind(regel);
    if (it == gefunden.constEnd()) {
        if (gefunden.size() >= 4096)
            gefunden.clear();
        it = gefunden.insert(regel, regelartSuchen(regel));
    }
    return *it;
}

QString Regelschluessel::bezeichnung() const
{
    // text keys: Rechtsregeln/*//
    return TextHolen(QStringLiteral("Rechtsregeln"), muster);
}

QString RegelwertPruefen(const QString& regel, const QString& wert, const QStringList& klassen)
{
    return wertDerArtPruefen(RegelartVon(regel), regel, wert, klassen);
}

namespace {

QString wertDerArtPruefen(const Regelschluessel* k, const QString& regel, const QString& wert,
                          const QStringList& klassen)
{
    if (!k)
        return meldung("regelUnbekannt").arg(regel);
    const QString w = wert.trimmed();
    const auto imBereich = [&](const QString& teil) {
        const std::optional<double> z = zahlLesen(teil);
        return z && *z >= k->von && *z <= k->bis;
    };
    const auto bereich = [&] {
        const QString bis = QString::number(k->bis) + (k->einheit.isEmpty() ? QString() : u' ' + k->einheit);
        return meldung("erwartetZahl").arg(regel, QString::number(k->von), bis, w);
    };
    switch (k->art) {
    case Regelart::Tag:
        return tagImJahr(w) ? QString() : meldung("abweichungTagImJahr").arg(regel, w);
    case Regelart::Datum:
        return datum(w) ? QString() : meldung("abweichungDatum").arg(regel, w);
    case Regelart::Zahl:
        return imBereich(w) ? QString() : bereich();
    case Regelart::Zahlen: {
        const QStringList werte = teile(w);
        if (k->anzahl > 0 && werte.size() != k->anzahl && werte.size() != k->anzahlAuch)
            return meldung("erwartetAnzahl")
                .arg(regel, k->anzahlAuch > 0 ? u"%1 / %2"_s.arg(k->anzahl).arg(k->anzahlAuch) : QString::number(k->anzahl), w);
        for (const QString& teil : werte) {
            // A crop row marks a column the table leaves empty with "-"; a list of its own length has none.
            const bool keinWert = teil == u"-"_s && k->anzahl > 0 && !k->vollstaendig;
            if (!keinWert && !imBereich(teil))
                return bereich();
        }
        return QString();
    }
    case Regelart::Klassen:
    case Regelart::Eppo:
    case Regelart::Gebiete:
        for (const QString& teil : teile(w)) {
            const bool gut = k->art == Regelart::Klassen ? klassen.contains(teil)
                             : k->art == Regelart::Eppo  ? EppoCodeGueltig(teil)
                                                         : NapvGebiete().contains(teil);
            if (!gut)
                return meldung("unbekannterName").arg(regel, teil);
        }
        return QString();
    case Regelart::Wahl:
        return k->woerter.contains(w) ? QString() : meldung("erwartetWort").arg(regel, k->woerter.join(u", "_s), w);
    case Regelart::Verweis:
        if (w.isEmpty())
            return meldung("ohneWert").arg(regel);
        for (const QString& teil : teile(w)) {
            if (teil.isEmpty())
                return meldung("verweisLeer").arg(regel, w);
            if (k->ziele.isEmpty() && !ProgrammschalterFelder().contains(teil))
                return meldung("unbekannterSchalter").arg(regel, teil, ProgrammschalterFelder().join(u", "_s));
        }
        return QString();
    case Regelart::Text:
        return w.isEmpty() ? meldung("ohneWert").arg(regel) : QString();
    }
    return QString();
}

} // namespace

QString AbweichungPruefen(const Rechtsabweichung& a)
{
    const bool bekannt = std::any_of(Rechtsregeln().begin(), Rechtsregeln().end(),
                                     [&](const Rechtszeile& r) { return r.regel == a.regel; });
    if (!bekannt)
        return meldung("abweichungRegel").arg(a.regel);
    if (a.wert.trimmed().isEmpty())
        return meldung("abweichungWert").arg(a.regel);
    if (a.bescheid.trimmed().isEmpty())
        return meldung("abweichungBescheid").arg(a.regel);
    if (a.ab.isValid() && a.bis.isValid() && a.bis < a.ab)
        return meldung("abweichungTage").arg(a.regel);
    static const QStringList klassen = bekannteKlassen(Rechtsregeln());
    if (QString grund = RegelwertPruefen(a.regel, a.wert, klassen); !grund.isEmpty())
        return grund;
    // A reference of the farm's own names rules the tables have; which day they hold is the check's to see.
    const Regelschluessel* k = RegelartVon(a.regel);
    const auto bekannteRegel = [](const QString& regel) {
        return std::any_of(Rechtsregeln().begin(), Rechtsregeln().end(), [&](const Rechtszeile& r) { return r.regel == regel; });
    };
    for (const QString& teil : k->art == Regelart::Verweis ? teile(a.wert) : QStringList()) {
        int bekannt = 0;
        for (const QString& ziel : k->ziele)
            bekannt += bekannteRegel(QString(ziel).replace(u"%1"_s, teil)) ? 1 : 0;
        if (bekannt < (k->einesDerZiele ? 1 : k->ziele.size()))
            return meldung("unbekannterName").arg(a.regel, teil);
    }
    return QString();
}

const QString& Rechtsstand::text(const QString& regel) const
{
    const auto it = m_regeln->find(regel);
    if (it == m_regeln->end())
        throw RuntimeError(Datenfehler, meldung("keineRegel").arg(regel, m_tag.toString(Qt::ISODate)));
    return it->second->wert;
}

QString Rechtsstand::tag(const QString& regel) const
{
    const QString& wert = text(regel);
    if (!tagImJahr(wert))
        throw RuntimeError(Datenfehler, meldung("fehlerhaft").arg(regel + u" = "_s + wert));
    return wert;
}

double Rechtsstand::zahl(const QString& regel) const
{
    const std::optional<double> z = zahlLesen(text(regel));
    if (!z)
        throw RuntimeError(Datenfehler, meldung("fehlerhaft").arg(regel + u" = "_s + text(regel)));
    return *z;
}

QStringList Rechtsstand::liste(const QString& regel) const
{
    QStringList namen = text(regel).split(u',', Qt::SkipEmptyParts);
    for (QString& n : namen)
        n = n.trimmed();
    return namen;
}

std::vector<std::optional<double>> Rechtsstand::werte(const QString& regel) const
{
    std::vector<std::optional<double>> werte;
    for (const QString& teil : teile(text(regel)))
        werte.push_back(teil == u"-"_s ? std::nullopt : zahlLesen(teil));
    return werte;
}

const QString& Rechtsstand::quelle(const QString& regel) const
{
    return zeile(regel).quelle;
}

const Rechtszeile& Rechtsstand::zeile(const QString& regel) const
{
    text(regel);
    return *m_regeln->at(regel);
}

Wirkungstabelle StickstoffwirkungNach(const Rechtsstand& recht, const QString& teil)
{
    static const std::array<QString, Wirkungsspalten> namen{u"Rinderguelle"_s, u"Schweineguelle"_s,
                                                           u"Gefluegelguelle"_s, u"Jauche"_s, u"Mist"_s,
                                                           u"Rottemist"_s, u"Kompost"_s, u"Mineral"_s};
    const QString jahr = teil.isEmpty() ? u"Wirkung.jahreswirksam."_s : u"Wirkung.jahreswirksam."_s + teil + u'.';
    Wirkungstabelle t;
    for (std::size_t i = 0; i < namen.size(); ++i)
        t[i] = {recht.zahl(u"Wirkung.feldfallend."_s + namen[i]), recht.zahl(jahr + namen[i])};
    if (!teil.isEmpty())
        for (const QString& stoff : Ausgangsstoffe())
            if (recht.hat(jahr + stoff))
                t.ausgangsstoffe[stoff] = recht.zahl(jahr + stoff);
    return t;
}

const QStringList& Ausgangsstoffe()
{
    static const QStringList stoffe{
        u"Rinderguelle"_s,        u"Schweineguelle"_s,      u"Rinderfestmist"_s,   u"Schweinefestmist"_s,
        u"Huehnertrockenkot"_s,   u"Gefluegelfestmist"_s,   u"Pferdefestmist"_s,   u"Rinderjauche"_s,
        u"Schweinejauche"_s,      u"KlaerschlammFluessig"_s, u"KlaerschlammFest"_s, u"Pilzsubstrat"_s,
        u"Gruenschnittkompost"_s, u"Kompost"_s,             u"GaerrestFluessig"_s, u"GaerrestFest"_s};
    return stoffe;
}

Stickstoffwirkung WirkungDesDuengers(const Wirkungstabelle& tabelle, Wirkungsspalte spalte, const Variant& ausgangsstoff)
{
    const Stickstoffwirkung& w = tabelle[std::size_t(spalte)];
    if (spalte == Wirkungsspalte::Mineral || ausgangsstoff.isNull())
        return w;
    const auto it = tabelle.ausgangsstoffe.find(ausgangsstoff.toString().trimmed());
    return it == tabelle.ausgangsstoffe.end() ? w : Stickstoffwirkung{w.feldfallend, it->second};
}

std::optional<Wirkungstabelle> GesetzlicheWirkung(const Rechtsstand& recht, Bodennutzung nutzung)
{
    const QString regel = u"Kontrolle.Wirkung"_s;
    if (!recht.hat(regel))
        return std::nullopt;
    const QString& art = recht.text(regel);
    if (art == u"Recht"_s)
        return StickstoffwirkungNach(recht);
    if (art == u"Nutzung"_s)
        return StickstoffwirkungNach(recht, nutzung == Bodennutzung::Gruenland ? u"Gruenland"_s : u"Acker"_s);
    return std::nullopt;
}

Wirkungsspalte WirkungsspalteDerArt(const Variant& art, const Variant& wdart, bool rotteUndKompost)
{
    if (!art.isNull() && art.toLong() == 0)
        return Wirkungsspalte::Mineral;
    if (wdart.isNull())
        return Wirkungsspalte::Mist;
    switch (wdart.toLong()) {
    case 4: return Wirkungsspalte::Jauche;
    case 5: return Wirkungsspalte::Rinderguelle;
    case 6: return Wirkungsspalte::Schweineguelle;
    case 7:
    case 8: return Wirkungsspalte::Gefluegelguelle;
    case 10: return rotteUndKompost ? Wirkungsspalte::Rottemist : Wirkungsspalte::Mist;
    case 11: return rotteUndKompost ? Wirkungsspalte::Kompost : Wirkungsspalte::Mist;
    default: return Wirkungsspalte::Mist;
    }
}

bool BezirkGenannt(const QStringList& bezirke, const QString& bezirk)
{
    const QString eigener = bezirk.simplified();
    return !eigener.isEmpty() && std::any_of(bezirke.begin(), bezirke.end(), [&](const QString& b) {
        return b.simplified().compare(eigener, Qt::CaseInsensitive) == 0;
    });
}

Kulturobergrenze ObergrenzeNachRecht(const Rechtsstand& recht, const QString& zeile, int stufe)
{
    using Q = Kulturobergrenze::Quelle;
    if (!recht.hat(u"Kontrolle.Obergrenzen"_s) || recht.text(u"Kontrolle.Obergrenzen"_s) != u"Tabelle"_s)
        return {Q::Kultur};
    const QString regel = u"Obergrenze."_s + zeile.trimmed();
    if (zeile.trimmed().isEmpty() || !recht.hat(regel))
        return {Q::OhneZeile};
    const std::vector<std::optional<double>> werte = recht.werte(regel);
    if (stufe < 1 || std::size_t(stufe) > werte.size() || !werte[std::size_t(stufe - 1)])
        return {Q::OhneZeile, 0, true};
    return {Q::Tabelle, *werte[std::size_t(stufe - 1)]};
}

namespace {

// The `<Zeile>` of every shipped rule `<praefix>.<Zeile>` of one part, in the tables' order.
QStringList zeilenDerRegel(const QString& praefix)
{
    const QString anfang = praefix + u'.';
    QStringList zeilen;
    for (const Rechtszeile& r : Rechtsregeln())
        if (r.regel.startsWith(anfang) && r.regel.count(u'.') == 1 && !zeilen.contains(r.regel.mid(anfang.size())))
            zeilen << r.regel.mid(anfang.size());
    return zeilen;
}

} // namespace

QStringList Obergrenzenzeilen()
{
    return zeilenDerRegel(u"Obergrenze"_s);
}

QStringList Vorfruchtzeilen()
{
    const QStringList obergrenzen = Obergrenzenzeilen();
    QStringList zeilen;
    for (const QString& zeile : zeilenDerRegel(u"Vorfrucht"_s))
        if (!obergrenzen.contains(zeile))
            zeilen << zeile;
    return zeilen;
}

QDate Erntejahrstichtag(int jahr)
{
    return QDate(jahr, 1, 1);
}

namespace {

// Where the parts a key's "*" stands for are named: the rows of the need, the removal, the maxima, the pre-crop
// effect and the excretion tables by the forms the crops, the need and the livestock windows name them by, the
// element the part itself, after the key's second part where the form keeps the rows of several tables ("Acker.").
struct Teilquelle {
    const char16_t* ersterTeil;
    const char16_t* formular;
    bool mitTabelle;
};
constexpr Teilquelle Teilquellen[] = {
    {u"Abfuhr", u"Abfuhrzeilen", true},
    {u"Bedarf", u"Bedarfszeilen", true},
    {u"Obergrenze", u"Obergrenzenzeilen", false},
    {u"Vorfrucht", u"Vorfruchtzeilen", false},
    {u"Vorfrucht", u"Obergrenzenzeilen", false},
    {u"Ausscheidung", u"Ausscheidungszeilen", false},
};

// A text of the table, or nothing where it has no row.
QString textOderNichts(const QString& formular, const QString& element, const QString& teil = QString())
{
    // text keys: Rechtsregelteile/*//, Rechtsregelspalten/*/*/, Rechtsregelwerte/*/*/, Rechtsregeleinheiten/*//,
    // text keys: Abfuhrzeilen/*//, Bedarfszeilen/*//, Obergrenzenzeilen/*//, Vorfruchtzeilen/*//, Ausscheidungszeilen/*//
    return TextHolen(formular, element, teil);
}

// One part a "*" stands for, by its own caption: a fertiliser's starting material of DüV Anlage 3, a crop class, a
// plant's EPPO code, the parts' own form ("Rinderguelle", "Gruenland"; a number by the pattern of its key's first
// part, "Zwischenfrucht.*": "Variante 3"); else the part as it is.
QString teilName(const QString& ersterTeil, const QString& teil)
{
    if (const qsizetype stoff = Ausgangsstoffe().indexOf(teil); stoff >= 0)
        // text keys: frmdünger/cboDüngerAnlage3/*/eintrag
        return TextHolen(u"frmdünger"_s, u"cboDüngerAnlage3"_s, QString::number(stoff), u"eintrag"_s);
    // text keys: Rechtsregelteile/*//
    if (QString name = textOderNichts(u"Rechtsregelteile"_s, teil); !name.isEmpty())
        return name;
    if (const qsizetype klasse = duengeklasse::Kulturklassen().indexOf(teil); klasse >= 0)
        // text keys: frmKulturen/cboDuengeklasse/*/eintrag
        return TextHolen(u"frmKulturen"_s, u"cboDuengeklasse"_s, QString::number(klasse), u"eintrag"_s);
    if (const EppoEintrag* pflanze = EppoEintragVon(teil))
        return pflanze->name(Sprache);
    bool zahl = false;
    teil.toInt(&zahl);
    // text keys: Rechtsregelteile/Zwischenfrucht.*//
    if (QString muster = textOderNichts(u"Rechtsregelteile"_s, ersterTeil + u".*"_s); zahl && !muster.isEmpty())
        return muster.arg(teil);
    return teil;
}

// A class's caption, crop classes and fertiliser classes by their windows' entries.
QString klassenName(const QString& klasse)
{
    if (const qsizetype k = duengeklasse::Kulturklassen().indexOf(klasse); k >= 0)
        // text keys: frmKulturen/cboDuengeklasse/*/eintrag
        return TextHolen(u"frmKulturen"_s, u"cboDuengeklasse"_s, QString::number(k), u"eintrag"_s);
    if (const qsizetype d = duengeklasse::Duengerklassen().indexOf(klasse); d >= 0)
        // text keys: frmdünger/cboDüngerKlasse/*/eintrag
        return TextHolen(u"frmdünger"_s, u"cboDüngerKlasse"_s, QString::number(d), u"eintrag"_s);
    return klasse;
}

// A number of the tables as the language writes it, with as many decimals as the table gives it.
QString zahlInWorten(const QString& text)
{
    const std::optional<double> z = zahlLesen(text);
    if (!z)
        return text;
    const qsizetype punkt = text.indexOf(u'.');
    return SprachZahl(*z, punkt < 0 ? 0 : int(text.trimmed().size() - punkt - 1));
}

// A number with its unit in the language's abbreviations ("% TM", "dt DM/ha"); "1:x" a ratio.
QString mitEinheit(const QString& zahl, const QString& einheit)
{
    if (einheit.isEmpty())
        return zahl;
    if (einheit == u"1:x"_s)
        return u"1 : "_s + zahl;
    // text keys: Rechtsregeleinheiten/*//
    const QString eigene = textOderNichts(u"Rechtsregeleinheiten"_s, einheit);
    return zahl + u' ' + (eigene.isEmpty() ? einheit : eigene);
}

// The program's date format without its year: "dd.MM." of "dd.MM.yyyy", "MM/dd" of "MM/dd/yyyy".
QString tagesformat()
{
    QString format = regionalFormat().shortDate;
    format.remove(u"yyyy"_s);
    if (!format.isEmpty() && !format.front().isLetter())
        format.remove(0, 1);
    if (!format.isEmpty() && !format.back().isLetter() && format.back() != u'.')
        format.chop(1);
    return format;
}

} // namespace

QString Regelbezeichnung(const QString& regel)
{
    const Regelschluessel* art = RegelartVon(regel);
    if (!art)
        return regel;
    const QStringList muster = art->muster.split(u'.');
    const QStringList teileDerRegel = regel.split(u'.');
    QStringList frei;
    for (qsizetype i = 0; i < muster.size() && i < teileDerRegel.size(); ++i)
        if (muster[i] == u"*"_s)
            frei.append(teileDerRegel[i]);
    if (frei.isEmpty())
        return art->bezeichnung();
    // A row of a table is named whole by its table's form; other parts one by one.
    QString name;
    for (const Teilquelle& q : Teilquellen)
        if (name.isEmpty() && teileDerRegel.first() == QStringView(q.ersterTeil)) {
            const QString element = (q.mitTabelle && teileDerRegel.size() > 1 ? teileDerRegel[1] + u'.' : QString()) + frei.join(u'.');
            // text keys: Abfuhrzeilen/*//, Bedarfszeilen/*//, Obergrenzenzeilen/*//, Vorfruchtzeilen/*//, Ausscheidungszeilen/*//
            name = textOderNichts(QString::fromUtf16(q.formular), element);
        }
    if (name.isEmpty()) {
        QStringList namen;
        for (const QString& teil : frei)
            namen.append(teilName(teileDerRegel.first(), teil));
        name = namen.join(u", "_s);
    }
    return art->bezeichnung() + u" – "_s + name;
}

QString RegelwertInWorten(const QString& regel, const QString& wert, const QString& programm)
{
    const Regelschluessel* k = RegelartVon(regel);
    const QString w = wert.trimmed();
    // A value not of its kind stands as it is (a class the captions do not know stands by its code).
    if (!k || (k->art != Regelart::Klassen && !wertDerArtPruefen(k, regel, w, QStringList()).isEmpty()))
        return w;
    QStringList namen;
    switch (k->art) {
    case Regelart::Tag:
        return QDate::fromString(u"2000"_s + w, u"yyyyMMdd"_s).toString(tagesformat());
    case Regelart::Datum:
        return QDate::fromString(w, u"yyyyMMdd"_s).toString(regionalFormat().shortDate);
    case Regelart::Zahl:
        return mitEinheit(zahlInWorten(w), k->einheit);
    case Regelart::Zahlen: {
        const QStringList werte = teile(w);
        const QStringList einheiten = teile(k->einheit);
        for (qsizetype i = 0; i < werte.size(); ++i) {
            const QString einheit = einheiten.isEmpty() ? QString() : einheiten[std::min(i, einheiten.size() - 1)];
            // text keys: Rechtsregelspalten/*/*/
            const QString spalte = textOderNichts(u"Rechtsregelspalten"_s, k->muster, QString::number(i + 1));
            const QString zahl = werte[i] == u"-"_s ? u"–"_s : mitEinheit(zahlInWorten(werte[i]), einheit);
            namen.append(spalte.isEmpty() ? zahl : spalte + u' ' + zahl);
        }
        return namen.join(u", "_s);
    }
    case Regelart::Klassen:
        for (const QString& teil : teile(w))
            namen.append(klassenName(teil));
        return namen.join(u", "_s);
    case Regelart::Eppo:
        for (const QString& teil : teile(w))
            namen.append(teilName(QString(), teil));
        return namen.join(u", "_s);
    case Regelart::Gebiete:
        for (const QString& teil : teile(w))
            // text keys: Betriebe/cboNapvGebiet//*
            namen.append(TextHolen(u"Betriebe"_s, u"cboNapvGebiet"_s, QString(), teil));
        return namen.join(u", "_s);
    case Regelart::Wahl: {
        // text keys: Rechtsregelwerte/*/*/
        const QString eigenes = textOderNichts(u"Rechtsregelwerte"_s, k->muster, w);
        const QString allgemein = eigenes.isEmpty() ? textOderNichts(u"Rechtsregelwerte"_s, u"*"_s, w) : eigenes;
        return allgemein.isEmpty() ? w : allgemein;
    }
    case Regelart::Verweis:
        for (const QString& teil : teile(w)) {
            if (k->ziele.isEmpty()) {
                // A programme flag by the measure's name in the programme of the day.
                // text keys: Betriebe/chkProgramm/*/*
                const QString massnahme = TextHolen(u"Betriebe"_s, u"chkProgramm"_s, teil, programm);
                namen.append(massnahme.isEmpty() ? teil : massnahme);
                continue;
            }
            // A name of other rows by the row it names: a table's row by its own caption, a group of rules by the
            // caption of its first rule before the colon ("Zweite Ausnahme").
            QString ziel = QString(k->ziele.first()).replace(u"%1"_s, teil);
            for (const QString& moeglich : k->ziele) {
                const QString z = QString(moeglich).replace(u"%1"_s, teil);
                if (std::any_of(Rechtsregeln().begin(), Rechtsregeln().end(), [&](const Rechtszeile& r) { return r.regel == z; })) {
                    ziel = z;
                    break;
                }
            }
            const Regelschluessel* zielart = RegelartVon(ziel);
            if (!zielart) {
                namen.append(teil);
                continue;
            }
            const QString name = Regelbezeichnung(ziel);
            const qsizetype strich = name.indexOf(u" – "_s);
            namen.append(zielart->muster.contains(u'*') && strich >= 0 ? name.mid(strich + 3)
                                                                         : name.section(u':', 0, 0).trimmed());
        }
        return namen.join(u", "_s);
    case Regelart::Text:
        return w;
    }
    return w;
}

} // namespace fq
