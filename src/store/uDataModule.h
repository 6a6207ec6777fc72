#pragma once
// The data module: the one connection to the password-protected usage database and the query
// objects through which every part of the program reads and writes it.
//
// The connection opens itself with the first statement and stays open until closeConnection().
// One mutex serialises every statement, so the main thread and the two workers may each use
// their own query object at the same time. A query object reads all its rows into memory and
// releases the lock before its caller looks at them.

#include <QString>
#include <QVariant>
#include <atomic>
#include <functional>
#include <initializer_list>
#include <memory>
#include <mutex>
#include <optional>
#include <thread>
#include <variant>
#include <vector>

#include "uCatalogue.h"
#include "uDateTime.h"

struct sqlite3;
struct sqlite3_stmt;

namespace telmora {

class TDataModule1;

namespace detail {

// A cell as the engine returned it. Texts live beside the cells, so that a cell is plain data
// and a large result grows without constructing or moving strings.
struct Cell {
    enum class Kind : quint8 { Null, Integer, Real, Text };
    Kind kind = Kind::Null;
    qint64 integer = 0;  // the number, or the index of the text in ResultTable::texts
    double real = 0;
};

// Every cell of one result, row after row, in one block: a large result costs no allocation
// per row or per cell.
struct ResultTable {
    std::vector<QString> columns;
    std::vector<Cell> cells;
    std::vector<QString> texts;

    void clear() {  // keeps the memory for the next result
        columns.clear();
        cells.clear();
        texts.clear();
    }
};

}  // namespace detail

// One row of a result, its columns read by name.
class Row {
public:
    // The row of table whose first cell is cells[firstCell].
    Row(std::shared_ptr<const detail::ResultTable> table, size_t firstCell)
        : table_(std::move(table)), first_(firstCell) {}

    QVariant value(const QString& column) const;  // throws when the column is unknown
    DateTime dateTime(const QString& column) const;
    QString text(const QString& column) const;
    qint64 integer(const QString& column) const;

private:
    const detail::Cell& cell(const QString& column) const;

    std::shared_ptr<const detail::ResultTable> table_;
    size_t first_ = 0;
};

// A statement outside the numbered catalogue: the name its errors give it, and its text.
struct NamedStatement {
    const char* name;
    const char* sql;
};

// A query object: close, set its statement, set its parameters by name, then execute or open.
//
// A query object belongs to one thread at a time: the first thread that uses it, or the worker
// that holds it through a QueryLease. A use from any other thread is a programming fault that
// the debug build stops at once.
class Query {
public:
    Query(TDataModule1& module, QString name) : module_(module), name_(std::move(name)) {}

    const QString& name() const { return name_; }
    TDataModule1& module() const { return module_; }

    // Makes the calling thread the owner; the query must be free or already its own.
    void bindToCurrentThread();
    // Frees the query for the next thread (a worker that ends).
    void releaseThread();
    bool ownedByCurrentThread() const;

    void close();
    void setStatement(Stmt stmt);
    void setStatement(const NamedStatement& stmt);
    void setDateTime(const QString& param, DateTime value);
    void setText(const QString& param, const QString& value);
    void setInteger(const QString& param, qint64 value);

    void execute();  // INSERT and DELETE statements
    void open();     // SELECT statements: reads every row
    const std::vector<Row>& rows() const { return rows_; }
    int recordCount() const { return static_cast<int>(rows_.size()); }

private:
    void run(bool keepRows);

    TDataModule1& module_;
    std::atomic<std::thread::id> owner_{};
    QString name_;
    const char* sql_ = nullptr;
    QString statementName_;
    std::vector<std::pair<QString, QVariant>> params_;
    std::vector<Row> rows_;
    // The cells behind rows_; reused by the next result when no row outlives this one.
    std::shared_ptr<detail::ResultTable> table_;
};

// Holds a query object for the calling thread while it lives: a worker takes its own query
// object this way at its start and frees it when it ends.
class QueryLease {
public:
    explicit QueryLease(Query& query) : query_(query) { query_.bindToCurrentThread(); }
    ~QueryLease() { query_.releaseThread(); }
    QueryLease(const QueryLease&) = delete;
    QueryLease& operator=(const QueryLease&) = delete;
    Query& query() { return query_; }

private:
    Query& query_;
};

// The current row of a streamed result, its columns read by position. Valid only inside the
// call it is handed to.
class StreamRow {
public:
    explicit StreamRow(sqlite3_stmt* statement) : s_(statement) {}
    bool isNull(int column) const;
    double real(int column) const;
    qint64 integer(int column) const;
    // The text as stored, UTF-8; valid until the next row.
    QByteArrayView utf8(int column) const;

private:
    sqlite3_stmt* s_;
};

using Parameters = std::vector<std::pair<QString, QVariant>>;

class TDataModule1 {
public:
    // The fixed key that protects the database file and every copy of it.
    static const char* const kPassword;

