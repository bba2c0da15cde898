#include "shell/calendartasks.h"

#include <QString>
#include <QStringList>

namespace varnok::ui {

QList<ScheduleDays> readScheduleDays(db::DbSession &session)
{
    static const QStringList tables = {QStringLiteral("cxpd"), QStringLiteral("cbpd"), QStringLiteral("jcpd")};
    QString columns = QStringLiteral("`开始日期`");
    for (int k = 1; k <= 7; ++k)
        columns += QStringLiteral(", `第%1天`").arg(k);

    QList<ScheduleDays> rows;
    for (const QString &table : tables) {
        db::RecordSet records = session.query(QStringLiteral("SELECT %1 FROM `%2`").arg(columns, table));
        if (records.rowCount() == 0)
            continue;
        do {
            ScheduleDays row;
            row.startDate = records.value(QStringLiteral("开始日期"));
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
