#pragma once

#include <QChar>
#include <QString>

namespace fq {

// The program's regional format. It lives in this process only: the program
// never changes the system's settings. Defaults are the Austrian ones the
// program was written for.
struct RegionalFormat {
    QChar decimalSeparator = QLatin1Char(',');
    QChar thousandsSeparator = QLatin1Char('.');
    QString shortDate = QStringLiteral("dd.MM.yyyy");   // Qt notation
    QString timeFormat = QStringLiteral("HH:mm:ss");    // Qt notation
};

const RegionalFormat& regionalFormat();
void setRegionalFormat(const RegionalFormat& format);

} // namespace fq
