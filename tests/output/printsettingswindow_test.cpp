/*
 * Drives PrintSettingsWindow through widgets found by object name, against a four-column
 * ReportList of three rows. QSettings is redirected to a temporary directory so that stored
 * settings start empty in each test. A RecordingInteraction records the messages shown and
 * supplies scripted answers to questions. The tests cover storing and loading settings, and how
 * stored values and the caller's texts combine on opening. They also cover the colour and summary
 * controls, the order in which preview refuses bad input, formula columns added, edited and
 * deleted through FormulaWindow and EditFormulaWindow, and opening the preview. TearDown deletes
 * every other top-level window so none carries over into the next test.
 */
#include "output/formulawindow.h"
#include "output/printsettingsstore.h"
#include "output/printsettingswindow.h"
#include "tests/support/recordinginteraction.h"
#include "ui/common/reportlist.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPrintPreviewDialog>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

using namespace varnok;
using namespace varnok::output;
using namespace Qt::StringLiterals;

namespace {

class PrintSettingsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_settingsDir.isValid());
        // Each fixture gets its own directory, so userPrintSettingsStore sees nothing that the
        // user or an earlier test left behind.
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, m_settingsDir.path());
        list.setHeaders({u"ID"_s, u"订单号"_s, u"数量"_s, u"单价"_s});
        std::vector<ui::ReportRow> rows;
        for (int r = 1; r <= 3; ++r)
            rows.push_back({{QString::number(r), u"PO%1"_s.arg(r), QString::number(r * 10), u"2.5"_s}, 0});
        list.setRows(std::move(rows));
    }
    void TearDown() override
    {
        // Settings, formula and preview windows are scheduled for deletion. list is a member and
        // is skipped, since the fixture itself destroys it.
        for (QWidget *window : QApplication::topLevelWidgets())
            if (window != &list)
                window->deleteLater();
        // Deferred deletes are run now rather than at a later turn of the event loop, so the next
        // test starts with no stray windows.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    app::WindowContext context()
    {
        // The session and the string callback return empty values, because these tests need no
        // database.
        return app::WindowContext([] { return db::DbSession(); }, [] { return QString(); }, interaction, events);
    }

    PrintSettingsWindow *open(const QString &title = QString())
    {
        // Opens over the fixture's list with no parent, passing the title and empty strings for
        // the other caller texts. It returns nullptr when the window declines to open, as the last
        // test shows.
        return openPrintSettings(context(), nullptr, &list, title, QString(), QString(), QString());
    }

    template <typename T> static T *find(const QWidget &window, const char *name)
    {
        T *found = window.findChild<T *>(QString::fromUtf8(name));
        // A missing widget fails the current test but still returns nullptr.
        EXPECT_NE(found, nullptr) << name;
        return found;
    }
    // Only ticks items; items whose text is not in texts keep their state, and names not found are
    // ignored.
    static void check(const QWidget &window, const char *list, const QStringList &texts)
    {
        QListWidget *items = find<QListWidget>(window, list);
        for (int i = 0; i < items->count(); ++i)
            if (texts.contains(items->item(i)->text()))
                items->item(i)->setCheckState(Qt::Checked);
    }
    // With checkedOnly set it lists only the ticked items, in list order.
    static QStringList texts(const QWidget &window, const char *list, bool checkedOnly = false)
    {
        QStringList result;
        QListWidget *items = find<QListWidget>(window, list);
        for (int i = 0; i < items->count(); ++i)
            if (!checkedOnly || items->item(i)->checkState() == Qt::Checked)
                result << items->item(i)->text();
        return result;
    }
    int currentTab(const QWidget &window) { return find<QTabWidget>(window, "高级选择夹1")->currentIndex(); }
    QString lastMessage() const
    {
        // Returns empty when nothing was shown, so comparing it with an expected message fails
        // instead of indexing an empty list.
        return interaction.messages.isEmpty() ? QString() : interaction.messages.last().text;
    }

    // The formula window the settings window opened last.
    template <typename Window> Window *formulaWindow(PrintSettingsWindow &settings)
    {
        // A formula window already accepted or rejected stays a hidden child, so the first visible
        // one is taken as the one just opened.
        const QList<Window *> windows = settings.findChildren<Window *>();
        for (Window *window : windows)
            if (window->isVisible())
                return window;
        return nullptr;
    }
    FormulaWindow *addFormula(PrintSettingsWindow &settings, const QString &name, const QString &formula)
    {
        settings.openFormulaWindow();
        FormulaWindow *window = formulaWindow<FormulaWindow>(settings);
        EXPECT_NE(window, nullptr);
        if (!window)
            return nullptr;
        find<QLineEdit>(*window, "新列名编辑框")->setText(name);
        find<QLineEdit>(*window, "公式编辑框")->setText(formula);
        // The window is returned even when the click is refused, so the caller can tell from its
        // visibility and the messages what happened.
        QTest::mouseClick(find<QPushButton>(*window, "按钮确定"), Qt::LeftButton);
        return window;
    }

    test::RecordingInteraction interaction;
    app::AppEvents events;
    ui::ReportList list;

private:
    QTemporaryDir m_settingsDir;
};

