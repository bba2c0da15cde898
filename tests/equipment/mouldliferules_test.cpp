/*
 * Checks the pure mould life rules with fixed inputs: which warnings a mould gets against plant
 * thresholds on a fixed day, the reason texts with their figures, the life-used share and its
 * tone, and which warnings a save newly crosses. mould() builds a MouldLife with only the rating
 * and shots made set, and cases change other fields through a small lambda.
 */
#include "equipment/mouldliferules.h"

#include <gtest/gtest.h>

using namespace varnok::equipment;

namespace {

QString u8(const char *text)
{
    return QString::fromUtf8(text);
}

// A fixed today keeps the day counts stable; for example, 2026-09-15 is exactly 90 days before it.
const QDate Today(2026, 12, 14);

MouldLife mould(const char *rated, const char *made)
{
    MouldLife m;
    m.id = QStringLiteral("1");
    m.name = QStringLiteral("M-01");
    m.rated = u8(rated);
    m.made = u8(made);
    return m;
}

QList<MouldWarningKind> kinds(const QList<MouldWarning> &warnings)
{
    QList<MouldWarningKind> result;
    for (const MouldWarning &w : warnings)
        result << w.kind;
    return result;
}

}  // namespace

TEST(MouldLifeRules, WarnsAtEachThresholdWhicheverComesFirst)
{
    using K = MouldWarningKind;
    // In the order the cases rely on: a 10 percent life-left share, a 10000-shot service interval,
    // and a 90-day service interval.
    const MouldLifeThresholds plant{10, 10000, 90};
    struct Case {
        const char *name;
        MouldLife mould;
        QList<K> expected;
    };
    // Copies the mould, applies the change and returns the copy, so a case can set service fields
    // inline.
    auto with = [](MouldLife m, auto change) {
        change(m);
        return m;
    };
    // Rated 10000 with 9000 made leaves 1000, exactly 10 percent, so there is no warning; 9001
    // leaves 999. Shots since service are made minus lastServiceShots: 13999 - 4000 = 9999 stays
    // under 10000, while 14000 - 4000 reaches it. A never-serviced mould counts from 0, so 12000
    // made also passes the interval.
    const Case cases[] = {
        {"exactly a tenth left is not below it", mould("10000", "9000"), {}},
        {"one shot fewer left is", mould("10000", "9001"), {K::LifeLow}},
        {"worn past its rating", mould("10000", "12000"), {K::LifeLow, K::ShotsSinceService}},
        {"no rating: no life warning, the shots interval still counts", mould("", "10000"), {K::ShotsSinceService}},
        {"rating 0 is no rating", mould("0", "100"), {}},
        {"rating not a number", mould("约十万", "100"), {}},
        {"shots since service just under the interval",
         with(mould("100000", "13999"), [](MouldLife &m) { m.lastServiceShots = 4000; m.lastServiceDate = u8("2026-12-01"); }),
         {}},
        {"shots since service at the interval",
         with(mould("100000", "14000"), [](MouldLife &m) { m.lastServiceShots = 4000; m.lastServiceDate = u8("2026-12-01"); }),
         {K::ShotsSinceService}},
        {"89 days since service", with(mould("", "0"), [](MouldLife &m) { m.lastServiceDate = u8("2026-09-16"); }), {}},
        {"90 days since service",
         with(mould("", "0"), [](MouldLife &m) { m.lastServiceDate = u8("2026-09-15"); }),
         {K::DaysSinceService}},
        {"never serviced: days from first use",
         with(mould("", "0"), [](MouldLife &m) { m.firstUse = u8("2026年9月15日"); }),
         {K::DaysSinceService}},
        {"never serviced, no first use: no days", mould("", "0"), {}},
        {"a later service counts from itself, not first use",
         with(mould("", "0"), [](MouldLife &m) {
             m.firstUse = u8("2020-01-01");
             m.lastServiceDate = u8("2026-12-01");
         }),
         {}},
        {"the mould's own shots interval is stricter",
         with(mould("", "600"), [](MouldLife &m) { m.intervalShots = 500; }),
         {K::ShotsSinceService}},
        {"the mould's own 0 turns the plant's interval off",
         with(mould("", "90000"), [](MouldLife &m) { m.intervalShots = 0; }),
         {}},
        {"scrapped: nothing, however worn",
         with(mould("10000", "20000"), [](MouldLife &m) {
             m.status = u8(" 报废 ");
             m.firstUse = u8("2000-01-01");
         }),
         {}},
    };
    // Warnings are compared as a list of kinds in order: LifeLow, then ShotsSinceService, then
    // DaysSinceService.
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(kinds(mouldWarnings(c.mould, plant, Today)), c.expected);
    }
}

