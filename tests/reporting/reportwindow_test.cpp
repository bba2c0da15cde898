/*
 * Drives the moulding, trimming and inspection report windows against a test database. It checks
 * what a save, modify, delete or 减单 writes to cxrb, cbrb and jcrb, to the remainders in po, to the
 * mould counters and the mould_shots ledger, and to report_stops. The fixture seeds product KXA
 * and orders PO1 and PO2 with 500 left in each stage's column. Helpers type into and read controls
 * by column name and fire the combo-box signals a user's pick would send. The recording
 * interaction's answer, questions and notices script and check the dialogs.
 */
#include "app/programdirectory.h"
#include "output/reportexport.h"
#include "templatelib/templatelibrary.h"
#include "reporting/reportwindow.h"
#include "tests/support/windowtest.h"
#include "text/datetimetext.h"
#include "ui/common/chartpanel.h"
#include "ui/common/reportlist.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QPushButton>
#include <QSettings>
#include <functional>

using namespace varnok;
using records::StageKind;

namespace {

QString u8(const char *text)
{
    return QString::fromUtf8(text);
}

class ReportWindowTest : public test::WindowTest {
protected:
    // KXA's ratings drive the expected figures. 穴数 4 with 成型产能模 100 gives moulding a 标准产能 of 400,
    // while trimming shows 拆边产能 50. Each order starts at 500 in all three remainder columns, so a
    // test can see one stage's column move while the others stay.
    void SetUp() override
    {
        WindowTest::SetUp();
        insert(u8("data_base"), {{u8("产品型号"), u8("KXA")},
                                 {u8("客户名称"), u8("华达")},
                                 {u8("客户料号"), u8("HD-7")},
                                 {u8("材质"), u8("硅胶")},
                                 {u8("尺寸规格"), u8("10x20")},
                                 {u8("穴数"), u8("4")},
                                 {u8("成型产能模"), u8("100")},
                                 {u8("拆边产能"), u8("50")},
                                 {u8("检查产能"), u8("60")},
                                 {u8("成型单价"), u8("0.5")},
                                 {u8("拆边单价"), u8("0.1")},
                                 {u8("检查单价"), u8("0.2")}});
        for (const char *order : {"PO1", "PO2"})
            insert(u8("po"), {{u8("订单号"), u8(order)},
                              {u8("产品型号"), u8("KXA")},
                              {u8("剩余单数"), u8("500")},
                              {u8("拆边余单"), u8("500")},
                              {u8("检查余单"), u8("500")},
                              {u8("是否完成"), u8("否")}});
    }

    static QString shown(const ui::DataWindow &window, const char *column)
    {
        return ui::controlText(window.control(u8(column)));
    }
    static void type(ui::DataWindow &window, const char *column, const char *value)
    {
        ui::setControlText(window.control(u8(column)), u8(value));
    }
    // Setting the edit text does not emit textActivated. The signal a user's pick sends is emitted
    // by hand so the window fills the product fields from the order.
    static void chooseOrder(ui::ReportWindow &window, const char *order)
    {
        auto *orders = qobject_cast<QComboBox *>(window.control(u8("订单号")));
        orders->setEditText(u8(order));
        emit orders->textActivated(u8(order));
    }
    // The same as chooseOrder, but the shift is picked with setCurrentText, because the shift list
    // is chosen from, not typed into.
    static void chooseShift(ui::ReportWindow &window, const char *shift)
    {
        auto *shifts = qobject_cast<QComboBox *>(window.control(u8("班次")));
        shifts->setCurrentText(u8(shift));
        emit shifts->textActivated(u8(shift));
    }
    // Remainder and completion of an order for a stage's column.
    QStringList order(const char *remainderColumn)
    {
        return {column(u8("po"), u8(remainderColumn)).join(u8(",")), column(u8("po"), u8("是否完成")).join(u8(","))};
    }
};

TEST_F(ReportWindowTest, MouldingFillsFromTheOrderAndWorksOutItsFiguresFromTheShots)
{
    ui::MouldingReportWindow window(context());
    EXPECT_EQ(shown(window, "生产日期"), text::plainDateText(QDate::currentDate()));
    chooseOrder(window, "PO1");
    EXPECT_EQ(shown(window, "产品型号"), u8("KXA"));
    EXPECT_EQ(shown(window, "客户名称"), u8("华达"));
    EXPECT_EQ(shown(window, "料号"), u8("HD-7"));
    EXPECT_EQ(shown(window, "模数"), u8("100"));
    EXPECT_EQ(shown(window, "成型单价"), u8("0.5"));
    // 标准产能 = 穴数 × 成型产能模 = 4 × 100 = 400. It follows from the product, not from the order.
    EXPECT_EQ(shown(window, "标准产能"), u8("400"));

    type(window, "缺料", "5");
    type(window, "异物", "3");
    type(window, "除外时间", "30");
    chooseShift(window, "昼");
    // The double-click on 模数 works the figures out in the form before any save: 4 × 100 − 8 = 392
    // pieces and 8 / 392 ≈ 2.04%. The 昼 shift filled 7:30 to 20:00, 660 minutes, less the 30
    // excluded, which leaves 630.
    QTest::mouseDClick(window.control(u8("模数")), Qt::LeftButton);
    EXPECT_EQ(shown(window, "不良总数"), u8("8"));
    EXPECT_EQ(shown(window, "作业数"), u8("392"));
    EXPECT_EQ(shown(window, "不良率"), u8("2.04%"));
    EXPECT_EQ(shown(window, "开始时间"), u8("7:30"));
    EXPECT_EQ(shown(window, "结束时间"), u8("20:00"));
    EXPECT_EQ(shown(window, "总时间"), text::durationText(660));
    EXPECT_EQ(shown(window, "作业工时"), text::durationText(630));

    // The date is typed in the plain Chinese form and must be stored in ISO form.
    type(window, "生产日期", "2024年5月6日");
    click(window, "按钮增加日报");
    EXPECT_EQ(interaction.lastNotice(), u8("添加成型日报成功!"));
    EXPECT_EQ(column(u8("cxrb"), u8("生产日期")), QStringList({u8("2024-05-06")}));
    // 总价 = 392 × 成型单价 0.5 = 196, and the remainder is 500 − 392 = 108 on PO1 only.
    EXPECT_EQ(column(u8("cxrb"), u8("总价")), QStringList({u8("196")}));
    EXPECT_EQ(column(u8("cxrb"), u8("班次")), QStringList({u8("昼")}));
    EXPECT_EQ(order("剩余单数"), QStringList({u8("108,500"), u8("否,否")}));
    // The other stages' remainders are not the moulding report's business.
    EXPECT_EQ(order("拆边余单"), QStringList({u8("500,500"), u8("否,否")}));
}

TEST_F(ReportWindowTest, AMouldingSaveWithoutThePreviewWorksOutTheFiguresAndCountsThemDown)
{
    ui::MouldingReportWindow window(context());
    chooseOrder(window, "PO1");
    type(window, "模数", "50");
    type(window, "缺料", "8");
    chooseShift(window, "昼");
    // With no preview, the save itself works the figures out: 4 × 50 − 8 = 192 pieces and 192 ×
    // 0.5 = 96. The 昼 times come with nothing excluded, which gives 660 minutes of work.
    click(window, "按钮增加日报");
    EXPECT_EQ(interaction.lastNotice(), u8("添加成型日报成功!"));
    EXPECT_EQ(column(u8("cxrb"), u8("作业数")), QStringList({u8("192")}));
    EXPECT_EQ(column(u8("cxrb"), u8("总价")), QStringList({u8("96")}));
    EXPECT_EQ(column(u8("cxrb"), u8("开始时间")), QStringList({u8("7:30")}));
    EXPECT_EQ(column(u8("cxrb"), u8("作业工时")), QStringList({text::durationText(660)}));
    EXPECT_EQ(shown(window, "作业数"), u8("192"));
    EXPECT_EQ(order("剩余单数"), QStringList({u8("308,500"), u8("否,否")}));

    // Figures that cannot be worked out refuse the save and keep what was typed.
    struct Case {
        const char *shots, *defects, *notice;
    } refusals[] = {
        {"", "0", "模数不能为空"},
        {"2", "9", "不良总数大于生产数(穴数×模数)"},
        {"2千", "0", "模数必须是数字，“2千”不是数字"},
    };
    // Each refusal starts a fresh add on PO2, so a wrong save would show as a second cxrb row or a
    // change in PO2's 500. The second case fails because 9 defects are more than the 4 × 2 = 8
    // pieces made.
    for (const Case &c : refusals) {
        SCOPED_TRACE(c.notice);
        click(window, "单选框增加日报");
        chooseOrder(window, "PO2");
        type(window, "模数", c.shots);
        type(window, "缺料", c.defects);
        click(window, "按钮增加日报");
        EXPECT_EQ(interaction.lastNotice(), u8(c.notice));
        EXPECT_EQ(column(u8("cxrb"), u8("Id")).size(), 1);
        EXPECT_EQ(order("剩余单数"), QStringList({u8("308,500"), u8("否,否")}));
        EXPECT_EQ(shown(window, "模数"), u8(c.shots));
    }
}

// While a refusal is shown, another PC updates the same order, waiting at most a second for a lock.
class OtherClerkWhileRefused : public test::RecordingInteraction {
public:
    std::function<void()> whileShown;
    // whileShown runs after the notice is recorded, so the other session's update happens while
    // the refusal would be on screen. If the refused save still held a lock on PO1, that update
    // would hit the one-second lock wait and record an error.
    void notice(const Notice &shown) override
    {
        RecordingInteraction::notice(shown);
        if (whileShown)
            whileShown();
    }
};

TEST_F(ReportWindowTest, ARefusedSaveLocksNothingAndLeavesTheOrderAlone)
{
    OtherClerkWhileRefused refusals;
    app::ConnectionSettings settings = app::ConnectionSettings::defaults();
    settings.remote = database.profile();
    app::AppState refusingState(settings, &refusals);
    // left starts at 400 and drops by one on each refusal, so after each case PO1 must hold the
    // other session's latest write.
    int left = 400;
    QString otherError;
    refusals.whileShown = [&] {
        db::DbSession other = database.connect();
        // The one-second lock wait turns a lock still held by the refusing save into an error, so
        // the test does not hang.
        const bool updated = other.execute(u8("SET SESSION innodb_lock_wait_timeout = 1")) &&
                             other.execute(u8("UPDATE po SET 剩余单数 = '%1' WHERE 订单号 = 'PO1'").arg(--left));
        otherError = updated ? QString() : other.lastError();
    };
    // The window takes refusingState's context so its notices reach this test's recording
    // interaction, which triggers the other session.
    ui::MouldingReportWindow window(refusingState.windowContext());
    struct Case {
        const char *column;
        QString typed;
        QString notice;
    } cases[] = {
        {"缺料", u8("3a"), u8("缺料必须是数字，“3a”不是数字")},
        {"批次", QString(300, QLatin1Char('B')), u8("批次超过 255 个字符")},
        {"模数", QString(), u8("模数不能为空")},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.column);
        chooseOrder(window, "PO1");
        chooseShift(window, "昼");
        ui::setControlText(window.control(u8(c.column)), c.typed);
        click(window, "按钮增加日报");
        EXPECT_EQ(refusals.lastNotice(), c.notice);
        EXPECT_TRUE(otherError.isEmpty()) << otherError.toStdString();
        EXPECT_EQ(column(u8("po"), u8("剩余单数")).value(0), QString::number(left));
        EXPECT_TRUE(column(u8("cxrb"), u8("Id")).isEmpty());
        // Clears the bad value before the next case, but puts 50 back into 模数, so only the next
        // case's column is wrong.
        ui::setControlText(window.control(u8(c.column)), c.column == std::string("模数") ? u8("50") : QString());
    }
}

