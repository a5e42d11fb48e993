#include "data/Betriebsdatei.h"

#include "data/Beispielstempel.h"
#include "data/Betriebsschema.h"
#include "data/Datenpfad.h"
#include "data/UpgradeSchritte.h"

#include "platform/db/Database.h"
#include "platform/db/Recordset.h"
#include "platform/db/SchemaPages.h"
#include "platform/os/FileLock.h"
#include "platform/os/FileState.h"
#include "platform/os/FileSystem.h"
#include "platform/os/ProgramFolder.h"
#include "platform/os/Settings.h"
#include "platform/runtime/Conversions.h"
#include "platform/runtime/ErrorTable.h"
#include "platform/runtime/RuntimeError.h"
#include "ui/Texte.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <algorithm>
#include <chrono>
#include <utility>
#include <optional>

namespace fq {

namespace {

// A text of the farm file check's messages.
QString betriebstext(const char* eigenschaft)
{
    return TextHolen(QStringLiteral("Betriebsdatei"), QStringLiteral("Pruefung"), QString(),
                     QString::fromLatin1(eigenschaft));
}

bool leer(const Variant& wert)
{
    return wert.isNull() || wert.isEmpty();
}

// The version record as the upgrade reads it: a farm of the current layout (Version 0) needs its schema
// version; any other Version marks the previous generation, which the upgrade takes from version 0.
QString versionsMangel(const Database& db)
{
    // Read past the catalogue: the check of a file of thousands of tables reads its schema once.
    const QList<std::pair<QString, Variant>> zeile = db.firstRow(QStringLiteral("System"));
    if (zeile.isEmpty())
        return betriebstext("systemleer");
    const auto feld = [&](const QString& name) -> std::optional<Variant> {
        for (const auto& [spalte, wert] : zeile)
            if (spalte.compare(name, Qt::CaseInsensitive) == 0)
                return wert;
        return std::nullopt;
    };
    const std::optional<Variant> version = feld(QStringLiteral("Version"));
    const std::optional<Variant> versionsstand = feld(QStringLiteral("datenbankversion3"));
    if (!version || !versionsstand)
        return betriebstext("keineversion");
    const Variant& layout = *version;
    if (leer(layout) || !IsNumeric(layout) || layout.toDouble() != 0)
        return QString();
    const Variant& stand = *versionsstand;
    if (leer(stand) || !IsNumeric(stand) || stand.toDouble() < 0 || stand.toDouble() > 32767)
        return betriebstext("versionunlesbar");
    return QString();
}

os::FileLock& belegterBetrieb()
{
    static os::FileLock sperre;
    return sperre;
}

[[noreturn]] void belegt(const QString& pfad)
{
    raise(err::DbFileInUse, betriebstext("belegt").arg(pfad));
}

// The check of a file that lies alone: every opening plays a journal beside it back first. `tabellen` takes the
// catalogue's tables as the file holds them.
QString dateiMangel(const QString& pfad, QList<TableDef>* tabellen = nullptr)
{
    const Database db = Database::open(pfad, OpenOptions{.readOnly = true, .separateConnection = true});
    if (const QString schema = Schemamangel(db, {QStringLiteral("System"), QStringLiteral("Allgemein"),
                                                  QStringLiteral("Einstellungenspeziell")}, tabellen);
        !schema.isEmpty())
        return schema;
    return versionsMangel(db);
}

// The pages the check reads its verdict from: the schema's and the version record's.
std::optional<SchemaPages> pruefseiten(const QString& pfad)
{
    return readSchemaPages(pfad, {QStringLiteral("System")});
}

// The pages of the files this run found to be farms, the last first. A farm is checked as the list, the restore
// or the start chooses it and again as its opening begins, and every check would read the whole schema on a
// connection of its own: a file whose pages are byte for byte those of a farm accepted before is that farm. Any
// write to the file changes its header's change counter, so a file that changed in any way is checked anew.
QList<QByteArray>& befundeneBetriebe()
{
    static QList<QByteArray> seiten;
    return seiten;
}

constexpr qsizetype GemerkteBetriebe = 4;

// The file's size and header: every commit to it changes its header's change counter.
QByteArray kopfUndGroesse(const QString& pfad)
{
    QFile datei(pfad);
    if (!datei.open(QIODevice::ReadOnly))
        return QByteArray();
    return QByteArray::number(datei.size()) + ':' + datei.read(100);
}

// The findings of earlier runs, so that a start does not check again a farm that has not changed since (the
// check reads the whole schema), nor compare it with the catalogue again (reading the catalogue is a sixth of a
// start). One line a finding about one state of one file.
QString fruehereBefundeDatei()
{
    return os::joinPath(QFileInfo(os::settingsFile(os::applicationTitle())).path(), QStringLiteral("Betriebsbefunde"));
}

// The last eight farms' two findings.
constexpr qsizetype GemerkteFruehereBefunde = 16;

QList<QByteArray> fruehereBefunde()
{
    try {
        return os::readWholeFile(fruehereBefundeDatei()).split('\n');
    } catch (const RuntimeError&) {
        return {};   // none kept yet, or not readable: the farm is checked
    }
}

void befundMerken(const QByteArray& zeile)
{
    QList<QByteArray> zeilen = fruehereBefunde();
    zeilen.removeAll(zeile);
    zeilen.removeAll(QByteArray());
    zeilen.prepend(zeile);
    if (zeilen.size() > GemerkteFruehereBefunde)
        zeilen.resize(GemerkteFruehereBefunde);
    try {
        os::createFolder(QFileInfo(fruehereBefundeDatei()).path());
        os::writeFileAtomically(fruehereBefundeDatei(), zeilen.join('\n'));
    } catch (const RuntimeError&) {
        // Not kept: the next start checks the farm again.
    }
}

// The head every line of a finding starts with: the program's version, the catalogue, the kind of finding and the
// place.
QByteArray befundKopf(const QByteArray& katalog, const char* art, const QString& pfad)
{
    return QByteArray::number(Anpassungsschritte) + ':' + katalog + ':' + art + '\t'
           + QFileInfo(pfad).absoluteFilePath().toUtf8().toHex() + '\t';
}

// The line that says a copy of the sample farm at `pfad` has both findings while its schema pages and version record
// read as they did when its bytes were found to be the shipped ones (apart from what every write moves): for the
// program's version and the compiled catalogue, so that a build whose catalogue adds fields compares the copy anew.
QByteArray getragenBei(const QString& pfad)
{
    return befundKopf(schema::catalogueStamp(), "getragen", pfad);
}

QByteArray getrageneZeile(const QString& pfad, const SchemaPages& seiten)
{
    return getragenBei(pfad) + BeispielbetriebStempel(pagesApartFromWrites(seiten));
}

// This run's such lines, for a settings folder that keeps none.
QList<QByteArray>& getrageneBetriebe()
{
    static QList<QByteArray> zeilen;
    return zeilen;
}

// The pages are hashed only for a place that a line names: any other farm's check costs a look at the lines.
bool befundGetragen(const QString& pfad, const std::optional<SchemaPages>& seiten)
{
    if (!seiten)
        return false;
    const QList<QByteArray> zeilen = getrageneBetriebe() + fruehereBefunde();
    const QByteArray ort = getragenBei(pfad);
    if (std::none_of(zeilen.begin(), zeilen.end(), [&](const QByteArray& z) { return z.startsWith(ort); }))
        return false;
    return zeilen.contains(getrageneZeile(pfad, *seiten));
}

// A file system may keep a file's times coarsely (to two seconds): a write within that time after the state the
// verdict was read from could leave the times as they were. A verdict is kept only for a file whose last change
// lies further back than that before the check began.
constexpr qint64 ZeitkoernungNs = 3'000'000'000;

// The catalogue's tables of the file the last check of this process read and accepted, with the file's state as
// the check began.
struct Gepruefte {
    QString pfad;
    Befundstand stand;
    QList<TableDef> tabellen;
};

std::optional<Gepruefte>& zuletztGepruefte()
{
    static std::optional<Gepruefte> gepruefte;
    return gepruefte;
}

// The check of a file without a journal beside it. Its objects are counted on its pages before any connection
// reads them, so that a file of a size no farm has is refused at once.
QString gemerktOderGeprueft(const QString& pfad)
{
    const Befundstand stand(pfad);
    if (stand.gemerkt(Befund::Angenommen))
        return QString();
    const std::optional<SchemaPages> vorher = pruefseiten(pfad);
    if (vorher) {
        if (const QString umfang = Umfangmangel(vorher->objects); !umfang.isEmpty())
            return umfang;
    }
    const bool gemerkt = vorher && (befundeneBetriebe().contains(vorher->pages) || befundGetragen(pfad, vorher));
    QList<TableDef> tabellen;
    const QString mangel = gemerkt ? QString() : dateiMangel(pfad, &tabellen);
    // Only a file that stood still while it was judged is the file of the verdict.
    if (!mangel.isEmpty() || !stand.unveraendert())
        return mangel;
    if (!gemerkt)
        zuletztGepruefte().emplace(Gepruefte{pfad, stand, std::move(tabellen)});
    if (vorher && !gemerkt) {
        befundeneBetriebe().prepend(vorher->pages);
        if (befundeneBetriebe().size() > GemerkteBetriebe)
            befundeneBetriebe().removeLast();
    }
    stand.merken(Befund::Angenommen);
    return mangel;
}

// Whether the file's header asks for write-ahead logging (another tool's choice; the program's farms keep a
// rollback journal): every opening of such a file, a read-only one too, makes its "-wal" and "-shm" files beside it.
bool mitProtokoll(const QString& pfad)
{
    QFile datei(pfad);
    const QByteArray kopf = datei.open(QIODevice::ReadOnly) ? datei.read(20) : QByteArray();
    return kopf.size() == 20 && kopf.startsWith("SQLite format 3") && (kopf.at(18) == 2 || kopf.at(19) == 2);
}

// A journal that a write cut short left beside a file from elsewhere is played into it by the first opening, the
// check's own included: a file refused then would no longer be the one the user gave. So a copy of the file and
// its journal, in a folder of its own, is played back and judged; the file itself is played back only by the
// opening that follows a farm's acceptance. A file of write-ahead logging is judged on a copy with its log for the
// same reason: a refused file leaves nothing beside it.
QString mitJournalMangel(const QString& pfad)
{
    QTemporaryDir ordner;
    const QString kopie = QDir(ordner.path()).filePath(QFileInfo(pfad).fileName());
    os::copyFile(pfad, kopie);
    for (const auto& [neben, kopieNeben] : {std::pair{os::journalFileOf(pfad), os::journalFileOf(kopie)},
                                            std::pair{pfad + QStringLiteral("-wal"), kopie + QStringLiteral("-wal")}})
        if (QFileInfo(neben).isFile())
            os::copyFile(neben, kopieNeben);
    try {
        return dateiMangel(kopie);
    } catch (const RuntimeError& e) {
        raise(e.number(), QString(e.description()).replace(kopie, pfad));
    }
}

} // namespace

Befundstand::Befundstand(const QString& pfad, QByteArray katalog)
    : m_pfad(pfad)
    , m_katalog(std::move(katalog))
    , m_beginn(std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::system_clock::now().time_since_epoch())
                   .count())
    , m_zustand(os::fileState(pfad))
    , m_kopf(kopfUndGroesse(pfad))
{
}

