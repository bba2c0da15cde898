/*
 * Checks ReportList, a list of text rows shown through a Qt item model, and the helpers
 * mergeRowsByKey, columnExtreme, autoSizeColumns and DistinctCells that work on it. Two builders
 * make the lists. listOf writes every cell through setCellText, while fetchedListOf packs GBK
 * bytes into a CellStore and hands the whole store to the model, as a database fill does. Several
 * tests run the same checks on both kinds and expect the same texts, numbers and widths. Where a
 * QAbstractItemModelTester is attached, any index or signal the model gets wrong during the test
 * fails it at once.
 */
#include "ui/common/listhelpers.h"
#include "text/gbk.h"
#include "text/numbertext.h"
#include "ui/common/reportlist.h"

#include <QAbstractItemModelTester>
#include <gtest/gtest.h>

using namespace varnok::ui;

namespace {

// Headers are named 列0, 列1 and so on, one per column. Each entry of rows becomes one row made by
// addRow. A row given fewer cells than columns leaves the rest empty. The caller owns the returned
// list, which is why every test wraps it in a unique_ptr.
ReportList *listOf(const QList<QStringList> &rows, int columns = 3)
{
    QStringList headers;
    for (int i = 0; i < columns; ++i)
        headers << QStringLiteral("列%1").arg(i);
    auto *list = new ReportList(headers);
    for (const QStringList &cells : rows) {
        const int row = list->addRow();
        for (int c = 0; c < cells.size(); ++c)
            list->setCellText(row, c, cells[c]);
    }
    return list;
}

// Gathers one column's texts from top to bottom, so a whole column can be compared in one
// expectation.
QStringList column(const ReportList &list, int c)
{
    QStringList texts;
    for (int r = 0; r < list.rowCount(); ++r)
        texts << list.cellText(r, c);
    return texts;
}

}  // namespace

// Reads outside the rows or columns give an empty QString rather than failing. A new row's value
// is 0. findRow matches a whole cell exactly and returns the first row that matches.
TEST(ReportList, RowOperations)
{
    std::unique_ptr<ReportList> list(listOf({{"1", "A", "x"}, {"2", "B", "y"}, {"3", "A", "z"}}));
    // Fatal mode stops the test at the first model inconsistency that the deletes and selection
    // changes below cause.
    QAbstractItemModelTester tester(list->listModel(), QAbstractItemModelTester::FailureReportingMode::Fatal);

    EXPECT_EQ(list->rowCount(), 3);
    EXPECT_EQ(list->columnCount(), 3);
    EXPECT_EQ(list->cellText(1, 1), QStringLiteral("B"));
    EXPECT_EQ(list->cellText(7, 1), QString());
    EXPECT_EQ(list->cellText(1, 9), QString());
    EXPECT_EQ(list->rowValue(0), 0);

    // "A" sits in rows 0 and 2, and the first match wins.
    EXPECT_EQ(list->findRow(QStringLiteral("A"), 1), 0);
    // The match is case-sensitive, so "a" finds nothing.
    EXPECT_EQ(list->findRow(QStringLiteral("a"), 1), -1);
    EXPECT_EQ(list->findRow(QStringLiteral("z"), 2), 2);

    list->deleteRow(0);
    EXPECT_EQ(column(*list, 0), QStringList({"2", "3"}));
    // After the delete only rows 0 and 1 exist; writing to row 5 adds no row.
    list->setCellText(5, 0, QStringLiteral("ignored"));
    EXPECT_EQ(list->rowCount(), 2);

    EXPECT_EQ(list->selectedRow(), -1);
    list->setSelectedRow(1);
    EXPECT_EQ(list->selectedRow(), 1);
    list->setSelectedRow(2000);  // the windows' way of choosing no row
    EXPECT_EQ(list->selectedRow(), -1);

    list->deleteAllRows();
    EXPECT_EQ(list->rowCount(), 0);
}

