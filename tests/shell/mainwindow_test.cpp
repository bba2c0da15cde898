/*
 * Tests the main window against a test database from WindowTest. They cover the stock-warning
 * title, notice and list; the mould warnings; the template picture; the page buttons; the moving
 * warning notice; the navigation labels and tool bar actions that open registered windows; where
 * opened windows are placed; the first-run version file; and the backup status line. Tests write
 * rows with execute or insert, then build a MainWindow from context() and the programWindows
 * registry. Updates after other windows save arrive through context events, which some tests emit
 * directly. The helpers below tell which windows a click opened by comparing the visible top-level
 * widgets before and after it.
 */
#include "backup/backupstatus.h"
#include "shell/allwindows.h"
#include "shell/calendarpanel.h"
#include "shell/mainwindow.h"
#include "templatelib/templatelibrary.h"
#include "tests/support/windowtest.h"
#include "text/datetimetext.h"
#include "text/gbk.h"
#include "ui/common/datawindow.h"
#include "ui/common/reportlist.h"

#include <QApplication>
#include <QFile>
#include <QLabel>
#include <QSettings>
#include <QLineEdit>
#include <QScreen>
#include <QSet>
#include <QTabWidget>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>

#include <algorithm>
#include <tuple>
#include <cstdlib>
#include <functional>

using namespace varnok;

namespace {

class MainWindowDatabase : public test::WindowTest {
protected:
    void SetUp() override
    {
        WindowTest::SetUp();
        // Company 1 is renamed A, so every expected title starts with "A ".
        execute(QStringLiteral("UPDATE company SET 公司名称 = 'A' WHERE Id = '1'"));
    }
    // The last argument defaults to watched; any other value leaves the product out of the
    // warnings.
    void addProduct(const char *model, const char *stock, const char *high, const char *low, const char *watched = "是")
    {
        insert(QStringLiteral("data_base"), {{QStringLiteral("产品型号"), QString::fromUtf8(model)},
                                             {QStringLiteral("成品库存"), QString::fromUtf8(stock)},
                                             {QStringLiteral("预警高"), QString::fromUtf8(high)},
                                             {QStringLiteral("预警低"), QString::fromUtf8(low)},
                                             {QStringLiteral("是否预警"), QString::fromUtf8(watched)}});
    }
};

}  // namespace

// KX0001013 and KX0003013 are below their low level, KX0002013 is above its high level, and
// KX0004013 and the unwatched KX0005013 do not count, giving 3.
TEST_F(MainWindowDatabase, TitleAndNoticeCountTheWarnings)
{
    addProduct("KX0001013", "10", "1000", "100");    // below
    addProduct("KX0002013", "5000", "1000", "100");  // above
    addProduct("KX0003013", "0", "1000", "1");       // below
    addProduct("KX0004013", "500", "1000", "100");   // within
    addProduct("KX0005013", "1", "1000", "100", "否");

    ui::MainWindow window(context(), ui::programWindows());
    EXPECT_EQ(window.windowTitle(), QStringLiteral("A 生产管理工具--1.0 系统自检发现有 3 条数据存在预警"));
    EXPECT_EQ(window.warningCount(), 3);
    EXPECT_EQ(find<QLabel>(window, "标签6")->text(), QStringLiteral("预警 3 条"));
    EXPECT_TRUE(find<QLabel>(window, "标签6")->isVisibleTo(&window));
    EXPECT_EQ(find<ui::ReportList>(window, "超级列表框成品库存预警")->rowCount(), 3);
}

// Shortfalls come first, largest first (95 then 10), then overruns, largest first (900 then 100);
// column 1 holds the model.
TEST_F(MainWindowDatabase, WarningsListShortagesFirstTheLargestFirst)
{
    addProduct("KXOVER1", "1100", "1000", "100");  // 100 above
    addProduct("KXSHORT10", "90", "1000", "100");  // 10 short
    addProduct("KXOVER900", "1900", "1000", "100");
    addProduct("KXSHORT95", "5", "1000", "100");
    ui::MainWindow window(context(), ui::programWindows());
    const auto *list = find<ui::ReportList>(window, "超级列表框成品库存预警");
    QStringList models;
    for (int row = 0; row < list->rowCount(); ++row)
        models << list->cellText(row, 1);
    EXPECT_EQ(models, QStringList({"KXSHORT95", "KXSHORT10", "KXOVER900", "KXOVER1"}));
}

