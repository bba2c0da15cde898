/*
 * Tests the stop-reason store against a test database: reading the reason list, keeping one stop
 * row per report in report_stops, reading report rows with their stop, counting a reason's use,
 * and setting whether a reason counts inside planned time. The fixture adds moulding reports to
 * cxrb and reads report_stops back as "table/id/code/minutes" strings in Id order.
 * recordReportStop takes the report's reason text and minutes as they stand in its table. The
 * tests therefore update a report first, then record it, then compare.
 */
#include "analysis/oeestore.h"
#include "analysis/stopstore.h"
#include "tests/support/databasetest.h"

using namespace varnok;
using analysis::StopReason;

namespace {

// Converts a UTF-8 literal to QString, so the Chinese column names and values written in this
// source reach the database unchanged.
QString u8(const char *text)
{
    return QString::fromUtf8(text);
}

class StopStoreTest : public test::DatabaseTest {
protected:
    // A moulding report; returns its Id.
    QString addReport(const char *date, const char *machine, const char *stopText, const char *stopMinutes)
    {
        // Fills every field that loadReportRows reads back. For example, 总时间 "11:00" and 作业数 "760"
        // come back as totalTime and quantity in the read test. The shift is always 昼.
        insert(u8("cxrb"), {{u8("生产日期"), u8(date)},
                            {u8("机台号"), u8(machine)},
                            {u8("班次"), u8("昼")},
                            {u8("总时间"), u8("11:00")},
                            {u8("作业工时"), u8("10:00")},
                            {u8("除外时间"), u8(stopMinutes)},
                            {u8("除外原因"), u8(stopText)},
                            {u8("作业数"), u8("760")},
                            {u8("不良总数"), u8("40")},
                            {u8("标准产能"), u8("100")}});
        // The report just added is taken to be the last Id in the column as read back.
        return column(u8("cxrb"), u8("Id")).constLast();
    }
    // The stops recorded, as "table/id/code/minutes".
    QStringList stops()
    {
        db::DbSession session = database.connect();
        // CONCAT_WS skips NULL arguments. A reason of no row must therefore be stored with an
        // empty code, so that its row reads "cxrb/5//20" as the cases below expect, not
        // "cxrb/5/20". Ordering by Id keeps the list in the order the rows were written.
        db::RecordSet rows = session.query(u8("SELECT CONCAT_WS('/', 报表, 报表Id, 原因代码, 分钟) FROM report_stops ORDER BY Id"));
        QStringList result;
        // The counter and the record set's row advance together, so value(0) always reads row i.
        for (qint64 i = 0; i < rows.rowCount(); ++i, rows.nextRow())
            result << rows.value(0);
        return result;
    }
};

}  // namespace

// The first reasons are A-H of the plant's own daily report form, named as the form names them.
TEST_F(StopStoreTest, TheFirstReasonsAreThoseOfThePlantsReportForm)
{
    db::DbSession session = database.connect();
    const std::optional<QList<StopReason>> reasons = analysis::loadStopReasons(session);
    ASSERT_TRUE(reasons);
    // Each entry is the code, name, category and inside-planned-time flag. The whole list is
    // compared, so the seeded table must hold exactly these eight reasons in this order.
    EXPECT_EQ(*reasons, (QList<StopReason>{{"A", u8("待料（混料）"), u8("待料"), true},
                                           {"B", u8("待料（切料）"), u8("待料"), true},
                                           {"C", u8("试模"), u8("换模"), true},
                                           {"D", u8("换模"), u8("换模"), true},
                                           {"E", u8("清洗模"), u8("其他"), true},
                                           {"F", u8("产品异常处理"), u8("品质"), true},
                                           {"G", u8("机台异常处理"), u8("故障"), true},
                                           {"H", u8("其它"), u8("其他"), true}}));
}