// Another PC holds a lock the save needs, longer than the save's sessions wait for a lock: every
// try of the save times out at the same statement.
TEST_F(ReportWindowTest, ASaveThatKeepsLosingToALockStopsAtTheLimitHavingStoredNothing)
{
    app::AppEvents events;
    const db::ConnectionProfile profile = database.profile();
    // Every session the window opens waits at most one second for a lock. The holder below keeps
    // its lock through the whole click, so each try the save makes times out instead of blocking
    // the test.
    const app::WindowContext impatient(
        [&] {
            db::DbSession session(profile);
            session.execute(u8("SET SESSION innodb_lock_wait_timeout = 1"));
            return session;
        },
        [&] { return profile.describe(); }, interaction, events);
    struct Case {
        const char *where;
        QString lock;
    } cases[] = {
        // the count-down's locking read of the order
        {"order", u8("SELECT * FROM po WHERE 订单号 = 'PO1' FOR UPDATE")},
        // the report's INSERT, after the order was counted down
        {"report table", u8("SELECT * FROM cxrb FOR UPDATE")},
    };
    ui::MouldingReportWindow window(impatient);
    for (const Case &c : cases) {
        SCOPED_TRACE(c.where);
        db::DbSession holder = database.connect();
        ASSERT_TRUE(holder.beginTransaction());
        // The holder's transaction stays open until the rollback at the end of the case, so its
        // lock lasts through the click.
        ASSERT_TRUE(holder.execute(c.lock)) << holder.lastError().toStdString();
        chooseOrder(window, "PO1");
        type(window, "模数", "50");
        chooseShift(window, "昼");
        click(window, "按钮增加日报");
        EXPECT_EQ(interaction.lastNotice(),
                  u8("添加成型日报失败!\n其他电脑正在同时保存相同的数据，本次保存没有完成，数据没有改变，请再保存一次。"));
        // No count-down and no report. In the second case the order was already counted down
        // before the insert blocked, so this shows the failed try's transaction is rolled back as
        // a whole.
        EXPECT_EQ(order("剩余单数"), QStringList({u8("500,500"), u8("否,否")}));
        EXPECT_TRUE(column(u8("cxrb"), u8("Id")).isEmpty());
        EXPECT_EQ(shown(window, "模数"), u8("50"));
        ASSERT_TRUE(holder.rollback());
    }
    // Once the other PC lets go, the same save is stored and counts the order down once.
    click(window, "按钮增加日报");
    EXPECT_EQ(interaction.lastNotice(), u8("添加成型日报成功!"));
    // 200 = 4 × 50, and 500 − 200 = 300. The earlier failed tries counted nothing down.
    EXPECT_EQ(column(u8("cxrb"), u8("作业数")), QStringList({u8("200")}));
    EXPECT_EQ(order("剩余单数"), QStringList({u8("300,500"), u8("否,否")}));
}

TEST_F(ReportWindowTest, TrimmingWorksOutItsFiguresInTheSaveAndRefusesImpossibleTimes)
{
    ui::TrimmingReportWindow window(context());
    chooseOrder(window, "PO1");
    // Trimming shows 拆边产能 50 as its 标准产能, and 拆边单价 0.1 in the price box named 成型单价.
    EXPECT_EQ(shown(window, "标准产能"), u8("50"));
    EXPECT_EQ(shown(window, "成型单价"), u8("0.1"));
    type(window, "作业数", "388");
    type(window, "缺料", "3");

    struct Case {
        const char *start[2], *end[2];
        bool saved;
        const char *shift;
        qint64 total;
    } cases[] = {
        {{"19", "00"}, {"21", "00"}, false, "", 0},  // 1140 - 1260 - 90 is no time
        {{"20", "00"}, {"7", "30"}, true, "夜", 660},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.start[0]);
        interaction.clear();
        type(window, "开始时", c.start[0]);
        type(window, "开始分", c.start[1]);
        type(window, "结束时", c.end[0]);
        type(window, "结束分", c.end[1]);
        click(window, "按钮增加日报");
        // A refused time must store nothing, move no remainder and keep every box as typed, so the
        // next case can reuse them.
        if (!c.saved) {
            EXPECT_EQ(interaction.lastNotice(), u8("作业时间有误!"));
            EXPECT_TRUE(column(u8("cbrb"), u8("Id")).isEmpty());
            EXPECT_EQ(order("拆边余单"), QStringList({u8("500,500"), u8("否,否")}));
            EXPECT_EQ(shown(window, "作业数"), u8("388"));  // the clerk's input stays
            continue;
        }
        EXPECT_EQ(interaction.lastNotice(), u8("添加拆边日报成功!"));
        EXPECT_EQ(column(u8("cbrb"), u8("班次")), QStringList({u8(c.shift)}));
        EXPECT_EQ(column(u8("cbrb"), u8("总时间")), QStringList({text::durationText(c.total)}));
        EXPECT_EQ(column(u8("cbrb"), u8("不良率")), QStringList({u8("0.77%")}));
        EXPECT_EQ(column(u8("cbrb"), u8("开始时间")), QStringList({u8("20:00")}));
        // 总价 = 388 × 拆边单价 0.1 = 38.8, and the rate is 3 / 388 ≈ 0.77%.
        EXPECT_EQ(column(u8("cbrb"), u8("总价")), QStringList({u8("38.8")}));
        EXPECT_EQ(shown(window, "班次"), u8(c.shift));
    }
    // Only the saved case counted down: 500 − 388 = 112.
    EXPECT_EQ(order("拆边余单"), QStringList({u8("112,500"), u8("否,否")}));
}

