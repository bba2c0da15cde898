#pragma once

#include "app/windowcontext.h"
#include "equipment/mouldliferules.h"
#include "ui/common/windowregistry.h"

#include <QHash>
#include <QPixmap>
#include <QPointer>
#include <QStringList>
#include <QStyle>
#include <QWidget>
#include <functional>

class QLabel;
class QTabWidget;
class QTimer;
class QToolBar;
class QToolButton;

namespace varnok::templates {
class TemplateLibrary;
}

namespace varnok::ui {

class CalendarPanel;
class ReportList;

// The hub: navigation labels on five tab pages, the picture buttons that switch them, the tool bar,
// the month calendar, a template picture and the stock-warning notice.
class MainWindow : public QWidget {
    Q_OBJECT
public:
    // windows: what the navigation labels and tool bar buttons open; pictureChoice: 1 or 2, the
    // template picture shown.
    MainWindow(const app::WindowContext &context, WindowRegistry windows, int pictureChoice = 1,
               QWidget *parent = nullptr);
    ~MainWindow() override;

    // The first run after installation: writes update.ini and answers false (the program then
    // ends); later runs find the file and answer true.
    static bool passFirstRunCheck();

    // Company name and warnings into the title and the warning notice.
    void refreshTitle();
    // The warning list read again, its count into the title and the notice: after a save moved stock.
    void refreshWarnings();
    // The mould warning list read again: after a save moved shots or a maintenance was entered.
    void refreshMouldWarnings();
    // The backup line beside the tool bar read again from the backup log; red when it warns.
    void refreshBackupStatus();
    // Opens (or raises) the window a navigation label or tool bar button names; nullptr, with a
    // warning in the log, for a key no feature registered.
    QWidget *openWindow(const QString &key);
    // The keys of every window the navigation labels and the tool bar open.
    static QStringList windowKeys();
    // Stock-warning rows found when the window opened.
    int warningCount() const { return m_warningCount; }

public slots:
    void stepWarningMotion();
    void haltWarningMotion();
    void showPage(int page);

protected:
    void resizeEvent(QResizeEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    struct Navigation {
        int page;
        const char *label;
        const char *caption;
        const char *opens;  // window title; also the key of its opener
    };
    static const Navigation Labels[];
    struct Tool {
        const char *caption;
        const char *opens;  // window title; also the key of its opener
        QStyle::StandardPixmap icon;
    };
    static const Tool Tools[];

    void buildToolBar();
    void buildNavigation();
    void buildWarningNotice(QWidget *page);
    void showTemplatePicture();
    void fitTemplatePicture();
    void markPageButton(int page);
    bool canOpen(const QString &key) const;

    app::WindowContext m_context;
    WindowRegistry m_windows;
    int m_pictureChoice = 1;
    equipment::MouldLifeThresholds m_mouldThresholds;  // the plant's, from the settings file, read once
    int m_warningCount = 0;
    QTabWidget *m_tabs = nullptr;
    QToolBar *m_toolBar = nullptr;
    QToolButton *m_pageButtons[5] = {};
    CalendarPanel *m_calendar = nullptr;
    QLabel *m_picture = nullptr;
    QPixmap m_templatePicture;
    QLabel *m_warningLabel = nullptr;
    QLabel *m_warningPicture = nullptr;
    ReportList *m_warningList = nullptr;
    ReportList *m_mouldWarningList = nullptr;
    QLabel *m_backupStatus = nullptr;
    QTimer *m_motion = nullptr;
    int m_step = 2;
    std::unique_ptr<templates::TemplateLibrary> m_library;
    QHash<QString, QPointer<QWidget>> m_open;
};

}  // namespace varnok::ui
