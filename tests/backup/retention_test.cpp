#include "backup/retention.h"

#include <gtest/gtest.h>
#include <QSet>

using namespace varnok::backup;

namespace {

QString nameOf(const QDate &day)
{
    return day.toString(Qt::ISODate);
}

}  // namespace

// A year of nightly runs, dates injected: what is left is the last 7 days, the newest of the last
// 4 weeks and of the last 12 months.
TEST(Retention, AYearOfDailyBackupsKeepsDaysWeeksAndMonths)
{
    const QDate first(2026, 1, 1);
    const QDate last(2026, 12, 31);  // a Thursday
    QList<BackupEntry> backups;
    for (QDate day = first; day <= last; day = day.addDays(1))
        backups.append({nameOf(day), QDateTime(day, QTime(2, 0)), true});

    const QStringList doomed = backupsToDelete(backups, RetentionRule{});
    QSet<QString> kept;
    for (const BackupEntry &b : backups)
        kept.insert(b.file);
    for (const QString &d : doomed)
        kept.remove(d);

    QSet<QString> expected;
    for (int i = 0; i < 7; ++i)
        expected.insert(nameOf(last.addDays(-i)));  // 25.–31.12.
    // Newest of each of the last 4 ISO weeks: Thu 31.12 (week 53), Sun 27.12, Sun 20.12, Sun 13.12.
    for (const QDate d : {QDate(2026, 12, 27), QDate(2026, 12, 20), QDate(2026, 12, 13)})
        expected.insert(nameOf(d));
    // Newest of each month: the last day of January … November (December's is the 31st).
    for (int month = 1; month <= 11; ++month)
        expected.insert(nameOf(QDate(2026, month, 1).addMonths(1).addDays(-1)));
    EXPECT_EQ(kept, expected);
}

TEST(Retention, BadBackupsNeverTakeAPlaceAndTheNewestGoodOneStays)
{
    const QDateTime t0(QDate(2026, 12, 1), QTime(2, 0));
    const struct {
        const char *what;
        QList<BackupEntry> backups;
        RetentionRule rule;
        QStringList doomed;
    } cases[] = {
        {"keeping nothing still keeps the newest good",
         {{"a", t0, true}, {"b", t0.addDays(1), true}},
         {0, 0, 0},
         {"a"}},
        {"a bad one newer than every good one stays, it explains the last failure",
         {{"good", t0, true}, {"bad", t0.addDays(1), false}},
         {1, 0, 0},
         {}},
        {"a bad one older than a good one goes, and never counts as a kept day",
         {{"old-good", t0, true}, {"bad", t0.addDays(1), false}, {"new-good", t0.addDays(2), true}},
         {2, 0, 0},
         {"bad"}},
        {"only bad backups: all stay",
         {{"bad1", t0, false}, {"bad2", t0.addDays(1), false}},
         {1, 1, 1},
         {}},
        {"two good backups on one day: the newer keeps the day",
         {{"morning", t0, true}, {"evening", t0.addSecs(3600 * 10), true}},
         {1, 1, 1},
         {"morning"}},
    };
    for (const auto &c : cases) {
        QStringList doomed = backupsToDelete(c.backups, c.rule);
        doomed.sort();
        QStringList expected = c.doomed;
        expected.sort();
        EXPECT_EQ(doomed, expected) << c.what;
    }
}
