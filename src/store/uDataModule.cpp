/*
 * Implements the data module: one SQLite connection, keyed and opened lazily under mutex_, and the
 * query objects that copy each result into memory. A query's execute or open goes through
 * Query::run to TDataModule1::run, which takes the lock unless the thread runs its own
 * Transaction. runLocked then calls prepareLocked, which opens the file if needed and binds the
 * named parameters, steps every row into a ResultTable through appendCell, and checks the end in
 * finishedLocked. streamRows follows the same path but hands each row to a callback. FileHold and
 * Transaction keep mutex_ for their whole life and mark their thread in an atomic, so that the
 * thread's own statements neither lock again nor wait for themselves. Engine failures become
 * Errors with Italian text from describeEngineError.
 */
#include "uDataModule.h"

#include <sqlite3.h>

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <cassert>

#include "uDurableFiles.h"
#include "uError.h"
#include "uSqlFunctions.h"
#include "uTrafficStore.h"

namespace telmora {
namespace {

// The source given to every Error raised in this file.
const QString kSource = QStringLiteral("TDataModule1");

[[noreturn]] void raise(const QString& message) {
    throw Error(kSource, message);
}

}  // namespace

// The low byte of the code is the primary result code; for example, SQLITE_READONLY_DBMOVED has
// the primary code SQLITE_READONLY. The extended code can only be read from a live handle, so with
// db null only the primary code is told.
QString describeEngineError(int code, sqlite3* db, const QString& path) {
    // The engine's extended code tells a file moved or deleted under the open connection
    // from one that cannot be written.
    if (db && (code & 0xff) == SQLITE_READONLY &&
        sqlite3_extended_errcode(db) == SQLITE_READONLY_DBMOVED) {
        return QCoreApplication::translate(
                   "uDataModule",
                   "Il database %1 non si trova più al suo posto: è stato spostato o cancellato "
                   "mentre Telmora era in funzione.")
            .arg(path);
    }
    switch (code & 0xff) {
        case SQLITE_CANTOPEN:
            return QCoreApplication::translate(
                       "uDataModule",
                       "Impossibile aprire il database %1: il file non esiste o non è "
                       "accessibile.")
                .arg(path);
        case SQLITE_NOTADB:
            return QCoreApplication::translate(
                       "uDataModule",
                       "Il file %1 non è un database di Telmora o la sua password non "
                       "è corretta.")
                .arg(path);
        case SQLITE_BUSY:
        case SQLITE_LOCKED:
            return QCoreApplication::translate("uDataModule",
                                               "Il database %1 è bloccato da un altro programma.")
                .arg(path);
        case SQLITE_READONLY:
            return QCoreApplication::translate(
                       "uDataModule",
                       "Il database %1 è in sola lettura: impossibile registrare i "
                       "dati.")
                .arg(path);
        case SQLITE_FULL:
            return QCoreApplication::translate(
                       "uDataModule",
                       "Spazio su disco esaurito: impossibile scrivere nel database %1.")
                .arg(path);
        case SQLITE_CORRUPT:
            return QCoreApplication::translate("uDataModule", "Il database %1 è danneggiato.")
                .arg(path);
        // Without a handle the engine's text cannot be read, so only the number is shown.
        default:
            return QCoreApplication::translate("uDataModule", "Errore del database: %1")
                .arg(db ? QString::fromUtf8(sqlite3_errmsg(db)) : QString::number(code));
    }
}

namespace {

QString describe(int code, sqlite3* db, const QString& path) {
    return describeEngineError(code, db, path);
}

// Finalizes the statement on every exit path, exceptions included; finalizing a null handle does
// nothing.
struct Statement {
    sqlite3_stmt* handle = nullptr;
    ~Statement() { sqlite3_finalize(handle); }
};

// sql may hold several statements separated by semicolons; the first failure stops the rest and is
// raised with its description.
void exec(sqlite3* db, const char* sql, const QString& path) {
    const int rc = sqlite3_exec(db, sql, nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK) raise(describe(rc, db, path));
}

using Kind = detail::Cell::Kind;

// The last text read from a column: long results repeat the same connection name row after row,
// and an equal text shares the string already made instead of decoding it again.
struct LastText {
    QByteArray utf8;
    // -1 means this column has produced no text yet.
    qint64 index = -1;
};

// Appends one cell for column i of the current row; NULL and BLOB values both stay Kind::Null. A
// text is shared only with the previous text of the same column. Example: a column reading A, A,
// B, A adds the texts A, B, A with cell indexes 0, 0, 1, 2.
void appendCell(sqlite3_stmt* s, int i, LastText& last, detail::ResultTable& table) {
    detail::Cell cell;
    switch (sqlite3_column_type(s, i)) {
        case SQLITE_INTEGER:
            cell.kind = Kind::Integer;
            cell.integer = sqlite3_column_int64(s, i);
            break;
        case SQLITE_FLOAT:
            cell.kind = Kind::Real;
            cell.real = sqlite3_column_double(s, i);
            break;
        case SQLITE_TEXT: {
            const auto* utf8 = reinterpret_cast<const char*>(sqlite3_column_text(s, i));
            const int size = sqlite3_column_bytes(s, i);
            // The raw bytes are compared first, so a repeated text costs a byte comparison instead
            // of a UTF-8 decode and a new string.
            if (last.index < 0 || QByteArrayView(utf8, size) != last.utf8) {
                last.utf8 = QByteArray(utf8, size);
                // The index points into table.texts, which every column shares, not into a
                // per-column list.
                last.index = static_cast<qint64>(table.texts.size());
                table.texts.push_back(QString::fromUtf8(utf8, size));
            }
            cell.kind = Kind::Text;
            cell.integer = last.index;
            break;
        }
        default:
            break;
    }
    table.cells.push_back(cell);
}

// The key must be set before the first read of the file; a wrong key shows only at that read.
void keyConnection(sqlite3* db) {
    const QByteArray pragma = QByteArrayLiteral("PRAGMA key = '") + TDataModule1::kPassword + "';";
    sqlite3_exec(db, pragma.constData(), nullptr, nullptr, nullptr);
}

bool answersCipher(sqlite3* db) {
    Statement s;
    if (sqlite3_prepare_v2(db, "PRAGMA cipher_version;", -1, &s.handle, nullptr) != SQLITE_OK) {
        return false;
    }
    return sqlite3_step(s.handle) == SQLITE_ROW && sqlite3_column_text(s.handle, 0) != nullptr;
}

}  // namespace

const char* const TDataModule1::kPassword = "vorlandki-quest";

// ---- Row ----

const detail::Cell& Row::cell(const QString& column) const {
    // A row's cells sit together from first_, one per column, in the order of columns.
    const std::vector<QString>& columns = table_->columns;
    // Callers name columns as the statements spell them: the exact match is the quick one.
    for (size_t i = 0; i < columns.size(); ++i) {
        if (columns[i] == column) return table_->cells[first_ + i];
    }
    // A second pass without case, so that for example "conn_name" still finds CONN_NAME; the first
    // match wins in both passes.
    for (size_t i = 0; i < columns.size(); ++i) {
        if (columns[i].compare(column, Qt::CaseInsensitive) == 0) return table_->cells[first_ + i];
    }
    raise(QCoreApplication::translate("uDataModule", "Colonna sconosciuta: %1").arg(column));
}

QVariant Row::value(const QString& column) const {
    // A NULL cell gives an invalid QVariant, and an integer comes back typed as qint64.
    const detail::Cell& c = cell(column);
    switch (c.kind) {
        case Kind::Integer:
            return QVariant::fromValue<qint64>(c.integer);
        case Kind::Real:
            return c.real;
        case Kind::Text:
            return table_->texts[static_cast<size_t>(c.integer)];
        case Kind::Null:
            break;
    }
    return {};
}

// The usual kinds are read directly; any other goes through QVariant's own conversion.
DateTime Row::dateTime(const QString& column) const {
    const detail::Cell& c = cell(column);
    // A NULL cell goes through an invalid QVariant and so reads as 0.
    return c.kind == Kind::Real ? c.real : value(column).toDouble();
}

QString Row::text(const QString& column) const {
    const detail::Cell& c = cell(column);
    return c.kind == Kind::Text ? table_->texts[static_cast<size_t>(c.integer)]
                                : value(column).toString();
}

qint64 Row::integer(const QString& column) const {
    const detail::Cell& c = cell(column);
    return c.kind == Kind::Integer ? c.integer : value(column).toLongLong();
}

// ---- Query ----

// An unowned query object is taken by its first user; from then on only that thread may use it.
void Query::bindToCurrentThread() {
    // The compare-exchange writes this thread's id only when the query is free; on failure,
    // expected holds the current owner, which must be the caller itself.
    std::thread::id expected{};
    const std::thread::id self = std::this_thread::get_id();
    if (!owner_.compare_exchange_strong(expected, self)) {
        assert(expected == self && "query object already held by another thread");
    }
}

void Query::releaseThread() {
    assert(ownedByCurrentThread() && "query object freed by a thread that does not hold it");
    // Storing the empty id lets the next bindToCurrentThread of any thread succeed.
    owner_.store(std::thread::id{});
}

bool Query::ownedByCurrentThread() const {
    return owner_.load() == std::this_thread::get_id();
}

void Query::close() {
    bindToCurrentThread();
    // Only the rows go; table_ is kept so that the next result can reuse its memory.
    rows_.clear();
}

void Query::setStatement(Stmt stmt) {
    // The named form does the clearing and setting; the name is then replaced by "S" and the
    // catalogue number, so statement 12 is named "S12".
    setStatement(NamedStatement{nullptr, statementSql(stmt)});
    statementName_ = QStringLiteral("S%1").arg(statementNumber(stmt));
}

void Query::setStatement(const NamedStatement& stmt) {
    bindToCurrentThread();
    // Clearing the parameters keeps the previous statement's values from binding to this one.
    close();
    sql_ = stmt.sql;
    statementName_ = QString::fromLatin1(stmt.name);
    params_.clear();
}

void Query::setDateTime(const QString& param, DateTime value) {
    bindToCurrentThread();
    params_.emplace_back(param, value);
}

void Query::setText(const QString& param, const QString& value) {
    bindToCurrentThread();
    params_.emplace_back(param, value);
}

void Query::setInteger(const QString& param, qint64 value) {
    bindToCurrentThread();
    // Wrapped as qint64 so that prepareLocked binds it as an integer and not as text.
    params_.emplace_back(param, QVariant::fromValue(value));
}

void Query::execute() {
    run(false);
}

void Query::open() {
    run(true);
}

void Query::run(bool keepRows) {
    // Dropping rows_ also drops their shares of table_, which the reuse test below needs.
    close();
    if (!sql_)
        raise(QCoreApplication::translate("uDataModule", "Nessuna istruzione impostata per %1")
                  .arg(name_));
    // The table is reused only when nothing else shares it: a Row the caller copied out keeps the
    // old table alive and unchanged (use_count 2), and a fresh table is made.
    if (!table_ || table_.use_count() > 1) table_ = std::make_shared<detail::ResultTable>();
    table_->clear();
    // params_ are kept after the run, so running again binds the same values.
    const size_t rowCount = module_.run(sql_, statementName_, params_, *table_);
    // execute keeps the cells in table_ but builds no Row objects.
    if (!keepRows) return;
    const size_t width = table_->columns.size();
    rows_.reserve(rowCount);
    // Row i starts at cell i times width; for example, with 4 columns row 2 starts at cell 8.
    for (size_t i = 0; i < rowCount; ++i) rows_.emplace_back(table_, i * width);
}

// ---- TDataModule1 ----

TDataModule1::TDataModule1(QString databasePath) : path_(std::move(databasePath)) {}

TDataModule1::~TDataModule1() {
    closeConnection();
}

bool TDataModule1::connected() const {
    // The holding thread already owns mutex_ through its FileHold, and locking the non-recursive
    // mutex again would deadlock, so it is answered without locking.
    if (holder_.load() == std::this_thread::get_id()) return false;  // the hold closed it
    std::lock_guard lock(mutex_);
    return db_ != nullptr;
}

void TDataModule1::closeConnection() {
    if (holder_.load() == std::this_thread::get_id()) return;  // the hold closed it
    std::lock_guard lock(mutex_);
    if (db_) {
        // sqlite3_close_v2 puts off the real close until any statement still open on the handle is
        // finalized.
        sqlite3_close_v2(db_);
        db_ = nullptr;
    }
}

// The lock is taken in the member initializer and kept for the hold's life, so other threads'
// statements block until the hold ends.
TDataModule1::FileHold::FileHold(TDataModule1& module) : module_(module), lock_(module.mutex_) {
    if (module_.db_) {
        sqlite3_close_v2(module_.db_);
        module_.db_ = nullptr;
    }
    // Set after the close, so that refuseWhileHeld makes this thread's statements fail instead of
    // deadlocking on the mutex it holds.
    module_.holder_.store(std::this_thread::get_id());
}

TDataModule1::FileHold::~FileHold() {
    // The destructor body runs before lock_ is destroyed, so holder_ is already empty when another
    // thread gets the mutex.
    module_.holder_.store(std::thread::id{});
}

TDataModule1::Transaction::Transaction(TDataModule1& module) : module_(module) {
    // Checked before locking: the holding thread would otherwise wait forever on its own mutex.
    module_.refuseWhileHeld();
    lock_ = std::unique_lock(module_.mutex_);
    module_.openLocked();
    // A file that could not take the traffic table when it was opened is asked again before
    // anything is written into it.
    if (module_.trafficPending_) module_.trafficPending_ = !ensureTrafficTable(module_.db_);
    // BEGIN IMMEDIATE takes the write lock at once, so a writer in another process shows here as
    // SQLITE_BUSY, after the busy timeout, and not at the first write.
    exec(module_.db_, "BEGIN IMMEDIATE;", module_.path_);
    // Set only once BEGIN succeeds; when the constructor throws, the destructor does not run, and
    // lock_ still releases the mutex.
    open_ = true;
    module_.transactionThread_.store(std::this_thread::get_id());
}

TDataModule1::Transaction::~Transaction() {
    // Without commit, everything since BEGIN is rolled back; the result of the rollback is not
    // checked.
    if (open_) sqlite3_exec(module_.db_, "ROLLBACK;", nullptr, nullptr, nullptr);
    // Cleared before lock_ releases the mutex, so the next holder never sees this thread as owning
    // it.
    module_.transactionThread_.store(std::thread::id{});
}

void TDataModule1::Transaction::commit() {
    // When COMMIT fails, open_ stays true and the destructor rolls the transaction back.
    exec(module_.db_, "COMMIT;", module_.path_);
    open_ = false;
}

void TDataModule1::openLocked() {
    // Runs under mutex_; an open connection is reused as it is.
    if (db_) return;
    // Never created here: a missing database stays missing until one is put back.
    sqlite3* db = nullptr;
    const QByteArray file = path_.toUtf8();
    // The engine's own per-call locking is left out: mutex_ already serialises every use.
    const int rc = sqlite3_open_v2(file.constData(), &db,
                                   SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX, nullptr);
    if (rc != SQLITE_OK) {
        // The message is read before the close because describe reads it from the handle the
        // failed open may still return.
        const QString message = describe(rc, db, path_);
        sqlite3_close_v2(db);
        raise(message);
    }
    try {
        keyConnection(db);
        // Without the cipher the key would be ignored and the file read as plain, so the open is
        // refused.
        if (!answersCipher(db)) {
            raise(QCoreApplication::translate(
                      "uDataModule",
                      "La cifratura del database non è disponibile: Telmora non apre "
                      "%1 senza protezione.")
                      .arg(path_));
        }
        // Another process's lock is waited on for up to 2000 ms before SQLITE_BUSY.
        sqlite3_busy_timeout(db, 2000);
        // A wrong key or a file that is no database shows on the first read.
        exec(db, "SELECT count(*) FROM sqlite_master;", path_);
        // Every page read is decrypted; a cache that holds a year of both tables lets reports
        // after the first one find their pages already decrypted.
        exec(db,
             "PRAGMA journal_mode = DELETE; PRAGMA synchronous = FULL;"
             "PRAGMA cache_size = -16384;",
             path_);
        // SQL functions belong to a connection, so each reopen registers them again.
        registerSqlFunctions(db);
    } catch (...) {
        sqlite3_close_v2(db);
        throw;
    }
    // The handle is published only once every step above has succeeded.
    db_ = db;
    // A file made before the traffic table existed gets it now (or a stand-in for reading).
    trafficPending_ = !ensureTrafficTable(db_);
}

void TDataModule1::refuseWhileHeld() const {
    if (holder_.load() == std::this_thread::get_id()) {
        raise(QCoreApplication::translate(
                  "uDataModule",
                  "Il database %1 è in corso di sostituzione: nessuna istruzione può "
                  "essere eseguita ora.")
                  .arg(path_));
    }
}

std::unique_lock<std::mutex> TDataModule1::lockUnlessInOwnTransaction() {
    // Returned unlocked to the transaction's own thread, whose Transaction already holds mutex_;
    // locking again would deadlock.
    std::unique_lock lock(mutex_, std::defer_lock);
    if (transactionThread_.load() != std::this_thread::get_id()) lock.lock();
    return lock;
}

// Prepares sql on the open connection with its named parameters; label names the statement in
// the error about a parameter it does not have.
void TDataModule1::prepareLocked(const char* sql, const Parameters& params, const QString& label,
                                 sqlite3_stmt** handle) {
    openLocked();
    const int rc = sqlite3_prepare_v2(db_, sql, -1, handle, nullptr);
    if (rc != SQLITE_OK) raise(describe(rc, db_, path_));
    for (const auto& [name, value] : params) {
        // Parameters are named without the colon, so "name" is looked up as ":name"; an index of 0
        // means the statement has no such parameter.
        const QByteArray key = ":" + name.toUtf8();
        const int index = sqlite3_bind_parameter_index(*handle, key.constData());
        if (index == 0) {
            raise(QCoreApplication::translate("uDataModule",
                                              "Parametro sconosciuto :%1 per l'istruzione %2")
                      .arg(name, label));
        }
        // The QVariant's type decides the binding: Double becomes a real, LongLong an integer,
        // anything else text through toString.
        if (value.typeId() == QMetaType::Double) {
            sqlite3_bind_double(*handle, index, value.toDouble());
        } else if (value.typeId() == QMetaType::LongLong) {
            sqlite3_bind_int64(*handle, index, value.toLongLong());
        } else {
            const QByteArray text = value.toString().toUtf8();
            // SQLITE_TRANSIENT makes the engine copy the bytes, since text is destroyed at the end
            // of the iteration.
            sqlite3_bind_text(*handle, index, text.constData(), static_cast<int>(text.size()),
                              SQLITE_TRANSIENT);
        }
    }
}

// The end of the rows: nothing when the statement ran to its end, else the error.
void TDataModule1::finishedLocked(int rc) {
    // The loops stop at the first code that is not SQLITE_ROW, so anything but SQLITE_DONE here is
    // an error.
    if (rc == SQLITE_DONE) return;
    // Errors of the tm_* functions are already in the program's words.
    if ((rc & 0xff) == SQLITE_ERROR) raise(QString::fromUtf8(sqlite3_errmsg(db_)));
    raise(describe(rc, db_, path_));
}

size_t TDataModule1::run(const char* sql, const QString& name, const Parameters& params,
                         detail::ResultTable& table) {
    // Refused before locking, so the holding thread fails at once instead of blocking on its own
    // mutex.
    refuseWhileHeld();
    std::unique_lock lock = lockUnlessInOwnTransaction();
    return runLocked(sql, name, params, table);
}

void TDataModule1::executeTogether(std::initializer_list<Query*> queries) {
    Transaction transaction(*this);
    for (Query* query : queries) query->execute();
    transaction.commit();
}

size_t TDataModule1::runLocked(const char* sql, const QString& name, const Parameters& params,
                               detail::ResultTable& table) {
    Statement s;
    prepareLocked(sql, params, name, &s.handle);
    // Column names are taken from the prepared statement, so an empty result still has its
    // columns.
    const int width = sqlite3_column_count(s.handle);
    for (int i = 0; i < width; ++i) {
        table.columns.push_back(QString::fromUtf8(sqlite3_column_name(s.handle, i)));
    }
    size_t rowCount = 0;
    // One LastText per column, so each text is compared with the same column's previous row.
    std::vector<LastText> lastTexts(static_cast<size_t>(width));
    int rc = SQLITE_OK;
    while ((rc = sqlite3_step(s.handle)) == SQLITE_ROW) {
        for (int i = 0; i < width; ++i)
            appendCell(s.handle, i, lastTexts[static_cast<size_t>(i)], table);
        ++rowCount;
    }
    // An error partway raises after some cells were already appended; Query::run then builds no
    // rows.
    finishedLocked(rc);
    return rowCount;
}

void TDataModule1::streamRows(const char* sql, const Parameters& params,
                              const std::function<void(const StreamRow&)>& each) {
    refuseWhileHeld();
    std::unique_lock lock = lockUnlessInOwnTransaction();
    Statement s;
    // The SQL text itself stands as the label in an unknown-parameter error.
    prepareLocked(sql, params, QString::fromUtf8(sql), &s.handle);
    // One StreamRow wraps the handle for every step, so it reads whichever row was stepped last.
    const StreamRow row(s.handle);
    int rc = SQLITE_OK;
    while ((rc = sqlite3_step(s.handle)) == SQLITE_ROW) each(row);
    finishedLocked(rc);
}

bool TDataModule1::hasTable(const QString& name) {
    bool found = false;
    // Any row found means the table exists; the callback runs under the store's lock and runs no
    // statement.
    streamRows("SELECT 1 FROM sqlite_master WHERE type = 'table' AND name = :name",
               {{QStringLiteral("name"), name}}, [&](const StreamRow&) { found = true; });
    return found;
}

// ---- StreamRow ----

bool StreamRow::isNull(int column) const {
    return sqlite3_column_type(s_, column) == SQLITE_NULL;
}

double StreamRow::real(int column) const {
    return sqlite3_column_double(s_, column);
}

qint64 StreamRow::integer(int column) const {
    return sqlite3_column_int64(s_, column);
}

QByteArrayView StreamRow::utf8(int column) const {
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(s_, column));
    return QByteArrayView(text, sqlite3_column_bytes(s_, column));
}

