#pragma once

#include "app/windowcontext.h"
#include "ui/login/loginthrottle.h"
#include "ui/login/passwordhash.h"

#include <QWidget>

#include <functional>

class QLabel;
class QLineEdit;
class QPushButton;
class QTabWidget;

namespace varnok::db {
class DbSession;
}

namespace varnok::ui {

class DropDownComboBox;
class ReportList;
struct RuleCheck;

// What a login try depends on besides the database: the password check, and the name its PC is
// counted under (none: the PC's address as the database server sees it).
struct LoginSeams {
    HashVerifier verify = verifyPasswordHash;
    std::function<QString()> pc;
};

// The first window: log in with an account of table user, or register a new one.
class LoginWindow : public QWidget {
    Q_OBJECT
public:
    // defaultPassword: what the password box starts with.
    explicit LoginWindow(const app::WindowContext &context, const QString &defaultPassword = QString(),
                         LoginSeams seams = {}, QWidget *parent = nullptr);

public slots:
    void reloadAccounts();
    void logIn();
    void registerAccount();
    void showLoginPage();

signals:
    // The account and password matched; the caller opens the main window and closes this one.
    void loggedIn(const QString &account);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QWidget *buildLoginPage();
    QWidget *buildRegisterPage();
    void setHint(QLabel *label, const QString &text, bool good);
    void showCheck(QLabel *label, const RuleCheck &check);
    void updateAccountHint();
    void updatePasswordHint();
    void updateRepeatHint();
    void reloadWorkingList(db::DbSession &session);
    bool accountTaken(db::DbSession &session, const QString &account);
    void markAccountTaken(const QString &account);

    app::WindowContext m_context;
    LoginSeams m_seams;
    QTabWidget *m_tabs;
    DropDownComboBox *m_accounts = nullptr;
    QLineEdit *m_password = nullptr;
    QLineEdit *m_newAccount = nullptr;
    QLineEdit *m_newPassword = nullptr;
    QLineEdit *m_repeatPassword = nullptr;
    QLabel *m_accountHint = nullptr;
    QLabel *m_passwordHint = nullptr;
    QLabel *m_repeatHint = nullptr;
    ReportList *m_workingList = nullptr;
};

}  // namespace varnok::ui
