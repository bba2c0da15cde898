// Renders every window with the demo data to PNG, at its design size, at twice that size and
// maximised on 1366 x 768 and 1920 x 1080 screens.
//   varnok_screenshots OUTPUT_DIR [WINDOW...]
// The connection comes from VARNOK_TEST_DB_HOST / _PORT / _PASSWORD and VARNOK_SCREENSHOT_DB.
#include "analysis/analysiswindow.h"
#include "analysis/stopreasonwindow.h"
#include "app/appstate.h"
#include "app/programdirectory.h"
#include "app/settings.h"
#include "backup/backupjob.h"
#include "backup/backupwindow.h"
#include "equipment/equipmentchangewindow.h"
#include "equipment/equipmentwindow.h"
#include "equipment/mouldservicedialog.h"
#include "equipment/mouldwindow.h"
#include "masterdata/companyinfowindow.h"
#include "masterdata/productchangewindow.h"
#include "masterdata/productdatawindow.h"
#include "orders/orderwindow.h"
#include "orders/schedulewindow.h"
#include "people/personnelchangewindow.h"
#include "people/personnelwindow.h"
#include "planning/boardwindow.h"
#include "output/formulawindow.h"
#include "output/printsettingswindow.h"
#include "payroll/paysheetwindow.h"
#include "ui/common/reportlist.h"
#include "quality/fivesevaluationwindow.h"
#include "quality/informationwindows.h"
#include "quality/problemreportwindow.h"
#include "reporting/reportwindow.h"
#include "reporting/stockwindows.h"
#include "reporting/warehousewindow.h"
#include "shell/allwindows.h"
#include "shell/mainwindow.h"
#include "shell/qttranslation.h"
#include "shell/windowplacement.h"
#include "templatelib/templatelibrary.h"
#include "ui/common/editconflictdialog.h"
#include "ui/common/noticeboxes.h"
#include "ui/common/skin.h"
#include "ui/login/loginwindow.h"

#include <QApplication>
#include <QSettings>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QRadioButton>
#include <QLineEdit>
#include <QTabWidget>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QScreen>
#include <QTimer>
#include <QTemporaryDir>
#include <QTextStream>
#include <functional>
#include <map>

using namespace varnok;
using Context = app::WindowContext;
using Factory = std::function<QWidget *(const Context &)>;

