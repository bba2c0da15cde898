/*
 * Builds the two-tab login window and runs its two actions against the database. A login opens a
 * session and claims a try from the throttle store. It runs one hash check per try, then records
 * the failure or clears both runs, and emits loggedIn with the stored name. Registering enforces
 * the three page rules, then asks an off-screen ReportList filled from the accounts whether the
 * name is taken, and stores a hash of the password. Register hints are recoloured as each box
 * changes.
 */
#include "ui/login/loginwindow.h"

#include "ui/common/dropdowncombo.h"
#include "ui/common/listhelpers.h"
#include "ui/common/reportlist.h"
#include "ui/login/accountstore.h"
#include "ui/login/loginfailurestore.h"
#include "ui/login/registrationrules.h"

#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QTabWidget>

#include <algorithm>

namespace varnok::ui {

namespace {

const QColor HintGreen(0, 255, 0);
const QColor HintRed(255, 0, 0);

// Without a session nothing typed can be judged: name the server instead of blaming the input.
void noticeServerUnreachable(const app::WindowContext &context)
{
    // Shown wherever a session could not be opened, instead of judging what was typed.
    context.interaction().failureNotice(QStringLiteral("无法连接数据库服务器 ") + context.serverName());
}

QLabel *makeLabel(QWidget *parent, const QString &text, const QRect &geometry, const char *name = nullptr)
{
    auto *label = new QLabel(text, parent);
    label->setGeometry(geometry);
    if (name)
        label->setObjectName(QString::fromUtf8(name));
    return label;
}

QLineEdit *makeEdit(QWidget *parent, const char *name, const QRect &geometry, bool secret)
{
    auto *edit = new QLineEdit(parent);
    edit->setObjectName(QString::fromUtf8(name));
    edit->setGeometry(geometry);
    if (secret)
        edit->setEchoMode(QLineEdit::Password);
    return edit;
}

QPushButton *makeButton(QWidget *parent, const QString &caption, const char *name, const QRect &geometry)
{
    auto *button = new QPushButton(caption, parent);
    button->setObjectName(QString::fromUtf8(name));
    button->setGeometry(geometry);
    return button;
}

// The decorative banner of the login page.
QPixmap bannerPicture(QSize size)
{
    // The pixmap is drawn at twice the label size and marked as such, so Qt scales it down to the
    // label.
    constexpr qreal ratio = 2.0;  // sharp on high-density screens too
    QPixmap pixmap(size * ratio);
    pixmap.setDevicePixelRatio(ratio);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    QLinearGradient gradient(0, 0, size.width(), size.height());
    gradient.setColorAt(0, QColor(47, 111, 181));
    gradient.setColorAt(1, QColor(30, 64, 110));
    const QRect area(QPoint(0, 0), size);
    painter.fillRect(area, gradient);
    painter.setPen(QColor(255, 255, 255, 40));
    painter.setBrush(Qt::NoBrush);
    // Rings centred on the bottom-right corner, growing by 36 up to twice the width, so they sweep
    // across the whole banner.
    for (int r = 40; r < size.width() * 2; r += 36)
        painter.drawEllipse(QPoint(size.width(), size.height()), r, r);
    QFont font = painter.font();
    font.setPointSize(15);
    font.setBold(true);
    painter.setFont(font);
    painter.setPen(Qt::white);
    painter.drawText(area.adjusted(16, 0, 0, -14), Qt::AlignLeft | Qt::AlignVCenter,
                     QStringLiteral("Varnok生产管理工具"));
    font.setPointSize(9);
    font.setBold(false);
    painter.setFont(font);
    painter.drawText(area.adjusted(16, 30, 0, 0), Qt::AlignLeft | Qt::AlignVCenter,
                     QStringLiteral("橡胶与硅胶制品 · 订单 · 排单 · 日报 · 库存"));
    return pixmap;
}

}  // namespace

LoginWindow::LoginWindow(const app::WindowContext &context, const QString &defaultPassword, LoginSeams seams,
                         QWidget *parent)
    : QWidget(parent), m_context(context), m_seams(std::move(seams))
{
    setObjectName(QStringLiteral("LoginWindow"));
    setWindowTitle(QStringLiteral("Varnok生产管理工具用户登录---欢迎使用！"));
    setFixedSize(460, 340);

    m_tabs = new QTabWidget(this);
    m_tabs->setObjectName(QStringLiteral("高级选择夹1"));
    m_tabs->setGeometry(8, 8, 444, 324);
    m_tabs->addTab(buildLoginPage(), QStringLiteral("用户登陆"));
    m_tabs->addTab(buildRegisterPage(), QStringLiteral("注册用户"));
    m_tabs->setCurrentIndex(0);
    // Only possible after buildLoginPage, which creates m_password.
    m_password->setText(defaultPassword);

    // Only for the duplicate check: outside the visible area.
    m_workingList = new ReportList({QStringLiteral("ID"), QStringLiteral("用户名")}, this);
    m_workingList->setObjectName(QStringLiteral("超级列表用户"));
    // Rows are loaded on each duplicate check by reloadWorkingList; the widget is never meant to
    // be seen.
    m_workingList->setGeometry(-1000, -1000, 100, 60);
}

QWidget *LoginWindow::buildLoginPage()
{
    auto *page = new QWidget;
    auto *banner = makeLabel(page, QString(), QRect(16, 14, 406, 96), "图片框1");
    banner->setPixmap(bannerPicture(banner->size()));

    makeLabel(page, QStringLiteral("账号"), QRect(40, 132, 48, 28));
    m_accounts = new DropDownComboBox(page);
    m_accounts->setObjectName(QStringLiteral("组合框用户"));
    m_accounts->setEditable(true);
    // Typed names are not added to the list, which always mirrors the stored accounts.
    m_accounts->setInsertPolicy(QComboBox::NoInsert);
    m_accounts->setGeometry(92, 132, 180, 28);
    makeLabel(page, QStringLiteral("输入你注册时的用户名"), QRect(290, 132, 140, 28))
        ->setObjectName(QStringLiteral("提示用户名"));

    makeLabel(page, QStringLiteral("密码"), QRect(40, 174, 48, 28));
    m_password = makeEdit(page, "编辑框密码1", QRect(92, 174, 180, 28), true);
    makeLabel(page, QStringLiteral("输入你注册时的密码"), QRect(290, 174, 140, 28))
        ->setObjectName(QStringLiteral("提示密码"));

    QPushButton *login = makeButton(page, QStringLiteral("登陆"), "按钮3", QRect(92, 224, 180, 34));
    login->setDefault(true);
    connect(login, &QPushButton::clicked, this, &LoginWindow::logIn);
    connect(m_password, &QLineEdit::returnPressed, this, &LoginWindow::logIn);
    connect(m_accounts->lineEdit(), &QLineEdit::returnPressed, this, &LoginWindow::logIn);
    // The list is read from the database each time it opens, so newly registered accounts appear.
    connect(m_accounts, &DropDownComboBox::aboutToShowPopup, this, &LoginWindow::reloadAccounts);
    return page;
}

QWidget *LoginWindow::buildRegisterPage()
{
    auto *page = new QWidget;
    const int labelX = 24, editX = 100, hintX = 270;
    makeLabel(page, QStringLiteral("账号"), QRect(labelX, 30, 70, 28));
    m_newAccount = makeEdit(page, "编辑框1", QRect(editX, 30, 160, 28), false);
    m_accountHint = makeLabel(page, QStringLiteral("不得少于6为或大于15位"), QRect(hintX, 30, 160, 28), "标签_帐号");

    makeLabel(page, QStringLiteral("密码"), QRect(labelX, 76, 70, 28));
    m_newPassword = makeEdit(page, "编辑框密码", QRect(editX, 76, 160, 28), true);
    m_passwordHint = makeLabel(page, QStringLiteral("不得小于6位或大于20位"), QRect(hintX, 76, 160, 28), "标签_密码");

    makeLabel(page, QStringLiteral("确认密码"), QRect(labelX, 122, 70, 28));
    m_repeatPassword = makeEdit(page, "编辑框确认密码", QRect(editX, 122, 160, 28), true);
    m_repeatHint = makeLabel(page, QStringLiteral("二次密码输入要一致"), QRect(hintX, 122, 160, 28), "标签_密码确认");

    QPushButton *submit = makeButton(page, QStringLiteral("提交"), "按钮1", QRect(editX, 186, 76, 34));
    QPushButton *cancel = makeButton(page, QStringLiteral("取消"), "按钮2", QRect(editX + 84, 186, 76, 34));
    connect(submit, &QPushButton::clicked, this, &LoginWindow::registerAccount);
    connect(cancel, &QPushButton::clicked, this, &LoginWindow::showLoginPage);
    connect(m_newAccount, &QLineEdit::textChanged, this, &LoginWindow::updateAccountHint);
    connect(m_newPassword, &QLineEdit::textChanged, this, &LoginWindow::updatePasswordHint);
    connect(m_repeatPassword, &QLineEdit::textChanged, this, &LoginWindow::updateRepeatHint);
    // Lets eventFilter check for a taken name when the account box loses focus, before Submit is
    // pressed.
    m_newAccount->installEventFilter(this);
    return page;
}

bool LoginWindow::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_newAccount && event->type() == QEvent::FocusOut) {
        const QString account = m_newAccount->text();
        db::DbSession session = m_context.openSession();
        // Only a taken name changes the hint; a free one keeps whatever the rule check showed.
        if (accountTaken(session, account))
            markAccountTaken(account);
    }
    // The event is never swallowed: the box still handles its own focus change.
    return QWidget::eventFilter(watched, event);
}

