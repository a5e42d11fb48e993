/*
 * Translates a loaded report project in memory, once a byte comparison has shown that its file
 * equals the shipped one. Project texts and the words the reports print themselves go through the
 * same lookup, BerichtsWort, so both get the same wording.
 */
#include "reports/Berichtssprache.h"

#include "data/Einheitgewicht.h"
#include "platform/os/FileSystem.h"
#include "platform/os/ProgramFolder.h"
#include "platform/report/ProjectTexts.h"
#include "reports/AusBaum.h"
#include "ui/Globals.h"
#include "ui/Sprachformat.h"
#include "ui/Texte.h"

#include <QFile>
#include <QFileInfo>

namespace fq {

namespace {

// Too large, unopenable and truly empty files all give an empty result.
QByteArray inhalt(const QString& pfad)
{
    QFile datei(pfad);
    if (QFileInfo(pfad).size() > report::MaxProjectFileBytes || !datei.open(QIODevice::ReadOnly))
        return {};
    return datei.readAll();
}

} // namespace

bool MitgeliefertesProjekt(const QString& projektdatei)
{
    const QString mitgeliefert =
        os::joinPath(os::joinPath(os::resourceFolder(), QStringLiteral("Reporte")), QFileInfo(projektdatei).fileName());
    if (!QFileInfo(mitgeliefert).isFile())
        return false;
    const QByteArray eigen = inhalt(projektdatei);
    // Without the test for empty, two files that could not be read would count as equal.
    return !eigen.isEmpty() && eigen == inhalt(mitgeliefert);
}

QString BerichtsWort(const QString& deutsch)
{
    if (Sprache <= 1 || deutsch.isEmpty())
        return deutsch;
    // text keys: Bericht/*//
    const QString text = TextHolen(Berichtstextformular, deutsch);
    return text.isEmpty() ? deutsch : text;
}

QString BerichtsEinheit(const QString& kurz)
{
    return Zaehleinheitskuerzel(kurz) ? BerichtsWort(kurz.trimmed()) : kurz;
}

void BerichtInSprache(report::ReportProject& projekt, const QString& projektdatei)
{
    // The comparison reads two whole files, so it comes last, after the cheaper tests.
    if (Sprache <= 1 || AusBaum::Aufzeichnungsblatt(projektdatei) || !MitgeliefertesProjekt(projektdatei))
        return;
    report::translateProjectTexts(projekt, BerichtsWort);
    if (projekt.numbersInLanguage)
        projekt.zahlformat = SprachZahlformat();
}

} // namespace fq
