#include "reports/Berichtsuebergabe.h"

#include "data/Datenpfad.h"
#include "platform/db/DataSource.h"
#include "platform/db/Database.h"
#include "platform/db/Recordset.h"
#include "platform/forms/Application.h"
#include "platform/runtime/Conversions.h"
#include "platform/runtime/RuntimeError.h"
#include "reports/frmAus9.h"

namespace fq {

using report::EntryType;

namespace {

report::ReportEngine& engine(Application& app) { return Berichtshost(app).ListLabel1(); }

void definieren(Application& app, bool alsFeld, const QString& name, const QString& inhalt, EntryType typ)
{
    if (alsFeld)
        engine(app).defineField(name, inhalt, typ);
    else
        engine(app).defineVariable(name, inhalt, typ);
}

// A day serial to single precision, as the engine reads dates: seven significant digits, so that the time of
// day of a current date survives to the hundredth of a day.
QString datumstext(const Variant& wert) { return CStr(Variant(float(wert.toDate().serial))); }

struct Eintrag {
    EntryType typ;
    QString inhalt;
};

// A value of a column as kind 0 hands it over: the type follows the column, a Null becomes "0" or "".
Eintrag spalteneintrag(FieldType typ, const Variant& wert)
{
    const bool fehlt = wert.isNull() || wert.isEmpty();
    switch (typ) {
    case FieldType::Boolean:
        return {EntryType::Boolean, fehlt ? QStringLiteral("0") : CStr(wert)};
    case FieldType::Integer:
    case FieldType::Long:
    case FieldType::Currency:
    case FieldType::Single:
    case FieldType::Double:
        return {EntryType::Number, fehlt ? QStringLiteral("0") : CStr(wert)};
    case FieldType::Date:
        return {EntryType::Date, fehlt ? QStringLiteral("0") : datumstext(wert)};
    default:
        return {EntryType::Text, fehlt ? QString() : CStr(wert)};
    }
}

} // namespace

void LLFeldUebergeben(Application& app, DataSource& quelle, int index, int typ, const QString& tabelle)
{
    try {
        const auto art = FieldType(typ);
        const bool zahl = art == FieldType::Integer || art == FieldType::Long || art == FieldType::Currency;
        const bool text = art == FieldType::Text || art == FieldType::Memo;
        if (!zahl && !text)
            return;
        Field feld = quelle.recordset().Fields(index);
        const Variant wert = feld.Value();
        const QString name = tabelle + QLatin1Char('.') + feld.Name();
        if (zahl)
            LLWertDefinieren(app, 1, true, name, wert.isNull() ? 0.0 : CDbl(wert));
        else
            LLWertDefinieren(app, 4, true, name, 0, 0, wert.isNull() ? QStringLiteral(" ") : CStr(wert));
    } catch (const RuntimeError& e) {
        app.MsgBox(QString::number(e.number()) + QLatin1Char(' ') + e.description(), msg::OKOnly, app.title());
    }
}

void LLWertDefinieren(Application& app, std::int16_t art, bool alsFeld, const QString& name, double zahl,
                      std::int16_t wahr, const QString& text)
{
    report::ReportEngine& e = engine(app);
    switch (art) {
    case 1:
        LLZahlDefinieren(app, name, zahl);
        return;
    case 3:
        e.defineField(name, CStr(Variant(wahr != 0)), EntryType::Boolean);
        return;
    case 4:
        e.defineVariable(name, text, EntryType::Text);
        e.defineField(name, text, EntryType::Text);
        return;
    case 0: {
        Recordset& zeile = Berichtshost(app).datLL1.recordset();
        for (int i = 0; i < zeile.FieldCount(); ++i) {
            Field feld = zeile.Fields(i);
            const Eintrag eintrag = spalteneintrag(feld.fieldType(), feld.Value());
            e.defineField(feld.Name(), eintrag.inhalt, eintrag.typ);
        }
        return;
    }
    default:
        return;
    }
}

void LLZahlDefinieren(Application& app, const QString& name, const std::optional<double>& zahl)
{
    // A number entry without contents is the engine's Null.
    engine(app).defineField(name, zahl ? CStr(Variant(*zahl)) : QString(), EntryType::Number);
}

void LLTabelleUebergeben(Application& app, std::int16_t alsFeld, const QString& tabelle, double schluessel,
                         DataSource* lagerQuelle)
{
    frmAus9& host = Berichtshost(app);
    DataSource& quelle = host.datLL1;
    quelle.setDatabaseName(Betriebspfad());
    QList<Variant> werte;
    QString sql = QStringLiteral("Select * from [%1]").arg(tabelle);
    if (schluessel != 0) {
        sql += QStringLiteral(" where lnummer = ?");
        werte << Variant(schluessel);
    }
    quelle.setRecordSource(sql, werte);
    quelle.Refresh();
    Recordset& zeile = quelle.recordset();
    if (zeile.RecordCount() == 0)
        return;
    zeile.MoveFirst();
    DataSource& lager = lagerQuelle ? *lagerQuelle : static_cast<DataSource&>(host.datTemp);
    for (int i = 0; i < zeile.FieldCount(); ++i) {
        Field feld = zeile.Fields(i);
        const FieldType typ = feld.fieldType();
        const Variant wert = feld.Value();
        const QString name = tabelle + QLatin1Char('.') + feld.Name();
        Eintrag eintrag = spalteneintrag(typ, wert);
        // The farm data hand over a Currency as text and a Byte as text, as the projects read them.
        if (typ == FieldType::Currency)
            eintrag = {EntryType::Text, wert.isNull() ? QString() : CStr(wert)};
        const bool zahl = typ == FieldType::Integer || typ == FieldType::Long || typ == FieldType::Single
                              || typ == FieldType::Double;
        if (zahl && feld.Name() == QLatin1String("Lagerstelle") && !wert.isNull()) {
            lager.setDatabaseName(Betriebspfad());
            lager.setRecordSource(QStringLiteral("Select * from Lagerstellen where lnummer = ?"), {wert});
            lager.Refresh();
            Recordset& stelle = lager.recordset();
            const Variant bezeichnung =
                stelle.RecordCount() > 0 ? stelle.Fields(QStringLiteral("bezeichnung")).Value() : Variant::null();
            eintrag = {EntryType::Text, bezeichnung.isNull() ? QString() : CStr(bezeichnung)};
        }
        definieren(app, alsFeld != 0, name, eintrag.inhalt, eintrag.typ);
    }
}

TextvariableDefinieren LLTextDefinieren(Application& app)
{
    return [&app](const QString& name, const QString& text) { LLWertDefinieren(app, 4, true, name, 0, 0, text); };
}

} // namespace fq
