#include "reports/Relationaldruck.h"

#include "data/Datenpfad.h"
#include "data/Datenquellen.h"
#include "platform/db/Recordset.h"
#include "platform/forms/Application.h"
#include "platform/runtime/Conversions.h"
#include "reports/Berichtslauf.h"
#include "reports/Berichtsverbindungen.h"
#include "reports/frmAus9.h"
#include "ui/Texte.h"

#include <QHash>
#include <QSet>
#include <cmath>
#include <memory>

namespace fq {

namespace st = report::status;
using report::EntryType;

namespace {

report::ReportEngine& engine(Application& app) { return Berichtshost(app).ListLabel1(); }

// The sort orders registered per table: a project's sort that is none of them never reaches the rows.
QHash<QString, QSet<QString>>& sortierungen()
{
    static QHash<QString, QSet<QString>> liste;
    return liste;
}

Database& haupttabellen() { return LLVerbindungen()[0]; }
Database& eltern() { return LLVerbindungen()[1]; }
Database& untertabellen() { return LLVerbindungen()[2]; }

bool geheim(const QString& tabelle, const QString& spalte)
{
    return tabelle.compare(QLatin1String("Einstellungenspeziell"), Qt::CaseInsensitive) == 0
        && spalte.compare(QLatin1String("Emailadresse"), Qt::CaseInsensitive) == 0;
}

bool geheim(Field feld) { return geheim(feld.SourceTable(), feld.SourceField()); }

QString klammern(const QString& name) { return QLatin1Char('[') + name + QLatin1Char(']'); }

// "Kind.Spalte@Eltern.Spalte:" of a relation.
QString elternpraefix(const LLSchemaEintrag& r)
{
    return r.Kindtabelle + QLatin1Char('.') + r.Kindspalte + QLatin1Char('@') + r.Elterntabelle + QLatin1Char('.')
        + r.Elternspalte + QLatin1Char(':');
}

// The names beginning with a prefix, without its closing character.
QString muster(const QString& praefix) { return praefix.chopped(1) + QLatin1Char('*'); }

// The current row's value of a column as a key value: as text where the column holds texts.
Variant schluessel(Recordset& zeilen, const QString& spalte)
{
    Field feld = zeilen.Fields(spalte);
    const Variant wert = feld.Value();
    if (!wert.isNull() && !SqlWert(feld.fieldType()).isEmpty())
        return Variant(CStr(wert));
    return wert;
}

std::shared_ptr<Recordset> oeffnen(const Database& verbindung, const QString& sql, const QList<Variant>& werte = {})
{
    return verbindung.openClientRecordset(sql, werte);
}

// A sort the run registered for the table is applied; any other text of the project is listed among its faults.
void sortieren(Application& app, Recordset& zeilen, const QString& tabelle, const QString& sortierung)
{
    if (sortierung.isEmpty())
        return;
    if (sortierungen().value(tabelle).contains(sortierung)) {
        zeilen.setSort(sortierung);
        return;
    }
    engine(app).addProblem(QStringLiteral("Unbekannte Sortierung \u201e%1\u201c der Tabelle \u201e%2\u201c")
                               .arg(sortierung, tabelle));
}

// The rows printed after a page step while they do not fit; returns the status of the last call.
int wiederholen(Application& app, int (report::ReportEngine::*aufruf)())
{
    report::ReportEngine& e = engine(app);
    int status = LLAufzeichnen(e, (e.*aufruf)());
    while (status == st::RepeatOnNewPage) {
        LLAufzeichnen(e, e.pageStep());
        status = LLAufzeichnen(e, (e.*aufruf)());
    }
    return status;
}

// The start of the job for the action; the status of the first call that failed, else 0.
int starten(Application& app, std::int16_t aktion, const QString& exportname)
{
    report::ReportEngine& e = engine(app);
    const auto ziel = aktion == 1 ? report::Destination::Printer : report::Destination::Preview;
    LLErgebnis = std::int16_t(e.printWithBoxStart(LLProjektPfad, ziel, LLFortschrittText));
    if (LLErgebnis != 0)
        return LLErgebnis;
    const QString format = LLFormat(aktion);
    if (format.isEmpty()) {
        if (aktion != 1)
            LLErgebnis = std::int16_t(e.setOutputFormat(QStringLiteral("PRV")));
        return LLErgebnis;
    }
    LLErgebnis = std::int16_t(LLExportEinstellen(e, exportname, format));
    return LLErgebnis;
}

void fehlermelden(Application& app, const QString& element, int status)
{
    // text keys: LL/*//
    app.MsgBox(TextHolen(QStringLiteral("LL"), element) + QStringLiteral("\r\n")
                   + TextHolen(QStringLiteral("LL"), QStringLiteral("FehlerNr")) + QLatin1Char(' ') + QString::number(status),
               msg::OKOnly, app.title());
}

// Every way out of a run releases the print connections; the next press of a print button opens them again.
struct Freigabe {
    ~Freigabe() { LLVerbindungenSchliessen(); }
};

// The fields of the rows the current row refers to, and of the rows those refer to, where the project uses them.
void elternzeilen(Application& app, Recordset& zeilen, const QString& tabelle)
{
    report::ReportEngine& e = engine(app);
    const auto& relationen = LLRelationen();
    for (const LLSchemaEintrag& j : relationen) {
        if (j.Kindtabelle != tabelle)
            continue;
        const QString praefix = elternpraefix(j);
        const Variant wert = schluessel(zeilen, j.Kindspalte);
        if (e.isFieldUsed(muster(praefix))) {
            auto zeile = oeffnen(eltern(), QStringLiteral("SELECT * FROM %1 WHERE %2 = ?")
                                               .arg(klammern(j.Elterntabelle), klammern(j.Elternspalte)),
                                 {wert});
            AdoDatensatzUebergeben(app, *zeile, praefix, true);
        }
        for (const LLSchemaEintrag& k : relationen) {
            if (k.Kindtabelle != j.Elterntabelle)
                continue;
            const QString grosseltern = praefix + elternpraefix(k);
            if (!e.isFieldUsed(muster(grosseltern)))
                continue;
            auto zeile = oeffnen(eltern(), QStringLiteral("SELECT %2.* FROM %1 INNER JOIN %2 ON %1.%3 = %2.%4 "
                                                          "WHERE %1.%5 = ?")
                                               .arg(klammern(j.Elterntabelle), klammern(k.Elterntabelle),
                                                    klammern(k.Kindspalte), klammern(k.Elternspalte),
                                                    klammern(j.Elternspalte)),
                                 {wert});
            AdoDatensatzUebergeben(app, *zeile, grosseltern, true);
        }
    }
}

} // namespace

QString SqlWert(FieldType typ)
{
    return typ == FieldType::Text || typ == FieldType::Memo ? QStringLiteral("'") : QString();
}

void AdoFeldnamenRegistrieren(Application& app, Recordset& zeilen, const QString& tabelle)
{
    report::ReportEngine& e = engine(app);
    for (int i = 0; i < zeilen.FieldCount(); ++i) {
        Field feld = zeilen.Fields(i);
        if (geheim(tabelle, feld.Name()))
            continue;
        const QString spalte = feld.Name();
        for (const auto& [richtung, zeichen] : {std::pair{" ASC", " [+]"}, std::pair{" DESC", " [-]"}}) {
            const QString id = spalte + QLatin1String(richtung);
            e.dbAddTableSortOrder(tabelle, id, spalte + QLatin1String(zeichen));
            sortierungen()[tabelle].insert(id);
        }
    }
}

void AdoDatensatzUebergeben(Application& app, Recordset& zeilen, const QString& praefix, bool nurBenutzte)
{
    report::ReportEngine& e = engine(app);
    if (nurBenutzte && !praefix.isEmpty() && !e.isFieldUsed(muster(praefix)))
        return;
    if (zeilen.IsEOF())
        return;
    for (int i = 0; i < zeilen.FieldCount(); ++i) {
        Field feld = zeilen.Fields(i);
        if (geheim(feld))
            continue;
        const QString name = praefix + feld.SourceField();
        if (nurBenutzte && !e.isFieldUsed(name))
            continue;
        const Variant wert = feld.Value();
        EntryType typ = EntryType::Number;
        switch (feld.fieldType()) {
        case FieldType::Text:
        case FieldType::Memo: typ = EntryType::Text; break;
        case FieldType::Date: typ = EntryType::Date; break;
        case FieldType::Boolean: typ = EntryType::Boolean; break;
        default: break;
        }
        QString inhalt;
        if (wert.isNull() || wert.isEmpty())
            inhalt = QStringLiteral("(NULL)");
        else if (typ == EntryType::Date)
            // The day serial to single precision, as the engine reads dates.
            inhalt = CStr(Variant(float(wert.toDate().serial)));
        else if (typ == EntryType::Boolean)
            inhalt = wert.toBool() ? QStringLiteral(".T.") : QStringLiteral(".F.");
        else
            inhalt = CStr(wert);
        e.defineField(name, inhalt, typ);
    }
}

void LLTabellenRegistrieren(Application& app, Berichtsformular&)
{
    report::ReportEngine& e = engine(app);
    const Database schema = Database::open(Betriebspfad());
    sortierungen().clear();
    e.reset();
    e.dbAddTable(QString(), QString());
    for (const LLSchemaEintrag& t : LLTabellen()) {
        e.dbAddTable(t.Tabelle, QString());
        auto zeilen = oeffnen(schema, t.Abfrage);
        AdoDatensatzUebergeben(app, *zeilen, t.Tabelle + QLatin1Char('.'), false);
        AdoFeldnamenRegistrieren(app, *zeilen, t.Tabelle);
    }
    const auto& relationen = LLRelationen();
    for (const LLSchemaEintrag& j : relationen) {
        e.dbAddTableRelation(j.Kindtabelle, j.Elterntabelle, j.RelationsName, QString());
        const QString praefix = elternpraefix(j);
        AdoDatensatzUebergeben(app, *oeffnen(schema, j.Abfrage), praefix, false);
        for (const LLSchemaEintrag& k : relationen)
            if (k.Kindtabelle == j.Elterntabelle)
                AdoDatensatzUebergeben(app, *oeffnen(schema, k.Abfrage), praefix + elternpraefix(k), false);
    }
}

void LLRelationalDesigner(Application& app, Berichtsformular& formular)
{
    const Freigabe freigabe;
    LLDesignerOeffnen(app, formular, {});
}

int UntertabellenDrucken(Application& app, bool unterebene, Recordset& zeilen, std::int16_t index,
                         const QString& sortierung, std::int16_t zaehler, Berichtsformular& formular)
{
    report::ReportEngine& e = engine(app);
    const QString tabelle = unterebene ? LLRelationen()[size_t(index)].Kindtabelle
                                       : LLTabellen()[size_t(index)].Tabelle;
    const int gesamt = zeilen.RecordCount();
    const double anteil = std::nearbyint(100.0 / double(std::max(1, e.dbRootTableCount())));
    int position = 0;
    if (zeilen.RecordCount() > 0)
        zeilen.MoveFirst();
    for (; !zeilen.IsEOF(); zeilen.MoveNext()) {
        ++position;
        if (!unterebene)
            e.setBoxText(LLFortschrittText,
                         int(std::nearbyint(anteil * (double(position) / double(gesamt)) + anteil * zaehler)));
        AdoDatensatzUebergeben(app, zeilen, tabelle + QLatin1Char('.'), true);
        elternzeilen(app, zeilen, tabelle);
        int status = wiederholen(app, &report::ReportEngine::printFields);
        if (status == st::UserAborted) {
            e.printEnd();
            return st::UserAborted;
        }
        while (status == st::TableChanged) {
            const QString sortiert = e.currentTableSortOrder();
            const std::int16_t r = RelationSuchen(e.currentTableRelation());
            if (r < 0) {
                // The project names a relation this farm does not have: the child table prints no rows.
                e.addProblem(QStringLiteral("Unbekannte Relation \u201e%1\u201c").arg(e.currentTableRelation()));
                status = wiederholen(app, &report::ReportEngine::printFieldsEnd);
                continue;
            }
            const LLSchemaEintrag& rel = LLRelationen()[size_t(r)];
            auto kinder = oeffnen(untertabellen(), QStringLiteral("SELECT * FROM %1 WHERE %2 = ?")
                                                       .arg(klammern(rel.Kindtabelle), klammern(rel.Kindspalte)),
                                  {schluessel(zeilen, rel.Elternspalte)});
            sortieren(app, *kinder, rel.Kindtabelle, sortiert);
            status = UntertabellenDrucken(app, true, *kinder, r, sortiert, 0, formular);
            if (status == st::UserAborted)
                return st::UserAborted;
        }
    }
    return wiederholen(app, &report::ReportEngine::printFieldsEnd);
}

void LLRelationalDrucken(Application& app, Berichtsformular& formular, std::int16_t aktion,
                         const QString& exportname, const LLTabellenfilter& filter, std::int16_t& kopien)
{
    if (kopien == 0)
        kopien = 1;
    const Freigabe freigabe;
    report::ReportEngine& e = engine(app);
    const std::int16_t anzahl = kopien;
    for (std::int16_t kopie = 1; kopie <= anzahl; ++kopie) {
        LLTabellenRegistrieren(app, formular);
        if (const int status = starten(app, aktion, exportname); status != 0) {
            e.cancelJob();
            fehlermelden(app, QStringLiteral("Start"), status);
            return;
        }
        if (aktion == 3)
            LLErgebnis = std::int16_t(LLAufzeichnen(e, e.printOptionsDialog(QStringLiteral("Druckoptionen"))));
        if (LLErgebnis == st::UserAborted) {
            e.printEnd();
            return;
        }
        const QString format = e.outputFormat();
        while (LLAufzeichnen(e, e.pageStep()) == st::RepeatOnNewPage) {
        }
        std::int16_t zaehler = 0;
        int status = st::Ok;
        if (e.dbRootTableCount() >= 1) {
            do {
                const QString tabelle = e.currentTable();
                const QString sortiert = e.currentTableSortOrder();
                const std::int16_t index = TabelleSuchen(tabelle);
                if (index < 0) {
                    // A table this farm does not have prints no rows; the walk goes on after it.
                    e.addProblem(QStringLiteral("Unbekannte Tabelle \u201e%1\u201c").arg(tabelle));
                    status = wiederholen(app, &report::ReportEngine::printFieldsEnd);
                    ++zaehler;
                    continue;
                }
                QString sql = LLTabellen()[size_t(index)].Abfrage;
                if (filter.modus == LLTabellenfilter::Modus::Angehaengt && filter.tabelle == tabelle)
                    sql += filter.bedingung;
                auto zeilen = oeffnen(haupttabellen(), sql);
                sortieren(app, *zeilen, tabelle, sortiert);
                status = UntertabellenDrucken(app, false, *zeilen, index, sortiert, zaehler, formular);
                ++zaehler;
            } while (status == st::TableChanged);
        }
        if (status == st::UserAborted)
            return;
        LLAufzeichnen(e, e.printEnd());
        if (format == QLatin1String("PRV")) {
            LLErgebnis = std::int16_t(e.previewDisplay(LLProjektPfad));
            if (LLErgebnis != 0)
                fehlermelden(app, QStringLiteral("Vorschau"), LLErgebnis);
        }
        LLErgebnis = std::int16_t(e.previewDeleteFiles(LLProjektPfad));
    }
}

} // namespace fq
