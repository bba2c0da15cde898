/*
 * Reads every row of the three stage schedule tables into ScheduleDays values, each tagged with
 * its stage name, and turns them into the calendar's task days through scheduledTaskDays. A query
 * that returns no rows adds nothing.
 */
#include "shell/calendartasks.h"

#include <QString>
#include <QStringList>
#include <utility>

namespace varnok::ui {

QList<ScheduleDays> readScheduleDays(db::DbSession &session)
{
    static const QList<std::pair<QString, QString>> tables = {{QStringLiteral("cxpd"), QStringLiteral("成型")},
                                                              {QStringLiteral("cbpd"), QStringLiteral("拆边")},
                                                              {QStringLiteral("jcpd"), QStringLiteral("检查")}};
    QString columns = QStringLiteral("`开始日期`, `订单号`, `产品型号`, `机台号`");
    for (int k = 1; k <= 7; ++k)
        columns += QStringLiteral(", `第%1天`").arg(k);

    QList<ScheduleDays> rows;
    for (const auto &[table, stage] : tables) {
        // Rows come in Id order. The columns are the four fixed ones plus 第1天 to 第7天.
        db::RecordSet records = session.query(QStringLiteral("SELECT %1 FROM `%2` ORDER BY Id").arg(columns, table));
        if (records.rowCount() == 0)
            continue;
        // The current row is read before nextRow is called, so the first row is taken without an
        // advance. The rowCount check above keeps this from reading an empty set.
        do {
            ScheduleDays row;
            row.startDate = records.value(QStringLiteral("开始日期"));
            row.stage = stage;
            row.orderNumber = records.value(QStringLiteral("订单号"));
            row.model = records.value(QStringLiteral("产品型号"));
            row.machine = records.value(QStringLiteral("机台号"));
            // The column for day k+1 fills quantities[k], for as many entries as quantities holds.
            for (std::size_t k = 0; k < row.quantities.size(); ++k)
                row.quantities[k] = records.value(QStringLiteral("第%1天").arg(k + 1));
            rows.append(row);
        } while (records.nextRow());
    }
    return rows;
}

QSet<QDate> loadTaskDays(db::DbSession &session)
{
    return scheduledTaskDays(readScheduleDays(session));
}

}  // namespace varnok::ui
