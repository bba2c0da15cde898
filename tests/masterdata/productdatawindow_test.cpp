#include "masterdata/productdatawindow.h"
#include "tests/support/windowtest.h"
#include "ui/common/reportlist.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include <chrono>
#include <thread>

using namespace varnok;

namespace {

class ProductWindowTest : public test::WindowTest {
protected:
    void SetUp() override
    {
        WindowTest::SetUp();
        window = std::make_unique<ui::ProductDataWindow>(context());
    }

    void type(const char *column, const QString &text)
    {
        ui::setControlText(window->control(QString::fromUtf8(column)), text);
    }
    QString shown(const char *column) const { return ui::controlText(window->control(QString::fromUtf8(column))); }
    QString stored(const char *model, const char *column)
    {
        db::DbSession session = database.connect();
        return session
            .query(
                db::buildSelectWhere(QStringLiteral("data_base"), QStringLiteral("产品型号"), QString::fromUtf8(model)))
            .value(QString::fromUtf8(column));
    }
    void save() { click(*window, "按钮增加数据"); }
    // A new product, started as the clerk does after a save: the add radio leaves the saved one.
    void fillNewProduct(const char *model)
    {
        click(*window, "单选框增加数据");
        type("产品型号", QString::fromUtf8(model));
        type("料单重", QStringLiteral("30-12.5"));
        type("每模条数", QStringLiteral("4"));
        type("材质", QStringLiteral("CR70°"));
        type("成型时间", QStringLiteral("120"));
    }
    ui::ReportList &list() { return *window->list(); }
    int rowOf(const char *model) { return list().findRow(QString::fromUtf8(model), 1); }
    void choose(int row)
    {
        list().setSelectedRow(row);
        window->chooseRow(row);
    }

    std::unique_ptr<ui::ProductDataWindow> window;
};

}  // namespace

TEST_F(ProductWindowTest, ComposesTheModelFromCoreAndPlantCode)
{
    struct Case {
        const char *code, *model;
    } cases[] = {{"N7013802", "KX1234013"}, {"N9999", "KX1234"}, {"EP7013804022101", "KX1234023"}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.code);
        type("产品型号", QStringLiteral("1234"));
        type("本厂料号", QString::fromUtf8(c.code));
        click(*window, "按钮查");
        EXPECT_EQ(shown("产品型号"), QString::fromUtf8(c.model));
        EXPECT_TRUE(interaction.notices.isEmpty());
    }
}

TEST_F(ProductWindowTest, CheckingAStoredModelPointsTheSearchAtIt)
{
    fillNewProduct("KX1234013");
    save();
    interaction.clear();
    type("产品型号", QStringLiteral("1234"));
    type("本厂料号", QStringLiteral("N7013802"));
    click(*window, "按钮查");
    EXPECT_EQ(interaction.lastNotice(), QStringLiteral("基本数据有重复请重新输入!"));
    EXPECT_EQ(find<QComboBox>(*window, "组合框产品型号查")->currentText(), QStringLiteral("KX1234013"));
    EXPECT_EQ(shown("产品型号"), QString());
}

TEST_F(ProductWindowTest, SaveDerivesTheFiguresAndKeepsOneSnapshot)
{
    fillNewProduct("KX1234013");
    save();
    EXPECT_EQ(interaction.lastNotice(), QStringLiteral("添加数据成功!"));
    EXPECT_EQ(stored("KX1234013", "每模料重"), QStringLiteral("50"));
    EXPECT_EQ(stored("KX1234013", "硬度"), QStringLiteral("70°"));
    EXPECT_EQ(stored("KX1234013", "成型产能模"), QStringLiteral("22"));
    EXPECT_EQ(stored("KX1234013", "每班用料"), QStringLiteral("12.1"));
    EXPECT_EQ(column(QStringLiteral("inventory"), QStringLiteral("产品型号")), QStringList({"KX1234013"}));
    EXPECT_EQ(column(QStringLiteral("inventory"), QStringLiteral("硬度")), QStringList({"70°"}));
    EXPECT_EQ(window->mode(), app::EditMode::Modify);  // on the added product

    fillNewProduct("KX5678044");
    type("材质", QStringLiteral("H80043°"));
    save();
    EXPECT_EQ(stored("KX5678044", "材质"), QStringLiteral("H80043"));
    EXPECT_EQ(stored("KX5678044", "硬度"), QStringLiteral("80°"));
    EXPECT_EQ(column(QStringLiteral("inventory"), QStringLiteral("产品型号")).size(), 2);
}

