#include "data/Rechtsstand.h"

#include "platform/runtime/ErrorTable.h"
#include "platform/runtime/RuntimeError.h"
#include "ui/Texte.h"

#include <QDir>
#include <QFile>
#include <QStringDecoder>

#include <algorithm>
#include <functional>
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

const QStringList Gebiete{u"alle"_s, u"Anlage5"_s, u"gruen"_s, u"weiss"_s};

QDate tagLesen(const QString& feld, bool& gut)
{
    if (feld.isEmpty())
        return {};
    const QDate tag = QDate::fromString(feld, Qt::ISODate);
    gut = gut && tag.isValid();
    return tag;
}

QString tagText(const QDate& tag)
{
    return tag.isValid() ? tag.toString(Qt::ISODate) : u"…"_s;
}

} // namespace

Rechtstabelle RechtstabelleLesen(const QString& art, QByteArrayView inhalt)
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
        bool gut = f.size() == Felder;
        if (gut) {
            r.ab = tagLesen(f[0], gut);
            r.bis = tagLesen(f[1], gut);
            r.land = f[2];
            r.gebiet = f[3];
            r.regel = f[4];
            r.wert = f[5];
            r.quelle = f[6];
            r.hinweis = f[7];
            gut = gut && !r.land.isEmpty() && Gebiete.contains(r.gebiet) && !r.regel.isEmpty()
                  && !r.quelle.trimmed().isEmpty() && (!r.ab.isValid() || !r.bis.isValid() || r.ab <= r.bis);
        }
        if (!gut) {
            t.fehler << meldung("zeileFehlerhaft").arg(art, QString::number(r.zeile));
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

const std::vector<Rechtszeile>& Rechtsregeln()
{
    static const std::vector<Rechtszeile> regeln = [] {
        std::vector<Rechtszeile> alle;
        QStringList fehler;
        const QDir ordner(u":/recht"_s);
        for (const QString& name : ordner.entryList({u"*.tsv"_s}, QDir::Files, QDir::Name)) {
            QFile datei(ordner.filePath(name));
            if (!datei.open(QIODevice::ReadOnly)) {
                fehler << name;
                continue;
            }
            Rechtstabelle t = RechtstabelleLesen(name, datei.readAll());
            fehler << t.fehler;
            // A rule belongs to one table only: two tables could not be checked for overlaps against each other.
            for (Rechtszeile& r : t.zeilen) {
                const bool schonDa = std::any_of(alle.begin(), alle.end(), [&](const Rechtszeile& a) {
                    return a.regel == r.regel && a.land == r.land && a.gebiet == r.gebiet;
                });
                const bool dieseTabelle = std::any_of(t.zeilen.begin(), t.zeilen.end(), [&](const Rechtszeile& a) {
                    return &a != &r && a.regel == r.regel;
                });
                if (schonDa && !dieseTabelle)
                    fehler << meldung("andereTabelle").arg(name, QString::number(r.zeile), r.regel);
            }
            std::move(t.zeilen.begin(), t.zeilen.end(), std::back_inserter(alle));
        }
        if (alle.empty())
            fehler << u":/recht"_s;
        if (!fehler.isEmpty())
            throw RuntimeError(Datenfehler, meldung("fehlerhaft").arg(fehler.join(u"; "_s)));
        return alle;
    }();
    return regeln;
}

Rechtsstand RegelnAm(const QDate& tag, const Betriebslage& lage)
{
    Rechtsstand stand;
    stand.m_tag = tag;
    for (const Rechtszeile& r : Rechtsregeln()) {
        if (r.land != lage.land || (r.gebiet != u"alle"_s && r.gebiet != lage.gebiet))
            continue;
        if ((r.ab.isValid() && tag < r.ab) || (r.bis.isValid() && tag > r.bis))
            continue;
        auto [it, neu] = stand.m_regeln.emplace(r.regel, &r);
        // The farm's own area outranks all areas.
        if (!neu && r.gebiet != u"alle"_s)
            it->second = &r;
    }
    // The farm's granted deviations outrank the shipped rows inside their days; the decision is their source. A
    // deviation replaces a rule and adds none: on a day no shipped row of its rule holds, the rule stays away, as
    // the rules read beside it are away too.
    std::vector<const Rechtsabweichung*> gueltig;
    for (const Rechtsabweichung& a : lage.abweichungen)
        if ((!a.ab.isValid() || tag >= a.ab) && (!a.bis.isValid() || tag <= a.bis) && stand.m_regeln.count(a.regel)
            && AbweichungPruefen(a).isEmpty())
            gueltig.push_back(&a);
    if (!gueltig.empty()) {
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
            stand.m_regeln[a->regel] = &stand.m_eigene->back();
        }
    }
    return stand;
}

