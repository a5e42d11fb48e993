/*
 * Records what the program hands to the desktop's opener. The constructor writes a shell script
 * and puts its path in the environment; each run of the script appends its first argument to a
 * notes file, which wholeLines polls until enough complete lines are there. The destructor
 * restores the variable.
 */
#include "testsupport/RecordingOpener.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QThread>

namespace fq::test {

namespace {

constexpr const char* OpenCommand = "FQ_OPEN_COMMAND";

} // namespace

QStringList wholeLines(const QString& path, int count)
{
    QStringList lines;
    const QDeadlineTimer bound(60000);
    for (;;) {
        QFile f(path);
        if (f.open(QIODevice::ReadOnly)) {
            // Without any line end lastIndexOf gives -1, so the cut below leaves 0 bytes; "a\nb"
            // keeps "a\n".
            QByteArray content = f.readAll();
            // What follows the last line end is a line still being written.
            content.truncate(content.lastIndexOf('\n') + 1);
            lines = QString::fromLocal8Bit(content).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
        }
        // After the deadline the result may hold fewer than `count` lines, even none.
        if (lines.size() >= count || bound.hasExpired())
            return lines;
        QThread::msleep(10);
    }
}

RecordingOpener::RecordingOpener(const QString& folder)
    : m_notes(QDir(folder).filePath(QStringLiteral("geoeffnet.txt")))
    , m_had(qEnvironmentVariableIsSet(OpenCommand))
    , m_old(qgetenv(OpenCommand))
{
    const QString opener = QDir(folder).filePath(QStringLiteral("opener.sh"));
    QFile script(opener);
    if (script.open(QIODevice::WriteOnly)) {
        script.write(QStringLiteral("#!/bin/sh\nprintf '%s\\n' \"$1\" >> '%1'\n").arg(m_notes).toLocal8Bit());
        script.close();
    }
    script.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    qputenv(OpenCommand, opener.toLocal8Bit());
}

RecordingOpener::~RecordingOpener()
{
    // qgetenv gives an empty value for an unset variable too, so m_had tells the two apart.
    if (m_had)
        qputenv(OpenCommand, m_old);
    else
        qunsetenv(OpenCommand);
}

QString RecordingOpener::lastTarget() const
{
    const QStringList lines = targets(1);
    return lines.isEmpty() ? QStringLiteral("<nothing opened>") : lines.back();
}

} // namespace fq::test
