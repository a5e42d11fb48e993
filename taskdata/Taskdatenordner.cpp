#include "taskdata/Taskdatenordner.h"

#include "platform/os/FileSystem.h"
#include "platform/runtime/RuntimeError.h"
#include "taskdata/Taskdaten.h"

#include <algorithm>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QXmlStreamReader>

namespace fq::taskdata {

using namespace Qt::StringLiterals;

namespace {

// The root element stands in the first bytes; a longer head than this is no task file a terminal wrote.
constexpr qint64 KopfBytes = 64 * 1024;

bool vomTerminal(const QString& datei)
{
    QFile f(datei);
    if (!f.open(QIODevice::ReadOnly))
        return false;
    QXmlStreamReader xml(f.read(KopfBytes));
    while (!xml.atEnd()) {
        if (xml.readNext() == QXmlStreamReader::StartElement)
            return xml.attributes().value(u"DataTransferOrigin"_s) == u"2"_s;
    }
    return false;
}

} // namespace

QString Zielordner(const QString& gewaehlt)
{
    const QFileInfo ordner(QDir::cleanPath(gewaehlt));
    if (ordner.fileName().compare(QString::fromLatin1(TaskdataOrdnername), Qt::CaseInsensitive) == 0)
        return ordner.path();
    return ordner.filePath();
}

Ordnerbefund OrdnerPruefen(const QString& ziel)
{
    Ordnerbefund befund;
    const std::optional<QString> ordner = os::resolvePath(os::joinPath(ziel, QString::fromLatin1(TaskdataOrdnername)));
    if (!ordner || !os::isPlainFolder(*ordner))
        return befund;
    befund.ordner = *ordner;
    befund.inhalt = Ordnerinhalt::Planung;
    try {
        // A time log is work a terminal recorded, whatever the file beside it says.
        if (!os::listFiles(*ordner, u"TLG*.BIN"_s).isEmpty() || !os::listFiles(*ordner, u"TLG*.XML"_s).isEmpty()) {
            befund.inhalt = Ordnerinhalt::Terminalarbeit;
            return befund;
        }
    } catch (const RuntimeError&) {
        // A folder that cannot be read is told by the write that follows.
    }
    if (const std::optional<QString> datei = os::findFile(*ordner, QString::fromLatin1(TaskdataDateiname));
        datei && vomTerminal(*datei))
        befund.inhalt = Ordnerinhalt::Terminalarbeit;
    return befund;
}

QString BeiseiteName(const QString& ziel, const QString& zeitstempel)
{
    const QString grund = QString::fromLatin1(TaskdataOrdnername) + u'-' + zeitstempel;
    QString name = grund;
    for (int n = 2; os::resolvePath(os::joinPath(ziel, name)); ++n)
        name = grund + u'-' + QString::number(n);
    return name;
}

void OrdnerSchreiben(const QString& ziel, const std::vector<std::pair<QString, QByteArray>>& dateien,
                     const QString& beiseite)
{
    const QString ordner = os::joinPath(ziel, QString::fromLatin1(TaskdataOrdnername));
    QString alt;
    if (!beiseite.isEmpty()) {
        if (const std::optional<QString> vorhanden = os::resolvePath(ordner)) {
            alt = os::joinPath(ziel, beiseite);
            os::renameFile(*vorhanden, alt);
        }
    }
    try {
        os::createFolder(ordner);
        std::vector<std::pair<QString, QByteArray>> ziele;
        for (const auto& [name, inhalt] : dateien)
            ziele.emplace_back(os::joinPath(ordner, name), inhalt);
        os::writeFilesTogether(ziele);
        // An old link list that this write does not renew would speak for tasks it does not know.
        const QString linkliste = QString::fromLatin1(LinklistDateiname);
        const bool neu = std::any_of(dateien.begin(), dateien.end(),
                                     [&](const auto& d) { return d.first.compare(linkliste, Qt::CaseInsensitive) == 0; });
        if (!neu)
            if (const std::optional<QString> altliste = os::findFile(ordner, linkliste))
                os::removeFile(*altliste);
    } catch (const RuntimeError&) {
        // A failed write moved none of the new files, so the new folder is empty: it goes, and the terminal's folder
        // comes back under its name. Should that fail too, the work stays whole under the name it was moved to.
        if (!alt.isEmpty()) {
            QDir().rmdir(ordner);
            try {
                if (!os::nameExists(ordner))
                    os::renameFile(alt, ordner);
            } catch (const RuntimeError&) {
            }
        }
        throw;
    }
}

} // namespace fq::taskdata