// Rows keyed by column 1 are A, B, A, A, with column 2 holding 1, 2, 3, 4. Merging keeps the first
// row of each key in their first order and returns the change in row count: 4 rows become 2, so
// -2. Adding up gives A 1+3+4 = 8. Without adding up, A keeps its first 1. B stands alone and
// keeps 2 either way.
TEST(MergeRowsByKey, KeepsFirstRowOfEachKey)
{
    struct Case {
        const char *name;
        bool addUp;
        QStringList keptKeys;
        QStringList keptSums;
        int change;
    } cases[] = {
        {"adding up", true, {"A", "B"}, {"8", "2"}, -2},
        {"without adding up", false, {"A", "B"}, {"1", "2"}, -2},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        std::unique_ptr<ReportList> list(listOf({{"1", "A", "1"}, {"2", "B", "2"}, {"3", "A", "3"}, {"4", "A", "4"}}));
        // Column 1 is the key and {2} lists the columns whose numbers are added.
        EXPECT_EQ(mergeRowsByKey(*list, 1, {2}, c.addUp), c.change);
        EXPECT_EQ(column(*list, 1), c.keptKeys);
        EXPECT_EQ(column(*list, 2), c.keptSums);
    }
}

// Row 2 gets value 5 and so stays out of the merge, keeping its own "7". The other three A rows
// merge into row 0: 1.5 plus "abc" and "" counted as 0 leaves "1.5". Rows 1 and 3 go, hence -2 and
// the ids 1 and 3.
TEST(MergeRowsByKey, RowsWithValueTakeNoPartAndTextsCountAsZero)
{
    std::unique_ptr<ReportList> list(listOf({{"1", "A", "1.5"}, {"2", "A", "abc"}, {"3", "A", "7"}, {"4", "A", ""}}));
    list->setRowValue(2, 5);
    EXPECT_EQ(mergeRowsByKey(*list, 1, {2}, true), -2);
    EXPECT_EQ(column(*list, 0), QStringList({"1", "3"}));
    EXPECT_EQ(column(*list, 2), QStringList({"1.5", "7"}));
}

// With the default argument the smallest value is returned, and with false the largest. Fractions
// are cut toward zero, so 3.7 gives 3 and -2.9 gives -2. The text "x" counts as 0, so the largest
// of -2 and 0 is 0. An empty list gives 0.
TEST(ColumnExtreme, TruncatesAndPicksEnds)
{
    std::unique_ptr<ReportList> list(listOf({{"1", "3.7"}, {"2", "12"}, {"3", "5"}}));
    EXPECT_EQ(columnExtreme(*list, 1), 3);
    EXPECT_EQ(columnExtreme(*list, 1, false), 12);

    std::unique_ptr<ReportList> negative(listOf({{"1", "-2.9"}, {"2", "x"}}));
    EXPECT_EQ(columnExtreme(*negative, 1), -2);
    EXPECT_EQ(columnExtreme(*negative, 1, false), 0);

    std::unique_ptr<ReportList> empty(listOf({}));
    EXPECT_EQ(columnExtreme(*empty, 1), 0);
}

// setRows hands over all rows at once, so the model must announce them with a single reset and no
// row insertions.
TEST(ReportList, HundredThousandRowsFillInOneResetAndSizeTheirColumns)
{
    ReportList list({QStringLiteral("ID"), QStringLiteral("产品型号"), QStringLiteral("备注")});
    QAbstractItemModelTester tester(list.listModel(), QAbstractItemModelTester::FailureReportingMode::Fatal);
    int resets = 0;
    int inserts = 0;
    QObject::connect(list.listModel(), &QAbstractItemModel::modelReset, [&] { ++resets; });
    QObject::connect(list.listModel(), &QAbstractItemModel::rowsInserted, [&] { ++inserts; });

    // The rows are built apart from the list and moved into it in one call.
    std::vector<ReportRow> rows(100000);
    for (int i = 0; i < 100000; ++i)
        rows[static_cast<size_t>(i)].cells = {QString::number(i), QStringLiteral("KX%1").arg(i), QStringLiteral("短")};
    // Only the last row carries a long remark, so column 2 can reach that width only if sizing
    // looks at every row down to the end.
    rows.back().cells[2] = QStringLiteral("最后一行有一段很长很长很长的备注文字");
    list.setRows(std::move(rows));
    EXPECT_EQ(resets, 1);
    EXPECT_EQ(inserts, 0);
    EXPECT_EQ(list.rowCount(), 100000);

    // Column 0's width is taken before sizing and must be the same afterwards.
    const int idWidth = list.columnWidth(0);
    autoSizeColumns(list);
    EXPECT_EQ(list.columnWidth(0), idWidth);
    EXPECT_GE(list.columnWidth(1), list.fontMetrics().horizontalAdvance(QStringLiteral("KX99999")));
    EXPECT_GE(list.columnWidth(2), list.fontMetrics().horizontalAdvance(list.cellText(99999, 2)));
}