void LoginWindow::showCheck(QLabel *label, const RuleCheck &check)
{
    setHint(label, check.hint, check.ok);
}

void LoginWindow::setHint(QLabel *label, const QString &text, bool good)
{
    label->setText(text);
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, good ? HintGreen : HintRed);
    label->setPalette(palette);
    // Sets the colour both through the palette and through a style sheet, the latter overriding
    // any inherited sheet.
    label->setStyleSheet(QStringLiteral("color: %1;").arg((good ? HintGreen : HintRed).name()));
}

void LoginWindow::updateAccountHint()
{
    showCheck(m_accountHint, checkAccountName(m_newAccount->text()));
}

void LoginWindow::updatePasswordHint()
{
    showCheck(m_passwordHint, checkPassword(m_newPassword->text()));
}

void LoginWindow::updateRepeatHint()
{
    showCheck(m_repeatHint, checkRepeat(m_newPassword->text(), m_repeatPassword->text()));
}

void LoginWindow::reloadAccounts()
{
    QStringList names;
    {
        db::DbSession session = m_context.openSession();
        for (const StoredAccount &stored : readAccounts(session))
            names.prepend(stored.name);
    }
    setComboItems(*m_accounts, names);
}

void LoginWindow::logIn()
{
    const QString account = m_accounts->currentText();
    const QString password = m_password->text();
    // Every refused try goes through the same notice, so a wrong name and a wrong password read
    // alike.
    const auto refuse = [this](const QString &text) {
        m_context.interaction().notice(
            {app::Interaction::Notice::Kind::Failure, QStringLiteral("失败提示"), text, QString(), QString(), 1});
    };

    db::DbSession session = m_context.openSession();
    if (!session.isOpen()) {
        noticeServerUnreachable(m_context);
        return;
    }
    // An empty pc lets the store count the PC under its address as the server sees it.
    const QString pc = m_seams.pc ? m_seams.pc() : QString();
    const LoginTryClaim claim = claimLoginTry(session, account, pc);
    if (claim.outcome != LoginTryClaim::Outcome::Granted) {
        session.close();
        // Without the count on the server no password is checked: the wait could be worked round.
        refuse(claim.outcome == LoginTryClaim::Outcome::Waiting
                   ? waitNotice(claim.waitSeconds)
                   : QStringLiteral("无法记录本次登录,请检查与数据库服务器 %1 的连接后再试!")
                         .arg(m_context.serverName()));
        return;
    }

    // Every try runs one hash check, the dummy one for an unknown name: the time taken tells nothing.
    const StoredAccount *matched = nullptr;
    // Counts the stored rows with this exact name; zero means an unknown name.
    int checked = 0;
    const QList<StoredAccount> accounts = readAccounts(session);
    for (const StoredAccount &stored : accounts) {
        if (stored.name != account)
            continue;
        ++checked;
        if (passwordMatches(password, stored.password, m_seams.verify)) {
            matched = &stored;
            break;
        }
    }
    // An unknown name still costs one hash check, against the dummy hash.
    if (checked == 0)
        m_seams.verify(password, dummyPasswordHash());

    if (!matched) {
        // The failure is dated now, so the notice gives the full wait for the new count rather
        // than what is left of it.
        const FailureRun longer = recordFailedTry(session, account, pc);
        session.close();
        refuse(failureNoticeText(longer.inRow, lockoutSeconds(longer.inRow)));
        return;
    }
    // Both the name's and the PC's runs start again from zero.
    clearFailures(session, account, pc);
    // A password still kept as typed (older data) is replaced by its hash on this login.
    if (!isPasswordHash(matched->password)) {
        const QString hash = hashPassword(password);
        // An empty hash means hashing failed; the old value is left in place rather than written
        // over.
        if (!hash.isEmpty())
            replacePassword(session, matched->id, hash);
    }
    // Copied before closing, as matched points into accounts.
    const QString name = matched->name;
    session.close();
    emit loggedIn(name);
}