// After another window saves, the main window's count, title, list and calendar change without
// being rebuilt.
TEST_F(MainWindowDatabase, WarningsTitleAndCalendarFollowTheSavesOfOtherWindows)
{
    addProduct("KXA", "500", "1000", "100");
    addProduct("KXB", "10", "1000", "100");
    ui::MainWindow window(context(), ui::programWindows());
    window.show();
    const auto *list = find<ui::ReportList>(window, "超级列表框成品库存预警");
    ASSERT_EQ(window.warningCount(), 1);

    // A booking out takes KXA below its lower level: a second warning, the worse one on top.
    auto *out = qobject_cast<ui::DataWindow *>(window.openWindow(QStringLiteral("成品出库日报")));
    ASSERT_NE(out, nullptr);
    ui::setControlText(out->control(QStringLiteral("产品型号")), QStringLiteral("KXA"));
    // Booking 480 out of 500 leaves KXA at 20, 80 below its low level; KXB is 90 below, so KXB
    // stays on top.
    ui::setControlText(out->control(QStringLiteral("出库数量")), QStringLiteral("480"));
    click(*out, "按钮增加日报");
    ASSERT_TRUE(interaction.lastWasSuccess()) << interaction.lastNotice().toStdString();
    EXPECT_EQ(window.warningCount(), 2);
    EXPECT_EQ(window.windowTitle(), QStringLiteral("A 生产管理工具--1.0 系统自检发现有 2 条数据存在预警"));
    EXPECT_EQ(find<QLabel>(window, "标签6")->text(), QStringLiteral("预警 2 条"));
    EXPECT_EQ(list->cellText(0, 1), QStringLiteral("KXB"));
    EXPECT_EQ(list->cellText(1, 1), QStringLiteral("KXA"));
    out->close();

    // A schedule planned from today marks today on the calendar.
    const QDate today = QDate::currentDate();
    const auto *calendar = window.findChild<ui::CalendarPanel *>();
    ASSERT_NE(calendar, nullptr);
    EXPECT_FALSE(calendar->taskDays().contains(today));
    auto *schedule = qobject_cast<ui::DataWindow *>(window.openWindow(QStringLiteral("成型排单")));
    ASSERT_NE(schedule, nullptr);
    ui::setControlText(schedule->control(QStringLiteral("开始日期")), text::plainDateText(today));
    ui::setControlText(schedule->control(QStringLiteral("第1天")), QStringLiteral("440"));
    click(*schedule, "按钮成型排单");
    ASSERT_TRUE(interaction.lastWasSuccess()) << interaction.lastNotice().toStdString();
    EXPECT_TRUE(calendar->taskDays().contains(today));
    schedule->close();
}

// Beside the stock warnings, the moulds worn or due for maintenance, with why; a scrapped mould
// never; the list follows the saves that move shots.
TEST_F(MainWindowDatabase, TheMouldWarningsListWornAndDueMouldsAndFollowTheSaves)
{
    for (const auto &[name, made, status] : {std::tuple{"MOK", "899", "良好"}, std::tuple{"MWORN", "950", "良好"},
                                              std::tuple{"MDEAD", "990", "报废"}})
        insert(QStringLiteral("mould"), {{QStringLiteral("模具型号"), QString::fromUtf8(name)},
                                         {QStringLiteral("预生产模数"), QStringLiteral("1000")},
                                         {QStringLiteral("已生产模数"), QString::fromUtf8(made)},
                                         {QStringLiteral("模具状态"), QString::fromUtf8(status)}});
    ui::MainWindow window(context(), ui::programWindows());
    const auto *list = find<ui::ReportList>(window, "超级列表框模具预警");
    ASSERT_NE(list, nullptr);
    ASSERT_EQ(list->rowCount(), 1);
    EXPECT_EQ(list->cellText(0, 1), QStringLiteral("MWORN"));
    EXPECT_EQ(list->cellText(0, 2), QStringLiteral("余生产模数 50，低于预生产模数 1000 的 10%"));
    // Stock warnings alone count in the title.
    EXPECT_EQ(window.warningCount(), 0);

    // At 901, MOK has 99 left and is worn too; the list only changes once mouldsChanged is
    // emitted.
    execute(QStringLiteral("UPDATE mould SET 已生产模数 = '901' WHERE 模具型号 = 'MOK'"));
    emit context().events().mouldsChanged();
    ASSERT_EQ(list->rowCount(), 2);
    EXPECT_EQ(list->cellText(0, 1), QStringLiteral("MOK"));  // of two worn ones, by Id
}

