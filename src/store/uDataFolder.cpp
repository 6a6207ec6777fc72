/*
 * Decides where the database, settings and log live, and makes a per-user folder ready for them.
 * locateDataFolder chooses between the program's own folder and the XDG data folder. The caller
 * then passes its result to prepareDataFolder, which creates a per-user folder owner-only and
 * copies the shipped empty database into it once. Failures come back as translated Italian text
 * instead of exceptions: the Error from copyDurably is caught and turned into that text.
 */
#include "uDataFolder.h"

#include <sys/stat.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <cerrno>

#include "uDurableFiles.h"
#include "uError.h"

namespace telmora {

QString shippedDatabasePath(const QString& programDir) {
    return QDir::cleanPath(programDir + QStringLiteral("/../share/telmora/telmora.mdb"));
}

DataFolder locateDataFolder(const QString& programDir) {
    DataFolder folder;
    folder.shippedDatabase = shippedDatabasePath(programDir);
    const bool writable = QFileInfo(programDir).isWritable();
    const bool databaseBeside = QFileInfo::exists(programDir + QStringLiteral("/telmora.mdb"));
    // Example: a writable programDir with no telmora.mdb, but with the shipped file at
    // <prefix>/share/telmora, goes per-user; writable with nothing shipped stays beside the
    // program even without a database.
    if (writable && (databaseBeside || !QFileInfo::exists(folder.shippedDatabase))) {
        folder.path = programDir;
        return folder;
    }
    QString base = qEnvironmentVariable("XDG_DATA_HOME");
    // A relative XDG_DATA_HOME is ignored just like an unset one, so the folder never depends on
    // the working directory.
    if (base.isEmpty() || QDir::isRelativePath(base)) {
        base = QDir::homePath() + QStringLiteral("/.local/share");
    }
    folder.path = QDir::cleanPath(base + QStringLiteral("/telmora"));
    folder.perUser = true;
    return folder;
}

QString prepareDataFolder(const DataFolder& folder) {
    // A folder beside the program is used as found: nothing is created or copied there.
    if (!folder.perUser) return {};
    if (!QFileInfo(folder.path).isDir()) {
        const QByteArray path = QFile::encodeName(folder.path);
        // The parents as the user's other programs would make them, the folder for its owner.
        if (!QDir().mkpath(QFileInfo(folder.path).absolutePath()) ||
            (::mkdir(path.constData(), 0700) != 0 && errno != EEXIST)) {
            // Only the parents come from mkpath, so the last folder gets mode 0700 from ::mkdir;
            // EEXIST is accepted because the folder may appear between the isDir check and mkdir.
            return QCoreApplication::translate("uDataFolder",
                                               "Impossibile creare la cartella %1: %2.")
                .arg(folder.path, fileErrorReason(errno));
        }
    }
    // An existing database is never overwritten, and with nothing shipped the folder is ready
    // without one.
    if (QFileInfo::exists(folder.database()) || !QFileInfo::exists(folder.shippedDatabase)) {
        return {};
    }
    try {
        copyDurably(folder.shippedDatabase, folder.database(), QStringLiteral("DataFolder"));
    } catch (const Error& e) {
        return QCoreApplication::translate("uDataFolder",
                                           "Impossibile copiare il database vuoto %1 in %2: %3")
            .arg(folder.shippedDatabase, folder.path, e.message());
    }
    return {};
}

}  // namespace telmora
