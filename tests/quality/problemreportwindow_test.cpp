/*
 * Drives the problem-report window through its one add/modify button and checks what reaches the
 * BUG table, the window's list and the notices. ReportWindow wraps the window's setText and text
 * so a test can type into and read a field by column name. The fixture reads stored BUG columns
 * and picks list rows by a text found in column 5. The tests rely on chooseRow(-1) switching back
 * to adding, and on choosing a row turning the button into 修改数据 so the next press updates that
 * report.
 */
#include "quality/problemreportwindow.h"
#include "tests/support/windowtest.h"
#include "text/datetimetext.h"
#include "ui/common/reportlist.h"

#include <QPushButton>

using namespace varnok;

namespace {

class ReportWindow : public ui::ProblemReportWindow {
public:
    using ProblemReportWindow::ProblemReportWindow;
    void type(const char *column, const QString &text) { setText(QString::fromUtf8(column), text); }
    QString shown(const char *column) const { return text(QString::fromUtf8(column)); }
};

class ProblemReportWindowTest : public test::WindowTest {
protected:
    QStringList column(const char *name) { return WindowTest::column(QStringLiteral("BUG"), QString::fromUtf8(name)); }

    // Fails the test when no row in column 5 holds finder. It then both selects the row in the
    // list and calls chooseRow, the same two steps a click makes, so the form loads that report.
    void choose(ReportWindow &window, const char *finder)
    {
        const int row = window.list()->findRow(QString::fromUtf8(finder), 5);
        ASSERT_GE(row, 0);
        window.list()->setSelectedRow(row);
        window.chooseRow(row);
    }
};

}  // namespace

TEST_F(ProblemReportWindowTest, AReportSavedTodayShowsAtOnceAsTyped)
{
    ReportWindow window(context());
    EXPECT_EQ(window.findChildren<QPushButton *>().size(), 1);
    // The description mixes backslashes, both kinds of quote and a newline. The checks below then
    // show it is stored and listed character for character, with no escaping.
    const QString description = QStringLiteral("路径 C:\\表格\\ 里的 'x' 和 \"y\" 不见了\n第二行");
    window.type("所在窗口", QStringLiteral("增加日报"));
    window.type("问题描述", description);
    // A backslash before a quote must be stored as those two characters, not read as an escape.
    window.type("建议", QStringLiteral("保存后 \\' 不转义"));
    window.type("发现人", QStringLiteral("王芳"));
    click(window, "按钮增加数据");
    EXPECT_EQ(interaction.lastNotice(), QStringLiteral("添加BUG成功!"));
    EXPECT_EQ(column("问题描述"), QStringList({description}));
    EXPECT_EQ(column("建议"), QStringList({"保存后 \\' 不转义"}));

    // No date was typed: the window supplies today's date itself, and both the list's column 1 and
    // the stored 发现日期 must carry it in ISO form.
    const QString today = text::isoDateText(QDate::currentDate());
    ASSERT_EQ(window.list()->rowCount(), 1);
    EXPECT_EQ(window.list()->cellText(0, 1), today);
    EXPECT_EQ(window.list()->cellText(0, 3), description);
    EXPECT_EQ(column("发现日期"), QStringList({today}));

    // A report without a description says nothing: it is refused, and what was typed stays.
    window.chooseRow(-1);
    for (const char *box : {"所在窗口", "问题描述", "建议"})
        window.type(box, QString());
    // Whitespace alone counts as no description. 发现人 is changed so the checks can show the refusal
    // writes nothing to BUG yet keeps what is in the box.
    window.type("问题描述", QStringLiteral("  \n "));
    window.type("发现人", QStringLiteral("李强"));
    click(window, "按钮增加数据");
    EXPECT_EQ(interaction.lastNotice(), QStringLiteral("问题描述不能为空"));
    EXPECT_EQ(column("发现人"), QStringList({"王芳"}));
    EXPECT_EQ(window.shown("发现人"), QStringLiteral("李强"));
    EXPECT_EQ(window.list()->rowCount(), 1);
}

TEST_F(ProblemReportWindowTest, EditingAChosenReportStaysOnItAndAddsNone)
{
    ReportWindow window(context());
    for (const char *finder : {"王芳", "李强"}) {
        window.chooseRow(-1);  // a click beside the rows: back to adding
        window.type("问题描述", QStringLiteral("列表不刷新"));
        window.type("发现人", QString::fromUtf8(finder));
        click(window, "按钮增加数据");
    }
    choose(window, "李强");
    EXPECT_EQ(find<QPushButton>(window, "按钮增加数据")->text(), QStringLiteral("修改数据"));
    // Two saves in a row on the same chosen report. Each must update it in place, so BUG keeps two
    // rows and only 李强's 建议 changes.
    for (const char *suggestion : {"保存后重新读取", "保存后重新读取列表"}) {
        window.type("建议", QString::fromUtf8(suggestion));
        click(window, "按钮增加数据");
        EXPECT_EQ(interaction.lastNotice(), QStringLiteral("更新BUG成功!"));
        EXPECT_EQ(column("建议"), QStringList({"", QString::fromUtf8(suggestion)}));
        EXPECT_EQ(column("发现人"), QStringList({"王芳", "李强"}));
    }

    // Moving between rows reloads each report's own 建议, so editing one leaves the other empty.
    choose(window, "王芳");
    EXPECT_EQ(window.shown("建议"), QString());
    choose(window, "李强");
    EXPECT_EQ(window.shown("建议"), QStringLiteral("保存后重新读取列表"));
}
