#pragma once

// What makes a file a farm database this program can open: the tables every start and switch reads
// (System with its one row, Allgemein, Einstellungenspeziell) and a version record that can be read. The
// engine's own check says "ok" for an empty file and for any healthy database of another kind; a restore, the
// start and a switch must not take such a file for a farm, or every later start would end on it.

#include "platform/os/FileState.h"
#include "platform/runtime/RuntimeError.h"
#include "resources/schema/SchemaCatalogue.h"

#include <QByteArray>
#include <QList>
#include <QString>

#include <optional>

namespace fq {

struct TableDef;

// Why the file is no farm this program can open, in one sentence; empty when it is one. Its schema is looked at
// too: a trigger, a view in a table's place, a program's table without its key, a field of another type or a
// schema too large to open refuses it (Schemamangel; the objects are counted on the file's pages first, so that
// such a file is refused at once). A file whose schema and version pages are byte for byte those of a farm this
// run accepted before is accepted again without another reading, and so is a farm an earlier run accepted while it
// is the same file in the same state (kept in the user's settings folder: its inode, size, times and header). A file beside a journal that a write cut short is judged as
// the journal's playback would leave it, on a copy of both: a file refused stays byte for byte, its journal with
// it. A file that is no
// database at all or is damaged raises 3031 as the engine reports it; one that cannot be read for another
// reason (held elsewhere, no permission, disk error) raises that error.
QString BetriebsdateiMangel(const QString& pfad);

// The refusal of BetriebsdateiPruefen: 3031 with the sentence that names the file and the reason, and the reason
// on its own, so that a message that repeats it never has to find it again in the sentence's words (a
// translation may put them in any order).
class Betriebsdateifehler : public RuntimeError {
public:
    Betriebsdateifehler(const QString& pfad, const QString& mangel);
    const QString& mangel() const { return m_mangel; }

private:
    QString m_mangel;
};

// Raises Betriebsdateifehler unless the file is a farm this program can open.
void BetriebsdateiPruefen(const QString& pfad);

// What an earlier run found about a farm file in the state it is in now: that the check accepted it, or that it
// holds everything the catalogue adds to a farm of its version (UpgradeSchritte's ErgaenzungenFehlen false).
// Both are kept in the file `Betriebsbefunde` of the user's settings folder, never beside the farm, so that a copy
// of a farm folder brings none along.
enum class Befund { Angenommen, Vollstaendig };

// The state of the farm file at `pfad` as a finding about it begins: its device and inode (a file moved into its
// place has others), size, times of modification and of status change (the latter the system sets at every write
// and no user sets back), its header (each commit of the engine changes its change counter, a change of the
// schema its schema cookie), and the program's schema version and the stamp of the catalogue it judges by, so that
// a build whose catalogue adds fields finds nothing of an earlier build's.
class Befundstand {
public:
    explicit Befundstand(const QString& pfad, QByteArray katalog = schema::catalogueStamp());

    // Whether an earlier run reached `befund` about the file in this very state.
    bool gemerkt(Befund befund) const;
    // Whether the file is still in the state taken at the beginning.
    bool unveraendert() const;
    // The same, and a state that findings can be kept for (a file whose state and header could be read).
    bool wieBegonnen() const;
    // Keeps `befund` for the state taken at the beginning, when the file is still in it and its last change lies
    // far enough before the beginning that a write within a file system's coarse times cannot have gone unseen.
    void merken(Befund befund) const;

private:
    QByteArray zeile(Befund befund) const;

    QString m_pfad;
    QByteArray m_katalog;
    qint64 m_beginn = 0;
    std::optional<os::FileState> m_zustand;
    QByteArray m_kopf;
};

// The sample farm the program folder's filling has just copied to `kopie` from `geliefert`: when the copy's bytes
// are those the build stamped beside the shipped one (".sample-farm", data/Beispielstempel.h, of the file whose
// check and comparison with the catalogue the build's tests prove: data/tests/BeispielbetriebTest.cpp), the copy at
// that place carries both findings for as long as its schema pages and its version record read as they do now, apart
// from what every write moves (platform/db/SchemaPages.h, pagesApartFromWrites): through the program's own writes of
// rows (the names the sample farm is given in the program's language) and into later runs (a line of
// `Betriebsbefunde`, by the program's version and the compiled catalogue), since both findings are read from those
// pages alone. A copy of other bytes (the shipped file or the copy changed since) or no stamp carries nothing: the
// farm is checked in full as any other.
void BeispielbetriebBefundeGeben(const QString& kopie, const QString& geliefert);
// Whether the file at `pfad` is such a copy of the sample farm, its pages as they read then.
bool BefundGetragen(const QString& pfad);

// The catalogue's tables of the farm file at `pfad` (their fields and indexes, an index without its fields) as
// this process's last check read them in accepting it, while the file is still in the state that check began in;
// null for another file, a changed one, or one accepted without a reading (its verdict kept). The comparison
// with the catalogue that follows the check in an opening reads the tables from here, not from the file again.
const QList<TableDef>* GepruefteTabellen(const QString& pfad);

// One farm, one program at a time. The program holds the lock of the farm that is current; another program
// (a second start on another program folder with the same data folder) then cannot make it current, and
// nothing replaces or removes a farm that another program holds.
//
// Takes the current farm (Betriebspfad()) for this program and lets go of the one held before. Raises 3051
// when another program holds it. A data folder where no lock file can be made (read-only) is used without.
void BetriebBelegen();
// The lock file of the farm file at `betriebspfad`: hidden beside it, under a name no farm file can have. A farm
// being made under another name (the takeover's copy) is held through the lock of the farm it becomes.
QString Sperrdatei(const QString& betriebspfad);
// Raises 3051 when another program holds the farm file at `pfad`.
void BetriebFreiPruefen(const QString& pfad);

// A journal goes with the file it lies beside, by name alone: every step that puts a file under a farm's name
// (restore, new farm, copy, takeover, reorganise) or removes the farm there calls this first for that name. A
// journal that a write cut short left beside the old farm is played back into it, so that the farm is whole up
// to the moment it goes; a hot one that cannot be played back (the file cannot be written) is removed together
// with that half-written file, which the step replaces or removes anyway. One the engine passes over (empty, its
// header zero) or whose file is gone is removed alone: the farm beside it is whole and stays under its name
// until the step replaces it in one rename. So no file ever comes to lie beside a journal that the engine would
// play into it. A journal beside a farm that stays is only ever played back (by every opening), never removed.
//
// Raises 3051 when another program holds the farm or a write to it is still going on; 75 naming the journal,
// with nothing changed, when anything but a plain file lies at its name (never opened) or when it cannot be
// removed (a read-only folder).
void BetriebsjournalErledigen(const QString& pfad);
// Removes the farm file at `pfad` and its journal (BetriebsjournalErledigen first).
void BetriebsdateiLoeschen(const QString& pfad);

// The reason of a refusal of BetriebsdateiPruefen, in the language of the check; empty for any other error.
QString BetriebsmangelAus(const RuntimeError& fehler);

} // namespace fq
