#include "testsupport/TempFolders.h"

#include <QDir>

namespace fq::test {

TempFolders::TempFolders()
    : m_hadProgramDir(qEnvironmentVariableIsSet("FQ_PROGRAM_DIR"))
{
    m_oldProgramDir = qgetenv("FQ_PROGRAM_DIR");
    qputenv("FQ_PROGRAM_DIR", m_program.path().toLocal8Bit());
}

TempFolders::~TempFolders()
{
    if (m_hadProgramDir)
        qputenv("FQ_PROGRAM_DIR", m_oldProgramDir);
    else
        qunsetenv("FQ_PROGRAM_DIR");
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
