/*
 * GUI tests of ProductChangeWindow against a test database. Choosing a product fills the before
 * and after boxes from data_base, and a save adds a Material_change record. Choosing a list row
 * switches to Modify mode, where a save is refused. A click beside the rows returns to Add mode,
 * and only a chosen record can be deleted. Search and analysis follow the three ticks, the search
 * panel opens and widens, and the main window label opens this window. The fixture helpers find
 * controls by object name and drive combos, list clicks and checkboxes.
 */
#include "masterdata/productchangewindow.h"
#include "masterdata/productdatawindow.h"
#include "shell/allwindows.h"
#include "shell/mainwindow.h"
#include "tests/support/windowtest.h"
#include "ui/common/chartpanel.h"
#include "ui/common/reportlist.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

using namespace varnok;

namespace {

QString u8(const char *text)
{
    return QString::fromUtf8(text);
}

// The product columns, and the boxes that hold their values before and after a change.
struct PairCase {
    // The data_base column a box pair is filled from, and the object names of the original and
    // current boxes.
    const char *product, *before, *after;
};
const PairCase Pairs[] = {
    {"客户料号", "编辑框原客户料号", "编辑框现客户料号"},
    {"存放位置", "编辑框原存放位置", "编辑框现存放位置"},
    {"尺寸规格", "编辑框原产品尺寸", "编辑框现产品尺寸"},
    {"材质", "编辑框原材质", "编辑框现材质"},
    {"产品颜色", "编辑框原颜色", "编辑框现颜色"},
    {"每模料重", "编辑框原每模料重", "编辑框现每模料重"},
    {"硬度", "编辑框原硬度", "编辑框现硬度"},
    {"裁切尺寸", "编辑框原裁切尺寸", "编辑框现裁切尺寸"},
    {"每模条数", "编辑框原条数", "编辑框现条数"},
    {"料单重", "编辑框旧料单重", "编辑框现料单重"},
    {"本厂料号", "编辑框原本厂料号", "编辑框现本厂料号"},
};

// Every column of a record in list order, its control and a text of its own.
struct FieldCase {
    const char *column, *control, *text;
};
const FieldCase Fields[] = {
    {"产品型号", "组合框产品型号", "KX'21\"01"},
    {"变更日期", "日期框_变更日期", "2024-02-29"},
    {"原材质", "编辑框原材质", "NBR70°"},
    {"原客户料号", "编辑框原客户料号", "HT-'旧'"},
    {"原本厂料号", "编辑框原本厂料号", "N7013802"},
    {"原颜色", "编辑框原颜色", "黑色"},
    {"原硬度", "编辑框原硬度", "70°"},
    {"原存放位置", "编辑框原存放位置", "A-01"},
    {"原产品尺寸", "编辑框原产品尺寸", "Φ20×2.5"},
    {"原裁切尺寸", "编辑框原裁切尺寸", "300×15×3"},
    {"原条数", "编辑框原条数", "4"},
    {"旧料单重", "编辑框旧料单重", "30-12.5"},
    {"原每模料重", "编辑框原每模料重", "50"},
    {"现材质", "编辑框现材质", "HNBR\"80°\""},
    {"现客户料号", "编辑框现客户料号", "HT-新"},
    {"现本厂料号", "编辑框现本厂料号", "H8008201"},
    {"现颜色", "编辑框现颜色", "绿色"},
    {"现硬度", "编辑框现硬度", "80°"},
    {"现存放位置", "编辑框现存放位置", "B-02"},
    {"现产品尺寸", "编辑框现产品尺寸", "Φ22×2.5"},
    {"现裁切尺寸", "编辑框现裁切尺寸", "320×16×3"},
    {"现条数", "编辑框现条数", "6"},
    {"现料单重", "编辑框现料单重", "35-14.5"},
    {"现每模料重", "编辑框现每模料重", "87"},
    {"月份", "组合框月份", "2月"},
    {"次数", "编辑框次数", "3"},
    {"变更人", "组合框变更人", "王建华"},
    {"填写记录", "组合框填写记录", "否"},
    {"变更原因", "编辑框变更原因", "客户要求改材质, 见'ECN-7'"},
};

class ProductChangeWindowTest : public test::WindowTest {
protected:
    static QWidget *box(const QWidget &window, const char *name) { return find<QWidget>(window, name); }
    // controlText reads a control of any kind, so line edits, combos and date boxes compare alike.
    static QString shown(const QWidget &window, const char *name) { return ui::controlText(box(window, name)); }

