/*
 * Points the program and settings variables at fresh temporary folders while an object lives, then
 * puts the earlier values back; the data folder is handed out by path only. The source and build
 * trees come from the environment, or else from paths compiled in.
 */
#include "testsupport/TempFolders.h"

#include <QDir>

namespace fq::test {

// The old values are read in the initialiser list, before the body overwrites them.
TempFolders::TempFolders()
    : m_oldProgramDir(qgetenv("FQ_PROGRAM_DIR"))
    , m_oldConfigDir(qgetenv("FQ_CONFIG_DIR"))
{
    qputenv("FQ_PROGRAM_DIR", m_program.path().toLocal8Bit());
    qputenv("FQ_CONFIG_DIR", m_config.path().toLocal8Bit());
}

TempFolders::~TempFolders()
{
    // The test main always sets both, so restoring the old values is enough.
    qputenv("FQ_PROGRAM_DIR", m_oldProgramDir);
    qputenv("FQ_CONFIG_DIR", m_oldConfigDir);
}

QString TempFolders::programFile(const QString& name) const
{
    return QDir(m_program.path()).filePath(name);
}

QString TempFolders::dataFile(const QString& name) const
{
    return QDir(m_data.path()).filePath(name);
}

QString sourceDir()
{
    return qEnvironmentVariable("FQ_SOURCE_DIR", QStringLiteral(FQ_SOURCE_DIR_DEFAULT));
}

QString buildDir()
{
    return qEnvironmentVariable("FQ_BUILD_DIR", QStringLiteral(FQ_BUILD_DIR_DEFAULT));
}

} // namespace fq::test