TEST_F(ReportWindowTest, SavesCountTheOrderDownOnceAndOnlyForWhatChanged)
{
    ui::InspectionReportWindow window(context());
    type(window, "订单号", "PO1");
    type(window, "作业数", "500");
    click(window, "按钮增加日报");
    EXPECT_EQ(interaction.lastNotice(), u8("添加检查日报成功!"));
    // 500 − 500 = 0 marks PO1 complete.
    EXPECT_EQ(order("检查余单"), QStringList({u8("0,500"), u8("是,否")}));

    // A modify gives the old pieces back first; the added, then the updated report stays chosen.
    EXPECT_EQ(window.mode(), app::EditMode::Modify);
    window.list()->setSelectedRow(0);
    window.chooseRow(0);
    type(window, "作业数", "400");
    click(window, "按钮增加日报");
    EXPECT_EQ(interaction.lastNotice(), u8("更新检查日报成功!"));
    EXPECT_EQ(order("检查余单"), QStringList({u8("100,500"), u8("是,否")}));  // complete stays complete

    click(window, "按钮增加日报");  // unchanged
    EXPECT_EQ(order("检查余单"), QStringList({u8("100,500"), u8("是,否")}));

    type(window, "订单号", "PO2");  // the report was for the other order
    click(window, "按钮增加日报");
    // Moving the report's order gives PO1 its 400 back (100 + 400 = 500) and takes 400 from PO2
    // (500 − 400 = 100). PO1 stays marked complete.
    EXPECT_EQ(order("检查余单"), QStringList({u8("500,100"), u8("是,否")}));

    // A save the server cannot store leaves the order as it was.
    type(window, "作业数", "1");
    // The 批次 text is one the test expects the server to refuse. The failed save must leave both
    // the order and the stored 作业数 400 as they were.
    type(window, "批次", "批\xF0\x9F\x98\x80");
    click(window, "按钮增加日报");
    EXPECT_FALSE(interaction.lastWasSuccess());
    EXPECT_EQ(order("检查余单"), QStringList({u8("500,100"), u8("是,否")}));
    EXPECT_EQ(column(u8("jcrb"), u8("作业数")), QStringList({u8("400")}));

    // "减单" on its own, each press once and only when the clerk says yes; a delete gives back what
    // the report's save took, not what 减单 took.
    type(window, "批次", "B1");
    // Answering no must leave the order untouched, even though the question was asked.
    interaction.answer = false;
    click(window, "按钮减单");
    ASSERT_EQ(interaction.questions.size(), 1);
    EXPECT_EQ(interaction.questions[0].text,
              u8("确定要从订单“PO2”的检查余单中再减去 1 吗？\n现在检查余单为 100，减单后剩余 99。"));
    EXPECT_EQ(order("检查余单"), QStringList({u8("500,100"), u8("是,否")}));
    interaction.answer = true;
    click(window, "按钮减单");
    click(window, "按钮减单");
    // Two yes answers take 1 each, 100 → 99 → 98. The second question already shows the remainder
    // left by the first.
    EXPECT_EQ(order("检查余单"), QStringList({u8("500,98"), u8("是,否")}));
    EXPECT_EQ(interaction.questions.last().text,
              u8("确定要从订单“PO2”的检查余单中再减去 1 吗？\n现在检查余单为 99，减单后剩余 98。"));
    // An order with no po row is refused with a notice before any question is asked.
    type(window, "订单号", "PO7");
    interaction.clear();
    click(window, "按钮减单");
    EXPECT_TRUE(interaction.questions.isEmpty());
    EXPECT_EQ(interaction.lastNotice(), u8("找不到订单号“PO7”，无法减单!"));
    type(window, "订单号", "PO2");
    interaction.clear();
    // The delete gives back the 400 the report's save took, not the 2 that 减单 took: 98 + 400 =
    // 498.
    window.chooseRow(0);
    click(window, "按钮删除日报");
    EXPECT_EQ(interaction.lastNotice(), u8("删除检查日报成功!"));
    EXPECT_TRUE(column(u8("jcrb"), u8("Id")).isEmpty());
    EXPECT_EQ(order("检查余单"), QStringList({u8("500,498"), u8("是,否")}));

    // A report for an order with no po row is still saved.
    click(window, "单选框增加日报");
    type(window, "订单号", "PO9");
    click(window, "按钮增加日报");
    EXPECT_EQ(interaction.lastNotice(), u8("添加检查日报成功!"));
    EXPECT_EQ(column(u8("jcrb"), u8("订单号")), QStringList({u8("PO9")}));
    EXPECT_EQ(order("检查余单"), QStringList({u8("500,498"), u8("是,否")}));
}

TEST_F(ReportWindowTest, NameListsOfferCurrentStaffAndAChosenReportStillNamesWhoLeft)
{
    const QString tomorrow = text::isoDateText(QDate::currentDate().addDays(1));
    const QString today = text::isoDateText(QDate::currentDate());
    // Only 张三, with no date, and 王五, who leaves tomorrow, are offered. A past date in either
    // written form, today's date, or text that is no date all count as gone. 周九 holds another post
    // and is never offered.
    const std::pair<const char *, QString> people[] = {
        {"张三", QString()},  {"李四", u8("2020-01-01")}, {"王五", tomorrow},
        {"赵六", u8("2019年3月1日")}, {"钱七", today}, {"孙八", u8("已离职")},
    };
    for (const auto &[name, left] : people)
        insert(u8("personnel"), {{u8("姓名"), u8(name)}, {u8("岗位"), u8("成型员")}, {u8("离职日期"), left}});
    insert(u8("personnel"), {{u8("姓名"), u8("周九")}, {u8("岗位"), u8("IPQC")}});
    insert(u8("cxrb"), {{u8("作业员"), u8("李四")}, {u8("作业数"), u8("10")}});

    ui::MouldingReportWindow window(context());
    auto *operators = qobject_cast<QComboBox *>(window.control(u8("作业员")));
    // The popup is shown and then hidden so the combo box holds what it offers when dropped down.
    operators->showPopup();
    operators->hidePopup();
    QStringList offered;
    for (int i = 0; i < operators->count(); ++i)
        offered << operators->itemText(i);
    offered.sort();
    EXPECT_EQ(offered, QStringList({u8("张三"), u8("王五")}));

    window.list()->setSelectedRow(0);
    // 李四 left long ago, yet the stored report that names him still shows him once it is chosen.
    window.chooseRow(0);
    EXPECT_EQ(shown(window, "作业员"), u8("李四"));
}

TEST_F(ReportWindowTest, AChosenReportShowsItsClockTimesAgain)
{
    // A night report stored as clock text. Choosing it must split 20:00 and 7:30 back into the
    // four hour and minute boxes, with the minutes kept as "00".
    insert(u8("cxrb"), {{u8("开始时间"), u8("20:00")}, {u8("结束时间"), u8("7:30")}, {u8("作业数"), u8("12")}});
    ui::MouldingReportWindow window(context());
    window.list()->setSelectedRow(0);
    window.chooseRow(0);
    EXPECT_EQ(window.mode(), app::EditMode::Modify);
    EXPECT_EQ(QStringList({shown(window, "开始时"), shown(window, "开始分"), shown(window, "结束时"),
                           shown(window, "结束分"), shown(window, "作业数")}),
              QStringList({u8("20"), u8("00"), u8("7"), u8("30"), u8("12")}));

    auto *stops = qobject_cast<QComboBox *>(window.control(u8("停机")));
    auto *causes = qobject_cast<QComboBox *>(window.control(u8("原因")));
    stops->setCurrentIndex(1);
    causes->setCurrentIndex(1);
    // With the second entry of both boxes picked, 除外原因 is composed as count, 次, code: here 2次B.
    emit causes->textActivated(causes->currentText());
    EXPECT_EQ(shown(window, "除外原因"), u8("2次B"));
}

