/*
 * Lists the tables of the session's current database from information_schema and compares them
 * with SchemaTables to find those this version needs but the database lacks. olderDatabaseText
 * turns that list into the upgrade notice.
 */
#include "ui/login/schemacheck.h"

#include "db/dbsession.h"
#include "ui/login/schematables.h"

#include <QSet>

namespace varnok::ui {

SchemaCheck checkSchemaTables(db::DbSession &session)
{
    if (!session.execute(QStringLiteral("SELECT TABLE_NAME FROM information_schema.TABLES "
                                        "WHERE TABLE_SCHEMA = DATABASE()")))
        return {};
    db::RecordSet rows = session.storeResult();
    QSet<QString> present;
    // The record set is stepped forward in step with the count, reading column 0 of each row.
    for (qint64 i = 0; i < rows.rowCount(); ++i, rows.nextRow())
        present.insert(rows.value(0));
    SchemaCheck check{true, {}};
    for (const char *table : SchemaTables)
        if (!present.contains(QString::fromUtf8(table)))  // names compare exactly: 5S, Material_change
            check.missing << QString::fromUtf8(table);
    return check;
}

QString olderDatabaseText(const QString &database, const QStringList &missing)
{
    constexpr int Named = 5;
    // At most five names are listed; with 7 missing, five names are followed by " 等7个表", which
    // gives the full count.
    QString tables = missing.mid(0, Named).join(QStringLiteral("、"));
    if (missing.size() > Named)
        tables += QStringLiteral(" 等%1个表").arg(missing.size());
    return QStringLiteral("数据库 %1 是旧版本程序建立的，尚未升级到本版本：缺少 %2。\n\n"
                          "请先升级数据库（会先做一次备份，不会删除数据）：\n"
                          "本机数据库：重新运行 ./run，它会执行 db/upgrade.sql；\n"
                          "工厂服务器：在服务器上重新运行 scripts/plantserver.sh setup（与首次设置时的参数相同）。")
        .arg(database, tables);
}

}  // namespace varnok::ui
