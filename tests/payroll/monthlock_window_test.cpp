/*
 * Drives each stage's report window against a database whose 2024-05 month has been confirmed, and
 * checks that the window refuses any add, edit or delete touching that month. SetUp seeds one
 * product and one open order, then confirms the month through payroll::confirmMonth before any
 * window exists. windowOf builds the window for a stage, and fill types a complete report into it.
 * The test reads the report table and the order's remainder column back through the fixture's
 * column helper, which shows that a refusal left the data unchanged.
 */
#include "payroll/paystore.h"
#include "reporting/reportwindow.h"
#include "tests/support/windowtest.h"

#include <QComboBox>

#include <algorithm>
#include <memory>

using namespace varnok;

namespace {

QString u8(const char *text)
{
    return QString::fromUtf8(text);
}

class MonthLockWindowTest : public test::WindowTest {
protected:
    void SetUp() override
    {
        WindowTest::SetUp();
        // Seeds product KXA and open order PO1 with 500 left in each remainder column; the test
        // compares that column before and after a refused report.
        insert(u8("data_base"), {{u8("产品型号"), u8("KXA")}, {u8("穴数"), u8("4")}, {u8("成型产能模"), u8("100")},
                                 {u8("成型单价"), u8("0.5")}, {u8("拆边单价"), u8("0.1")}, {u8("检查单价"), u8("0.2")}});
        insert(u8("po"), {{u8("订单号"), u8("PO1")}, {u8("产品型号"), u8("KXA")}, {u8("剩余单数"), u8("500")},
                          {u8("拆边余单"), u8("500")}, {u8("检查余单"), u8("500")}, {u8("是否完成"), u8("否")}});
        db::DbSession session = database.connect();
        // The month must be confirmed before any window is built; the ASSERT stops SetUp, and so
        // the test, if confirming fails.
        ASSERT_EQ(payroll::confirmMonth(session, u8("2024-05"), u8("会计"), QDateTime::currentDateTime(), QString()),
                  payroll::ConfirmResult::Done);
    }

    std::unique_ptr<ui::ReportWindow> windowOf(records::StageKind stage)
    {
        // Inspection breaks out of the switch to the final return, so every path returns a window.
        switch (stage) {
        case records::StageKind::Moulding:
            return std::make_unique<ui::MouldingReportWindow>(context());
        case records::StageKind::Trimming:
            return std::make_unique<ui::TrimmingReportWindow>(context());
        case records::StageKind::Inspection:
            break;
        }
        return std::make_unique<ui::InspectionReportWindow>(context());
    }

    static void fill(ui::ReportWindow &window, const char *date)
    {
        auto *orders = qobject_cast<QComboBox *>(window.control(u8("订单号")));
        orders->setEditText(u8("PO1"));
        // setEditText does not emit textActivated, so the signal is sent by hand as if PO1 had
        // been picked from the list.
        emit orders->textActivated(u8("PO1"));
        ui::setControlText(window.control(u8("模数")), u8("10"));
        ui::setControlText(window.control(u8("作业数")), u8("40"));
        ui::setControlText(window.control(u8("作业员")), u8("张三"));
        ui::setControlText(window.control(u8("生产日期")), u8(date));
    }
};

}  // namespace

// In each stage: a report dated in the confirmed month is refused, naming the month, and changes
// nothing; the next month takes it; a report moved into or out of the month, or deleted from it, is
// refused too.
TEST_F(MonthLockWindowTest, AConfirmedMonthRefusesItsReports)
{
    const QString refusal = closing::closedMonthRefusal(u8("2024-05"));
    ASSERT_TRUE(refusal.contains(u8("2024年5月")));
    for (records::StageKind stage : records::AllStages) {
        const QString table = records::stageTables(stage).reportTable;
        const QString remainder = records::stageTables(stage).orderRemainder;
        SCOPED_TRACE(table.toStdString());
        std::unique_ptr<ui::ReportWindow> window = windowOf(stage);
        const QStringList before = column(u8("po"), remainder);

        // May 20 falls in the confirmed month: the add must be refused with the exact refusal
        // text, store no row and leave PO1's remainder as it was.
        fill(*window, "2024-05-20");
        click(*window, "按钮增加日报");
        EXPECT_EQ(interaction.lastNotice(), refusal);
        EXPECT_TRUE(column(table, u8("Id")).isEmpty());
        EXPECT_EQ(column(u8("po"), remainder), before);

        fill(*window, "2024-06-01");
        click(*window, "按钮增加日报");
        EXPECT_TRUE(interaction.lastWasSuccess()) << interaction.lastNotice().toStdString();
        EXPECT_EQ(column(table, u8("生产日期")), QStringList{u8("2024-06-01")});

        // Moved into May.
        window->chooseRow(0);
        ui::setControlText(window->control(u8("生产日期")), u8("2024-05-31"));
        click(*window, "按钮增加日报");
        EXPECT_EQ(interaction.lastNotice(), refusal);
        EXPECT_EQ(column(table, u8("生产日期")), QStringList{u8("2024-06-01")});

        // A report stored in May (typed in before the check existed) can be neither moved out nor deleted.
        execute(u8("UPDATE %1 SET 生产日期 = '2024-05-02'").arg(table));
        click(*window, "按钮刷新列表");
        window->chooseRow(0);
        ui::setControlText(window->control(u8("生产日期")), u8("2024-06-02"));
        click(*window, "按钮增加日报");
        EXPECT_EQ(interaction.lastNotice(), refusal);
        window->chooseRow(0);
        interaction.notices.clear();
        // With answer set to true the confirmation prompt is answered yes, so the refusal has to
        // come from the month check and not from a declined prompt.
        interaction.answer = true;
        click(*window, "按钮删除日报");
        // The refusal need not be the last notice shown, so any notice carrying it passes.
        EXPECT_TRUE(std::any_of(interaction.notices.begin(), interaction.notices.end(),
                                [&](const auto &n) { return n.message == refusal; }));
        EXPECT_EQ(column(table, u8("生产日期")), QStringList{u8("2024-05-02")});
    }
}
