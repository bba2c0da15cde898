/*
 * Drives the pay-sheet window against a test database that the fixture fills with a month of
 * reports across three stage tables, two registered operators, one personal hourly rate and one
 * fine. Each test opens the window for May through openMay, reads cells by operator and header,
 * and clicks buttons by object name. It then checks both the visible lists and the rows written to
 * the store. Notices are read from the recorded interaction, which several tests clear first so
 * that lastNotice belongs to the next action. The tests cover the sheet's figures, leaving dates,
 * the detail list, confirmation rights from a settings file, a cut connection, adjustments and
 * rates, printing and the export.
 */
#include "payroll/adjustmentpanel.h"
#include "payroll/paysheettable.h"
#include "payroll/paysheetwindow.h"
#include "reporting/reportwindow.h"
#include "shell/allwindows.h"
#include "shell/mainwindow.h"
#include "tests/support/tcpproxy.h"
#include "tests/support/windowtest.h"
#include "ui/common/listhelpers.h"
#include "ui/common/reportlist.h"
#include "output/printrenderer.h"
#include "output/printsettingswindow.h"
#include "output/reportexport.h"
#include "output/tablesheetexport.h"
#include "tests/templatelib/workbookreader.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QListWidget>
#include <QPointer>
#include <QPrintPreviewDialog>
#include <QDir>
#include <QDateEdit>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>

#include <memory>

using namespace varnok;

namespace {

QString u8(const char *text)
{
    return QString::fromUtf8(text);
}

class PaySheetWindowTest : public test::WindowTest {
protected:
    void SetUp() override
    {
        WindowTest::SetUp();
        execute(u8("UPDATE company SET `公司名称` = '东莞橡胶厂' WHERE Id = '1'"));
        insert(u8("personnel"), {{u8("姓名"), u8("张三")}, {u8("工号"), u8("A01")}, {u8("部门"), u8("成型部")}});
        insert(u8("personnel"), {{u8("姓名"), u8("李四")}, {u8("工号"), u8("A02")}, {u8("部门"), u8("检查部")}});
        // The first operator has two molding reports that are counted (40 × 0.5 = 20, and one
        // stored at 30 that disagrees), one with an unreadable total, and one trimming report. The
        // second operator has one time-paid inspection shift of 8 h. A third name is absent from
        // personnel.
        ids[u8("R1")] = report("cxrb", "2024-05-03", "张三", "40", "0.5", "20", "10:30");
        ids[u8("R2")] = report("cxrb", "2024-05-06", " 张三 ", "40", "0.5", "30", "10:00");  // disagrees: counted 30
        ids[u8("R3")] = report("cxrb", "2024-05-07", "张三", "40", "0.5", "abc", "10:00");    // apart
        ids[u8("R4")] = report("cbrb", "2024-05-04", "张三", "100", "0.1", "10", "08:00");
        ids[u8("R5")] = report("jcrb", "2024-05-05", "李四", "200", "0.2", "40", "08:00", "是");  // 8 h at 18
        ids[u8("R6")] = report("cxrb", "2024-05-08", "王五", "10", "1", "10", "02:00");  // not in the register
        // Dated in June, so a May sheet must leave it out; counting it would add 99 pieces and 99
        // yuan.
        report("cxrb", "2024-06-01", "张三", "99", "1", "99", "10:00");
        // The second operator's personal rate of 18 prices the time-paid shift; the May fine of 5
        // below shows as −5.00.
        execute(u8("INSERT INTO pay_rate (`姓名`, `时薪`) VALUES ('李四', 18)"));
        execute(u8("INSERT INTO pay_adjustment (`月份`, `作业员`, `类别`, `金额`, `原因`) "
                   "VALUES ('2024-05', '张三', '罚款', 5, '迟到')"));
    }

    // Inserts one report with a fixed 2 defects and order number. It returns the last value of the
    // table's Id column as the new report's Id.
    QString report(const char *table, const char *date, const char *op, const char *pieces, const char *price,
                   const char *total, const char *hours, const char *timePaid = "否")
    {
        insert(u8(table), {{u8("生产日期"), u8(date)}, {u8("作业员"), u8(op)}, {u8("作业数"), u8(pieces)},
                           {u8("不良总数"), u8("2")}, {u8("成型单价"), u8(price)}, {u8("总价"), u8(total)},
                           {u8("作业工时"), u8(hours)}, {u8("是否计时"), u8(timePaid)}, {u8("订单号"), u8("PO1")}});
        return column(u8(table), u8("Id")).last();
    }

