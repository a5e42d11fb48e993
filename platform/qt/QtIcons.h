#pragma once

// Icons by name. A picture the program names is either a file or resource path (it contains a "/") or an icon
// name of the freedesktop naming scheme ("document-save") or of the program's own icons ("fq-lager"), looked up
// in the desktop's icon theme, then in the theme the program brings, then among the program's own icons.

#include <QIcon>
#include <QPixmap>
#include <QString>
#include <QStringList>

namespace fq {

// Call once after the QApplication exists. A session whose desktop names no icon theme (a bare X session, a
// plain window manager) gets `theme`, so it shows the same images as a desktop; in any session icons the
// desktop's theme lacks come from `theme`. `ownIconFolders` hold the program's own icons as <name>.svg.
void useIconTheme(const QString& theme, const QStringList& ownIconFolders);

// The icon of a picture as the program names it; a null icon when nothing is found.
QIcon iconOf(const QString& picture);
// The same as a pixmap; a named icon is drawn at `size` pixels (device-independent).
QPixmap pixmapOf(const QString& picture, int size);

} // namespace fq
