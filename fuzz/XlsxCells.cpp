/*
 * Turns an XLSX file into a map from cell name to text in two passes over its unzipped parts. The
 * first pass collects the shared strings in file order; the second walks the first sheet and uses
 * each text cell's number as an index into that list, so the order of the passes matters. A
 * missing sheet, broken XML or an index outside the list gives no result at all rather than a
 * partial map.
 */
#include "fuzz/XlsxCells.h"

#include "fuzz/FuzzSupport.h"

#include <QFile>
#include <QHash>
#include <QXmlStreamReader>

namespace fq::fuzz {

namespace {

bool isHex(QChar c)
{
    return (c >= u'0' && c <= u'9') || (c >= u'A' && c <= u'F') || (c >= u'a' && c <= u'f');
}

// "_xHHHH_" stands for the character HHHH; "_x005F_" so for the underscore of a literal "_xHHHH_".
QString unescaped(const QString& s)
{
    QString out;
    for (qsizetype i = 0; i < s.size(); ++i) {
        // Needs all seven characters of an escape; anything shorter is copied as it stands.
        // Reading resumes after the escape, so its result is not decoded again: "_x005F_x000D_"
        // becomes "_x000D_".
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
    const auto parts = unzipped(file.readAll());
    if (!parts || !parts->contains(QStringLiteral("xl/worksheets/sheet1.xml")))
        return std::nullopt;

    QStringList shared;
    {
        QXmlStreamReader xml(parts->value(QStringLiteral("xl/sharedStrings.xml")));
        QString text;
        bool inText = false;
        while (!xml.atEnd()) {
            xml.readNext();
            // Text is cleared per si, not per t, so the runs of a formatted string join into one
            // entry. An si without text still adds an empty entry, which keeps later indexes
            // right.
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
        // A workbook without shared strings leaves the reader with empty data, which it reports as
        // an error; that case is let through with an empty list.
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
            // Only cells of type "s" hold an index; the values of other cells, such as numbers,
            // are left out of the map.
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
