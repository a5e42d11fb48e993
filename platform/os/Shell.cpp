#include "platform/os/Shell.h"

#include <QElapsedTimer>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QUrl>

namespace fq::os {

namespace {

// "mailto:", "http:", "https:", ...: a scheme of two or more letters, so that
// a path never counts as an address.
bool isAddress(const QString& target)
{
    static const QRegularExpression scheme(QStringLiteral("^[A-Za-z][A-Za-z0-9+.-]+:"));
    return scheme.match(target).hasMatch();
}

// An opener that fails later than this has shown the target: the program it
// started ran and ended with its own status.
constexpr int answerMs = 5000;

bool succeeded(const QProcess& process)
{
    return process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0;
}

} // namespace

bool openExternally(const QString& target, const std::function<void()>& failedLater, int waitMs)
{
    const QString trimmed = target.trimmed();
    if (trimmed.isEmpty())
        return false;
    QString argument;
    if (isAddress(trimmed)) {
        // Mail links carry subject and body with blanks and line breaks; the
        // opener needs them encoded.
        argument = QString::fromLatin1(QUrl(trimmed, QUrl::TolerantMode).toEncoded());
    } else {
        const QFileInfo file(trimmed);
        if (!file.exists())
            return false;
        // An absolute path never starts with "-", so the opener cannot take it for an option.
        argument = file.absoluteFilePath();
    }
    QString opener = qEnvironmentVariable("FQ_OPEN_COMMAND");
    if (opener.isEmpty())
        opener = QStringLiteral("xdg-open");

    // The process object lives until the opener ends (a viewer it started may
    // keep it running for as long as the page is shown): destroying it would
    // end the viewer.
    auto* process = new QProcess;
    process->setProgram(opener);
    process->setArguments({argument});
    process->setStandardInputFile(QProcess::nullDevice());
    process->setStandardOutputFile(QProcess::nullDevice());
    process->setProcessChannelMode(QProcess::ForwardedErrorChannel);
    process->start();
    if (!process->waitForStarted()) {
        delete process;
        return false;
    }
    if (waitMs > 0 && process->waitForFinished(waitMs)) {
        const bool ok = succeeded(*process);
        delete process;
        return ok;
    }
    QElapsedTimer clock;
    clock.start();
    QObject::connect(process, &QProcess::finished, process, [process, clock, failedLater] {
        process->deleteLater();
        if (!succeeded(*process) && clock.elapsed() < answerMs && failedLater)
            failedLater();
    });
    return true;
}

} // namespace fq::os
