/*
 * Runs loadBoard and writeMove against a database: each test inserts rows through the DatabaseTest
 * helpers, reads a BoardInput for a range with the 8th as today, and checks what was read or
 * written. The expectations show rows of cxpd, cbpd and jcpd read as stages 0, 1 and 2, and
 * reports read from cxrb and cbrb. A move is planned with replanMoved from a row that loadBoard
 * returned and then written through a new session; the last test edits the stored row on another
 * connection in between, to check how writeMove handles a row changed since it was read.
 */
#include "planning/boardstore.h"
#include "tests/support/databasetest.h"

using namespace varnok;
using namespace varnok::planning;

namespace {

QString u8(const char *text)
{
    return QString::fromUtf8(text);
}

QDate day(int d)
{
    return QDate(2024, 5, d);
}

class BoardStoreTest : public test::DatabaseTest {
protected:
    // Every schedule gets the same fixed quantity, capacity and hour values, and only order,
    // machine, product, start and days vary; day columns are inserted only for the days given.
    void addSchedule(const char *table, const char *order, const char *machine, const char *start,
                     const QStringList &days, const char *product = "P")
    {
        QList<std::pair<QString, QString>> values = {{u8("排单日期"), u8("2024-05-01")},
                                                     {u8("订单号"), u8(order)},
                                                     {u8("机台号"), u8(machine)},
                                                     {u8("产品型号"), u8(product)},
                                                     {u8("需生产数"), u8("800")},
                                                     {u8("日产能"), u8("440")},
                                                     {u8("标准产能"), u8("440")},
                                                     {u8("产生工时"), u8("20")},
                                                     {u8("开始日期"), u8(start)},
                                                     {u8("结束日期"), u8("")}};
        for (int d = 0; d < days.size(); ++d)
            values << std::pair{QStringLiteral("第%1天").arg(d + 1), days[d]};
        insert(u8(table), values);
    }
    void addReport(const char *table, const char *order, const char *date, const char *quantity)
    {
        insert(u8(table), {{u8("订单号"), u8(order)}, {u8("生产日期"), u8(date)}, {u8("作业数"), u8(quantity)}});
    }
    // When loadBoard gives no value, the test fails with the session's error but still gets an
    // empty input back; today is always the 8th, whatever range is read.
    BoardInput load(const QDate &from = day(6), const QDate &to = day(12))
    {
        db::DbSession session = database.connect();
        const std::optional<BoardInput> input = loadBoard(session, from, to, day(8));
        EXPECT_TRUE(input) << session.lastError().toStdString();
        return input.value_or(BoardInput{});
    }
    // Every row of a schedule table, each as "Id|机台号|开始日期|结束日期|第1天|…|第7天".
    QStringList scheduleRows(const char *table)
    {
        db::DbSession session = database.connect();
        // Rows come in Id order, so index 0 is the first schedule inserted, and each row is a
        // single joined text that can be compared whole.
        db::RecordSet rows = session.query(
            u8("SELECT CONCAT_WS('|', Id, 机台号, 开始日期, 结束日期, 第1天, 第2天, 第3天, 第4天, 第5天, 第6天, 第7天) FROM ") +
            u8(table) + u8(" ORDER BY Id"));
        QStringList result;
        for (qint64 i = 0; i < rows.rowCount(); ++i, rows.nextRow())
            result << rows.value(0);
        return result;
    }
};

// "stage order start" of each schedule read.
QStringList scheduleTexts(const BoardInput &input)
{
    QStringList texts;
    for (const ScheduleRow &row : input.schedules) {
        // An order without a po row adds " gone", and an empty start leaves two spaces before it.
        texts << QStringLiteral("%1 %2 %3%4")
                     .arg(static_cast<int>(row.stage))
                     .arg(row.order(), row.start(), row.orderExists ? QString() : QStringLiteral(" gone"));
    }
    // Sorted so that the comparison does not depend on the order in which loadBoard returns the
    // rows.
    texts.sort();
    return texts;
}

QStringList reportTexts(const BoardInput &input)
{
    QStringList texts;
    for (const ReportedDay &report : input.reported)
        texts << QStringLiteral("%1 %2 %3 %4").arg(static_cast<int>(report.stage)).arg(report.order, report.date.toString(Qt::ISODate)).arg(report.quantity);
    texts.sort();
    return texts;
}

}  // namespace

