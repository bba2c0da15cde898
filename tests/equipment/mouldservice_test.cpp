/*
 * Tests mould maintenance records against a database. An entry keeps the shot counter of its
 * moment, the latest-dated entry sets the mould's last service, a mould's own intervals replace
 * the plant's, alerts list moulds past a threshold, and monthly shots come from the ledger. The
 * helpers add a KX1 mould, add a 保养 entry, and count a report's shots in a committed transaction
 * as a daily report does.
 */
#include "db/transaction.h"
#include "equipment/mouldlifestore.h"
#include "equipment/mouldservicestore.h"
#include "tests/support/databasetest.h"

#include <QDateTime>

using namespace varnok;
using namespace varnok::equipment;
using varnok::test::DatabaseTest;

namespace {

QString u8(const char *text)
{
    return QString::fromUtf8(text);
}

const QDateTime Now(QDate(2026, 12, 14), QTime(8, 0));

class MouldServiceTest : public DatabaseTest {
protected:
    QString addMould(const char *name, const char *rated, const char *made, const char *status = "",
                     const char *firstUse = "")
    {
        insert(QStringLiteral("mould"), {{u8("模具型号"), u8(name)},
                                         {u8("预生产模数"), u8(rated)},
                                         {u8("已生产模数"), u8(made)},
                                         {u8("生产型号1"), u8("KX1")},
                                         {u8("模具状态"), u8(status)},
                                         {u8("首用日期"), u8(firstUse)}});
        return database.connect().query(QStringLiteral("SELECT MAX(Id) FROM mould")).value(0);
    }

    bool service(const QString &mouldId, const char *date, const char *kind = "保养")
    {
        db::DbSession session = database.connect();
        // The entry's shots are passed as 0, yet the stored entry shows the mould's 已生产模数 at that
        // moment.
        return addServiceEntry(session, mouldId, {{}, u8(date), u8(kind), u8("清洗排气槽"), 0, u8("李四"), {}}, Now);
    }

    void countShots(const QString &mouldId, const QString &reportId, qint64 shots, const char *date)
    {
        db::DbSession session = database.connect();
        db::Transaction transaction(session);
        ASSERT_EQ(countShotsForReport(session, QStringLiteral("cxrb"), reportId,
                                      {mouldId, shots, u8("KX1"), u8(date), u8("白班"), u8("M1"), u8("张三")}, Now),
                  ShotsResult::Counted);
        ASSERT_TRUE(transaction.commit());
    }
};

}  // namespace

TEST_F(MouldServiceTest, AnEntryKeepsTheCounterOfItsMomentAndTheLatestDateCounts)
{
    // The mould starts at 1200, so the 11-01 entry keeps 1200. Then 300 shots bring it to 1500,
    // and the 12-03 repair keeps 1500. The late 10-01 entry also keeps 1500, the counter when it
    // was entered.
    const QString id = addMould("M-01", "100000", "1200");
    ASSERT_TRUE(service(id, "2026-11-01"));
    countShots(id, QStringLiteral("7"), 300, "2026-12-02");
    ASSERT_TRUE(service(id, "2026-12-03", "维修"));
    // Entered late for an earlier day: not the latest maintenance.
    ASSERT_TRUE(service(id, "2026-10-01"));

    db::DbSession session = database.connect();
    // Entries come newest date first (12-03, 11-01, 10-01), so index 2 is the late entry with 1500
    // and index 1 is the 11-01 entry with 1200.
    const QList<ServiceEntry> entries = serviceEntries(session, id);
    ASSERT_EQ(entries.size(), 3);
    EXPECT_EQ(entries[0].date, u8("2026-12-03"));
    EXPECT_EQ(entries[0].kind, u8("维修"));
    EXPECT_EQ(entries[0].shots, 1500);
    EXPECT_EQ(entries[2].shots, 1500);
    EXPECT_EQ(entries[1].shots, 1200);

    // The 维修 kind counts as the last service too, leaving 0 shots since.
    const std::optional<MouldLife> life = loadMouldLife(session, id);
    ASSERT_TRUE(life.has_value());
    EXPECT_EQ(life->lastServiceDate, u8("2026-12-03"));
    EXPECT_EQ(life->lastServiceShots, 1500);
    EXPECT_EQ(shotsSinceService(*life), 0);

    // Removing the 12-03 entry makes 11-01 the latest, and its 1200 leaves 1500 - 1200 = 300 since
    // service.
    ASSERT_TRUE(removeServiceEntry(session, entries[0].id));
    EXPECT_EQ(loadMouldLife(session, id)->lastServiceDate, u8("2026-11-01"));
    EXPECT_EQ(shotsSinceService(*loadMouldLife(session, id)), 300);
    // An entry for a mould that does not exist is refused.
    EXPECT_FALSE(service(QStringLiteral("999999"), "2026-12-01"));
}

