#pragma once

#include <QDate>
#include <QList>
#include <QString>

namespace varnok::db {
class DbSession;
}

// The login accounts in table user.
namespace varnok::ui {

struct StoredAccount {
    QString id;
    QString name;
    QString password;  // its hash; older rows may still hold the password as typed
};

// Every account, in table order; none when the table cannot be read.
QList<StoredAccount> readAccounts(db::DbSession &session);
// Registers an account with its password hash.
bool addAccount(db::DbSession &session, const QString &name, const QString &passwordHash, const QDate &registered);
// Replaces the stored password of account id by its hash.
bool replacePassword(db::DbSession &session, const QString &id, const QString &passwordHash);

}  // namespace varnok::ui