TEST_F(BoardStoreTest, ReadsWhatTheRangeNeeds)
{
    insert(u8("equipment"), {{u8("设备编号"), u8("M2")}});
    insert(u8("equipment"), {{u8("设备编号"), u8("M1")}});
    // The quote in this order number must survive every query that reads or matches it.
    insert(u8("po"), {{u8("订单号"), u8("O'1")}, {u8("产品型号"), u8("P")}});
    addSchedule("cxpd", "O'1", "M1", "2024年5月9日", {"440", "360"});
    addSchedule("cxpd", "O'1", "M1", "2024年4月30日", {"1", "1", "1", "1", "1", "1", "1"});  // its last day is the 6th
    addSchedule("cxpd", "O'1", "M2", "2024年4月20日", {"100"});    // long before
    addSchedule("cxpd", "O2", "M2", "2024年4月29日", {"100"});     // before, and no later stage of O2
    addSchedule("cxpd", "O2", "M2", "2024-05-13", {"100"});       // after
    addSchedule("cbpd", "O'1", "T1", "2024年5月10日", {"300"});
    addSchedule("cbpd", "O2", "T1", "", {"300"});                  // no start: listed apart
    addSchedule("jcpd", "O3", "", "2024年5月10日", {"300"});       // no machine: listed apart
    addReport("cxrb", "O'1", "2024-05-02", "100");
    addReport("cxrb", "O'1", "2024-04-02", "20");
    addReport("cxrb", "O'1", "2024-05-07", "50");
    addReport("cxrb", "O'1", "2024-05-07", "30");
    addReport("cxrb", "O9", "2024-05-07", "30");   // an order not on the board
    addReport("cbrb", "O'1", "2024-05-12", "10");
    addReport("cbrb", "O'1", "2024-05-13", "10");  // after the range
    insert(u8("equipmentchange"), {{u8("设备编号"), u8("M1")}, {u8("维修日期"), u8("2024-05-08")}});
    insert(u8("equipmentchange"), {{u8("设备编号"), u8("M2")}, {u8("维修日期"), u8("2024-05-20")}});
    insert(u8("data_base"), {{u8("产品型号"), u8("P")}, {u8("穴数"), u8("2")}, {u8("成型产能模"), u8("10")}});
    insert(u8("data_base"), {{u8("产品型号"), u8("P")}, {u8("穴数"), u8("4")}, {u8("成型产能模"), u8("10")}});

    const BoardInput input = load();
    EXPECT_EQ(input.from, day(6));
    EXPECT_EQ(input.today, day(8));
    EXPECT_EQ(input.machines, (QStringList{u8("M2"), u8("M1")}));
    // Of the cxpd rows, only the one from the 9th and the one whose seven days run to the 6th
    // reach the week; those starting on the 20th and 29th of the month before and on the 13th do
    // not. Rows without a start or a machine come anyway, marked gone because O2 and O3 have no po
    // row.
    EXPECT_EQ(scheduleTexts(input), (QStringList{u8("0 O'1 2024年4月30日"), u8("0 O'1 2024年5月9日"), u8("1 O'1 2024年5月10日"),
                                                 u8("1 O2  gone"), u8("2 O3 2024年5月10日 gone")}));
    // Reports before the range fold into one total on the day before it, 100 + 20 = 120 on the
    // 5th; the two on the 7th sum to 80; O9 and the report after the range are dropped.
    EXPECT_EQ(reportTexts(input), (QStringList{u8("0 O'1 2024-05-05 120"), u8("0 O'1 2024-05-07 80"),
                                               u8("1 O'1 2024-05-12 10")}));
    // Only repairs inside the range are read, so M2's on the 20th is left out.
    EXPECT_EQ(input.repairs, (QList<RepairDay>{{u8("M1"), day(8)}}));
    ASSERT_TRUE(input.products.contains(u8("P")));
    // Of the two data_base rows for P, the expected one is the second inserted, with 穴数 4.
    EXPECT_EQ(input.products.value(u8("P")).value(u8("穴数")), u8("4"));
    // Every column of a schedule comes, for the check before a move.
    const auto found = std::find_if(input.schedules.cbegin(), input.schedules.cend(),
                                    [](const ScheduleRow &row) { return row.start() == u8("2024年5月9日"); });
    ASSERT_NE(found, input.schedules.cend());
    EXPECT_EQ(found->days(), (QStringList{u8("440"), u8("360"), u8(""), u8(""), u8(""), u8(""), u8("")}));
    EXPECT_EQ(found->record.value(u8("排单日期")), u8("2024-05-01"));
    EXPECT_EQ(found->record.value(u8("产生工时")), u8("20"));

    // A week ahead: the schedules of its trimming order that plan days between today and the week come
    // too, for what moulding will have made by then; those of days before today do not.
    addSchedule("cbpd", "O'1", "T1", "2024年5月21日", {"300"});
    const BoardInput ahead = load(day(20), day(26));
    // For the 20th to the 26th, O'1's moulding on the 9th, between today and the week, is read,
    // while the row ending on the 6th, before today, is not.
    EXPECT_EQ(scheduleTexts(ahead), (QStringList{u8("0 O'1 2024年5月9日"), u8("1 O'1 2024年5月10日"), u8("1 O'1 2024年5月21日"),
                                                 u8("1 O2  gone"), u8("2 O3 2024年5月10日 gone")}));

    // A week with nothing in it reads nothing but the machines.
    const BoardInput later = load(QDate(2024, 7, 1), QDate(2024, 7, 7));
    // Rows that cannot be placed are still read for a week that holds nothing else.
    EXPECT_EQ(scheduleTexts(later), (QStringList{u8("1 O2  gone"), u8("2 O3 2024年5月10日 gone")}));
    EXPECT_TRUE(later.reported.isEmpty());
    EXPECT_TRUE(later.repairs.isEmpty());
}

