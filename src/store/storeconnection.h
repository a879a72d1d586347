#pragma once

#include "zebstore_export.h"

#include "contracts/failure.h"
#include "store/storedialect.h"
#include "store/storelocation.h"

#include <QHash>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QString>
#include <QVariant>

#include <functional>
#include <memory>
#include <type_traits>

class QObject;
class QSqlError;
struct pg_conn;
struct sqlite3;
struct sqlite3_stmt;

namespace ZebObjects {

class StoreCommitWatch;

// One row of an answer, read column by column. On a file the values come straight from SQLite,
// without a variant per value: a collection of 30,000 rows reads each of them once.
class ZEBSTORE_EXPORT StoreRow {
public:
    virtual ~StoreRow() = default;
    virtual QVariant value(int column) const = 0;
    virtual QString text(int column) const { return value(column).toString(); }
    virtual qint64 integer(int column) const { return value(column).toLongLong(); }
    virtual bool isNull(int column) const { return value(column).isNull(); }
    bool boolean(int column) const { return integer(column) != 0; }
};

// A row already read into values (row()'s answer), for the readers that take a StoreRow.
class ZEBSTORE_EXPORT StoreValuesRow final : public StoreRow {
public:
    explicit StoreValuesRow(const QVariantList& values) : m_values(values) { }
    QVariant value(int column) const override { return m_values.value(column); }

private:
    const QVariantList& m_values;
};

// One open database, an SQLite file or a database on the office's PostgreSQL server, shared by
// the store and every object it hands out; it stays open while any of them lives. Statements are
// prepared once and kept. Every failure of the database becomes a Failure naming the database
// and the cause. A server connection that was lost is made again on the next use: a statement
// that finds it lost outside a transaction is run again on the new connection, one inside a
// transaction fails, and the server has rolled that transaction back. A write transaction that
// changed nothing ends without a commit and without an announcement. A commit whose answer was
// lost is looked up on the new connection, so that its outcome is told as it is.
class ZEBSTORE_EXPORT StoreConnection {
public:
    enum class Mode { OpenOrCreate, OpenExisting, ReadOnly };
    // How long the database may keep a workstation waiting (milliseconds).
    struct Timeouts {
        // A writer waits this long for the write lock before it fails.
        int lockMs = 2000;
        // The server ends a statement of ours that runs longer; the workstation gives up on an
        // answer that has not come this long plus two seconds after a statement was sent (a
        // silent network) and makes the connection again.
        int answerMs = 5000;
        // The server ends a session that stays this long inside a transaction without a word
        // (a workstation that froze or lost its network), which frees the write lock.
        int idleInTransactionMs = 5000;
        // The server is given up on when it has not answered a connection this long (seconds).
        int connectSeconds = 5;
    };

    // Opens the file, checks it and brings its schema up to date. A file that is missing (unless
    // created), unreadable, damaged, not a database of this program or of a newer schema fails.
    // A location "postgresql://user:password@host:port/database" opens the database on the
    // server (OpenOrCreate creates it when the user may); anything else names the file.
    static std::shared_ptr<StoreConnection> open(const QString& path, Mode mode,
                                                 const Timeouts& timeouts);
    ~StoreConnection();
    StoreConnection(const StoreConnection&) = delete;
    StoreConnection& operator=(const StoreConnection&) = delete;

    const QString& path() const { return m_path; }
    const StoreDialect& dialect() const { return m_dialect; }
    const QString& connectionName() const { return m_name; }
    // Transactions committed through this connection since it was opened.
    quint64 commitCount() const { return m_commits; }