TEST(ReportList, LongNamesKeepTheirStartAndEndAndGetAReasonableWidth)
{
    const QString name = QStringLiteral("东莞市长安镇乌沙社区第三工业区某某橡胶制品有限公司");
    const QString remark = QString(QStringLiteral("很长的备注")).repeated(30);
    std::unique_ptr<ReportList> list(listOf({{"1", name, remark}, {"2", QStringLiteral("东莞市短"), QString()}}));
    // The start tells two 东莞市 customers' places apart only with the end beside it.
    EXPECT_EQ(list->textElideMode(), Qt::ElideMiddle);

    // The name must be shown whole, while the 30-fold remark is held below a third of its width
    // but no narrower than the name.
    autoSizeColumns(*list);
    const QFontMetrics metrics = list->fontMetrics();
    EXPECT_GE(list->columnWidth(1), metrics.horizontalAdvance(name));
    EXPECT_LT(list->columnWidth(2), metrics.horizontalAdvance(remark) / 3);  // one long text does not take the row
    EXPECT_GE(list->columnWidth(2), metrics.horizontalAdvance(name));
}

namespace {

// A list whose rows hold GBK bytes as a fill from the database leaves them.
ReportList *fetchedListOf(const QList<QStringList> &rows, int columns = 3)
{
    // Headers are built the same way listOf builds them, so both kinds of list have matching
    // columns.
    QStringList headers;
    for (int i = 0; i < columns; ++i)
        headers << QStringLiteral("列%1").arg(i);
    auto *list = new ReportList(headers);
    CellStore store;
    for (const QStringList &cells : rows) {
        // gbk owns the bytes that the views point into, and it lives until appendRow has taken the
        // row.
        std::vector<QByteArray> gbk;
        std::vector<QByteArrayView> views;
        for (const QString &cell : cells)
            gbk.push_back(varnok::text::toGbk(cell).value());
        for (const QByteArray &bytes : gbk)
            views.emplace_back(bytes);
        store.appendRow(true, 0, views.data(), static_cast<int>(views.size()));
    }
    // The filled store replaces the model's rows in one step.
    list->listModel()->setStore(std::move(store));
    return list;
}

}  // namespace

// GBK bytes must decode to the original texts both through cellText and through the model's
// DisplayRole.
TEST(ReportList, FetchedBytesReadAsTheirTextsAndWrittenCellsJoinThem)
{
    std::unique_ptr<ReportList> list(
        fetchedListOf({{"1", "佛山市宏泰汽车配件有限公司", "CR70°"}, {"2", "KX-013", "Φ12×3.5"}}));
    QAbstractItemModelTester tester(list->listModel(), QAbstractItemModelTester::FailureReportingMode::Fatal);
    EXPECT_EQ(list->cellText(0, 1), QStringLiteral("佛山市宏泰汽车配件有限公司"));
    EXPECT_EQ(list->cellText(0, 2), QStringLiteral("CR70°"));
    EXPECT_EQ(list->listModel()->data(list->listModel()->index(1, 2), Qt::DisplayRole).toString(),
              QStringLiteral("Φ12×3.5"));
    EXPECT_EQ(list->findRow(QStringLiteral("佛山市宏泰汽车配件有限公司"), 1), 0);
    EXPECT_EQ(list->findRow(QStringLiteral("KX-013"), 1), 1);
    // findRow compares whole cells, so a leading part of a name matches no row.
    EXPECT_EQ(list->findRow(QStringLiteral("佛山市"), 1), -1);

    // A written cell may hold what GBK cannot; the row's other cells stay as they were.
    list->setCellText(1, 2, QStringLiteral("😀 备注"));
    EXPECT_EQ(list->cellText(1, 2), QStringLiteral("😀 备注"));
    EXPECT_EQ(list->cellText(1, 1), QStringLiteral("KX-013"));
    EXPECT_EQ(list->findRow(QStringLiteral("😀 备注"), 2), 1);
    // Shown texts follow a write at once.
    EXPECT_EQ(list->listModel()->data(list->listModel()->index(1, 2), Qt::DisplayRole).toString(),
              QStringLiteral("😀 备注"));

    // addRow returns the index of the new row, which here is 2, after the two fetched rows.
    const int added = list->addRow();
    list->setCellText(added, 1, QStringLiteral("广州本田"));
    EXPECT_EQ(list->cellText(added, 1), QStringLiteral("广州本田"));
    EXPECT_EQ(list->cellText(added, 2), QString());
    // Deleting row 0 shifts the others up: the written row 1 and the added row remain.
    list->deleteRow(0);
    EXPECT_EQ(column(*list, 1), QStringList({"KX-013", "广州本田"}));
}