QByteArray Befundstand::zeile(Befund befund) const
{
    if (!m_zustand || m_kopf.isEmpty())
        return QByteArray();
    return befundKopf(m_katalog, befund == Befund::Angenommen ? "angenommen" : "vollstaendig", m_pfad)
           + QByteArray::number(m_zustand->device) + ':'
           + QByteArray::number(m_zustand->inode) + ':' + QByteArray::number(m_zustand->size) + ':'
           + QByteArray::number(m_zustand->modifiedNs) + ':' + QByteArray::number(m_zustand->changedNs) + '\t'
           + m_kopf.toHex();
}

bool Befundstand::gemerkt(Befund befund) const
{
    const QByteArray gesucht = zeile(befund);
    return !gesucht.isEmpty() && fruehereBefunde().contains(gesucht);
}

bool Befundstand::unveraendert() const
{
    return !m_kopf.isEmpty() && kopfUndGroesse(m_pfad) == m_kopf && os::fileState(m_pfad) == m_zustand;
}

bool Befundstand::wieBegonnen() const
{
    return !zeile(Befund::Angenommen).isEmpty() && unveraendert();
}

void Befundstand::merken(Befund befund) const
{
    if (wieBegonnen() && m_zustand->changedNs + ZeitkoernungNs < m_beginn)
        befundMerken(zeile(befund));
}

