/*
 * Checks the pay-month lock inside a report save or delete. reportChangeRefusal gathers the months
 * of the stored date and of the new date, then locks each one through lockMonth, stopping at the
 * first that is confirmed or fails to read.
 */
#include "closing/closedmonthstore.h"

#include "closing/closedmonth.h"
#include "db/sqltext.h"

#include <QStringList>

namespace varnok::closing {

MonthState lockMonth(db::DbSession &session, const QString &month)
{
    db::RecordSet rows = session.query(
        QStringLiteral("SELECT Id FROM pay_confirmation WHERE `月份` = %1 AND `取消时间` IS NULL LOCK IN SHARE MODE")
            .arg(db::quoteText(month)));
    // A failed read gives Failed, not Open, so an unread lock never passes as open.
    if (session.lastFailure() != db::DbSession::Failure::None)
        return MonthState::Failed;
    return rows.rowCount() > 0 ? MonthState::Confirmed : MonthState::Open;
}

QString reportChangeRefusal(db::DbSession &session, const QString &table, const QString &id, const QString &newDate)
{
    QStringList months;
    if (!id.isEmpty()) {
        // FOR UPDATE holds the report row, so its stored date cannot change before this
        // transaction ends.
        db::RecordSet stored = session.query(
            QStringLiteral("SELECT `生产日期` FROM `%1` WHERE Id = %2 FOR UPDATE").arg(table, db::quoteText(id)));
        if (session.lastFailure() != db::DbSession::Failure::None)
            return QString();
        if (stored.rowCount() > 0)
            months.append(monthOfStoredDate(stored.value(0)));
    }
    months.append(monthOfStoredDate(newDate));
    // Dates in no month drop out. An edit within one month yields that month twice, and it is
    // locked only once.
    months.removeAll(QString());
    months.removeDuplicates();
    for (const QString &month : std::as_const(months)) {
        const MonthState state = lockMonth(session, month);
        if (state == MonthState::Failed)
            return QString();
        if (state == MonthState::Confirmed)
            return closedMonthRefusal(month);
    }
    return QString();
}

}  // namespace varnok::closing