namespace {

// A daily report window with its search panel open and the reports of the last 30 days analysed.
template <typename Window> QWidget *analysedReports(const Context &context)
{
    // The template keyword is needed because Window is a dependent type. Each object name must
    // match a control the window created; otherwise findChild returns null.
    auto *window = new Window(context);
    window->template findChild<QRadioButton *>(QStringLiteral("单选框搜开"))->click();
    // Ticking the date option and pulling the start date back 30 days gives analyseReports a range
    // to chart.
    window->template findChild<QCheckBox *>(QStringLiteral("选择框日期"))->setChecked(true);
    window->template findChild<QDateEdit *>(QStringLiteral("日期框开始日期"))
        ->setDate(QDate::currentDate().addDays(-30));
    window->analyseReports();
    return window;
}

// A warehouse window with its search panel open and its page charted.
template <typename Window> QWidget *analysedBookings(const Context &context)
{
    auto *window = new Window(context);
    window->template findChild<QRadioButton *>(QStringLiteral("单选框搜开"))->click();
    // 选择框生产日期 is the object name WarehouseWindow gives its production-date radio, and
    // analyseBookings only draws points when that radio is checked.
    window->template findChild<QRadioButton *>(QStringLiteral("选择框生产日期"))->click();
    window->analyseBookings();
    return window;
}

// The 生产分析 window over the demo reports' weeks, per day, once its figures are shown.
ui::AnalysisWindow *analysedDemoPeriod(const Context &context)
{
    // The two date boxes cover the demo reports' weeks.
    auto *window = new ui::AnalysisWindow(context);
    window->findChild<QDateEdit *>(QStringLiteral("日期框开始日期"))->setDate(QDate(2026, 11, 1));
    window->findChild<QDateEdit *>(QStringLiteral("日期框结束日期"))->setDate(QDate(2026, 12, 31));
    QEventLoop loop;
    // Connected before reload, so a loaded signal emitted during the call still ends the loop.
    QObject::connect(window, &ui::AnalysisWindow::loaded, &loop, &QEventLoop::quit);
    window->reload();
    // When loading already finished inside reload, the loop is skipped; waiting then would block
    // forever.
    if (window->isLoading())
        loop.exec();
    return window;
}

// The print settings of the moulding schedule list on one tab, all columns printed, one formula
// column and the statistics chosen.
QWidget *printSettings(const Context &context, int tab)
{
    // The schedule window is never shown; it only supplies the list whose columns the settings
    // describe.
    auto *schedule = new ui::MouldingScheduleWindow(context);
    auto *window = new output::PrintSettingsWindow(context, schedule->list());
    // The schedule is deleted once the settings window is destroyed.
    QObject::connect(window, &QObject::destroyed, schedule, &QObject::deleteLater);
    window->setTexts(QStringLiteral("成型排单"), QStringLiteral("东莞工厂|成型部|十二月"),
                     QStringLiteral("制表:|审核:"), QString());
    // Clicking rather than setChecked runs the window's handler that ticks every column.
    window->findChild<QCheckBox *>(QStringLiteral("打印列全选"))->click();
    window->findChild<QCheckBox *>(QStringLiteral("序号"))->setChecked(true);
    window->addFormulaColumn({QStringLiteral("剩余数"), QStringLiteral("[订单数量]-[已生产数]")});
    window->findChild<QRadioButton *>(QStringLiteral("打统计"))->click();
    window->findChild<QCheckBox *>(QStringLiteral("自定义行"))->click();
    // The tab index picks the page: 0, 1 and 2 give the print-settings, -columns and -statistics
    // entries.
    window->findChild<QTabWidget *>(QStringLiteral("高级选择夹1"))->setCurrentIndex(tab);
    return window;
}

// The schedule board from last week's Monday on, over weeks (combo index) and a stage choice.
QWidget *scheduleBoard(const Context &context, int weeksChoice, int stageChoice)
{
    auto *window = new ui::BoardWindow(context);
    const QDate today = QDate::currentDate();
    // dayOfWeek runs from Monday 1 to Sunday 7. On a Wednesday, 1 - 3 - 7 gives -9 days: two days
    // back to this Monday, then a week further.
    window->findChild<QDateEdit *>(QStringLiteral("日期框开始"))->setDate(today.addDays(1 - today.dayOfWeek() - 7));
    // The two arguments are combo indices, not counts.
    window->findChild<QComboBox *>(QStringLiteral("组合框周数"))->setCurrentIndex(weeksChoice);
    window->findChild<QComboBox *>(QStringLiteral("组合框工序"))->setCurrentIndex(stageChoice);
    return window;
}

// Windows by file name. Later windows add a line here.
std::map<QString, Factory> windows()
{
    using Notice = app::Interaction::Notice;
    // std::map keeps the names sorted, so the windows are rendered in name order; each factory
    // returns a new top-level widget that main closes and deletes.
    return {
        {QStringLiteral("login"), [](const Context &context) { return new ui::LoginWindow(context); }},
        {QStringLiteral("login-register"),
         [](const Context &context) {
             auto *window = new ui::LoginWindow(context);
             // The register tab, with a name and two differing password texts typed.
             window->findChild<QTabWidget *>(QStringLiteral("高级选择夹1"))->setCurrentIndex(1);
             window->findChild<QLineEdit *>(QStringLiteral("编辑框1"))->setText(QStringLiteral("wang"));
             window->findChild<QLineEdit *>(QStringLiteral("编辑框密码"))->setText(QStringLiteral("secret1"));
             window->findChild<QLineEdit *>(QStringLiteral("编辑框确认密码"))->setText(QStringLiteral("secret2"));
             return window;
         }},
        {QStringLiteral("main"),
         [](const Context &context) { return new ui::MainWindow(context, ui::programWindows()); }},
        {QStringLiteral("main-production"),
         [](const Context &context) {
             auto *window = new ui::MainWindow(context, ui::programWindows());
             window->findChild<QTabWidget *>()->setCurrentIndex(2);  // the production page's labels
             return window;
         }},
        {QStringLiteral("backup"),
         [](const Context &context) {
             // One verified backup in the window's folder, so its list shows a row.
             const QString ini = app::programFile(QString::fromLatin1(app::SettingsFileName));
             // The QSettings temporary is destroyed at the end of the statement, which writes the
             // setting before BackupSettings::load reads the same file.
             QSettings(ini, QSettings::IniFormat)
                 .setValue(QStringLiteral("backup/folder"), app::programFile(QStringLiteral("backups")));
             // The backup uses the live connection's profile, so the demo database must be
             // reachable.
             backup::makeBackup(context.databaseAccess().profile(), backup::BackupSettings::load(ini),
                                QDateTime::currentDateTime());
             // Announced so that windows listening for backup changes read the folder again.
             context.events().backupsChanged();
             return new backup::BackupWindow(context);
         }},
        {QStringLiteral("stock-warning"), [](const Context &context) { return new ui::StockWarningWindow(context); }},
        {QStringLiteral("stock-query"), [](const Context &context) { return new ui::StockQueryWindow(context); }},
        {QStringLiteral("order"),
         [](const Context &context) {
             auto *window = new ui::OrderWindow(context);
             // Opens the order window's search panel.
             window->findChild<QRadioButton *>(QStringLiteral("单选框开启搜索"))->click();
             return window;
         }},
        {QStringLiteral("order-progress"),
         [](const Context &context) {
             auto *window = new ui::OrderWindow(context);
             // A start date far back covers every demo order.
             window->findChild<QCheckBox *>(QStringLiteral("选择框按日期"))->setChecked(true);
             window->findChild<QDateEdit *>(QStringLiteral("日期框开始日期"))->setDate(QDate(2000, 1, 1));
             window->analyseOrders();
             return window;
         }},
        {QStringLiteral("schedule-moulding"),
         [](const Context &context) { return new ui::MouldingScheduleWindow(context); }},
        {QStringLiteral("schedule-moulding-search"),
         [](const Context &context) {
             auto *window = new ui::MouldingScheduleWindow(context);
             window->findChild<QRadioButton *>(QStringLiteral("单选框开启搜索"))->click();
             return window;
         }},
        {QStringLiteral("schedule-inspection"),
         [](const Context &context) { return new ui::InspectionScheduleWindow(context); }},
        {QStringLiteral("print-settings"), [](const Context &context) { return printSettings(context, 0); }},
        {QStringLiteral("print-settings-columns"), [](const Context &context) { return printSettings(context, 1); }},
        {QStringLiteral("print-settings-statistics"), [](const Context &context) { return printSettings(context, 2); }},
        {QStringLiteral("print-formula"),
         [](const Context &context) {
             // printSettings always builds a PrintSettingsWindow, which this cast relies on.
             auto *settings = static_cast<output::PrintSettingsWindow *>(printSettings(context, 1));
             auto *formula = new output::FormulaWindow(context, *settings);
             // Made a top-level window of its own so it is shown and grabbed alone.
             formula->setParent(nullptr, Qt::Window);
             // The settings window, and through it the schedule, goes when the formula window is
             // destroyed.
             QObject::connect(formula, &QObject::destroyed, settings, &QObject::deleteLater);
             return formula;
         }},
        {QStringLiteral("report-moulding"), analysedReports<ui::MouldingReportWindow>},
        {QStringLiteral("report-trimming"), analysedReports<ui::TrimmingReportWindow>},
        {QStringLiteral("report-inspection"), analysedReports<ui::InspectionReportWindow>},
        {QStringLiteral("warehouse-in"), analysedBookings<ui::WarehouseInWindow>},
        {QStringLiteral("warehouse-out"), analysedBookings<ui::WarehouseOutWindow>},
        {QStringLiteral("personnel"),
         [](const Context &context) {
             auto *window = new ui::PersonnelWindow(context);
             // Modify mode, with the first row chosen so the form shows its values.
             window->findChild<QRadioButton *>(QStringLiteral("单选框修改信息"))->click();
             window->list()->setSelectedRow(0);
             window->chooseRow(0);
             return window;
         }},
        {QStringLiteral("personnel-change"),
         [](const Context &context) {
             // The search panel open beside the leave per person of the current month.
             auto *window = new ui::PersonnelChangeWindow(context);
             window->findChild<QRadioButton *>(QStringLiteral("单选框搜开"))->click();
             window->findChild<QCheckBox *>(QStringLiteral("选择框日期"))->setChecked(true);
             window->analyseChanges();
             return window;
         }},
        {QStringLiteral("personnel-change-compare"),
         [](const Context &context) {
             // The leave of this month against the last one's, as two bars.
             auto *window = new ui::PersonnelChangeWindow(context);
             window->findChild<QCheckBox *>(QStringLiteral("选择框请假"))->setChecked(true);
             window->findChild<QCheckBox *>(QStringLiteral("选择框日期分析对比"))->setChecked(true);
             window->analyseChanges();
             return window;
         }},
        {QStringLiteral("personnel-change-months"),
         [](const Context &context) {
             auto *window = new ui::PersonnelChangeWindow(context);
             // All three ticks are set before the start date, and analyseChanges then charts month
             // by month.
             for (const char *tick : {"选择框按月", "选择框日期", "选择框请假"})
                 window->findChild<QCheckBox *>(QString::fromUtf8(tick))->setChecked(true);
             window->findChild<QDateEdit *>(QStringLiteral("日期框开始日期1"))->setDate(QDate(2000, 1, 1));
             window->analyseChanges();
             return window;
         }},
        {QStringLiteral("company"), [](const Context &context) { return new ui::CompanyInfoWindow(context); }},
        {QStringLiteral("board"), [](const Context &context) { return scheduleBoard(context, 1, 0); }},
        {QStringLiteral("board-all-stages"), [](const Context &context) { return scheduleBoard(context, 2, 3); }},
        {QStringLiteral("product"),
         [](const Context &context) {
             auto *window = new ui::ProductDataWindow(context);
             window->list()->setSelectedRow(0);
             window->chooseRow(0);  // a product chosen, its barcode drawn
             return window;
         }},
        {QStringLiteral("fives"),
         [](const Context &context) {
             auto *window = new ui::FiveSEvaluationWindow(context);
             window->list()->setSelectedRow(0);
             window->chooseRow(0);  // an evaluation chosen for changing
             return window;
         }},
        {QStringLiteral("problem-report"), [](const Context &context) { return new ui::ProblemReportWindow(context); }},
        {QStringLiteral("equipment"),
         [](const Context &context) {
             auto *window = new ui::EquipmentWindow(context);
             // Requires at least four rows in the demo data.
             window->list()->setSelectedRow(3);
             window->chooseRow(3);
             return window;
         }},
        {QStringLiteral("equipment-change"),
         [](const Context &context) {
             auto *window = new ui::EquipmentChangeWindow(context);
             // Opens the search panel before the repair trend is drawn.
             window->findChild<QRadioButton *>(QStringLiteral("单选框搜开"))->click();
             window->drawRepairTrend();
             return window;
         }},
        {QStringLiteral("pay-sheet"),
         [](const Context &context) {
             auto *window = new ui::PaySheetWindow(context);
             // The month is set before any row is chosen, so the list holds that month's sheets.
             window->setMonth(QStringLiteral("2026-12"));
             window->list()->setSelectedRow(0);
             window->showDetail(0);
             return window;
         }},
        {QStringLiteral("pay-sheet-adjustments"),
         [](const Context &context) {
             auto *window = new ui::PaySheetWindow(context);
             window->setMonth(QStringLiteral("2026-12"));
             // The adjustments page of the detail tabs.
             window->findChild<QTabWidget *>(QStringLiteral("选择夹明细"))->setCurrentIndex(3);
             return window;
         }},
        {QStringLiteral("mould-service"),
         [](const Context &context) -> QWidget * {
             // The demo's mould with a repair and intervals of its own.
             return new ui::MouldServiceDialog(context, QStringLiteral("4"), QStringLiteral("M5101"), {10, 0, 0});
         }},
        {QStringLiteral("mould"),
         [](const Context &context) {
             auto *window = new ui::MouldWindow(context);
             // A typed mould shows the form filled, above the demo's moulds.
             const std::pair<const char *, const char *> typed[] = {
                 {"编辑框模具型号", "M-KX2101013"}, {"编辑框预生产模数", "200000"}, {"编辑框已生产模数", "35600"},
                 {"编辑框余生产模数", "164400"},    {"编辑框开模穴数", "48"},       {"编辑框生产型号1", "KX2101013"},
                 {"编辑框实际穴数1", "48"}};
             for (const auto &[name, value] : typed)
                 window->findChild<QLineEdit *>(QString::fromUtf8(name))->setText(QString::fromUtf8(value));
             return window;
         }},
        {QStringLiteral("product-change"),
         [](const Context &context) {
             // A product's values ready to change, the search panel open and the changes charted per model.
             auto *window = new ui::ProductChangeWindow(context);
             // The model is typed into the combo and then used to fill the form, as if picked.
             window->findChild<QComboBox *>(QStringLiteral("组合框产品型号"))->setEditText(QStringLiteral("KX2104005"));
             window->fillFromProduct(QStringLiteral("KX2104005"));
             window->findChild<QRadioButton *>(QStringLiteral("单选框搜开"))->click();
             window->findChild<QCheckBox *>(QStringLiteral("选择框型号"))->setChecked(true);
             window->analyseChanges();
             return window;
         }},
        {QStringLiteral("analysis"),
         [](const Context &context) {
             // The default table view; the Pareto chart is switched on over it.
             auto *window = analysedDemoPeriod(context);
             window->showDefectPareto();
             return window;
         }},
        {QStringLiteral("analysis-table"), [](const Context &context) { return analysedDemoPeriod(context); }},
        {QStringLiteral("stop-reasons"),
         [](const Context &context) {
             auto *window = new ui::StopReasonWindow(context);
             window->list()->setSelectedRow(0);
             window->chooseRow(0);  // a reason chosen for changing
             return window;
         }},
        {QStringLiteral("development-log"), [](const Context &) { return new ui::DevelopmentLogWindow; }},
        {QStringLiteral("instructions"), [](const Context &) { return new ui::InstructionsWindow; }},
        {QStringLiteral("penalty-rules"), [](const Context &) { return new ui::PenaltyRulesWindow; }},
        {QStringLiteral("about"), [](const Context &) { return new ui::AboutWindow; }},
        {QStringLiteral("notice-success"),
         [](const Context &) {
             return new ui::SuccessNoticeWindow({Notice::Kind::Success, QStringLiteral("成功提示"),
                                                 QStringLiteral("添加成型日报成功!"),
                                                 QStringLiteral("赶快查看一下吧！"), QStringLiteral("知道了"), 2});
         }},
        {QStringLiteral("notice-failure"),
         [](const Context &) {
             // Built directly from an Interaction notice, without the program's message path.
             return new ui::FailureNoticeWindow({Notice::Kind::Failure, QStringLiteral("失败提示"),
                                                 QStringLiteral("输入的账号或密码有误会!"), QString(), QString(), 1});
         }},
        {QStringLiteral("edit-conflict"),
         [](const Context &) {
             // Each row gives a field name and two differing values of it.
             return new ui::EditConflictDialog({{QStringLiteral("客户名称"), QStringLiteral("苏州博越精密机械有限公司"),
                                                 QStringLiteral("佛山市宏泰汽车配件有限公司")},
                                                {QStringLiteral("纳期"), QStringLiteral("2026年11月30日"),
                                                 QStringLiteral("2026年12月5日")},
                                                {QStringLiteral("成型余单"), QStringLiteral("1758"),
                                                 QStringLiteral("2000")}});
         }},
    };
}

// Lets a real display map and frame what was shown.
void settle()
{
    // A 300 ms event loop lets the window manager map and frame the window before it is grabbed.
    QEventLoop loop;
    QTimer::singleShot(300, &loop, &QEventLoop::quit);
    loop.exec();
}

// On a real display (Xvfb): the main window, then every window it opens and the print settings,
// each as the whole screen shows it; says where each window lands and whether it fits the screen.
int checkPlacement(const Context &context, const QString &output, QTextStream &err)
{
    // The placer is given the main window before any other window is opened from it.
    ui::WindowPlacer placer;
    auto *main = new ui::MainWindow(context, ui::programWindows());
    placer.setMainWindow(main);
    main->show();
    settle();
    // The screen area less any panels; a window fits only when its whole frame lies inside it.
    const QRect available = main->screen()->availableGeometry();
    int misplaced = 0;
    const auto check = [&](const QString &name, QWidget *window) {
        settle();
        const QRect frame = window->frameGeometry();
        // Offset of the window's frame centre from the main window's.
        const QPoint offCentre = frame.center() - main->frameGeometry().center();
        const bool fits = available.contains(frame);
        misplaced += fits ? 0 : 1;
        err << name << ": " << frame.x() << "," << frame.y() << " " << frame.width() << "x" << frame.height()
            << (fits ? "" : "  OUTSIDE THE SCREEN") << "  centre off by " << offCentre.x() << "," << offCentre.y()
            << "\n";
        // grabWindow(0) captures the whole screen, not just the window, so the PNG shows where it
        // landed.
        window->screen()->grabWindow(0).save(QDir(output).filePath(name + QStringLiteral(".png")));
    };
    check(QStringLiteral("main"), main);
    QStringList names = ui::programWindows().names();
    names.sort();
    // Sorted names give a stable order; a name that openWindow turns into no window is skipped.
    for (const QString &name : names) {
        QWidget *window = main->openWindow(name);
        if (!window)
            continue;
        check(name, window);
        // 成型排单 also opens the print settings over its list, so that dialog gets checked too.
        if (name == QStringLiteral("成型排单")) {
            auto *list = window->findChild<ui::ReportList *>();
            if (QWidget *settings = output::openPrintSettings(context, window, list, QString(), QString(), QString(),
                                                              QString())) {
                check(QStringLiteral("打印预览设置"), settings);
                settings->close();
            }
        }
        // Closed and settled before the next one opens, so two windows never share a grab.
        window->close();
        settle();
    }
    err << misplaced << " windows outside the screen " << available.width() << "x" << available.height() << "\n";
    delete main;
    // Exit code 1 when any window lies outside the screen.
    return misplaced == 0 ? 0 : 1;
}

void render(QWidget *window, const QString &path, QSize size)
{
    // processEvents lets the new size reach the layouts before the widget paints into the image.
    window->resize(size);
    QApplication::processEvents();
    window->grab().save(path);
}

}  // namespace