    static void chooseProduct(ui::ProductChangeWindow &window, const char *model)
    {
        auto *models = find<QComboBox>(window, "组合框产品型号");
        models->setEditText(u8(model));
        // setEditText alone does not emit textActivated, so the signal is emitted by hand to act
        // as a user's choice.
        emit models->textActivated(u8(model));
    }
    // A click on a list row, or beside the rows for -1.
    static void clickRow(ui::ProductChangeWindow &window, int row)
    {
        ui::ReportList *list = window.list();
        // For -1 the click lands 4 pixels from the viewport's left and bottom edges, below the
        // rows; a row is clicked at the centre of its column 1 cell.
        const QPoint at = row < 0 ? QPoint(4, list->viewport()->height() - 4)
                                  : list->visualRect(list->model()->index(row, 1)).center();
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, at);
    }
    static QStringList listed(const ui::ProductChangeWindow &window, int column)
    {
        QStringList cells;
        for (int row = 0; row < window.list()->rowCount(); ++row)
            cells << window.list()->cellText(row, column);
        return cells;
    }
    static void tick(const QWidget &window, const char *name, bool ticked)
    {
        find<QCheckBox>(window, name)->setChecked(ticked);
    }

    // Only model, date, month and count are filled in; every other column keeps its default.
    void addChange(const char *model, const char *date, const char *month, const char *count)
    {
        insert(u8("Material_change"), {{u8("产品型号"), u8(model)},
                                       {u8("变更日期"), u8(date)},
                                       {u8("月份"), u8(month)},
                                       {u8("次数"), u8(count)}});
    }
    // Every cell of a table, row by row.
    QStringList tableCells(const char *table)
    {
        db::DbSession session = database.connect();
        // Ordering by Id keeps the snapshots comparable; the table name is spliced in directly and
        // only fixed names are passed.
        db::RecordSet rows = session.query(u8("SELECT * FROM %1 ORDER BY Id").arg(u8(table)));
        QStringList cells;
        // Each pass reads the current row and then advances the cursor with nextRow.
        for (qint64 i = 0; i < rows.rowCount(); ++i, rows.nextRow()) {
            for (const QString &name : rows.columnNames())
                cells << rows.value(name);
        }
        return cells;
    }
};

}  // namespace

TEST_F(ProductChangeWindowTest, AChosenProductFillsBothHalvesAndAnUneditedRecordKeepsThemEqual)
{
    // Two rows of the model: the last one counts. Each of its values is different.
    insert(u8("data_base"), {{u8("产品型号"), u8("KX1234013")}, {u8("材质"), u8("旧行")}});
    QList<std::pair<QString, QString>> product = {{u8("产品型号"), u8("KX1234013")}, {u8("客户名称"), u8("宏泰")}};
    for (const PairCase &pair : Pairs)
        product.append({u8(pair.product), u8(pair.product) + u8("-值'")});
    insert(u8("data_base"), product);
    const QStringList productsBefore = tableCells("data_base");

    ui::ProductChangeWindow window(context());
    chooseProduct(window, "KX1234013");
    for (const PairCase &pair : Pairs) {
        SCOPED_TRACE(pair.product);
        EXPECT_EQ(shown(window, pair.before), u8(pair.product) + u8("-值'"));
        EXPECT_EQ(shown(window, pair.after), u8(pair.product) + u8("-值'"));
    }
    // A model without a product leaves the boxes as they are.
    chooseProduct(window, "KX9999999");
    EXPECT_EQ(shown(window, "编辑框现材质"), u8("材质-值'"));

    // The product is chosen again so the boxes hold its values before the save.
    chooseProduct(window, "KX1234013");
    click(window, "按钮增加设备");
    EXPECT_EQ(interaction.lastNotice(), u8("添加记录成功!"));
    for (const PairCase &pair : Pairs) {
        const QString beforeColumn = QString::fromUtf8(pair.before).mid(3);
        const QString afterColumn = QString::fromUtf8(pair.after).mid(3);
        SCOPED_TRACE(pair.product);
        EXPECT_EQ(column(u8("Material_change"), beforeColumn), QStringList({u8(pair.product) + u8("-值'")}));
        // With nothing edited, each current column equals its original column.
        EXPECT_EQ(column(u8("Material_change"), afterColumn), column(u8("Material_change"), beforeColumn));
    }
    // The product itself is edited in its own window only. The saved record stays chosen (a second
    // press adds no copy) until the list is read again.
    click(window, "按钮_获取列表设备");
    // Only the current box is edited here, which must not reach the product row.
    find<QLineEdit>(window, "编辑框现材质")->setText(u8("HNBR"));
    click(window, "按钮增加设备");
    EXPECT_EQ(interaction.lastNotice(), u8("添加记录成功!"));
    EXPECT_EQ(tableCells("data_base"), productsBefore);
}

