#pragma once

// The maker's addresses and the date of this release, kept in one place so that a new release changes them here.
// The version itself is the one the farm databases record (data/DatenbankAnpassen.h).

#include "data/DatenbankAnpassen.h"

#include <QString>

namespace fq::hersteller {

QString programmdatum();

// "2015.0.10"
QString versionText(const Programmversion& v = ProgrammVersion);
// major × 1,000,000 + minor × 1,000 + revision, as the update page expects it.
qint64 versionsnummer(const Programmversion& v = ProgrammVersion);

// The program icon's name, which is also the desktop entry's and the AppStream id.
QString programmsymbol();

QString startseite();
QString updateAdresse();         // with the version and the product's number
QString fernwartungAdresse();    // the page from which the remote-support program is fetched
QString supportMail();

} // namespace fq::hersteller
