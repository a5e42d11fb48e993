#include "fuzz/XlsxCells.h"

#include <QFile>
#include <QHash>
#include <QXmlStreamReader>

#include <zlib.h>

#include <cstdint>

namespace fq::fuzz {

namespace {

std::uint32_t le(const QByteArray& b, qsizetype at, int bytes)
{
    std::uint32_t v = 0;
    for (int i = bytes - 1; i >= 0; --i)
        v = v << 8 | std::uint8_t(b.at(at + i));
    return v;
}

// The parts of a zip file by name, from its central directory.
std::optional<QHash<QString, QByteArray>> unzip(const QByteArray& zip)
{
    qsizetype end = zip.size() - 22;
    while (end >= 0 && le(zip, end, 4) != 0x06054b50u)
        --end;
    if (end < 0)
        return std::nullopt;
    const int count = int(le(zip, end + 10, 2));
    qsizetype at = qsizetype(le(zip, end + 16, 4));
    QHash<QString, QByteArray> parts;
    for (int i = 0; i < count; ++i) {
        if (at + 46 > zip.size() || le(zip, at, 4) != 0x02014b50u)
            return std::nullopt;
        const int method = int(le(zip, at + 10, 2));
        const std::uint32_t packed = le(zip, at + 20, 4);
        const std::uint32_t unpacked = le(zip, at + 24, 4);
        const int nameLength = int(le(zip, at + 28, 2));
        const int extra = int(le(zip, at + 30, 2));
        const int comment = int(le(zip, at + 32, 2));
        const qsizetype local = qsizetype(le(zip, at + 42, 4));
        const QString name = QString::fromUtf8(zip.mid(at + 46, nameLength));
        at += 46 + nameLength + extra + comment;
        if (local + 30 > zip.size() || le(zip, local, 4) != 0x04034b50u)
            return std::nullopt;
        const qsizetype start = local + 30 + qsizetype(le(zip, local + 26, 2)) + qsizetype(le(zip, local + 28, 2));
        if (start + qsizetype(packed) > zip.size())
            return std::nullopt;
        QByteArray data(qsizetype(unpacked), Qt::Uninitialized);
        if (method == 0) {
            data = zip.mid(start, packed);
        } else if (method == 8) {
            z_stream z{};
            if (inflateInit2(&z, -MAX_WBITS) != Z_OK)
                return std::nullopt;
            z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(zip.constData() + start));
            z.avail_in = packed;
            z.next_out = reinterpret_cast<Bytef*>(data.data());
            z.avail_out = unpacked;
            const int result = inflate(&z, Z_FINISH);
            inflateEnd(&z);
            if (result != Z_STREAM_END || z.total_out != unpacked)
                return std::nullopt;
        } else {
            return std::nullopt;
        }
        parts.insert(name, data);
    }
    return parts;
}

bool isHex(QChar c)
{
    return (c >= u'0' && c <= u'9') || (c >= u'A' && c <= u'F') || (c >= u'a' && c <= u'f');
}

// "_xHHHH_" stands for the character HHHH; "_x005F_" so for the underscore of a literal "_xHHHH_".
QString unescaped(const QString& s)
{
    QString out;
    for (qsizetype i = 0; i < s.size(); ++i) {
        if (s.at(i) == u'_' && i + 6 < s.size() && s.at(i + 1) == u'x' && isHex(s.at(i + 2)) && isHex(s.at(i + 3))
            && isHex(s.at(i + 4)) && isHex(s.at(i + 5)) && s.at(i + 6) == u'_') {
            out.append(QChar(char16_t(s.mid(i + 2, 4).toUInt(nullptr, 16))));
            i += 6;
        } else {
            out.append(s.at(i));
        }
    }
    return out;
}

} // namespace

std::optional<QMap<QString, QString>> xlsxTextCells(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    const auto parts = unzip(file.readAll());
    if (!parts || !parts->contains(QStringLiteral("xl/worksheets/sheet1.xml")))
        return std::nullopt;

    QStringList shared;
    {
        QXmlStreamReader xml(parts->value(QStringLiteral("xl/sharedStrings.xml")));
        QString text;
        bool inText = false;
        while (!xml.atEnd()) {
            xml.readNext();
            if (xml.isStartElement() && xml.name() == u"si")
                text.clear();
            else if (xml.isStartElement() && xml.name() == u"t")
                inText = true;
            else if (xml.isEndElement() && xml.name() == u"t")
                inText = false;
            else if (xml.isCharacters() && inText)
                text += xml.text();
            else if (xml.isEndElement() && xml.name() == u"si")
                shared << unescaped(text);
        }
        if (xml.hasError() && !parts->value(QStringLiteral("xl/sharedStrings.xml")).isEmpty())
            return std::nullopt;
    }

    QMap<QString, QString> cells;
    QXmlStreamReader xml(parts->value(QStringLiteral("xl/worksheets/sheet1.xml")));
    QString cell;
    bool sharedCell = false;
    bool inValue = false;
    while (!xml.atEnd()) {
        xml.readNext();
        if (xml.isStartElement() && xml.name() == u"c") {
            cell = xml.attributes().value(QStringLiteral("r")).toString();
            sharedCell = xml.attributes().value(QStringLiteral("t")) == u"s";
        } else if (xml.isStartElement() && xml.name() == u"v") {
            inValue = true;
        } else if (xml.isEndElement() && xml.name() == u"v") {
            inValue = false;
        } else if (xml.isCharacters() && inValue && sharedCell) {
            bool ok = false;
            const int index = xml.text().toInt(&ok);
            if (!ok || index < 0 || index >= shared.size())
                return std::nullopt;
            cells.insert(cell, shared.at(index));
        }
    }
    if (xml.hasError())
        return std::nullopt;
    return cells;
}

} // namespace fq::fuzz