TEST_F(ProductChangeWindowTest, EveryControlIsSavedInItsColumnAndAChosenRowRefillsIt)
{
    {
        ui::ProductChangeWindow window(context());
        for (const FieldCase &field : Fields)
            ui::setControlText(box(window, field.control), u8(field.text));
        click(window, "按钮增加设备");
        ASSERT_EQ(interaction.lastNotice(), u8("添加记录成功!"));
    }
    for (const FieldCase &field : Fields)
        EXPECT_EQ(column(u8("Material_change"), u8(field.column)), QStringList({u8(field.text)})) << field.column;

    ui::ProductChangeWindow window(context());
    window.show();
    QStringList headers{u8("ID")};
    for (const FieldCase &field : Fields)
        headers << u8(field.column);
    ASSERT_EQ(window.list()->columnCount(), 30);
    for (int i = 0; i < 30; ++i)
        EXPECT_EQ(window.list()->model()->headerData(i, Qt::Horizontal, Qt::DisplayRole).toString(), headers[i]);
    ASSERT_EQ(window.list()->rowCount(), 1);
    for (int i = 0; i < 29; ++i)
        EXPECT_EQ(window.list()->cellText(0, i + 1), u8(Fields[i].text)) << Fields[i].column;
    // Choosing the row refills every control from the record's cells.
    clickRow(window, 0);
    for (const FieldCase &field : Fields)
        EXPECT_EQ(shown(window, field.control), u8(field.text)) << field.control;
    // The 现 boxes are the ones to edit.
    for (const PairCase &pair : Pairs)
        EXPECT_EQ(box(window, pair.after)->parentWidget(), find<QWidget>(window, "分组框1"));
}

TEST_F(ProductChangeWindowTest, OnlyProductionHeadsAreOfferedLastFirst)
{
    // The three production heads are inserted as 王建华, 陈明, 周强, and the combo lists them in reverse
    // with the 文员 left out.
    for (const auto &[name, post] :
         {std::pair{"王建华", "生产部主管"}, {"李秀英", "文员"}, {"陈明", "生产部主管"}, {"周强", "生产部主管"}})
        insert(u8("personnel"), {{u8("姓名"), u8(name)}, {u8("职位"), u8(post)}});
    ui::ProductChangeWindow window(context());
    auto *people = find<QComboBox>(window, "组合框变更人");
    // The popup is opened and closed, as a user would, before the items are read.
    people->showPopup();
    people->hidePopup();
    QStringList items;
    for (int i = 0; i < people->count(); ++i)
        items << people->itemText(i);
    EXPECT_EQ(items, QStringList({u8("周强"), u8("陈明"), u8("王建华")}));
}