QString AbweichungPruefen(const Rechtsabweichung& a)
{
    std::vector<const Rechtszeile*> zeilen;
    for (const Rechtszeile& r : Rechtsregeln())
        if (r.regel == a.regel)
            zeilen.push_back(&r);
    if (zeilen.empty())
        return meldung("abweichungRegel").arg(a.regel);
    const QString wert = a.wert.trimmed();
    if (wert.isEmpty())
        return meldung("abweichungWert").arg(a.regel);
    if (a.bescheid.trimmed().isEmpty())
        return meldung("abweichungBescheid").arg(a.regel);
    if (a.ab.isValid() && a.bis.isValid() && a.bis < a.ab)
        return meldung("abweichungTage").arg(a.regel);
    // The form every shipped row of the rule has is the form its value must have.
    const auto alle = [&](const std::function<bool(const QString&)>& form) {
        return std::all_of(zeilen.begin(), zeilen.end(), [&](const Rechtszeile* r) { return form(r->wert); });
    };
    const auto tagImJahr = [](const QString& w) {
        return w.size() == 4 && QDate::fromString(u"2000"_s + w, u"yyyyMMdd"_s).isValid();
    };
    const auto datum = [](const QString& w) { return w.size() == 8 && QDate::fromString(w, u"yyyyMMdd"_s).isValid(); };
    const auto zahl = [](const QString& w) {
        bool gut = false;
        w.toDouble(&gut);
        return gut;
    };
    if (alle(tagImJahr) && !tagImJahr(wert))
        return meldung("abweichungTagImJahr").arg(a.regel, wert);
    if (alle(datum) && !datum(wert))
        return meldung("abweichungDatum").arg(a.regel, wert);
    if (!alle(tagImJahr) && !alle(datum) && alle(zahl) && !zahl(wert))
        return meldung("abweichungZahl").arg(a.regel, wert);
    return QString();
}

const QString& Rechtsstand::text(const QString& regel) const
{
    const auto it = m_regeln.find(regel);
    if (it == m_regeln.end())
        throw RuntimeError(Datenfehler, meldung("keineRegel").arg(regel, m_tag.toString(Qt::ISODate)));
    return it->second->wert;
}

QString Rechtsstand::tag(const QString& regel) const
{
    const QString& wert = text(regel);
    const QDate d = QDate::fromString(u"2000"_s + wert, u"yyyyMMdd"_s);
    if (wert.size() != 4 || !d.isValid())
        throw RuntimeError(Datenfehler, meldung("fehlerhaft").arg(regel + u" = "_s + wert));
    return wert;
}

double Rechtsstand::zahl(const QString& regel) const
{
    bool gut = false;
    const double z = text(regel).toDouble(&gut);
    if (!gut)
        throw RuntimeError(Datenfehler, meldung("fehlerhaft").arg(regel + u" = "_s + text(regel)));
    return z;
}

QStringList Rechtsstand::liste(const QString& regel) const
{
    QStringList namen = text(regel).split(u',', Qt::SkipEmptyParts);
    for (QString& n : namen)
        n = n.trimmed();
    return namen;
}

const QString& Rechtsstand::quelle(const QString& regel) const
{
    return zeile(regel).quelle;
}

const Rechtszeile& Rechtsstand::zeile(const QString& regel) const
{
    text(regel);
    return *m_regeln.at(regel);
}

Wirkungstabelle StickstoffwirkungNach(const Rechtsstand& recht, const QString& programm)
{
    static const std::array<QString, Wirkungsspalten> namen{u"Rinderguelle"_s, u"Schweineguelle"_s,
                                                           u"Gefluegelguelle"_s, u"Jauche"_s, u"Mist"_s,
                                                           u"Rottemist"_s, u"Kompost"_s, u"Mineral"_s};
    const QString jahr = programm.isEmpty() ? u"Wirkung.jahreswirksam."_s : u"Wirkung.jahreswirksam."_s + programm + u'.';
    Wirkungstabelle t;
    for (std::size_t i = 0; i < namen.size(); ++i)
        t[i] = {recht.zahl(u"Wirkung.feldfallend."_s + namen[i]), recht.zahl(jahr + namen[i])};
    return t;
}

std::optional<Wirkungstabelle> GesetzlicheWirkung(const Rechtsstand& recht)
{
    if (recht.text(QStringLiteral("Kontrolle.Wirkung")) != QLatin1String("Recht"))
        return std::nullopt;
    return StickstoffwirkungNach(recht);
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

QDate Erntejahrstichtag(int jahr)
{
    return QDate(jahr, 1, 1);
}

} // namespace fq
