#include "platform/db/SchemaPages.h"

#include <QFile>
#include <QSet>

#include <cstdint>
#include <utility>
#include <vector>

namespace fq {

namespace {

// The file format's numbers are big-endian.
quint32 zahl(const QByteArray& seite, qsizetype an, int breite)
{
    quint32 wert = 0;
    for (int i = 0; i < breite; ++i)
        wert = (wert << 8) | quint8(seite[an + i]);
    return wert;
}

// A variable-length integer of the file format at `an` (at most 9 bytes, none beyond `ende`); false when it runs
// past the end.
bool varint(const QByteArray& daten, qsizetype& an, qsizetype ende, quint64& wert)
{
    wert = 0;
    for (int i = 0; i < 9; ++i) {
        if (an >= ende)
            return false;
        const quint8 b = quint8(daten[an++]);
        if (i == 8) {
            wert = (wert << 8) | b;
            return true;
        }
        wert = (wert << 7) | (b & 0x7f);
        if ((b & 0x80) == 0)
            return true;
    }
    return true;
}

// The bytes a value of the record's serial type takes; -1 for the types the format reserves.
qint64 wertlaenge(quint64 typ)
{
    static constexpr int feste[] = {0, 1, 2, 3, 4, 6, 8, 8, 0, 0};
    if (typ < 10)
        return feste[typ];
    if (typ < 12)
        return -1;
    return qint64((typ - 12) / 2);
}

// The columns of a schema row the count and the search need: type, name and root page. A column that lies beyond
// the row's bytes on its page stays unknown.
struct Schemazeile {
    std::optional<QByteArray> typ, name;
    quint64 wurzel = 0;
};

Schemazeile zeileLesen(const QByteArray& seite, qsizetype anfang, qsizetype ende)
{
    Schemazeile zeile;
    qsizetype an = anfang;
    quint64 kopf = 0;
    if (!varint(seite, an, ende, kopf) || kopf > quint64(ende - anfang))
        return zeile;
    const qsizetype kopfende = anfang + qsizetype(kopf);
    qsizetype wert = kopfende;
    for (int spalte = 0; spalte < 4 && an < kopfende; ++spalte) {
        quint64 typ = 0;
        if (!varint(seite, an, kopfende, typ))
            return zeile;
        const qint64 laenge = wertlaenge(typ);
        if (laenge < 0 || laenge > ende - wert)
            return zeile;
        const bool text = typ >= 13 && typ % 2 == 1;
        if (spalte == 0 && text)
            zeile.typ = seite.mid(wert, laenge);
        else if (spalte == 1 && text)
            zeile.name = seite.mid(wert, laenge);
        else if (spalte == 3 && (typ == 8 || typ == 9))
            zeile.wurzel = typ - 8;
        else if (spalte == 3 && typ >= 1 && typ <= 6)
            zeile.wurzel = zahl(seite, wert + laenge - std::min<qint64>(laenge, 4), int(std::min<qint64>(laenge, 4)));
        wert += laenge;
    }
    return zeile;
}

class Seitenleser {
public:
    explicit Seitenleser(const QString& pfad) : m_datei(pfad) {}

    // The header: the page size and the room a page leaves for its cells; false for anything but a database in
    // UTF-8 with at least one page.
    bool kopfLesen()
    {
        if (!m_datei.open(QIODevice::ReadOnly))
            return false;
        const QByteArray kopf = m_datei.read(100);
        if (kopf.size() != 100 || !kopf.startsWith(QByteArrayLiteral("SQLite format 3\0")))
            return false;
        const quint32 groesse = zahl(kopf, 16, 2);
        m_seitengroesse = groesse == 1 ? 65536 : groesse;
        if (m_seitengroesse < 512 || m_seitengroesse > 65536 || (m_seitengroesse & (m_seitengroesse - 1)) != 0)
            return false;
        m_nutzbar = m_seitengroesse - quint8(kopf[20]);
        const quint32 kodierung = zahl(kopf, 56, 4);
        m_seiten = quint64(m_datei.size()) / m_seitengroesse;
        m_gelesen.append(QByteArray::number(m_datei.size()));
        return m_nutzbar >= 480 && kodierung <= 1 && m_seiten > 0;
    }

    // The table b-tree rooted at `wurzel`, each page read once: `zeile` for each row with the bytes of the row
    // that lie on its leaf page. False when a page is not one of a table b-tree, lies outside the file or is
    // reached twice (a damaged file).
    template <typename Zeile> bool baumLesen(quint32 wurzel, Zeile zeile)
    {
        std::vector<quint32> offen{wurzel};
        while (!offen.empty()) {
            const quint32 nummer = offen.back();
            offen.pop_back();
            const QByteArray seite = seiteLesen(nummer);
            const qsizetype kopf = nummer == 1 ? 100 : 0;
            if (seite.isEmpty() || seite.size() < kopf + 12)
                return false;
            const quint8 art = quint8(seite[kopf]);
            const bool innen = art == 0x05;
            if (!innen && art != 0x0d)
                return false;
            const quint32 zellen = zahl(seite, kopf + 3, 2);
            const qsizetype zeiger = kopf + (innen ? 12 : 8);
            if (zeiger + 2 * qsizetype(zellen) > m_nutzbar)
                return false;
            if (innen)
                offen.push_back(zahl(seite, kopf + 8, 4));
            for (quint32 i = 0; i < zellen; ++i) {
                const qsizetype zelle = zahl(seite, zeiger + 2 * i, 2);
                if (zelle < zeiger || zelle + 4 > m_nutzbar)
                    return false;
                if (innen)
                    offen.push_back(zahl(seite, zelle, 4));
                else if (!blattzelle(seite, zelle, zeile))
                    return false;
            }
        }
        return true;
    }

