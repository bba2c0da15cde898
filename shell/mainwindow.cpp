/*
 * Builds the hub window: a tool bar, five picture buttons that switch a tab widget of navigation
 * labels, the calendar, a template picture, and the stock and mould warning lists. A left click on
 * a label reaches eventFilter, which passes the label's key to openWindow. openWindow creates each
 * window from the registry once and raises it on later requests. Events from the context refresh
 * the title, the warning lists, the backup line and the calendar. While stock warnings exist, a
 * timer moves the warning notice up and down; clicking the notice hides it and stops the timer.
 */
#include "shell/mainwindow.h"

#include "app/programdirectory.h"
#include "app/settings.h"
#include "backup/backupsettings.h"
#include "backup/backupstatus.h"
#include "db/recordlookups.h"
#include "equipment/mouldservicestore.h"
#include "equipment/mouldwarninglist.h"
#include "reporting/stockwarnings.h"
#include "shell/calendarpanel.h"
#include "shell/windowplacement.h"
#include "templatelib/templatelibrary.h"
#include "text/gbk.h"
#include "ui/common/drawnpicture.h"
#include "ui/common/proportionallayout.h"
#include "ui/common/reportlist.h"

#include <QFile>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QStyle>
#include <QTabWidget>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>

namespace varnok::ui {

namespace {

// The notice moves by m_step pixels on each tick.
constexpr int MotionPeriodMs = 150;
// Written to update.ini in GBK on the first run.
const QString VersionFileText = QStringLiteral("[版本号]\r\n本地版本号=1.0\r\n");
const QString PageNames[] = {QStringLiteral("基础数据"), QStringLiteral("进货管理"), QStringLiteral("生产管理"),
                             QStringLiteral("人员设备"), QStringLiteral("销售管理")};
// The picture buttons from the top, and the page each selects.
const char *const PageButtonNames[] = {"左侧按钮1", "左侧按钮5", "左侧按钮3", "左侧按钮2", "左侧按钮6"};
// One colour per page, indexed like PageNames and PageButtonNames.
const QColor PageColours[] = {QColor(47, 111, 181), QColor(39, 145, 120), QColor(214, 126, 36), QColor(124, 88, 170),
                              QColor(196, 68, 84)};

// A rounded badge with one character: the picture of a page button or of a label group.
QPixmap badge(const QString &character, const QColor &colour, int size)
{
    // Corner radius and font size scale with s, so a 30-pixel badge has a corner radius of 6.6 and
    // a 16-pixel character.
    return drawnPicture(size, [&](QPainter &painter, qreal s) {
        painter.setPen(Qt::NoPen);
        painter.setBrush(colour);
        painter.drawRoundedRect(QRectF(0, 0, s, s), s * 0.22, s * 0.22);
        QFont font(QStringLiteral("Noto Sans CJK SC"));
        font.setPixelSize(int(s * 0.55));
        font.setBold(true);
        painter.setFont(font);
        painter.setPen(Qt::white);
        painter.drawText(QRectF(0, 0, s, s), Qt::AlignCenter, character);
    });
}

QPixmap warningPicture(int size)
{
    return drawnPicture(size, [](QPainter &painter, qreal s) {
        // The triangle is inset by 2 pixels so its 2-pixel outline stays inside the picture. The !
        // is drawn in the lower four fifths of the picture, below the narrow tip.
        const QPolygonF triangle({QPointF(s / 2, 2), QPointF(s - 2, s - 3), QPointF(2, s - 3)});
        painter.setPen(QPen(QColor(180, 40, 20), 2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        painter.setBrush(QColor(255, 196, 0));
        painter.drawPolygon(triangle);
        QFont font = painter.font();
        font.setPixelSize(int(s * 0.55));
        font.setBold(true);
        painter.setFont(font);
        painter.setPen(QColor(120, 30, 10));
        painter.drawText(QRectF(0, s * 0.2, s, s * 0.8), Qt::AlignCenter, QStringLiteral("!"));
    });
}

}  // namespace

// page (0 to 4) picks the tab. Within a page, entries are placed in the order listed, two per row.
const MainWindow::Navigation MainWindow::Labels[] = {
    {0, "透明标签24", "【员工信息】", "窗口人员"},
    {0, "透明标签14", "【公司信息】", "公司信息"},
    {0, "透明标签19", "【产品信息】", "新增数据"},
    {0, "透明标签23", "【设备信息】", "增加设备"},
    {0, "透明标签17", "【模具信息】", "窗口模具信息"},
    {1, "透明标签15", "【成品库存】", "成品库存"},
    {1, "透明标签4", "【生产订单】", "增加订单----双击产品型号会自动显示相应数据"},
    {2, "透明标签1", "【成型日报】", "增加日报"},
    {2, "透明标签2", "【成型排单】", "成型排单"},
    {2, "透明标签3", "【拆边日报】", "拆边报表"},
    {2, "透明标签6", "【拆边排单】", "拆边排单"},
    {2, "透明标签7", "【检查日报】", "检查报表"},
    {2, "透明标签8", "【入库排单】", "检查排单"},
    {2, "透明标签16", "【入库日报】", "成品入库日报"},
    {2, "透明标签25", "【生产分析】", "生产分析"},
    {2, "透明标签26", "【计件工资】", "计件工资"},
    {2, "透明标签27", "【排产看板】", "排产看板"},
    {3, "透明标签9", "【人员管理】", "人员异动"},
    {3, "透明标签10", "【设备维修】", "设备异动"},
    {3, "透明标签12", "【5S评比】", "窗口5S评价"},
    {3, "透明标签11", "【成品变更记录】", "成品变更记录"},
    {4, "透明标签13", "【出库日报】", "成品出库日报"},
};

// The tool bar shows these in the order listed.
const MainWindow::Tool MainWindow::Tools[] = {
    {"开发日志", "窗口开发日志", QStyle::SP_FileDialogDetailedView},
    {"库存预警", "窗口库存预警", QStyle::SP_MessageBoxWarning},
    {"操作说明", "操作说明", QStyle::SP_DialogHelpButton},
    {"处罚说明", "处罚说明", QStyle::SP_FileDialogInfoView},
    {"关于我们", "关于我们", QStyle::SP_MessageBoxInformation},
    {"BUG提交", "窗口BUG提交", QStyle::SP_DialogApplyButton},
    {"数据备份", "数据备份", QStyle::SP_DriveHDIcon},
};

// Label keys come first, then tool keys, in table order. A key present in both tables would be
// listed twice.
QStringList MainWindow::windowKeys()
{
    QStringList keys;
    for (const Navigation &nav : Labels)
        keys << QString::fromUtf8(nav.opens);
    for (const Tool &tool : Tools)
        keys << QString::fromUtf8(tool.opens);
    return keys;
}

// Returns false whenever the file was absent on entry, whether or not it could then be written.
bool MainWindow::passFirstRunCheck()
{
    const QString path = app::programFile(QStringLiteral("update.ini"));
    if (QFile::exists(path))
        return true;
    QFile file(path);
    if (file.open(QIODevice::WriteOnly))
        file.write(text::toGbk(VersionFileText).value_or(QByteArray()));
    return false;
}

MainWindow::MainWindow(const app::WindowContext &context, WindowRegistry windows, int pictureChoice, QWidget *parent)
    : QWidget(parent), m_context(context), m_windows(std::move(windows)), m_pictureChoice(pictureChoice),
      m_mouldThresholds(equipment::loadPlantThresholds(app::programFile(QString::fromLatin1(app::SettingsFileName)))),
      m_library(std::make_unique<templates::TemplateLibrary>())
{
    setObjectName(QStringLiteral("MainWindow"));
    setWindowTitle(QStringLiteral("Varnok生产管理工具--1.0"));
    // 519 rows for the navigation, calendar and picture, and a strip below them for the warning list.
    resize(1074, 640);
    // The windows it opens can open others (a report from the pay sheet) the same way.
    m_context.setWindowOpener([self = QPointer<MainWindow>(this)](const QString &key) -> QWidget * {
        // Once this window is destroyed the QPointer reads null, and the opener returns nullptr
        // instead of calling into it.
        return self ? self->openWindow(key) : nullptr;
    });

    connect(&m_context.events(), &app::AppEvents::companyChanged, this, &MainWindow::refreshTitle);
    connect(&m_context.events(), &app::AppEvents::stockChanged, this, &MainWindow::refreshWarnings);
    connect(&m_context.events(), &app::AppEvents::backupsChanged, this, &MainWindow::refreshBackupStatus);
    connect(&m_context.events(), &app::AppEvents::mouldsChanged, this, &MainWindow::refreshMouldWarnings);

    buildToolBar();
    buildNavigation();

    m_calendar = new CalendarPanel(m_context, this);
    m_calendar->setGeometry(740, 40, 326, 264);
    // A change in plans re-renders the month the calendar is showing, with its task days read
    // again.
    connect(&m_context.events(), &app::AppEvents::plansChanged, m_calendar, &CalendarPanel::showShownMonth);

    m_picture = new QLabel(this);
    m_picture->setObjectName(QStringLiteral("图片框8"));
    m_picture->setGeometry(783, 318, 240, 176);
    m_picture->setAlignment(Qt::AlignCenter);

    // The warning rows get the width of the panel beside them, so all six columns can be read.
    auto *warningCaption = new QLabel(QStringLiteral("库存预警"), this);
    warningCaption->setObjectName(QStringLiteral("标签库存预警"));
    warningCaption->setAlignment(Qt::AlignCenter);
    warningCaption->setGeometry(8, 518, 128, 24);
    QFont bold = warningCaption->font();
    bold.setBold(true);
    warningCaption->setFont(bold);
    m_warningList = new ReportList(stockListHeaders(), this);
    m_warningList->setObjectName(QStringLiteral("超级列表框成品库存预警"));
    m_warningList->setGeometry(146, 518, 444, 114);
    // Beside it, the moulds worn or due for maintenance.
    m_mouldWarningList = new ReportList(mouldWarningHeaders(), this);
    m_mouldWarningList->setObjectName(QStringLiteral("超级列表框模具预警"));
    m_mouldWarningList->setGeometry(598, 518, 468, 114);

    // The order matters. showPage needs the buttons and tabs from buildNavigation, and
    // m_warningCount must be filled before refreshTitle reads it to show or hide the notice.
    showPage(0);
    m_calendar->showCurrentMonth();
    showTemplatePicture();
    attachProportionalLayout(this);
    {
        // Each refresh below opens its own session; this one ends with the block.
        db::DbSession session = m_context.openSession();
        m_warningCount = fillWarningList(*m_warningList, session);
    }
    refreshMouldWarnings();
    refreshTitle();
    refreshBackupStatus();

    // A positive step moves the notice up, because stepWarningMotion subtracts it from y.
    m_step = 2;
    m_motion = new QTimer(this);
    m_motion->setObjectName(QStringLiteral("时钟1"));
    m_motion->setInterval(MotionPeriodMs);
    connect(m_motion, &QTimer::timeout, this, &MainWindow::stepWarningMotion);
    // refreshTitle has just shown or hidden the notice. When no company record is found,
    // refreshTitle returns early, the notice keeps its initial text and stays visible, and so it
    // moves.
    if (m_warningLabel->isVisibleTo(this))
        m_motion->start();
    m_warningLabel->raise();
}

MainWindow::~MainWindow() = default;

void MainWindow::buildToolBar()
{
    m_toolBar = new QToolBar(this);
    m_toolBar->setObjectName(QStringLiteral("工具条1"));
    // As wide as the window's initial width.
    m_toolBar->setGeometry(0, 0, 1074, 34);
    m_toolBar->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    m_toolBar->setIconSize(QSize(18, 18));
    // Beside the tools: when the last backup ran and whether it was verified.
    m_backupStatus = new QLabel(this);
    m_backupStatus->setObjectName(QStringLiteral("标签备份状态"));
    m_backupStatus->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    // This label is a sibling of the tool bar, laid over its right end. refreshBackupStatus raises
    // it on each call so the bar does not cover it.
    m_backupStatus->setGeometry(700, 6, 366, 22);
    for (const Tool &tool : Tools) {
        const QString key = QString::fromUtf8(tool.opens);
        QAction *action = m_toolBar->addAction(style()->standardIcon(tool.icon), QString::fromUtf8(tool.caption), this,
                                               [this, key] { openWindow(key); });
        // A key missing from the registry leaves the tool disabled; canOpen logs that key.
        action->setEnabled(canOpen(key));
    }
}

void MainWindow::buildNavigation()
{
    auto *caption = new QLabel(QStringLiteral("功能导航"), this);
    caption->setObjectName(QStringLiteral("透明标签5"));
    caption->setAttribute(Qt::WA_TranslucentBackground);
    caption->setAlignment(Qt::AlignCenter);
    caption->setGeometry(8, 40, 128, 24);
    QFont bold = caption->font();
    bold.setBold(true);
    caption->setFont(bold);

    for (int i = 0; i < 5; ++i) {
        auto *button = new QToolButton(this);
        button->setObjectName(QString::fromUtf8(PageButtonNames[i]));
        button->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
        // The badge shows the first character of the page name.
        button->setIcon(badge(PageNames[i].left(1), PageColours[i], 30));
        button->setIconSize(QSize(30, 30));
        button->setText(PageNames[i]);
        // Buttons are stacked 64 pixels apart, so the fifth button sits at y 324.
        button->setGeometry(8, 68 + i * 64, 128, 56);
        connect(button, &QToolButton::clicked, this, [this, i] { showPage(i); });
        m_pageButtons[i] = button;
    }

    m_tabs = new QTabWidget(this);
    m_tabs->setObjectName(QStringLiteral("高级选择夹1"));
    m_tabs->setGeometry(146, 40, 584, 470);
    QWidget *pages[5];
    for (int i = 0; i < 5; ++i) {
        pages[i] = new QWidget;
        m_tabs->addTab(pages[i], PageNames[i]);
    }
    // Any tab switch disables the matching picture button, keeping the buttons in step with the
    // tabs.
    connect(m_tabs, &QTabWidget::currentChanged, this, &MainWindow::markPageButton);

    // placed counts the labels put on each page so far. Index 0 also places the page's picture.
    int placed[5] = {};
    for (const Navigation &nav : Labels) {
        QWidget *page = pages[nav.page];
        const int index = placed[nav.page]++;
        if (index == 0) {
            // The page's picture beside its group of labels.
            auto *picture = new QLabel(page);
            picture->setPixmap(badge(PageNames[nav.page].left(1), PageColours[nav.page], 72));
            picture->setGeometry(36, 36, 72, 72);
        }
        // For example, the fifth label on a page (index 4) lands in column 0, row 2, at (140,
        // 152).
        const int column = index % 2;
        const int row = index / 2;
        auto *label = new QLabel(QString::fromUtf8(nav.caption), page);
        label->setObjectName(QString::fromUtf8(nav.label));
        label->setAttribute(Qt::WA_TranslucentBackground);
        label->setGeometry(140 + column * 180, 40 + row * 56, 170, 36);
        QFont font = label->font();
        font.setPointSize(13);
        label->setFont(font);
        const QString key = QString::fromUtf8(nav.opens);
        if (canOpen(key)) {
            label->setCursor(Qt::PointingHandCursor);
            // The key travels as the opens property; eventFilter reads it back on a left press.
            label->setProperty("opens", key);
            label->installEventFilter(this);
        } else {
            label->setEnabled(false);
        }
    }
    // The warning notice exists only on page 0.
    buildWarningNotice(pages[0]);
}

void MainWindow::buildWarningNotice(QWidget *page)
{
    m_warningPicture = new QLabel(page);
    m_warningPicture->setObjectName(QStringLiteral("图片框12"));
    m_warningPicture->setPixmap(warningPicture(32));
    m_warningPicture->setGeometry(430, 259, 32, 32);
    m_warningLabel = new QLabel(page);
    m_warningLabel->setObjectName(QStringLiteral("标签6"));
    m_warningLabel->setText(QStringLiteral("公司信息"));
    m_warningLabel->setAttribute(Qt::WA_TranslucentBackground);
    m_warningLabel->setStyleSheet(QStringLiteral("color: #c0392b; font-weight: bold; font-size: 12pt;"));
    m_warningLabel->setGeometry(470, 328, 100, 28);
    m_warningLabel->setCursor(Qt::PointingHandCursor);
    m_warningLabel->setToolTip(QStringLiteral("单击停止提示"));
    m_warningLabel->installEventFilter(this);
}

void MainWindow::showTemplatePicture()
{
    // A pictureChoice of 2 picks the motto picture; any other value picks the quality policy
    // picture.
    const QByteArray bytes = m_library->block(m_pictureChoice == 2 ? templates::TemplateLibrary::MottoPicture
                                                                   : templates::TemplateLibrary::QualityPolicyPicture);
    // An empty block, or bytes that do not load as a JPEG, leave m_templatePicture null, and
    // fitTemplatePicture then does nothing.
    if (!bytes.isEmpty() && m_templatePicture.loadFromData(bytes, "JPG"))
        fitTemplatePicture();
}

void MainWindow::fitTemplatePicture()
{
    if (m_templatePicture.isNull())
        return;
    // Whole and undistorted in its box, drawn at the screen's density.
    const qreal ratio = devicePixelRatioF();
    // Scaled in device pixels: at a ratio of 2, the 240 x 176 box gets up to 480 x 352 pixels.
    // Setting the ratio back makes it display at 240 x 176.
    QPixmap fitted = m_templatePicture.scaled(m_picture->size() * ratio, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    fitted.setDevicePixelRatio(ratio);
    m_picture->setPixmap(fitted);
}

void MainWindow::refreshTitle()
{
    const int warnings = m_warningCount;
    db::DbSession session = m_context.openSession();
    const records::CompanyRecord company = db::readCompany(session);
    // With no company record, the title and the notice are left as they are.
    if (company.isEmpty())
        return;
    const QString name = company.value(QStringLiteral("公司名称"));
    // With three warnings, the title reads "<name> 生产管理工具--1.0 系统自检发现有 3 条数据存在预警".
    if (warnings != 0) {
        setWindowTitle(name + QStringLiteral(" 生产管理工具--1.0 系统自检发现有 ") + QString::number(warnings) +
                       QStringLiteral(" 条数据存在预警"));
        m_warningLabel->setText(QStringLiteral("预警 %1 条").arg(warnings));
        m_warningLabel->show();
        m_warningPicture->show();
    } else {
        setWindowTitle(name + QStringLiteral(" 生产管理工具--1.0"));
        m_warningLabel->hide();
        m_warningPicture->hide();
    }
}

void MainWindow::refreshBackupStatus()
{
    const backup::BackupSettings settings =
        backup::BackupSettings::load(app::programFile(QString::fromLatin1(app::SettingsFileName)));
    db::DbSession session = m_context.openSession();
    const backup::BackupStatus status =
        backup::describeBackupStatus(backup::withUnloggedRun(backup::readBackupHistory(session), settings.stateFile),
                                     QDateTime::currentDateTime(), settings.warnAfterDays);
    m_backupStatus->setText(status.text);
    m_backupStatus->setProperty("warning", status.warning);
    m_backupStatus->setStyleSheet(status.warning ? QStringLiteral("color: #c0392b; font-weight: bold;") : QString());
    m_backupStatus->setToolTip(status.warning ? status.detail + QStringLiteral("\n请在“数据备份”中立即备份") : QString());
    m_backupStatus->raise();
}

void MainWindow::refreshMouldWarnings()
{
    db::DbSession session = m_context.openSession();
    // Thresholds are the ones read once in the constructor; the date is taken fresh on each call.
    fillMouldWarningList(*m_mouldWarningList, session, m_mouldThresholds, QDate::currentDate());
}

void MainWindow::refreshWarnings()
{
    {
        db::DbSession session = m_context.openSession();
        m_warningCount = fillWarningList(*m_warningList, session);
    }
    // Runs after the new count is stored, so the title and the notice show the new count.
    refreshTitle();
    // A notice the clerk stopped comes back moving when there are warnings again.
    if (m_warningCount != 0 && !m_motion->isActive())
        m_motion->start();
    else if (m_warningCount == 0)
        m_motion->stop();
}

QWidget *MainWindow::openWindow(const QString &key)
{
    // A window that was deleted leaves a null QPointer in m_open, and a key never opened reads as
    // null too. Either way a new window is created below. showNormal also restores a minimized
    // window.
    if (QWidget *open = m_open.value(key)) {
        open->showNormal();
        open->raise();
        open->activateWindow();
        return open;
    }
    if (!canOpen(key))
        return nullptr;
    // insert replaces any stale entry for this key.
    QWidget *window = m_windows.create(key, m_context);
    m_open.insert(key, window);
    placeOver(window, this);
    window->show();
    return window;
}

void MainWindow::stepWarningMotion()
{
    // The direction reverses once the notice is above the page's top or more than 50 pixels
    // below... lower than 50 pixels above its bottom. The test uses the position from before this
    // tick's move, so with a step of 2 the label reaches y -2 and returns on the next tick.
    const int top = m_warningLabel->y();
    const int bottom = m_warningLabel->parentWidget()->height() - 50;
    if (top < 0 || top > bottom)
        m_step = -m_step;
    m_warningLabel->move(m_warningLabel->x(), m_warningLabel->y() - m_step);
    // The picture moves by the same amount, keeping its offset from the label.
    m_warningPicture->move(m_warningPicture->x(), m_warningPicture->y() - m_step);
}

void MainWindow::haltWarningMotion()
{
    // The notice stays hidden until refreshTitle finds warnings again and shows it.
    m_warningLabel->hide();
    m_warningPicture->hide();
    m_motion->stop();
}

void MainWindow::showPage(int page)
{
    // Called directly as well, because setCurrentIndex emits currentChanged only when the index
    // actually changes. In the constructor, tab 0 is already current, so no signal would come.
    markPageButton(page);
    m_tabs->setCurrentIndex(page);
}

// A key no feature registered (a typo, a window not added) leaves its label or tool greyed out; the
// log names it, so a dead label is never silent.
bool MainWindow::canOpen(const QString &key) const
{
    if (m_windows.contains(key))
        return true;
    qWarning("MainWindow: no window is registered as \"%s\"", qUtf8Printable(key));
    return false;
}

void MainWindow::markPageButton(int page)
{
    // The current page's button is disabled and the other four are enabled.
    for (int i = 0; i < 5; ++i)
        m_pageButtons[i]->setEnabled(i != page);
}

void MainWindow::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    // Does nothing until buildWarningNotice has created the notice.
    if (!m_warningLabel)
        return;
    // Any resize resets the notice's height. At a window height of 640, the label moves to y 405
    // and the picture to y 320.
    m_warningLabel->move(m_warningLabel->x(), int(height() / 1.58));
    m_warningPicture->move(m_warningPicture->x(), height() / 2);
    fitTemplatePicture();
}

bool MainWindow::eventFilter(QObject *watched, QEvent *event)
{
    // Only left presses are handled here; other events pass to QWidget.
    if (event->type() == QEvent::MouseButtonPress && static_cast<QMouseEvent *>(event)->button() == Qt::LeftButton) {
        if (watched == m_warningLabel) {
            haltWarningMotion();
            // Returning true consumes the press, so the label receives no press of its own.
            return true;
        }
        const QVariant key = watched->property("opens");
        if (key.isValid()) {
            openWindow(key.toString());
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

}  // namespace varnok::ui
