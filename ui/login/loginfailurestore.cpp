#include "ui/login/loginfailurestore.h"

#include "db/conflictretry.h"
#include "db/dbsession.h"
#include "db/sqltext.h"
#include "db/transaction.h"

#include <algorithm>
#include <optional>

namespace varnok::ui {

namespace {

const QString Table = QStringLiteral("login_throttle");
const QString NameScope = QStringLiteral("账号");
const QString PcScope = QStringLiteral("电脑");
constexpr int KeyColumnWidth = 255;

// The row key: what no account could be longer than.
QString nameKey(const QString &account)
{
    return db::quoteText(account.left(KeyColumnWidth));
}

QString pcKey(const QString &pc)
{
    if (pc.isEmpty())
        return QStringLiteral("LEFT(SUBSTRING_INDEX(USER(), '@', -1), %1)").arg(KeyColumnWidth);
    return db::quoteText(pc.left(KeyColumnWidth));
}

QString bothRows(const QString &account, const QString &pc)
{
    return QStringLiteral("(`范围` = %1 AND `名称` = %2) OR (`范围` = %3 AND `名称` = %4)")
        .arg(db::quoteText(NameScope), nameKey(account), db::quoteText(PcScope), pcKey(pc));
}

// The longer run of the name's and the PC's, by the server's clock; a clock set back since the last
// failure counts it as just now. nullopt when the rows could not be read.
std::optional<FailureRun> readLongerRun(db::DbSession &session, const QString &account, const QString &pc,
                                        bool locking)
{
    const QString sql =
        QStringLiteral("SELECT `连续失败次数`, "
                       "GREATEST(0, TIMESTAMPDIFF(MICROSECOND, `最后失败时间`, UTC_TIMESTAMP(6))) DIV 1000 "
                       "FROM %1 WHERE %2%3")
            .arg(Table, bothRows(account, pc), locking ? QStringLiteral(" FOR UPDATE") : QString());
    if (!session.execute(sql))
        return std::nullopt;
    db::RecordSet rows = session.storeResult();
    FailureRun longer;
    qint64 longestWait = -1;
    for (qint64 i = 0; i < rows.rowCount(); ++i, rows.nextRow()) {
        const QString since = rows.value(1);
        const FailureRun run{rows.value(0).toInt(), since.isEmpty() ? -1 : since.toLongLong()};
        const qint64 wait = secondsToWait(run);
        if (wait > longestWait || (wait == longestWait && run.inRow > longer.inRow)) {
            longer = run;
            longestWait = wait;
        }
    }
    return longer;
}

}  // namespace

LoginTryClaim claimLoginTry(db::DbSession &session, const QString &account, const QString &pc)
{
    return db::retryLostToConflicts(session, [&]() -> LoginTryClaim {
        db::Transaction transaction(session);
        if (!transaction.isOpen())
            return {};
        // Both rows made and locked (the no-op update takes the row's write lock), always name first.
        const bool locked = session.execute(
            QStringLiteral("INSERT INTO %1 (`范围`, `名称`, `连续失败次数`) VALUES (%2, %3, 0), (%4, %5, 0) "
                           "ON DUPLICATE KEY UPDATE `连续失败次数` = `连续失败次数`")
                .arg(Table, db::quoteText(NameScope), nameKey(account), db::quoteText(PcScope), pcKey(pc)));
        if (!locked)
            return {};
        const std::optional<FailureRun> run = readLongerRun(session, account, pc, true);
        if (!run)
            return {};
        if (const qint64 wait = secondsToWait(*run); wait > 0)
            return {LoginTryClaim::Outcome::Waiting, wait};
        if (!session.execute(QStringLiteral("UPDATE %1 SET `连续失败次数` = `连续失败次数` + 1, "
                                            "`最后失败时间` = UTC_TIMESTAMP(6) WHERE %2")
                                 .arg(Table, bothRows(account, pc))))
            return {};
        if (!transaction.commit())
            return {};
        return {LoginTryClaim::Outcome::Granted, 0};
    });
}

FailureRun recordFailedTry(db::DbSession &session, const QString &account, const QString &pc)
{
    session.execute(QStringLiteral("UPDATE %1 SET `最后失败时间` = UTC_TIMESTAMP(6) WHERE %2")
                        .arg(Table, bothRows(account, pc)));
    return loadFailureRun(session, account, pc);
}

bool clearFailures(db::DbSession &session, const QString &account, const QString &pc)
{
    return session.execute(QStringLiteral("DELETE FROM %1 WHERE %2").arg(Table, bothRows(account, pc)));
}

FailureRun loadFailureRun(db::DbSession &session, const QString &account, const QString &pc)
{
    return readLongerRun(session, account, pc, false).value_or(FailureRun{});
}

}  // namespace varnok::ui