// The plant's share of life left comes from the settings file.
TEST_F(ReportWindowTest, AMouldingSaveWarnsAtThePlantsOwnLifeShare)
{
    {
        // The inner block closes the QSettings, which writes the value to the ini file before the
        // window reads it.
        QSettings ini(app::programFile(u8("varnok.ini")), QSettings::IniFormat);
        ini.setValue(u8("mould/lifeLeftPercent"), 20);
    }
    // 800 used of 1000, plus 50 shots, leaves 150. That is below 20% of 1000 = 200, so one warning
    // follows the success notice.
    insert(u8("mould"), {{u8("模具型号"), u8("MA")},
                         {u8("预生产模数"), u8("1000")},
                         {u8("已生产模数"), u8("800")},
                         {u8("生产型号1"), u8("KXA")}});
    ui::MouldingReportWindow window(context());
    chooseOrder(window, "PO1");
    chooseShift(window, "昼");
    type(window, "模数", "50");
    click(window, "按钮增加日报");
    ASSERT_EQ(interaction.lastNotice(), u8("添加成型日报成功!"));
    ASSERT_EQ(interaction.messages.size(), 1);
    EXPECT_TRUE(interaction.messages.last().text.startsWith(u8("模具“MA”：余生产模数 150，低于预生产模数 1000 的 20%。")))
        << interaction.messages.last().text.toStdString();
}

class ReportSearchTest : public ReportWindowTest {
protected:
    void SetUp() override
    {
        ReportWindowTest::SetUp();
        // Four trimming rows that differ in date, model, operator and shift, so each tick can be
        // seen to narrow the list.
        struct Row {
            const char *day, *model, *worker, *shift;
        } rows[] = {
            {"2024-05-01", "KXA", "张三", "昼"},
            {"2024-05-02", "KXA", "李四", "夜"},
            {"2024-05-03", "KXB", "张三", "夜"},
            {"2024-05-09", "KXA", "张三", "夜"},
        };
        for (const Row &r : rows)
            insert(u8("cbrb"), {{u8("生产日期"), u8(r.day)},
                                {u8("产品型号"), u8(r.model)},
                                {u8("作业员"), u8(r.worker)},
                                {u8("班次"), u8(r.shift)}});
    }
    // Despite its name, collects column 1 of each list row, which the cases compare with dates.
    static QStringList ids(const ui::ReportWindow &window)
    {
        QStringList texts;
        for (int row = 0; row < window.list()->rowCount(); ++row)
            texts << window.list()->cellText(row, 1);
        return texts;
    }
};

TEST_F(ReportSearchTest, TicksAndTextsNarrowTheListOrSayWhatIsMissing)
{
    ui::TrimmingReportWindow window(context());
    struct Case {
        bool date, model, worker, shift;
        const char *from, *to, *modelText, *workerText;
        QStringList days;
        const char *message;
    } cases[] = {
        {false, false, false, true, "", "", "", "", {u8("2024-05-02"), u8("2024-05-03"), u8("2024-05-09")}, ""},
        {true,
         false,
         false,
         false,
         "2024-05-01",
         "2024-05-03",
         "",
         "",
         {u8("2024-05-01"), u8("2024-05-02"), u8("2024-05-03")},
         ""},
        {true, true, true, true, "2024-05-01", "2024-05-31", "KXA", "张三", {u8("2024-05-09")}, ""},
        {false, true, true, false, "", "", "KXA", "", {}, "请输入要搜索的型号和操作员！"},
        {false, true, false, true, "", "", "", "", {}, "请输入要搜索的型号和班次000！"},
        {false, false, false, false, "", "", "", "", {}, "请选择要搜索的类型！"},
        {true, false, false, false, "2024-05-09", "2024-05-01", "", "", {}, ""},
        {false, true, false, false, "", "", "KX'A", "", {}, ""},  // a quote is only text
    };
    // A refused search leaves the list empty. A reversed date range and a model with a quote are
    // not refused; they simply find nothing.
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.modelText) + c.from + c.message);
        // A refresh restores all four rows before each case, so no case sees the list a previous
        // search left.
        click(window, "按钮刷新列表");
        interaction.clear();
        find<QCheckBox>(window, "选择框日期")->setChecked(c.date);
        find<QCheckBox>(window, "选择框型号")->setChecked(c.model);
        find<QCheckBox>(window, "选择框操作员")->setChecked(c.worker);
        find<QCheckBox>(window, "选择框班次")->setChecked(c.shift);
        if (*c.from) {
            find<QDateEdit>(window, "日期框开始日期")->setDate(QDate::fromString(u8(c.from), Qt::ISODate));
            find<QDateEdit>(window, "日期框结束日期")->setDate(QDate::fromString(u8(c.to), Qt::ISODate));
        }
        find<QLineEdit>(window, "编辑框型号")->setText(u8(c.modelText));
        find<QLineEdit>(window, "编辑框操作员")->setText(u8(c.workerText));
        // The shift search box is set to 夜 in every case. For the case that ticks model and shift
        // with no model text it is cleared too, so both texts are missing.
        find<QComboBox>(window, "组合框班次搜")->setCurrentText(u8("夜"));
        if (!*c.modelText && c.shift && c.model)
            find<QComboBox>(window, "组合框班次搜")->setCurrentIndex(-1);
        click(window, "按钮_搜索日报");
        EXPECT_EQ(ids(window), c.days);
        if (*c.message) {
            ASSERT_EQ(interaction.messages.size(), 1);
            EXPECT_EQ(interaction.messages[0].text, u8(c.message));
            EXPECT_EQ(interaction.messages[0].icon, app::Interaction::Icon::Critical);
        } else {
            EXPECT_TRUE(interaction.messages.isEmpty());
        }
    }
}

class ReportAnalysisTest : public ReportWindowTest {
protected:
    void SetUp() override
    {
        ReportWindowTest::SetUp();
        // Each table gets model A twice (300 and 350, standard 40) and B once (900, standard 10),
        // so the merged bars are A 650 and B 900.
        for (const char *table : {"cxrb", "cbrb"}) {
            for (const char *pieces : {"300", "350"})
                insert(u8(table), {{u8("生产日期"), u8("2024-05-02")},
                                   {u8("产品型号"), u8("A")},
                                   {u8("标准产能"), u8("40")},
                                   {u8("作业数"), u8(pieces)}});
            insert(u8(table), {{u8("生产日期"), u8("2024-05-02")},
                               {u8("产品型号"), u8("B")},
                               {u8("标准产能"), u8("10")},
                               {u8("作业数"), u8("900")}});
        }
    }
    static void searchDays(ui::ReportWindow &window, bool byDate, int from, int to)
    {
        find<QCheckBox>(window, "选择框日期")->setChecked(byDate);
        find<QDateEdit>(window, "日期框开始日期")->setDate(QDate(2024, 5, from));
        find<QDateEdit>(window, "日期框结束日期")->setDate(QDate(2024, 5, to));
    }
};

