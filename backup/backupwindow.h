#pragma once

#include "app/windowcontext.h"
#include "backup/backupjob.h"
#include "backup/backupsettings.h"

#include <QWidget>
#include <functional>

class QLabel;
class QProgressBar;
class QPushButton;
class QTableWidget;
class QThread;

namespace varnok::backup {

// 数据备份: make a backup now, the backups of the folder with their state, check one again, restore
// one into a new database, open the folder; the plant databases of the server, to go back to the one
// used before a restore or drop one no longer used. Long runs go on a worker thread; the window stays live
// and shows the step and the table.
class BackupWindow : public QWidget {
    Q_OBJECT
public:
    explicit BackupWindow(const app::WindowContext &context, QWidget *parent = nullptr);
    ~BackupWindow() override;

    QPushButton *backupButton() const { return m_backup; }
    QPushButton *verifyButton() const { return m_verify; }
    QPushButton *restoreButton() const { return m_restore; }
    QTableWidget *list() const { return m_list; }
    // The plant databases of the server, the one in use marked; switch to one, drop one not in use.
    QTableWidget *databaseList() const { return m_databases; }
    QPushButton *switchButton() const { return m_switch; }
    QPushButton *dropButton() const { return m_drop; }
    bool isBusy() const { return m_worker != nullptr; }

    // The backups of the folder read again.
    void refreshList();
    // The databases of the server read again.
    void refreshDatabases();

signals:
    // A run ended; the list shows its outcome.
    void runFinished();

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    void startBackup();
    void startVerify();
    void startRestore();
    void openFolder();
    void switchToChosen();
    void dropChosen();
    // The database chosen in the databases' list, or "" after telling the clerk to choose one.
    QString chosenDatabaseOrSay() const;
    // Lets the program's account in and points the program at database; false after saying why not.
    bool switchProgramTo(const QString &database);
    QString chosenBackup() const;
    // The chosen backup, or "" after telling the clerk to choose one.
    QString chosenBackupOrSay() const;
    // The program's profile with the backup account of the settings.
    db::ConnectionProfile backupProfile() const;
    // Runs work on a worker thread; done runs here afterwards.
    void runInBackground(const std::function<void(const ProgressReport &)> &work, const std::function<void()> &done);
    void showProgress(const Progress &progress);
    void setBusy(bool busy);

    app::WindowContext m_context;
    BackupSettings m_settings;
    QTableWidget *m_list = nullptr;
    QLabel *m_folderLabel = nullptr;
    QLabel *m_stepLabel = nullptr;
    QProgressBar *m_progress = nullptr;
    QPushButton *m_backup = nullptr;
    QPushButton *m_verify = nullptr;
    QPushButton *m_restore = nullptr;
    QPushButton *m_folder = nullptr;
    QTableWidget *m_databases = nullptr;
    QPushButton *m_switch = nullptr;
    QPushButton *m_drop = nullptr;
    QThread *m_worker = nullptr;
};

}  // namespace varnok::backup
