#include "data/DatenbankAnpassen.h"

#include "data/Betriebsdatei.h"
#include "data/Datenpfad.h"
#include "data/Datenquellen.h"
#include "data/Datenzugriff.h"
#include "data/Programmende.h"
#include "data/UpgradeSchritte.h"
#include "platform/db/Database.h"
#include "platform/db/Recordset.h"
#include "platform/forms/Application.h"
#include "platform/runtime/Conversions.h"
#include "platform/runtime/ErrorTable.h"
#include "platform/runtime/RuntimeError.h"
#include "ui/Globals.h"
#include "ui/Texte.h"

namespace fq {

namespace {

// A text of the upgrade's messages.
QString anpassungstext(const char* element, const char* eigenschaft)
{
    return TextHolen(QStringLiteral("DatenbankAnpassen"), QString::fromLatin1(element), QString(),
                     QString::fromLatin1(eigenschaft));
}

// Opens the version record on datSystem; false when System has no row.
bool SystemOeffnen(const QString& modus)
{
    return DatenOeffnen(QStringLiteral("System"), Hauptdaten().datSystem, QStringLiteral("Select * from System"), modus, -1, 0);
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
    return teil(QStringLiteral("programmversion1")) * 100000000.0 + teil(QStringLiteral("programmversion2")) * 10000.0
         + teil(QStringLiteral("programmversion3"));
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

// The reading of the whole file, the steps and the additions: on a large farm each takes minutes, and a signal to
// end the program stops them, the statement running undone. False when a step's version could not be stored.
bool langeSchritte(Application& app, bool schritte)
{
    const LongStep lang;
    if (schritte) {
        Database::checkIntegrity(Betriebspfad());
        DatenbankFreigeben(app);
    }
    for (int schritt = 0; schritt < Anpassungsschritte; ++schritt) {
        if (DatenbankVersion == schritt && !AnpassungsschrittAusfuehren(app, schritt))
            return false;   // the version could not be stored: the step is undone, so none after it may run
    }
    if (DatenbankVersion == Anpassungsschritte && ErgaenzungenFehlen()) {
        // A file the steps have just written whole was read whole before them.
        if (!schritte)
            Database::checkIntegrity(Betriebspfad());
        DatenbankFreigeben(app);
        try {
            ErgaenzungenAnbringen();
        } catch (const RuntimeError&) {
            // They change no row: a farm whose file cannot take them now (a full disk) works without them, slower
            // and with its programme flags off, and the next opening tries again. Every write the user makes is
            // still told its failure.
        }
    }
    return true;
}

void Ablauf(Application& app)
{
    // A file without the version record, or whose version cannot be read, is refused before any step: run from
    // a guessed version, the steps would change the file and then stop at every later opening.
    BetriebsdateiPruefen(Betriebspfad());
    if (!SystemOeffnen(QStringLiteral("load")))
        raise(err::DbNotADatabase, anpassungstext("System", "leer").arg(Betriebspfad()));
    {
        Recordset& system = Systemzeile();
        const Variant stand = system[QStringLiteral("datenbankversion3")].Value();
        DatenbankVersion = aktuellesLayout(system[QStringLiteral("Version")].Value()) ? CInt(stand) : 0;
    }

    // The steps and the additions are the opening's only writes, each once in the farm's life, and a damaged page
    // shows only when it is read: before either, the whole file is read, and a damaged one is refused untouched,
    // as one whose first page cannot be read is. A current farm with nothing to add is not read whole.
    //
    // The steps change table definitions: no data source of the program may hold the file meanwhile. A current
    // farm runs none, and keeps the connection for the second reading of its version.
    const bool schritte = DatenbankVersion >= 0 && DatenbankVersion < Anpassungsschritte;
    if (!langeSchritte(app, schritte))
        return;

    // A newer layout is a newer program's work as much as a newer stored program version.
    if (SystemOeffnen(QStringLiteral("load"))
        && (ProgrammVersion.nummer() < gespeicherteProgrammversion(Systemzeile())
            || DatenbankVersion > Anpassungsschritte)) {
        app.MsgBox(anpassungstext("Version", "neuer1") + QStringLiteral("\n\n") + anpassungstext("Version", "neuer2"),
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
        if (!DatenOeffnen(QStringLiteral("System"), system, QStringLiteral("Select * from System"), QStringLiteral("edit"), 0, 0))
            return true;
        Recordset& zeile = system.recordset();
        zeile[QStringLiteral("datenbankversion3")] = Variant::integer(DatenbankVersion);
        zeile[QStringLiteral("programmversion1")] = Variant::integer(ProgrammVersion.haupt);
        zeile[QStringLiteral("programmversion2")] = Variant::integer(ProgrammVersion.neben);
        zeile[QStringLiteral("programmversion3")] = Variant::integer(ProgrammVersion.revision);
        // A database of the previous generation is of the current layout from its first stored step on, so
        // that its next opening does not run the steps again.
        if (!aktuellesLayout(zeile[QStringLiteral("Version")].Value()))
            zeile[QStringLiteral("Version")] = Variant::integer(0);
    } catch (const RuntimeError& fehler) {
        app.MsgBox(anpassungstext("Version", "speichern").arg(QString::number(fehler.number())) + QStringLiteral("\n\n")
                       + fehler.description() + QStringLiteral("."),
                   msg::Critical, FehlerTitel);
        return false;
    }
    return DatenSpeichern(app, QStringLiteral("System"), system);
}

void AnpassungsfehlerMelden(Application& app, const RuntimeError& fehler)
{
    const QString datenbank = Betriebspfad();
    const QString beschreibung = fehler.description() + QStringLiteral(".");
    const QString neuStarten = QStringLiteral("\n\n") + anpassungstext("Fehler", "neustart");
    switch (fehler.number()) {
    case err::DbFieldDefinedTwice:
        app.MsgBox(anpassungstext("Fehler", "felder") + QStringLiteral("\n\n") + beschreibung,
                   msg::Critical, FehlerTitel);
        return;
    case err::DbDiskIo:
        app.MsgBox(anpassungstext("Fehler", "oeffnen").arg(datenbank) + QStringLiteral("\n\n") + beschreibung + neuStarten,
                   msg::Critical, FehlerTitel);
        break;
    case err::DbFileInUse:
        app.MsgBox(anpassungstext("Fehler", "oeffnen").arg(datenbank) + QStringLiteral("\n\n")
                       + anpassungstext("Fehler", "ursachen") + QStringLiteral("\n-")
                       + anpassungstext("Fehler", "schreibgeschuetzt") + QStringLiteral("\n-")
                       + anpassungstext("Fehler", "geoeffnet") + QStringLiteral("\n-")
                       + anpassungstext("Fehler", "berechtigung") + neuStarten,
                   msg::Critical, FehlerTitel);
        if (app.MsgBox(anpassungstext("Fehler", "stammdaten"),
                       msg::YesNo + msg::Question + msg::DefaultButton2, FrageTitel)
            == msg::Yes)
            StammdatenbetriebVormerken();
        break;
    default:
        app.MsgBox(anpassungstext("Fehler", "anpassung")
                           .arg(datenbank, QString::number(DatenbankVersion + 1), QString::number(fehler.number()))
                       + QStringLiteral("\n\n") + beschreibung + neuStarten,
                   msg::Critical, FehlerTitel);
        break;
    }
    ProgrammBeenden(app, 0);
}

} // namespace fq