TEST_F(ProductWindowTest, RefusesEmptyAndDuplicateModelsWhenAdding)
{
    fillNewProduct("");
    save();
    EXPECT_EQ(interaction.lastNotice(), QStringLiteral("产品型号内容不能为空!"));

    fillNewProduct("KX1234013");
    save();
    fillNewProduct("KX1234013");
    save();
    EXPECT_EQ(interaction.lastNotice(), QStringLiteral("基本数据有重复请重新输入!"));
    EXPECT_EQ(shown("产品型号"), QStringLiteral("KX1234013"));
    EXPECT_EQ(column(QStringLiteral("data_base"), QStringLiteral("产品型号")), QStringList({"KX1234013"}));

    // Only exactly equal models are duplicates.
    fillNewProduct("KX1234013 ");
    save();
    EXPECT_EQ(interaction.lastNotice(), QStringLiteral("添加数据成功!"));
    EXPECT_EQ(column(QStringLiteral("data_base"), QStringLiteral("产品型号")),
              QStringList({"KX1234013", "KX1234013 "}));
    // A refused save leaves no snapshot.
    EXPECT_EQ(column(QStringLiteral("inventory"), QStringLiteral("产品型号")).size(), 2);
}

TEST_F(ProductWindowTest, ModifyModeUpdatesTheChosenRowEvenUnderATakenModel)
{
    fillNewProduct("KX1234013");
    save();
    fillNewProduct("KX5678013");
    save();
    find<QCheckBox>(*window, "选择框模糊搜索")->setChecked(true);
    click(*window, "按钮_搜索产品型号");
    ASSERT_EQ(list().rowCount(), 2);

    choose(rowOf("KX5678013"));
    EXPECT_EQ(window->mode(), app::EditMode::Modify);
    EXPECT_EQ(find<QPushButton>(*window, "按钮增加数据")->text(), QStringLiteral("修改数据"));
    EXPECT_TRUE(find<QRadioButton>(*window, "单选框修改数据")->isChecked());
    EXPECT_EQ(shown("每模料重"), QStringLiteral("50"));
    EXPECT_FALSE(find<QLabel>(*window, "画板1")->pixmap().isNull());

    type("产品型号", QStringLiteral("KX1234013"));
    type("客户名称", QStringLiteral("华瑞"));
    save();
    EXPECT_EQ(interaction.lastNotice(), QStringLiteral("更新数据成功!"));
    EXPECT_EQ(column(QStringLiteral("data_base"), QStringLiteral("产品型号")), QStringList({"KX1234013", "KX1234013"}));
    EXPECT_EQ(column(QStringLiteral("data_base"), QStringLiteral("客户名称")), QStringList({"", "华瑞"}));
    // The updated record stays chosen: a second press updates it again instead of adding a copy.
    EXPECT_EQ(shown("客户名称"), QStringLiteral("华瑞"));
    EXPECT_EQ(window->mode(), app::EditMode::Modify);
    type("客户名称", QStringLiteral("华瑞橡胶"));
    save();
    EXPECT_EQ(interaction.lastNotice(), QStringLiteral("更新数据成功!"));
    EXPECT_EQ(column(QStringLiteral("data_base"), QStringLiteral("客户名称")), QStringList({"", "华瑞橡胶"}));
}