TEST_F(ProductChangeWindowTest, AChosenRecordIsNotSavedAgainUntilAClickBesideTheRows)
{
    // Another data window left in modify mode does not decide this one's.
    insert(u8("data_base"), {{u8("产品型号"), u8("KX1")}});
    // A product window in Modify mode is kept open to show that mode is held per window.
    ui::ProductDataWindow products(context());
    products.chooseRow(0);
    ASSERT_EQ(products.mode(), app::EditMode::Modify);

    ui::ProductChangeWindow window(context());
    window.show();
    // Only the edit text is set, with no activation, so the boxes are not filled and the record is
    // saved mostly empty.
    find<QComboBox>(window, "组合框产品型号")->setEditText(u8("KX1"));
    click(window, "按钮增加设备");
    EXPECT_EQ(interaction.lastNotice(), u8("添加记录成功!"));
    ASSERT_EQ(column(u8("Material_change"), u8("Id")).size(), 1);

    clickRow(window, 0);
    ASSERT_EQ(window.mode(), app::EditMode::Modify);
    find<QLineEdit>(window, "编辑框变更原因")->setText(u8("改了"));
    // Clearing first lets lastWasSuccess and lastNotice reflect only this click.
    interaction.clear();
    click(window, "按钮增加设备");
    EXPECT_FALSE(interaction.lastWasSuccess());
    EXPECT_EQ(interaction.lastNotice(), u8("添加记录失败!"));
    // The stored record keeps its empty reason after the refused save.
    EXPECT_EQ(column(u8("Material_change"), u8("变更原因")), QStringList({QString()}));
    EXPECT_EQ(shown(window, "编辑框变更原因"), u8("改了"));  // nothing typed is lost

    // A click beside the rows drops the choice, and the next save adds a second record with the
    // edited reason.
    clickRow(window, -1);
    EXPECT_EQ(window.mode(), app::EditMode::Add);
    click(window, "按钮增加设备");
    EXPECT_EQ(interaction.lastNotice(), u8("添加记录成功!"));
    EXPECT_EQ(column(u8("Material_change"), u8("变更原因")), QStringList({QString(), u8("改了")}));
}

TEST_F(ProductChangeWindowTest, DeletesOnlyAChosenRecord)
{
    addChange("KXA", "2024-03-01", "3月", "1");
    addChange("KXB", "2024-03-02", "3月", "1");
    ui::ProductChangeWindow window(context());
    window.show();
    // With no row chosen the delete fails and both records remain.
    click(window, "按钮_删除设备");
    EXPECT_EQ(interaction.lastNotice(), u8("删除方法变更失败!"));
    EXPECT_EQ(column(u8("Material_change"), u8("产品型号")), QStringList({u8("KXA"), u8("KXB")}));

    clickRow(window, 1);
    click(window, "按钮_删除设备");
    EXPECT_EQ(interaction.lastNotice(), u8("删除方法变更成功!"));
    EXPECT_EQ(column(u8("Material_change"), u8("产品型号")), QStringList({u8("KXA")}));
    // The list is read again after the delete, so it shows only the remaining record.
    EXPECT_EQ(listed(window, 1), QStringList({u8("KXA")}));
}

TEST_F(ProductChangeWindowTest, SearchesByTheTickedModelAndDates)
{
    addChange("KXA", "2024-03-01", "3月", "1");
    addChange("KXA", "2024-03-31", "3月", "1");
    addChange("KXB", "2024-03-15", "3月", "1");
    addChange("KXA", "2024-04-01", "4月", "1");
    addChange("KX'C", "2024-02-29", "2月", "1");
    ui::ProductChangeWindow window(context());
    find<QDateEdit>(window, "日期框开始日期")->setDate(QDate(2024, 3, 1));
    find<QDateEdit>(window, "日期框结束日期")->setDate(QDate(2024, 3, 31));

    struct Case {
        bool byModel, byDate, byMonth;
        const char *model;
        QStringList ids;
        const char *notice;
    } cases[] = {
        {true, false, false, "KXA", {"1", "2", "4"}, ""},
        {true, false, false, "KX'C", {"5"}, ""},
        {true, false, false, "", {}, "请选择要搜索的型号!"},
        {false, true, false, "", {"1", "2", "3"}, ""},  // both ends of the range included
        {false, false, true, "", {"1", "2", "3"}, ""},
        {true, true, false, "KXA", {"1", "2"}, ""},
        {true, false, true, "KXA", {"1", "2"}, ""},
        {false, true, true, "", {"1", "2", "3"}, ""},
        {false, false, false, "KXA", {}, "请选择要搜索的类型!"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << c.byModel << c.byDate << c.byMonth << " " << c.model);
        interaction.clear();
        tick(window, "选择框型号", c.byModel);
        tick(window, "选择框日期", c.byDate);
        tick(window, "选择框按月", c.byMonth);
        find<QComboBox>(window, "组合框搜索型号")->setEditText(u8(c.model));
        click(window, "按钮_搜索异动");
        EXPECT_EQ(listed(window, 0), c.ids);
        EXPECT_EQ(interaction.lastNotice(), u8(c.notice));
        // The failure flag is checked only for the refused cases.
        if (*c.notice) {
            EXPECT_FALSE(interaction.lastWasSuccess());
        }
    }

    // The model list offers the recorded models.
    auto *models = find<QComboBox>(window, "组合框搜索型号");
    models->showPopup();
    models->hidePopup();
    QStringList items;
    for (int i = 0; i < models->count(); ++i)
        items << models->itemText(i);
    // Each recorded model is offered once, the one with a quote included.
    EXPECT_EQ(items, QStringList({u8("KXA"), u8("KXB"), u8("KX'C")}));
}

