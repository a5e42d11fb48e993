#include "data/Betriebsschema.h"

#include "platform/db/Database.h"
#include "platform/runtime/ErrorTable.h"
#include "platform/runtime/RuntimeError.h"
#include "ui/Texte.h"
#include "resources/schema/SchemaCatalogue.h"

#include <QSet>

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
    }
    return QString();
}

// What a field holds as the windows read it: a number of any width (truth values and dates are numbers), a text
// of any length, or the key the engine numbers. Within a kind the value reads alike; another kind is another row.
enum class Feldart { Zahl, Text, Schluessel };

Feldart Art(const FieldDef& feld)
{
    if (feld.autoIncrement)
        return Feldart::Schluessel;
    return feld.type == FieldType::Text || feld.type == FieldType::Memo ? Feldart::Text : Feldart::Zahl;
}

QString Triggermangel(const QStringList& trigger)
{
    if (trigger.isEmpty())
        return QString();
    if (trigger.size() == 1)
        return schematext("trigger").arg(trigger.front());
    return schematext("triggerweitere").arg(trigger.front(), QString::number(trigger.size() - 1));
}

QString Sichtmangel(const schema::SchemaCatalogue& katalog, const QStringList& sichten)
{
    if (sichten.isEmpty())
        return QString();
    QSet<QString> tabellen;
    for (const schema::SchemaTable& tabelle : katalog.tables())
        tabellen.insert(nameKey(tabelle.name));
    for (const QString& sicht : sichten)
        if (tabellen.contains(nameKey(sicht)))
            return schematext("sicht").arg(sicht);
    return QString();
}

QString Feldmangel(const schema::SchemaCatalogue& katalog, const Database& datenbank)
{
    for (const schema::SchemaTable& tabelle : katalog.tables()) {
        const std::optional<TableDef> vorhanden = datenbank.findTable(tabelle.name);
        if (!vorhanden)
            continue;
        for (const schema::SchemaField& soll : tabelle.fields) {
            const FieldDef* ist = vorhanden->field(soll.def.name);
            if (ist && Art(*ist) != Art(soll.def))
                return schematext("datentyp").arg(ist->name, vorhanden->name, Datentyp(*ist), Datentyp(soll.def));
        }
    }
    return QString();
}

} // namespace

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

QString Schemamangel(const Database& datenbank)
{
    const schema::SchemaCatalogue& katalog = Schemakatalog();
    QString mangel = Triggermangel(datenbank.triggerNames());
    if (mangel.isEmpty())
        mangel = Sichtmangel(katalog, datenbank.viewNames());
    if (mangel.isEmpty())
        mangel = Feldmangel(katalog, datenbank);
    return mangel;
}

} // namespace fq