TEST_F(ProductWindowTest, TheListAfterASaveFollowsTheSearchControls)
{
    fillNewProduct("KX1234013");
    save();
    EXPECT_EQ(list().rowCount(), 0);  // empty search text, no box ticked: an exact search for ""

    find<QCheckBox>(*window, "选择框模糊搜索")->setChecked(true);
    fillNewProduct("KX5678013");
    save();
    EXPECT_EQ(list().rowCount(), 2);

    QTest::mouseClick(find<QCheckBox>(*window, "选择框按客户料号"), Qt::LeftButton);
    EXPECT_FALSE(find<QCheckBox>(*window, "选择框模糊搜索")->isChecked());
    find<QComboBox>(*window, "组合框产品型号查")->setEditText(QStringLiteral("C-1"));
    fillNewProduct("KX9999013");
    type("客户料号", QStringLiteral("C-1"));
    save();
    ASSERT_EQ(list().rowCount(), 1);
    EXPECT_EQ(list().cellText(0, 1), QStringLiteral("KX9999013"));
}

TEST_F(ProductWindowTest, DeletesTheChosenRowOnly)
{
    fillNewProduct("KX1234013");
    save();
    fillNewProduct("KX5678013");
    save();
    click(*window, "按钮数据刷新");
    click(*window, "按钮数据删除");
    EXPECT_EQ(interaction.lastNotice(), QStringLiteral("删除基础数据失败!"));
    EXPECT_EQ(column(QStringLiteral("data_base"), QStringLiteral("产品型号")).size(), 2);

    choose(rowOf("KX1234013"));
    click(*window, "按钮数据删除");
    EXPECT_EQ(interaction.lastNotice(), QStringLiteral("删除基础数据成功!"));
    EXPECT_EQ(column(QStringLiteral("data_base"), QStringLiteral("产品型号")), QStringList({"KX5678013"}));
    EXPECT_EQ(list().rowCount(), 1);
}

TEST_F(ProductWindowTest, QuotesAndBackslashesAreStoredAsTyped)
{
    const QString hostile = QStringLiteral("O'Neil \"6\" C:\\new\\ 縗'");
    const char *const textColumns[] = {"客户名称", "客户料号", "模具编号", "存放位置", "尺寸规格", "图纸编号",
                                       "物料名称", "产品颜色", "裁切尺寸", "成型压力", "成型温度"};
    fillNewProduct("KX1234013");
    for (const char *columnName : textColumns)
        type(columnName, hostile);
    save();
    EXPECT_EQ(interaction.lastNotice(), QStringLiteral("添加数据成功!"));
    for (const char *columnName : textColumns)
        EXPECT_EQ(stored("KX1234013", columnName), hostile) << columnName;
}

TEST_F(ProductWindowTest, GradeChoiceFillsItsMouldingTime)
{
    auto *grade = find<QComboBox>(*window, "组合框材质");
    grade->addItems({QStringLiteral("SI70°"), QStringLiteral("NBR70°")});
    type("成型时间", QStringLiteral("99"));
    grade->setCurrentIndex(grade->findText(QStringLiteral("NBR70°")));
    emit grade->textActivated(QStringLiteral("NBR70°"));
    EXPECT_EQ(shown("成型时间"), QStringLiteral("99"));
    emit grade->textActivated(QStringLiteral("SI70°"));
    EXPECT_EQ(shown("成型时间"), QStringLiteral("240"));
}

TEST_F(ProductWindowTest, ModelListOffersTheStoredCores)
{
    for (const char *model : {"KX1234013", "KX1234045", "KX5678013"})
        insert(QStringLiteral("data_base"), {{QStringLiteral("产品型号"), QString::fromUtf8(model)}});
    ui::ProductDataWindow reopened(context());
    auto *models = find<QComboBox>(reopened, "组合框产品型号");
    QStringList items;
    for (int i = 0; i < models->count(); ++i)
        items << models->itemText(i);
    EXPECT_EQ(items, QStringList({"1234", "5678"}));
    EXPECT_EQ(reopened.list()->rowCount(), 3);
    EXPECT_EQ(reopened.list()->columnCount(), 36);
}

TEST_F(ProductWindowTest, AChineseModelDrawsNoBarcode)
{
    insert(QStringLiteral("data_base"), {{QStringLiteral("产品型号"), QStringLiteral("KX橡胶013")}});
    click(*window, "按钮数据刷新");
    choose(0);
    EXPECT_TRUE(find<QLabel>(*window, "画板1")->pixmap().isNull());
    EXPECT_TRUE(interaction.notices.isEmpty());
}