    QByteArray gelesen() const { return m_gelesen; }

private:
    QByteArray seiteLesen(quint32 nummer)
    {
        if (nummer == 0 || nummer > m_seiten || m_besucht.contains(nummer))
            return QByteArray();
        m_besucht.insert(nummer);
        if (!m_datei.seek(qint64(nummer - 1) * m_seitengroesse))
            return QByteArray();
        QByteArray seite = m_datei.read(m_seitengroesse);
        if (seite.size() != qsizetype(m_seitengroesse))
            return QByteArray();
        m_gelesen.append(seite);
        return seite;
    }

    // A row of a leaf page: its size, its key, the part of it on the page, and the overflow pages with the rest.
    template <typename Zeile> bool blattzelle(const QByteArray& seite, qsizetype zelle, Zeile& zeile)
    {
        qsizetype an = zelle;
        quint64 groesse = 0, schluessel = 0;
        if (!varint(seite, an, m_nutzbar, groesse) || !varint(seite, an, m_nutzbar, schluessel)
            || groesse > quint64(1) << 31)
            return false;
        const qint64 u = m_nutzbar;
        const qint64 x = u - 35, m = (u - 12) * 32 / 255 - 23;
        qint64 lokal = qint64(groesse);
        if (lokal > x) {
            const qint64 k = m + (qint64(groesse) - m) % (u - 4);
            lokal = k <= x ? k : m;
        }
        const bool ueberlauf = lokal < qint64(groesse);
        if (an + lokal + (ueberlauf ? 4 : 0) > m_nutzbar)
            return false;
        zeile(seite, an, an + lokal);
        qint64 rest = qint64(groesse) - lokal;
        quint32 naechste = ueberlauf ? zahl(seite, an + lokal, 4) : 0;
        while (rest > 0) {
            const QByteArray folge = seiteLesen(naechste);
            if (folge.isEmpty())
                return false;
            rest -= std::min<qint64>(rest, u - 4);
            naechste = zahl(folge, 0, 4);
        }
        return true;
    }

    QFile m_datei;
    quint32 m_seitengroesse = 0;
    qsizetype m_nutzbar = 0;
    quint64 m_seiten = 0;
    QSet<quint32> m_besucht;
    QByteArray m_gelesen;
};

} // namespace

std::optional<SchemaPages> readSchemaPages(const QString& path, const QStringList& tables)
{
    Seitenleser leser(path);
    if (!leser.kopfLesen())
        return std::nullopt;
    SchemaPages schema;
    QList<QByteArray> gesuchte;
    for (const QString& tabelle : tables)
        gesuchte << tabelle.toUtf8();
    QList<quint32> wurzeln;
    const bool lesbar = leser.baumLesen(1, [&](const QByteArray& seite, qsizetype anfang, qsizetype ende) {
        const Schemazeile zeile = zeileLesen(seite, anfang, ende);
        const bool tabelle = zeile.typ == QByteArrayLiteral("table");
        if (tabelle && zeile.name && zeile.name->startsWith("sqlite_"))
            return;
        ++schema.objects;
        if (tabelle && zeile.name && zeile.wurzel > 1)
            for (const QByteArray& gesucht : gesuchte)
                if (zeile.name->size() == gesucht.size() && qstrnicmp(zeile.name->constData(), gesucht.constData(),
                                                                       gesucht.size()) == 0)
                    wurzeln << quint32(zeile.wurzel);
    });
    if (!lesbar)
        return std::nullopt;
    for (const quint32 wurzel : wurzeln)
        if (!leser.baumLesen(wurzel, [](const QByteArray&, qsizetype, qsizetype) {}))
            return std::nullopt;
    schema.pages = leser.gelesen();
    return schema;
}

QByteArray pagesApartFromWrites(const SchemaPages& pages)
{
    // The reading begins with the file's size, then the first page, whose first 100 bytes are the header.
    const qsizetype kopf = pages.pages.indexOf(QByteArrayView("SQLite format 3\0", 16));
    if (kopf < 0 || pages.pages.size() < kopf + 100)
        return pages.pages;
    QByteArray seiten = pages.pages.mid(kopf);
    for (const auto& [von, bis] : {std::pair{24, 40}, std::pair{92, 100}})
        for (int i = von; i < bis; ++i)
            seiten[i] = 0;
    return seiten;
}

} // namespace fq
