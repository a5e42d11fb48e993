#pragma once

#include "testsupport/TempFolders.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QString>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <ostream>

// Readable texts in failure messages.
inline void PrintTo(const QString& s, std::ostream* os)
{
    *os << '"' << s.toStdString() << '"';
}

namespace fq::test {

// Writes a file, creating its folder; a failure fails the test.
inline void writeBytes(const QString& path, const QByteArray& bytes)
{
    QDir().mkpath(QFileInfo(path).path());
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly)) << path.toStdString();
    f.write(bytes);
}

// A file's content, or "<missing>".
inline QByteArray readBytes(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
}

// How many files another program's start cleared from `folder` as leftovers, run as a program of its own (a
// process forked from the test would share the test's locks); -1 when it did not run through.
inline int anotherStartClears(const QString& folder)
{
    QProcess start;
    start.start(buildDir() + QStringLiteral("/testsupport/fq_second_start"), {folder});
    if (!start.waitForFinished(60000) || start.exitStatus() != QProcess::NormalExit || start.exitCode() != 0)
        return -1;
    bool ok = false;
    const int cleared = QString::fromLatin1(start.readAllStandardOutput()).trimmed().toInt(&ok);
    return ok ? cleared : -1;
}

// Sets an environment variable for the life of the object and restores it.
class ScopedEnv {
public:
    ScopedEnv(const char* name, const QString& value)
        : m_name(name), m_had(qEnvironmentVariableIsSet(name)), m_old(qgetenv(name))
    {
        qputenv(name, value.toLocal8Bit());
    }
    ~ScopedEnv()
    {
        if (m_had)
            qputenv(m_name, m_old);
        else
            qunsetenv(m_name);
    }
    ScopedEnv(const ScopedEnv&) = delete;
    ScopedEnv& operator=(const ScopedEnv&) = delete;

private:
    const char* m_name;
    bool m_had;
    QByteArray m_old;
};

// A private settings store for one test, so no test touches the user's own.
class TempConfig {
public:
    TempConfig() : m_env("FQ_CONFIG_DIR", m_dir.path()) {}
    QString path() const { return m_dir.path(); }

private:
    QTemporaryDir m_dir;
    ScopedEnv m_env;
};

} // namespace fq::test