TEST_F(ProductWindowTest, ARefusedSaveAfterAnUpdateKeepsEveryControl)
{
    fillNewProduct("KX1234013");
    save();
    click(*window, "按钮数据刷新");
    choose(rowOf("KX1234013"));
    type("客户名称", QStringLiteral("华瑞"));
    save();
    EXPECT_EQ(interaction.lastNotice(), QStringLiteral("更新数据成功!"));

    fillNewProduct("KX1234013");
    type("客户名称", QStringLiteral("新客户橡胶厂"));
    type("成型时间", QStringLiteral("150"));
    save();
    EXPECT_EQ(interaction.lastNotice(), QStringLiteral("基本数据有重复请重新输入!"));
    EXPECT_EQ(shown("产品型号"), QStringLiteral("KX1234013"));
    EXPECT_EQ(shown("客户名称"), QStringLiteral("新客户橡胶厂"));
    EXPECT_EQ(shown("成型时间"), QStringLiteral("150"));
    EXPECT_EQ(shown("成型产能模"), QString());  // not derived by a refused save
}

TEST_F(ProductWindowTest, NumberFieldsRefuseTextThatIsNotOneNumber)
{
    struct Case {
        const char *column;
        const char *typed;
        const char *notice;
    } cases[] = {
        {"成品库存", "abc", "成品库存必须是数字，“abc”不是数字"},
        {"预警低", "低", "预警低必须是数字，“低”不是数字"},
        {"拆边单价", ".", "拆边单价必须是数字，“.”不是数字"},
        // A number with more after it would be stored and read as its leading part alone.
        {"成品库存", "2千", "成品库存必须是数字，“2千”不是数字"},
        {"成品库存", "12abc", "成品库存必须是数字，“12abc”不是数字"},
        {"成品库存", " 1800 ", "添加数据成功!"},
        {"硬度", "软", "添加数据成功!"},  // a free text, derived from the grade anyway
    };
    int model = 100;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.column + std::string(" ") + c.typed);
        fillNewProduct(qPrintable(QStringLiteral("KX1234%1").arg(model++)));
        type("成品库存", QString());
        type("预警低", QString());
        type("拆边单价", QString());
        type(c.column, QString::fromUtf8(c.typed));
        const qsizetype before = column(QStringLiteral("data_base"), QStringLiteral("产品型号")).size();
        save();
        EXPECT_EQ(interaction.lastNotice(), QString::fromUtf8(c.notice));
        const bool refused = !interaction.lastWasSuccess();
        EXPECT_EQ(column(QStringLiteral("data_base"), QStringLiteral("产品型号")).size(), before + (refused ? 0 : 1));
        if (refused) {
            EXPECT_EQ(shown(c.column), QString::fromUtf8(c.typed));
        }
    }
}

TEST_F(ProductWindowTest, ASaveWhoseSnapshotFailsStoresNothing)
{
    execute(QStringLiteral("DROP TABLE inventory"));
    fillNewProduct("KX1234013");
    save();
    EXPECT_EQ(interaction.lastNotice(), QStringLiteral("添加数据失败!"));
    EXPECT_TRUE(column(QStringLiteral("data_base"), QStringLiteral("产品型号")).isEmpty());
}

TEST_F(ProductWindowTest, UpdatingAProductDeletedMeanwhileFailsWithoutASnapshot)
{
    fillNewProduct("KX1234013");
    save();
    click(*window, "按钮数据刷新");
    choose(rowOf("KX1234013"));
    execute(QStringLiteral("DELETE FROM data_base"));
    save();
    EXPECT_EQ(interaction.lastNotice().section(u'\n', 0, 0), QStringLiteral("更新数据失败!"));
    EXPECT_TRUE(interaction.lastNotice().contains(QStringLiteral("该记录已被其他电脑删除")));
    EXPECT_EQ(column(QStringLiteral("inventory"), QStringLiteral("产品型号")).size(), 1);
}

