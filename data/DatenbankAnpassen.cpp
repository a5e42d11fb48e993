#include "data/DatenbankAnpassen.h"

#include "data/Datenpfad.h"
#include "data/Datenquellen.h"
#include "data/Datenzugriff.h"
#include "data/Programmende.h"
#include "data/UpgradeSchritte.h"
#include "platform/db/Recordset.h"
#include "platform/forms/Application.h"
#include "platform/runtime/Conversions.h"
#include "platform/runtime/ErrorTable.h"
#include "platform/runtime/RuntimeError.h"
#include "ui/Globals.h"

namespace fq {

namespace {

using namespace Qt::StringLiterals;

// Opens the version record on datSystem; false when System has no row.
bool SystemOeffnen(const QString& modus)
{
    return DatenOeffnen(u"System"_s, Hauptdaten().datSystem, u"Select * from System"_s, modus, -1, 0);
}

Recordset& Systemzeile()
{
    return Hauptdaten().datSystem.recordset();
}

bool istNull(const Variant& wert)
{
    return wert.isNull() || wert.isEmpty();
}

// Only Version 0 marks the current layout; an empty or other value is the previous generation.
bool aktuellesLayout(const Variant& version)
{
    return !istNull(version) && version.toDouble() == 0;
}

double gespeicherteProgrammversion(Recordset& system)
{
    const auto teil = [&system](const QString& feld) { return Nz(system[feld].Value(), Variant(0)).toDouble(); };
    return teil(u"programmversion1"_s) * 100000000.0 + teil(u"programmversion2"_s) * 10000.0
         + teil(u"programmversion3"_s);
}

// The upgrade binds the scratch source and the version record; whatever way it ends, neither keeps the farm
// file open.
class Quellenfreigabe {
public:
    Quellenfreigabe() = default;
    Quellenfreigabe(const Quellenfreigabe&) = delete;
    Quellenfreigabe& operator=(const Quellenfreigabe&) = delete;
    ~Quellenfreigabe() { jetzt(); }