// Numbers are read from the stored bytes where they can be: they must read as the cells' texts do.
TEST(ReportList, CellNumbersReadAsTheirTexts)
{
    // The texts cover leading spaces, trailing units, bare signs and points, an exponent, empty
    // text, a number too long for exact integers, full-width digits and Chinese numerals. Whatever
    // toNumber makes of each text is what cellNumber must give, from stored bytes and from written
    // text alike.
    const QStringList texts = {
        "392",  " 7",   "-3.25",   "12.5公斤", "5.", ".5", "1e3", "abc", "", "-", "0.1", "1234567890123456789",
        "１２", "二十", "\u30007",  // a full-width space before the number
    };
    QList<QStringList> rows;
    for (const QString &text : texts)
        rows << QStringList{QStringLiteral("1"), text};
    const std::unique_ptr<ReportList> fetched(fetchedListOf(rows, 2));
    const std::unique_ptr<ReportList> written(listOf(rows, 2));
    // The same expectations run on the fetched list and on the written list.
    for (const ReportList *list : {fetched.get(), written.get()}) {
        for (int row = 0; row < list->rowCount(); ++row) {
            SCOPED_TRACE(list->cellText(row, 1).toStdString());
            EXPECT_EQ(list->cellNumber(row, 1), varnok::text::toNumber(texts[row]));
        }
        EXPECT_EQ(list->cellNumber(0, 2), 0);  // beyond the columns
        // texts.size() is one row past the last one.
        EXPECT_EQ(list->cellNumber(texts.size(), 1), 0);
    }
}

// DistinctCells keeps one computed value for each distinct stored cell in a column. Recording
// every text the function is asked about shows how often work is really done.
TEST(DistinctCells, WorksOutEachTextOnceInEachEncoding)
{
    std::unique_ptr<ReportList> list(
        fetchedListOf({{"1", "东莞橡胶"}, {"2", "广州本田"}, {"3", "东莞橡胶"}, {"4", "东莞橡胶 "}}, 2));
    const int written = list->addRow();
    list->setCellText(written, 1, QStringLiteral("东莞橡胶"));
    QStringList made;
    // The cache reads cell bytes straight from the model's store.
    DistinctCells<qsizetype> lengths(list->listModel()->store());
    const auto length = [&made](const QString &text) {
        made << text;
        return text.size();
    };
    QList<qsizetype> read;
    // Rows 0 and 2 hold the same GBK bytes, so row 2 reuses row 0's 4. The trailing space makes
    // row 3 a distinct cell of length 5.
    for (int row = 0; row < list->rowCount(); ++row)
        read << lengths.value(row, 1, length);
    EXPECT_EQ(read, QList<qsizetype>({4, 4, 4, 5, 4}));
    // The written row's bytes are UTF-8, so its text is worked out again, once.
    EXPECT_EQ(made, QStringList({"东莞橡胶", "广州本田", "东莞橡胶 ", "东莞橡胶"}));
    // Column 0 of row 0 holds "1", which is not yet cached, so it is worked out: made grows to 5.
    EXPECT_EQ(lengths.value(0, 0, length), 1);  // another column, other bytes
    // After clear nothing is cached, so row 2 is worked out again and made reaches 6.
    lengths.clear();
    EXPECT_EQ(lengths.value(2, 1, length), 4);
    EXPECT_EQ(made.size(), 6);
}

