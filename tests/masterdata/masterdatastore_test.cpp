#include "masterdata/masterdatastore.h"
#include "tests/support/databasetest.h"

using namespace varnok;

namespace {

QString u8(const char *text)
{
    return QString::fromUtf8(text);
}

using MasterdataStoreTest = test::DatabaseTest;

// A snapshot keeps the saved texts; on a change its stock is the stored one, which bookings may have
// moved since the row was chosen; a changed row that is gone writes none.
TEST_F(MasterdataStoreTest, AnInventorySnapshotTakesTheStoredStockOnAChange)
{
    insert(u8("data_base"), {{u8("产品型号"), u8("KXA")}, {u8("成品库存"), u8("140")}});
    const QString id = column(u8("data_base"), u8("Id")).value(0);
    const masterdata::ColumnTexts saved = {
        {u8("产品型号"), u8("KXA")}, {u8("成品库存"), u8("100")}, {u8("硬度"), u8("70°")}, {u8("本厂料号"), u8("B'C")}};
    db::DbSession session = database.connect();
    EXPECT_TRUE(masterdata::addInventorySnapshot(session, saved, QString()));
    EXPECT_TRUE(masterdata::addInventorySnapshot(session, saved, id));
    EXPECT_FALSE(masterdata::addInventorySnapshot(session, saved, u8("999")));
    EXPECT_EQ(column(u8("inventory"), u8("成品库存")), QStringList({u8("100"), u8("140")}));
    EXPECT_EQ(column(u8("inventory"), u8("本厂料号")), QStringList({u8("B'C"), u8("B'C")}));
    EXPECT_EQ(column(u8("inventory"), u8("客户名称")), QStringList({QString(), QString()}));
}

TEST_F(MasterdataStoreTest, TheCompanyRowIsWrittenOnlyWhenItExists)
{
    const masterdata::ColumnTexts columns = {{u8("公司名称"), u8("瓦诺'克")}, {u8("电话"), u8("0769")}};
    db::DbSession session = database.connect();
    EXPECT_TRUE(masterdata::writeCompany(session, columns));
    EXPECT_TRUE(masterdata::writeCompany(session, columns));  // the same texts again still match the row
    EXPECT_EQ(column(u8("company"), u8("公司名称")), QStringList({u8("瓦诺'克")}));
    execute(u8("DELETE FROM company"));
    EXPECT_FALSE(masterdata::writeCompany(session, columns));
    EXPECT_TRUE(column(u8("company"), u8("公司名称")).isEmpty());
}

}  // namespace
