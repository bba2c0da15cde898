#include "orders/orderrules.h"

#include "db/sqltext.h"
#include "masterdata/productrules.h"
#include "text/datetimetext.h"
#include "text/numbertext.h"

namespace varnok::orders {

using text::isNumberText;
using text::numberText;
using text::roundHalfAway;
using text::toNumber;

namespace {

const QString OrderColumns = QStringLiteral("select * from po where ");

}  // namespace

QString generateOrderNumber(const QDate &today, qint64 lastOrderId)
{
    return QStringLiteral("PO") + QString::number(today.year()) + QString::number(today.month()) +
           QString::number(today.day()) + u'0' + QString::number(lastOrderId);
}

std::optional<OrderPlan> planOrderDates(const QDate &start, const QString &ordered, const QString &cavities,
                                        const QString &shotsPerHour, const QString &weightPerShot)
{
    const double cavityCount = toNumber(cavities);
    const double piecesPerHour = cavityCount * toNumber(shotsPerHour);
    if (piecesPerHour == 0)
        return std::nullopt;
    const double quantity = toNumber(ordered);
    const qint64 hours = roundHalfAway(quantity / piecesPerHour);
    const qint64 material = roundHalfAway(quantity / cavityCount * toNumber(weightPerShot) / 1000);
    const double days = static_cast<double>(hours) / masterdata::HoursPerDay;
    // A whole day and more starts counting the next day too; less than a day ends the same day.
    const qint64 added = days - 1 >= -1e-7 ? text::truncateToWhole(days + 1) : text::truncateToWhole(days);
    return OrderPlan{QString::number(hours), QString::number(material), text::plainDateText(start.addDays(added))};
}

Remainders initialRemainders(const QString &ordered, const QString &stock)
{
    return {numberText(toNumber(ordered) - toNumber(stock)), ordered, ordered, QStringLiteral("否")};
}

std::optional<double> orderedDifference(const QString &before, const QString &after)
{
    if (!isNumberText(before) || !isNumberText(after))
        return std::nullopt;
    const double difference = toNumber(after) - toNumber(before);
    return difference == 0 ? std::nullopt : std::optional<double>(difference);
}

std::optional<QString> movedRemainder(const QString &remainder, double difference)
{
    if (!isNumberText(remainder))
        return std::nullopt;
    return numberText(toNumber(remainder) + difference);
}

SearchPlan planOrderSearch(const OrderSearch &search)
{
    const QString dateRange =
        QStringLiteral("下单日期 >= %1 and 下单日期 <= %2").arg(db::quoteText(search.start), db::quoteText(search.end));
    const bool byNumber = search.byInternalNumber || search.byExternalNumber;
    if (!search.byDate && !byNumber && !search.byCustomer)
        return {SearchPlan::Say::MessageBox, QStringLiteral("请选择要搜索的类型！"), QString()};
    if (byNumber) {
        if (search.number.isEmpty())
            return {SearchPlan::Say::FailureNotice, QStringLiteral("请输入要搜索的订单号!"), QString()};
        const QString column = search.byInternalNumber ? QStringLiteral("订单号") : QStringLiteral("客户订单号");
        return {SearchPlan::Say::Nothing, QString(), db::buildSelectWhere(QStringLiteral("po"), column, search.number)};
    }
    if (search.byDate && search.byCustomer)
        return {SearchPlan::Say::Nothing, QString(),
                OrderColumns + dateRange + QStringLiteral(" and 客户名称 = ") + db::quoteText(search.customer)};
    if (search.byDate)
        return {SearchPlan::Say::Nothing, QString(), OrderColumns + dateRange};
    return {};  // 按客户 alone looks nothing up
}

}  // namespace varnok::orders