StoredPrintSettings sampleStored()
{
    StoredPrintSettings s;
    s.title = u"排单"_s;
    s.header = u"左|中|右"_s;
    s.footer = u"制表"_s;
    s.remark = u"备注\n两行"_s;
    s.pageNumberAt = 3;
    s.paper = 2;
    s.fontSize = u"36"_s;
    s.rowsPerPage = u"20"_s;
    s.sequence = true;
    s.orientation = 1;
    s.centre = true;
    s.customRows = true;
    // The colours have distinct red, green and blue parts, so the packed stored value shows their
    // order.
    s.rowTitle = QColor(1, 2, 3);
    s.rowOdd = QColor(200, 100, 50);
    s.rowEven = QColor(255, 255, 255);
    s.columnTitle = QColor(0, 0, 255);
    s.columnOdd = QColor(0, 255, 0);
    s.columnEven = QColor(255, 0, 0);
    return s;
}

}  // namespace

TEST_F(PrintSettingsTest, StoredSettingsRoundTripAndOnlyIdOneLoads)
{
    std::unique_ptr<QSettings> store = userPrintSettingsStore();
    // Booleans are stored as the strings checked below, and colours as packed integers.
    storePrintSettings(*store, sampleStored());
    store = userPrintSettingsStore();  // read back from the file
    EXPECT_EQ(store->value(u"打印设置/增加序号"_s).toString(), u"真"_s);
    EXPECT_EQ(store->value(u"打印设置/默认色"_s).toString(), u"假"_s);
    // Red sits in the low byte: QColor(1, 2, 3) is stored as 1 | 2<<8 | 3<<16 = 197121.
    EXPECT_EQ(store->value(u"打印设置/行标"_s).toInt(), 1 | (2 << 8) | (3 << 16));
    const auto loaded = loadPrintSettings(*store);
    ASSERT_TRUE(loaded.has_value());
    EXPECT_TRUE(*loaded == sampleStored());

    // nullopt rewrites only the ID, as 0, and that alone makes loading return nothing.
    storePrintSettings(*store, std::nullopt);
    EXPECT_EQ(store->value(u"打印设置/ID"_s).toInt(), 0);
    EXPECT_EQ(store->value(u"打印设置/标题"_s).toString(), u"排单"_s);  // only ID changes
    EXPECT_FALSE(loadPrintSettings(*store).has_value());

    // Only "真" counts as true.
    store->setValue(u"打印设置/ID"_s, 1);
    // With the ID back at 1 loading succeeds again, and these spellings must still read as false.
    store->setValue(u"打印设置/增加序号"_s, u"true"_s);
    store->setValue(u"打印设置/居中打印"_s, u"1"_s);
    EXPECT_FALSE(loadPrintSettings(*store)->sequence);
    EXPECT_FALSE(loadPrintSettings(*store)->centre);
}