    // Overwrites the settings file in the program folder. The confirmation tests list
    // administrators under [payroll] there.
    void writeSettings(const char *text)
    {
        QFile file(programDir.filePath(QStringLiteral("varnok.ini")));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(text);
    }

    // Returns a fresh window each call, with the month set after construction. Tests that change
    // the logged-in account open a new one before checking buttons.
    std::unique_ptr<ui::PaySheetWindow> openMay()
    {
        auto window = std::make_unique<ui::PaySheetWindow>(context());
        window->setMonth(u8("2024-05"));
        return window;
    }

    // The cell of the sheet under header on the operator's row.
    static QString cell(const ui::PaySheetWindow &window, const char *name, const char *header)
    {
        const ui::ReportList *list = window.list();
        const int row = list->findRow(u8(name), 1);
        const int col = static_cast<int>(payroll::paySheetHeaders().indexOf(u8(header)));
        return row < 0 || col < 0 ? u8("<none>") : list->cellText(row, col);
    }

    static void clickRow(ui::ReportList *list, int row, bool twice = false)
    {
        // Clicks the centre of the row's column-1 cell. For a double-click it then sends press,
        // double-click and release at the same point.
        const QPoint centre = list->visualRect(list->model()->index(row, 1)).center();
        QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::NoModifier, centre);
        if (twice) {
            QTest::mousePress(list->viewport(), Qt::LeftButton, Qt::NoModifier, centre);
            QTest::mouseDClick(list->viewport(), Qt::LeftButton, Qt::NoModifier, centre);
            QTest::mouseRelease(list->viewport(), Qt::LeftButton, Qt::NoModifier, centre);
        }
    }

    // Holds the fixture's report Ids by label, R1 to R6, for finding reports in the lists.
    QHash<QString, QString> ids;
};

}  // namespace

