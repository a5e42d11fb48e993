#include "resources/texts/TextTable.h"

#include <QStringDecoder>
#include <QStringList>

#include <istream>
#include <map>
#include <string>

namespace fq::texts {

namespace {

const QString kNullMarker = QStringLiteral("\\N");

QString headerLine()
{
    QStringList names;
    for (const char* name : kColumns)
        names << QString::fromLatin1(name);
    return names.join(QLatin1Char('\t'));
}

bool hasOuterBlanks(const QString& s)
{
    return !s.isEmpty() && (s.front().isSpace() || s.back().isSpace());
}

// The lookup compares every key column without regard to case, umlauts included.
QString foldedKey(const TextRow& row, int columns)
{
    QStringList parts;
    for (int i = 0; i < columns; ++i)
        parts << row.keys[i].toCaseFolded();
    return parts.join(QLatin1Char('\t'));
}

class Reader {
public:
    explicit Reader(TextTable& table) : m_table(table) {}

    void line(int number, const QString& text)
    {
        if (!m_headerSeen) {
            if (text != headerLine())
                error(number, QStringLiteral("the first row must name the columns: %1")
                                  .arg(QString(headerLine()).replace(QLatin1Char('\t'), QStringLiteral(" | "))));
            m_headerSeen = true;
            return;
        }
        const QStringList fields = text.split(QLatin1Char('\t'));
        if (fields.size() < kKeyColumns + 1 || fields.size() > int(kColumns.size())) {
            error(number, QStringLiteral("%1 columns; a row has the four keys, German and up to four "
                                         "further languages, separated by tabs")
                              .arg(fields.size()));
            return;
        }
        TextRow row;
        row.line = number;
        bool sound = true;
        for (int i = 0; i < kKeyColumns; ++i) {
            const QString& key = fields[i];
            if (key == kNullMarker || hasOuterBlanks(key)) {
                // The lookup trims its keys and compares with "=", so such a row is never found.
                error(number, QStringLiteral("key column %1 holds \"%2\"; keys are plain text without "
                                             "leading or trailing blanks")
                                  .arg(QString::fromLatin1(kColumns[i]), key));
                sound = false;
            }
            row.keys[i] = key;
        }
        if (row.keys[0].isEmpty() || row.keys[1].isEmpty()) {
            error(number, QStringLiteral("formular and element must not be empty"));
            sound = false;
        }
        for (int i = 0; i < kLanguages; ++i) {
            const int column = kKeyColumns + i;
            if (column >= fields.size() || fields[column] == kNullMarker)
                continue;
            if (fields[column].size() > kMaxTextLength) {
                error(number, QStringLiteral("the %1 text has %2 characters; at most %3 fit")
                                  .arg(QString::fromLatin1(kColumns[column]))
                                  .arg(fields[column].size())
                                  .arg(kMaxTextLength));
                sound = false;
            }
            row.texts[i] = fields[column];
        }
        // German is what every other language falls back to.
        if (!row.texts[0] || row.texts[0]->isEmpty()) {
            error(number, QStringLiteral("the German text is missing"));
            sound = false;
        }
        if (!sound)
            return;

        const auto [same, fresh] = m_lines.emplace(foldedKey(row, kKeyColumns), number);
        if (!fresh) {
            error(number, QStringLiteral("same key as line %1 (keys match without regard to case)").arg(same->second));
            return;
        }
        // A lookup by form and element alone takes whichever row of that pair comes first, so a
        // row meant for it must be the pair's only row.
        const QString pair = foldedKey(row, 2);
        const bool wholePair = row.keys[2].isEmpty() && row.keys[3].isEmpty();
        const auto known = m_pairs.find(pair);
        if (known != m_pairs.end()) {
            if (wholePair || known->second.wholePair) {
                error(number, QStringLiteral("line %1 has the same formular and element, and one of the two "
                                             "has neither teil nor eigenschaft: a lookup by formular and element "
                                             "alone would find either")
                                  .arg(known->second.line));
                return;
            }
        } else {
            m_pairs.emplace(pair, Pair{number, wholePair});
        }
        m_table.rows.push_back(std::move(row));
    }

    void finish(int lastLine)
    {
        if (!m_headerSeen)
            error(lastLine, QStringLiteral("the table has no header row"));
    }

    void error(int number, const QString& message)
    {
        m_table.errors << QStringLiteral("line %1: %2").arg(number).arg(message);
    }

private:
    struct Pair {
        int line;
        bool wholePair;
    };
    TextTable& m_table;
    bool m_headerSeen = false;
    std::map<QString, int> m_lines;
    std::map<QString, Pair> m_pairs;
};

} // namespace

TextTable readTextTable(std::istream& in)
{
    TextTable table;
    Reader reader(table);
    std::string raw;
    int number = 0;
    while (std::getline(in, raw)) {
        ++number;
        if (!raw.empty() && raw.back() == '\r')
            raw.pop_back();
        QStringDecoder utf8(QStringDecoder::Utf8);
        const QString text = utf8(QByteArrayView(raw.data(), qsizetype(raw.size())));
        if (utf8.hasError()) {
            reader.error(number, QStringLiteral("not valid UTF-8"));
            continue;
        }
        if (text.trimmed().isEmpty() || text.startsWith(QLatin1Char('#')))
            continue;
        reader.line(number, text);
    }
    reader.finish(number);
    return table;
}

} // namespace fq::texts