int main(int argc, char *argv[])
{
    // Offscreen unless a platform was chosen; a placement run on Xvfb has to set QT_QPA_PLATFORM
    // itself.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    QTextStream err(stderr);
    if (argc < 2) {
        err << "usage: varnok_screenshots OUTPUT_DIR [WINDOW...]\n";
        // Exit code 2 for a missing output directory.
        return 2;
    }
    const QString output = QString::fromLocal8Bit(argv[1]);
    // A first argument starting with "--" is a mode, not a folder, so nothing is created for it.
    if (!output.startsWith(QStringLiteral("--")))
        QDir().mkpath(output);

    app::ConnectionSettings settings = app::ConnectionSettings::defaults();
    settings.remote.host = qEnvironmentVariable("VARNOK_TEST_DB_HOST", QStringLiteral("127.0.0.1"));
    // qEnvironmentVariableIntValue gives 0 when the variable is unset or not a number.
    settings.remote.port = qEnvironmentVariableIntValue("VARNOK_TEST_DB_PORT");
    settings.remote.user = QStringLiteral("root");
    settings.remote.password = qEnvironmentVariable("VARNOK_TEST_DB_PASSWORD");
    // The database name falls back to clone when VARNOK_SCREENSHOT_DB is unset.
    settings.remote.database = qEnvironmentVariable("VARNOK_SCREENSHOT_DB", QStringLiteral("clone"));
    ui::WidgetInteraction interaction;
    app::AppState state(settings, &interaction);
    // Set on the state every window context is taken from, before any window exists.
    state.pictureChoice = 1;
    ui::applySkin(application);
    ui::installQtTranslation(application);

    // The program directory holds the template library the main window reads its picture from.
    QTemporaryDir programDir;
    // Set before any window is made; the temporary folder is removed when main returns.
    app::setProgramDirectory(programDir.path());
    // Opening for writing creates an empty update.ini, and the QFile temporary closes it at once.
    QFile(programDir.filePath(QStringLiteral("update.ini"))).open(QIODevice::WriteOnly);
    templates::ensureLibraryFile(programDir.path());

    if (output == QStringLiteral("--placement")) {
        // The placement folder is the second argument, or placement in the working directory.
        const QString folder = argc > 2 ? QString::fromLocal8Bit(argv[2]) : QStringLiteral("placement");
        QDir().mkpath(folder);
        return checkPlacement(state.windowContext(), folder, err);
    }

    QStringList wanted;
    for (int i = 2; i < argc; ++i)
        wanted << QString::fromLocal8Bit(argv[i]);
    for (const auto &[name, make] : windows()) {
        // With no names given, every window is rendered; a name that matches no entry renders
        // nothing.
        if (!wanted.isEmpty() && !wanted.contains(name))
            continue;
        QWidget *window = make(state.windowContext());
        // Shown before its size is read, so the size taken is the one the window has once shown.
        window->show();
        const QSize design = window->size();
        render(window, QDir(output).filePath(name + QStringLiteral(".png")), design);
        // Windows of fixed size, with equal minimum and maximum, get only the design-size image.
        if (window->minimumSize() != window->maximumSize()) {
            render(window, QDir(output).filePath(name + QStringLiteral("@2x.png")), design * 2);
            // Maximised on the usual office screens: the screen less a task bar and the title bar.
            for (const QSize screen : {QSize(1366, 768), QSize(1920, 1080)}) {
                const QString file = QStringLiteral("%1@%2x%3.png").arg(name).arg(screen.width()).arg(screen.height());
                render(window, QDir(output).filePath(file), screen - QSize(0, 70));
            }
        }
        err << name << ": " << design.width() << "x" << design.height() << "\n";
        // Each window is closed and deleted before the next one is made.
        window->close();
        delete window;
    }
    return 0;
}