TEST_F(ReportAnalysisTest, BarsPerModelOverTheSearchedDays)
{
    // Standards for 1 to 3 May: moulding A (40 + 40) × 2 × 11 = 1760 and B 10 × 2 × 11 = 220;
    // trimming 80 × 2 = 160 and 10 × 2 = 20. An unticked date or a one-day range gives zero bars
    // of standard.
    struct Case {
        StageKind stage;
        bool byDate;
        int from, to;
        QList<double> standard;
        const char *title, *actualName;
    } cases[] = {
        {StageKind::Moulding, true, 1, 3, {1760, 220}, "成型日报分析", "实际生产数"},
        {StageKind::Trimming, true, 1, 3, {160, 20}, "拆边日报分析", "实际拆边数"},
        {StageKind::Moulding, false, 1, 3, {0, 0}, "成型日报分析", "实际生产数"},
        {StageKind::Trimming, true, 2, 2, {0, 0}, "拆边日报分析", "实际拆边数"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.title);
        std::unique_ptr<ui::ReportWindow> window;
        if (c.stage == StageKind::Moulding)
            window = std::make_unique<ui::MouldingReportWindow>(context());
        else
            window = std::make_unique<ui::TrimmingReportWindow>(context());
        // The window is shown so that isVisible can report the chart and its close button; a
        // widget counts as visible only when its window is shown.
        window->show();
        searchDays(*window, c.byDate, c.from, c.to);
        click(*window, "按钮分析");
        EXPECT_EQ(window->windowTitle(), u8(c.title));
        ui::ChartPanel *chart = window->analysisChart();
        EXPECT_TRUE(chart->isVisible());
        EXPECT_TRUE(find<QPushButton>(*window, "超级按钮3")->isVisible());
        const ui::ChartData &data = chart->chartData();
        EXPECT_EQ(data.categories, QStringList({u8("A"), u8("B")}));
        ASSERT_EQ(data.series.size(), 2);
        EXPECT_EQ(data.series[0].name, u8("标准产能"));
        EXPECT_EQ(data.series[0].values, c.standard);
        EXPECT_EQ(data.series[1].name, u8(c.actualName));
        EXPECT_EQ(data.series[1].values, QList<double>({650, 900}));
        // Trimming's maximum is the largest summed capacity: the axis still reaches every bar.
        EXPECT_EQ(data.maximum.has_value(), c.stage != StageKind::Moulding);

        // 超级按钮3 hides the chart again and leaves the title as the analysis set it.
        click(*window, "超级按钮3");
        EXPECT_FALSE(chart->isVisible());
        EXPECT_EQ(window->windowTitle(), u8(c.title));
    }
}

TEST_F(ReportAnalysisTest, AMergedRowIsNoReportToChangeUntilTheListIsReadAgain)
{
    ui::MouldingReportWindow window(context());
    window.list()->setSelectedRow(0);
    window.chooseRow(0);
    ASSERT_EQ(window.mode(), app::EditMode::Modify);
    // Analysis replaces the list with merged rows, one per model; column 30 of A holds the summed
    // 650.
    click(window, "按钮分析");
    EXPECT_EQ(window.list()->rowCount(), 2);
    EXPECT_EQ(window.list()->cellText(0, 30), u8("650"));

    type(window, "作业数", "");
    window.list()->setSelectedRow(0);
    // A merged row is no stored report. Choosing it drops the window back to adding and leaves 作业数
    // empty instead of loading the sum.
    window.chooseRow(0);
    EXPECT_EQ(window.mode(), app::EditMode::Add);
    EXPECT_EQ(shown(window, "作业数"), QString());  // the sums were not loaded

    // Refreshing reads the three stored reports again, and choosing the second loads it as a
    // report to modify.
    click(window, "按钮刷新列表");
    EXPECT_EQ(window.list()->rowCount(), 3);
    window.chooseRow(1);
    EXPECT_EQ(window.mode(), app::EditMode::Modify);
    EXPECT_EQ(shown(window, "作业数"), u8("350"));
    // The stored rows are unchanged by the merged view.
    EXPECT_EQ(column(u8("cxrb"), u8("作业数")), QStringList({u8("300"), u8("350"), u8("900")}));
}

TEST_F(ReportWindowTest, TrimmingExportsItsListWithTheSuccessNotice)
{
    // The export needs the template library file in the program directory.
    ASSERT_TRUE(templates::ensureLibraryFile(app::programDirectory()));
    insert(u8("cbrb"), {{u8("机台号"), u8("1号机")}});
    ui::TrimmingReportWindow window(context());
    click(window, "按钮导出报表");
    EXPECT_EQ(interaction.lastNotice(), u8("导出成功!"));
    EXPECT_TRUE(interaction.lastWasSuccess());
    EXPECT_EQ(interaction.notices.last().secondLine,
              u8("文件已保存到：") + QDir(output::exportFolder()).filePath(output::DailyReportFileName));
    EXPECT_TRUE(QFile::exists(QDir(output::exportFolder()).filePath(output::DailyReportFileName)));
}

}  // namespace

// The shots of a moulding report go on its mould: saved, modified, moved to another mould, refused
// for a scrapped one, given back on delete; 已生产模数 and 余生产模数 follow the ledger.
TEST_F(ReportWindowTest, AMouldingReportCountsItsShotsOnTheMouldItNames)
{
    // Three moulds make KXA; MX is scrapped and so must never be offered or counted.
    for (const auto &[name, status] : {std::pair{"MA", ""}, std::pair{"MB", ""}, std::pair{"MX", "报废"}})
        insert(u8("mould"), {{u8("模具型号"), u8(name)},
                             {u8("预生产模数"), u8("1000")},
                             {u8("已生产模数"), u8("0")},
                             {u8("生产型号1"), u8("KXA")},
                             {u8("模具状态"), u8(status)}});
    // Joins 已生产模数 and then 余生产模数 of the three moulds. 余生产模数 stays empty on a mould until a save
    // counts shots on it.
    const auto counters = [this] {
        return column(u8("mould"), u8("已生产模数")).join(u8(",")) + u8("|") +
               column(u8("mould"), u8("余生产模数")).join(u8(","));
    };
    ui::MouldingReportWindow window(context());
    auto *moulds = find<QComboBox>(window, "组合框模具");
    ASSERT_NE(moulds, nullptr);
    chooseOrder(window, "PO1");
    // Two moulds make KXA and are not scrapped: the clerk chooses; the scrapped one is not offered.
    QStringList offered;
    for (int i = 0; i < moulds->count(); ++i)
        offered << moulds->itemText(i);
    EXPECT_EQ(offered, QStringList({u8("(不指定模具)"), u8("MA"), u8("MB")}));
    moulds->setCurrentIndex(1);
    type(window, "模数", "50");
    chooseShift(window, "昼");
    click(window, "按钮增加日报");
    ASSERT_EQ(interaction.lastNotice(), u8("添加成型日报成功!"));
    // MA: 0 + 50 = 50 used and 1000 − 50 = 950 left; MB and MX untouched.
    EXPECT_EQ(counters(), u8("50,0,0|950,,"));
    // The list names the mould, last.
    const int mouldColumn = window.list()->columnCount() - 1;
    EXPECT_EQ(window.list()->listModel()->headers().value(mouldColumn), u8("模具"));
    EXPECT_EQ(window.list()->cellText(0, mouldColumn), u8("MA"));

    // Modified: the chosen report shows its mould; other shots on the other mould move both counters.
    window.chooseRow(0);
    EXPECT_EQ(moulds->currentText(), u8("MA"));
    moulds->setCurrentIndex(moulds->findText(u8("MB")));
    type(window, "模数", "60");
    click(window, "按钮增加日报");
    ASSERT_EQ(interaction.lastNotice(), u8("更新成型日报成功!"));
    // Moving to MB with 60 gives MA its 50 back (0 used, 1000 left) and counts 60 on MB (940
    // left).
    EXPECT_EQ(counters(), u8("0,60,0|1000,940,"));

    // A mould scrapped since the form offered it refuses the save, and nothing moves.
    execute(u8("UPDATE mould SET 模具状态 = '报废' WHERE 模具型号 = 'MB'"));
    type(window, "模数", "70");
    click(window, "按钮增加日报");
    EXPECT_EQ(interaction.lastNotice(), u8("模具“MB”已报废，不能记录模数!"));
    EXPECT_EQ(counters(), u8("0,60,0|1000,940,"));
    EXPECT_EQ(column(u8("cxrb"), u8("模数")), QStringList({u8("60")}));
    // MB is unscrapped again so the next steps can move its shots off it.
    execute(u8("UPDATE mould SET 模具状态 = '' WHERE 模具型号 = 'MB'"));

    // Saved without a mould: nothing counted, and the list says so.
    moulds->setCurrentIndex(0);
    click(window, "按钮增加日报");
    ASSERT_EQ(interaction.lastNotice(), u8("更新成型日报成功!"));
    // With no mould chosen, MB gets its 60 back, and the list shows the placeholder in the mould
    // column.
    EXPECT_EQ(counters(), u8("0,0,0|1000,1000,"));
    EXPECT_EQ(window.list()->cellText(0, mouldColumn), u8("(未指定)"));

    window.chooseRow(0);
    interaction.answer = true;
    click(window, "按钮删除日报");
    EXPECT_EQ(counters(), u8("0,0,0|1000,1000,"));
    // The report has no mould now, so deleting it changes no counter and leaves mould_shots empty.
    EXPECT_EQ(column(u8("mould_shots"), u8("Id")), QStringList());
}