TEST_F(PrintSettingsTest, OpeningLoadsStoredSettingsButTheCallersTextsWin)
{
    storePrintSettings(*userPrintSettingsStore(), sampleStored());
    PrintSettingsWindow *window = open();
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->windowTitle(), u"打印预览设置 1.45"_s);
    // All four list headers are offered, but none is ticked even with settings stored.
    EXPECT_EQ(texts(*window, "显示列表框"), (QStringList{u"ID"_s, u"订单号"_s, u"数量"_s, u"单价"_s}));
    EXPECT_TRUE(texts(*window, "显示列表框", true).isEmpty());
    // The caller passed empty texts, and they replace the stored title, header, footer and remark.
    for (const char *name : {"标题", "页眉", "页脚"})
        EXPECT_EQ(find<QLineEdit>(*window, name)->text(), QString()) << name;
    EXPECT_EQ(find<QPlainTextEdit>(*window, "备注")->toPlainText(), QString());
    // Values the caller does not pass come from the store: font size, rows, paper, page-number
    // position, orientation and the check boxes.
    EXPECT_EQ(find<QLineEdit>(*window, "字体大小")->text(), u"36"_s);
    EXPECT_EQ(find<QLineEdit>(*window, "行数")->text(), u"20"_s);
    EXPECT_EQ(find<QComboBox>(*window, "纸张")->currentIndex(), 2);
    EXPECT_EQ(find<QComboBox>(*window, "页号位置")->currentIndex(), 3);
    EXPECT_TRUE(find<QRadioButton>(*window, "纸张方向1")->isChecked());
    EXPECT_TRUE(find<QCheckBox>(*window, "序号")->isChecked());
    EXPECT_TRUE(find<QCheckBox>(*window, "居中打印")->isChecked());
    EXPECT_TRUE(find<QCheckBox>(*window, "自定义行")->isChecked());
    EXPECT_FALSE(find<QCheckBox>(*window, "默认色")->isChecked());
    // With customRows on, the row pickers are enabled and the column pickers are not. The odd-row
    // picker keeps its stored colour in its colour property.
    EXPECT_TRUE(find<QPushButton>(*window, "奇行色")->isEnabled());
    EXPECT_FALSE(find<QPushButton>(*window, "奇列色")->isEnabled());
    EXPECT_EQ(find<QPushButton>(*window, "奇行色")->property("colour").value<QColor>(), QColor(200, 100, 50));

    window->close();
    // With only ID 0 stored nothing loads, so the caller's title shows and fields such as rows per
    // page are empty.
    storePrintSettings(*userPrintSettingsStore(), std::nullopt);
    PrintSettingsWindow *fresh = open(u"新标题"_s);
    ASSERT_NE(fresh, nullptr);
    EXPECT_EQ(find<QLineEdit>(*fresh, "标题")->text(), u"新标题"_s);
    EXPECT_EQ(find<QLineEdit>(*fresh, "行数")->text(), QString());
    EXPECT_FALSE(find<QCheckBox>(*fresh, "序号")->isChecked());
}

TEST_F(PrintSettingsTest, ColourBoxesExcludeOneAnotherAndSwitchThePickers)
{
    PrintSettingsWindow *window = open();
    ASSERT_NE(window, nullptr);
    const auto box = [&](const char *name) { return find<QCheckBox>(*window, name); };
    // Each set of pickers counts as on only when all three of its buttons are enabled.
    const auto rowPickers = [&] {
        return find<QPushButton>(*window, "标题颜色")->isEnabled() &&
               find<QPushButton>(*window, "奇行色")->isEnabled() && find<QPushButton>(*window, "偶行色")->isEnabled();
    };
    const auto columnPickers = [&] {
        return find<QPushButton>(*window, "标题颜色1")->isEnabled() &&
               find<QPushButton>(*window, "奇列色")->isEnabled() && find<QPushButton>(*window, "偶列色")->isEnabled();
    };
    // Ticking 自定义行 or 自定义列 enables only its own pickers and unticks the other. 自定义行 also leaves
    // 默认色 unticked. 自配色 unticks 自定义行 and disables both sets, and 默认色 in turn unticks 自配色.
    box("自定义行")->click();
    EXPECT_TRUE(rowPickers());
    EXPECT_FALSE(columnPickers());
    EXPECT_FALSE(box("默认色")->isChecked());
    box("自定义列")->click();
    EXPECT_FALSE(box("自定义行")->isChecked());
    EXPECT_FALSE(rowPickers());
    EXPECT_TRUE(columnPickers());
    box("自定义列")->click();  // unchecked again
    EXPECT_FALSE(columnPickers());
    box("自定义行")->click();
    box("自配色")->click();
    EXPECT_FALSE(box("自定义行")->isChecked());
    EXPECT_FALSE(rowPickers() || columnPickers());
    box("默认色")->click();
    EXPECT_FALSE(box("自配色")->isChecked());
}

