/*
 * Drives the stop-reason window against the test database. The window lists stored reasons, loads
 * a chosen one into named controls, stores it with one add-or-update button, or deletes it after a
 * question. The fixture reads stop_reasons back as one 代码|名称|类别|计入计划时间 string per reason, ordered
 * by code, so tests compare the whole table before and after. Refusals (duplicate or empty code,
 * empty name, deleting or recoding a reason report_stops still names) must leave the table
 * unchanged and the typed text in the form.
 */
#include "analysis/stopreasonwindow.h"
#include "tests/support/windowtest.h"
#include "ui/common/reportlist.h"

#include <QComboBox>

using namespace varnok;

namespace {

QString u8(const char *text)
{
    return QString::fromUtf8(text);
}

class StopReasonWindowTest : public test::WindowTest {
protected:
    // Every reason as stored, by code: 代码|名称|类别|计入计划时间.
    QStringList stored()
    {
        db::DbSession session = database.connect();
        db::RecordSet rows = session.query(
            u8("SELECT CONCAT_WS('|', 代码, 名称, 类别, 计入计划时间) FROM stop_reasons ORDER BY 代码"));
        QStringList result;
        // rowCount bounds the loop while nextRow steps the record set along with i, reading column
        // 0 each time.
        for (qint64 i = 0; i < rows.rowCount(); ++i, rows.nextRow())
            result << rows.value(0);
        return result;
    }
    static QString shown(const ui::DataWindow &window, const char *column)
    {
        return ui::controlText(window.control(u8(column)));
    }
    static void type(ui::DataWindow &window, const char *column, const char *value)
    {
        ui::setControlText(window.control(u8(column)), u8(value));
    }
    static void choose(ui::DataWindow &window, const char *code)
    {
        // findRow looks for the code in column 1, the list's code column; a missing code is
        // reported as a failure.
        const int row = window.list()->findRow(u8(code), 1);
        ASSERT_GE(row, 0) << code;
        window.list()->setSelectedRow(row);
        // Selecting the row and then choosing it loads that reason into the form, which puts the
        // window in Modify mode.
        window.chooseRow(row);
    }
    static QStringList listedRow(const ui::DataWindow &window, const char *code)
    {
        const int row = window.list()->findRow(u8(code), 1);
        QStringList cells;
        // Column 0 is skipped, and a code not found gives an empty list.
        for (int column = 1; row >= 0 && column < window.list()->columnCount(); ++column)
            cells << window.list()->cellText(row, column);
        return cells;
    }
    // Two moulding reports whose recorded stops name C.
    void useReasonC()
    {
        // These are two stops from two reports, so the refusals below count 2 reports.
        execute(u8("INSERT INTO report_stops (报表, 报表Id, 原因代码, 分钟) VALUES ('cxrb', 1, 'C', 30), ('cxrb', 2, 'C', 45)"));
    }
};

}  // namespace

TEST_F(StopReasonWindowTest, AddsNamesCategorisesAndDeletesReasons)
{
    ui::StopReasonWindow window(context());
    EXPECT_EQ(window.windowTitle(), u8("停机原因"));
    EXPECT_EQ(window.list()->rowCount(), 8);
    EXPECT_EQ(listedRow(window, "A"), QStringList({u8("A"), u8("待料（混料）"), u8("待料"), u8("是")}));
    // The categories are the analysis' own, and nothing else can be typed.
    auto *categories = qobject_cast<QComboBox *>(window.control(u8("类别")));
    QStringList offered;
    for (int i = 0; i < categories->count(); ++i)
        offered << categories->itemText(i);
    EXPECT_EQ(offered, QStringList({u8("计划停机"), u8("故障"), u8("换模"), u8("待料"), u8("品质"), u8("其他")}));
    EXPECT_FALSE(categories->isEditable());
    // A blank form starts at category 其他 and inside planned time.
    EXPECT_EQ(shown(window, "类别"), u8("其他"));
    EXPECT_EQ(shown(window, "计入计划时间"), u8("是"));

    // A new reason; its code is stored as the reports name it, without the spaces around it.
    type(window, "代码", " J ");
    type(window, "名称", "等待模具");
    type(window, "类别", "换模");
    // The same button adds from a blank form and updates after a row is chosen, as the two
    // different notices show.
    click(window, "按钮增加数据");
    EXPECT_EQ(interaction.lastNotice(), u8("添加停机原因成功!"));
    // Planned maintenance: outside planned time.
    choose(window, "A");
    EXPECT_EQ(window.mode(), app::EditMode::Modify);
    type(window, "名称", "计划保养");
    type(window, "类别", "计划停机");
    type(window, "计入计划时间", "否");
    click(window, "按钮增加数据");
    EXPECT_EQ(interaction.lastNotice(), u8("更新停机原因成功!"));
    // A name alone changes the name and leaves the time as it was.
    choose(window, "B");
    type(window, "名称", "设备故障");
    click(window, "按钮增加数据");
    EXPECT_EQ(interaction.lastNotice(), u8("更新停机原因成功!"));
    // B keeps category 待料 and inside time 1, since only its name changed; J is stored without the
    // spaces typed around it.
    EXPECT_EQ(stored(), QStringList({u8("A|计划保养|计划停机|0"), u8("B|设备故障|待料|1"), u8("C|试模|换模|1"),
                                     u8("D|换模|换模|1"), u8("E|清洗模|其他|1"), u8("F|产品异常处理|品质|1"),
                                     u8("G|机台异常处理|故障|1"), u8("H|其它|其他|1"), u8("J|等待模具|换模|1")}));
    EXPECT_EQ(listedRow(window, "A"), QStringList({u8("A"), u8("计划保养"), u8("计划停机"), u8("否")}));

    // Back inside planned time.
    choose(window, "A");
    EXPECT_EQ(shown(window, "计入计划时间"), u8("否"));
    type(window, "计入计划时间", "是");
    click(window, "按钮增加数据");
    EXPECT_TRUE(stored().contains(u8("A|计划保养|计划停机|1")));

    // A reason no report uses goes.
    choose(window, "J");
    click(window, "按钮数据删除");
    // A question naming the code comes before the success notice.
    EXPECT_EQ(interaction.questions.last().text, u8("确定要删除代码“J”吗？"));
    EXPECT_EQ(interaction.lastNotice(), u8("删除停机原因成功!"));
    EXPECT_EQ(stored().size(), 8);
    EXPECT_EQ(window.list()->rowCount(), 8);
}

