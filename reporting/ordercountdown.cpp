#include "reporting/ordercountdown.h"

#include "db/recordlookups.h"
#include "db/sqltext.h"

namespace varnok::reporting {

bool countOrderDown(db::DbSession &session, records::StageKind stage, const OrderCount &count)
{
    const records::OrderRecord order = db::findOrder(session, count.order, db::Locking::ForUpdate);
    if (order.isEmpty())
        return session.lastFailure() == db::DbSession::Failure::None;
    const QString column = records::stageTables(stage).orderRemainder;
    const Remainder left = countDown(order.value(column), count.quantity, count.givenBack);
    db::FieldList fields;
    // Once complete, an order stays complete.
    if (left.complete)
        fields.add(QStringLiteral("是否完成"), QStringLiteral("是"));
    fields.add(column, left.left);
    return session.execute(db::buildUpdate(QStringLiteral("po"), fields, db::idCondition(order.id())));
}

std::optional<ReportQuantity> storedReportQuantity(db::DbSession &session, records::StageKind stage, const QString &id)
{
    db::RecordSet rows =
        session.query(db::buildSelectWhere(records::stageTables(stage).reportTable, QStringLiteral("Id"), id) +
                      QStringLiteral(" FOR UPDATE"));
    if (rows.rowCount() == 0)
        return std::nullopt;
    return ReportQuantity{rows.value(QStringLiteral("订单号")), rows.value(QStringLiteral("作业数"))};
}

}  // namespace varnok::reporting
