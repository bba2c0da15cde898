/*
 * Tests how report text is matched to a stop-reason code, and what an unknown code becomes.
 */
#include "analysis/stopreasons.h"

#include <gtest/gtest.h>

using namespace varnok::analysis;

TEST(StopReasons, ReportTextNamesAReason)
{
    const QList<StopReason> reasons = {{"A", "原因A", "其他", true}, {"B", "原因B", "其他", true},
                                       {"C", "原因C", "其他", true}, {"D", "原因D", "其他", true},
                                       {"MC", "换模", "换模", true}};
    // A code or name may follow a count such as 2次, with or without a space. Matching is exact and
    // case-sensitive, so b, BB or a bare count give no code.
    const std::pair<const char *, const char *> cases[] = {
        {"2次B", "B"}, {"B", "B"}, {"1次 D", "D"}, {"3次换模", "MC"}, {"换模", "MC"}, {"原因C", "C"},
        {"2次E", ""}, {"2次", ""}, {"", ""}, {"b", ""}, {"2次BB", ""},
    };
    for (const auto &[text, code] : cases)
        EXPECT_EQ(reasonCodeOf(QString::fromUtf8(text), reasons), QString::fromUtf8(code)) << text;
}

TEST(StopReasons, UnknownCodesAreOtherInsidePlannedTime)
{
    const QList<StopReason> reasons = {{"P", "保养", "计划停机", false}};
    EXPECT_EQ(stopReasonFor("P", reasons), reasons[0]);
    // An unknown or empty code is counted as 其他, inside planned time.
    for (const char *code : {"X", ""}) {
        const StopReason unknown = stopReasonFor(code, reasons);
        EXPECT_EQ(unknown.category, "其他") << code;
        EXPECT_TRUE(unknown.insidePlannedTime) << code;
    }
}
