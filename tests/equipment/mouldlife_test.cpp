/*
 * Exercises the mould shot ledger against a real database. Each report's save counts its shots
 * into mould_shots and moves the mould's 已生产模数 and 余生产模数; a resave or give-back undoes the earlier
 * count; moulds that cannot have made the shots are refused; concurrent saves lose nothing; and a
 * recount sets hand-typed counters to the ledger. save() runs countShotsForReport in a transaction
 * of its own and commits only on Counted. counters() reads both stored counters and the ledger sum
 * as one slash-joined text.
 */
#include "db/conflictretry.h"
#include "db/transaction.h"
#include "equipment/mouldlifestore.h"
#include "tests/support/databasetest.h"

#include <QDateTime>
#include <atomic>
#include <thread>
#include <vector>

using namespace varnok;
using namespace varnok::equipment;
using varnok::test::DatabaseTest;

namespace {

// A fixed moment is passed as the save time, so results do not depend on the clock.
const QDateTime Now(QDate(2026, 12, 14), QTime(8, 0));

class MouldLifeTest : public DatabaseTest {
protected:
    // Inserts a mould and returns its Id as text, taken as the largest Id after the insert.
    QString addMould(const char *name, const char *rated, const char *made, const char *model, const char *status = "")
    {
        insert(QStringLiteral("mould"), {{QStringLiteral("模具型号"), QString::fromUtf8(name)},
                                         {QStringLiteral("预生产模数"), QString::fromUtf8(rated)},
                                         {QStringLiteral("已生产模数"), QString::fromUtf8(made)},
                                         {QStringLiteral("生产型号2"), QString::fromUtf8(model)},
                                         {QStringLiteral("模具状态"), QString::fromUtf8(status)}});
        return database.connect().query(QStringLiteral("SELECT MAX(Id) FROM mould")).value(0);
    }

    // One report's save of shots, in a transaction of its own, committed when counted.
    ShotsResult save(const QString &reportId, const QString &mouldId, qint64 shots, const char *model = "KX1")
    {
        // Each call connects afresh, so each clerk thread in the concurrent test runs its
        // transaction on its own session.
        db::DbSession session = database.connect();
        db::Transaction transaction(session);
        const ShotsResult result = countShotsForReport(session, QStringLiteral("cxrb"), reportId,
                                                       {mouldId, shots, QString::fromUtf8(model), QStringLiteral("2026-12-14"),
                                                        QStringLiteral("白班"), QStringLiteral("M1"),
                                                        QStringLiteral("张三")},
                                                       Now);
        // Any other result leaves the transaction uncommitted when it goes out of scope.
        if (result == ShotsResult::Counted)
            transaction.commit();
        return result;
    }

    // 已生产模数 / 余生产模数 of a mould, and its ledger's sum.
    QString counters(const QString &mouldId)
    {
        db::DbSession session = database.connect();
        // IFNULL turns a missing counter into empty text, so an unrated mould reads like 50//50.
        // The subquery sums the mould's ledger rows and gives 0 when there are none.
        db::RecordSet row = session.query(
            QStringLiteral("SELECT CONCAT(IFNULL(`已生产模数`, ''), '/', IFNULL(`余生产模数`, ''), '/', "
                           "(SELECT IFNULL(SUM(`模数`), 0) FROM mould_shots WHERE `模具Id` = %1)) FROM mould WHERE Id = %1")
                .arg(mouldId));
        return row.value(0);
    }
};

}  // namespace

