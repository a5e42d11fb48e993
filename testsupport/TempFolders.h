#pragma once

#include <QString>
#include <QTemporaryDir>

namespace fq::test {

// A fresh program folder, data folder and settings folder for one test. The
// program folder is announced through FQ_PROGRAM_DIR and the settings folder
// through FQ_CONFIG_DIR, so code that looks them up finds these and never the
// user's own. All are removed when the object goes.
class TempFolders {
public:
    TempFolders();
    ~TempFolders();

    QString programDir() const { return m_program.path(); }
    QString dataDir() const { return m_data.path(); }
    QString configDir() const { return m_config.path(); }
    // A path inside the program or data folder.
    QString programFile(const QString& name) const;
    QString dataFile(const QString& name) const;

private:
    QTemporaryDir m_program;
    QTemporaryDir m_data;
    QTemporaryDir m_config;
    QByteArray m_oldProgramDir;
    QByteArray m_oldConfigDir;
};

// The source tree and the build tree, as CTest tells the tests.
QString sourceDir();
QString buildDir();

} // namespace fq::test