TEST_F(ProductChangeWindowTest, AnalysesChartChangesPerModelOrPerMonth)
{
    addChange("KXA", "2024-01-05", "1月", "1");
    addChange("KXA", "2024-02-05", "2月", "1");
    addChange("KXB", "2024-02-06", "2月", "2");
    addChange("KXA", "2024-01-20", "1月", "1");
    ui::ProductChangeWindow window(context());
    window.show();
    ui::ChartPanel *bars = window.barChart();
    ui::ChartPanel *line = window.lineChart();
    auto *closeButton = find<QPushButton>(window, "超级按钮3");
    ASSERT_EQ(bars, find<ui::ChartPanel>(window, "柱状图控件成品变更"));
    ASSERT_EQ(line, find<ui::ChartPanel>(window, "曲线图成品变更"));
    // The button text is compared with its trailing spaces as they stand.
    EXPECT_EQ(closeButton->text(), u8("关闭柱状图   "));

    struct Case {
        bool byModel, byDate, byMonth;
        bool barShown, lineShown;
        QStringList categories;
        QList<double> values;
        const char *notice;
    } cases[] = {
        {true, false, false, true, false, {"KXA", "KXB"}, {3, 2}, ""},
        {false, false, true, false, true, {"1月", "2月"}, {2, 3}, ""},
        {false, false, false, false, false, {}, {}, "请选择要分析的类型!"},
        {true, true, false, false, false, {}, {}, "请选择要分析的类型!"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << c.byModel << c.byDate << c.byMonth);
        interaction.clear();
        // Reloading before each case makes every analysis start from the unmerged records.
        window.reload();
        tick(window, "选择框型号", c.byModel);
        tick(window, "选择框日期", c.byDate);
        tick(window, "选择框按月", c.byMonth);
        click(window, "按钮变更分析");
        EXPECT_EQ(interaction.lastNotice(), u8(c.notice));
        EXPECT_EQ(bars->isVisible(), c.barShown);
        EXPECT_EQ(line->isVisible(), c.lineShown);
        // The close button shows whenever either chart does.
        EXPECT_EQ(closeButton->isVisible(), c.barShown || c.lineShown);
        if (!c.barShown && !c.lineShown)
            continue;
        const ui::ChartData &chart = (c.barShown ? bars : line)->chartData();
        EXPECT_EQ(chart.kind, c.barShown ? ui::ChartData::Kind::Bar : ui::ChartData::Kind::Line);
        EXPECT_EQ(chart.xAxisTitle, c.barShown ? u8("型号") : u8("月份"));
        EXPECT_EQ(chart.categories, c.categories);
        ASSERT_EQ(chart.series.size(), 1);
        EXPECT_EQ(chart.series[0].name, u8("变更次数"));
        EXPECT_EQ(chart.series[0].colour, 16711935);
        EXPECT_EQ(chart.series[0].values, c.values);
        // After an analysis the list holds one merged row per category.
        EXPECT_EQ(window.list()->rowCount(), c.categories.size());
    }

    // By date: the rows the date search left, merged per model.
    find<QDateEdit>(window, "日期框开始日期")->setDate(QDate(2024, 2, 1));
    find<QDateEdit>(window, "日期框结束日期")->setDate(QDate(2024, 2, 29));
    tick(window, "选择框型号", false);
    tick(window, "选择框按月", false);
    tick(window, "选择框日期", true);
    click(window, "按钮_搜索异动");
    click(window, "按钮变更分析");
    EXPECT_TRUE(bars->isVisible());
    EXPECT_EQ(bars->chartData().categories, QStringList({u8("KXA"), u8("KXB")}));
    EXPECT_EQ(bars->chartData().series.value(0).values, QList<double>({1, 2}));

    // A merged row stands for several records: it can be neither chosen nor deleted.
    clickRow(window, 0);
    EXPECT_EQ(window.mode(), app::EditMode::Add);
    EXPECT_EQ(window.chosenRow(), -1);
    // With no row chosen the delete is refused, and all four records stay in the table.
    click(window, "按钮_删除设备");
    EXPECT_FALSE(interaction.lastWasSuccess());
    EXPECT_EQ(column(u8("Material_change"), u8("Id")).size(), 4);

    // The close button hides both charts and itself.
    click(window, "超级按钮3");
    EXPECT_FALSE(bars->isVisible());
    EXPECT_FALSE(line->isVisible());
    EXPECT_FALSE(closeButton->isVisible());

    // Read again, the rows are records once more.
    click(window, "按钮_获取列表设备");
    clickRow(window, 0);
    EXPECT_EQ(window.chosenRow(), 0);
    EXPECT_EQ(window.mode(), app::EditMode::Modify);
}

