#include "ui/login/loginfailurestore.h"

#include "db/dbsession.h"
#include "db/sqltext.h"

namespace varnok::ui {

namespace {

const QString Table = QStringLiteral("login_failures");
constexpr int NameColumnWidth = 255;

// The row key: what no account could be longer than.
QString keyOf(const QString &account)
{
    return account.left(NameColumnWidth);
}

QString timeText(const QDateTime &when)
{
    return when.toUTC().toString(Qt::ISODateWithMs);
}

}  // namespace

FailureRun loadFailureRun(db::DbSession &session, const QString &account)
{
    db::RecordSet rows = session.query(db::buildSelectWhere(Table, QStringLiteral("用户名"), keyOf(account)));
    FailureRun run;
    if (rows.rowCount() == 0)
        return run;
    run.inRow = rows.value(QStringLiteral("连续失败次数")).toInt();
    run.last = QDateTime::fromString(rows.value(QStringLiteral("最后失败时间")), Qt::ISODateWithMs);
    return run;
}

FailureRun addFailure(db::DbSession &session, const QString &account, const QDateTime &when)
{
    // One statement, so failures on two PCs at once both count.
    session.execute(QStringLiteral("INSERT INTO %1 (用户名, 连续失败次数, 最后失败时间) VALUES (%2, 1, %3) "
                                   "ON DUPLICATE KEY UPDATE 连续失败次数 = 连续失败次数 + 1, "
                                   "最后失败时间 = VALUES(最后失败时间)")
                        .arg(Table, db::quoteText(keyOf(account)), db::quoteText(timeText(when))));
    return loadFailureRun(session, account);
}

void clearFailures(db::DbSession &session, const QString &account)
{
    session.execute(QStringLiteral("DELETE FROM %1 WHERE 用户名 = %2").arg(Table, db::quoteText(keyOf(account))));
}

}  // namespace varnok::ui