// The list and its search read each report's mould with the rows: its name, "(未指定)" without a
// ledger row of this report table or with the mould gone.
TEST_F(ReportWindowTest, TheMouldingListAndItsSearchNameEachReportsMould)
{
    insert(u8("mould"), {{u8("模具型号"), u8("MA")}, {u8("生产型号1"), u8("KXA")}});
    for (const char *shift : {"昼", "夜", "昼"})
        insert(u8("cxrb"), {{u8("生产日期"), u8("2024-05-02")}, {u8("产品型号"), u8("KXA")}, {u8("班次"), u8(shift)}});
    // Three ledger rows. Report 1 of cxrb is on mould 1 (MA). Report 2 is on mould id 99, which
    // has no mould row. The row for id 3 belongs to cbrb. So only report 1 can name a mould.
    execute(u8("INSERT INTO mould_shots (模具Id, 来源, 报表, 报表Id, 班次, 模数) VALUES "
               "(1, '日报', 'cxrb', 1, '夜', 10), (99, '日报', 'cxrb', 2, '昼', 10), (1, '日报', 'cbrb', 3, '昼', 10)"));
    ui::MouldingReportWindow window(context());
    const int mouldColumn = window.list()->columnCount() - 1;
    const auto moulds = [&] {
        QStringList names;
        for (int row = 0; row < window.list()->rowCount(); ++row)
            names << window.list()->cellText(row, 0) + u8(":") + window.list()->cellText(row, mouldColumn);
        return names;
    };
    EXPECT_EQ(moulds(), QStringList({u8("1:MA"), u8("2:(未指定)"), u8("3:(未指定)")}));
    // The search's shift is the report's, not its ledger row's.
    find<QCheckBox>(window, "选择框班次")->setChecked(true);
    find<QComboBox>(window, "组合框班次搜")->setCurrentText(u8("昼"));
    click(window, "按钮_搜索日报");
    // Report 1's ledger row says 夜 while the report says 昼, and it still matches the 昼 search;
    // report 2, a 夜 report, drops out.
    EXPECT_EQ(moulds(), QStringList({u8("1:MA"), u8("3:(未指定)")}));
}

// Of several moulds, the one the product names is offered first; a save that makes it cross the life
// threshold says so once, after the save.
TEST_F(ReportWindowTest, AMouldingSaveThatWearsItsMouldPastTheThresholdSaysSo)
{
    for (const char *name : {"MA", "MB"})
        insert(u8("mould"), {{u8("模具型号"), u8(name)},
                             {u8("预生产模数"), u8("1000")},
                             {u8("已生产模数"), u8("850")},
                             {u8("生产型号1"), u8("KXA")}});
    // Both moulds are at 850 of 1000. Naming MB on the product makes the form pick MB even though
    // MA comes first.
    execute(u8("UPDATE data_base SET 模具编号 = 'MB' WHERE 产品型号 = 'KXA'"));
    ui::MouldingReportWindow window(context());
    chooseOrder(window, "PO1");
    EXPECT_EQ(find<QComboBox>(window, "组合框模具")->currentText(), u8("MB"));
    chooseShift(window, "昼");
    type(window, "模数", "50");
    click(window, "按钮增加日报");
    ASSERT_EQ(interaction.lastNotice(), u8("添加成型日报成功!"));
    EXPECT_TRUE(interaction.messages.isEmpty());  // 100 left: not below a tenth yet

    window.chooseRow(0);
    type(window, "模数", "51");
    click(window, "按钮增加日报");
    ASSERT_EQ(interaction.lastNotice(), u8("更新成型日报成功!"));
    ASSERT_EQ(interaction.messages.size(), 1);
    EXPECT_EQ(interaction.messages.last().title, u8("模具预警"));
    // 51 shots leave 1000 − 850 − 51 = 99, below a tenth (100), so the update warns once.
    EXPECT_TRUE(interaction.messages.last().text.startsWith(u8("模具“MB”：余生产模数 99，低于预生产模数 1000 的 10%。")))
        << interaction.messages.last().text.toStdString();

    // Already warned: the next save says nothing more.
    type(window, "模数", "60");
    click(window, "按钮增加日报");
    ASSERT_EQ(interaction.lastNotice(), u8("更新成型日报成功!"));
    EXPECT_EQ(interaction.messages.size(), 1);
    // 60 shots leave 90, still below the tenth, yet no second warning. MB reads 850 + 60 = 910
    // because the update replaces the 51 instead of adding to it.
    EXPECT_EQ(column(u8("mould"), u8("已生产模数")), QStringList({u8("850"), u8("910")}));
}

TEST_F(ReportWindowTest, TheStopIsRecordedWithTheReportAndGoesWithIt)
{
    // "停机"/"原因" compose 除外原因; the stop is its own row, written by the save's transaction.
    const auto stops = [this] {
        return QStringList{column(u8("report_stops"), u8("报表")).join(u8(",")),
                           column(u8("report_stops"), u8("原因代码")).join(u8(",")),
                           column(u8("report_stops"), u8("分钟")).join(u8(","))};
    };
    ui::TrimmingReportWindow window(context());
    type(window, "订单号", "PO1");
    type(window, "作业数", "100");
    type(window, "除外时间", "30");
    // 除外原因 typed as count, 次, code: the stop row keeps the code B and the 30 minutes of 除外时间.
    type(window, "除外原因", "2次B");
    click(window, "按钮增加日报");
    ASSERT_EQ(interaction.lastNotice(), u8("添加拆边日报成功!"));
    const QString id = column(u8("cbrb"), u8("Id")).value(0);
    EXPECT_EQ(column(u8("report_stops"), u8("报表Id")), QStringList({id}));
    EXPECT_EQ(stops(), QStringList({u8("cbrb"), u8("B"), u8("30")}));

    // A modify that changes only the minutes keeps the reason it stored.
    window.list()->setSelectedRow(0);
    window.chooseRow(0);
    type(window, "除外时间", "45");
    click(window, "按钮增加日报");
    ASSERT_EQ(interaction.lastNotice(), u8("更新拆边日报成功!"));
    EXPECT_EQ(stops(), QStringList({u8("cbrb"), u8("B"), u8("45")}));

    // A save that fails leaves the stop as it was.
    type(window, "除外原因", "3次C");
    // Same 批次 text the server refuses. The new reason C must not reach report_stops.
    type(window, "批次", "批\xF0\x9F\x98\x80");
    click(window, "按钮增加日报");
    EXPECT_FALSE(interaction.lastWasSuccess());
    EXPECT_EQ(stops(), QStringList({u8("cbrb"), u8("B"), u8("45")}));

    type(window, "批次", "B1");
    interaction.answer = true;
    click(window, "按钮删除日报");
    EXPECT_TRUE(column(u8("cbrb"), u8("Id")).isEmpty());
    // With no rows left, each join is empty, so all three strings are empty.
    EXPECT_EQ(stops(), QStringList({u8(""), u8(""), u8("")}));
}

