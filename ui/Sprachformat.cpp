/*
 * Takes number signs and alphabet from the language entry that `Sprache` selects, looking it up on
 * each call, so nothing here goes stale when the language changes.
 */
#include "ui/Sprachformat.h"

#include "platform/db/ListOrder.h"
#include "platform/forms/Controls.h"
#include "resources/texts/Languages.h"
#include "ui/Globals.h"

#include <QLocale>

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
    // QLocale groups by default: 1234.5 with one decimal would come out in German as "1.234,5",
    // not "1234,5".
    gebiet.setNumberOptions(QLocale::OmitGroupSeparator);
    return gebiet.toString(wert, 'f', stellen);
}

RegionalFormat SprachZahlformat()
{
    // Only the two signs are replaced; the rest stays regional.
    RegionalFormat format = regionalFormat();
    const QLocale gebiet = Sprachgebiet();
    format.decimalSeparator = gebiet.decimalPoint().at(0);
    format.thousandsSeparator = gebiet.groupSeparator().at(0);
    return format;
}

void SprachlicheZahlzeichen(NumberBox& feld)
{
    const RegionalFormat format = SprachZahlformat();
    feld.setNumberSigns(format.decimalSeparator, format.thousandsSeparator);
}

bool SprachlichVor(const QString& a, const QString& b)
{
    // Equal names give false both ways, as a sort's comparison requires.
    return compareInLanguageOrder(texts::languageOf(Sprache).code, a, b) < 0;
}

void SprachfolgeEinrichten()
{
    // The function reads `Sprache` when called, so one registration covers later changes.
    setListLanguageSource([] { return texts::languageOf(Sprache).code; });
}

} // namespace fq