const QList<TableDef>* GepruefteTabellen(const QString& pfad)
{
    const std::optional<Gepruefte>& gepruefte = zuletztGepruefte();
    if (!gepruefte || gepruefte->pfad != pfad || !gepruefte->stand.unveraendert())
        return nullptr;
    return &gepruefte->tabellen;
}

bool BefundGetragen(const QString& pfad)
{
    return befundGetragen(pfad, pruefseiten(pfad));
}

void BeispielbetriebBefundeGeben(const QString& kopie, const QString& geliefert)
{
    const Befundstand stand(kopie);
    QByteArray stempel, inhalt;
    try {
        stempel = os::readWholeFile(os::joinPath(QFileInfo(geliefert).path(), QStringLiteral(".sample-farm")));
        inhalt = os::readWholeFile(kopie);
    } catch (const RuntimeError&) {
        return;   // no stamp, or the copy cannot be read: the farm is checked in full
    }
    if (stempel.trimmed().isEmpty() || BeispielbetriebStempel(inhalt) != stempel.trimmed())
        return;
    // The pages are those of the bytes compared only while the file has not changed since.
    const std::optional<SchemaPages> seiten = pruefseiten(kopie);
    if (!seiten || !stand.wieBegonnen())
        return;
    const QByteArray zeile = getrageneZeile(kopie, *seiten);
    getrageneBetriebe().prepend(zeile);
    if (getrageneBetriebe().size() > GemerkteBetriebe)
        getrageneBetriebe().removeLast();
    befundMerken(zeile);
}