TEST_F(MouldLifeTest, SavesModifiesAndDeletesMoveTheCountersByTheirShots)
{
    const QString a = addMould("A", "1000", "0", "KX1");
    const QString b = addMould("B", "", "0", "KX1");  // no rated life: no shots left worked out

    // Report 7 first counts 100 against a rating of 1000, giving 100/900/100. Resaving it with 120
    // replaces rather than adds, giving 120/880/120. Moving it to mould b gives a's 120 back, and
    // saving it with no mould gives b's 50 back.
    ASSERT_EQ(save(QStringLiteral("7"), a, 100), ShotsResult::Counted);
    EXPECT_EQ(counters(a), QStringLiteral("100/900/100"));
    ASSERT_EQ(save(QStringLiteral("7"), a, 120), ShotsResult::Counted);  // modified: other shots
    EXPECT_EQ(counters(a), QStringLiteral("120/880/120"));
    ASSERT_EQ(save(QStringLiteral("7"), b, 50), ShotsResult::Counted);  // modified: other mould
    EXPECT_EQ(counters(a), QStringLiteral("0/1000/0"));
    EXPECT_EQ(counters(b), QStringLiteral("50//50"));
    ASSERT_EQ(save(QStringLiteral("7"), QString(), 50), ShotsResult::Counted);  // no mould named any more
    EXPECT_EQ(counters(b), QStringLiteral("0//0"));

    // A second report is counted and then given back inside its own committed transaction. Report
    // 7 names no mould by then, so the whole ledger ends up empty.
    ASSERT_EQ(save(QStringLiteral("8"), a, 30), ShotsResult::Counted);
    {
        db::DbSession session = database.connect();
        db::Transaction transaction(session);
        ASSERT_TRUE(giveBackShotsOfReport(session, QStringLiteral("cxrb"), QStringLiteral("8")));
        transaction.commit();
    }
    EXPECT_EQ(counters(a), QStringLiteral("0/1000/0"));
    EXPECT_EQ(database.connect().query(QStringLiteral("SELECT COUNT(*) FROM mould_shots")).value(0), QStringLiteral("0"));
}

TEST_F(MouldLifeTest, AMouldThatCannotHaveMadeTheShotsIsRefusedAndNothingMoves)
{
    // Report 1 first counts 10 on good. Each bad case then resaves report 1 with 99 shots, and
    // good must still read 10/990/10, so the refusal kept the earlier count.
    const QString good = addMould("A", "1000", "0", "KX1");
    const QString scrapped = addMould("S", "1000", "0", "KX1", "报废");
    const QString other = addMould("O", "1000", "0", "KX9");
    ASSERT_EQ(save(QStringLiteral("1"), good, 10), ShotsResult::Counted);
    const struct {
        QString mould;
        ShotsResult result;
    } cases[] = {
        {scrapped, ShotsResult::MouldScrapped},
        {other, ShotsResult::MouldDoesNotMakeModel},
        {QStringLiteral("999999"), ShotsResult::NoSuchMould},
    };
    for (const auto &c : cases) {
        EXPECT_EQ(save(QStringLiteral("1"), c.mould, 99), c.result) << c.mould.toStdString();
        EXPECT_EQ(counters(good), QStringLiteral("10/990/10"));
    }
    db::DbSession session = database.connect();
    // After the refusals, report 1 still belongs to good. Only A is offered for KX1, since S is
    // scrapped and O makes KX9.
    EXPECT_EQ(mouldOfReport(session, QStringLiteral("cxrb"), QStringLiteral("1")), good);
    QStringList offered;
    for (const MouldChoice &m : mouldsForModel(session, QStringLiteral("KX1")))
        offered << m.name;
    EXPECT_EQ(offered, QStringList({QStringLiteral("A")}));
}

TEST_F(MouldLifeTest, FourClerksSavingAtOnceLoseNoShot)
{
    // A rating of 100000 keeps 40 saves of 7 shots far from the end of life.
    const QString mould = addMould("A", "100000", "0", "KX1");
    std::vector<std::thread> clerks;
    std::atomic<int> counted{0};
    // Four threads each save ten distinct reports (ids 1..10, 101..110 and so on), so no clerk
    // resaves another's report.
    for (int clerk = 0; clerk < 4; ++clerk) {
        clerks.emplace_back([&, clerk] {
            for (int i = 0; i < 10; ++i) {
                // Each report gets up to five attempts, and any result but Counted is retried.
                for (int attempt = 0; attempt < 5; ++attempt) {
                    if (save(QString::number(clerk * 100 + i + 1), mould, 7) == ShotsResult::Counted) {
                        ++counted;
                        break;
                    }
                    // A save that lost to another clerk's lock tries again after the pause a real save
                    // takes, so the clerks come apart instead of clashing again at once.
                    db::pauseAfterConflict();
                }
            }
        });
    }
    for (std::thread &t : clerks)
        t.join();
    // 40 counted saves of 7 shots give 280 made and 100000 - 280 = 99720 left, with 280 in the
    // ledger.
    EXPECT_EQ(counted.load(), 40);
    EXPECT_EQ(counters(mould), QStringLiteral("280/99720/280"));
}