// The plant's own share of life left, from the settings file, decides which moulds are worn.
TEST_F(MainWindowDatabase, TheMouldWarningsFollowThePlantsThresholdsInTheSettingsFile)
{
    {
        QSettings ini(app::programFile(QStringLiteral("varnok.ini")), QSettings::IniFormat);
        ini.setValue(QStringLiteral("mould/lifeLeftPercent"), 20);
    }
    // At 20%, a mould must have fewer than 200 shots left: M150 has 150 left and is listed, M250
    // has 250 and is not.
    for (const auto &[name, made] : {std::pair{"M150", "850"}, std::pair{"M250", "750"}})
        insert(QStringLiteral("mould"), {{QStringLiteral("模具型号"), QString::fromUtf8(name)},
                                         {QStringLiteral("预生产模数"), QStringLiteral("1000")},
                                         {QStringLiteral("已生产模数"), QString::fromUtf8(made)}});
    ui::MainWindow window(context(), ui::programWindows());
    const auto *list = find<ui::ReportList>(window, "超级列表框模具预警");
    ASSERT_EQ(list->rowCount(), 1);
    EXPECT_EQ(list->cellText(0, 1), QStringLiteral("M150"));
    EXPECT_EQ(list->cellText(0, 2), QStringLiteral("余生产模数 150，低于预生产模数 1000 的 20%"));
}

TEST_F(MainWindowDatabase, WithoutWarningsTheNoticeHides)
{
    addProduct("KX0004013", "500", "1000", "100");
    ui::MainWindow window(context(), ui::programWindows());
    EXPECT_EQ(window.windowTitle(), QStringLiteral("A 生产管理工具--1.0"));
    EXPECT_FALSE(find<QLabel>(window, "标签6")->isVisibleTo(&window));
    EXPECT_FALSE(find<QLabel>(window, "图片框12")->isVisibleTo(&window));
}

// Without the library file the picture stays empty. With it, choice 1 is scaled to the box's 176
// height and choice 2 to its 240 width.
TEST_F(MainWindowDatabase, ShowsTheChosenTemplatePicture)
{
    {
        ui::MainWindow withoutLibrary(context(), ui::programWindows());
        EXPECT_TRUE(find<QLabel>(withoutLibrary, "图片框8")->pixmap().isNull());
    }
    ASSERT_TRUE(templates::ensureLibraryFile(programDir.path()));
    for (int choice : {1, 2}) {
        SCOPED_TRACE(choice);
        ui::MainWindow window(context(), ui::programWindows(), choice);
        // Fitted into the 240 x 176 box without distortion.
        const QPixmap shown = find<QLabel>(window, "图片框8")->pixmap();
        EXPECT_EQ(shown.deviceIndependentSize().toSize(), choice == 1 ? QSize(211, 176) : QSize(240, 148));
    }
}

// The page buttons and the tabs are kept in step: the button for the current page is disabled and
// the others are enabled, whether the button or the tab changed the page.
TEST_F(MainWindowDatabase, PictureButtonsAndTabsGreyTheCurrentPage)
{
    ui::MainWindow window(context(), ui::programWindows());
    auto *tabs = find<QTabWidget>(window, "高级选择夹1");
    EXPECT_EQ(tabs->currentIndex(), 0);
    EXPECT_FALSE(find<QToolButton>(window, "左侧按钮1")->isEnabled());

    click(window, "左侧按钮3");
    EXPECT_EQ(tabs->currentIndex(), 2);
    EXPECT_FALSE(find<QToolButton>(window, "左侧按钮3")->isEnabled());
    EXPECT_TRUE(find<QToolButton>(window, "左侧按钮1")->isEnabled());

    tabs->setCurrentIndex(4);  // as a click on the tab strip
    EXPECT_FALSE(find<QToolButton>(window, "左侧按钮6")->isEnabled());
    EXPECT_TRUE(find<QToolButton>(window, "左侧按钮3")->isEnabled());
}