TEST_F(ProductWindowTest, NoStaleProductAfterADeleteOrTheAddRadio)
{
    fillNewProduct("KX1234013");
    save();
    fillNewProduct("KX5678013");
    save();
    auto *board = find<QLabel>(*window, "画板1");

    click(*window, "按钮数据刷新");
    choose(rowOf("KX1234013"));
    ASSERT_FALSE(board->pixmap().isNull());
    click(*window, "按钮数据删除");
    EXPECT_EQ(interaction.lastNotice(), QStringLiteral("删除基础数据成功!"));
    EXPECT_EQ(shown("产品型号"), QString());
    EXPECT_TRUE(board->pixmap().isNull());

    choose(rowOf("KX5678013"));
    ASSERT_FALSE(board->pixmap().isNull());
    QTest::mouseClick(find<QRadioButton>(*window, "单选框增加数据"), Qt::LeftButton);
    EXPECT_EQ(shown("产品型号"), QString());
    EXPECT_TRUE(board->pixmap().isNull());
}

TEST_F(ProductWindowTest, TwoClerksAddingTheSameModelAtOnceStoreItOnce)
{
    // The other clerk's save has checked and inserted the model but not yet committed.
    db::DbSession other = database.connect();
    ASSERT_TRUE(other.beginTransaction());
    ASSERT_TRUE(
        other.query(QStringLiteral("SELECT * FROM data_base WHERE 产品型号 = 'KX1234013' FOR UPDATE")).rowCount() == 0);
    ASSERT_TRUE(other.execute(QStringLiteral("INSERT INTO data_base (产品型号) VALUES ('KX1234013')")));

    // It commits as soon as this window's save is seen waiting for it.
    std::thread otherClerk([&] {
        db::DbSession watcher = database.connect();
        for (int i = 0; i < 500; ++i) {
            // A statement of this test's database (other tests share the server) stuck in its locking read.
            const QString waiting =
                watcher
                    .query(
                        QStringLiteral("SELECT COUNT(*) FROM information_schema.PROCESSLIST WHERE DB = DATABASE() "
                                       "AND ID <> CONNECTION_ID() AND COMMAND = 'Query' AND INFO LIKE '%FOR UPDATE'"))
                    .value(0);
            if (waiting.toInt() > 0)
                break;
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        other.commit();
    });
    fillNewProduct("KX1234013");
    save();
    otherClerk.join();
    EXPECT_EQ(interaction.lastNotice(), QStringLiteral("基本数据有重复请重新输入!"));
    EXPECT_EQ(column(QStringLiteral("data_base"), QStringLiteral("产品型号")), QStringList({"KX1234013"}));
}

// The warehouse books stock while a product is open here: an update leaves the stock alone unless
// the clerk changed it.
TEST_F(ProductWindowTest, AnUpdateKeepsStockBookedSinceTheRowWasChosen)
{
    fillNewProduct("KX1234013");
    type("成品库存", QStringLiteral("120"));
    save();
    find<QCheckBox>(*window, "选择框模糊搜索")->setChecked(true);
    click(*window, "按钮_搜索产品型号");
    struct Case {
        const char *typedStock;  // nullptr: left as shown
        const char *stored;
        bool told;  // the booking changed the stock since the row was chosen: the clerk is told
    } cases[] = {{nullptr, "170", true}, {"90", "90", false}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.stored);
        choose(rowOf("KX1234013"));
        execute(QStringLiteral("UPDATE data_base SET 成品库存 = '170'"));  // a booking meanwhile
        type("客户名称", QStringLiteral("华瑞"));
        if (c.typedStock)
            type("成品库存", QString::fromUtf8(c.typedStock));
        save();
        EXPECT_EQ(interaction.lastNotice(),
                  QStringLiteral("更新数据成功!") +
                      (c.told ? QStringLiteral("\n该记录已被其他电脑修改，窗口已重新读取该记录。") : QString()));
        EXPECT_EQ(stored("KX1234013", "成品库存"), QString::fromUtf8(c.stored));
        EXPECT_EQ(column(QStringLiteral("inventory"), QStringLiteral("成品库存")).last(), QString::fromUtf8(c.stored));
    }
}