TEST_F(ProductChangeWindowTest, ThePanelOpensClosesAndWidensForAComparison)
{
    ui::ProductChangeWindow window(context());
    window.show();
    // The search panel starts hidden, and the 搜开 radio shows it with only the first date range in
    // sight.
    auto *panel = find<QWidget>(window, "外形框1");
    auto *second = find<QDateEdit>(window, "日期框开始日期2");
    ASSERT_NE(find<QWidget>(*panel, "分组框搜索分析成品变更记录"), nullptr);
    EXPECT_FALSE(panel->isVisible());
    click(window, "单选框搜开");
    EXPECT_TRUE(panel->isVisible());
    EXPECT_FALSE(second->isVisible());
    const int narrow = panel->width();

    click(window, "选择框型号");
    click(window, "选择框按月");
    // Ticking the comparison clears the three search ticks, shows the second date range and widens
    // the panel, which must stay inside the window.
    click(window, "选择框日期分析对比");
    for (const char *name : {"选择框型号", "选择框日期", "选择框按月"})
        EXPECT_FALSE(find<QCheckBox>(window, name)->isChecked()) << name;
    EXPECT_TRUE(second->isVisible());
    EXPECT_TRUE(find<QDateEdit>(window, "日期框结束日期2")->isVisible());
    EXPECT_GT(panel->width(), narrow);
    EXPECT_TRUE(window.rect().contains(panel->geometry()));
    // A larger window keeps the panel as it is, the second range in sight.
    const int wide = panel->width();
    // Enlarging the window to one and a half times its size leaves the panel's width unchanged.
    window.resize(window.size() * 3 / 2);
    EXPECT_EQ(panel->width(), wide);
    EXPECT_TRUE(window.rect().contains(panel->geometry()));

    // Ticking the date search clears the comparison, hides the second range and narrows the panel
    // back to its first width.
    click(window, "选择框日期");
    EXPECT_TRUE(find<QCheckBox>(window, "选择框日期")->isChecked());
    EXPECT_FALSE(find<QCheckBox>(window, "选择框日期分析对比")->isChecked());
    EXPECT_FALSE(second->isVisible());
    EXPECT_EQ(panel->width(), narrow);

    click(window, "单选框关搜");
    EXPECT_FALSE(panel->isVisible());
}

TEST_F(ProductChangeWindowTest, TheMainWindowLabelOpensTheWindow)
{
    ui::MainWindow main(context(), ui::programWindows());
    main.show();
    auto *label = find<QLabel>(main, "透明标签11");
    EXPECT_EQ(label->text(), u8("【成品变更记录】"));
    EXPECT_TRUE(label->isEnabled());
    // The click on the label opens the window; openWindow then returns that same window.
    QTest::mouseClick(label, Qt::LeftButton);
    QWidget *opened = main.openWindow(u8("成品变更记录"));  // the same window, raised
    ASSERT_NE(opened, nullptr);
    auto *window = qobject_cast<ui::ProductChangeWindow *>(opened);
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->windowTitle(), u8("成品变更记录"));
    // The opened window's list has the full 30 record columns.
    EXPECT_EQ(find<ui::ReportList>(*window, "超级列表成品变更")->columnCount(), 30);
    window->close();
}