TEST_F(StopStoreTest, EachReportKeepsOneStopAsItNowStands)
{
    // All cases share this one report, so each case records over whatever row the case before it
    // left.
    const QString id = addReport("2024-03-04", "M1", "2次B", "30");
    // With Id 5 this is "cxrb/5/", to which each case appends its code and minutes.
    const QString expectedId = u8("cxrb/") + id + u8("/");
    struct Case {
        const char *stopText, *minutes;
        QStringList recorded;
    };
    // The cases trace as follows. "2次Z" names no reason row, so it gives "cxrb/5//20". "1次A" with
    // empty minutes gives "cxrb/5/A/0". An empty text with "0" minutes deletes the row, so stops()
    // returns an empty list.
    const Case cases[] = {
        {"2次B", "30", {expectedId + u8("B/30")}},
        {"4次D", "45", {expectedId + u8("D/45")}},    // a changed report replaces its row
        {"2次Z", "20", {expectedId + u8("/20")}},     // a reason of no row: minutes without a code
        {"1次A", "", {expectedId + u8("A/0")}},       // a reason without minutes
        {"", "0", {}},                                // no stop at all keeps no row
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.stopText);
        // The text and minutes go through db::quoteText. The Id is inserted bare because it came
        // from the database's own Id column.
        execute(u8("UPDATE cxrb SET 除外原因 = %1, 除外时间 = %2 WHERE Id = %3")
                    .arg(db::quoteText(u8(c.stopText)), db::quoteText(u8(c.minutes)), id));
        db::DbSession session = database.connect();
        ASSERT_TRUE(analysis::recordReportStop(session, u8("cxrb"), id));
        EXPECT_EQ(stops(), c.recorded);
    }

    // The same Id in another stage's table is another report.
    execute(u8("UPDATE cxrb SET 除外原因 = '2次C', 除外时间 = '15' WHERE Id = ") + id);
    // The cbrb report may get the same Id as the cxrb one. The rows are kept apart by the table
    // name stored with each one.
    insert(u8("cbrb"), {{u8("除外原因"), u8("3次A")}, {u8("除外时间"), u8("5")}});
    const QString trimmingId = column(u8("cbrb"), u8("Id")).constLast();
    db::DbSession session = database.connect();
    ASSERT_TRUE(analysis::recordReportStop(session, u8("cxrb"), id));
    ASSERT_TRUE(analysis::recordReportStop(session, u8("cbrb"), trimmingId));
    EXPECT_EQ(stops(), QStringList({expectedId + u8("C/15"), u8("cbrb/") + trimmingId + u8("/A/5")}));
    // Only the cxrb row for this Id is removed. The cbrb row with its own table name stays.
    ASSERT_TRUE(analysis::forgetReportStop(session, u8("cxrb"), id));
    EXPECT_EQ(stops(), QStringList({u8("cbrb/") + trimmingId + u8("/A/5")}));
}

TEST_F(StopStoreTest, ReportsReadTheirRecordedStopOrElseTheirReasonText)
{
    // Reason A becomes a planned stop that lies outside planned time (计入计划时间 = 0). B keeps its
    // flag but changes category.
    execute(u8("UPDATE stop_reasons SET 名称 = '计划保养', 类别 = '计划停机', 计入计划时间 = 0 WHERE 代码 = 'A'"));
    execute(u8("UPDATE stop_reasons SET 名称 = '设备故障', 类别 = '故障' WHERE 代码 = 'B'"));
    const QString old = addReport("2024-03-04", "M1", "1次A", "60");      // saved before stops were recorded
    // Both reports' text names A. The row inserted below makes this one's recorded stop B, and the
    // recorded row takes precedence over the text.
    const QString recorded = addReport("2024-03-05", "M1", "1次A", "60"); // text says A, its row says B
    // 停电 matches no reason code, so this report reads with an empty code.
    const QString unknown = addReport("2024-03-06", "M2", "停电", "30");
    addReport("2024-04-01", "M1", "1次A", "60");  // after the range
    // The row is written directly, not through recordReportStop, so that text and row can
    // disagree.
    execute(u8("INSERT INTO report_stops (报表, 报表Id, 原因代码, 分钟) VALUES ('cxrb', %1, 'B', 60)").arg(recorded));

    db::DbSession session = database.connect();
    analysis::ReportFilter filter;
    filter.from = u8("2024-03-01");
    filter.to = u8("2024-03-31");
    // The April report falls outside from..to and is not returned.
    const std::optional<QList<analysis::ReportRow>> rows = analysis::loadReportRows(session, filter);
    ASSERT_TRUE(rows);
    QStringList read;
    // Each row is flattened to id/machine/code/category/计内-or-计外/totalTime/quantity. Both lists
    // are sorted, so the order loadReportRows returns is not relied on.
    for (const analysis::ReportRow &row : *rows)
        read << QStringList{row.id, row.machine, row.stop.code, row.stop.category,
                            row.stop.insidePlannedTime ? u8("计内") : u8("计外"), row.totalTime, row.quantity}
                    .join(u8("/"));
    read.sort();
    // The old report has no recorded row, so it reads A from its text and picks up A's updated
    // category 计划停机 and 计外. The unknown report reads an empty code with category 其他 and 计内.
    QStringList expected = {old + u8("/M1/A/计划停机/计外/11:00/760"), recorded + u8("/M1/B/故障/计内/11:00/760"),
                            unknown + u8("/M2//其他/计内/11:00/760")};
    expected.sort();
    EXPECT_EQ(read, expected);

    // Adding a machine narrows the same date range to M2's single report.
    filter.machine = u8("M2");
    const auto m2 = analysis::loadReportRows(session, filter);
    ASSERT_TRUE(m2);
    ASSERT_EQ(m2->size(), 1);
    EXPECT_EQ(m2->at(0).id, unknown);

    // A filter value is one quoted literal.
    filter.machine = u8("M1' OR '1'='1");
    // The injected value must be matched as one literal. It then names no machine, and the result
    // is empty rather than every row.
    const auto none = analysis::loadReportRows(session, filter);
    ASSERT_TRUE(none);
    EXPECT_TRUE(none->isEmpty());
}