TEST(MouldLifeRules, TheReasonsSayTheFigures)
{
    // 10000 - 9500 leaves 500, below 10 percent. 9500 - 1000 gives 8500 since service, over 5000.
    // 2026-06-01 is 196 days before today, over 90. The reasons are joined by a full-width
    // semicolon.
    MouldLife m = mould("10000", "9500");
    m.lastServiceShots = 1000;
    m.lastServiceDate = u8("2026-06-01");
    EXPECT_EQ(warningReasons(mouldWarnings(m, {10, 5000, 90}, Today)),
              u8("余生产模数 500，低于预生产模数 10000 的 10%；保养后已生产 8500 模，保养间隔 5000 模；"
                 "距上次保养已 196 天，保养间隔 90 天"));
    // With no service date the days count from first use: 13 days since 2026-12-01 reaches 10. A
    // shots interval of 0 is off, so the days reason comes last.
    m.lastServiceDate.clear();
    m.firstUse = u8("2026-12-01");
    EXPECT_EQ(mouldWarnings(m, {10, 0, 10}, Today).last().reason, u8("首用后未保养，已 13 天，保养间隔 10 天"));
}

TEST(MouldLifeRules, LifeUsedIsAShareOfTheRatingOrNothing)
{
    // 3000 of 8000 is 37.5 percent, shown to one decimal. An empty made counts as 0, and an empty,
    // zero or negative rating gives no value.
    EXPECT_EQ(lifeUsedText(mould("8000", "3000")), u8("37.5%"));
    EXPECT_EQ(lifeUsedText(mould("8000", "")), u8("0.0%"));
    EXPECT_EQ(lifeUsedText(mould("", "3000")), QString());
    EXPECT_EQ(lifeUsedText(mould("0", "3000")), QString());
    EXPECT_FALSE(lifeUsedPercent(mould("-5", "1")).has_value());
}

TEST(MouldLifeRules, LifeIsColouredPastAndNearTheWarningShare)
{
    // With a share of 10, 799 made is Plain, 801 to 900 is Near, and 901 onward is Past. Scrapped
    // and unrated moulds are Plain whatever their shots.
    const struct {
        const char *rated, *made, *status;
        LifeTone tone;
    } cases[] = {
        {"1000", "799", "", LifeTone::Plain}, {"1000", "801", "", LifeTone::Near},
        {"1000", "900", "", LifeTone::Near},  {"1000", "901", "", LifeTone::Past},
        {"1000", "1500", "", LifeTone::Past}, {"1000", "1500", "报废", LifeTone::Plain},
        {"", "1500", "", LifeTone::Plain},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.made);
        MouldLife m = mould(c.rated, c.made);
        m.status = u8(c.status);
        EXPECT_EQ(lifeTone(m, 10), c.tone);
    }
}

TEST(MouldLifeRules, OnlyTheWarningsASaveAddedAreCrossed)
{
    // LifeLow is in both lists with a changed reason, yet only ShotsSinceService is crossed, so
    // warnings are matched by kind. The reverse direction crosses nothing.
    const QList<MouldWarning> before{{MouldWarningKind::LifeLow, u8("旧")}};
    const QList<MouldWarning> after{{MouldWarningKind::LifeLow, u8("新")},
                                    {MouldWarningKind::ShotsSinceService, u8("保养")}};
    const QList<MouldWarning> crossed = warningsCrossed(before, after);
    ASSERT_EQ(crossed.size(), 1);
    EXPECT_EQ(crossed.first().reason, u8("保养"));
    EXPECT_TRUE(warningsCrossed(after, before).isEmpty());
}