void LoginWindow::reloadWorkingList(db::DbSession &session)
{
    // Cleared first, so rows from an earlier check never linger.
    m_workingList->deleteAllRows();
    std::vector<ReportRow> names;
    for (const StoredAccount &stored : readAccounts(session))
        names.push_back({{QString(), stored.name}, 0});
    m_workingList->setRows(std::move(names));
}

bool LoginWindow::accountTaken(db::DbSession &session, const QString &account)
{
    reloadWorkingList(session);
    // Column 1 holds the name; the ID column is left empty.
    return m_workingList->findRow(account, 1) >= 0;
}

void LoginWindow::markAccountTaken(const QString &account)
{
    setHint(m_accountHint, QStringLiteral("用户") + account + QStringLiteral("已经被注册了"), false);
}

void LoginWindow::registerAccount()
{
    const QString account = m_newAccount->text();
    const QString password = m_newPassword->text();

    // What the hints say is enforced: the first broken rule is named, and nothing is written.
    const std::pair<QLabel *, RuleCheck> checks[] = {{m_accountHint, checkAccountName(account)},
                                                     {m_passwordHint, checkPassword(password)},
                                                     {m_repeatHint, checkRepeat(password, m_repeatPassword->text())}};
    const RuleCheck *broken = nullptr;
    // Goes through every rule so each failing box shows its red hint, while only the first failure
    // is named in the notice.
    for (const auto &[hint, check] : checks) {
        if (check.ok)
            continue;
        showCheck(hint, check);  // a box never typed in shows its hint now
        if (!broken)
            broken = &check;
    }
    if (broken) {
        m_context.interaction().failureNotice(broken->hint);
        return;
    }

    db::DbSession session = m_context.openSession();
    if (!session.isOpen()) {
        noticeServerUnreachable(m_context);
        return;
    }
    // Checked again here, as the name may have been taken since the box lost focus.
    if (accountTaken(session, account)) {
        markAccountTaken(account);
        m_context.interaction().failureNotice(QStringLiteral("输入的账号有重复!"));
        return;
    }
    const QString hash = hashPassword(password);
    // An empty hash stops the write: no account is stored without a hash.
    const bool ok = !hash.isEmpty() && addAccount(session, account, hash, QDate::currentDate());
    if (ok)
        m_context.interaction().successNotice(QStringLiteral("注册用户成功!"), QStringLiteral("赶快登陆试试！"));
    else
        m_context.interaction().failureNotice(QStringLiteral("注册用户失败!"));
}

void LoginWindow::showLoginPage()
{
    // Cancel only switches back to the login tab; what was typed on the register page stays.
    m_tabs->setCurrentIndex(0);
}

}  // namespace varnok::ui