TEST_F(StopReasonWindowTest, ARefusedReasonKeepsWhatTheClerkTyped)
{
    // " B " is refused as the duplicate B, so the check trims the code, while the form keeps the
    // spaces as typed.
    const struct {
        const char *code;
        const char *name;
        const char *refusal;
    } cases[] = {
        {"B", "设备故障", "代码“B”已存在，不能重复!"},
        {" B ", "设备故障", "代码“B”已存在，不能重复!"},
        {"", "设备故障", "代码不能为空"},
        {"K", " ", "名称不能为空"},
    };
    ui::StopReasonWindow window(context());
    const QStringList before = stored();
    for (const auto &c : cases) {
        SCOPED_TRACE(c.code);
        // Notices are cleared per case, so each refusal must give exactly one.
        interaction.clear();
        type(window, "代码", c.code);
        type(window, "名称", c.name);
        type(window, "类别", "故障");
        click(window, "按钮增加数据");
        ASSERT_EQ(interaction.notices.size(), 1);
        EXPECT_EQ(interaction.lastNotice(), u8(c.refusal));
        EXPECT_EQ(QStringList({shown(window, "代码"), shown(window, "名称"), shown(window, "类别")}),
                  QStringList({u8(c.code), u8(c.name), u8("故障")}));
        EXPECT_EQ(stored(), before);
    }
    // Giving B's code to A is refused the same way.
    interaction.clear();
    // In Modify mode, recoding A to B meets the same duplicate check.
    choose(window, "A");
    type(window, "代码", "B");
    click(window, "按钮增加数据");
    EXPECT_EQ(interaction.lastNotice(), u8("代码“B”已存在，不能重复!"));
    EXPECT_EQ(shown(window, "代码"), u8("B"));
    EXPECT_EQ(stored(), before);
}

TEST_F(StopReasonWindowTest, AReasonTheReportsUseKeepsItsCodeAndStays)
{
    useReasonC();
    ui::StopReasonWindow window(context());
    const QStringList before = stored();

    choose(window, "C");
    click(window, "按钮数据删除");
    ASSERT_GE(interaction.notices.size(), 1);
    // The first notice counts the 2 reports from useReasonC; the last notice is not a success.
    EXPECT_EQ(interaction.notices.first().message, u8("停机原因“C”已被 2 份日报使用，不能删除"));
    EXPECT_FALSE(interaction.lastWasSuccess());
    EXPECT_EQ(stored(), before);
    EXPECT_GE(window.list()->findRow(u8("C"), 1), 0);

    // A new code would leave the reports' stops naming none.
    interaction.clear();
    choose(window, "C");
    type(window, "代码", "C2");
    click(window, "按钮增加数据");
    ASSERT_EQ(interaction.notices.size(), 1);
    EXPECT_EQ(interaction.lastNotice(), u8("停机原因“C”已被 2 份日报使用，不能修改代码"));
    // C2 stays in the form even though nothing was stored.
    EXPECT_EQ(shown(window, "代码"), u8("C2"));
    EXPECT_EQ(stored(), before);

    // Its name and category can change.
    type(window, "代码", "C");
    type(window, "名称", "待料");
    type(window, "类别", "待料");
    click(window, "按钮增加数据");
    EXPECT_EQ(interaction.lastNotice(), u8("更新停机原因成功!"));
    EXPECT_TRUE(stored().contains(u8("C|待料|待料|1")));

    // An unused reason's code can change, and it can go.
    choose(window, "D");
    type(window, "代码", "D2");
    click(window, "按钮增加数据");
    EXPECT_EQ(interaction.lastNotice(), u8("更新停机原因成功!"));
    // After the recode the reason is found as D2; with no report naming it, it can be deleted.
    choose(window, "D2");
    click(window, "按钮数据删除");
    EXPECT_EQ(interaction.lastNotice(), u8("删除停机原因成功!"));
    // A and B keep their starting names here, D is gone, and C has its new name and category.
    EXPECT_EQ(stored(), QStringList({u8("A|待料（混料）|待料|1"), u8("B|待料（切料）|待料|1"), u8("C|待料|待料|1"),
                                     u8("E|清洗模|其他|1"), u8("F|产品异常处理|品质|1"), u8("G|机台异常处理|故障|1"),
                                     u8("H|其它|其他|1")}));
}
