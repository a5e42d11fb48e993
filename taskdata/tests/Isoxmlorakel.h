#pragma once

// A written TASKDATA.XML judged without the program's own reading of it: every value is asked of the file with
// `xmllint --xpath` (libxml2's own command), and what it answers is checked against the format's rules (IDs of their
// kind, unique and positive; every reference naming an ID of its kind; designators within 32 characters; whole
// square metres; coordinates with a decimal point and nine decimals) and rebuilt into polygons, which a test
// compares with the farm's through the geometry module.

#include "platform/geo/Geometry.h"

#include <QProcess>
#include <QRegularExpression>
#include <QSet>
#include <QString>
#include <QStringList>

#include <cmath>
#include <map>

namespace fq::test::isoxml {

// What xmllint prints for `ausdruck` on `datei`; empty where the expression finds nothing.
inline QString xpath(const QString& datei, const QString& ausdruck)
{
    QProcess p;
    p.start(QStringLiteral("xmllint"), {QStringLiteral("--xpath"), ausdruck, datei});
    p.waitForFinished(30000);
    return QString::fromUtf8(p.readAllStandardOutput());
}

// The values of the attributes an expression finds (xmllint prints them as ` A="PFD1"`), unescaped.
inline QStringList werte(const QString& datei, const QString& ausdruck)
{
    static const QRegularExpression attribut(QStringLiteral(R"re(\s[A-Za-z_]+="([^"]*)")re"));
    QStringList w;
    for (auto it = attribut.globalMatch(xpath(datei, ausdruck)); it.hasNext();) {
        QString v = it.next().captured(1);
        v.replace(QStringLiteral("&quot;"), QStringLiteral("\"")).replace(QStringLiteral("&lt;"), QStringLiteral("<"))
            .replace(QStringLiteral("&gt;"), QStringLiteral(">")).replace(QStringLiteral("&apos;"), QStringLiteral("'"))
            .replace(QStringLiteral("&amp;"), QStringLiteral("&"));
        w << v;
    }
    return w;
}
inline QString wert(const QString& datei, const QString& ausdruck) { return werte(datei, ausdruck).value(0); }
inline int anzahl(const QString& datei, const QString& ausdruck)
{
    return xpath(datei, QStringLiteral("count(%1)").arg(ausdruck)).trimmed().toInt();
}

// The kinds of element that carry an ID in attribute A, and the references: element, attribute, kind named.
inline const QStringList Kennungsarten{QStringLiteral("CTR"), QStringLiteral("FRM"), QStringLiteral("CTP"),
                                       QStringLiteral("CVT"), QStringLiteral("PFD"), QStringLiteral("PDT"),
                                       QStringLiteral("WKR"), QStringLiteral("TSK")};
struct Verweis {
    const char* element;
    const char* attribut;
    const char* art;
};
inline constexpr Verweis Verweise[] = {
    {"FRM", "I", "CTR"}, {"PFD", "E", "CTR"}, {"PFD", "F", "FRM"}, {"PFD", "G", "CTP"}, {"PFD", "H", "CVT"},
    {"TSK", "C", "CTR"}, {"TSK", "D", "FRM"}, {"TSK", "E", "PFD"}, {"TSK", "F", "WKR"}, {"PDV", "C", "PDT"},
    {"PAN", "A", "PDT"}, {"WAN", "A", "WKR"}, {"PRN", "A", "PDT"},
};

// Every fault of IDs and references, one line each; empty for a file without any.
inline QStringList KennungsFehler(const QString& datei)
{
    QStringList fehler;
    QSet<QString> alle;
    std::map<QString, QSet<QString>> jeArt;
    for (const QString& art : Kennungsarten) {
        // The schema's pattern is (XXX|XXX-)[0-9]+, 4 to 14 characters; the farm's program writes the positive ones.
        const QRegularExpression muster(QStringLiteral("^%1[1-9][0-9]*$").arg(art));
        for (const QString& id : werte(datei, QStringLiteral("//%1/@A").arg(art))) {
            if (!muster.match(id).hasMatch() || id.size() > 14)
                fehler << QStringLiteral("%1 has the ID \"%2\"").arg(art, id);
            if (alle.contains(id))
                fehler << QStringLiteral("the ID %1 stands twice").arg(id);
            alle.insert(id);
            jeArt[art].insert(id);
        }
    }
    for (const Verweis& v : Verweise)
        for (const QString& ziel : werte(datei, QStringLiteral("//%1/@%2").arg(QLatin1StringView(v.element), QLatin1StringView(v.attribut))))
            if (!jeArt[QString::fromLatin1(v.art)].contains(ziel))
                fehler << QStringLiteral("%1.%2 names %3, no %4").arg(QLatin1StringView(v.element), QLatin1StringView(v.attribut), ziel,
                                                                   QLatin1StringView(v.art));
    // A partfield's variety is one of its crop's.
    for (const QString& pfd : werte(datei, QStringLiteral("//PFD[@H]/@A"))) {
        const QString g = wert(datei, QStringLiteral("//PFD[@A='%1']/@G").arg(pfd));
        const QString h = wert(datei, QStringLiteral("//PFD[@A='%1']/@H").arg(pfd));
        if (anzahl(datei, QStringLiteral("//CTP[@A='%1']/CVT[@A='%2']").arg(g, h)) != 1)
            fehler << QStringLiteral("%1 names the variety %2, which is not of its crop %3").arg(pfd, h, g);
    }
    // A task's default zone is one of its zones, and its zones' codes are its own.
    for (const QString& tsk : werte(datei, QStringLiteral("//TSK/@A"))) {
        const QString h = wert(datei, QStringLiteral("//TSK[@A='%1']/@H").arg(tsk));
        if (!h.isEmpty() && anzahl(datei, QStringLiteral("//TSK[@A='%1']/TZN[@A='%2']").arg(tsk, h)) != 1)
            fehler << QStringLiteral("%1 names the zone %2 as its default, which it does not hold once").arg(tsk, h);
        const QStringList codes = werte(datei, QStringLiteral("//TSK[@A='%1']/TZN/@A").arg(tsk));
        if (QSet<QString>(codes.begin(), codes.end()).size() != codes.size())
            fehler << QStringLiteral("%1 holds a zone code twice").arg(tsk);
    }
    return fehler;
}

// The faults of form the schema would find in what the export writes, one line each.
inline QStringList FormFehler(const QString& datei)
{
    QStringList fehler;
    for (const QString& ausdruck : {QStringLiteral("//CTR/@B"), QStringLiteral("//FRM/@B"), QStringLiteral("//CTP/@B"),
                                    QStringLiteral("//CVT/@B"), QStringLiteral("//PFD/@B"), QStringLiteral("//PFD/@C"),
                                    QStringLiteral("//PDT/@B"), QStringLiteral("//WKR/@B"), QStringLiteral("//TSK/@B"),
                                    QStringLiteral("//TZN/@B")})
        for (const QString& w : werte(datei, ausdruck))
            if (w.toUcs4().size() > 32 || w.isEmpty())
                fehler << QStringLiteral("%1 \"%2\" is empty or longer than 32 characters").arg(ausdruck, w);
    static const QRegularExpression ganz(QStringLiteral("^[0-9]+$"));
    for (const QString& w : werte(datei, QStringLiteral("//PFD/@D")))
        if (!ganz.match(w).hasMatch())
            fehler << QStringLiteral("PFD.D \"%1\" is no whole number").arg(w);
    static const QRegularExpression grad(QStringLiteral("^-?[0-9]{1,3}\\.[0-9]{9}$"));
    for (const auto& [ausdruck, grenze] : {std::pair{QStringLiteral("//PNT/@C"), 90.0}, std::pair{QStringLiteral("//PNT/@D"), 180.0}})
        for (const QString& w : werte(datei, ausdruck))
            if (!grad.match(w).hasMatch() || std::abs(w.toDouble()) > grenze)
                fehler << QStringLiteral("%1 \"%2\" is no coordinate of nine decimals").arg(ausdruck, w);
    for (const auto& [ausdruck, erlaubt] : {std::pair{QStringLiteral("//PNT/@A"), QStringList{QStringLiteral("2")}},
                                            std::pair{QStringLiteral("//PFD/PLN/@A"), QStringList{QStringLiteral("1")}},
                                            std::pair{QStringLiteral("//TZN/PLN/@A"), QStringList{QStringLiteral("2")}},
                                            std::pair{QStringLiteral("//TSK/@G"), QStringList{QStringLiteral("1")}},
                                            std::pair{QStringLiteral("//PDT/@F"), QStringList{QStringLiteral("1"), QStringLiteral("2")}},
                                            std::pair{QStringLiteral("//LSG/@A"), QStringList{QStringLiteral("1"), QStringLiteral("2")}}})
        for (const QString& w : werte(datei, ausdruck))
            if (!erlaubt.contains(w))
                fehler << QStringLiteral("%1 is \"%2\"").arg(ausdruck, w);
    // Set-points: a DDI of two bytes in hex, an integer value in its unit; a zone's code a byte.
    static const QRegularExpression ddi(QStringLiteral("^[0-9A-F]{4}$"));
    static const QRegularExpression ganzzahl(QStringLiteral("^-?[0-9]+$"));
    for (const QString& w : werte(datei, QStringLiteral("//PDV/@A")))
        if (!ddi.match(w).hasMatch())
            fehler << QStringLiteral("PDV.A \"%1\" is no DDI").arg(w);
    for (const QString& ausdruck : {QStringLiteral("//PDV/@B"), QStringLiteral("//PRN/@B"), QStringLiteral("//TZN/@A")})
        for (const QString& w : werte(datei, ausdruck))
            if (!ganzzahl.match(w).hasMatch())
                fehler << QStringLiteral("%1 \"%2\" is no whole number").arg(ausdruck, w);
    return fehler;
}

// The faults of a LINKLIST.XML against its TASKDATA.XML: its root and group as the schema and the program's
// namespace have them, and every link naming an element the task file holds.
inline QStringList LinklistFehler(const QString& taskdata, const QString& linkliste)
{
    QStringList fehler;
    const QString wurzel = QStringLiteral("/ISO11783LinkList");
    const std::pair<QString, QString> soll[] = {
        {wurzel + QStringLiteral("/@VersionMajor"), QStringLiteral("4")},
        {wurzel + QStringLiteral("/@VersionMinor"), QStringLiteral("3")},
        {wurzel + QStringLiteral("/@DataTransferOrigin"), QStringLiteral("1")},
        {wurzel + QStringLiteral("/@ManagementSoftwareManufacturer"), wert(taskdata, QStringLiteral("/ISO11783_TaskData/@ManagementSoftwareManufacturer"))},
        {wurzel + QStringLiteral("/LGP/@A"), QStringLiteral("LGP1")},
        {wurzel + QStringLiteral("/LGP/@B"), QStringLiteral("2")},
        {wurzel + QStringLiteral("/LGP/@D"), QStringLiteral("flurantis")},
    };
    for (const auto& [ausdruck, w] : soll)
        if (wert(linkliste, ausdruck) != w)
            fehler << QStringLiteral("%1 is \"%2\", not \"%3\"").arg(ausdruck, wert(linkliste, ausdruck), w);
    if (anzahl(taskdata, QStringLiteral("/ISO11783_TaskData/AFE[@A='LINKLIST.XML' and @D='1']")) != 1)
        fehler << QStringLiteral("TASKDATA.XML names no LINKLIST.XML");
    QSet<QString> ids;
    for (const QString& art : Kennungsarten)
        for (const QString& id : werte(taskdata, QStringLiteral("//%1/@A").arg(art)))
            ids.insert(id);
    for (const QString& objekt : werte(linkliste, QStringLiteral("//LNK/@A")))
        if (!ids.contains(objekt))
            fehler << QStringLiteral("LNK names %1, which TASKDATA.XML does not hold").arg(objekt);
    return fehler;
}

// The ID a link of the list names for `verknuepfung` ("Plan/Pflanzenschutz/12"), each once; empty for none.
inline QStringList Verknuepft(const QString& linkliste, const QString& verknuepfung)
{
    return werte(linkliste, QStringLiteral("//LNK[@B='%1']/@A").arg(verknuepfung));
}

// The polygons of an element rebuilt from its points as the file gives them (`eltern` the XPath of a PFD or a TZN):
// each PLN a polygon, a ring of type 1 beginning a polygon of its own and a ring of type 2 a hole of the one before;
// longitude from PNT.D, latitude from PNT.C, the numbers as written. A multipolygon in WGS 84.
inline geo::Geometry Polygone(const QString& datei, const QString& eltern)
{
    QStringList teile;
    QStringList ringe;
    const auto teilAbschliessen = [&] {
        if (!ringe.isEmpty())
            teile << QStringLiteral("(%1)").arg(ringe.join(QStringLiteral(", ")));
        ringe.clear();
    };
    const int polygone = anzahl(datei, eltern + QStringLiteral("/PLN"));
    for (int p = 1; p <= polygone; ++p) {
        teilAbschliessen();
        const QString pln = QStringLiteral("%1/PLN[%2]").arg(eltern).arg(p);
        const int linien = anzahl(datei, pln + QStringLiteral("/LSG"));
        for (int l = 1; l <= linien; ++l) {
            const QString lsg = QStringLiteral("%1/LSG[%2]").arg(pln).arg(l);
            if (wert(datei, lsg + QStringLiteral("/@A")) == QStringLiteral("1"))
                teilAbschliessen();
            const QStringList nord = werte(datei, lsg + QStringLiteral("/PNT/@C"));
            const QStringList ost = werte(datei, lsg + QStringLiteral("/PNT/@D"));
            QStringList punkte;
            for (qsizetype i = 0; i < nord.size() && i < ost.size(); ++i)
                punkte << ost[i] + QLatin1Char(' ') + nord[i];
            ringe << QStringLiteral("(%1)").arg(punkte.join(QStringLiteral(", ")));
        }
    }
    teilAbschliessen();
    return geo::fromWkt(QStringLiteral("MULTIPOLYGON (%1)").arg(teile.join(QStringLiteral(", "))), geo::CoordinateSystem::wgs84());
}
inline geo::Geometry Teilfeldpolygon(const QString& datei, const QString& pfd)
{
    return Polygone(datei, QStringLiteral("//PFD[@A='%1']").arg(pfd));
}

inline constexpr double Gradgenauigkeit = 1e-7;

// The polygon parts of two geometries in WGS 84 beside each other, vertex by vertex; the faults, one line each.
inline QStringList Abweichungen(const QList<QList<QList<QPointF>>>& datei, const QList<QList<QList<QPointF>>>& betrieb)
{
    QStringList fehler;
    if (datei.size() != betrieb.size())
        return {QStringLiteral("%1 polygons, the farm has %2").arg(datei.size()).arg(betrieb.size())};
    for (qsizetype p = 0; p < datei.size(); ++p) {
        if (datei[p].size() != betrieb[p].size()) {
            fehler << QStringLiteral("polygon %1 has %2 rings, the farm's %3").arg(p).arg(datei[p].size()).arg(betrieb[p].size());
            continue;
        }
        for (qsizetype r = 0; r < datei[p].size(); ++r) {
            if (datei[p][r].size() != betrieb[p][r].size()) {
                fehler << QStringLiteral("ring %1.%2 has %3 points, the farm's %4").arg(p).arg(r).arg(datei[p][r].size()).arg(betrieb[p][r].size());
                continue;
            }
            for (qsizetype i = 0; i < datei[p][r].size(); ++i) {
                const QPointF a = datei[p][r][i], b = betrieb[p][r][i];
                if (std::abs(a.x() - b.x()) > Gradgenauigkeit || std::abs(a.y() - b.y()) > Gradgenauigkeit)
                    fehler << QStringLiteral("point %1.%2.%3 is (%4 %5), the farm's (%6 %7)").arg(p).arg(r).arg(i)
                                  .arg(a.x(), 0, 'f', 9).arg(a.y(), 0, 'f', 9).arg(b.x(), 0, 'f', 9).arg(b.y(), 0, 'f', 9);
            }
        }
    }
    return fehler;
}

} // namespace fq::test::isoxml
