#include "data/UpgradeSchritte.h"

#include "data/Betriebsdatei.h"
#include "data/Betriebsschema.h"
#include "data/DatenbankAnpassen.h"
#include "data/Datenpfad.h"
#include "data/Datenquellen.h"
#include "data/Datenzugriff.h"
#include "data/UpgradeKorrekturen.h"
#include "platform/db/Database.h"
#include "platform/db/Recordset.h"
#include "platform/runtime/ErrorTable.h"
#include "platform/runtime/RuntimeError.h"
#include "resources/schema/BuiltinRows.h"
#include "resources/schema/SchemaCatalogue.h"
#include "ui/Globals.h"

#include <QHash>

#include <algorithm>
#include <functional>
#include <utility>
#include <optional>

namespace fq {

namespace {

// What the catalogue the templates were made from records for `version`: new tables whole, new fields appended to the older tables in
// catalogue order, their indexes, then the relations (which need the tables in place).
void SchemaErgaenzen(Database& db, int version)
{
    const schema::SchemaCatalogue& katalog = Schemakatalog();
    for (const schema::SchemaTable& tabelle : katalog.tables()) {
        if (tabelle.since == version) {
            db.createTable(tabelle.definitionAt(version));
            continue;
        }
        if (tabelle.since > version)
            continue;
        for (const schema::SchemaField& feld : tabelle.fields) {
            if (feld.since == version)
                db.addField(tabelle.name, feld.def);
        }
        for (const schema::SchemaIndex& index : tabelle.indexes) {
            if (index.since == version)
                db.createIndex(tabelle.name, index.def);
        }
    }
    for (const schema::SchemaRelation& relation : katalog.relations()) {
        if (relation.since == version)
            db.createRelation(relation.def);
    }
}

// The built-in rows that join at `version` (the general BBCH scale at 19), as a farm made at that version holds them.
void EingebauteZeilenErgaenzen(Database& db, int version)
{
    static const schema::BuiltinRows zeilen = schema::BuiltinRows::load(
        schema::SchemaCatalogue::builtInFolder() + QStringLiteral("/builtin-rows.tsv"), Schemakatalog());
    zeilen.insertAddedAt(db, Schemakatalog(), version);
}

// Every row of the table, built-in and inactive ones included, through the scratch data source.
void ZeilenKorrigieren(const Datenkorrektur& korrektur)
{
    DataSource& quelle = Hauptdaten().datTemp;
    if (!DatenOeffnen(korrektur.tabelle, quelle, QStringLiteral("Select * from ") + korrektur.tabelle, QStringLiteral("edit"), -1, -1))
        return;
    Recordset& zeilen = quelle.recordset();
    const int anzahl = zeilen.RecordCount();
    for (int i = 0; i < anzahl && !zeilen.IsEOF(); ++i) {
        zeilen.Edit();
        korrektur.zeileSetzen(zeilen);
        zeilen.Update();
        zeilen.MoveNext();
    }
}

} // namespace

namespace {

struct Ergaenzungen {
    QList<std::pair<QString, FieldDef>> felder;
    QList<std::pair<QString, IndexDef>> indizes;
    bool leer() const { return felder.isEmpty() && indizes.isEmpty(); }
};

// What the current layout holds and the farm file lacks without a row being different: the fields that joined a
// table after farms of the current version were made (empty in the row, which every reader takes as off or 0),
// in catalogue order, and the search indexes (added after the fields they name). `vorhandene` gives the farm's
// table of a name as the file holds it, none where it has no such table.
Ergaenzungen FehlendeErgaenzungen(const std::function<std::optional<TableDef>(const QString& name)>& vorhandene)
{
    Ergaenzungen fehlend;
    for (const schema::SchemaTable& tabelle : Schemakatalog().tables()) {
        const std::optional<TableDef> vorhanden = vorhandene(tabelle.name);
        if (!vorhanden)
            continue;
        const TableDef aktuell = tabelle.definitionAt(schema::CurrentVersion);
        for (const FieldDef& feld : aktuell.fields) {
            if (!vorhanden->field(feld.name))
                fehlend.felder.append({tabelle.name, feld});
        }
        for (const IndexDef& index : aktuell.indexes) {
            if (index.unique)
                continue;
            const bool da = std::any_of(vorhanden->indexes.begin(), vorhanden->indexes.end(),
                                        [&](const IndexDef& i) { return i.name.compare(index.name, Qt::CaseInsensitive) == 0; });
            if (!da)
                fehlend.indizes.append({tabelle.name, index});
        }
    }
    return fehlend;
}

// The farm's tables by name: those the opening's check has just read, while the file is as it was then, else
// those of the file.
std::function<std::optional<TableDef>(const QString& name)> vorhandeneTabellen(const QString& pfad)
{
    if (const QList<TableDef>* gelesen = GepruefteTabellen(pfad)) {
        QHash<QString, TableDef> nachName;
        for (const TableDef& tabelle : *gelesen)
            nachName.insert(nameKey(tabelle.name), tabelle);
        return [nachName](const QString& name) -> std::optional<TableDef> {
            const auto tabelle = nachName.constFind(nameKey(name));
            return tabelle == nachName.cend() ? std::nullopt : std::optional<TableDef>(*tabelle);
        };
    }
    return [datenbank = Database::open(pfad)](const QString& name) { return datenbank.findTable(name); };
}

} // namespace

bool ErgaenzungenFehlen()
{
    // The comparison reads the whole catalogue, a sixth of a start: a farm an earlier opening found complete, in
    // this very state and by this very catalogue, is complete still.
    const Befundstand stand(Betriebspfad());
    if (stand.gemerkt(Befund::Vollstaendig))
        return false;
    if (BefundGetragen(Betriebspfad())) {
        stand.merken(Befund::Vollstaendig);
        return false;
    }
    const bool fehlen = !FehlendeErgaenzungen(vorhandeneTabellen(Betriebspfad())).leer();
    if (!fehlen)
        stand.merken(Befund::Vollstaendig);
    return fehlen;
}

void ErgaenzungenAnbringen()
{
    Database datenbank = Database::open(Betriebspfad());
    Transaction alleOderKeine(datenbank);
    const Ergaenzungen fehlend =
        FehlendeErgaenzungen([&datenbank](const QString& name) { return datenbank.findTable(name); });
    for (const auto& [tabelle, feld] : fehlend.felder)
        datenbank.addField(tabelle, feld);
    for (const auto& [tabelle, index] : fehlend.indizes)
        datenbank.createIndex(tabelle, index);
    alleOderKeine.commit();
}

bool AnpassungsschrittAusfuehren(Application& app, int schritt)
{
    Database datenbank = Database::open(Betriebspfad());
    // The data sources of the step share this connection, so the transaction holds their writes too.
    Transaction ganzOderGarNicht(datenbank);
    try {
        SchemaErgaenzen(datenbank, schritt + 1);
        EingebauteZeilenErgaenzen(datenbank, schritt + 1);
        if (const Datenkorrektur* korrektur = DatenkorrekturVon(schritt))
            ZeilenKorrigieren(*korrektur);
        if (!VersionSpeichern(app, 1)) {
            DatenbankVersion = std::int16_t(schritt);
            return false;
        }
        ganzOderGarNicht.commit();
    } catch (...) {
        DatenbankVersion = std::int16_t(schritt);
        throw;
    }
    return true;
}

} // namespace fq