// The notice moves only while the timer runs, and stepWarningMotion performs one tick of it by
// hand.
TEST_F(MainWindowDatabase, WarningNoticeBouncesAndHaltsWhenPressed)
{
    addProduct("KX0001013", "10", "1000", "100");
    ui::MainWindow window(context(), ui::programWindows());
    window.show();
    auto *label = find<QLabel>(window, "标签6");
    auto *picture = find<QLabel>(window, "图片框12");
    auto *timer = window.findChild<QTimer *>(QStringLiteral("时钟1"));
    ASSERT_TRUE(timer->isActive());
    EXPECT_EQ(timer->interval(), 150);

    const int pictureTop = picture->y();
    // Starting at y 1, one step up reaches -1, above the top, so the next step turns back down to
    // 1.
    label->move(label->x(), 1);
    window.stepWarningMotion();  // step 2 upwards
    EXPECT_EQ(label->y(), -1);
    window.stepWarningMotion();  // above the top: turns round
    EXPECT_EQ(label->y(), 1);
    EXPECT_EQ(picture->y(), pictureTop);  // up and down again with the label

    window.resize(1074, 632);      // the notice's rows follow the window's height
    EXPECT_EQ(label->y(), 400);    // 632 / 1.58
    EXPECT_EQ(picture->y(), 316);  // 632 / 2

    // Pressing the label hides both parts and stops the timer, so the motion does not resume.
    QTest::mouseClick(label, Qt::LeftButton);
    EXPECT_FALSE(label->isVisible());
    EXPECT_FALSE(picture->isVisible());
    EXPECT_FALSE(timer->isActive());
}

// openWindow with the same key raises the window the label opened instead of creating a second
// one, so the edit and save below act on that window.
TEST_F(MainWindowDatabase, CompanyLabelOpensItsWindowAndANewNameRetitles)
{
    ui::MainWindow window(context(), ui::programWindows());
    window.show();
    QTest::mouseClick(find<QLabel>(window, "透明标签14"), Qt::LeftButton);
    QWidget *company = window.openWindow(QStringLiteral("公司信息"));  // the same window, raised
    ASSERT_NE(company, nullptr);
    EXPECT_EQ(company->windowTitle(), QStringLiteral("公司信息"));
    find<QLineEdit>(*company, "编辑框公司名称")->setText(QStringLiteral("B"));
    click(*company, "按钮公司");
    EXPECT_EQ(interaction.lastNotice(), QStringLiteral("更新公司信息成功!"));
    // The saved name reaches the main window's title.
    EXPECT_TRUE(window.windowTitle().startsWith(QStringLiteral("B 生产管理工具--1.0")));
    company->close();
}

TEST_F(MainWindowDatabase, FiveSLabelAndBugToolOpenTheirWindows)
{
    ui::MainWindow window(context(), ui::programWindows());
    window.show();
    // Looks for a visible top-level window by title; it returns nullptr if there is none.
    const auto openedTitled = [](const QString &title) -> QWidget * {
        for (QWidget *top : QApplication::topLevelWidgets()) {
            if (top->isVisible() && top->windowTitle() == title)
                return top;
        }
        return nullptr;
    };

    auto *label = find<QLabel>(window, "透明标签12");
    ASSERT_TRUE(label->isEnabled());
    ASSERT_EQ(openedTitled(QStringLiteral("窗口5S评价")), nullptr);
    QTest::mouseClick(label, Qt::LeftButton);
    QWidget *fiveS = openedTitled(QStringLiteral("窗口5S评价"));
    ASSERT_NE(fiveS, nullptr);
    // The opened windows are told apart by the column counts of their lists: 14 for the 5S list
    // and 6 for the bug list.
    EXPECT_EQ(find<ui::ReportList>(*fiveS, "超级列表框5S")->columnCount(), 14);

    QAction *tool = nullptr;
    for (QAction *action : find<QToolBar>(window, "工具条1")->actions()) {
        if (action->text() == QStringLiteral("BUG提交"))
            tool = action;
    }
    ASSERT_NE(tool, nullptr);
    ASSERT_TRUE(tool->isEnabled());
    ASSERT_EQ(openedTitled(QStringLiteral("窗口BUG提交")), nullptr);
    tool->trigger();
    QWidget *reports = openedTitled(QStringLiteral("窗口BUG提交"));
    ASSERT_NE(reports, nullptr);
    EXPECT_EQ(find<ui::ReportList>(*reports, "超级列表BUG")->columnCount(), 6);
    fiveS->close();
    reports->close();
}

