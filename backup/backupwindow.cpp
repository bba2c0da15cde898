/*
 * Builds the 数据备份 window: the backups of the folder with their state, buttons to back up, verify
 * and restore, and the plant databases of the server to switch to or drop. Each long run goes
 * through runInBackground. It hands a copied profile and settings to a worker thread and posts the
 * worker's progress back through showProgress. When the worker finishes, it rereads both lists
 * before the run's done step shows the outcome. While m_worker is set, setBusy keeps the run and
 * database buttons disabled and closeEvent refuses to close the window. Switching and dropping use
 * short-lived sessions of the backup account from backupProfile.
 */
#include "backup/backupwindow.h"

#include "app/programdirectory.h"
#include "app/settings.h"
#include "backup/backupfolder.h"
#include "backup/backupstore.h"

#include <QCloseEvent>
#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLocale>
#include <QProgressBar>
#include <QPushButton>
#include <QTableWidget>
#include <QThread>
#include <QUrl>
#include <QVBoxLayout>

namespace varnok::backup {

namespace {

// Column titles of the backups' list; refreshList fills exactly these five columns in this order,
// with the file name second and the state fourth.
const QStringList Headers = {QStringLiteral("备份时间"), QStringLiteral("文件"), QStringLiteral("大小"),
                             QStringLiteral("状态"), QStringLiteral("说明")};

// A manifest that could not be read wins over any state; Unverified, like any value outside the
// three, falls out of the switch to the unverified text.
QString stateText(const BackupListing &listing)
{
    if (!listing.manifestRead)
        return QStringLiteral("清单损坏");
    switch (listing.manifest.state) {
    case Manifest::State::Good:
        return QStringLiteral("已验证");
    case Manifest::State::Bad:
        return QStringLiteral("失败");
    case Manifest::State::Unverified:
        break;
    }
    return QStringLiteral("未验证");
}

// The button gets its parent only when the row's layout is installed in the window, which then
// owns it; the object name is kept apart from the shown text.
QPushButton *addButton(QHBoxLayout *row, const QString &name, const QString &text)
{
    auto *button = new QPushButton(text);
    button->setObjectName(name);
    row->addWidget(button);
    return button;
}

}  // namespace

// Loads the backup settings from the settings file of the program directory, builds both lists
// with their buttons, and reads both lists once; the idle bar starts at range 0..1, value 0, as
// setBusy(false) leaves it.
BackupWindow::BackupWindow(const app::WindowContext &context, QWidget *parent)
    : QWidget(parent), m_context(context),
      m_settings(BackupSettings::load(app::programFile(QString::fromLatin1(app::SettingsFileName))))
{
    setObjectName(QStringLiteral("数据备份"));
    setWindowTitle(QStringLiteral("数据备份"));
    resize(860, 520);

    auto *layout = new QVBoxLayout(this);
    auto *buttons = new QHBoxLayout;
    m_backup = addButton(buttons, QStringLiteral("按钮立即备份"), QStringLiteral("立即备份"));
    m_verify = addButton(buttons, QStringLiteral("按钮验证"), QStringLiteral("重新验证"));
    m_restore = addButton(buttons, QStringLiteral("按钮恢复"), QStringLiteral("恢复到新数据库"));
    m_folder = addButton(buttons, QStringLiteral("按钮打开文件夹"), QStringLiteral("打开备份文件夹"));
    buttons->addStretch();
    layout->addLayout(buttons);

    // The folder shown with the platform's separators and selectable, so the clerk can copy it.
    m_folderLabel = new QLabel(QStringLiteral("备份文件夹: ") + QDir::toNativeSeparators(m_settings.folder));
    m_folderLabel->setObjectName(QStringLiteral("标签备份文件夹"));
    m_folderLabel->setTextInteractionFlags(Qt::TextSelectableByMouse);
    layout->addWidget(m_folderLabel);

    m_list = new QTableWidget(0, int(Headers.size()));
    m_list->setObjectName(QStringLiteral("列表备份"));
    m_list->setHorizontalHeaderLabels(Headers);
    m_list->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_list->setSelectionMode(QAbstractItemView::SingleSelection);
    m_list->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_list->verticalHeader()->hide();
    m_list->horizontalHeader()->setStretchLastSection(true);
    layout->addWidget(m_list, 1);

    m_stepLabel = new QLabel;
    m_stepLabel->setObjectName(QStringLiteral("标签进度"));
    m_progress = new QProgressBar;
    m_progress->setObjectName(QStringLiteral("进度条备份"));
    m_progress->setRange(0, 1);
    m_progress->setValue(0);
    m_progress->setTextVisible(false);
    layout->addWidget(m_stepLabel);
    layout->addWidget(m_progress);

    auto *databaseRow = new QHBoxLayout;
    auto *databaseLabel = new QLabel(QStringLiteral("服务器上的数据库:"));
    databaseRow->addWidget(databaseLabel);
    databaseRow->addStretch();
    m_switch = addButton(databaseRow, QStringLiteral("按钮切换数据库"), QStringLiteral("切换到所选数据库"));
    m_drop = addButton(databaseRow, QStringLiteral("按钮删除数据库"), QStringLiteral("删除所选数据库"));
    layout->addLayout(databaseRow);
    // Two columns, name and state; refreshDatabases marks the database the program uses in the
    // second.
    m_databases = new QTableWidget(0, 2);
    m_databases->setObjectName(QStringLiteral("列表数据库"));
    m_databases->setHorizontalHeaderLabels({QStringLiteral("数据库"), QStringLiteral("状态")});
    m_databases->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_databases->setSelectionMode(QAbstractItemView::SingleSelection);
    m_databases->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_databases->verticalHeader()->hide();
    m_databases->horizontalHeader()->setStretchLastSection(true);
    m_databases->setMaximumHeight(150);
    layout->addWidget(m_databases);

    connect(m_backup, &QPushButton::clicked, this, &BackupWindow::startBackup);
    connect(m_verify, &QPushButton::clicked, this, &BackupWindow::startVerify);
    connect(m_restore, &QPushButton::clicked, this, &BackupWindow::startRestore);
    connect(m_folder, &QPushButton::clicked, this, &BackupWindow::openFolder);
    connect(m_switch, &QPushButton::clicked, this, &BackupWindow::switchToChosen);
    connect(m_drop, &QPushButton::clicked, this, &BackupWindow::dropChosen);
    // Both lists are read before the constructor returns; refreshDatabases opens a server session,
    // so a slow server delays the window's first show.
    refreshList();
    refreshDatabases();
}

// Blocks until a running worker returns, since its progress reports post calls to this window.
BackupWindow::~BackupWindow()
{
    if (m_worker)
        m_worker->wait();
}

// Rebuilds every row from the folder; the full path rides in column 1's UserRole, where
// chosenBackup reads it, and the state cell turns red for any listing that is not good.
void BackupWindow::refreshList()
{
    const QList<BackupListing> backups = listBackups(m_settings.folder);
    m_list->setRowCount(int(backups.size()));
    // Sizes are formatted with this locale's units and separators.
    const QLocale locale(QLocale::Chinese, QLocale::China);
    for (int row = 0; row < backups.size(); ++row) {
        const BackupListing &b = backups[row];
        const QString cells[] = {b.manifest.createdAt.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")),
                                 QFileInfo(b.path).fileName(), locale.formattedDataSize(QFileInfo(b.path).size()),
                                 stateText(b), b.manifest.reason};
        for (int column = 0; column < int(std::size(cells)); ++column) {
            auto *item = new QTableWidgetItem(cells[column]);
            if (column == 1)
                item->setData(Qt::UserRole, b.path);
            if (column == 3 && !b.good())
                item->setForeground(QColor(192, 57, 43));
            m_list->setItem(row, column, item);
        }
    }
    m_list->resizeColumnsToContents();
}

void BackupWindow::refreshDatabases()
{
    // A session of the backup account lists the databases; the one the program's profile names,
    // compared by exact name, gets the in-use text.
    db::DbSession session(backupProfile());
    const QStringList names = plantDatabases(session);
    const QString current = m_context.databaseAccess().profile().database;
    m_databases->setRowCount(int(names.size()));
    for (int row = 0; row < names.size(); ++row) {
        m_databases->setItem(row, 0, new QTableWidgetItem(names[row]));
        m_databases->setItem(row, 1, new QTableWidgetItem(names[row] == current ? QStringLiteral("程序正在使用")
                                                                                 : QString()));
    }
    m_databases->resizeColumnsToContents();
}

QString BackupWindow::chosenDatabaseOrSay() const
{
    // Row -1 (nothing chosen) or an empty cell gives "" after an information message, so callers
    // just return on "".
    const int row = m_databases->currentRow();
    const QTableWidgetItem *item = row >= 0 ? m_databases->item(row, 0) : nullptr;
    if (!item) {
        m_context.interaction().message(QStringLiteral("提示"), QStringLiteral("请先在数据库列表中选择一个数据库"),
                                        app::Interaction::Icon::Information);
        return {};
    }
    return item->text();
}

// Grants first, then switches: a failed grant leaves everything as it was, and a false switchTo is
// reported as the settings file not written with the program still on current; only success
// rereads the databases so the in-use mark moves.
bool BackupWindow::switchProgramTo(const QString &database)
{
    app::Interaction &interaction = m_context.interaction();
    const QString current = m_context.databaseAccess().profile().database;
    const QString grantProblem = grantProgramAccount(backupProfile(), m_context.databaseAccess().profile(), database);
    if (!grantProblem.isEmpty()) {
        interaction.message(QStringLiteral("切换失败"), grantProblem, app::Interaction::Icon::Critical);
        return false;
    }
    if (!m_context.databaseAccess().switchTo(database)) {
        interaction.message(QStringLiteral("切换失败"),
                            QStringLiteral("无法写入设置文件 %1，程序仍连接数据库“%2”。")
                                .arg(QString::fromLatin1(app::SettingsFileName), current),
                            app::Interaction::Icon::Critical);
        return false;
    }
    refreshDatabases();
    return true;
}

void BackupWindow::switchToChosen()
{
    const QString chosen = chosenDatabaseOrSay();
    if (chosen.isEmpty())
        return;
    app::Interaction &interaction = m_context.interaction();
    const QString current = m_context.databaseAccess().profile().database;
    // Choosing the database already in use only says so; nothing is granted or written.
    if (chosen == current) {
        interaction.message(QStringLiteral("提示"), QStringLiteral("程序已在使用数据库“%1”").arg(chosen),
                            app::Interaction::Icon::Information);
        return;
    }
    if (!interaction.question(QStringLiteral("切换数据库"),
                              QStringLiteral("是否把程序的连接从数据库“%1”切换到“%2”？\n数据库“%1”保留不动。")
                                  .arg(current, chosen)))
        return;
    if (switchProgramTo(chosen))
        interaction.successNotice(QStringLiteral("已切换到数据库“%1”！").arg(chosen),
                                  QStringLiteral("请关闭其他窗口后重新打开，以读取该数据库的数据。"));
}

void BackupWindow::dropChosen()
{
    const QString chosen = chosenDatabaseOrSay();
    if (chosen.isEmpty())
        return;
    app::Interaction &interaction = m_context.interaction();
    // The database the program uses is never dropped here; the clerk must switch away first.
    if (chosen == m_context.databaseAccess().profile().database) {
        interaction.message(QStringLiteral("不能删除"),
                            QStringLiteral("程序正在使用数据库“%1”，不能删除。如要删除，请先切换到另一个数据库。").arg(chosen),
                            app::Interaction::Icon::Warning);
        return;
    }
    {
        // This check session lives in this block only, so it is closed before the question box
        // waits on the clerk.
        db::DbSession session(backupProfile());
        const int others = otherConnectionsUsing(session, chosen);
        // Unknown (-1) refuses like any count above zero: 2 other connections gives the in-use
        // warning with 2, while -1 gives the cannot-confirm warning with the session's last error.
        if (others != 0) {
            interaction.message(QStringLiteral("不能删除"),
                                others < 0 ? QStringLiteral("无法确认数据库“%1”是否正被使用: %2")
                                                 .arg(chosen, session.lastError())
                                           : QStringLiteral("数据库“%1”正被 %2 个连接使用(可能是其他电脑上的程序)，不能删除。")
                                                 .arg(chosen)
                                                 .arg(others),
                                app::Interaction::Icon::Warning);
            return;
        }
    }
    if (!interaction.question(QStringLiteral("删除数据库"),
                              QStringLiteral("确定要删除数据库“%1”吗？\n其中的全部数据将被删除，无法撤销(备份文件不受影响)。")
                                  .arg(chosen)))
        return;
    // A fresh session does the drop; on success the list is reread so the dropped row goes.
    db::DbSession session(backupProfile());
    if (!dropDatabase(session, chosen)) {
        interaction.message(QStringLiteral("删除失败"),
                            QStringLiteral("无法删除数据库“%1”: %2").arg(chosen, session.lastError()),
                            app::Interaction::Icon::Critical);
        return;
    }
    refreshDatabases();
    interaction.successNotice(QStringLiteral("已删除数据库“%1”！").arg(chosen), QString());
}

// The full path stored in column 1 of the chosen row, or "" when no row is chosen.
QString BackupWindow::chosenBackup() const
{
    const int row = m_list->currentRow();
    const QTableWidgetItem *item = row >= 0 ? m_list->item(row, 1) : nullptr;
    return item ? item->data(Qt::UserRole).toString() : QString();
}

QString BackupWindow::chosenBackupOrSay() const
{
    const QString path = chosenBackup();
    if (path.isEmpty())
        m_context.interaction().message(QStringLiteral("提示"), QStringLiteral("请先在列表中选择一个备份"),
                                        app::Interaction::Icon::Information);
    return path;
}

db::ConnectionProfile BackupWindow::backupProfile() const
{
    return m_settings.accountFor(m_context.databaseAccess().profile());
}

void BackupWindow::startBackup()
{
    // The outcome sits in a shared pointer: the worker writes it, done reads it on this thread
    // after the worker has finished, and each lambda keeps it alive. Profile and settings are
    // copied so the worker touches no member of the window.
    auto outcome = std::make_shared<BackupOutcome>();
    const db::ConnectionProfile profile = backupProfile();
    const BackupSettings settings = m_settings;
    runInBackground(
        [=](const ProgressReport &report) {
            *outcome = makeBackup(profile, settings, QDateTime::currentDateTime(), report);
        },
        [this, outcome] {
            // A good backup with an empty copyProblem is a success; a good one with a copyProblem
            // is a warning with the summary; anything else shows the reason as a failure.
            if (outcome->good && outcome->copyProblem.isEmpty())
                m_context.interaction().successNotice(QStringLiteral("备份完成并已验证！"), outcome->summary());
            else if (outcome->good)
                m_context.interaction().message(QStringLiteral("备份已完成"), outcome->summary(),
                                                app::Interaction::Icon::Warning);
            else
                m_context.interaction().message(QStringLiteral("备份失败"), outcome->reason,
                                                app::Interaction::Icon::Critical);
        });
}

void BackupWindow::startVerify()
{
    const QString path = chosenBackupOrSay();
    if (path.isEmpty())
        return;
    // Same shape as startBackup: copies for the worker, an outcome shared with done.
    auto outcome = std::make_shared<BackupOutcome>();
    const db::ConnectionProfile profile = backupProfile();
    const BackupSettings settings = m_settings;
    runInBackground(
        [=](const ProgressReport &report) {
            *outcome = verifyBackup(profile, settings, path, QDateTime::currentDateTime(), report);
        },
        [this, outcome] {
            if (outcome->good)
                m_context.interaction().successNotice(QStringLiteral("备份验证通过！"), QFileInfo(outcome->path).fileName());
            else
                m_context.interaction().message(QStringLiteral("备份验证失败"), outcome->reason,
                                                app::Interaction::Icon::Critical);
        });
}

void BackupWindow::startRestore()
{
    const QString path = chosenBackupOrSay();
    if (path.isEmpty())
        return;
    auto outcome = std::make_shared<RestoreOutcome>();
    const db::ConnectionProfile profile = backupProfile();
    const BackupSettings settings = m_settings;
    runInBackground(
        [=](const ProgressReport &report) {
            *outcome = restoreBackup(profile, settings, path, QDateTime::currentDateTime(), report);
        },
        [this, outcome, profile] {
            app::Interaction &interaction = m_context.interaction();
            if (!outcome->ok) {
                interaction.message(QStringLiteral("恢复失败"), outcome->reason, app::Interaction::Icon::Critical);
                return;
            }
            const bool switchOver = interaction.question(
                QStringLiteral("切换数据库"),
                QStringLiteral("备份已恢复到新数据库“%1”，并已通过验证。\n\n是否把程序的连接从当前数据库“%2”切换到“%1”？\n"
                               "当前数据库“%2”保留不动：可在下方的数据库列表中切换回去，不再需要时也可在那里删除。")
                    .arg(outcome->database, profile.database));
            // Declining drops the restored database, so no unused copy stays on the server; the
            // program was never moved.
            if (!switchOver) {
                db::DbSession session(profile);
                dropDatabase(session, outcome->database);
                interaction.message(QStringLiteral("恢复已取消"),
                                    QStringLiteral("程序仍连接数据库“%1”，恢复出的数据库已删除。").arg(profile.database),
                                    app::Interaction::Icon::Information);
                return;
            }
            // switchProgramTo has already said why; the restored database then stays on the
            // server.
            if (!switchProgramTo(outcome->database))
                return;
            interaction.successNotice(QStringLiteral("已切换到恢复的数据库“%1”！").arg(outcome->database),
                                      QStringLiteral("请关闭其他窗口后重新打开，以读取恢复的数据。"));
        });
}

void BackupWindow::openFolder()
{
    // Creates the folder first so it can be opened even before the first backup.
    QDir().mkpath(m_settings.folder);
    QDesktopServices::openUrl(QUrl::fromLocalFile(m_settings.folder));
}

void BackupWindow::runInBackground(const std::function<void(const ProgressReport &)> &work,
                                   const std::function<void()> &done)
{
    setBusy(true);
    // Called on the worker thread; each report is queued to this window's thread with a copy of
    // the progress, so widgets are touched only there.
    const ProgressReport report = [this](const Progress &progress) {
        QMetaObject::invokeMethod(this, [this, progress] { showProgress(progress); }, Qt::QueuedConnection);
    };
    m_worker = QThread::create([work, report] { work(report); });
    // On finish, on this thread: m_worker is cleared before setBusy(false) and the refreshes, so
    // isBusy is false when done runs and when backupsChanged and runFinished are emitted; done
    // comes after both lists are reread.
    connect(m_worker, &QThread::finished, this, [this, done] {
        m_worker->deleteLater();
        m_worker = nullptr;
        setBusy(false);
        refreshList();
        refreshDatabases();
        done();
        emit m_context.events().backupsChanged();
        emit runFinished();
    });
    m_worker->start();
}

void BackupWindow::showProgress(const Progress &progress)
{
    // A report that arrives when no run is on is dropped so it cannot redraw the idle bar.
    if (!m_worker)
        return;
    m_stepLabel->setText(QStringLiteral("%1: %2").arg(progress.step, progress.table));
    // The maximum is at least 1, since 0..0 would turn the bar back into a busy indicator, and the
    // value is capped: total 0, done 0 shows 0 of 1; done 7 of total 5 shows 5 of 5.
    m_progress->setRange(0, qMax(progress.total, 1));
    m_progress->setValue(qMin(progress.done, qMax(progress.total, 1)));
}

void BackupWindow::setBusy(bool busy)
{
    // The folder's button is left out, so the folder can still be opened during a run.
    for (QPushButton *button : {m_backup, m_verify, m_restore, m_switch, m_drop})
        button->setEnabled(!busy);
    // An idle bar shows no "0%".
    m_progress->setTextVisible(busy);
    if (busy) {
        m_stepLabel->setText(QStringLiteral("正在准备…"));
        // Range 0..0 is Qt's busy indicator, shown until the first report sets a real range.
        m_progress->setRange(0, 0);
    } else {
        m_stepLabel->clear();
        m_progress->setRange(0, 1);
        m_progress->setValue(0);
    }
}

void BackupWindow::closeEvent(QCloseEvent *event)
{
    // Closing is refused while a run is on; the destructor still waits if the window goes some
    // other way.
    if (m_worker) {
        m_context.interaction().message(QStringLiteral("提示"), QStringLiteral("备份或恢复正在进行，请等它完成后再关闭窗口"),
                                        app::Interaction::Icon::Information);
        event->ignore();
        return;
    }
    QWidget::closeEvent(event);
}

}  // namespace varnok::backup