    explicit TDataModule1(QString databasePath);
    ~TDataModule1();
    TDataModule1(const TDataModule1&) = delete;
    TDataModule1& operator=(const TDataModule1&) = delete;

    const QString& databasePath() const { return path_; }

    Query adoquery{*this, QStringLiteral("adoquery")};
    Query adoqueryconnessione{*this, QStringLiteral("adoqueryconnessione")};
    Query adoqueryurl{*this, QStringLiteral("adoqueryurl")};
    Query ADOQueryNotify{*this, QStringLiteral("ADOQueryNotify")};

    // Runs the statements the query objects are set up with, in this order and in one
    // transaction: either every row is written or, when one fails, none is (the Error raised).
    // Each query object must belong to the calling thread.
    void executeTogether(std::initializer_list<Query*> queries);

    // Closes the connection (before the file is copied or replaced, at exit, at a date change);
    // the next statement opens it again.
    void closeConnection();
    bool connected() const;

    // Keeps the database file to one thread while it is copied or replaced: the connection is
    // closed and stays closed while the hold lives. A statement of another thread waits for the
    // hold to end and then opens the file that is in place by then; a statement of the holding
    // thread would wait for itself, so it fails at once.
    class FileHold {
    public:
        explicit FileHold(TDataModule1& module);
        ~FileHold();
        FileHold(const FileHold&) = delete;
        FileHold& operator=(const FileHold&) = delete;

    private:
        TDataModule1& module_;
        std::unique_lock<std::mutex> lock_;
    };
    [[nodiscard]] FileHold holdFile() { return FileHold(*this); }

    // Makes every statement the calling thread runs while it lives one transaction: commit()
    // writes them all with one round of disk syncs, and without it they are all undone. The
    // statements of other threads wait for it to end, as they wait for any statement, so it
    // holds only statements, never a wait for the user or for another thread.
    class Transaction {
    public:
        explicit Transaction(TDataModule1& module);
        ~Transaction();
        Transaction(const Transaction&) = delete;
        Transaction& operator=(const Transaction&) = delete;
        void commit();

    private:
        TDataModule1& module_;
        std::unique_lock<std::mutex> lock_;
        bool open_ = false;
    };
    [[nodiscard]] Transaction transaction() { return Transaction(*this); }

    // Runs a SELECT of the caller's own (an export, beyond the catalogue) and hands each row to
    // each as the engine reads it, keeping none: a result of any size costs the memory of one
    // row. The store stays locked until the last row, so each must not run statements.
    void streamRows(const char* sql, const Parameters& params,
                    const std::function<void(const StreamRow&)>& each);
    // Whether the database has a table of that name.
    bool hasTable(const QString& name);

    // Creates an empty database with its tables and indexes; fails when the file exists.
    static void createDatabase(const QString& path);
    // True when the linked SQLite answers for its cipher: without it nothing may be written.
    static bool cipherAvailable();

private:
    friend class Query;
    // Runs the statement and puts its result into table; returns the number of rows.
    size_t run(const char* sql, const QString& name, const Parameters& params,
               detail::ResultTable& table);
    size_t runLocked(const char* sql, const QString& name, const Parameters& params,
                     detail::ResultTable& table);
    // The store's lock, or no lock when the calling thread runs its own transaction (which
    // already holds it).
    std::unique_lock<std::mutex> lockUnlessInOwnTransaction();
    void prepareLocked(const char* sql, const Parameters& params, const QString& label,
                       sqlite3_stmt** handle);
    void finishedLocked(int rc);
    void openLocked();
    // A statement of the thread that holds the file would wait for itself: it fails at once.
    void refuseWhileHeld() const;

    QString path_;
    mutable std::mutex mutex_;
    sqlite3* db_ = nullptr;
    // The file could not take the traffic table when it was opened: readers see a stand-in,
    // and the table is tried again when a transaction begins.
    bool trafficPending_ = false;
    std::atomic<std::thread::id> holder_{};  // the thread of the live FileHold, if any
    // The thread of the open Transaction, if any: it holds mutex_ for its statements.
    std::atomic<std::thread::id> transactionThread_{};
};

// The engine's result code told in the program's own words (the engine's text for the rest).
QString describeEngineError(int code, sqlite3* db, const QString& path);

}  // namespace telmora
