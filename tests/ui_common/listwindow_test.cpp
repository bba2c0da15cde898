/*
 * Drives ui::ListWindow through BookingList, a small subclass that lists table rkrb sixteen rows a
 * page, on the database set up by test::WindowTest. The tests insert rows, move between pages,
 * reload and run searches, then read the list's cells and the paging bar's boxes by object name.
 * They pin down that the total is counted only on reload and that a reload clamps the current page
 * to what is left. They also check that the paging bar sits below the list inside the area given
 * to placeListArea, and that a failed search empties the list.
 */
#include "tests/support/windowtest.h"
#include "ui/common/listwindow.h"
#include "ui/common/pagingbar.h"
#include "ui/common/reportlist.h"

#include <QLineEdit>
#include <QPushButton>

using namespace varnok;

namespace {

// Warehouse bookings a page at a time.
class BookingList : public ui::ListWindow {
public:
    // design() is static so that it can run in the base-class initialiser, before this object
    // exists.
    explicit BookingList(const app::WindowContext &context) : ListWindow(context, design())
    {
        placeListArea(QRect(10, 10, 900, 400));
        reload();
    }

    static ui::ListWindowDesign design()
    {
        ui::ListWindowDesign d;
        d.objectName = QStringLiteral("BookingList");
        d.title = QStringLiteral("入库");
        d.table = QStringLiteral("rkrb");
        d.listName = QStringLiteral("超级列表入库");
        // headers has one entry more than columns: list column 0 shows the row's ID (cellText(0,
        // 0) gives 4 in the search test), and the data columns start at 1.
        d.headers = {QStringLiteral("ID"), QStringLiteral("订单号"), QStringLiteral("入库数量")};
        d.columns = {QStringLiteral("订单号"), QStringLiteral("入库数量")};
        // At 16 a page, 40 rows make 3 pages, and 45 rows also make 3, the last one holding 13.
        d.pageSize = 16;
        return d;
    }

    // A search panel's button running sql.
    void search(const QString &sql) { runSearch({records::SearchPlan::Say::Nothing, QString(), sql}, {}); }
};

class ListWindowTest : public test::WindowTest {
protected:
    // Inserts PO<from> to PO<to>, both included; the DELETE by Id later relies on the ids
    // following this insertion order.
    void addBookings(int from, int to)
    {
        for (int i = from; i <= to; ++i)
            insert(QStringLiteral("rkrb"), {{QStringLiteral("订单号"), QStringLiteral("PO%1").arg(i)}});
    }
    // Reads column 1 of each row, the first data column after the ID.
    static QStringList orders(const ui::ListWindow &window)
    {
        QStringList shown;
        for (int row = 0; row < window.list()->rowCount(); ++row)
            shown << window.list()->cellText(row, 1);
        return shown;
    }
    static QString box(const ui::ListWindow &window, const char *name)
    {
        return window.findChild<QLineEdit *>(QString::fromUtf8(name))->text();
    }
};

}  // namespace

TEST_F(ListWindowTest, PagesThroughTheTableCountingItOncePerReload)
{
    addBookings(1, 40);
    BookingList window(context());
    ASSERT_NE(window.pagingBar(), nullptr);
    EXPECT_EQ(orders(window).size(), 16);
    EXPECT_EQ(orders(window).first(), QStringLiteral("PO1"));
    EXPECT_EQ(box(window, "记录数编辑框"), QStringLiteral("40"));
    // ceil(40 / 16) = 3.
    EXPECT_EQ(box(window, "总页数编辑框"), QStringLiteral("3"));

    window.nextPage();
    EXPECT_EQ(orders(window).first(), QStringLiteral("PO17"));
    EXPECT_EQ(box(window, "当前页编辑框"), QStringLiteral("2"));

    // Rows booked meanwhile show on the page, but the total waits for the next reload.
    addBookings(41, 45);
    // The last page is now rows 33 to 45, so 13 rows ending at PO45, while the count box still
    // shows the 40 counted at the last reload.
    window.lastPage();
    EXPECT_EQ(orders(window).size(), 13);
    EXPECT_EQ(orders(window).last(), QStringLiteral("PO45"));
    EXPECT_EQ(box(window, "记录数编辑框"), QStringLiteral("40"));
    // The next-page button is disabled on the last page.
    EXPECT_FALSE(window.findChild<QPushButton *>(QStringLiteral("下页按钮"))->isEnabled());

    window.reload();
    EXPECT_EQ(box(window, "记录数编辑框"), QStringLiteral("45"));
    // The reload stays on page 3 and now counts 45.
    EXPECT_EQ(box(window, "当前页编辑框"), QStringLiteral("3"));

    // When rows go away, the reload ends on the last page that is left.
    execute(QStringLiteral("DELETE FROM rkrb WHERE Id > 20"));
    // 20 rows are left, which make 2 pages; the window was on page 3, so the reload moves it to
    // page 2, holding PO17 to PO20.
    window.reload();
    EXPECT_EQ(box(window, "当前页编辑框"), QStringLiteral("2"));
    EXPECT_EQ(orders(window), QStringList({"PO17", "PO18", "PO19", "PO20"}));
    window.firstPage();
    EXPECT_EQ(orders(window).first(), QStringLiteral("PO1"));
}

TEST_F(ListWindowTest, ThePagingBarSitsUnderTheListInsideItsArea)
{
    BookingList window(context());
    const QRect area(10, 10, 900, 400);
    // The bar and the list must not overlap, the bar must start below the list's bottom, and both
    // must fit in the rectangle passed to placeListArea.
    EXPECT_FALSE(window.pagingBar()->geometry().intersects(window.list()->geometry()));
    EXPECT_GT(window.pagingBar()->y(), window.list()->geometry().bottom());
    EXPECT_TRUE(area.contains(window.pagingBar()->geometry()));
    EXPECT_TRUE(area.contains(window.list()->geometry()));
}

TEST_F(ListWindowTest, ASearchListsWhatItFindsAndAFailedOneNothing)
{
    addBookings(1, 3);
    insert(QStringLiteral("rkrb"), {{QStringLiteral("订单号"), QStringLiteral("东莞橡胶PO4")}});
    BookingList window(context());
    // Ids 2 to 4, newest first; row 0's ID cell showing 4 means the search's own ORDER BY is kept.
    window.search(QStringLiteral("SELECT * FROM rkrb WHERE Id > 1 ORDER BY Id DESC"));
    EXPECT_EQ(orders(window), QStringList({"东莞橡胶PO4", "PO3", "PO2"}));
    EXPECT_EQ(window.list()->cellText(0, 0), QStringLiteral("4"));

    // The query names a column that does not exist, so it fails in the database; the list is left
    // empty rather than showing the previous results.
    window.search(QStringLiteral("SELECT * FROM rkrb WHERE 没有这一列 = 1"));
    EXPECT_EQ(window.list()->rowCount(), 0);
}