namespace {

// What each navigation label and tool bar button opens: its window's title and class.
struct Opener {
    // For a tool, the caption is matched against QAction::text().
    const char *control;  // a label's object name, or a tool's caption
    // The window title, also used as the key for openWindow.
    const char *title;
    // The class name from Qt's meta-object, with its namespaces, as className() returns it.
    const char *className;
};

const Opener NavigationLabels[] = {
    {"透明标签24", "窗口人员", "varnok::ui::PersonnelWindow"},
    {"透明标签14", "公司信息", "varnok::ui::CompanyInfoWindow"},
    {"透明标签19", "新增数据", "varnok::ui::ProductDataWindow"},
    {"透明标签23", "增加设备", "varnok::ui::EquipmentWindow"},
    {"透明标签17", "窗口模具信息", "varnok::ui::MouldWindow"},
    {"透明标签15", "成品库存", "varnok::ui::StockQueryWindow"},
    {"透明标签4", "增加订单----双击产品型号会自动显示相应数据", "varnok::ui::OrderWindow"},
    {"透明标签1", "增加日报", "varnok::ui::MouldingReportWindow"},
    {"透明标签2", "成型排单", "varnok::ui::MouldingScheduleWindow"},
    {"透明标签3", "拆边报表", "varnok::ui::TrimmingReportWindow"},
    {"透明标签6", "拆边排单", "varnok::ui::TrimmingScheduleWindow"},
    {"透明标签7", "检查报表", "varnok::ui::InspectionReportWindow"},
    {"透明标签8", "检查排单", "varnok::ui::InspectionScheduleWindow"},
    {"透明标签16", "成品入库日报", "varnok::ui::WarehouseInWindow"},
    {"透明标签25", "生产分析", "varnok::ui::AnalysisWindow"},
    {"透明标签26", "计件工资", "varnok::ui::PaySheetWindow"},
    {"透明标签27", "排产看板", "varnok::ui::BoardWindow"},
    {"透明标签9", "人员异动", "varnok::ui::PersonnelChangeWindow"},
    {"透明标签10", "设备异动", "varnok::ui::EquipmentChangeWindow"},
    {"透明标签12", "窗口5S评价", "varnok::ui::FiveSEvaluationWindow"},
    {"透明标签11", "成品变更记录", "varnok::ui::ProductChangeWindow"},
    {"透明标签13", "成品出库日报", "varnok::ui::WarehouseOutWindow"},
};

const Opener Tools[] = {
    {"开发日志", "窗口开发日志", "varnok::ui::DevelopmentLogWindow"},
    {"库存预警", "窗口库存预警", "varnok::ui::StockWarningWindow"},
    {"操作说明", "操作说明", "varnok::ui::InstructionsWindow"},
    {"处罚说明", "处罚说明", "varnok::ui::PenaltyRulesWindow"},
    {"关于我们", "关于我们", "varnok::ui::AboutWindow"},
    {"BUG提交", "窗口BUG提交", "varnok::ui::ProblemReportWindow"},
    {"数据备份", "数据备份", "varnok::backup::BackupWindow"},
};

// The top-level windows showing now.
QWidgetList shownWindows()
{
    QWidgetList shown;
    for (QWidget *top : QApplication::topLevelWidgets()) {
        if (top->isVisible())
            shown << top;
    }
    return shown;
}

// The top-level windows showing now that were not showing before.
QWidgetList newWindows(const QWidgetList &before)
{
    QWidgetList opened;
    for (QWidget *top : shownWindows()) {
        if (!before.contains(top))
            opened << top;
    }
    return opened;
}

// Clicks control (a navigation label or a tool bar action) and checks that exactly one window opens,
// the expected one, and that asking for its key again raises that same window.
void expectOpens(ui::MainWindow &window, const Opener &opener, const std::function<void()> &click)
{
    SCOPED_TRACE(opener.control);
    const QWidgetList before = shownWindows();
    click();
    const QWidgetList opened = newWindows(before);
    ASSERT_EQ(opened.size(), 1);
    EXPECT_EQ(opened.front()->windowTitle(), QString::fromUtf8(opener.title));
    EXPECT_STREQ(opened.front()->metaObject()->className(), opener.className);
    EXPECT_EQ(window.openWindow(QString::fromUtf8(opener.title)), opened.front());
    opened.front()->close();
}

// The warnings logged while it lives.
class WarningLog {
public:
    WarningLog()
    {
        s_lines.clear();
        s_previous = qInstallMessageHandler(&WarningLog::record);
    }
    ~WarningLog() { qInstallMessageHandler(s_previous); }
    // Counts the recorded warnings that contain text anywhere.
    qsizetype naming(const QString &text) const { return s_lines.filter(text).size(); }

private:
    static void record(QtMsgType type, const QMessageLogContext &context, const QString &message)
    {
        if (type == QtWarningMsg)
            s_lines << message;
        else if (s_previous)
            s_previous(type, context, message);
    }
    static inline QStringList s_lines;
    static inline QtMessageHandler s_previous = nullptr;
};

}  // namespace