TEST_F(PrintSettingsTest, SummaryRadiosSelectAllAndTheStatisticsTab)
{
    PrintSettingsWindow *window = open();
    ASSERT_NE(window, nullptr);
    QListWidget *statistics = find<QListWidget>(*window, "统计列表框");
    // The statistics list is usable only with 打统计 chosen, and 打合计 disables its select-all box
    // again.
    EXPECT_FALSE(statistics->isEnabled());
    find<QRadioButton>(*window, "打统计")->click();
    EXPECT_TRUE(statistics->isEnabled());
    EXPECT_TRUE(find<QLineEdit>(*window, "统计行保留位数")->isEnabled());
    find<QRadioButton>(*window, "打合计")->click();
    EXPECT_FALSE(find<QCheckBox>(*window, "统计列全选")->isEnabled());

    // The statistics list offers exactly the ticked printed columns, none of them ticked, and
    // unticking every printed column empties it.
    find<QCheckBox>(*window, "打印列全选")->click();
    EXPECT_EQ(texts(*window, "显示列表框", true).size(), 4);
    EXPECT_EQ(texts(*window, "统计列表框").size(), 4);
    EXPECT_TRUE(texts(*window, "统计列表框", true).isEmpty());
    find<QCheckBox>(*window, "打印列全选")->click();
    EXPECT_TRUE(texts(*window, "显示列表框", true).isEmpty());
    EXPECT_TRUE(texts(*window, "统计列表框").isEmpty());

    check(*window, "显示列表框", {u"数量"_s, u"单价"_s});
    // A formula column joins the statistics list after the printed columns, so selecting all there
    // gives 数量, 单价, 金额.
    addFormula(*window, u"金额"_s, u"[数量]*[单价]"_s);
    find<QRadioButton>(*window, "打统计")->click();
    find<QCheckBox>(*window, "统计列全选")->click();
    find<QTabWidget>(*window, "高级选择夹1")->setCurrentIndex(2);
    EXPECT_EQ(texts(*window, "统计列表框", true), (QStringList{u"数量"_s, u"单价"_s, u"金额"_s}));
    find<QCheckBox>(*window, "统计列全选")->click();
    EXPECT_TRUE(texts(*window, "统计列表框", true).isEmpty());
}