QString BetriebsdateiMangel(const QString& pfad)
{
    if (!QFileInfo(pfad).isFile())
        return os::notAFile(pfad);
    if (QFileInfo(pfad).size() == 0)
        return betriebstext("leer");
    return Database::hasHotJournal(pfad) || mitProtokoll(pfad) ? mitJournalMangel(pfad) : gemerktOderGeprueft(pfad);
}

Betriebsdateifehler::Betriebsdateifehler(const QString& pfad, const QString& mangel)
    : RuntimeError(err::DbNotADatabase, betriebstext("keinbetrieb").arg(pfad, mangel))
    , m_mangel(mangel)
{
}

void BetriebsdateiPruefen(const QString& pfad)
{
    const QString mangel = BetriebsdateiMangel(pfad);
    if (!mangel.isEmpty())
        throw Betriebsdateifehler(pfad, mangel);
}

QString Sperrdatei(const QString& betriebspfad)
{
    return os::lockFileOf(QFileInfo(betriebspfad).absoluteFilePath());
}

void BetriebBelegen()
{
    const QString pfad = Betriebspfad();
    try {
        if (!belegterBetrieb().tryLock(Sperrdatei(pfad)))
            belegt(pfad);
    } catch (const RuntimeError& e) {
        if (e.number() != err::PermissionDenied)
            throw;
        // No other program can lock it there either.
        belegterBetrieb().release();
    }
}

void BetriebFreiPruefen(const QString& pfad)
{
    if (os::isLockedElsewhere(Sperrdatei(pfad)))
        belegt(pfad);
}

void BetriebsjournalErledigen(const QString& pfad)
{
    // Another program's write is its own to finish.
    BetriebFreiPruefen(pfad);
    if (Database::rollBackUnfinishedWrite(pfad))
        return;
    const QString journal = os::journalFileOf(pfad);
    // A journal that stays and that the engine passes over (empty or its header zero: a crash the moment it was
    // begun, a power loss, another program's PERSIST or TRUNCATE mode) is nothing to the file, which its last
    // finished write left whole: it goes alone, so that the step replaces the farm in one rename and a whole
    // farm stands under its name at every moment. Only a hot one that could not be played back leaves the file
    // half written; that goes with it.
    const bool halbGeschrieben = Database::hasHotJournal(pfad);
    try {
        // The file first: what cannot be removed stays as it was, the journal with it.
        if (halbGeschrieben)
            os::removeFile(pfad);
        os::removeFile(journal);
    } catch (const RuntimeError& e) {
        raise(err::PathFileAccessError,
              betriebstext("journal1").arg(journal, pfad, e.description()) + QLatin1Char(' ')
                  + betriebstext("journal2").arg(journal, pfad));
    }
}

void BetriebsdateiLoeschen(const QString& pfad)
{
    BetriebsjournalErledigen(pfad);
    if (os::nameExists(pfad))
        os::removeFile(pfad);
}

QString BetriebsmangelAus(const RuntimeError& fehler)
{
    const auto* refusal = dynamic_cast<const Betriebsdateifehler*>(&fehler);
    return refusal ? refusal->mangel() : QString();
}

} // namespace fq