    // Each runs sql with args, reads what it answers and lets go of the statement at once (a
    // statement left open would pin this connection to an old view of the file); a failure
    // throws.
    void run(const QString& sql, const QVariantList& args = {});
    // The first column of the first row, or an invalid variant when there is no row.
    QVariant value(const QString& sql, const QVariantList& args = {});
    // The first row, or an empty list when there is none.
    QVariantList row(const QString& sql, const QVariantList& args = {});
    QList<QVariantList> rows(const QString& sql, const QVariantList& args = {});
    // Calls each on every row in turn, for a reader that takes the values straight into its own
    // objects; a failure of each ends the statement and goes on.
    void eachRow(const QString& sql, const QVariantList& args,
                 const std::function<void(const StoreRow& row)>& each);
    // The new row's id of an insert.
    qint64 insert(const QString& sql, const QVariantList& args = {});
    // Sets column of the row of table whose keyColumn is key to value in a write of its own.
    // A write of the value already stored (current, as just read) changes nothing: no
    // transaction, no UPDATE, no commit, no announcement.
    void setColumn(const QString& table, const QString& column, const QString& keyColumn,
                   const QVariant& key, const QVariant& value, const QVariant& current);

    // Runs body in one write transaction and commits it before returning; a failure rolls the
    // transaction back and goes on to the caller. A body inside another one joins it. The
    // outermost write tells watchWrites how it ended.
    template <class Body>
    auto write(Body&& body) -> std::invoke_result_t<Body>
    {
        const bool outermost = m_depth == 0;
        try {
            begin();
            if constexpr (std::is_void_v<std::invoke_result_t<Body>>) {
                body();
                commit();
                if (outermost)
                    writeEnded(true);
            } else {
                auto result = body();
                commit();
                if (outermost)
                    writeEnded(true);
                return result;
            }
        } catch (...) {
            rollback();
            if (outermost)
                writeEnded(false);
            throw;
        }
    }

    // Calls onWrite after every outermost write: with nullptr when it was committed, with the
    // failure when the database failed it (full disk, read-only, locked, server gone, a commit
    // not saved or whose outcome cannot be known). A write that a business rule refused, or
    // that changed nothing, committed nothing and is not told.
    void watchWrites(std::function<void(const Failure* failure)> onWrite);
    // A write that another workstation's change made pointless (nothing written): told to the
    // write watcher as not saved, and answered for the writer to throw.
    Failure refused(const Failure& failure) const;
    // True when opened read-only: a write that would change something fails with
    // readOnlyFailure(); one that would leave the file as it is (a value written back) is done.
    bool isReadOnly() const { return m_readOnly; }
    Failure readOnlyFailure() const;

    // See Store::seal and Store::settle.
    void seal();
    static bool settle(const QString& path);

    // Statements run since the connection was opened.
    quint64 statementCount() const { return m_statementCount; }

    // One picture of the database for the reads that follow: a collection that reads all its
    // items in one statement answers from what it read while its snapshot holds, so that a
    // list filled item by item shows one state of the database, before or after another
    // program's change, never a mix. A snapshot ends when the event loop next runs and when
    // this connection writes. Answers the snapshot's number; 0 when none can be held.
    quint64 snapshot();
    bool holds(quint64 snapshot) const { return snapshot != 0 && snapshot == m_snapshot; }

    // A number for what the database holds, under which a collection keeps what it read: it
    // changes whenever the data may have changed since it was last given (another connection's
    // commit, a change made through this connection, a write rolled back, a server connection
    // made again), so that what is kept under it answers as a read of the database would. The
    // database is asked (one small statement) at most once until the event loop runs again,
    // this connection writes or another connection of this program commits; inside a write,
    // again after each change. 0 means nothing may be kept (inside a write on the server).
    quint64 state();
    // Inside a write, after the writer's own changes: the number that state() gives after the
    // commit unless something else changes the database meanwhile, so that a collection that
    // brought what it keeps up to date with its own change keeps it. 0 when that cannot be
    // known (no write, or the server).
    quint64 stateAfterWrite();
    // For a reader that has nothing kept yet: columns to add to its query's select list that
    // read the state along with the rows, in the same statement (empty when state() would not
    // ask the database, or where that cannot be done). stateRead takes those columns of a row
    // and answers the number for them, as state() would.
    QString stateAlong() const;
    quint64 stateRead(const QVariantList& token);
    // Whether what a collection read in state kept is still the database's. When it is not, read
    // reads it again: with along not empty, read puts it after the statement's columns and takes
    // state from the first row (stateRead); else state is the state it reads in. kept becomes the
    // state of what was read. False when nothing may be kept (inside a write on the server).
    bool keep(quint64& kept, const std::function<void(const QString& along, quint64& state)>& read);