// Every key the main window uses must be registered. The two tables must also list exactly those
// keys, so the walk in the next test opens every one of them.
TEST(MainWindowKeys, EveryLabelAndToolKeyIsARegisteredWindow)
{
    const ui::WindowRegistry registry = ui::programWindows();
    const QStringList keys = ui::MainWindow::windowKeys();
    for (const QString &key : keys)
        EXPECT_TRUE(registry.contains(key)) << "no window is registered as " << key.toStdString();
    // The walk below covers every key.
    QSet<QString> walked;
    for (const Opener &opener : NavigationLabels)
        walked << QString::fromUtf8(opener.title);
    for (const Opener &opener : Tools)
        walked << QString::fromUtf8(opener.title);
    EXPECT_EQ(QSet<QString>(keys.begin(), keys.end()), walked);
}

TEST_F(MainWindowDatabase, EveryLabelAndToolOpensItsWindow)
{
    ui::MainWindow window(context(), ui::programWindows());
    window.show();

    // Every label on the pages is walked, so a label added later cannot be missed here.
    QStringList labels;
    for (const Opener &opener : NavigationLabels)
        labels << QString::fromUtf8(opener.control);
    QStringList shown;
    // The navigation labels are recognised by their text beginning with 【.
    for (const QLabel *label : find<QTabWidget>(window, "高级选择夹1")->findChildren<QLabel *>()) {
        if (label->text().startsWith(QStringLiteral("【")))
            shown << label->objectName();
    }
    EXPECT_EQ(QSet<QString>(shown.begin(), shown.end()), QSet<QString>(labels.begin(), labels.end()));

    for (const Opener &opener : NavigationLabels) {
        auto *label = find<QLabel>(window, opener.control);
        ASSERT_NE(label, nullptr) << opener.control;
        EXPECT_TRUE(label->isEnabled()) << opener.control;
        // A disabled label would open nothing, so the label's state is checked before the click.
        expectOpens(window, opener, [label] { QTest::mouseClick(label, Qt::LeftButton); });
    }

    const QList<QAction *> actions = find<QToolBar>(window, "工具条1")->actions();
    QSet<QString> captions;
    for (const QAction *action : actions)
        captions << action->text();
    QSet<QString> tools;
    for (const Opener &opener : Tools)
        tools << QString::fromUtf8(opener.control);
    // The tool bar must have exactly the actions the table lists, no more and no fewer.
    EXPECT_EQ(captions, tools);
    for (const Opener &opener : Tools) {
        // Actions are matched by caption, since the tool bar does not give them object names.
        const auto action = std::find_if(actions.begin(), actions.end(), [&](const QAction *candidate) {
            return candidate->text() == QString::fromUtf8(opener.control);
        });
        ASSERT_NE(action, actions.end()) << opener.control;
        EXPECT_TRUE((*action)->isEnabled()) << opener.control;
        expectOpens(window, opener, [action] { (*action)->trigger(); });
    }
}