    void jetzt() noexcept
    {
        for (DataSource* quelle : {&Hauptdaten().datTemp, &Hauptdaten().datSystem}) {
            try {
                quelle->release();
            } catch (const RuntimeError&) {
                // Closing what is left of a failed step; the file is not held afterwards either way.
            }
        }
    }
};

void Ablauf(Application& app)
{
    if (SystemOeffnen(u"load"_s)) {
        Recordset& system = Systemzeile();
        const Variant stand = system[u"datenbankversion3"_s].Value();
        DatenbankVersion = aktuellesLayout(system[u"Version"_s].Value()) && !istNull(stand) ? CInt(stand) : 0;
    } else {
        DatenbankVersion = -1;
    }

    // The steps change table definitions: no data source of the program may hold the file meanwhile. A current
    // farm runs none, and keeps the connection for the second reading of its version.
    if (DatenbankVersion >= 0 && DatenbankVersion < Anpassungsschritte)
        DatenbankFreigeben(app);
    for (int schritt = 0; schritt < Anpassungsschritte; ++schritt) {
        if (DatenbankVersion == schritt && !AnpassungsschrittAusfuehren(app, schritt))
            return;   // the version could not be stored: the step is undone, so none after it may run
    }

    if (SystemOeffnen(u"load"_s) && ProgrammVersion.nummer() < gespeicherteProgrammversion(Systemzeile())) {
        app.MsgBox(u"ACHTUNG: Ihre Datenbank gehört zu einer neueren Programmversion.\n\n"
                   u"Diese Datenbank wurde nicht mit dieser Programmversion erstellt, sondern mit einer neueren. "
                   u"Sie können diese Datenbank verwenden, es kann aber zu Schwierigkeiten kommen, wenn Sie später "
                   u"wieder zur neueren Programmversion zurückkehren."_s,
                   msg::OKOnly + msg::Exclamation, InfoTitel);
    }
    DatenbankFreigeben(app);
}

} // namespace

void DatenbankAnpassen(Application& app)
{
    Quellenfreigabe freigabe;
    try {
        Ablauf(app);
    } catch (const RuntimeError& fehler) {
        // Released before the message: the program may end right after it.
        freigabe.jetzt();
        if (fehler.number() == err::DbNotADatabase)
            throw;
        AnpassungsfehlerMelden(app, fehler);
    }
}

bool VersionSpeichern(Application& app, std::int16_t schritt)
{
    DatenbankVersion = std::int16_t(DatenbankVersion + schritt);
    DataSource& system = Hauptdaten().datSystem;
    try {
        if (!DatenOeffnen(u"System"_s, system, u"Select * from System"_s, u"edit"_s, 0, 0))
            return true;
        Recordset& zeile = system.recordset();
        zeile[u"datenbankversion3"_s] = Variant::integer(DatenbankVersion);
        zeile[u"programmversion1"_s] = Variant::integer(ProgrammVersion.haupt);
        zeile[u"programmversion2"_s] = Variant::integer(ProgrammVersion.neben);
        zeile[u"programmversion3"_s] = Variant::integer(ProgrammVersion.revision);
        // A database of the previous generation is of the current layout from its first stored step on, so
        // that its next opening does not run the steps again.
        if (!aktuellesLayout(zeile[u"Version"_s].Value()))
            zeile[u"Version"_s] = Variant::integer(0);
    } catch (const RuntimeError& fehler) {
        app.MsgBox(u"Fehler "_s + QString::number(fehler.number()) + u" beim Speichern der Version.\n\n"_s
                       + fehler.description() + u"."_s,
                   msg::Critical, FehlerTitel);
        return false;
    }
    return DatenSpeichern(app, u"System"_s, system);
}

void AnpassungsfehlerMelden(Application& app, const RuntimeError& fehler)
{
    const QString datenbank = Betriebspfad();
    const QString beschreibung = fehler.description() + u"."_s;
    const QString neuStarten = u"\n\nDas Programm muss neu gestartet werden."_s;
    switch (fehler.number()) {
    case err::DbFieldDefinedTwice:
        app.MsgBox(u"Die Versionsnummer Ihrer Datenbank entspricht nicht den Tabellenfeldern.\n\n"_s + beschreibung,
                   msg::Critical, FehlerTitel);
        return;
    case err::DbDiskIo:
        app.MsgBox(u"Die Datenbank '"_s + datenbank + u"' kann nicht geöffnet werden.\n\n"_s + beschreibung
                       + neuStarten,
                   msg::Critical, FehlerTitel);
        break;
    case err::DbFileInUse:
        app.MsgBox(u"Die Datenbank '"_s + datenbank
                       + u"' kann nicht geöffnet werden.\n\nMögliche Ursachen sind:\n"
                         u"-Die Datenbank ist schreibgeschützt\n-Die Datenbank ist bereits geöffnet\n"
                         u"-Sie haben keine Berechtigung, auf dieses Laufwerk zu schreiben"_s
                       + neuStarten,
                   msg::Critical, FehlerTitel);
        if (app.MsgBox(u"Soll beim nächsten Programmstart der erste Stammdatenbetrieb geladen werden?"_s,
                       msg::YesNo + msg::Question + msg::DefaultButton2, FrageTitel)
            == msg::Yes)
            StammdatenbetriebVormerken();
        break;
    default:
        app.MsgBox(u"Bei der Anpassung der Datenbank '"_s + datenbank + u"' auf die Datenbankversion "_s
                       + QString::number(DatenbankVersion + 1) + u" ist ein Fehler "_s
                       + QString::number(fehler.number()) + u" aufgetreten.\n\n"_s + beschreibung + neuStarten,
                   msg::Critical, FehlerTitel);
        break;
    }
    ProgrammBeenden(app, 0);
}

} // namespace fq
