#include "data/EppoVorschlag.h"

#include "data/Betriebsschema.h"
#include "data/Datenpfad.h"
#include "platform/db/Database.h"
#include "platform/db/Recordset.h"
#include "platform/runtime/RuntimeError.h"
#include "platform/runtime/Variant.h"
#include "resources/schema/BuiltinRows.h"
#include "resources/schema/RowNames.h"
#include "ui/Globals.h"

#include <QHash>

namespace fq {

namespace {

const QString Merkfeld = QStringLiteral("EPPOAngeboten");

// The codes of the shipped reference crops by their German name: the crops' rows of reference-rows.tsv, whose
// name and code cells stand on one line.
QHash<QString, QString> referenzcodes()
{
    const schema::BuiltinRows zeilen = schema::BuiltinRows::load(
        schema::SchemaCatalogue::builtInFolder() + QStringLiteral("/reference-rows.tsv"), Schemakatalog());
    QHash<int, QString> namen;
    QHash<int, QString> codes;
    for (const schema::BuiltinRows::TextValue& zelle : zeilen.texts()) {
        if (zelle.table != QStringLiteral("Kulturen"))
            continue;
        if (zelle.field == QStringLiteral("bezeichnung"))
            namen.insert(zelle.line, zelle.text.trimmed());
        else if (zelle.field == QStringLiteral("EPPOCode") && !zelle.text.trimmed().isEmpty())
            codes.insert(zelle.line, zelle.text.trimmed());
    }
    QHash<QString, QString> nachName;
    for (auto it = codes.cbegin(); it != codes.cend(); ++it)
        if (const QString name = namen.value(it.key()); !name.isEmpty())
            nachName.insert(name, it.value());
    return nachName;
}

// Whether the farm holds the mark of an offer answered, or has no field to keep one (a farm the field could not
// be added to at its opening): either way there is nothing to offer now. Read past the catalogue, so that the
// opening of a farm that has answered costs one statement.
bool nichtZuBieten(const Database& db)
{
    for (const auto& [feld, wert] : db.firstRow(QStringLiteral("System")))
        if (feld.compare(Merkfeld, Qt::CaseInsensitive) == 0)
            return !wert.isNull() && !wert.isEmpty() && wert.toDouble() != 0;
    return true;
}

bool ohneCode(const Variant& code) { return code.isNull() || code.toString().trimmed().isEmpty(); }

} // namespace

std::vector<EppoVorschlag> EppoVorschlaegeLesen(const QString& pfad)
{
    // The program holds the farm open: its connection serves.
    const Database db = Database::open(pfad);
    std::vector<EppoVorschlag> vorschlaege;
    if (nichtZuBieten(db))
        return vorschlaege;
    static const QHash<QString, QString> codes = referenzcodes();
    static const schema::RowNames namen = schema::RowNames::load(schema::RowNames::builtInPath());
    auto rs = db.openRecordset(QStringLiteral("Select Lnummer, bezeichnung, EPPOCode From Kulturen Where Aktiv <> -1 "
                                              "Order By nummer, Lnummer"),
                               {}, RecordsetType::ForwardOnly);
    for (; !rs->IsEOF(); rs->MoveNext()) {
        if (!ohneCode(rs->Fields(2).Value()))
            continue;
        const QString name = rs->Fields(1).Value().toString().trimmed();
        const QString code = codes.value(namen.inLanguage(name, 0).value_or(name));
        if (!code.isEmpty())
            vorschlaege.push_back({rs->Fields(0).Value().toLong(), name, code});
    }
    return vorschlaege;
}

void EppoVorschlaegeBeantworten(const QString& pfad, const std::vector<EppoVorschlag>& angenommen)
{
    Database db = Database::open(pfad);
    Transaction alleOderKeiner(db);
    for (const EppoVorschlag& v : angenommen) {
        auto rs = db.openRecordset(QStringLiteral("Select EPPOCode From Kulturen Where Lnummer = ?"), {Variant(v.kultur)});
        if (rs->IsEOF() || !ohneCode(rs->Fields(0).Value()))
            continue;
        rs->Edit();
        rs->Fields(0).setValue(Variant(v.code));
        rs->Update();
    }
    auto system = db.openRecordset(QStringLiteral("Select EPPOAngeboten From System"));
    for (; !system->IsEOF(); system->MoveNext()) {
        system->Edit();
        system->Fields(0).setValue(Variant::integer(-1));
        system->Update();
    }
    alleOderKeiner.commit();
}

void EppoCodesAnbieten(Application& app)
{
    const EppoVorschlagsfenster fenster = EppoVorschlagFenster();
    if (!fenster || BetriebDatei.isEmpty())
        return;
    std::vector<EppoVorschlag> vorschlaege;
    try {
        vorschlaege = EppoVorschlaegeLesen(Betriebspfad());
    } catch (const RuntimeError&) {
        return;
    }
    if (!vorschlaege.empty())
        fenster(app, vorschlaege);
}

EppoVorschlagsfenster& EppoVorschlagFenster()
{
    static EppoVorschlagsfenster fenster = nullptr;
    return fenster;
}

} // namespace fq