// Leaving out one registration must disable only its label and log one warning per failed lookup.
// The window does not fail to start.
TEST_F(MainWindowDatabase, AKeyNobodyRegisteredGreysItsLabelAndIsLogged)
{
    // The registrations without the company window, as after a typo in its key.
    const ui::WindowRegistry all = ui::programWindows();
    ui::WindowRegistry registry;
    for (const QString &name : all.names()) {
        if (name != QStringLiteral("公司信息"))
            registry.add(name, [&all, name](const app::WindowContext &c) { return all.create(name, c); });
    }
    // The log is created before the window, so the warning logged while the window is built is
    // recorded.
    const WarningLog log;
    ui::MainWindow window(context(), registry);
    window.show();
    auto *label = find<QLabel>(window, "透明标签14");
    EXPECT_FALSE(label->isEnabled());
    // One warning is logged while the window is built, and the click below adds none, because the
    // label is disabled.
    EXPECT_EQ(log.naming(QStringLiteral("公司信息")), 1);
    const QWidgetList before = shownWindows();
    QTest::mouseClick(label, Qt::LeftButton);
    EXPECT_TRUE(newWindows(before).isEmpty());
    EXPECT_EQ(window.openWindow(QStringLiteral("公司信息")), nullptr);
    // Calling openWindow directly logs the second warning and opens nothing.
    EXPECT_EQ(log.naming(QStringLiteral("公司信息")), 2);
    EXPECT_TRUE(find<QLabel>(window, "透明标签24")->isEnabled());  // the others still open
}

TEST_F(MainWindowDatabase, WarningListShowsItsColumnsBesideTheOtherControls)
{
    addProduct("KX0001013", "10", "1000", "100");
    addProduct("KX0002013", "5000", "1000", "100");
    addProduct("KX0003013", "0", "1000", "1");
    ui::MainWindow window(context(), ui::programWindows());
    window.show();
    auto *list = find<ui::ReportList>(window, "超级列表框成品库存预警");
    // The window's starting size and two larger ones.
    for (const QSize size : {window.size(), QSize(1366, 700), QSize(1920, 1010)}) {
        SCOPED_TRACE(size.width());
        window.resize(size);
        int columns = 0;
        for (int c = 0; c < list->columnCount(); ++c)
            columns += list->columnWidth(c);
        EXPECT_LE(columns, list->viewport()->width());
        // The viewport has room for all three warning rows.
        EXPECT_GE(list->viewport()->height(), 3 * list->rowHeight(0));  // the three warnings
        EXPECT_TRUE(window.rect().contains(list->geometry()));
        // Other windows are skipped, because a top-level child's geometry is in screen
        // coordinates.
        for (QWidget *other : window.findChildren<QWidget *>(Qt::FindDirectChildrenOnly)) {
            if (other != list && other->isVisible() && !other->isWindow()) {
                EXPECT_FALSE(other->geometry().intersects(list->geometry())) << other->objectName().toStdString();
            }
        }
    }
}

// An opened window is centred on the main window and then kept inside the screen's available area.
TEST_F(MainWindowDatabase, OpenedWindowsAreCentredOnItInsideTheScreen)
{
    ui::MainWindow window(context(), ui::programWindows());
    window.resize(500, 300);
    window.move(40, 30);
    window.show();
    const QRect screen = window.screen()->availableGeometry();
    ASSERT_TRUE(window.frameGeometry().intersects(screen));

    QWidget *company = window.openWindow(QStringLiteral("公司信息"));  // smaller than the screen
    ASSERT_NE(company, nullptr);
    ASSERT_LE(company->frameGeometry().width(), screen.width());
    EXPECT_TRUE(screen.contains(company->frameGeometry()));
    const QPoint offCentre = company->frameGeometry().center() - window.frameGeometry().center();
    // A difference of one pixel is allowed, for frames whose size is odd.
    EXPECT_LE(std::abs(offCentre.x()), 1);
    EXPECT_LE(std::abs(offCentre.y()), 1);

    // Centred on this main window the product window would start left of the screen; wider than a
    // screen (the offscreen one is 800 wide) it starts at the screen's edge.
    QWidget *product = window.openWindow(QStringLiteral("新增数据"));
    ASSERT_NE(product, nullptr);
    const QRect frame = product->frameGeometry();
    if (frame.width() > screen.width())
        EXPECT_EQ(frame.left(), screen.left());
    else
        EXPECT_TRUE(frame.left() >= screen.left() && frame.right() <= screen.right());
    if (frame.height() > screen.height())
        EXPECT_EQ(frame.top(), screen.top());
    else
        EXPECT_TRUE(frame.top() >= screen.top() && frame.bottom() <= screen.bottom());
    company->close();
    product->close();
}

