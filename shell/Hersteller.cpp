/*
 * Supplies the release date, the version texts and the addresses, composing the update address
 * from the start page, the version number and the product number.
 */
#include "shell/Hersteller.h"

namespace fq::hersteller {

namespace {
// Ends in a slash, which the paths appended below rely on.
const QString Startseite = QStringLiteral("https://www.velmo.at/");
constexpr int Produktnummer = 1;
} // namespace

QString programmdatum() { return QStringLiteral("05.05.2015"); }

QString versionText(const Programmversion& v)
{
    return QString::number(v.haupt) + QLatin1Char('.') + QString::number(v.neben) + QLatin1Char('.')
           + QString::number(v.revision);
}

qint64 versionsnummer(const Programmversion& v)
{
    // 2015.0.10 gives 2015000010; minor and revision must stay below 1000 to keep versions
    // distinct.
    return qint64(v.haupt) * 1000000 + qint64(v.neben) * 1000 + v.revision;
}

QString programmsymbol() { return QStringLiteral("at.velmo.Flurantis"); }

QString startseite() { return Startseite; }

QString updateAdresse()
{
    return Startseite + QStringLiteral("update/?version=") + QString::number(versionsnummer())
           + QStringLiteral("&id=") + QString::number(Produktnummer);
}

QString fernwartungAdresse() { return Startseite + QStringLiteral("download/fernwartung/"); }

QString supportMail() { return QStringLiteral("support@velmo.at"); }

} // namespace fq::hersteller
