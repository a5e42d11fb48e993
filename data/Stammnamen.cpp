#include "data/Stammnamen.h"

#include "data/Buchungstexte.h"
#include "data/Datenpfad.h"
#include "platform/forms/Application.h"
#include "platform/runtime/Conversions.h"
#include "platform/runtime/RuntimeError.h"
#include "ui/Einstellungen.h"
#include "ui/Globals.h"
#include "ui/Texte.h"
#include "platform/db/Database.h"
#include "platform/db/Recordset.h"
#include "platform/os/Settings.h"
#include "platform/runtime/Variant.h"
#include "resources/schema/RowNames.h"

#include <QDateTime>
#include <QFileInfo>
#include <QSet>

#include <algorithm>

#include <functional>

namespace fq {

namespace {

const schema::RowNames& namenstabelle()
{
    static const schema::RowNames tabelle = schema::RowNames::load(schema::RowNames::builtInPath());
    return tabelle;
}

// Gives each value of the field the name `name` finds for it; a value padded with blanks to its width stays padded.
void feldAngleichen(Database& db, const QString& tabelle, const QString& feld,
                    const std::function<std::optional<QString>(const QString&)>& name)
{
    const std::optional<TableDef> def = db.findTable(tabelle);
    if (!def || !def->field(feld))
        return;
    // Table and field come from the compiled-in names table, never from the farm.
    auto rs = db.openRecordset(QStringLiteral("Select [%1] From [%2]").arg(def->field(feld)->name, def->name));
    for (; !rs->IsEOF(); rs->MoveNext()) {
        const Variant wert = rs->Fields(0).Value();
        if (wert.isNull())
            continue;
        const QString alt = wert.toString();
        const QString kern = alt.trimmed();
        const std::optional<QString> neu = name(kern);
        if (!neu || *neu == kern)
            continue;
        rs->Edit();
        rs->Fields(0).setValue(Variant(alt.size() > kern.size() ? neu->leftJustified(alt.size()) : *neu));
        rs->Update();
    }
}

} // namespace

namespace {

// Whether the farm's built-in crop row carries the shipped name of language `spalte`: the names are given in one
// transaction, so such a farm was given them all (the set at every start but the first in a language, a new farm
// made from it). A row the user renamed tells nothing.
bool schonInSprache(Database& db, const schema::RowNames& namen, int spalte)
{
    if (!db.findTable(QStringLiteral("Kulturen")))
        return false;
    auto rs = db.openRecordset(QStringLiteral("Select bezeichnung From Kulturen Where aktiv = -1 Order By Lnummer"));
    if (rs->IsEOF())
        return false;
    const QString name = rs->Fields(0).Value().toString().trimmed();
    const std::optional<QString> soll = namen.inLanguage(name, spalte);
    return soll && *soll == name;
}

} // namespace

void StammnamenAngleichen(const QString& pfad, std::int16_t sprache)
{
    const schema::RowNames& namen = namenstabelle();
    const int spalte = sprache - 1;
    Database db = Database::open(pfad);
    if (schonInSprache(db, namen, spalte))
        return;
    Transaction ganz(db);
    QSet<QString> erledigt;
    for (const auto* spalten : {&namen.names(), &namen.copies()})
        for (const schema::RowNames::Column& c : *spalten) {
            const QString schluessel = c.table.toCaseFolded() + QLatin1Char('\t') + c.field.toCaseFolded();
            if (erledigt.contains(schluessel))
                continue;
            erledigt.insert(schluessel);
            feldAngleichen(db, c.table, c.field, [&](const QString& text) { return namen.inLanguage(text, spalte); });
        }
    feldAngleichen(db, QStringLiteral("Lagerbuchungen"), QStringLiteral("Text"),
                   [sprache](const QString& text) { return BuchungstextInSprache(text, sprache); });
    ganz.commit();
}

bool StammnamenGeben(Application& app, const QString& pfad)
{
    try {
        StammnamenAngleichen(pfad, Sprache);
        return true;
    } catch (const RuntimeError& e) {
        const QString datei = QFileInfo(pfad).fileName();
        app.MsgBox(TextHolen(QStringLiteral("Stammnamen"), QStringLiteral("Allgemein"), QString(), QStringLiteral("fehler"))
                           .arg(Left(datei, std::max(0, int(datei.size()) - 5)))
                       + QStringLiteral("\n\n") + QString::number(e.number()) + QStringLiteral(": ") + e.description(),
                   msg::Exclamation, HinweisTitel);
        return false;
    }
}

namespace {

// The language and the file as it was when it last got that language's names: its size and time of change.
QString stand(const QString& pfad)
{
    const QFileInfo datei(pfad);
    return QStringLiteral("%1|%2|%3").arg(Sprache).arg(datei.size()).arg(datei.lastModified().toMSecsSinceEpoch());
}

} // namespace

void StammdatensatzGeben(Application& app, const QString& pfad)
{
    const QString schluessel = QFileInfo(pfad).absoluteFilePath();
    if (GetSetting(EinstellungenTitel(), QStringLiteral("Stammnamen"), schluessel) == stand(pfad))
        return;
    if (StammnamenGeben(app, pfad))
        SaveSetting(EinstellungenTitel(), QStringLiteral("Stammnamen"), schluessel, stand(pfad));
}

QString EingebauterName(const QString& tabelle, const QString& ohne)
{
    // The table is one of the program's own names, never outside input.
    Database db = Database::open(Betriebspfad());
    auto rs = db.openRecordset(
        QStringLiteral("Select bezeichnung From [%1] Where aktiv = -1 Order By Lnummer").arg(tabelle));
    if (rs->IsEOF())
        return ohne;
    const QString name = Trim(CStr(Nz(rs->Fields(0).Value(), QString())));
    return name.isEmpty() ? ohne : name;
}

} // namespace fq
