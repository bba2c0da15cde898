#include "db/dbsession.h"

#include "db/serverchoice.h"
#include "text/gbk.h"

#include <errmsg.h>
#include <mysql.h>

#include <QFileInfo>

#include <algorithm>
#include <cstring>
#include <utility>

namespace varnok::db {

using text::fromGbk;
using text::toGbk;

namespace {

// A field ends at its first zero byte; NULL reads as "".
QByteArrayView fieldOf(char **row, const unsigned long *lengths, int index)
{
    const char *field = row[index];
    if (!field)
        return {};
    const auto length = static_cast<qsizetype>(lengths[index]);
    const void *zero = std::memchr(field, 0, static_cast<size_t>(length));
    return {field, zero ? static_cast<const char *>(zero) - field : length};
}

QString fieldText(QByteArrayView bytes)
{
    return fromGbk(bytes.data(), bytes.size());
}

}  // namespace

// ---- RecordSet ----

void RecordSet::ResultDeleter::operator()(st_mysql_res *result) const
{
    mysql_free_result(result);
}

RecordSet::RecordSet() = default;
RecordSet::~RecordSet() = default;
RecordSet::RecordSet(RecordSet &&) noexcept = default;
RecordSet &RecordSet::operator=(RecordSet &&) noexcept = default;

RecordSet::RecordSet(st_mysql_res *result) : m_result(result)
{
    if (!result)
        return;
    const unsigned int count = mysql_num_fields(result);
    const MYSQL_FIELD *fields = mysql_fetch_fields(result);
    m_columns.reserve(count);
    for (unsigned int i = 0; i < count; ++i)
        m_columns << fromGbk(QByteArray(fields[i].name, fields[i].name_length));
    m_rowCount = static_cast<qint64>(mysql_num_rows(result));
    m_row = mysql_fetch_row(result);
    m_lengths = m_row ? mysql_fetch_lengths(result) : nullptr;
}

int RecordSet::columnIndex(const QString &column) const
{
    return static_cast<int>(m_columns.indexOf(column));
}

bool RecordSet::readField(const QString &column, QString &target) const
{
    return readField(columnIndex(column), target);
}

bool RecordSet::readField(int index, QString &target) const
{
    if (!m_row || index < 0 || index >= m_columns.size())
        return false;
    target = fieldText(fieldOf(m_row, m_lengths, index));
    return true;
}

QByteArrayView RecordSet::fieldBytes(int index) const
{
    if (!m_row || index < 0 || index >= m_columns.size())
        return {};
    return fieldOf(m_row, m_lengths, index);
}

QString RecordSet::value(const QString &column) const
{
    QString text;
    readField(column, text);
    return text;
}

QString RecordSet::value(int index) const
{
    QString text;
    readField(index, text);
    return text;
}

bool RecordSet::nextRow()
{
    if (!m_result)
        return false;
    // Past the end the last row stays under the cursor: a stored result keeps its rows until freed.
    if (MYSQL_ROW next = mysql_fetch_row(m_result.get())) {
        m_row = next;
        m_lengths = mysql_fetch_lengths(m_result.get());
        return true;
    }
    return false;
}

void RecordSet::toLastRow()
{
    while (nextRow()) {
    }
}

void RecordSet::free()
{
    m_result.reset();
    m_columns.clear();
    m_row = nullptr;
    m_lengths = nullptr;
    m_rowCount = 0;
}

// ---- RowView ----

QByteArrayView RowView::fieldBytes(int index) const
{
    if (!m_row || index < 0 || index >= m_columns.size())
        return {};
    return fieldOf(m_row, m_lengths, index);
}

QString RowView::value(int index) const
{
    return fieldText(fieldBytes(index));
}

// ---- DbSession ----

DbSession::DbSession() = default;

namespace {

// Literals are quote-doubled only, so backslashes stay plain; strict mode whatever the server's
// default: an over-long text is an error, never cut. On a cluster node, reads wait until the node
// has applied what other nodes committed before them, so a save made on another PC is seen.
constexpr char SessionMode[] =
    "SET SESSION sql_mode = CONCAT(@@SESSION.sql_mode, ',NO_BACKSLASH_ESCAPES,STRICT_ALL_TABLES'),"
    " wsrep_sync_wait = IF(@@wsrep_on, @@SESSION.wsrep_sync_wait | 1, @@SESSION.wsrep_sync_wait)";
// For a server built without cluster support, which knows no wsrep variables.
constexpr char PlainSessionMode[] =
    "SET SESSION sql_mode = CONCAT(@@SESSION.sql_mode, ',NO_BACKSLASH_ESCAPES,STRICT_ALL_TABLES')";

// A connection to one server, or nullptr with error set.
MYSQL *connectTo(const ServerAddress &server, const ConnectionProfile &profile, QString &error)
{
    MYSQL *conn = mysql_init(nullptr);
    if (!conn) {
        error = QStringLiteral("out of memory");
        return nullptr;
    }
    // A server that is down is refused at once on loopback; the time-outs bound a paused one.
    const unsigned int connectTimeout = static_cast<unsigned int>(std::max(1, profile.connectTimeoutSeconds));
    const unsigned int readWriteTimeout = static_cast<unsigned int>(std::max(1, profile.readWriteTimeoutSeconds));
    mysql_options(conn, MYSQL_OPT_CONNECT_TIMEOUT, &connectTimeout);
    mysql_options(conn, MYSQL_OPT_READ_TIMEOUT, &readWriteTimeout);
    mysql_options(conn, MYSQL_OPT_WRITE_TIMEOUT, &readWriteTimeout);
    // GBK from the handshake on: the server's side and the client library's escaping both know it,
    // with no statement to switch them.
    mysql_options(conn, MYSQL_SET_CHARSET_NAME, "gbk");
    const QByteArray sslCa = profile.sslCa.toLocal8Bit();
    if (profile.requiresTls()) {
        const my_bool on = 1;
        mysql_options(conn, MYSQL_OPT_SSL_ENFORCE, &on);
        mysql_options(conn, MYSQL_OPT_SSL_VERIFY_SERVER_CERT, &on);
        if (!sslCa.isEmpty())
            mysql_options(conn, MYSQL_OPT_SSL_CA, sslCa.constData());
    }

    // Names travel in the connection's charset; the password is hashed as the bytes it always was.
    const QByteArray host = server.host.toUtf8();
    const QByteArray user = toGbk(profile.user).value_or(profile.user.toUtf8());
    const QByteArray password = profile.password.toUtf8();
    const QByteArray database = toGbk(profile.database).value_or(profile.database.toUtf8());
    // The session mode is sent without waiting: its answer is read before the first statement goes
    // out, so opening costs no round trip of its own.
    if (!mysql_real_connect(conn, host.constData(), user.constData(), password.constData(),
                            database.isEmpty() ? nullptr : database.constData(), static_cast<unsigned int>(server.port),
                            nullptr, CLIENT_FOUND_ROWS) ||
        mysql_send_query(conn, SessionMode, sizeof SessionMode - 1) != 0) {
        error = QString::fromUtf8(mysql_error(conn));
        mysql_close(conn);
        return nullptr;
    }
    return conn;
}

}  // namespace

DbSession::DbSession(const ConnectionProfile &profile)
{
    // The client library's own words for a CA file it cannot read name no file.
    if (profile.requiresTls() && !profile.sslCa.isEmpty() && !QFileInfo(profile.sslCa).isReadable()) {
        m_lastError = QStringLiteral("找不到服务器证书文件 %1（连接设置 sslCa），无法建立加密连接").arg(profile.sslCa);
        m_failure = Failure::NoSession;
        return;
    }
    const QList<ServerAddress> servers = profile.servers();
    QStringList errors;
    for (const int index : ServerChoice::tryOrder(profile)) {
        QString error;
        if (MYSQL *conn = connectTo(servers[index], profile, error)) {
            ServerChoice::answered(profile, index);
            m_conn = conn;
            m_server = servers[index];
            m_modeUnread = true;
            return;
        }
        errors << (servers.size() > 1 ? servers[index].text() + QStringLiteral(": ") + error : error);
    }
    m_lastError = errors.join(QStringLiteral("; "));
    m_failure = Failure::NoSession;
}

DbSession::~DbSession()
{
    close();
}

DbSession::DbSession(DbSession &&other) noexcept
    : m_conn(std::exchange(other.m_conn, nullptr)), m_pendingResult(std::exchange(other.m_pendingResult, false)),
      m_modeUnread(std::exchange(other.m_modeUnread, false)), m_inTransaction(other.m_inTransaction),
      m_transactionLost(other.m_transactionLost), m_lostError(other.m_lostError),
      m_lostErrorNumber(other.m_lostErrorNumber), m_server(other.m_server),
      m_affectedRows(other.m_affectedRows),
      m_lastError(std::move(other.m_lastError)), m_failure(other.m_failure), m_errorNumber(other.m_errorNumber)
{
}

DbSession &DbSession::operator=(DbSession &&other) noexcept
{
    if (this != &other) {
        close();
        m_conn = std::exchange(other.m_conn, nullptr);
        m_pendingResult = std::exchange(other.m_pendingResult, false);
        m_modeUnread = std::exchange(other.m_modeUnread, false);
        m_inTransaction = other.m_inTransaction;
        m_transactionLost = other.m_transactionLost;
        m_lostError = other.m_lostError;
        m_lostErrorNumber = other.m_lostErrorNumber;
        m_server = other.m_server;
        m_affectedRows = other.m_affectedRows;
        m_lastError = std::move(other.m_lastError);
        m_failure = other.m_failure;
        m_errorNumber = other.m_errorNumber;
    }
    return *this;
}

void DbSession::close()
{
    if (m_conn) {
        discardPendingResult();
        mysql_close(m_conn);
        m_conn = nullptr;
    }
    m_inTransaction = m_transactionLost = false;
}

bool DbSession::settleSessionMode()
{
    if (!m_modeUnread)
        return true;
    m_modeUnread = false;
    if (mysql_read_query_result(m_conn) == 0)
        return true;
    constexpr unsigned int UnknownSystemVariable = 1193;
    if (mysql_errno(m_conn) == UnknownSystemVariable &&
        mysql_real_query(m_conn, PlainSessionMode, sizeof PlainSessionMode - 1) == 0)
        return true;
    // No statement may run without the mode: the session ends here. A broken connection is
    // reported as such, as for any statement.
    recordServerError();
    mysql_close(m_conn);
    m_conn = nullptr;
    return false;
}

void DbSession::discardPendingResult()
{
    if (m_pendingResult) {
        mysql_free_result(mysql_store_result(m_conn));
        m_pendingResult = false;
    }
}

bool DbSession::lostToAConflict() const
{
    constexpr int LockWaitTimeout = 1205;
    constexpr int Deadlock = 1213;
    return m_failure == Failure::Server && (m_errorNumber == Deadlock || m_errorNumber == LockWaitTimeout);
}

void DbSession::restoreFailure(Failure failure, const QString &error, int errorNumber)
{
    m_failure = failure;
    m_lastError = error;
    m_errorNumber = errorNumber;
}

void DbSession::recordServerError()
{
    m_lastError = fromGbk(QByteArray(mysql_error(m_conn)));
    m_errorNumber = static_cast<int>(mysql_errno(m_conn));
    switch (mysql_errno(m_conn)) {
    case CR_SERVER_GONE_ERROR:
    case CR_SERVER_LOST:
    case CR_ERR_NET_READ:
    case CR_ERR_NET_WRITE:
        m_failure = Failure::ConnectionLost;
        break;
    default:
        m_failure = Failure::Server;
    }
}

bool DbSession::execute(const QString &sql)
{
    m_affectedRows = 0;
    m_errorNumber = 0;
    if (!m_conn) {
        m_lastError = QStringLiteral("no database session");
        m_failure = Failure::NoSession;
        return false;
    }
    // A NUL would be stored, but every read ends the text there: a re-save would store it cut.
    if (sql.contains(QChar(u'\0'))) {
        m_lastError = QStringLiteral("the statement holds a NUL character");
        m_failure = Failure::NotSent;
        return false;
    }
    const std::optional<QByteArray> wire = toGbk(sql);
    if (!wire) {
        m_lastError = QStringLiteral("the statement holds characters that GBK cannot encode");
        m_failure = Failure::NotSent;
        return false;
    }
    // The server has already undone the transaction: anything more would run on its own, in
    // autocommit, and a COMMIT would "succeed" with nothing of the lost part in it.
    if (m_transactionLost) {
        m_failure = Failure::Server;
        m_errorNumber = m_lostErrorNumber;
        m_lastError = QStringLiteral("not sent: the transaction was lost to a conflict (%1)").arg(m_lostError);
        return false;
    }
    discardPendingResult();
    if (!settleSessionMode())
        return false;
    if (mysql_real_query(m_conn, wire->constData(), static_cast<unsigned long>(wire->size())) != 0) {
        recordServerError();
        if (m_inTransaction && lostToAConflict()) {
            m_transactionLost = true;
            m_lostError = m_lastError;
            m_lostErrorNumber = m_errorNumber;
        }
        return false;
    }
    if (mysql_field_count(m_conn) > 0) {
        m_pendingResult = true;
    } else {
        m_affectedRows = static_cast<qint64>(mysql_affected_rows(m_conn));
    }
    m_lastError.clear();
    m_failure = Failure::None;
    m_errorNumber = 0;
    return true;
}

RecordSet DbSession::storeResult()
{
    if (!m_conn || !m_pendingResult)
        return RecordSet();
    m_pendingResult = false;
    MYSQL_RES *result = mysql_store_result(m_conn);
    if (!result) {
        recordServerError();
        return RecordSet();
    }
    return RecordSet(result);
}

RecordSet DbSession::query(const QString &sql)
{
    return execute(sql) ? storeResult() : RecordSet();
}

bool DbSession::forEachRow(const QString &sql, const std::function<bool(const RowView &)> &onRow)
{
    if (!execute(sql))
        return false;
    if (!m_pendingResult)
        return true;
    m_pendingResult = false;
    // Rows are read as they arrive; freeing the result reads and drops whatever is left.
    std::unique_ptr<MYSQL_RES, void (*)(MYSQL_RES *)> result(mysql_use_result(m_conn), mysql_free_result);
    if (!result) {
        recordServerError();
        return false;
    }
    RowView view;
    const unsigned int count = mysql_num_fields(result.get());
    const MYSQL_FIELD *fields = mysql_fetch_fields(result.get());
    view.m_columns.reserve(count);
    for (unsigned int i = 0; i < count; ++i)
        view.m_columns << fromGbk(fields[i].name, fields[i].name_length);
    while (MYSQL_ROW row = mysql_fetch_row(result.get())) {
        view.m_row = row;
        view.m_lengths = mysql_fetch_lengths(result.get());
        if (!onRow(view))
            return true;
    }
    if (mysql_errno(m_conn) != 0) {
        recordServerError();
        return false;
    }
    return true;
}

bool DbSession::beginTransaction()
{
    // START TRANSACTION would commit what a lock-wait time-out left of the lost one.
    if (m_transactionLost)
        rollback();
    m_inTransaction = execute(QStringLiteral("START TRANSACTION"));
    return m_inTransaction;
}

bool DbSession::commit()
{
    const bool committed = execute(QStringLiteral("COMMIT"));
    m_inTransaction = false;
    return committed;
}

bool DbSession::rollback()
{
    m_transactionLost = false;
    m_inTransaction = false;
    return execute(QStringLiteral("ROLLBACK"));
}

qint64 DbSession::lastInsertId() const
{
    return m_conn ? static_cast<qint64>(mysql_insert_id(m_conn)) : 0;
}

}  // namespace varnok::db