// The month's sheet: per operator and stage pieces, hours and pay from the stored totals, time-paid
// shifts at the person's rate, adjustments; what cannot be counted and who is not registered apart.
TEST_F(PaySheetWindowTest, MonthSheetOverAFixture)
{
    // From the fixture: molding pieces 40 + 40 = 80, hours 10:30 + 10:00 = 20.50 and pay 20 + 30 =
    // 50.00 come from the two counted reports. The time-paid shift adds no inspection pay but 8 ×
    // 18 = 144.00, and the first total is 50 + 10 − 5 = 55.00.
    const auto window = openMay();
    const struct {
        const char *name;
        const char *header;
        const char *expected;
    } cases[] = {
        {"张三", "工号", "A01"},          {"张三", "部门", "成型部"},        {"张三", "成型数", "80"},
        {"张三", "成型工时", "20.50"},    {"张三", "成型工资", "50.00"},     {"张三", "拆边数", "100"},
        {"张三", "拆边工资", "10.00"},    {"张三", "检查工资", "0.00"},      {"张三", "扣补款", "-5.00"},
        {"张三", "合计", "55.00"},
        {"张三", "提示", "1份日报未计入：总价不是数字；1份日报总价与数量×单价不符"},
        {"李四", "检查数", "200"},        {"李四", "检查工资", "0.00"},      {"李四", "计时工时", "8.00"},
        {"李四", "计时工资", "144.00"},   {"李四", "合计", "144.00"},        {"王五", "合计", "<none>"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(cell(*window, c.name, c.header), u8(c.expected)) << c.name << " " << c.header;
    // Only registered operators get rows, so the unregistered one is listed apart.
    EXPECT_EQ(window->list()->rowCount(), 2);
    // There are six May reports once June is excluded, two people, and 55 + 144 = 199.00. The
    // unregistered operator's 10 is not in the sum.
    EXPECT_EQ(find<QLabel>(*window, "标签提示")->text(),
              u8("2024年5月共 6 份日报，2 人，工资合计 199.00 元；1 份日报未计入（见“另列日报”）；"
                 "1 名作业员不在人员名册中（见“名册外作业员”）"));

    // Apart: the unreadable total not counted, the disagreeing total counted but shown.
    const ui::ReportList *apart = window->apartList();
    // Two reports are apart: the unreadable total, marked 否 in column 7 as not counted, and the
    // disagreeing one, marked 是 because it is still paid by its stored total.
    ASSERT_EQ(apart->rowCount(), 2);
    const int unreadable = apart->findRow(ids[u8("R3")], 1);
    ASSERT_GE(unreadable, 0);
    EXPECT_EQ(apart->cellText(unreadable, 0), u8("成型日报"));
    EXPECT_EQ(apart->cellText(unreadable, 6), u8("总价不是数字"));
    EXPECT_EQ(apart->cellText(unreadable, 7), u8("否"));
    EXPECT_EQ(apart->cellText(apart->findRow(ids[u8("R2")], 1), 7), u8("是"));
    const ui::ReportList *outside = window->unregisteredList();
    ASSERT_EQ(outside->rowCount(), 1);
    // The unregistered operator's row shows one report, with 10.00 first among its figures and
    // again as the total.
    EXPECT_EQ(ui::listRowTexts(*outside).value(0),
              QStringList({u8("王五"), u8("1"), u8("10.00"), u8("0.00"), u8("0.00"), u8("10.00")}));

    // A month with no reports empties the sheet, and the status line says so.
    window->setMonth(u8("2024-02"));
    EXPECT_EQ(window->list()->rowCount(), 0);
    EXPECT_EQ(find<QLabel>(*window, "标签提示")->text(), u8("2024年2月没有日报。"));
}

// Someone who left before some of their reports is marked on their row and in the status line;
// the leaving day itself and the days before it are not.
TEST_F(PaySheetWindowTest, ReportsAfterLeavingAreMarked)
{
    // The second operator left on 05-04, so the fixture's 05-05 shift and the 05-9 report below
    // fall after it, 2 in all. The first left on 05-07, the date of their last report, so nothing
    // of theirs is after.
    execute(u8("UPDATE personnel SET `离职日期` = '2024-05-04' WHERE `姓名` = '李四'"));
    execute(u8("UPDATE personnel SET `离职日期` = '2024-05-07' WHERE `姓名` = '张三'"));
    // The leaving day with a time appended is still not after it.
    report("cbrb", "2024-05-04 08:00:00", "李四", "10", "0.1", "1", "08:00");  // on the day: not after
    // A one-digit day and a leading space in the name are still read as this operator's report
    // after leaving.
    report("cbrb", "2024-05-9", " 李四", "10", "0.1", "1", "08:00");
    auto window = openMay();
    EXPECT_EQ(cell(*window, "李四", "提示"), u8("已于2024-05-04离职，之后仍有2份日报"));
    EXPECT_EQ(cell(*window, "张三", "提示"), u8("1份日报未计入：总价不是数字；1份日报总价与数量×单价不符"));
    EXPECT_TRUE(find<QLabel>(*window, "标签提示")->text().endsWith(u8("；1 名作业员离职后仍有日报（见“提示”）")))
        << find<QLabel>(*window, "标签提示")->text().toStdString();
}

// A click on an operator lists their reports day by day, each with its pay or why it is not counted;
// a double-click opens the report in its own window with that report chosen.
TEST_F(PaySheetWindowTest, DetailOfAnOperatorOpensItsReports)
{
    // The window is opened through the main window, so that the report window a double-click opens
    // can be fetched from the same main window by name.
    ui::MainWindow main(context(), ui::programWindows());
    auto *window = qobject_cast<ui::PaySheetWindow *>(main.openWindow(u8("计件工资")));
    ASSERT_NE(window, nullptr);
    window->setMonth(u8("2024-05"));
    clickRow(window->list(), window->list()->findRow(u8("张三"), 1));

    ui::ReportList *detail = window->detailList();
    // The detail lists all four of the operator's May reports in date order, the unreadable one
    // included.
    const QStringList dates{u8("2024-05-03"), u8("2024-05-04"), u8("2024-05-06"), u8("2024-05-07")};
    QStringList shownDates;
    for (int row = 0; row < detail->rowCount(); ++row)
        shownDates << detail->cellText(row, 2);
    EXPECT_EQ(shownDates, dates);
    const QList<QStringList> rows = ui::listRowTexts(*detail);
    EXPECT_EQ(rows.value(1).value(0), ids[u8("R4")]);
    EXPECT_EQ(rows.value(1).value(1), u8("拆边"));
    // Detail column 11 is the pay and column 12 the note, as in payDetailCells.
    EXPECT_EQ(rows.value(1).value(11), u8("10.00"));
    EXPECT_EQ(rows.value(2).value(11), u8("30.00"));
    EXPECT_EQ(rows.value(2).value(12), u8("总价与作业数×单价不符（按总价计）"));
    EXPECT_EQ(rows.value(3).value(11), QString());
    EXPECT_EQ(rows.value(3).value(12), u8("未计入：总价不是数字"));
    EXPECT_EQ(find<QTabWidget>(*window, "选择夹明细")->currentIndex(), 0);
    // Choosing an operator also shows the first detail tab and puts that operator into the
    // adjustment panel.
    EXPECT_EQ(find<QComboBox>(*window, "组合框扣补作业员")->currentText(), u8("张三"));

    // This double-clicks the trimming report's row. The trimming report window then has that
    // report chosen and is in modify mode.
    clickRow(detail, 1, true);
    auto *trimming = qobject_cast<ui::ReportWindow *>(main.openWindow(u8("拆边报表")));
    ASSERT_NE(trimming, nullptr);
    ASSERT_GE(trimming->chosenRow(), 0);
    EXPECT_EQ(trimming->list()->cellText(trimming->chosenRow(), 0), ids[u8("R4")]);
    EXPECT_EQ(trimming->mode(), app::EditMode::Modify);

    // A report deleted since the detail was read: said, nothing chosen.
    execute(u8("DELETE FROM cxrb WHERE Id = ") + ids[u8("R1")]);
    // The interaction is cleared so that lastNotice belongs to the double-click on the deleted
    // report.
    interaction.clear();
    clickRow(detail, 0, true);
    EXPECT_EQ(interaction.lastNotice(), u8("成型日报中找不到ID为%1的日报，可能已被删除").arg(ids[u8("R1")]));
    // Closes the windows opened from main before main is destroyed at the end of the test.
    for (QWidget *top : QApplication::topLevelWidgets())
        if (top != &main)
            top->close();
}

// 确认工资 records the logged-in account; only an administrator named in the settings file reopens
// the month, and the store refuses anyone else even when the button is pressed.
TEST_F(PaySheetWindowTest, ConfirmationByTheAccountAndCancelByAnAdministratorOnly)
{
    // Two administrators are named, and the refusal notice lists them in this order.
    writeSettings("[payroll]\nadministrators=boss,root2\n");
    state->account = u8("会计");
    auto window = openMay();
    // A non-administrator account can confirm. Afterwards both buttons are off: the month is
    // confirmed, and this account may not cancel.
    click(*window, "按钮确认工资");
    ASSERT_TRUE(interaction.lastWasSuccess()) << interaction.lastNotice().toStdString();
    EXPECT_EQ(column(u8("pay_confirmation"), u8("确认人")), QStringList({u8("会计")}));
    EXPECT_TRUE(find<QLabel>(*window, "标签确认状态")->text().startsWith(u8("已确认：会计 于 ")));
    EXPECT_FALSE(find<QPushButton>(*window, "按钮确认工资")->isEnabled());
    EXPECT_FALSE(find<QPushButton>(*window, "按钮取消确认")->isEnabled());

    // The month is locked for the adjustments too.
    auto *panel = window->adjustments();
    // With the month confirmed, adding an adjustment is refused with the closing module's wording
    // for a closed month.
    find<QComboBox>(*window, "组合框扣补作业员")->setEditText(u8("张三"));
    find<QLineEdit>(*window, "编辑框金额")->setText(u8("10"));
    find<QLineEdit>(*window, "编辑框原因")->setText(u8("补贴"));
    panel->addAdjustment();
    EXPECT_EQ(interaction.lastNotice(), closing::closedMonthRefusal(u8("2024-05")));

    // Called directly because the button is disabled. The refusal comes from the check behind the
    // button, and the confirmation row keeps an empty cancel time.
    window->cancelConfirmation();
    EXPECT_EQ(interaction.lastNotice(), u8("只有管理员（boss、root2）可以取消工资确认"));
    EXPECT_EQ(column(u8("pay_confirmation"), u8("取消时间")), QStringList({QString()}));

    state->account = u8("boss");
    // A new window is opened under the administrator's account before its cancel button is
    // checked.
    window = openMay();
    ASSERT_TRUE(find<QPushButton>(*window, "按钮取消确认")->isEnabled());
    click(*window, "按钮取消确认");
    EXPECT_TRUE(interaction.lastWasSuccess()) << interaction.lastNotice().toStdString();
    // Cancelling keeps the confirmation row and records who cancelled; the status line then
    // reports the earlier confirmation as cancelled.
    EXPECT_EQ(column(u8("pay_confirmation"), u8("取消人")), QStringList({u8("boss")}));
    EXPECT_TRUE(find<QLabel>(*window, "标签确认状态")->text().startsWith(u8("未确认（上次确认已由 boss 于 ")));
    EXPECT_TRUE(find<QPushButton>(*window, "按钮确认工资")->isEnabled());

    // Nobody logged in: no confirmation without a name.
    state->account.clear();
    window = openMay();
    click(*window, "按钮确认工资");
    EXPECT_EQ(interaction.lastNotice(), u8("未登录，不能确认工资"));
    // Still the one cancelled row, because a confirmation without a logged-in name writes nothing.
    EXPECT_EQ(column(u8("pay_confirmation"), u8("Id")).size(), 1);
}

namespace {

// The pay sheet with its database behind a proxy the test can cut.
class ProxiedPaySheetWindowTest : public PaySheetWindowTest {
protected:
    // The base fixture fills the tables before traffic is routed through the proxy, so cutting the
    // proxy cannot affect the fixture's own inserts.
    void SetUp() override
    {
        PaySheetWindowTest::SetUp();
        ASSERT_TRUE(proxy.ok());
        routeThroughProxy(proxy);
    }
    // Forwards to the test database's host and port; ok() is checked in SetUp before routing.
    test::TcpProxy proxy{database.profile().host, database.profile().port};
};

}  // namespace

// With the server gone, confirming and cancelling say they failed and why, and nothing is written.
TEST_F(ProxiedPaySheetWindowTest, ConfirmAndCancelWithTheServerAwayFailAndWriteNothing)
{
    writeSettings("[payroll]\nadministrators=boss\n");
    state->account = u8("会计");
    auto window = openMay();
    ASSERT_TRUE(find<QPushButton>(*window, "按钮确认工资")->isEnabled());
    // Every proxied connection is cut after the window has loaded, so only the confirmation meets
    // the outage.
    proxy.cutAll();
    interaction.clear();
    click(*window, "按钮确认工资");
    EXPECT_FALSE(interaction.lastWasSuccess());
    EXPECT_EQ(interaction.lastNotice(), u8("确认工资失败：无法连接数据库服务器，请检查网络或稍后再试。"));
    EXPECT_TRUE(column(u8("pay_confirmation"), u8("Id")).isEmpty());

    // A confirmation is inserted with the test's own execute, so that there is one to cancel.
    execute(u8("INSERT INTO pay_confirmation (`月份`, `确认人`, `确认时间`) VALUES ('2024-05', '会计', '2024-06-01 08:00:00')"));
    state->account = u8("boss");
    interaction.clear();
    window->cancelConfirmation();
    EXPECT_FALSE(interaction.lastWasSuccess());
    EXPECT_EQ(interaction.lastNotice(), u8("取消确认失败：无法连接数据库服务器，请检查网络或稍后再试。"));
    // The cancel time stays empty because nothing reached the row.
    EXPECT_EQ(column(u8("pay_confirmation"), u8("取消时间")), QStringList({QString()}));
}

// Adjustments are added, changed and removed from the sheet, each with its reason; the sheet follows.
TEST_F(PaySheetWindowTest, AdjustmentsChangeTheSheet)
{
    // This account becomes the entry clerk stored with each adjustment.
    state->account = u8("文员");
    auto window = openMay();
    auto *panel = window->adjustments();
    // Fills the adjustment panel's four fields without pressing any button.
    const auto type = [&](const char *op, const char *kind, const char *amount, const char *reason) {
        find<QComboBox>(*window, "组合框扣补作业员")->setEditText(u8(op));
        find<QComboBox>(*window, "组合框类别")->setCurrentText(u8(kind));
        find<QLineEdit>(*window, "编辑框金额")->setText(u8(amount));
        find<QLineEdit>(*window, "编辑框原因")->setText(u8(reason));
    };
    // An empty reason is refused, and only the fixture's fine stays in the table.
    type("张三", "补贴", "20", "");
    click(*window, "按钮增加扣补款");
    EXPECT_EQ(interaction.lastNotice(), u8("请填写原因"));
    EXPECT_EQ(column(u8("pay_adjustment"), u8("Id")).size(), 1);

    type("张三", "补贴", "20", "夜班");
    click(*window, "按钮增加扣补款");
    // −5 + 20 = 15.00, and the entry clerk column holds the logged-in account.
    EXPECT_EQ(cell(*window, "张三", "扣补款"), u8("15.00"));
    EXPECT_EQ(column(u8("pay_adjustment"), u8("录入员")).last(), u8("文员"));

    ui::ReportList *list = panel->adjustmentList();
    ASSERT_EQ(list->rowCount(), 2);
    // Row 1 is the new subsidy, and choosing it loads its fields. Modifying changes that row
    // instead of adding one: −5 + 35 = 30.00, still 2 rows.
    clickRow(list, 1);
    EXPECT_EQ(find<QLineEdit>(*window, "编辑框原因")->text(), u8("夜班"));
    find<QLineEdit>(*window, "编辑框金额")->setText(u8("35"));
    click(*window, "按钮修改扣补款");
    EXPECT_EQ(cell(*window, "张三", "扣补款"), u8("30.00"));
    EXPECT_EQ(column(u8("pay_adjustment"), u8("Id")).size(), 2);

    // Row 0 is the fine, so removing it leaves 35.00 and only the subsidy.
    clickRow(panel->adjustmentList(), 0);
    click(*window, "按钮删除扣补款");
    EXPECT_EQ(cell(*window, "张三", "扣补款"), u8("35.00"));
    EXPECT_EQ(column(u8("pay_adjustment"), u8("原因")), QStringList({u8("夜班")}));

    // A person's hourly rate: 李四's time-paid shift follows it.
    find<QComboBox>(*window, "组合框计时作业员")->setEditText(u8("李四"));
    // A personal rate of 20 reprices the 8 h shift: 8 × 20 = 160.00.
    find<QLineEdit>(*window, "编辑框时薪")->setText(u8("20"));
    click(*window, "按钮保存时薪");
    EXPECT_EQ(cell(*window, "李四", "计时工资"), u8("160.00"));

    // Once the month is confirmed, a rate changed later is not its rate.
    click(*window, "按钮确认工资");
    ASSERT_TRUE(interaction.lastWasSuccess()) << interaction.lastNotice().toStdString();
    // After confirmation, the rate of 25 is still saved, replacing the person's one row and stored
    // with four decimals. The sheet keeps 160.00 from the rate in force at confirmation.
    find<QLineEdit>(*window, "编辑框时薪")->setText(u8("25"));
    click(*window, "按钮保存时薪");
    EXPECT_EQ(column(u8("pay_rate"), u8("时薪")), QStringList({u8("25.0000")}));
    EXPECT_EQ(cell(*window, "李四", "计时工资"), u8("160.00"));
    EXPECT_TRUE(find<QLabel>(*window, "标签确认状态")->text().endsWith(u8("（计时工资按确认时的时薪）")));
    EXPECT_TRUE(find<QLabel>(*window, "标签默认时薪")->text().startsWith(u8("本月已确认")));
}

// What the columns cannot hold is refused before anything is written, naming the field; what the
// clerk typed stays in the boxes.
TEST_F(PaySheetWindowTest, UnstorableAdjustmentsAndRatesAreRefusedNamingTheField)
{
    state->account = u8("文员");
    auto window = openMay();
    // Each bad adjustment is refused with a notice naming the problem, and the typed amount and
    // reason stay. The cases are a character the reason cannot keep, an amount that rounds to 0.00
    // at the cent, and one above 999999999999.99.
    const struct {
        const char *amount;
        const char *reason;
        const char *notice;
    } adjustments[] = {
        {"10", "加班\xF0\x9F\x98\x80", "原因中的字符“\xF0\x9F\x98\x80”无法保存，请删去或改用其他文字"},
        {"0.004", "夜班", "金额不能为0（按分四舍五入后为0.00）"},
        {"1000000000000", "夜班", "金额过大，最多为 999999999999.99 元"},
    };
    for (const auto &c : adjustments) {
        find<QComboBox>(*window, "组合框扣补作业员")->setEditText(u8("张三"));
        find<QComboBox>(*window, "组合框类别")->setCurrentText(u8("补贴"));
        find<QLineEdit>(*window, "编辑框金额")->setText(u8(c.amount));
        find<QLineEdit>(*window, "编辑框原因")->setText(u8(c.reason));
        interaction.clear();
        click(*window, "按钮增加扣补款");
        EXPECT_EQ(interaction.lastNotice(), u8(c.notice));
        EXPECT_EQ(find<QLineEdit>(*window, "编辑框金额")->text(), u8(c.amount));
        EXPECT_EQ(find<QLineEdit>(*window, "编辑框原因")->text(), u8(c.reason));
    }
    EXPECT_EQ(column(u8("pay_adjustment"), u8("Id")).size(), 1);  // the fixture's fine only

    find<QComboBox>(*window, "组合框计时作业员")->setEditText(u8("李四"));
    // 100000000 is beyond the largest storable rate of 99999999.9999, so the stored 18 is
    // unchanged.
    find<QLineEdit>(*window, "编辑框时薪")->setText(u8("100000000"));
    interaction.clear();
    click(*window, "按钮保存时薪");
    EXPECT_EQ(interaction.lastNotice(), u8("时薪过大，最多为 99999999.9999 元/小时"));
    EXPECT_EQ(column(u8("pay_rate"), u8("时薪")), QStringList({u8("18.0000")}));
}

// The print preview gets the sheet with the company's name, a totals row and a column to sign.
TEST_F(PaySheetWindowTest, PrintHasTheCompanyTotalsAndSignatures)
{
    state->account = u8("文员");
    auto window = openMay();
    // Printing opens a print settings window as a top-level widget, found below by its type.
    click(*window, "按钮打印");
    output::PrintSettingsWindow *settings = nullptr;
    for (QWidget *top : QApplication::topLevelWidgets())
        if (auto *found = qobject_cast<output::PrintSettingsWindow *>(top))
            settings = found;
    ASSERT_NE(settings, nullptr);
    EXPECT_EQ(find<QLineEdit>(*settings, "标题")->text(), u8("东莞橡胶厂 2024年5月计件工资表"));
    // Every column it prints starts ticked.
    auto *columns = find<QListWidget>(*settings, "显示列表框");
    ASSERT_GT(columns->count(), 0);
    for (int i = 0; i < columns->count(); ++i)
        EXPECT_EQ(columns->item(i)->checkState(), Qt::Checked) << columns->item(i)->text().toStdString();
    EXPECT_TRUE(find<QCheckBox>(*settings, "打印列全选")->isChecked());
    // The sheet to print is a separate list in the window: two operator rows and the totals row,
    // with an empty 签名 column last.
    auto *printed = find<ui::ReportList>(*window, "超级列表打印");
    const QStringList headers = printed->listModel()->headers();
    EXPECT_EQ(headers.last(), u8("签名"));
    const QList<QStringList> rows = ui::listRowTexts(*printed);
    ASSERT_EQ(rows.size(), 3);
    EXPECT_EQ(rows[0].value(1), u8("张三"));
    EXPECT_EQ(rows[0].last(), QString());
    EXPECT_EQ(rows[2].value(1), u8("合计"));
    EXPECT_EQ(rows[2].value(headers.indexOf(u8("合计"))), u8("199.00"));
    EXPECT_EQ(rows[2].value(headers.indexOf(u8("成型工资"))), u8("50.00"));
    // Closed and deleted here so the settings window does not remain among the top-level widgets.
    settings->close();
    delete settings;
}

// The sheet to sign and the slips go straight to the preview, laid out for paper.
TEST_F(PaySheetWindowTest, SignedSheetAndSlipsOpenThePreview)
{
    state->account = u8("文员");
    auto window = openMay();
    // Clicks a print button, copies the grid from the progress window, then waits up to 60 s for
    // the preview and rejects it. It then waits until the progress window is gone, so the next
    // call finds only its own. Returns nullopt when no progress window or grid appears.
    const auto previewOf = [&](const char *button) -> std::optional<output::PrintGrid> {
        click(*window, button);
        QPointer<output::PreviewProgressWindow> progress;
        for (QWidget *top : QApplication::topLevelWidgets())
            if (auto *found = qobject_cast<output::PreviewProgressWindow *>(top))
                progress = found;
        if (!progress || !progress->grid())
            return std::nullopt;
        const output::PrintGrid grid = *progress->grid();
        EXPECT_TRUE(QTest::qWaitFor([&] { return progress && progress->preview(); }, 60000));
        if (progress && progress->preview())
            progress->preview()->reject();
        EXPECT_TRUE(QTest::qWaitFor([&] { return progress.isNull(); }, 5000));
        return grid;
    };
    const std::optional<output::PrintGrid> sheet = previewOf("按钮打印工资表");
    ASSERT_TRUE(sheet.has_value());
    // Grid cells are 1-based: the title is on row 1, the headers on row 3 ending with 签名, and the
    // first operator on row 4.
    EXPECT_EQ(sheet->text(1, 1), u8("东莞橡胶厂 2024年5月计件工资表"));
    EXPECT_EQ(sheet->text(3, sheet->columnCount()), u8("签名"));
    EXPECT_EQ(sheet->text(4, 2), u8("张三"));
    EXPECT_EQ(sheet->pageSettings().orientation, 1);

    const std::optional<output::PrintGrid> slips = previewOf("按钮打印工资条");
    ASSERT_TRUE(slips.has_value());
    QStringList people;
    // Each slip title row carries the name after 姓名： up to the next space, and the slips follow
    // the sheet's row order.
    for (int r = 1; r <= slips->rowCount(); ++r)
        if (slips->text(r, 1).contains(u8("工资条")))
            people << slips->text(r, 1).section(u8("姓名："), 1).section(u' ', 0, 0);
    EXPECT_EQ(people, QStringList({u8("张三"), u8("李四")}));
}

// The export: one tab named for the month, the plant's name above, one row per operator with an
// empty column to sign, and the totals after them; figures as numbers.
TEST_F(PaySheetWindowTest, ExportHasOneTabForTheMonthWithTotalsAndSignatures)
{
    auto window = openMay();
    // The export writes one file named for the month and reports its path in a single message.
    click(*window, "按钮导出");
    ASSERT_EQ(interaction.messages.size(), 1) << interaction.lastNotice().toStdString();
    EXPECT_EQ(interaction.messages[0].text,
              u8("导出成功！\n文件已保存到：") + QDir(output::exportFolder()).filePath(u8("计件工资2024-05.xls")));

    test::Workbook workbook = test::Workbook::fromFile(QDir(output::exportFolder()).filePath(u8("计件工资2024-05.xls")));
    ASSERT_TRUE(workbook.isOpen());
    EXPECT_EQ(workbook.sheetNames(), QStringList({u8("2024年5月"), u8("工资条")}));
    workbook.selectSheet(0);
    const QStringList headers = payroll::paySheetHeaders();
    // Turns a header's index in paySheetHeaders into column letters and appends the row number.
    const auto at = [&](const char *header, int row) {
        return output::columnLetters(static_cast<int>(headers.indexOf(u8(header)))) + QString::number(row);
    };
    // Rows 1 to 3 hold the plant name, the title and the confirmation state. Row 4 holds the
    // headers, with the note column headed 签名; rows 5 and 6 hold the operators, and row 7 the
    // totals.
    EXPECT_EQ(workbook.text(u8("A1")), u8("东莞橡胶厂"));
    EXPECT_EQ(workbook.text(u8("A2")), u8("2024年5月计件工资表"));
    EXPECT_EQ(workbook.text(u8("A3")), u8("未确认"));
    EXPECT_EQ(workbook.text(at("提示", 4)), u8("签名"));  // the notes' column becomes the signature
    EXPECT_EQ(workbook.text(at("作业员", 5)), u8("张三"));
    EXPECT_EQ(workbook.text(at("作业员", 6)), u8("李四"));
    // A number cell, whole or not; nullopt for text or nothing.
    const auto number = [&](const QString &reference) -> std::optional<double> {
        const auto cell = workbook.cell(reference);
        if (cell && cell->type == FREEXL_CELL_INT)
            return cell->value.int_value;
        if (cell && cell->type == FREEXL_CELL_DOUBLE)
            return cell->value.double_value;
        return std::nullopt;
    };
    // Nothing written: no cell, or a ruled blank one.
    const auto blank = [&](const QString &reference) {
        const auto cell = workbook.cell(reference);
        return !cell || cell->type == FREEXL_CELL_NULL ||
               ((cell->type == FREEXL_CELL_TEXT || cell->type == FREEXL_CELL_SST_TEXT) && workbook.text(reference).isEmpty());
    };
    // The signature column stays empty on operator rows, even for the first operator, whose sheet
    // row has a note.
    EXPECT_TRUE(blank(at("提示", 5)));
    EXPECT_EQ(number(at("合计", 5)), 55.0);
    EXPECT_EQ(number(at("成型工资", 5)), 50.0);
    EXPECT_EQ(number(at("计时工资", 6)), 144.0);
    EXPECT_EQ(workbook.text(at("作业员", 7)), u8("合计"));
    // The totals are written as numbers: 55 + 144 = 199, and the −5 adjustment.
    EXPECT_EQ(number(at("合计", 7)), 199.0);
    EXPECT_EQ(number(at("扣补款", 7)), -5.0);
    EXPECT_TRUE(blank(at("作业员", 8)));  // 王五 is not on the sheet

    // The slips: each operator under the titles, a blank row to cut between them.
    workbook.selectSheet(1);
    // Each slip repeats the header row above the operator's row and is followed by a blank row. So
    // the headers are on rows 3 and 6, the operators on 4 and 7, and row 5 is blank.
    EXPECT_EQ(workbook.text(u8("A2")), u8("2024年5月工资条"));
    EXPECT_EQ(workbook.text(u8("B3")), u8("作业员"));
    EXPECT_EQ(workbook.text(u8("B4")), u8("张三"));
    EXPECT_TRUE(blank(u8("B5")));
    EXPECT_EQ(workbook.text(u8("B6")), u8("作业员"));
    EXPECT_EQ(workbook.text(u8("B7")), u8("李四"));
    // The slips use only paperColumns, so the total's letter is looked up among those headers
    // rather than the full sheet's.
    const QStringList slipHeaders = [&] {
        QStringList h;
        for (int c : payroll::paperColumns())
            h << headers.value(c);
        return h;
    }();
    const QString slipTotal = output::columnLetters(static_cast<int>(slipHeaders.indexOf(u8("合计"))));
    EXPECT_EQ(number(slipTotal + u8("4")), 55.0);
    EXPECT_EQ(number(slipTotal + u8("7")), 144.0);
}