// The first call finds no update.ini, writes it, and returns false to end that run; the second
// call finds it and returns true.
TEST(MainWindowFirstRun, WritesTheVersionFileOnceAndEndsThatRun)
{
    QTemporaryDir dir;
    app::setProgramDirectory(dir.path());
    EXPECT_FALSE(ui::MainWindow::passFirstRunCheck());
    QFile file(dir.filePath(QStringLiteral("update.ini")));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    // Encoded in GBK, each Chinese character takes 2 bytes: 10 bytes for the header line and its
    // CR LF, and 16 for the version line.
    EXPECT_EQ(bytes.size(), 26);
    EXPECT_EQ(text::fromGbk(bytes), QStringLiteral("[版本号]\r\n本地版本号=1.0\r\n"));
    EXPECT_TRUE(ui::MainWindow::passFirstRunCheck());
    // Resetting the program directory keeps the later tests from using the temporary folder, which
    // is deleted when dir goes out of scope.
    app::setProgramDirectory(QString());
}

// The newest log entry decides the status line: a failure shows a warning with its reason in the
// tooltip, and a verified run later clears it.
TEST_F(MainWindowDatabase, TheBackupLineWarnsAfterAFailedRunUntilAGoodOne)
{
    const QString now = QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    execute(QStringLiteral("INSERT INTO backup_log (`时间`, `文件`, `结果`, `原因`) VALUES ('%1', 'a.sql.gz', '失败', "
                           "'备份文件夹无法写入')")
                .arg(now));
    ui::MainWindow window(context(), ui::programWindows());
    auto *line = find<QLabel>(window, "标签备份状态");
    EXPECT_TRUE(line->text().startsWith(QStringLiteral("上次备份失败: "))) << line->text().toStdString();
    EXPECT_TRUE(line->property("warning").toBool());
    EXPECT_TRUE(line->toolTip().contains(QStringLiteral("备份文件夹无法写入")));

    execute(QStringLiteral("INSERT INTO backup_log (`时间`, `文件`, `结果`) VALUES ('%1', 'b.sql.gz', '已验证')").arg(now));
    // The line only changes once backupsChanged is emitted.
    emit context().events().backupsChanged();
    EXPECT_TRUE(line->text().endsWith(QStringLiteral(", 已验证"))) << line->text().toStdString();
    EXPECT_FALSE(line->property("warning").toBool());
}

// A nightly run that could not reach the server keeps its failure on this PC; the line shows it,
// newer than the good run in the server's log.
TEST_F(MainWindowDatabase, TheBackupLineShowsAFailureTheServerCouldNotLog)
{
    const QDateTime goodAt = QDateTime::currentDateTime().addSecs(-3600);
    execute(QStringLiteral("INSERT INTO backup_log (`时间`, `文件`, `结果`) VALUES ('%1', 'a.sql.gz', '已验证')")
                .arg(goodAt.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"))));
    const QString stateFile = programDir.filePath(QStringLiteral("backup-state.ini"));
    // The settings file names the state file, and that is where the main window looks for runs the
    // server never logged.
    QSettings(app::programFile(QStringLiteral("varnok.ini")), QSettings::IniFormat)
        .setValue(QStringLiteral("backup/stateFile"), stateFile);
    // This run is dated 30 minutes after the good one, so it is the newer of the two and its
    // reason text should win.
    ASSERT_TRUE(backup::recordUnloggedRun(
        stateFile, {goodAt.addSecs(1800), {}, 0, 0, 0, false, QStringLiteral("无法连接数据库服务器 127.0.0.1")}));
    ui::MainWindow window(context(), ui::programWindows());
    auto *line = find<QLabel>(window, "标签备份状态");
    EXPECT_TRUE(line->text().startsWith(QStringLiteral("上次备份失败: "))) << line->text().toStdString();
    EXPECT_TRUE(line->property("warning").toBool());
    EXPECT_TRUE(line->toolTip().contains(QStringLiteral("无法连接数据库服务器"))) << line->toolTip().toStdString();
}
