#pragma once
// Where an installation keeps its database, settings file and log. A portable copy keeps them
// beside the program, as long as it can write there; an installed program (in /usr/bin, say)
// keeps them per user in $XDG_DATA_HOME/telmora (~/.local/share/telmora), where the empty
// database shipped with it is copied at the first start.

#include <QString>

namespace telmora {

struct DataFolder {
    QString path;             // the folder of telmora.mdb, telmora.ini, telmora.log
    QString shippedDatabase;  // the empty database an installed program brings (may be missing)
    bool perUser = false;

    QString database() const { return path + QStringLiteral("/telmora.mdb"); }
};

// The empty database an installation in <prefix>/bin brings: <prefix>/share/telmora/telmora.mdb.
QString shippedDatabasePath(const QString& programDir);

// Decides the folder for the program in programDir. Beside the program while that folder can be
// written, unless it holds no database and an installed one is shipped (a program in /usr/bin run
// by root writes no files into /usr/bin); otherwise $XDG_DATA_HOME/telmora, and ~/.local/share
// when that variable is unset, empty or not an absolute path.
DataFolder locateDataFolder(const QString& programDir);

// Makes a per-user folder ready: creates it (readable by its owner only) and, when it holds no
// database yet, copies the shipped one there. The program itself never creates a database: with
// nothing shipped, the folder stays without one. Empty when ready, else what went wrong, in
// Italian.
QString prepareDataFolder(const DataFolder& folder);

}  // namespace telmora