    // The failure for an error of the database, naming the file and the cause.
    Failure failure(const QSqlError& error) const;
    // The failure for an SQLite result code (extended, as the driver reports it) on path.
    static Failure sqliteFailure(int code, const QString& path, const QString& cause);

    // Calls onCommit (from the event loop) whenever another connection commits a write to this
    // database; the server tells of it at once, a file never does. A connection made again
    // after it was lost calls onCommit once, since commits may have gone by unannounced.
    // Answers whether the database tells.
    bool watchCommits(std::function<void()> onCommit);

    // Answers that the server did not give in time: the connection is cut and made again.
    class AnswerWatch;

private:
    friend class AnswerGuard;
    friend class StoreCommitWatch;
    StoreConnection(StoreDialect dialect, QString path, QString name);
    void addServerDatabase();
    void armWatch();
    void openServer(Mode mode);
    Failure refusedOrUnreachable(const QString& cause) const;
    bool connectServer();
    void startSession();
    void lose();
    void dropServerConnection();
    Failure unreachable(const QString& cause) const;
    // After the answer to COMMIT was lost: returns when transaction xid committed after all (asked
    // on a new connection), fails saying it was not saved when it was rolled back, and fails
    // saying it may have been saved when that cannot be known.
    void committedAfterAll(qint64 xid, const QString& cause);
    pg_conn* serverConnection() const;
    // Runs a statement without arguments, waiting for its answer at most the answer timeout.
    bool execAwaited(const QString& sql);
    void begin();
    void commit();
    void rollback();
    void prepareFile(Mode mode);
    void prepareSchema(Mode mode, int version);
    void checkVersion(int version) const;
    bool hasTables();
    Failure anotherProgram() const;
    void checkWhole(const QString& check);
    void writeEnded(bool committed);
    void endSnapshot();
    void readState();
    void forgetState();
    QSqlQuery& exec(const QString& sql, const QVariantList& args);
    QSqlQuery& execOnce(const QString& sql, const QVariantList& args);
    bool changesNothing(const QString& sql, const QVariantList& args);
    void drain(QSqlQuery& q);
    void eachFileRow(const QString& sql, const QVariantList& args,
                     const std::function<void(const StoreRow& row)>& each);
    sqlite3* fileHandle() const;
    void finalizeFileStatements();

    StoreDialect m_dialect;
    StoreLocation m_location;
    Timeouts m_timeouts;
    std::unique_ptr<AnswerWatch> m_watch;
    int m_watching = 0;
    QString m_path;
    QString m_name;
    // The server connection is gone; the next use makes it again.
    bool m_lost = false;
    bool m_readOnly = false;
    // Set once another connection's commits are watched.
    std::unique_ptr<StoreCommitWatch> m_commitWatch;
    QSqlDatabase m_db;
    QHash<QString, QSqlQuery> m_statements;
    // Reads of many rows on a file, prepared once on the driver's own SQLite connection.
    QHash<QString, sqlite3_stmt*> m_fileStatements;
    QSqlQuery m_direct;
    QSqlQuery m_nothing;
    int m_depth = 0;
    quint64 m_commits = 0;
    // The write transaction changed rows of an SQLite file.
    bool m_rowsChanged = false;
    // The outermost write committed a change.
    bool m_changedSomething = false;
    quint64 m_statementCount = 0;
    // The failure of the database met since the outermost write began, if any.
    std::unique_ptr<Failure> m_writeFailure;
    std::function<void(const Failure*)> m_onWrite;
    quint64 m_snapshot = 0;
    quint64 m_lastSnapshot = 0;
    std::unique_ptr<QObject> m_snapshotEnd;
    // What state() last read of the database, the number given for it, and until when it holds
    // without asking again.
    QVariantList m_stateToken;
    quint64 m_state = 0;
    quint64 m_stateSnapshot = 0;
    quint64 m_stateCommits = 0;
    // Read inside the current write, and nothing changed since.
    bool m_stateInWrite = false;
};

}  // namespace ZebObjects
