#pragma once

// Tests of the platform's texts in another language: a text source answering from the program's own text table
// (resources/texts/Texte.tsv, named by the test's FQ_TEXT_TABLE), as the program's lookup answers from the
// database built of it, so that a key the platform asks and the row the table holds must meet.

#include "platform/runtime/PlatformText.h"

#include <QFile>
#include <QHash>
#include <QStringList>

namespace fq::test {

class TableTextSource {
public:
    // 1 German ... 5 Hungarian; installed until the object goes.
    explicit TableTextSource(int language)
    {
        QFile file(QStringLiteral(FQ_TEXT_TABLE));
        if (!file.open(QIODevice::ReadOnly))
            return;
        const QStringList lines = QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'));
        for (const QString& line : lines) {
            if (line.isEmpty() || line.startsWith(QLatin1Char('#')))
                continue;
            const QStringList f = line.split(QLatin1Char('\t'));
            if (f.size() < 5 || f[0] == QLatin1String("formular"))
                continue;
            const QString text = f.value(3 + language);
            const QString key = keyOf(f[0], f[1], f[2], f[3]);
            if (!m_texts.contains(key))
                m_texts.insert(key, text == QLatin1String("\\N") ? QString() : text);
        }
        setPlatformTextSource([this](const QString& formular, const QString& element, const QString& teil,
                                     const QString& eigenschaft) {
            return m_texts.value(keyOf(formular, element, teil, eigenschaft));
        });
    }
    ~TableTextSource() { setPlatformTextSource({}); }
    TableTextSource(const TableTextSource&) = delete;
    TableTextSource& operator=(const TableTextSource&) = delete;

    // Whether the table could be read at all: a test without it proves nothing.
    bool loaded() const { return !m_texts.isEmpty(); }

private:
    static QString keyOf(const QString& formular, const QString& element, const QString& teil,
                         const QString& eigenschaft)
    {
        return QStringList{formular.trimmed(), element.trimmed(), teil.trimmed(), eigenschaft.trimmed()}
            .join(QLatin1Char('\t'))
            .toLower();
    }

    QHash<QString, QString> m_texts;
};

} // namespace fq::test