TEST_F(MouldLifeTest, ARecountFindsHandTypedCountersAndSetsThemToTheLedger)
{
    // T starts at a hand-typed 555, so after 40 counted it stores 595 while the ledger holds 40. R
    // agrees with its ledger, so only T is listed.
    const QString typed = addMould("T", "1000", "555", "KX1");
    const QString right = addMould("R", "1000", "0", "KX1");
    ASSERT_EQ(save(QStringLiteral("1"), typed, 40), ShotsResult::Counted);  // 595 stored, 40 in the ledger
    ASSERT_EQ(save(QStringLiteral("2"), right, 60), ShotsResult::Counted);
    db::DbSession session = database.connect();
    const QList<CounterDifference> differences = counterDifferences(session);
    ASSERT_EQ(differences.size(), 1);
    EXPECT_EQ(differences.first().mouldId, typed);
    EXPECT_EQ(differences.first().stored, QStringLiteral("595"));
    EXPECT_EQ(differences.first().ledger, 40);
    {
        db::Transaction transaction(session);
        // applyRecount writes inside the caller's transaction, which the caller commits.
        ASSERT_TRUE(applyRecount(session, differences));
        transaction.commit();
    }
    EXPECT_EQ(counters(typed), QStringLiteral("40/960/40"));
    EXPECT_EQ(counters(right), QStringLiteral("60/940/60"));
    // A second scan finds nothing left to recount.
    EXPECT_TRUE(counterDifferences(session).isEmpty());
}

// 余生产模数 is recounted with 已生产模数: a mould whose shots agree with the ledger but whose shots
// left do not is listed and set right; without a rating above 0 nothing is left to count down.
TEST_F(MouldLifeTest, ARecountAlsoSetsTheShotsLeftAndLeavesThemEmptyWithoutARating)
{
    // L is rated 1000, Z is rated 0 with 余生产模数 preset to '0', and U has no rating.
    const QString typedLeft = addMould("L", "1000", "0", "KX1");
    const QString zeroRated = addMould("Z", "0", "0", "KX1");
    const QString unrated = addMould("U", "", "0", "KX1");
    execute(QStringLiteral("UPDATE mould SET `余生产模数` = '0' WHERE Id = %1").arg(zeroRated));
    ASSERT_EQ(save(QStringLiteral("1"), typedLeft, 100), ShotsResult::Counted);
    ASSERT_EQ(save(QStringLiteral("2"), zeroRated, 1200), ShotsResult::Counted);
    ASSERT_EQ(save(QStringLiteral("3"), unrated, 70), ShotsResult::Counted);
    // A count leaves nothing in 余生产模数 of a mould rated 0, where a "0" would read as worn out.
    EXPECT_EQ(counters(zeroRated), QStringLiteral("1200//1200"));

    // Typed by hand since: 已生产模数 still agrees with the ledger.
    execute(QStringLiteral("UPDATE mould SET `余生产模数` = '555' WHERE Id = %1").arg(typedLeft));
    // Now only 余生产模数 is wrong: L holds 555 where 1000 - 100 = 900, and Z holds '0' where a count
    // leaves it empty. Both are listed, L first; U agrees and is absent.
    execute(QStringLiteral("UPDATE mould SET `余生产模数` = '0' WHERE Id = %1").arg(zeroRated));
    db::DbSession session = database.connect();
    const QList<CounterDifference> differences = counterDifferences(session);
    struct Expected {
        QString id;
        QString storedLeft, ledgerLeft;
    } const expected[] = {{typedLeft, QStringLiteral("555"), QStringLiteral("900")},
                          {zeroRated, QStringLiteral("0"), QString()}};
    ASSERT_EQ(differences.size(), std::size(expected));
    for (size_t i = 0; i < std::size(expected); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(differences[i].mouldId, expected[i].id);
        EXPECT_EQ(differences[i].storedLeft, expected[i].storedLeft);
        EXPECT_EQ(differences[i].ledgerLeft, expected[i].ledgerLeft);
    }
    {
        db::Transaction transaction(session);
        ASSERT_TRUE(applyRecount(session, differences));
        ASSERT_TRUE(transaction.commit());
    }
    // After the recount L reads 100/900/100, Z's shots left are empty again, and U is unchanged.
    EXPECT_EQ(counters(typedLeft), QStringLiteral("100/900/100"));
    EXPECT_EQ(counters(zeroRated), QStringLiteral("1200//1200"));
    EXPECT_EQ(counters(unrated), QStringLiteral("70//70"));
    EXPECT_TRUE(counterDifferences(session).isEmpty());
}