TEST_F(StopStoreTest, AReasonsUseCountsTheReportsThatNameItsCode)
{
    // Codes compare exactly: 'c' and 'C ' are not C.
    execute(u8("INSERT INTO report_stops (报表, 报表Id, 原因代码, 分钟) VALUES "
               "('cxrb', 1, 'C', 30), ('cbrb', 1, 'C', 10), ('jcrb', 4, 'c', 5), ('cxrb', 2, 'C ', 5), ('cxrb', 3, '', 15)"));
    // Finds a reason's Id by the position of its code in the 代码 column. Both column reads must
    // return rows in the same order. An absent code gives index -1, and QList::value returns an
    // empty string for it.
    const auto idOf = [this](const char *code) {
        const QStringList codes = column(u8("stop_reasons"), u8("代码"));
        return column(u8("stop_reasons"), u8("Id")).value(codes.indexOf(u8(code)));
    };
    const struct {
        const char *code;
        qint64 reports;
    } cases[] = {{"C", 2}, {"A", 0}};
    db::DbSession session = database.connect();
    // C counts 2: cxrb/1 and cbrb/1. The 'c', 'C ' and empty codes do not count. A is named by no
    // row, so it counts 0.
    for (const auto &c : cases) {
        SCOPED_TRACE(c.code);
        // Returns the reason's code and the number of report rows naming it. It returns nothing
        // when no reason has the given Id, as the 999 case shows.
        const std::optional<analysis::ReasonInUse> use = analysis::lockReasonInUse(session, idOf(c.code));
        ASSERT_TRUE(use);
        EXPECT_EQ(use->code, u8(c.code));
        EXPECT_EQ(use->reports, c.reports);
    }
    EXPECT_FALSE(analysis::lockReasonInUse(session, u8("999")));
    // A quote stays inside the value: no row has that Id.
    EXPECT_FALSE(analysis::lockReasonInUse(session, u8("x' OR '1'='1")));
}

TEST_F(StopStoreTest, InsidePlannedTimeIsSetOnTheReasonNamedOrTheOneJustAdded)
{
    db::DbSession session = database.connect();
    // Index 1 of the Id column is the second seeded reason, B.
    const QString b = column(u8("stop_reasons"), u8("Id")).value(1);
    ASSERT_TRUE(analysis::storeInsidePlannedTime(session, b, false));
    // The insert and the call below share one session. The call is given an empty Id, which leaves
    // it the reason just added to work on.
    ASSERT_TRUE(session.execute(u8("INSERT INTO stop_reasons (代码, 名称, 类别) VALUES ('J', '保养', '计划停机')")));
    ASSERT_TRUE(analysis::storeInsidePlannedTime(session, QString(), false));
    // Nine flags in Id order, A to H and then J. Only B and J have been set to 0.
    EXPECT_EQ(column(u8("stop_reasons"), u8("计入计划时间")),
              QStringList({u8("1"), u8("0"), u8("1"), u8("1"), u8("1"), u8("1"), u8("1"), u8("1"), u8("0")}));
    // Setting true again restores B's flag to 1.
    ASSERT_TRUE(analysis::storeInsidePlannedTime(session, b, true));
    EXPECT_EQ(column(u8("stop_reasons"), u8("计入计划时间")).value(1), u8("1"));
}