TEST_F(PrintSettingsTest, PreviewRefusalsInTheirOrder)
{
    // Each case sets valid inputs for every earlier check so that only the next check fails:
    // statistics digits, formula digits, header, footer, printed columns, then statistics columns.
    struct Case {
        QString statistics, formula, header, footer;
        bool columns, summaryStatistics;
        QString message, title;
        int tab;
        const char *focus;
    };
    // -3 passes as the bottom of the range, while 4 and -4 are refused. A four-part header or
    // footer is refused and a three-part one passes. The first case's four-part header shows that
    // the digit check runs before the header check.
    const QList<Case> cases = {
        {u"4"_s, u"9"_s, u"a|b|c|d"_s, QString(), false, true, u"统计行保留位数的设置范围为-3到3之间！"_s, u"提示"_s, 2,
         "统计行保留位数"},
        {u"-3"_s, u"-4"_s, u"a|b|c|d"_s, QString(), false, false, u"新增列保留位数的设置范围为-3到3之间！"_s, u"提示"_s,
         1, "新增列保留位数"},
        {u"2"_s, u"3"_s, u"a|b|c|d"_s, u"1|2|3|4"_s, false, false, u"页眉中设置的“|”不能多于3个！"_s, u"提示"_s, 0,
         "页眉"},
        {u"2"_s, u"3"_s, u"a|b|c"_s, u"1|2|3|4"_s, false, false, u"页脚中设置的“|”不能多于3个！"_s, u"提示"_s, 0,
         "页脚"},
        {u"2"_s, u"3"_s, u"a|b|c"_s, u"1|2|3"_s, false, true, u"没有选择要进行打印的列！"_s, u"错误"_s, 1, nullptr},
        {u"2"_s, u"3"_s, u"a|b|c"_s, u"1|2|3"_s, true, true, u"没有选择要进行统计的列！"_s, u"错误"_s, 2, nullptr},
    };
    for (const Case &c : cases) {
        PrintSettingsWindow *window = open();
        ASSERT_NE(window, nullptr);
        window->activateWindow();
        find<QLineEdit>(*window, "统计行保留位数")->setText(c.statistics);
        find<QLineEdit>(*window, "新增列保留位数")->setText(c.formula);
        find<QLineEdit>(*window, "页眉")->setText(c.header);
        find<QLineEdit>(*window, "页脚")->setText(c.footer);
        if (c.columns)
            check(*window, "显示列表框", {u"订单号"_s});
        if (c.summaryStatistics)
            find<QRadioButton>(*window, "打统计")->click();
        // Cleared so that the single message counted comes from this click.
        interaction.clear();
        QTest::mouseClick(find<QPushButton>(*window, "打印预览"), Qt::LeftButton);
        ASSERT_EQ(interaction.messages.size(), 1) << c.message.toStdString();
        EXPECT_EQ(interaction.messages.first().text, c.message);
        EXPECT_EQ(interaction.messages.first().title, c.title);
        // Each refusal switches to the tab holding the offending input and, for a field error,
        // focuses that field, leaving the window open.
        EXPECT_EQ(currentTab(*window), c.tab) << c.message.toStdString();
        if (c.focus) {
            EXPECT_EQ(window->focusWidget(), window->findChild<QWidget *>(QString::fromUtf8(c.focus)))
                << c.message.toStdString();
        }
        EXPECT_TRUE(window->isVisible());
        window->close();
    }
}

TEST_F(PrintSettingsTest, SettingsAreStoredBeforeTheColumnCheck)
{
    PrintSettingsWindow *window = open();
    ASSERT_NE(window, nullptr);
    find<QLineEdit>(*window, "标题")->setText(u"已存标题"_s);
    find<QCheckBox>(*window, "保存配置")->setChecked(true);
    // The title is saved although the preview is then refused for lacking columns.
    window->preview();
    EXPECT_EQ(lastMessage(), u"没有选择要进行打印的列！"_s);
    auto loaded = loadPrintSettings(*userPrintSettingsStore());
    ASSERT_TRUE(loaded.has_value());
    EXPECT_EQ(loaded->title, u"已存标题"_s);
    // A fresh window has the default colours on.
    EXPECT_TRUE(loaded->defaultColour);

    // Without "保存配置" only ID 0 is written: the window opens with its own defaults.
    find<QCheckBox>(*window, "保存配置")->setChecked(false);
    window->preview();
    EXPECT_FALSE(loadPrintSettings(*userPrintSettingsStore()).has_value());
    EXPECT_EQ(userPrintSettingsStore()->value(u"打印设置/标题"_s).toString(), u"已存标题"_s);
}