// The column width must be the same for GBK and UTF-8 cells. It must also be found whether the
// widest text repeats or shows up only in the final row.
TEST(ReportList, ColumnsFitTheirWidestTextWhetherFetchedOrWritten)
{
    // The widest text of column 1 comes among repeats, of column 2 in the last row only.
    const QList<QStringList> rows = {{"1", "KX-1", "短"},
                                     {"2", "佛山市宏泰汽车配件有限公司", "短"},
                                     {"3", "KX-1", "短"},
                                     {"4", "佛山市宏泰汽车配件有限公司", "长一些的备注"}};
    const std::unique_ptr<ReportList> fetched(fetchedListOf(rows));
    const std::unique_ptr<ReportList> written(listOf(rows));
    autoSizeColumns(*fetched);
    autoSizeColumns(*written);
    const QFontMetrics metrics = fetched->fontMetrics();
    // Padding is the width beyond column 1's widest text; column 2 must add exactly the same
    // padding.
    const int padding = fetched->columnWidth(1) - metrics.horizontalAdvance(rows[1][1]);
    EXPECT_GT(padding, 0);
    EXPECT_EQ(fetched->columnWidth(2), metrics.horizontalAdvance(rows[3][2]) + padding);
    for (int column = 1; column < 3; ++column)
        EXPECT_EQ(written->columnWidth(column), fetched->columnWidth(column)) << column;
}

// Two fetched 东莞橡胶 rows in GBK and one written in UTF-8 share one key: 2 + 4 + 0.5 = 6.5. 广州本田
// keeps 3, and the two later 东莞橡胶 rows go, hence -2.
TEST(MergeRowsByKey, FetchedAndWrittenRowsWithTheSameChineseKeyMerge)
{
    std::unique_ptr<ReportList> list(
        fetchedListOf({{"1", "东莞橡胶", "2"}, {"2", "广州本田", "3"}, {"3", "东莞橡胶", "4"}}));
    const int written = list->addRow();
    list->setCellText(written, 0, QStringLiteral("4"));
    list->setCellText(written, 1, QStringLiteral("东莞橡胶"));
    list->setCellText(written, 2, QStringLiteral("0.5"));
    EXPECT_EQ(mergeRowsByKey(*list, 1, {2}, true), -2);
    EXPECT_EQ(column(*list, 1), QStringList({"东莞橡胶", "广州本田"}));
    EXPECT_EQ(column(*list, 2), QStringList({"6.5", "3"}));
}

// reorderRows takes, for each new position, the old row to put there. {2, 1, 0} reverses 甲, 乙, 丙.
// Then {1, 0, 2} on 丙, 乙, 甲 gives 乙, 丙, 甲, whose ids are 2, 3, 1. Value 7 and the selection were
// set on 乙, so they follow it from row 1 to row 1 and then to row 0.
TEST(ReportList, ReorderedRowsTakeTheirValuesAndTheSelectionAlong)
{
    std::unique_ptr<ReportList> list(fetchedListOf({{"1", "甲"}, {"2", "乙"}, {"3", "丙"}}));
    QAbstractItemModelTester tester(list->listModel(), QAbstractItemModelTester::FailureReportingMode::Fatal);
    list->setRowValue(1, 7);
    list->setSelectedRow(1);
    list->listModel()->reorderRows({2, 1, 0});
    EXPECT_EQ(column(*list, 1), QStringList({"丙", "乙", "甲"}));
    EXPECT_EQ(list->rowValue(1), 7);
    list->listModel()->reorderRows({1, 0, 2});
    EXPECT_EQ(column(*list, 0), QStringList({"2", "3", "1"}));
    EXPECT_EQ(list->selectedRow(), 0);
    EXPECT_EQ(list->rowValue(0), 7);
}

// Five rounds rewrite column 2 of all 20000 rows. The store must stay under three times its size
// after the fill, so bytes of replaced cells are reused rather than piled up.
TEST(ReportList, ManyRewrittenRowsGiveTheirOldBytesBack)
{
    std::unique_ptr<ReportList> list(fetchedListOf({}));
    std::vector<ReportRow> rows(20000);
    for (int i = 0; i < 20000; ++i)
        rows[static_cast<size_t>(i)].cells = {QString::number(i), QStringLiteral("型号%1").arg(i), QStringLiteral("0")};
    list->setRows(std::move(rows));
    // Baseline taken right after setRows, before any rewrite.
    const qsizetype filled = list->listModel()->store().memoryUsed();
    for (int round = 0; round < 5; ++round) {
        for (int i = 0; i < 20000; ++i)
            list->setCellText(i, 2, QString::number(round));
    }
    EXPECT_LT(list->listModel()->store().memoryUsed(), 3 * filled);
    EXPECT_EQ(list->cellText(19999, 1), QStringLiteral("型号19999"));
    EXPECT_EQ(list->cellText(19999, 2), QStringLiteral("4"));
}
