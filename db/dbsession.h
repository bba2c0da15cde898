#pragma once

#include "db/connectionprofile.h"

#include <QByteArrayView>
#include <QString>
#include <QStringList>
#include <QtGlobal>
#include <functional>
#include <memory>

struct st_mysql;
struct st_mysql_res;

namespace varnok::db {

// The whole result of one query, held on the client, with a cursor on the first row.
// Stays readable after its session is closed. Fields read as text; NULL reads as "".
class RecordSet {
public:
    RecordSet();
    ~RecordSet();
    RecordSet(RecordSet &&) noexcept;
    RecordSet &operator=(RecordSet &&) noexcept;
    RecordSet(const RecordSet &) = delete;
    RecordSet &operator=(const RecordSet &) = delete;

    qint64 rowCount() const { return m_rowCount; }
    const QStringList &columnNames() const { return m_columns; }
    int columnIndex(const QString &column) const;  // exact match, -1 when absent

    // Reads the row under the cursor (the last row once the cursor has passed it).
    // An unknown column or index reads nothing, leaves target as it was and returns false.
    bool readField(const QString &column, QString &target) const;
    bool readField(int index, QString &target) const;
    // The same, "" when there is nothing to read.
    QString value(const QString &column) const;
    QString value(int index) const;
    // The field's bytes as they came (GBK), up to its first zero byte; empty for NULL or an unknown
    // index. Valid while the row stays under the cursor.
    QByteArrayView fieldBytes(int index) const;

    // Moves the cursor one row on; false when there was no further row.
    bool nextRow();
    // Moves the cursor to the last row, where "the last matching row wins".
    void toLastRow();

    void free();

private:
    friend class DbSession;
    explicit RecordSet(st_mysql_res *result);

    struct ResultDeleter {
        void operator()(st_mysql_res *result) const;
    };
    std::unique_ptr<st_mysql_res, ResultDeleter> m_result;
    QStringList m_columns;
    char **m_row = nullptr;
    unsigned long *m_lengths = nullptr;
    qint64 m_rowCount = 0;
};

// One row of a result read straight off the wire (DbSession::forEachRow). Fields read as text;
// NULL reads as "". Valid only inside the call that hands it over.
class RowView {
public:
    const QStringList &columnNames() const { return m_columns; }
    int columnIndex(const QString &column) const { return static_cast<int>(m_columns.indexOf(column)); }
    // The field's bytes as they came (GBK), up to its first zero byte; empty for NULL or an unknown index.
    QByteArrayView fieldBytes(int index) const;
    QString value(int index) const;

private:
    friend class DbSession;
    QStringList m_columns;
    char **m_row = nullptr;
    unsigned long *m_lengths = nullptr;
};

// One client connection, GBK from its handshake on; closed when destroyed.
// Every statement is sent as GBK text; a statement holding a character GBK cannot encode, or a NUL,
// is not sent at all and execute returns false. Backslashes are plain characters in literals, so a
// value quoted with quoteText is always exactly one literal. Strict mode: a value that does not fit
// its column is an error, never cut. An UPDATE's affected rows are the rows it matched.
class DbSession {
public:
    // Why the last connect or statement failed.
    enum class Failure {
        None,
        NoSession,       // the connect failed, or the session was closed
        NotSent,         // the statement holds text the wire cannot carry
        Server,          // the server refused the statement
        ConnectionLost,  // the connection broke or timed out while the statement ran: its outcome is unknown
    };

    DbSession();
    explicit DbSession(const ConnectionProfile &profile);
    ~DbSession();
    DbSession(DbSession &&) noexcept;
    DbSession &operator=(DbSession &&) noexcept;
    DbSession(const DbSession &) = delete;
    DbSession &operator=(const DbSession &) = delete;

    bool isOpen() const { return m_conn != nullptr; }
    // The server of the profile's list this session went to.
    const ServerAddress &server() const { return m_server; }
    void close();

    // True when the server accepted the statement; false on any error, also with no session.
    bool execute(const QString &sql);
    // The whole result of the last executed SELECT; an empty RecordSet when there is none.
    RecordSet storeResult();
    // execute + storeResult; an empty RecordSet when the statement failed.
    RecordSet query(const QString &sql);
    // Runs a SELECT and hands each row to onRow as it comes off the wire, so the whole result is
    // never held on the client; onRow returns false to stop reading. Nothing else may run on this
    // session meanwhile. False when the statement failed or the connection broke on the way.
    bool forEachRow(const QString &sql, const std::function<bool(const RowView &)> &onRow);

    // After a deadlock or lock-wait time-out inside the transaction, every statement but a rollback
    // is refused with that failure until the next rollback or begin, the commit included.
    bool beginTransaction();
    bool commit();
    bool rollback();

    qint64 affectedRows() const { return m_affectedRows; }
    qint64 lastInsertId() const;
    // Why the last connect or statement failed, for diagnostics.
    QString lastError() const { return m_lastError; }
    Failure lastFailure() const { return m_failure; }
    bool connectionLost() const { return m_failure == Failure::ConnectionLost; }
    // The server's error number of the last failed statement; 0 when it came from elsewhere.
    int lastErrorNumber() const { return m_errorNumber; }
    // A deadlock or lock-wait time-out: the server rolled the transaction back, and the whole unit
    // of work may simply be run again.
    bool lostToAConflict() const;
    // Puts back what a failed statement left, after a clean-up statement of the caller's own.
    void restoreFailure(Failure failure, const QString &error, int errorNumber);

private:
    void discardPendingResult();
    bool settleSessionMode();
    void recordServerError();

    st_mysql *m_conn = nullptr;
    bool m_pendingResult = false;
    bool m_modeUnread = false;  // the session mode statement's answer is still on the wire
    bool m_inTransaction = false;
    bool m_transactionLost = false;  // a conflict inside the transaction: the server rolled it back
    QString m_lostError;
    int m_lostErrorNumber = 0;
    ServerAddress m_server;
    qint64 m_affectedRows = 0;
    QString m_lastError;
    Failure m_failure = Failure::None;
    int m_errorNumber = 0;
};

}  // namespace varnok::db
