/*
 * Reads and writes product data outside the product window's own table: the list of product
 * models, one stock-history row per product save, and the single company row. Saves hand over
 * their texts as ColumnTexts, and textOf picks one column out of them.
 */
#include "masterdata/masterdatastore.h"

#include "db/sqltext.h"


namespace varnok::masterdata {

namespace {

// The stock-related fields copied into table inventory on every save.
const QStringList SnapshotColumns = {"产品型号", "客户名称", "客户料号", "模具编号", "尺寸规格", "物料名称", "材质",
                                     "成品库存", "产品颜色", "硬度",     "预警高",   "预警低",   "本厂料号"};

// The first pair with that name wins; a column not in the list gives an empty string.
QString textOf(const ColumnTexts &columns, const QString &column)
{
    for (const auto &[name, text] : columns) {
        if (name == column)
            return text;
    }
    return QString();
}

}  // namespace

QStringList productModels(db::DbSession &session)
{
    db::RecordSet rows = session.query(QStringLiteral("SELECT * FROM data_base"));
    QStringList models;
    // Gives one model per stored row, with duplicates and empty models included.
    for (qint64 i = 0; i < rows.rowCount(); ++i, rows.nextRow())
        models << rows.value(QStringLiteral("产品型号"));
    return models;
}

bool addInventorySnapshot(db::DbSession &session, const ColumnTexts &saved, const QString &changedId)
{
    QString stock = textOf(saved, QStringLiteral("成品库存"));
    if (!changedId.isEmpty()) {
        db::RecordSet stored =
            session.query(db::buildSelectWhere(QStringLiteral("data_base"), QStringLiteral("Id"), changedId));
        if (stored.rowCount() == 0)
            return false;
        stock = stored.value(QStringLiteral("成品库存"));
    }
    db::FieldList fields;
    // Every snapshot column is written, and one the save did not carry goes in as empty text.
    for (const QString &column : SnapshotColumns)
        fields.add(column, column == QStringLiteral("成品库存") ? stock : textOf(saved, column));
    return session.execute(db::buildInsert(QStringLiteral("inventory"), fields));
}

bool writeCompany(db::DbSession &session, const ColumnTexts &columns)
{
    db::FieldList fields;
    for (const auto &[column, text] : columns)
        fields.add(column, text);
    return session.execute(
               db::buildUpdate(QStringLiteral("company"), fields, db::idCondition(QStringLiteral("1")))) &&
           session.affectedRows() > 0;
}

}  // namespace varnok::masterdata