TEST_F(BoardStoreTest, AMoveWritesThatScheduleOnly)
{
    addSchedule("cxpd", "O1", "M1", "2024年5月9日", {"440", "360"});
    addSchedule("cxpd", "O2", "M1", "2024年5月9日", {"100"});
    addSchedule("cbpd", "O1", "M1", "2024年5月9日", {"100"});
    const QStringList trimmingBefore = scheduleRows("cbpd");
    const QStringList mouldingBefore = scheduleRows("cxpd");

    const BoardInput input = load();
    const auto found = std::find_if(input.schedules.cbegin(), input.schedules.cend(), [](const ScheduleRow &row) {
        return row.stage == StageKind::Moulding && row.order() == u8("O1");
    });
    ASSERT_NE(found, input.schedules.cend());
    // Moving O1's moulding to M2 from the 10th gives 440 and 360, ending on the 12th, as the
    // expected row below states.
    const std::optional<MovedSchedule> moved = replanMoved(*found, u8("M2"), day(10));
    ASSERT_TRUE(moved);
    db::DbSession session = database.connect();
    const MoveOutcome outcome = writeMove(session, *found, *moved);
    EXPECT_EQ(outcome.result, MoveResult::Written) << session.lastError().toStdString();
    // A written move reports no changed columns.
    EXPECT_TRUE(outcome.changes.isEmpty());

    QStringList expected = mouldingBefore;
    // Only O1's row, the first in cxpd, may change; O2's row and the cbpd row with the same order
    // and machine must stay as they were.
    expected[0] = found->id() + u8("|M2|2024年5月10日|2024年5月12日|440|360|||||");
    EXPECT_EQ(scheduleRows("cxpd"), expected);
    EXPECT_EQ(scheduleRows("cbpd"), trimmingBefore);
}

TEST_F(BoardStoreTest, AScheduleChangedElsewhereIsNotMoved)
{
    struct Case {
        const char *name;
        const char *otherPc;  // run on a second connection after the board read the row; {id} is its Id
        MoveResult result;
        QList<ChangedColumn> changes;
    } cases[] = {
        {"a day changed", "UPDATE cxpd SET 第1天 = '400' WHERE Id = {id}", MoveResult::Changed,
         {{u8("第1天"), u8("440"), u8("400")}}},
        {"moved by another board", "UPDATE cxpd SET 机台号 = 'M3', 开始日期 = '2024年5月11日' WHERE Id = {id}",
         MoveResult::Changed,
         {{u8("机台号"), u8("M1"), u8("M3")}, {u8("开始日期"), u8("2024年5月9日"), u8("2024年5月11日")}}},
        {"a column the move does not write", "UPDATE cxpd SET 录入员 = '王五' WHERE Id = {id}", MoveResult::Changed,
         {{u8("录入员"), u8(""), u8("王五")}}},
        {"deleted", "DELETE FROM cxpd WHERE Id = {id}", MoveResult::Deleted, {}},
        {"saved again unchanged", "UPDATE cxpd SET 第1天 = '440' WHERE Id = {id}", MoveResult::Written, {}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // The table is emptied in each case, so the single row read is the one the other
        // connection then edits.
        execute(u8("DELETE FROM cxpd"));
        addSchedule("cxpd", "O1", "M1", "2024年5月9日", {"440", "360"});
        const BoardInput input = load();
        ASSERT_EQ(input.schedules.size(), 1);
        const ScheduleRow &row = input.schedules.first();
        // {id} is replaced with the row's Id, and the statement runs on a connection other than
        // the session writeMove is given.
        execute(u8(c.otherPc).replace(u8("{id}"), row.id()));
        const QStringList before = scheduleRows("cxpd");

        db::DbSession session = database.connect();
        const MoveOutcome outcome = writeMove(session, row, *replanMoved(row, u8("M2"), day(10)));
        // Changed lists each differing column as read, then as it is now, including 录入员, which the
        // move never writes and which was read as empty; Deleted lists nothing; writing the same
        // value back compares equal, so the move goes through as Written.
        EXPECT_EQ(outcome.result, c.result);
        EXPECT_EQ(outcome.changes, c.changes);
        // When the move is refused, the stored row must stay exactly as the other connection left
        // it.
        if (c.result != MoveResult::Written)
            EXPECT_EQ(scheduleRows("cxpd"), before);
        else
            EXPECT_EQ(scheduleRows("cxpd"), QStringList{row.id() + u8("|M2|2024年5月10日|2024年5月12日|440|360|||||")});
    }
}
