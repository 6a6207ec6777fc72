#include "uStartFolders.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

namespace telmora {
namespace {

// QStandardPaths names ~/Desktop even where there is none; such a folder is no place to start.
QString userFolder(QStandardPaths::StandardLocation location) {
    return existingFolderOrHome(QStandardPaths::writableLocation(location));
}

}  // namespace

QString homeFolder() {
    return QDir::homePath();
}

QString desktopFolder() {
    return userFolder(QStandardPaths::DesktopLocation);
}

QString picturesFolder() {
    return userFolder(QStandardPaths::PicturesLocation);
}

QString existingFolderOrHome(const QString& folder) {
    if (!folder.isEmpty() && QFileInfo(folder).isDir()) return folder;
    return homeFolder();
}

}  // namespace telmora
