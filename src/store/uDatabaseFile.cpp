/*
 * Opens a database file on its own keyed SQLite connection and asks it about itself: whether the
 * key opens it, which tables it has and how many rows each holds, and whether the engine's
 * integrity check passes. Every failing engine call goes through fail. fail throws Error with the
 * engine's message for that handle and path, so callers catch one exception type.
 * unusableDatabaseReason turns these checks into one message, or an empty text when the file is
 * usable. settleLeftJournal relies only on the opening, whose first read lets the engine deal with
 * a journal left beside the file.
 */
#include "uDatabaseFile.h"

#include <sqlite3.h>

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>

#include "uDataModule.h"
#include "uError.h"

namespace telmora {

KeyedConnection::KeyedConnection(const QString& path, Mode mode) : path_(path) {
    int flags = SQLITE_OPEN_READONLY;
    if (mode == Mode::ReadWrite) flags = SQLITE_OPEN_READWRITE;
    // Databases attached to the connection take its flags: creating one needs the create flag,
    // and the main file is never created here.
    if (mode == Mode::ReadWriteAttaching) {
        if (!QFileInfo::exists(path)) {
            throw Error(QStringLiteral("TDataModule1"),
                        describeEngineError(SQLITE_CANTOPEN, nullptr, path));
        }
        flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE;
    }
    const int rc = sqlite3_open_v2(QFile::encodeName(path).constData(), &db_, flags, nullptr);
    if (rc != SQLITE_OK) {
        // The text is taken while the handle still exists, since the engine keeps the message on
        // it. The handle must then be closed even though opening failed.
        const QString message = describeEngineError(rc, db_, path_);
        sqlite3_close_v2(db_);
        throw Error(QStringLiteral("TDataModule1"), message);
    }
    try {
        // The key is set before any other statement runs. The count that follows is the first
        // read, and that is where a wrong key shows.
        const QByteArray key = QByteArrayLiteral("PRAGMA key = '") + TDataModule1::kPassword + "';";
        exec(key.constData());
        // A wrong key or a file that is no database shows on the first read.
        exec("SELECT count(*) FROM sqlite_master;");
    } catch (...) {
        // The destructor never runs when a constructor throws, so the handle is closed here before
        // the error goes on.
        sqlite3_close_v2(db_);
        throw;
    }
}

KeyedConnection::~KeyedConnection() {
    sqlite3_close_v2(db_);
}

void KeyedConnection::fail(int rc) {
    throw Error(QStringLiteral("TDataModule1"), describeEngineError(rc, db_, path_));
}

void KeyedConnection::exec(const char* sql) {
    const int rc = sqlite3_exec(db_, sql, nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK) fail(rc);
}

// Only the first row is stepped. A statement that yields no row gives an empty text, and any step
// result other than a row or done throws after the statement is finalized.
QString KeyedConnection::single(const char* sql) {
    sqlite3_stmt* s = nullptr;
    int rc = sqlite3_prepare_v2(db_, sql, -1, &s, nullptr);
    if (rc != SQLITE_OK) {
        sqlite3_finalize(s);
        fail(rc);
    }
    rc = sqlite3_step(s);
    QString value;
    if (rc == SQLITE_ROW) {
        value = QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(s, 0)));
    }
    sqlite3_finalize(s);
    if (rc != SQLITE_ROW && rc != SQLITE_DONE) fail(rc);
    return value;
}

TableCounts KeyedConnection::counts() {
    TableCounts out;
    size_t i = 0;
    // Slots follow kTables and then kLaterTables, matching TableCounts: out[0..2] hold ETIME,
    // PCTIME and URL, and out[3] holds the ETRAFFIC count or "-".
    for (const char* table : kTables) {
        out[i++] = single(QByteArray("SELECT count(*) FROM ").append(table).constData());
    }
    for (const char* table : kLaterTables) {
        out[i++] = hasTable(table)
                       ? single(QByteArray("SELECT count(*) FROM ").append(table).constData())
                       : QStringLiteral("-");
    }
    return out;
}

bool KeyedConnection::hasTable(const char* name) {
    const QByteArray sql =
        QByteArray("SELECT count(*) FROM sqlite_master WHERE type = 'table' AND name = '")
            .append(name)
            .append("';");
    // count(*) over sqlite_master reads "1" when a table of that name exists and "0" when it does
    // not.
    return single(sql.constData()) == QStringLiteral("1");
}

bool KeyedConnection::hasTables() {
    for (const char* table : kTables) {
        if (!hasTable(table)) return false;
    }
    return true;
}

bool KeyedConnection::intact() {
    // The check returns the single row "ok" when nothing is wrong. Otherwise the first row
    // describes the first problem found, so the result is false.
    return single("PRAGMA integrity_check;") == QStringLiteral("ok");
}

QString unusableDatabaseReason(const QString& path) {
    try {
        // Opened read-only, so judging the file never writes to it. Opening errors come first,
        // then missing tables, then damage.
        KeyedConnection db(path, KeyedConnection::Mode::ReadOnly);
        if (!db.hasTables()) {
            return QCoreApplication::translate("uDatabaseFile",
                                               "Il file %1 non contiene le tabelle di Telmora.")
                .arg(path);
        }
        if (!db.intact())
            return QCoreApplication::translate("uDatabaseFile", "Il database %1 è danneggiato.")
                .arg(path);
    } catch (const Error& e) {
        return e.message();
    }
    return {};
}

void settleLeftJournal(const QString& path) {
    if (!QFileInfo::exists(path + QStringLiteral("-journal")) || !QFileInfo::exists(path)) return;
    try {
        // The constructor's first read is where the engine plays a left journal back into the
        // file, provided the key fits.
        KeyedConnection db(path, KeyedConnection::Mode::ReadWrite);
    } catch (const Error&) {
        // The file cannot be read with the key: its journal can never be played back into it,
        // and must not be played into the file that replaces it.
    }
    // The journal is removed whether or not the opening worked, so one that could not be played
    // back never meets the file put at path later.
    QFile::remove(path + QStringLiteral("-journal"));
}

}  // namespace telmora