TEST_F(MouldServiceTest, IntervalsAreTheMouldsOwnOrThePlants)
{
    const QString id = addMould("M-02", "", "0");
    db::DbSession session = database.connect();
    // A fresh mould has no interval of its own. A later save overwrites the earlier one, and a
    // null shots interval clears the shots while the days stay 30.
    EXPECT_FALSE(intervalsOf(session, id).shots.has_value());
    ASSERT_TRUE(saveIntervals(session, id, {5000, std::nullopt}));
    ASSERT_TRUE(saveIntervals(session, id, {8000, 30}));
    EXPECT_EQ(intervalsOf(session, id).shots, 8000);
    EXPECT_EQ(intervalsOf(session, id).days, 30);
    ASSERT_TRUE(saveIntervals(session, id, {std::nullopt, 30}));
    const std::optional<MouldLife> life = loadMouldLife(session, id);
    EXPECT_FALSE(life->intervalShots.has_value());
    EXPECT_EQ(life->intervalDays, 30);
}

TEST_F(MouldServiceTest, AlertsListTheMouldsJustPastAThresholdWornOnesFirst)
{
    addMould("just above", "10000", "9000");
    const QString below = addMould("just below", "10000", "9001");
    addMould("scrapped", "10000", "10000", "报废", "2001-01-01");
    const QString old = addMould("not serviced", "", "0", "", "2026-09-01");
    const QString serviced = addMould("serviced", "", "0", "", "2026-09-01");
    ASSERT_TRUE(service(serviced, "2026-12-01"));
    const QString busy = addMould("busy", "", "0");
    db::DbSession session = database.connect();
    ASSERT_TRUE(saveIntervals(session, busy, {100, std::nullopt}));
    countShots(busy, QStringLiteral("1"), 100, "2026-12-10");

    // Thresholds are 10 percent life, shots off at 0, and 60 days. just above leaves exactly 10
    // percent, and scrapped is skipped. not serviced is 104 days past its first use, while
    // serviced was serviced 13 days ago. busy reaches its own 100-shot interval. The worn mould is
    // listed first.
    const QList<MouldAlert> alerts = mouldAlerts(session, {10, 0, 60}, QDate(2026, 12, 14));
    QStringList names;
    for (const MouldAlert &alert : alerts)
        names << alert.mould.name;
    EXPECT_EQ(names, QStringList({u8("just below"), u8("not serviced"), u8("busy")}));
    EXPECT_EQ(alerts.first().mould.id, below);
    EXPECT_EQ(alerts[1].mould.id, old);
}

TEST_F(MouldServiceTest, ShotsPerMonthComeFromTheLedger)
{
    const QString id = addMould("M-03", "", "0");
    // The 11-30 report falls in November, and the two December reports sum to 40 + 60 = 100.
    // Months come in ascending order.
    countShots(id, QStringLiteral("1"), 100, "2026-11-30");
    countShots(id, QStringLiteral("2"), 40, "2026-12-01");
    countShots(id, QStringLiteral("3"), 60, "2026-12-14");
    db::DbSession session = database.connect();
    const QList<MonthShots> months = shotsPerMonth(session, id);
    ASSERT_EQ(months.size(), 2);
    EXPECT_EQ(months[0].month, u8("2026-11"));
    EXPECT_EQ(months[0].shots, 100);
    EXPECT_EQ(months[1].month, u8("2026-12"));
    EXPECT_EQ(months[1].shots, 100);
}
