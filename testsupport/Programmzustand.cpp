/*
 * Gives a test a known starting point: the program's global variables set back, and a farm
 * database of its own copied from a template. TestbetriebAnlegen sets only the paths, the file
 * name and the language, so globals left over from an earlier test need GlobaleZuruecksetzen
 * first. The built-in template is generated once per process and only copied after that.
 */
#include "testsupport/Programmzustand.h"

#include "resources/schema/TemplateBuilder.h"
#include "testsupport/TempFolders.h"
#include "ui/Globals.h"
#include "ui/frmaus0.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace fq {

// The globals outlive a test within one process, so each is assigned by hand here; a new one needs
// its own line, or its value carries over into the next test.
void GlobaleZuruecksetzen()
{
    ProgrammPfad.clear();
    DatenPfad.clear();
    BetriebDatei.clear();
    Sprache = 0;
    BetriebVorhanden = 0;
    DatenbankVersion = 0;

    HinweisTitel.clear();
    FehlerTitel.clear();
    FrageTitel.clear();
    LoeschFrageTitel.clear();
    InfoTitel.clear();
    WarnTitel.clear();

    EnterAlsTab = 0;
    Windows9x = 0;
    NeuAnlegen = 0;
    SicherungStarten = 0;
    Endstatus = 0;
    FarbeGesperrt = 0;
    StandardFensterHoehe = 0.0;
    StandardFensterBreite = 0.0;
    EscGedrueckt = 0;

    FeldstueckEinstellung = {};
    HaEingabe = 0;
    HaEinstellung = {};

    // The list holds addresses so that the loop writes to the variables themselves.
    for (std::int32_t* standard :
         {&StandardKultur, &StandardSorte, &StandardSaatstufe, &StandardEntwicklungsstadium,
          &StandardAusgleichszahlung, &StandardMaschine, &StandardArbeitskraft, &StandardEinheit,
          &StandardLagerstelle, &StandardDuenger, &StandardErnterueckstand, &StandardErntegut,
          &StandardNebenleistung, &StandardFeldstueck, &StandardArtikel, &StandardPflanzenschutzmittel,
          &StandardQualitaetskriterium})
        *standard = 0;

    MassnahmeNeuStart = 0;
    MassnahmeAufruf = 0;
    MassnahmeModus = 0;
    KontrolleFehler = 0;

    Vorschaufenster.clear();
    VorschauIndex = 0;
    DruckRandLinks = 0;
    DruckRandOben = 0;

    BetriebsEinstellungen = TBetriebsEinstellungen{};
}

// Written from the catalogue the generator reads.
QString EingebauteVorlage()
{
    // Declared before `datei`, whose initializer writes into this folder. Being static, it keeps
    // the file until the process ends and then removes it.
    static QTemporaryDir ordner;
    // The initializer runs on the first call only; later calls return the same path. Callers must
    // copy the file and not change it, since all of them share it.
    static const QString datei = [] {
        const QString pfad = ordner.filePath(QStringLiteral("Eingebaut.0800"));
        const auto katalog = schema::SchemaCatalogue::load(schema::SchemaCatalogue::builtInFolder());
        const auto zeilen = schema::BuiltinRows::load(
            schema::SchemaCatalogue::builtInFolder() + QStringLiteral("/builtin-rows.tsv"), katalog);
        schema::writeDatabase(katalog, &zeilen, schema::CurrentVersion, pfad);
        return pfad;
    }();
    return datei;
}

namespace {

// The shipped sample farm, or the farm FQ_DEMOBETRIEB names: the sample farm taken over from the previous
// generation's layout runs the sample-farm checks of the windows that way.
QString Demobetriebsvorlage(const QString& resourcen)
{
    // Unset and empty count alike: both lead to the sample farm in the resources folder.
    const QString ersatz = qEnvironmentVariable("FQ_DEMOBETRIEB");
    return ersatz.isEmpty() ? resourcen + QStringLiteral("Demobetrieb.0801") : ersatz;
}

} // namespace

QString TestbetriebAnlegen(const test::TempFolders& folders, const QString& datei, Vorlage vorlage)
{
    ProgrammPfad = folders.programDir();
    DatenPfad = folders.dataDir();
    BetriebDatei = datei;
    Sprache = 1;
    const QString resourcen = test::buildDir() + QStringLiteral("/resources/");
    const QString betrieb = folders.dataFile(datei);
    // Inside the loop `datei` is the resource's name and hides the parameter. QFile::copy does not
    // overwrite, so a second call with the same folders fails these expectations.
    for (const QString& datei : {QStringLiteral("texte.mdb"), QStringLiteral("EPPO.tsv"), QStringLiteral("Nutzungscodes.tsv")})
        EXPECT_TRUE(QFile::copy(resourcen + datei, folders.programFile(datei)));
    const QString quelle = vorlage == Vorlage::Stammdaten    ? resourcen + QStringLiteral("Stammdaten allgemein.0800")
                           : vorlage == Vorlage::Demobetrieb ? Demobetriebsvorlage(resourcen)
                                                             : EingebauteVorlage();
    EXPECT_TRUE(QFile::copy(quelle, betrieb));
    // QFile::copy takes over the source's permissions, so a read-only template would otherwise
    // give a farm that cannot be written.
    QFile::setPermissions(betrieb, QFile::ReadOwner | QFile::WriteOwner);
    return betrieb;
}

} // namespace fq