TEST_F(ReportWindowTest, TheCauseOffersThePlantsReasonCodes)
{
    // Shows the popup, reads every item while the list is open, and checks each item fits the
    // view's width. It hides the popup again before returning what was offered.
    const auto offered = [](QComboBox *causes) {
        causes->showPopup();  // the list is read as it drops down
        QStringList items;
        for (int i = 0; i < causes->count(); ++i) {
            items << causes->itemText(i);
            // Each name shows whole in the list, however narrow the box.
            EXPECT_GE(causes->view()->viewport()->width(),
                      causes->view()->fontMetrics().horizontalAdvance(items.last()) + 8)
                << items.last().toStdString();
        }
        causes->hidePopup();
        return items;
    };
    ui::MouldingReportWindow window(context());
    auto *causes = qobject_cast<QComboBox *>(window.control(u8("原因")));
    ASSERT_NE(causes, nullptr);
    // The reasons of the plant's report form, by code and name.
    const QStringList form = {u8("A 待料（混料）"), u8("B 待料（切料）"), u8("C 试模"),         u8("D 换模"),
                              u8("E 清洗模"),       u8("F 产品异常处理"), u8("G 机台异常处理"), u8("H 其它")};
    EXPECT_EQ(offered(causes), form);
    auto *stops = qobject_cast<QComboBox *>(window.control(u8("停机")));
    stops->setCurrentIndex(1);
    causes->setCurrentIndex(4);
    emit causes->textActivated(causes->currentText());
    // Index 4 is E, and the second stop entry gives the count 2.
    EXPECT_EQ(shown(window, "除外原因"), u8("2次E"));  // stored by its code, as always

    // A reason added since the window opened can be chosen; the report stores its code.
    execute(u8("INSERT INTO stop_reasons (代码, 名称, 类别, 计入计划时间) VALUES ('HM', '换模时间', '换模', 1)"));
    // A reason inserted after the window opened shows at the next drop-down, after the eight of
    // the form.
    EXPECT_EQ(offered(causes), QStringList(form) << u8("HM 换模时间"));
    stops->setCurrentIndex(0);
    causes->setCurrentIndex(8);
    emit causes->textActivated(causes->currentText());
    // Index 0 of 停机 gives the count 1, and the new reason is stored by its code HM.
    EXPECT_EQ(shown(window, "除外原因"), u8("1次HM"));
    chooseOrder(window, "PO1");
    type(window, "作业数", "100");
    type(window, "除外时间", "20");
    click(window, "按钮增加日报");
    ASSERT_EQ(interaction.lastNotice(), u8("添加成型日报成功!"));
    EXPECT_EQ(column(u8("cxrb"), u8("除外原因")), QStringList({u8("1次HM")}));
    EXPECT_EQ(column(u8("report_stops"), u8("原因代码")), QStringList({u8("HM")}));

    // No reasons stored: the four letters stand in.
    execute(u8("DELETE FROM stop_reasons"));
    EXPECT_EQ(offered(causes), QStringList({u8("A"), u8("B"), u8("C"), u8("D")}));
}

namespace {

// Builds the window for a stage. Inspection falls through to the final return, which also serves
// any other value.
std::unique_ptr<ui::ReportWindow> reportWindow(StageKind stage, const app::WindowContext &context)
{
    switch (stage) {
    case StageKind::Moulding:
        return std::make_unique<ui::MouldingReportWindow>(context);
    case StageKind::Trimming:
        return std::make_unique<ui::TrimmingReportWindow>(context);
    case StageKind::Inspection:
        break;
    }
    return std::make_unique<ui::InspectionReportWindow>(context);
}

}  // namespace

// A second press after an add changes nothing; a delete gives the order its pieces back, and the
// mould its shots, in every stage.
TEST_F(ReportWindowTest, ASecondPressSavesOnceAndADeleteGivesEverythingBack)
{
    insert(u8("mould"), {{u8("模具型号"), u8("MA")}, {u8("预生产模数"), u8("1000")}, {u8("已生产模数"), u8("0")},
                         {u8("生产型号1"), u8("KXA")}});
    struct Case {
        StageKind stage;
        const char *table, *remainder, *noun;
        const char *left;  // after the report
    } cases[] = {
        {StageKind::Moulding, "cxrb", "剩余单数", "成型日报", "300"},
        {StageKind::Trimming, "cbrb", "拆边余单", "拆边日报", "400"},
        {StageKind::Inspection, "jcrb", "检查余单", "检查日报", "400"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.table);
        std::unique_ptr<ui::ReportWindow> window = reportWindow(c.stage, context());
        chooseOrder(*window, "PO1");
        chooseShift(*window, "昼");
        type(*window, "模数", "50");
        type(*window, "作业数", "100");  // moulding works its own out: 4 × 50
        // The first press adds. The window then stays on the new report, so the next two presses
        // update it without taking any more from the order.
        for (const char *notice : {"添加", "更新", "更新"}) {
            click(*window, "按钮增加日报");
            EXPECT_EQ(interaction.lastNotice(), u8(notice) + u8(c.noun) + u8("成功!"));
        }
        EXPECT_EQ(column(u8(c.table), u8("Id")).size(), 1);
        // Moulding took 4 × 50 = 200 (300 left); trimming and inspection took the typed 100 (400
        // left).
        EXPECT_EQ(order(c.remainder), QStringList({u8(c.left) + u8(",500"), u8("否,否")}));
        if (c.stage == StageKind::Moulding) {
            // MA is the only mould, so the moulding save counts its 50 shots there.
            EXPECT_EQ(column(u8("mould"), u8("已生产模数")), QStringList({u8("50")}));
        }

        interaction.answer = true;
        click(*window, "按钮删除日报");
        EXPECT_EQ(interaction.lastNotice(), u8("删除") + u8(c.noun) + u8("成功!"));
        EXPECT_TRUE(column(u8(c.table), u8("Id")).isEmpty());
        EXPECT_EQ(order(c.remainder), QStringList({u8("500,500"), u8("否,否")}));
        // Only moulding counts shots, so after the delete the mould is back at 0 for every stage.
        EXPECT_EQ(column(u8("mould"), u8("已生产模数")), QStringList({u8("0")}));
        EXPECT_TRUE(column(u8("mould_shots"), u8("Id")).isEmpty());
    }
}

// A report repeating the date, shift, machine, operator and order of a stored one asks first; the
// delete question names the row.
TEST_F(ReportWindowTest, AReportOfAShiftAlreadyReportedAsksFirst)
{
    ui::TrimmingReportWindow window(context());
    type(window, "生产日期", "2026-12-12");
    type(window, "机台号", "1号机");
    type(window, "作业员", "张三");
    chooseOrder(window, "PO1");
    chooseShift(window, "昼");
    type(window, "作业数", "100");
    click(window, "按钮增加日报");
    ASSERT_EQ(interaction.lastNotice(), u8("添加拆边日报成功!"));
    const QString id = column(u8("cbrb"), u8("Id")).value(0);
    EXPECT_TRUE(interaction.questions.isEmpty());

    // Back to adding with the same boxes, so the next save repeats the stored report's date,
    // shift, machine, operator and order.
    click(window, "单选框增加日报");
    for (const bool answer : {false, true}) {
        interaction.clear();
        interaction.answer = answer;
        click(window, "按钮增加日报");
        ASSERT_EQ(interaction.questions.size(), 1);
        EXPECT_EQ(interaction.questions[0].title, u8("同班次已有日报"));
        EXPECT_EQ(interaction.questions[0].text,
                  u8("2026-12-12 昼班、机台 1号机、作业员 张三、订单 PO1 已有日报（ID %1）。\n确定还要保存这份日报吗？")
                      .arg(id));
        EXPECT_EQ(column(u8("cbrb"), u8("Id")).size(), answer ? 2 : 1);
        // No keeps one report and 400 left. Yes adds a second report and takes another 100,
        // leaving 300.
        EXPECT_EQ(order("拆边余单"), QStringList({answer ? u8("300,500") : u8("400,500"), u8("否,否")}));
    }

    interaction.clear();
    interaction.answer = false;
    click(window, "按钮删除日报");
    ASSERT_EQ(interaction.questions.size(), 1);
    // The delete question names the second report, the one the window stays on after its add, with
    // its date, shift, machine, operator and 作业数.
    EXPECT_EQ(interaction.questions[0].text,
              u8("确定要删除这一行吗？\nID %1，生产日期 2026-12-12，班次 昼，机台号 1号机，作业员 张三，作业数 100")
                  .arg(column(u8("cbrb"), u8("Id")).value(1)));
}