TEST_F(PrintSettingsTest, FormulaWindowChecksNamesAndFormulas)
{
    PrintSettingsWindow *window = open();
    ASSERT_NE(window, nullptr);
    check(*window, "显示列表框", {u"数量"_s, u"单价"_s});
    struct Case {
        QString name, formula, message, title;
    };
    // The cases run in order on one settings window: the sixth adds 金额, which makes the seventh a
    // duplicate. 订单号 clashes as a list column although only 数量 and 单价 are ticked. An unclosed
    // bracket and a trailing operator both count as malformed.
    const QList<Case> cases = {
        {QString(), u"[数量]*2"_s, u"自定义列标题或者公式填写错误！"_s, u"提示"_s},
        {u"金额"_s, QString(), u"自定义列标题或者公式填写错误！"_s, u"提示"_s},
        {u"金额"_s, u"[数量"_s, u"公式设置有误！"_s, u"提示"_s},
        {u"金额"_s, u"[数量]*"_s, u"公式设置有误！"_s, u"提示"_s},
        {u"订单号"_s, u"[数量]*2"_s, u"存在同名列！"_s, u"错误"_s},  // a list column, even unchecked
        {u"金额"_s, u"[数量]*[单价]"_s, QString(), QString()},
        {u"金额"_s, u"[数量]*3"_s, u"存在同名列！"_s, u"错误"_s},  // a formula column
    };
    for (const Case &c : cases) {
        interaction.clear();
        FormulaWindow *formula = addFormula(*window, c.name, c.formula);
        ASSERT_NE(formula, nullptr);
        EXPECT_EQ(formula->windowTitle(), u"公式设置"_s);
        // An accepted formula closes its window with no message. A refused one stays open with one
        // message and is rejected, so the next case opens a new window.
        if (c.message.isEmpty()) {
            EXPECT_TRUE(interaction.messages.isEmpty());
            EXPECT_FALSE(formula->isVisible());
        } else {
            ASSERT_EQ(interaction.messages.size(), 1) << c.formula.toStdString();
            EXPECT_EQ(interaction.messages.first().text, c.message) << c.formula.toStdString();
            EXPECT_EQ(interaction.messages.first().title, c.title);
            EXPECT_TRUE(formula->isVisible());
            formula->reject();
        }
    }
    // Only the accepted case added a column, listed with its name in column 0 and its formula in
    // column 1.
    ASSERT_EQ(window->formulaColumns().size(), 1);
    EXPECT_EQ(window->formulaColumns().first().formula, u"[数量]*[单价]"_s);
    auto *formulaList = find<ui::ReportList>(*window, "自定义列表框");
    EXPECT_EQ(formulaList->cellText(0, 0), u"金额"_s);
    EXPECT_EQ(formulaList->cellText(0, 1), u"[数量]*[单价]"_s);

    // Choosing a printed column appends it to the formula.
    window->openFormulaWindow();
    FormulaWindow *formula = formulaWindow<FormulaWindow>(*window);
    ASSERT_NE(formula, nullptr);
    QComboBox *columns = find<QComboBox>(*formula, "列内容");
    // 列内容 lists only the two ticked printed columns.
    ASSERT_EQ(columns->count(), 2);
    find<QLineEdit>(*formula, "公式编辑框")->setText(u"2*"_s);
    // Choosing a column appends it in brackets to whatever the formula holds, so 2* becomes
    // 2*[单价].
    emit columns->textActivated(u"单价"_s);
    EXPECT_EQ(find<QLineEdit>(*formula, "公式编辑框")->text(), u"2*[单价]"_s);
    formula->reject();
}

