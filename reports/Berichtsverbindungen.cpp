#include "reports/Berichtsverbindungen.h"

#include "data/Datenpfad.h"
#include "data/Datenquellen.h"
#include "platform/db/Database.h"
#include "platform/db/Recordset.h"
#include "platform/runtime/Conversions.h"

namespace fq {

namespace {

std::vector<LLSchemaEintrag>& tabellen()
{
    static std::vector<LLSchemaEintrag> liste;
    return liste;
}

std::vector<LLSchemaEintrag>& relationen()
{
    static std::vector<LLSchemaEintrag> liste;
    return liste;
}

QString text(Recordset& rs, const char* feld) { return CStr(rs.Fields(QString::fromLatin1(feld)).Value()); }

QString abfrage(const QString& tabelle) { return QStringLiteral("SELECT * FROM [") + tabelle + QLatin1Char(']'); }

template <class Liste> std::int16_t suchen(const Liste& liste, QString LLSchemaEintrag::*feld, const QString& name)
{
    for (size_t i = 0; i < liste.size(); ++i)
        if (liste[i].*feld == name)
            return std::int16_t(i);
    return -1;
}

} // namespace

const std::vector<LLSchemaEintrag>& LLTabellen() { return tabellen(); }
const std::vector<LLSchemaEintrag>& LLRelationen() { return relationen(); }

void SchemaLesen()
{
    tabellen().clear();
    relationen().clear();
    const Database schema = Database::open(Betriebspfad());
    auto zeilen = schema.schemaTables();
    for (; !zeilen->IsEOF(); zeilen->MoveNext()) {
        const QString name = text(*zeilen, "TABLE_NAME");
        if (name.startsWith(QLatin1String("MSys")) || name.startsWith(QLatin1String("sqlite_"))
            || text(*zeilen, "TABLE_TYPE") != QLatin1String("TABLE"))
            continue;
        LLSchemaEintrag e;
        e.Tabelle = name;
        e.Abfrage = abfrage(name);
        tabellen().push_back(e);
    }
    auto schluessel = schema.schemaForeignKeys();
    for (; !schluessel->IsEOF(); schluessel->MoveNext()) {
        LLSchemaEintrag e;
        e.Kindtabelle = text(*schluessel, "FK_TABLE_NAME");
        e.Kindspalte = text(*schluessel, "FK_COLUMN_NAME");
        e.Elterntabelle = text(*schluessel, "PK_TABLE_NAME");
        e.Elternspalte = text(*schluessel, "PK_COLUMN_NAME");
        e.RelationsName = e.Elterntabelle + QLatin1Char('2') + e.Kindtabelle;
        e.Abfrage = abfrage(e.Elterntabelle);
        relationen().push_back(e);
    }
}

void LLVerbindungenOeffnen()
{
    SchemaLesen();
    for (Database& verbindung : LLVerbindungen())
        verbindung = Database::open(Betriebspfad());
}

std::int16_t TabelleSuchen(const QString& tabelle) { return suchen(tabellen(), &LLSchemaEintrag::Tabelle, tabelle); }

std::int16_t RelationSuchen(const QString& relation)
{
    return suchen(relationen(), &LLSchemaEintrag::RelationsName, relation);
}

} // namespace fq