// 穴数 and 模数 are whole numbers in range, refused by name otherwise, so the report, the order's
// count-down and the mould's ledger always agree.
TEST_F(ReportWindowTest, ShotsAndCavitiesAreWholeNumbersInRange)
{
    insert(u8("mould"), {{u8("模具型号"), u8("MA")}, {u8("已生产模数"), u8("0")}, {u8("生产型号1"), u8("KXA")}});
    struct Case {
        const char *cavities, *shots, *notice;
    } cases[] = {
        {"48", "120.5", "模数必须是 0 到 100000 之间的整数（现在是“120.5”）"},
        {"-1", "-7", "穴数必须是 1 到 10000 之间的整数（现在是“-1”）"},
        {"4", "-7", "模数必须是 0 到 100000 之间的整数（现在是“-7”）"},
        {"4", "12345678901234567890", "模数必须是 0 到 100000 之间的整数（现在是“12345678901234567890”）"},
        {"0", "50", "穴数必须是 1 到 10000 之间的整数（现在是“0”）"},
        {"", "50", "穴数不能为空"},
    };
    ui::MouldingReportWindow window(context());
    chooseOrder(window, "PO1");
    chooseShift(window, "昼");
    // Each refusal names the field and the value as typed, a 20-digit number included. Nothing
    // reaches cxrb, the order or the mould ledger, and the typed 模数 stays.
    for (const Case &c : cases) {
        SCOPED_TRACE(c.notice);
        type(window, "穴数", c.cavities);
        type(window, "模数", c.shots);
        click(window, "按钮增加日报");
        EXPECT_EQ(interaction.lastNotice(), u8(c.notice));
        EXPECT_TRUE(column(u8("cxrb"), u8("Id")).isEmpty());
        EXPECT_EQ(order("剩余单数"), QStringList({u8("500,500"), u8("否,否")}));
        EXPECT_EQ(column(u8("mould"), u8("已生产模数")), QStringList({u8("0")}));
        EXPECT_EQ(shown(window, "模数"), u8(c.shots));
    }
    type(window, "穴数", "4");
    type(window, "模数", "50");
    click(window, "按钮增加日报");
    ASSERT_EQ(interaction.lastNotice(), u8("添加成型日报成功!"));
    // Whole numbers in range save: 4 × 50 = 200 pieces, 500 − 200 = 300 left, and 50 shots on MA.
    EXPECT_EQ(column(u8("cxrb"), u8("作业数")), QStringList({u8("200")}));
    EXPECT_EQ(order("剩余单数"), QStringList({u8("300,500"), u8("否,否")}));
    EXPECT_EQ(column(u8("mould"), u8("已生产模数")), QStringList({u8("50")}));
}

// A mould scrapped after the report: the report still names it, and a change of another field keeps
// its shots and its ledger row.
TEST_F(ReportWindowTest, AModifyKeepsTheShotsOfAMouldScrappedSince)
{
    insert(u8("mould"), {{u8("模具型号"), u8("MA")}, {u8("已生产模数"), u8("0")}, {u8("生产型号1"), u8("KXA")}});
    ui::MouldingReportWindow window(context());
    chooseOrder(window, "PO1");
    chooseShift(window, "昼");
    type(window, "模数", "100");
    click(window, "按钮增加日报");
    ASSERT_EQ(interaction.lastNotice(), u8("添加成型日报成功!"));
    EXPECT_EQ(column(u8("mould"), u8("已生产模数")), QStringList({u8("100")}));

    execute(u8("UPDATE mould SET 模具状态 = '报废'"));
    // All moulds are now scrapped and the list is read again. The chosen report must still name
    // MA.
    window.reload();
    window.list()->setSelectedRow(0);
    window.chooseRow(0);
    EXPECT_EQ(find<QComboBox>(window, "组合框模具")->currentText(), u8("MA"));
    type(window, "作业员", "李四");
    click(window, "按钮增加日报");
    EXPECT_EQ(interaction.lastNotice(), u8("更新成型日报成功!"));
    EXPECT_EQ(column(u8("cxrb"), u8("作业员")), QStringList({u8("李四")}));
    // A change of 作业员 alone keeps the report's 100 shots on the scrapped MA and keeps its ledger
    // row.
    EXPECT_EQ(column(u8("mould"), u8("已生产模数")), QStringList({u8("100")}));
    EXPECT_EQ(column(u8("mould_shots"), u8("模数")), QStringList({u8("100")}));
}

// The order fills the product's fields; the shots the clerk typed stay, and 标准产能 follows the
// product's rating.
TEST_F(ReportWindowTest, ChoosingTheOrderKeepsTheTypedShots)
{
    ui::MouldingReportWindow window(context());
    type(window, "模数", "30");
    chooseOrder(window, "PO1");
    EXPECT_EQ(shown(window, "模数"), u8("30"));
    EXPECT_EQ(shown(window, "穴数"), u8("4"));
    // 模数 was typed before the order. Choosing PO1 fills 穴数 4 and 标准产能 400 without clearing the
    // typed 30.
    EXPECT_EQ(shown(window, "标准产能"), u8("400"));
}

// More than the order has left asks first, naming the order, what is left and what the save leaves.
TEST_F(ReportWindowTest, ReportingMoreThanTheOrderHasLeftAsksFirst)
{
    ui::InspectionReportWindow window(context());
    type(window, "订单号", "PO1");
    type(window, "作业数", "600");
    for (const bool answer : {false, true}) {
        interaction.clear();
        interaction.answer = answer;
        click(window, "按钮增加日报");
        ASSERT_EQ(interaction.questions.size(), 1);
        EXPECT_EQ(interaction.questions[0].title, u8("超出订单余数"));
        EXPECT_EQ(interaction.questions[0].text,
                  u8("订单“PO1”的检查余单还剩 500，本次报 600，保存后将为 -100。\n确定要保存吗？"));
        // No leaves 500 and 否. Yes stores 500 − 600 = −100 and marks PO1 complete.
        EXPECT_EQ(order("检查余单"), QStringList({answer ? u8("-100,500") : u8("500,500"), answer ? u8("是,否") : u8("否,否")}));
    }
    // Saved again unchanged, it takes nothing more and asks nothing.
    interaction.clear();
    // The yes left the window on the saved report, so this press is an update of it.
    click(window, "按钮增加日报");
    EXPECT_TRUE(interaction.questions.isEmpty());
    EXPECT_EQ(interaction.lastNotice(), u8("更新检查日报成功!"));
}

// Someone who left before the report's date is asked about; each stage offers its own operators.
TEST_F(ReportWindowTest, OperatorsAreTheStagesOwnAndALeaverIsAskedAbout)
{
    const std::pair<const char *, const char *> staff[] = {{"成型甲", "成型员"}, {"拆边乙", "拆边员"}, {"检查丙", "FQC"}};
    for (const auto &[name, post] : staff)
        insert(u8("personnel"), {{u8("姓名"), u8(name)}, {u8("岗位"), u8(post)}});
    // 杨春花 left on 2026-11-15, so she is not offered, but her name can still be typed.
    insert(u8("personnel"), {{u8("姓名"), u8("杨春花")}, {u8("岗位"), u8("成型员")}, {u8("离职日期"), u8("2026-11-15")}});
    for (const StageKind stage : {StageKind::Moulding, StageKind::Trimming, StageKind::Inspection}) {
        std::unique_ptr<ui::ReportWindow> window = reportWindow(stage, context());
        auto *operators = qobject_cast<QComboBox *>(window->control(u8("作业员")));
        operators->showPopup();
        operators->hidePopup();
        QStringList offered;
        for (int i = 0; i < operators->count(); ++i)
            offered << operators->itemText(i);
        // Indexes staff by StageKind's value, which relies on Moulding, Trimming and Inspection
        // being 0, 1 and 2 in staff's order.
        EXPECT_EQ(offered, QStringList({u8(staff[static_cast<int>(stage)].first)}));
    }

    ui::MouldingReportWindow window(context());
    chooseOrder(window, "PO1");
    chooseShift(window, "昼");
    type(window, "生产日期", "2026-12-12");
    type(window, "作业员", "杨春花");
    interaction.answer = false;
    click(window, "按钮增加日报");
    ASSERT_EQ(interaction.questions.size(), 1);
    EXPECT_EQ(interaction.questions[0].title, u8("人员已离职"));
    EXPECT_EQ(interaction.questions[0].text,
              u8("作业员“杨春花”已于 2026-11-15 离职，在生产日期 2026-12-12 之前。\n确定要保存吗？"));
    // Answering no stores nothing.
    EXPECT_TRUE(column(u8("cxrb"), u8("Id")).isEmpty());

    // Reported on a day she still worked: nothing asked.
    interaction.clear();
    // The leaving day itself still counts as a working day, so no question is asked.
    type(window, "生产日期", "2026-11-15");
    click(window, "按钮增加日报");
    EXPECT_TRUE(interaction.questions.isEmpty());
    EXPECT_EQ(interaction.lastNotice(), u8("添加成型日报成功!"));
}