TEST_F(PrintSettingsTest, EditAndDeleteFormulaColumns)
{
    PrintSettingsWindow *window = open();
    ASSERT_NE(window, nullptr);
    check(*window, "显示列表框", {u"数量"_s, u"单价"_s});
    addFormula(*window, u"金额"_s, u"[数量]*[单价]"_s);
    addFormula(*window, u"双倍"_s, u"[数量]*2"_s);
    ASSERT_EQ(window->formulaColumns().size(), 2);
    auto *formulaList = find<ui::ReportList>(*window, "自定义列表框");

    interaction.clear();
    // Row 2000 lies past the two formula rows, so editing opens nothing and deleting reports that
    // nothing is selected.
    formulaList->setSelectedRow(2000);
    window->editSelectedFormula();
    EXPECT_EQ(formulaWindow<EditFormulaWindow>(*window), nullptr);
    window->deleteSelectedFormula();
    EXPECT_EQ(lastMessage(), u"没有选择任何要删除的列名！"_s);

    formulaList->setSelectedRow(1);
    window->editSelectedFormula();
    EditFormulaWindow *edit = formulaWindow<EditFormulaWindow>(*window);
    ASSERT_NE(edit, nullptr);
    EXPECT_EQ(edit->windowTitle(), u"修改公式设置"_s);
    EXPECT_EQ(find<QLineEdit>(*edit, "新列名编辑框")->text(), u"双倍"_s);
    // Renaming 双倍 to the other formula column's name is refused.
    find<QLineEdit>(*edit, "新列名编辑框")->setText(u"金额"_s);
    interaction.clear();
    QTest::mouseClick(find<QPushButton>(*edit, "按钮确定"), Qt::LeftButton);
    EXPECT_EQ(lastMessage(), u"存在同名列！"_s);
    // Its own former name is accepted.
    find<QLineEdit>(*edit, "新列名编辑框")->setText(u"双倍"_s);
    find<QLineEdit>(*edit, "公式编辑框")->setText(u"[数量]*4"_s);
    interaction.clear();
    QTest::mouseClick(find<QPushButton>(*edit, "按钮确定"), Qt::LeftButton);
    EXPECT_TRUE(interaction.messages.isEmpty());
    // The edit replaced row 1 in place, and row 0 is unchanged.
    EXPECT_EQ(window->formulaColumns()[1].formula, u"[数量]*4"_s);

    formulaList->setSelectedRow(1);
    window->editSelectedFormula();
    edit = formulaWindow<EditFormulaWindow>(*window);
    ASSERT_NE(edit, nullptr);
    find<QLineEdit>(*edit, "新列名编辑框")->setText(u"四倍"_s);
    QTest::mouseClick(find<QPushButton>(*edit, "按钮确定"), Qt::LeftButton);
    EXPECT_EQ(formulaList->cellText(1, 0), u"四倍"_s);
    EXPECT_EQ(window->formulaColumns()[1].name, u"四倍"_s);
    // The rename carries into the statistics list, which keeps the ticked printed columns first.
    EXPECT_EQ(texts(*window, "统计列表框"), (QStringList{u"数量"_s, u"单价"_s, u"金额"_s, u"四倍"_s}));

    formulaList->setSelectedRow(0);
    // Deleting row 0 drops 金额 from the formula columns, the list and the statistics list, and 四倍
    // moves up to row 0.
    window->deleteSelectedFormula();
    ASSERT_EQ(window->formulaColumns().size(), 1);
    EXPECT_EQ(window->formulaColumns().first().name, u"四倍"_s);
    EXPECT_EQ(formulaList->rowCount(), 1);
    EXPECT_FALSE(texts(*window, "统计列表框").contains(u"金额"_s));
}

TEST_F(PrintSettingsTest, PreviewOpensAndTheFitQuestionCanSendTheUserBack)
{
    for (int c = 0; c < list.columnCount(); ++c)
        list.setColumnWidth(c, 300);  // 4 x 750 units: wider than A4 portrait
    PrintSettingsWindow *window = open(u"排单"_s);
    ASSERT_NE(window, nullptr);
    find<QCheckBox>(*window, "打印列全选")->click();
    find<QTabWidget>(*window, "高级选择夹1")->setCurrentIndex(1);
    // Declining the shrink question keeps the window open on tab 0 with its ticked columns, so
    // other paper can be chosen.
    interaction.answer = false;
    window->preview();
    ASSERT_EQ(interaction.questions.size(), 1);
    EXPECT_EQ(interaction.questions.first().title, u"询问"_s);
    EXPECT_EQ(interaction.questions.first().text,
              u"列宽超过了设定纸张的宽度，确定将进行缩放打印，取消重新设置合适的纸张！"_s);
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(currentTab(*window), 0);
    EXPECT_EQ(texts(*window, "显示列表框", true).size(), 4);

    // Accepting opens the preview once the printer is found and closes the settings window, whose
    // QPointer then turns null.
    interaction.answer = true;
    QPointer<PrintSettingsWindow> settings = window;
    window->preview();
    QPrintPreviewDialog *preview = nullptr;
    // It opens once the printer is found, which runs beside the event loop.
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            // The preview is a top-level window, so it is sought among those rather than among the
            // settings window's children.
            for (QWidget *top : QApplication::topLevelWidgets())
                if (auto *dialog = qobject_cast<QPrintPreviewDialog *>(top); dialog && dialog->isVisible())
                    preview = dialog;
            return preview != nullptr;
        },
        60000));
    EXPECT_EQ(preview->windowTitle(), u"打印预览"_s);
    EXPECT_TRUE(QTest::qWaitFor([&] { return settings.isNull(); }, 5000));

    // No settings open while the preview is on top.
    preview->activateWindow();
    QApplication::setActiveWindow(preview);
    // While the preview is active, openPrintSettings returns nullptr instead of opening another
    // settings window.
    EXPECT_EQ(open(), nullptr);
    preview->reject();
}
