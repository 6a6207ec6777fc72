#pragma once
// Where the file and folder choosers open: a folder of the user's own, never the program's
// folder (where the live database is). Each is the user's XDG folder when it exists, else home.

#include <QString>

namespace telmora {

QString homeFolder();
// The desktop: where a backup is saved.
QString desktopFolder();
// The pictures folder: where a chart is saved.
QString picturesFolder();
// folder when it is an existing folder, else home: where a restore looks first.
QString existingFolderOrHome(const QString& folder);

}  // namespace telmora
