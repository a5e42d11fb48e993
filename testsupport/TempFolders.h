#pragma once

#include <QString>
#include <QTemporaryDir>

namespace fq::test {

// A fresh program folder and data folder for one test. The program folder is
// announced through FQ_PROGRAM_DIR, so code that looks it up finds this one and
// never the user's own. Both folders are removed when the object goes.
class TempFolders {
public:
    TempFolders();
    ~TempFolders();

    QString programDir() const { return m_program.path(); }
    QString dataDir() const { return m_data.path(); }
    // A path inside the program or data folder.
    QString programFile(const QString& name) const;
    QString dataFile(const QString& name) const;

private:
    QTemporaryDir m_program;
    QTemporaryDir m_data;
    QByteArray m_oldProgramDir;
    bool m_hadProgramDir = false;
};

// The source tree and the build tree, as CTest tells the tests.
QString sourceDir();
QString buildDir();

} // namespace fq::test
