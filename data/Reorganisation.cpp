#include "data/Reorganisation.h"

#include "data/Betriebsdatei.h"
#include "data/Datenpfad.h"
#include "data/Rechenhilfen.h"
#include "platform/db/Database.h"
#include "platform/db/DbErrors.h"
#include "platform/db/Recordset.h"
#include "platform/forms/Application.h"
#include "platform/os/FileSystem.h"
#include "platform/runtime/Conversions.h"
#include "platform/runtime/ErrorTable.h"
#include "platform/runtime/RuntimeError.h"
#include "ui/Globals.h"
#include "ui/Texte.h"

#include <QFileInfo>

#include <algorithm>

namespace fq {

namespace {

const QString Sicherungsdatei = QStringLiteral("DATEN.SIC");

// A text of the reorganisation's messages.
QString reorgtext(const char* eigenschaft)
{
    return TextHolen(QStringLiteral("Reorganisation"), QStringLiteral("Betrieb"), QString(),
                     QString::fromLatin1(eigenschaft));
}

// The row count of every table, by name: what a complete copy must hold alike. The compaction writes the tables
// in an order of its own (a user's full-text or spatial index comes after the tables that hold its entries), so
// the file order is not compared.
QList<std::pair<QString, int>> inhalt(const Database& db)
{
    QList<std::pair<QString, int>> tabellen;
    for (const QString& name : db.tableNames()) {
        auto rs = db.openRecordset(QStringLiteral("Select Count(*) As Anzahl from [") + name + QLatin1Char(']'));
        tabellen.append({UCase(name), CLng(rs->Fields(0).Value())});
    }
    std::sort(tabellen.begin(), tabellen.end());
    return tabellen;
}

// The compacted copy must hold every table with all its rows before it replaces the farm file. A copy that
// cannot be read is a failure of the copy, not damage of the farm database.
void kopiePruefen(const QString& betrieb, const QString& kopie)
{
    const OpenOptions nurLesen{true, true};
    const auto erwartet = inhalt(Database::open(betrieb, nurLesen));
    bool vollstaendig = false;
    try {
        vollstaendig = inhalt(Database::open(kopie, nurLesen)) == erwartet;
    } catch (const RuntimeError&) {
    }
    if (!vollstaendig)
        raise(err::DbDiskIo, reorgtext("kopie").arg(kopie));
}

void abbruchMelden(Application& app)
{
    app.MsgBox(reorgtext("abbruch"), msg::Exclamation, InfoTitel);
}

} // namespace

void ReorganisationsfehlerMelden(Application& app, const RuntimeError& fehler)
{
    const int nummer = fehler.number();
    if (nummer == err::DbNotADatabase) {
        app.MsgBox(reorgtext("beschaedigt").arg(BetriebDatei),
                   msg::Critical, FehlerTitel);
        StammdatenbetriebVormerkenUndBeenden();
    }
    Sanduhr(app, 0);
    if (nummer == err::DiskFull || nummer == err::DbDiskFull) {
        app.MsgBox(reorgtext("voll"), msg::Critical, FehlerTitel);
        abbruchMelden(app);
        app.MsgBox(reorgtext("platz"),
                   msg::Information, InfoTitel);
        return;
    }
    app.MsgBox(reorgtext("fehler1").arg(Trim(BetriebDatei)) + QLatin1Char('\n') + reorgtext("fehler2").arg(Trim(DatenPfad))
                   + QLatin1Char('\n') + fehler.description(),
               msg::Critical, InfoTitel);
    abbruchMelden(app);
}

void BetriebReorganisieren(Application& app, std::int16_t& abgebrochen)
{
    Sanduhr(app, -1);
    abgebrochen = 0;
    const QString betrieb = Betriebspfad();
    const QString kopie = os::joinPath(DatenPfad, Sicherungsdatei);
    try {
        if (DateiVorhanden(DatenPfad, Sicherungsdatei))
            os::removeFile(DateiImOrdner(DatenPfad, Sicherungsdatei));
        // The compacted copy needs as much room as the farm file: a data folder without it is a full disk, also
        // while another window still holds the farm, so that the user learns first what must be made.
        if (const auto frei = os::freeDiskSpace(DatenPfad); frei && *frei < QFileInfo(betrieb).size())
            raise(err::DiskFull);
        // Replacing a file that a connection of the program still has open would leave that connection writing
        // into the replaced file.
        if (Database::isHeld(betrieb))
            raiseDb(err::DbFileInUse, betrieb);
        // Nor may another program have it open: its later saves would go into the replaced file.
        BetriebFreiPruefen(betrieb);
        {
            // On a large farm both take minutes; a signal to end stops them with the farm file untouched.
            const LongStep lang;
            Database::compact(betrieb, kopie);
            kopiePruefen(betrieb, kopie);
        }
        BetriebsjournalErledigen(betrieb);
        os::copyFile(kopie, betrieb);
    } catch (const RuntimeError& e) {
        ReorganisationsfehlerMelden(app, e);
        abgebrochen = 1;
        return;
    }
    Sanduhr(app, 0);
    app.MsgBox(reorgtext("fertig").arg(Trim(BetriebDatei)),
               msg::Information, InfoTitel);
}

} // namespace fq
