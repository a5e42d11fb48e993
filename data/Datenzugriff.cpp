/*
 * Opens, saves and deletes rows through bound data sources, and lets go of the farm file again.
 * Opening binds a query and leaves the recordset on a row, in edit mode or on a new row; the
 * caller then sets the fields and saving completes the pending change. Failures while opening pass
 * to the caller, whereas saving and deleting catch runtime errors, show a message and return
 * false. Unless folder and file are both given, the work goes to the current farm.
 */
#include "data/Datenzugriff.h"

#include "data/Datenpfad.h"
#include "data/Datenquellen.h"
#include "platform/db/Database.h"
#include "platform/db/Recordset.h"
#include "platform/forms/Application.h"
#include "platform/forms/Form.h"
#include "platform/runtime/Conversions.h"
#include "platform/runtime/ErrorTable.h"
#include "ui/Fensterwaechter.h"
#include "ui/Globals.h"
#include "ui/Texte.h"

namespace fq {

namespace {

bool leer(const QString& sql)
{
    return Trim(sql).isEmpty();
}

// Database and query must be set before Refresh, which reads with both.
void binden(DataSource& quelle, const QString& datenbank, const QString& sql, const QList<Variant>& werte)
{
    quelle.setDatabaseName(datenbank);
    quelle.setRecordSource(sql, werte);
    quelle.Refresh();
}

// The message of a failed table access: the sentence of the access (Allgemein, tabelle, its kind) naming the
// table, then the engine's words.
QString fehlerSatz(const char* art, const QString& tabelle, const RuntimeError& fehler)
{
    // text keys: Allgemein/tabelle//*
    return TextHolen(QStringLiteral("Allgemein"), QStringLiteral("tabelle"), QString(), QString::fromLatin1(art))
               .arg(tabelle)
         + QStringLiteral("\n\n") + fehler.description() + QStringLiteral(".");
}

// After a failed deletion the rows are back in the file; the recordset must show them again.
void zeilenNeuLesen(DataSource& quelle)
{
    try {
        quelle.Refresh();
    } catch (const RuntimeError&) {
        // The deletion's failure is reported already; a source that cannot be read again stays closed.
    }
}

} // namespace

// Turns the options into the mode words and the -1/0 flags of the overload below: Bearbeiten with
// ersteZeile set becomes "edit", -1, 0.
bool DatenOeffnen(const QString& tabelle, DataSource& quelle, const QString& sql, const OeffnenOptionen& o)
{
    const QString modus = o.modus == Oeffnen::Laden      ? QStringLiteral("load")
                          : o.modus == Oeffnen::Bearbeiten ? QStringLiteral("edit")
                                                            : QStringLiteral("add");
    return DatenOeffnen(tabelle, quelle, sql, modus, o.ersteZeile ? -1 : 0, o.letzteZeile ? -1 : 0, o.ordner,
                        o.datei, o.werte);
}

// False means there is nothing to work on: a blank query, an unknown mode word, or no rows for
// LOAD and EDIT. ADD also succeeds on an empty result. The source stays bound in each of these
// cases.
bool DatenOeffnen(const QString&, DataSource& quelle, const QString& sql, const QString& modus,
                  std::int16_t ersteZeile, std::int16_t letzteZeile, const QString& ordner, const QString& datei,
                  const QList<Variant>& werte)
{
    const QString datenbank = !ordner.isEmpty() && !datei.isEmpty() ? DateiImOrdner(ordner, datei) : Betriebspfad();
    binden(quelle, datenbank, sql, werte);
    if (leer(quelle.RecordSource()))
        return false;

    Recordset& rs = quelle.recordset();
    const bool zeilen = rs.RecordCount() > 0;
    if (zeilen) {
        // With both flags set the first row wins, since it is moved to last. For EDIT this decides
        // which row is changed.
        if (letzteZeile == -1)
            rs.MoveLast();
        if (ersteZeile == -1)
            rs.MoveFirst();
    }
    const QString wort = UCase(modus);
    if (wort == QLatin1String("LOAD")) {
        if (!zeilen)
            return false;
        // LOAD ends on the first row whatever the flags chose.
        rs.MoveLast();
        rs.MoveFirst();
        return true;
    }
    if (wort == QLatin1String("EDIT")) {
        if (!zeilen)
            return false;
        rs.Edit();
        return true;
    }
    if (wort == QLatin1String("ADD")) {
        rs.AddNew();
        return true;
    }
    return false;
}

// "-1" stands for no working year: no row, no such field, or a null in it.
QString ArbeitsjahrLaden()
{
    DataSource quelle;
    if (!DatenOeffnen(QStringLiteral("Einstellungenspeziell"), quelle, QStringLiteral("Select * from Einstellungenspeziell"),
                      OeffnenOptionen{}))
        return QStringLiteral("-1");
    Recordset& zeile = quelle.recordset();
    // A farm whose file could not take the field yet has no working year.
    if (zeile.fieldIndex(QStringLiteral("EinstellungJahr")) < 0)
        return QStringLiteral("-1");
    const Variant jahr = zeile[QStringLiteral("EinstellungJahr")].Value();
    // Exactly four characters come back: "2015/16" gives "2015", "15" is padded with two blanks.
    return jahr.isNull() ? QStringLiteral("-1") : Trim(jahr.toString()).left(4).leftJustified(4, QLatin1Char(' '));
}

// The result is false even for failures that FehlerMelden passes over without a message.
bool DatenSpeichern(Application& app, const QString& tabelle, DataSource& quelle)
{
    try {
        quelle.recordset().Update();
        return true;
    } catch (const RuntimeError& e) {
        FehlerMelden(app, tabelle, e, Fehlermodus::Speichern);
        return false;
    }
}

// Deletes every row the query yields, in the current farm only. A query without rows counts as
// success, a blank one does not.
bool DatenLoeschen(Application& app, const QString& tabelle, DataSource& quelle, const QString& sql,
                   const QList<Variant>& werte)
{
    try {
        binden(quelle, Betriebspfad(), sql, werte);
        if (leer(quelle.RecordSource()))
            return false;
        Recordset& rs = quelle.recordset();
        if (rs.RecordCount() > 0) {
            // From the last row backwards: the recordset then never closes a gap in its rows.
            Transaction alleOderKeine(quelle.database());
            rs.MoveLast();
            while (!rs.IsBOF()) {
                rs.Delete();
                rs.MovePrevious();
            }
            // Leaving the block by an exception skips this commit, so a failure halfway through
            // keeps all the rows.
            alleOderKeine.commit();
        }
        return true;
    } catch (const RuntimeError& e) {
        // The transaction has ended by the time the handler runs, so this reads the restored rows.
        zeilenNeuLesen(quelle);
        app.screen().setMousePointer(pointer::Default);
        app.MsgBox(fehlerSatz("loeschen", tabelle, e),
                   msg::Critical, FehlerTitel);
        return false;
    }
}

// True means the failure may be ignored and no message was shown; false means the user has been
// told and the mouse pointer is back to normal.
bool FehlerMelden(Application& app, const QString& tabelle, const RuntimeError& fehler, Fehlermodus modus)
{
    const int nummer = fehler.number();
    if (nummer == err::InvalidUseOfNull || nummer == err::InvalidPropertyValue || nummer == err::PropertyIsReadOnly)
        return true;

    const char* anfang = "laden";
    switch (modus) {
    case Fehlermodus::Laden:
        anfang = "laden";
        break;
    case Fehlermodus::Speichern:
        anfang = "speichern";
        break;
    case Fehlermodus::Loeschen:
        anfang = "speichernloeschen";
        break;
    case Fehlermodus::Teilung:
        anfang = "teilung";
        break;
    }
    app.MsgBox(fehlerSatz(anfang, tabelle, fehler), msg::Critical, FehlerTitel);
    app.screen().setMousePointer(pointer::Default);
    return false;
}

// With nurDiese at -1 only the given source is released, and a null one raises an error. Any other
// value releases the shared sources and ignores `quelle`.
void DatenbankFreigeben(Application& app, std::int16_t nurDiese, DataSource* quelle)
{
    if (nurDiese == -1) {
        if (!quelle)
            raise(err::ObjectVariableNotSet);
        quelle->release();
        return;
    }

    Hauptfensterquellen& haupt = Hauptdaten();
    for (DataSource* q : {&haupt.datallgemein, &haupt.datSystem, &haupt.datBenutzerkonto, &haupt.datTemp})
        q->release();

    // The farm window's pointers are followed only while such a window is open, and either may
    // still be null.
    if (FensterOffenPruefen(app, QStringLiteral("Betriebe"), QString(), nullptr, 0) == -1) {
        const Betriebsfensterquellen& betrieb = Betriebsfensterdaten();
        for (DataSource* q : {betrieb.datallgemein, betrieb.datEinSp})
            if (q)
                q->release();
    }

    for (const char* name : {"frmDaten", "frmAus9"})
        if (Form* versteckt = app.findForm(QString::fromLatin1(name)))
            versteckt->Unload();

    LLVerbindungenSchliessen();
}

} // namespace fq
