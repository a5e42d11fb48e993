#include "reports/records/Aufzeichnungsexport.h"

#include "data/Datenpfad.h"
#include "platform/forms/Application.h"
#include "platform/os/FileSystem.h"
#include "platform/runtime/RuntimeError.h"
#include "reports/Berichtslauf.h"
#include "ui/Globals.h"
#include "ui/Texte.h"

#include <QDate>

namespace fq {

QString ExportZahlText(double z)
{
    QString t = QString::number(z, 'f', 6);
    while (t.endsWith(u'0'))
        t.chop(1);
    if (t.endsWith(u'.'))
        t.chop(1);
    return t == QLatin1String("-0") ? QStringLiteral("0") : t;
}

QJsonValue ExportZahl(const std::optional<double>& z)
{
    return z ? QJsonValue(ExportZahlText(*z).toDouble()) : QJsonValue(QJsonValue::Null);
}

QJsonValue ExportText(const QString& t) { return t.isEmpty() ? QJsonValue(QJsonValue::Null) : QJsonValue(t); }

QString ExportIsoDatum(const QString& gespeichert)
{
    const QDate d = QDate::fromString(gespeichert, QStringLiteral("yyyyMMdd"));
    return d.isValid() ? d.toString(Qt::ISODate) : QString();
}

QString ExportCsvZelle(const QJsonValue& v)
{
    QString t;
    switch (v.type()) {
    case QJsonValue::Null:
    case QJsonValue::Undefined:
        return QString();
    case QJsonValue::Bool:
        return v.toBool() ? QStringLiteral("true") : QStringLiteral("false");
    case QJsonValue::Double:
        return ExportZahlText(v.toDouble());
    default:
        t = v.toString();
    }
    if (t.contains(u',') || t.contains(u'"') || t.contains(u'\n') || t.contains(u'\r') || t.startsWith(u' ')
        || t.endsWith(u' '))
        return u'"' + QString(t).replace(QStringLiteral("\""), QStringLiteral("\"\"")) + u'"';
    return t;
}

namespace {

// What an export tells: the question before an earlier pair is replaced (%1, %2: its files), the success (%1: the
// number of entries, %2, %3: the files), a file that cannot be written (%1), the name of the export folder under
// which a failure names it, and the record that cannot be exported since something else stands where the folder
// belongs (%1: what is true of that place).
struct Exporttexte {
    QString ersetzen, erfolg, fehler, ordner, keinOrdner;
};

Exporttexte exporttexte(const QString& formular)
{
    // text keys: AusPflanzenschutz/Export//*, AusStickstoffbilanz/Export//*
    return {TextHolen(formular, QStringLiteral("Export"), QString(), QStringLiteral("ersetzen")),
            TextHolen(formular, QStringLiteral("Export"), QString(), QStringLiteral("erfolg")),
            TextHolen(formular, QStringLiteral("Export"), QString(), QStringLiteral("fehler")),
            TextHolen(formular, QStringLiteral("Export"), QString(), QStringLiteral("ordner")),
            TextHolen(formular, QStringLiteral("Export"), QString(), QStringLiteral("keinOrdner"))};
}

} // namespace

Exportdateien AufzeichnungExportieren(Application& app, const QString& formular, const QString& name, int eintraege,
                                      const QByteArray& csvInhalt, const QByteArray& jsonInhalt)
{
    const Exporttexte texte = exporttexte(formular);
    QString ordner;
    QString datei;
    Exportdateien geschrieben;
    try {
        ordner = Exportordner();
        const QString csv = os::joinPath(ordner, name + QStringLiteral(".csv"));
        const QString json = os::joinPath(ordner, name + QStringLiteral(".json"));
        // An earlier record of this name may be the one handed in: it is replaced only when asked.
        if ((os::entryKind(csv) == os::EntryKind::File || os::entryKind(json) == os::EntryKind::File)
            && app.MsgBox(texte.ersetzen.arg(csv, json), msg::YesNo + msg::Question + msg::DefaultButton2, FrageTitel)
                   != msg::Yes)
            return {};
        // A failure names the file a folder stands in place of, else the first of the two.
        datei = os::entryKind(json) == os::EntryKind::Folder && os::entryKind(csv) != os::EntryKind::Folder ? json : csv;
        os::writeFilesTogether({{csv, csvInhalt}, {json, jsonInhalt}});
        geschrieben = {csv, json};
    } catch (const RuntimeError& fehler) {
        // The folder may be why (read-only, full, something else in its place): the message says what is true of it.
        const QString standard = os::joinPath(ProgrammPfad, QStringLiteral("Exporte"));
        // No folder to write into: the message names the folder and what stands in its place, not a file.
        if (ordner.isEmpty() && os::nameExists(standard) && os::entryKind(standard) != os::EntryKind::Folder) {
            app.MsgBox(texte.keinOrdner.arg(os::notAFolder(standard)), msg::Critical, FehlerTitel);
            return {};
        }
        app.MsgBox(texte.fehler.arg(datei.isEmpty() ? standard : datei) + QStringLiteral("\n\n")
                       + QString::number(fehler.number()) + QStringLiteral(": ") + fehler.description().trimmed()
                       + OrtAngabe(texte.ordner, ordner.isEmpty() ? standard : ordner),
                   msg::Critical, FehlerTitel);
        return {};
    }
    app.MsgBox(texte.erfolg.arg(eintraege).arg(geschrieben.csv, geschrieben.json), msg::Information, HinweisTitel);
    return geschrieben;
}

} // namespace fq
