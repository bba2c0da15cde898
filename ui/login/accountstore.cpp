#include "ui/login/accountstore.h"

#include "db/dbsession.h"
#include "db/sqltext.h"
#include "text/datetimetext.h"

namespace varnok::ui {

namespace {

const QString Table = QStringLiteral("user");

}  // namespace

QList<StoredAccount> readAccounts(db::DbSession &session)
{
    db::RecordSet rows = session.query(QStringLiteral("SELECT * FROM user"));
    QList<StoredAccount> accounts;
    accounts.reserve(rows.rowCount());
    for (qint64 i = 0; i < rows.rowCount(); ++i, rows.nextRow())
        accounts.append({rows.value(QStringLiteral("Id")), rows.value(QStringLiteral("用户名")),
                         rows.value(QStringLiteral("密码"))});
    return accounts;
}

bool addAccount(db::DbSession &session, const QString &name, const QString &passwordHash, const QDate &registered)
{
    db::FieldList fields;
    fields.add(QStringLiteral("用户名"), name);
    fields.add(QStringLiteral("密码"), passwordHash);
    fields.add(QStringLiteral("注册日期"), text::isoDateText(registered));
    return session.execute(db::buildInsert(Table, fields));
}

bool replacePassword(db::DbSession &session, const QString &id, const QString &passwordHash)
{
    db::FieldList fields;
    fields.add(QStringLiteral("密码"), passwordHash);
    return session.execute(db::buildUpdate(Table, fields, db::idCondition(id)));
}

}  // namespace varnok::ui