bool TDataModule1::cipherAvailable() {
    sqlite3* db = nullptr;
    // An in-memory database is used, so no file is touched by the check.
    if (sqlite3_open_v2(":memory:", &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) !=
        SQLITE_OK) {
        // The open may return a handle even when it fails, so it is closed in both cases.
        sqlite3_close_v2(db);
        return false;
    }
    keyConnection(db);
    const bool ok = answersCipher(db);
    sqlite3_close_v2(db);
    return ok;
}

void TDataModule1::createDatabase(const QString& path) {
    // An existing file is refused, so a database is never overwritten.
    if (QFileInfo::exists(path)) {
        raise(QCoreApplication::translate("uDataModule",
                                          "Il file %1 esiste già: non viene sovrascritto.")
                  .arg(path));
    }
    // Checked before creating, so no unencrypted file is made.
    if (!cipherAvailable())
        raise(QCoreApplication::translate("uDataModule",
                                          "La cifratura del database non è disponibile."));
    sqlite3* db = nullptr;
    const QByteArray file = path.toUtf8();
    const int rc =
        sqlite3_open_v2(file.constData(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    if (rc != SQLITE_OK) {
        const QString message = describe(rc, db, path);
        sqlite3_close_v2(db);
        raise(message);
    }
    try {
        // Keyed before the first write, so every page written is encrypted.
        keyConnection(db);
        exec(db,
             "PRAGMA journal_mode = DELETE; PRAGMA synchronous = FULL;"
             "BEGIN;"
             "CREATE TABLE ETIME (TSTART REAL, TSTOP REAL, TCONNECTION REAL, CONN_NAME TEXT);"
             // The start indexes carry every column, so a report reads its rows from the
             // index alone instead of looking each one up in the table.
             "CREATE INDEX ETIME_TSTART ON ETIME (TSTART, TSTOP, TCONNECTION, CONN_NAME);"
             "CREATE TABLE PCTIME (PCSTART REAL, PCSTOP REAL, TPC REAL);"
             "CREATE INDEX PCTIME_PCSTART ON PCTIME (PCSTART, PCSTOP, TPC);"
             "CREATE TABLE URL (DATA REAL, URL TEXT);"
             "CREATE INDEX URL_DATA ON URL (DATA);",
             path);
        // The traffic table is created in the same transaction as the other tables.
        exec(db, kCreateTrafficTable, path);
        exec(db, "COMMIT;", path);
        keepToOwner(path);
    } catch (...) {
        sqlite3_close_v2(db);
        QFile::remove(path);
        throw;
    }
    sqlite3_close_v2(db);
}

}  // namespace telmora
