#pragma once

// The ground the start and main-window tests stand on: a fresh program folder filled from the built resources,
// a test driver in place of the desktop, the program-wide variables as at start, and farm databases copied from
// the generated master-data set.

#include "data/Datenquellen.h"
#include "data/Dienste.h"
#include "data/Kennwort.h"
#include "data/Programmende.h"
#include "platform/db/Database.h"
#include "platform/db/Recordset.h"
#include "platform/os/FileSystem.h"
#include "platform/os/ProgramFolder.h"
#include "platform/os/TextFiles.h"
#include "platform/runtime/Conversions.h"
#include "shell/Fensterverzeichnis.h"
#include "shell/MDI0.h"
#include "shell/Start.h"
#include "testsupport/Programmzustand.h"
#include "testsupport/TempFolders.h"
#include "testsupport/TestDriver.h"
#include "ui/Globals.h"
#include "ui/Texte.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QStringList>
#include <ostream>

inline void PrintTo(const QString& text, std::ostream* out)
{
    *out << '"' << text.toStdString() << '"';
}

namespace fq::test {

// The generated resources of this build tree (CTest may not pass FQ_RESOURCE_DIR on).
inline QString resourceDir()
{
    if (qEnvironmentVariableIsEmpty("FQ_RESOURCE_DIR"))
        qputenv("FQ_RESOURCE_DIR", (buildDir() + QStringLiteral("/resources")).toLocal8Bit());
    return qEnvironmentVariable("FQ_RESOURCE_DIR");
}

// The generated master-data set, copied to `path`, without a farm password.
inline void farmCopy(const QString& path)
{
    QFile::remove(path);
    ASSERT_TRUE(QFile::copy(os::joinPath(resourceDir(), QStringLiteral("Stammdaten allgemein.0800")), path));
    QFile(path).setPermissions(QFile::ReadOwner | QFile::WriteOwner);
    Database db = Database::open(path);
    auto rs = db.openRecordset(QStringLiteral("Select * from Einstellungenspeziell"));
    rs->Edit();
    rs->Fields(QStringLiteral("Emailadresse")).setValue(Variant(KennwortSpeicher(QString())));
    rs->Update();
}

// A stand-in for a window of another subsystem, announced under its name.
class FremdesFenster : public Form {
public:
    FremdesFenster(Application& app, const QString& name) : Form(app, name) {}
};

template <int N> class Fremd : public FremdesFenster {
public:
    explicit Fremd(Application& app) : FremdesFenster(app, name()) {}
    void onLoad() override { ++loads(); }
    static QString& name()
    {
        static QString n;
        return n;
    }
    static int& loads()
    {
        static int n = 0;
        return n;
    }
};

class ShellTest : public ::testing::Test {
protected:
    ShellTest()
    {
        GlobaleZuruecksetzen();
        AngemeldeteFenster().clear();
        Dienste() = Nachbardienste{};
        qputenv("FQ_OPEN_COMMAND", "true");
        resourceDir();
    }
    ~ShellTest() override
    {
        Hauptdaten().datTemp.release();
        Hauptdaten().datSystem.release();
        TextquelleFreigeben();
        AngemeldeteFenster().clear();
        GlobaleZuruecksetzen();
    }

    Application& app() { return driver.app(); }
    QString programFile(const QString& name) const { return os::joinPath(folders.programDir(), name); }
    QString lineOf(const QString& name) const
    {
        return os::readLineFile(programFile(name)).value_or(QStringLiteral("<none>"));
    }

    // The start as the program runs it; false when it ended the program.
    bool start()
    {
        try {
            Start(app());
            return true;
        } catch (const ProgrammBeendet&) {
            return false;
        }
    }
    // A normal start: the language known, the master-data set current.
    MDI0& started()
    {
        os::writeLineFile(programFile(QStringLiteral("SPRACHE.DAT")), QStringLiteral("1"));
        prepareMasterData();
        EXPECT_TRUE(start());
        return app().form<MDI0>();
    }
    // The program folder filled as at the first start, with the master-data set free of a password.
    void prepareFirstStart()
    {
        os::ensureProgramFolder();
        farmCopy(programFile(QStringLiteral("Stammdaten allgemein.0800")));
    }
    // The same with the master-data set the remembered farm, so that the start opens it and not the sample farm.
    void prepareMasterData()
    {
        prepareFirstStart();
        os::writeLineFile(programFile(QStringLiteral("FQ.DAT")), QStringLiteral("Stammdaten allgemein.0800"));
    }

    // Announces a stand-in window of another subsystem.
    template <int N> void announce(const QString& name)
    {
        Fremd<N>::name() = name;
        Fremd<N>::loads() = 0;
        FensterAnmelden(name, [](Application& a) -> Form& { return a.form<Fremd<N>>(); });
    }

    TempFolders folders;
    TestDriver driver{QStringLiteral("Velmo Flurantis")};
};

} // namespace fq::test
