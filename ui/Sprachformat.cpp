#include "ui/Sprachformat.h"

#include "resources/texts/Languages.h"
#include "ui/Globals.h"

#include <QCollator>
#include <QLocale>

#include <map>

namespace fq {

namespace {

QLocale Sprachgebiet()
{
    return QLocale(QString::fromLatin1(texts::languageOf(Sprache).code));
}

} // namespace

QString SprachZahl(double wert, int stellen)
{
    QLocale gebiet = Sprachgebiet();
    gebiet.setNumberOptions(QLocale::OmitGroupSeparator);
    return gebiet.toString(wert, 'f', stellen);
}

bool SprachlichVor(const QString& a, const QString& b)
{
    // One collator per language, made once: making one costs more than many comparisons.
    thread_local std::map<std::int16_t, QCollator> sortierungen;
    auto s = sortierungen.find(Sprache);
    if (s == sortierungen.end()) {
        QCollator c(Sprachgebiet());
        c.setCaseSensitivity(Qt::CaseInsensitive);
        s = sortierungen.emplace(Sprache, c).first;
    }
    return s->second.compare(a, b) < 0;
}

} // namespace fq
