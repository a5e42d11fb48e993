#include "platform/os/Shell.h"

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

} // namespace

bool openExternally(const QString& target)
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
    return QProcess::startDetached(opener, {argument});
}

} // namespace fq::os
