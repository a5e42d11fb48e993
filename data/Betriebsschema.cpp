#include "data/Betriebsschema.h"

#include "platform/db/Database.h"
#include "platform/runtime/ErrorTable.h"
#include "platform/runtime/RuntimeError.h"
#include "ui/Texte.h"
#include "resources/schema/SchemaCatalogue.h"

#include <QHash>

#include <algorithm>

namespace fq {

namespace {

// A text of the schema check's messages.
QString schematext(const char* eigenschaft)
{
    return TextHolen(QStringLiteral("Betriebsdatei"), QStringLiteral("Schema"), QString(),
                     QString::fromLatin1(eigenschaft));
}

// The type as the classic engine's table design names it, in the current language.
QString Datentyp(const FieldDef& feld)
{
    const auto typ = [](const char* name) {
        return TextHolen(QStringLiteral("Betriebsdatei"), QStringLiteral("Datentyp"), QString::fromLatin1(name),
                         QStringLiteral("text"));
    };
    if (feld.autoIncrement)
        return typ("AutoWert");
    switch (feld.type) {
    case FieldType::Boolean: return typ("JaNein");
    case FieldType::Byte: return QStringLiteral("Byte");
    case FieldType::Integer: return QStringLiteral("Integer");
    case FieldType::Long: return QStringLiteral("Long Integer");
    case FieldType::Currency: return typ("Waehrung");
    case FieldType::Single: return QStringLiteral("Single");
    case FieldType::Double: return QStringLiteral("Double");
    case FieldType::Date: return typ("Datum");
    case FieldType::Text: return QStringLiteral("Text");
    case FieldType::Memo: return QStringLiteral("Memo");
    case FieldType::LongBinary: return QStringLiteral("Long Binary");
    }
    return QString();
}

// What a field holds as the windows read it: a number of any width (truth values and dates are numbers), a text
// of any length, bytes (a geometry), or the key the engine numbers. Within a kind the value reads alike; another
// kind is another row.
enum class Feldart { Zahl, Text, Bytes, Schluessel };

Feldart Art(const FieldDef& feld)
{
    if (feld.autoIncrement)
        return Feldart::Schluessel;
    if (feld.type == FieldType::LongBinary)
        return Feldart::Bytes;
    return feld.type == FieldType::Text || feld.type == FieldType::Memo ? Feldart::Text : Feldart::Zahl;
}

// Every connection reads a file's whole schema as it opens it, at a cost that grows with the square of its
// objects, and the program opens a farm on several: a schema far beyond any farm's (a tool's tables by the hundred
// thousand) would make each opening take minutes.
constexpr qsizetype HoechsteObjektzahl = 20000;

// The catalogue's tables by the key of their names.
const QHash<QString, const schema::SchemaTable*>& Programmtabellen()
{
    static const QHash<QString, const schema::SchemaTable*> tabellen = [] {
        QHash<QString, const schema::SchemaTable*> alle;
        for (const schema::SchemaTable& tabelle : Schemakatalog().tables())
            alle.insert(nameKey(tabelle.name), &tabelle);
        return alle;
    }();
    return tabellen;
}

QString Triggermangel(const QStringList& trigger)
{
    if (trigger.isEmpty())
        return QString();
    if (trigger.size() == 1)
        return schematext("trigger").arg(trigger.front());
    return schematext("triggerweitere").arg(trigger.front(), QString::number(trigger.size() - 1));
}

QString Sichtmangel(const QStringList& sichten)
{
    for (const QString& sicht : sichten)
        if (Programmtabellen().contains(nameKey(sicht)))
            return schematext("sicht").arg(sicht);
    return QString();
}

// A table of the program's without its key has rows that nothing can name: the rows of other tables refer to
// them by it, and a row written then would have none. The engine cannot add a key to a table that has rows, so
// the upgrade cannot mend it, and a key made up for each row would tie other tables' rows to rows they never
// meant: the file is refused as it is.
QString Feldmangel(const QList<TableDef>& vorhandene)
{
    for (const TableDef& vorhanden : vorhandene) {
        const schema::SchemaTable& tabelle = *Programmtabellen().value(nameKey(vorhanden.name));
        for (const schema::SchemaField& soll : tabelle.fields) {
            const FieldDef* ist = vorhanden.field(soll.def.name);
            if (!ist && soll.def.autoIncrement)
                return schematext("schluessel").arg(soll.def.name, vorhanden.name);
            if (ist && Art(*ist) != Art(soll.def))
                return schematext("datentyp").arg(ist->name, vorhanden.name, Datentyp(*ist), Datentyp(soll.def));
        }
    }
    return QString();
}

} // namespace

QString Umfangmangel(qsizetype objekte)
{
    if (objekte <= HoechsteObjektzahl)
        return QString();
    return schematext("umfang").arg(QString::number(objekte), QString::number(HoechsteObjektzahl));
}

const schema::SchemaCatalogue& Schemakatalog()
{
    static const schema::SchemaCatalogue katalog = [] {
        try {
            return schema::SchemaCatalogue::load(schema::SchemaCatalogue::builtInFolder());
        } catch (const schema::SchemaFileError& e) {
            raise(err::FileNotFound, QString::fromStdString(e.what()));
        }
    }();
    return katalog;
}

QString Schemamangel(const Database& datenbank, const QStringList& unverzichtbar, QList<TableDef>* gelesen)
{
    const Database::SchemaSurvey schema =
        datenbank.surveySchema([](const QString& tabelle) { return Programmtabellen().contains(nameKey(tabelle)); });
    QString mangel = Umfangmangel(schema.objects);
    for (const QString& tabelle : unverzichtbar) {
        if (!mangel.isEmpty())
            break;
        if (std::none_of(schema.tables.begin(), schema.tables.end(),
                         [&](const TableDef& vorhanden) { return sameName(vorhanden.name, tabelle); }))
            mangel = TextHolen(QStringLiteral("Betriebsdatei"), QStringLiteral("Pruefung"), QString(),
                               QStringLiteral("tabellefehlt"))
                         .arg(tabelle);
    }
    if (mangel.isEmpty())
        mangel = Triggermangel(schema.triggers);
    if (mangel.isEmpty())
        mangel = Sichtmangel(schema.views);
    if (mangel.isEmpty())
        mangel = Feldmangel(schema.tables);
    if (gelesen)
        *gelesen = schema.tables;
    return mangel;
}

} // namespace fq
