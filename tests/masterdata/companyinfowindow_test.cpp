/*
 * Checks that the company window loads the company row into its six line edits and writes them
 * back. A save that succeeds posts a success notice and emits AppEvents::companyChanged once. A
 * save with no reachable server fails with the reason in the notice. A save whose row has been
 * deleted fails and emits no signal. The WindowTest helpers prepare the database with execute,
 * drive the window with find and click, and read results back with column and interaction.
 */
#include "masterdata/companyinfowindow.h"
#include "tests/support/windowtest.h"

#include <QLineEdit>
#include <QSignalSpy>

using namespace varnok;

namespace {
// Edits and Columns pair by index: the edit Edits[i] holds the column Columns[i], and both loops
// below rely on that order.
const char *const Edits[] = {"编辑框公司名称", "编辑框公司地址", "编辑框公司电话",
                             "编辑框公司邮箱", "编辑框公司网站", "编辑框联系人"};
const char *const Columns[] = {"公司名称", "地址", "电话", "邮箱", "网站", "联系人"};
}  // namespace

using CompanyInfoWindowTest = test::WindowTest;

TEST_F(CompanyInfoWindowTest, LoadsAndSavesEveryColumnInItsPlace)
{
    // The row with Id 1 comes with the schema.
    execute(QStringLiteral("UPDATE company SET 公司名称='华诺克', 地址='横沥镇', 电话='0769-1', 邮箱='a@b.cn', "
                           "网站='varnok.cn', 联系人='陈志强' WHERE Id = '1'"));
    // The window reads the row when it is built, so the UPDATE has to run first.
    ui::CompanyInfoWindow window(context());
    EXPECT_EQ(window.size(), QSize(523, 233));
    const QStringList expected = {"华诺克", "横沥镇", "0769-1", "a@b.cn", "varnok.cn", "陈志强"};
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(find<QLineEdit>(window, Edits[i])->text(), expected[i]) << Edits[i];

    // The spy is attached after the window is built, so it counts only the signals from the clicks
    // below.
    QSignalSpy changed(&context().events(), &app::AppEvents::companyChanged);
    // Saving texts that match the stored ones still counts as a success and still emits the signal
    // once.
    click(window, "按钮公司");  // unchanged
    EXPECT_EQ(interaction.lastNotice(), QStringLiteral("更新公司信息成功!"));
    EXPECT_EQ(changed.count(), 1);
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(column(QStringLiteral("company"), QString::fromUtf8(Columns[i])), QStringList({expected[i]}));

    find<QLineEdit>(window, "编辑框联系人")->setText(QStringLiteral("O'Brien \"老王\" \\"));
    click(window, "按钮公司");
    EXPECT_EQ(column(QStringLiteral("company"), QStringLiteral("联系人")), QStringList({"O'Brien \"老王\" \\"}));
    EXPECT_EQ(column(QStringLiteral("company"), QStringLiteral("公司名称")), QStringList({"华诺克"}));
}

TEST_F(CompanyInfoWindowTest, WithoutADatabaseTheSaveFails)
{
    app::ConnectionSettings nowhere = app::ConnectionSettings::defaults();
    // Port 1 makes the connection fail, so both loading and saving meet an unreachable server.
    nowhere.remote.port = 1;
    state->setSettings(nowhere);
    ui::CompanyInfoWindow window(context());
    // A failed load leaves the edits empty rather than filled with stale text.
    EXPECT_EQ(find<QLineEdit>(window, "编辑框公司名称")->text(), QString());
    click(window, "按钮公司");
    // The notice says why, so the clerk does not retype the data.
    EXPECT_EQ(interaction.lastNotice().section(u'\n', 0, 0), QStringLiteral("更新公司信息失败!"));
    EXPECT_TRUE(interaction.lastNotice().contains(QStringLiteral("无法连接数据库服务器")));
}

TEST_F(CompanyInfoWindowTest, AMissingCompanyRowIsNoSuccess)
{
    ui::CompanyInfoWindow window(context());
    // The row is deleted after the window has loaded it, so the save reaches the server but its
    // update matches no row.
    execute(QStringLiteral("DELETE FROM company"));
    find<QLineEdit>(window, "编辑框公司名称")->setText(QStringLiteral("华诺克"));
    QSignalSpy changed(&context().events(), &app::AppEvents::companyChanged);
    click(window, "按钮公司");
    EXPECT_EQ(interaction.lastNotice(), QStringLiteral("更新公司信息失败!"));
    EXPECT_EQ(changed.count(), 0);
}
