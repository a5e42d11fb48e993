#include "platform/qt/QtIcons.h"

#include <QStandardPaths>

namespace fq {

namespace {

bool isPath(const QString& picture) { return picture.contains(QLatin1Char('/')); }

} // namespace

void useIconTheme(const QString& theme, const QStringList& ownIconFolders)
{
    // Only some platform plugins search the system's icon folders; the program's look-up should not depend on it.
    QStringList themeFolders = QIcon::themeSearchPaths();
    for (const QString& folder : QStandardPaths::locateAll(QStandardPaths::GenericDataLocation,
                                                           QStringLiteral("icons"), QStandardPaths::LocateDirectory))
        if (!themeFolders.contains(folder))
            themeFolders << folder;
    QIcon::setThemeSearchPaths(themeFolders);
    // Without a desktop, Qt falls back to the bare "hicolor" theme, which holds almost no action icons.
    const QString named = QIcon::themeName();
    if (named.isEmpty() || named == QLatin1String("hicolor"))
        QIcon::setThemeName(theme);
    QIcon::setFallbackThemeName(theme);
    QStringList folders = QIcon::fallbackSearchPaths();
    for (const QString& folder : ownIconFolders)
        if (!folders.contains(folder))
            folders << folder;
    QIcon::setFallbackSearchPaths(folders);
}

QIcon iconOf(const QString& picture)
{
    if (picture.isEmpty())
        return {};
    return isPath(picture) ? QIcon(picture) : QIcon::fromTheme(picture);
}

QPixmap pixmapOf(const QString& picture, int size)
{
    if (picture.isEmpty())
        return {};
    return isPath(picture) ? QPixmap(picture) : QIcon::fromTheme(picture).pixmap(size);
}

} // namespace fq
