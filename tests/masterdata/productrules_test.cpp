#include "masterdata/productrules.h"

#include <gtest/gtest.h>

using namespace varnok::masterdata;

TEST(ProductRules, MaterialNumbersAndModelText)
{
    struct Case {
        const char *typed, *code, *model;
    } cases[] = {
        {"1234", "N7013802", "KX1234013"},
        {"1234", "N9999", "KX1234"},
        {"1234", "EP7013804022101", "KX1234023"},
        {"1234", "C-42-17-1-5", "KX1234001"},
        {"1234", "RBB-2881-60", "KX1234045"},
        {"1234", "H80082011绿色", "KX1234005"},
        {"1234", "n7013802", "KX1234"},  // codes compare exactly
        {"1234", "", "KX1234"},
        {"KX12", "N7013802", "KXKX12013"},  // typed text is used as it stands
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.code);
        EXPECT_EQ(composeModelText(QString::fromUtf8(c.typed), QString::fromUtf8(c.code)), QString::fromUtf8(c.model));
    }
    EXPECT_EQ(materialNumber(QStringLiteral("ZY-470-透明")), QStringLiteral("035"));
    EXPECT_EQ(materialNumber(QStringLiteral("FVMQ7528901")), QStringLiteral("038"));
}

TEST(ProductRules, CoresAreFourBytesAfterThePrefix)
{
    EXPECT_EQ(distinctModelCores({"KX1234013", "KX1234045", "KX5678013"}), QStringList({"1234", "5678"}));
    EXPECT_EQ(modelCore(QStringLiteral("KX12")), QStringLiteral("12"));
    EXPECT_EQ(modelCore(QStringLiteral("KX")), QString());
    EXPECT_EQ(modelCore(QStringLiteral("KX橡胶013")), QStringLiteral("橡胶"));
    EXPECT_EQ(modelCore(QStringLiteral("KXA橡胶")), QStringLiteral("A橡"));  // a character cut by the edge stays out
}

TEST(ProductRules, StandardMouldingTimes)
{
    EXPECT_EQ(mouldingTimeForMaterial(QStringLiteral("SI70°")), QStringLiteral("240"));
    EXPECT_EQ(mouldingTimeForMaterial(QStringLiteral("CR70°")), QStringLiteral("120"));
    EXPECT_EQ(mouldingTimeForMaterial(QStringLiteral("CR70")), std::nullopt);
    EXPECT_EQ(mouldingTimeForMaterial(QStringLiteral("NBR70°")), std::nullopt);
}

TEST(ProductRules, DerivedFigures)
{
    struct Case {
        const char *name;
        ProductFigures in;
        ProductFigures out;  // the figures after both stages
    } cases[] = {
        {"the usual product",
         {"30-12.5", "4", "CR70°", "120", "", "", "", ""},
         {"30-12.5", "4", "CR70°", "120", "50", "70°", "22", "12.1"}},
        {"135 s",
         {"30-10", "7", "CR70°", "135", "", "", "", ""},
         {"30-10", "7", "CR70°", "135", "70", "70°", "20", "15.4"}},
        {"240 s",
         {"30-10", "1", "SI70°", "240", "", "", "", ""},
         {"30-10", "1", "SI70°", "240", "10", "70°", "13", "1.43"}},
        {"grade without degree sign",
         {"", "7", "N7013802", "", "", "", "", ""},
         {"", "7", "N7013802", "", "", "3802", "", ""}},
        {"H80043°",
         {"20-5", "2", "H80043°", "230", "", "", "", ""},
         {"20-5", "2", "H80043", "230", "10", "80°", "13", "1.43"}},
        {"H80043", {"20-5", "2", "H80043", "", "", "", "9", ""}, {"20-5", "2", "H80043", "", "10", "80°", "9", "0.99"}},
        {"no moulding time keeps the shots",
         {"20-5", "2", "CR70°", "", "", "", "17", ""},
         {"20-5", "2", "CR70°", "", "10", "70°", "17", "1.87"}},
        {"no strip weight keeps the weight",
         {"30", "4", "CR70°", "120", "48", "", "", ""},
         {"30", "4", "CR70°", "120", "48", "70°", "22", "11.616"}},
        {"-45 s keeps the shots",
         {"30-10", "1", "CR70°", "-45", "", "", "5", ""},
         {"30-10", "1", "CR70°", "-45", "10", "70°", "5", "0.55"}},
        {"no shots, no shift material",
         {"30-10", "1", "CR70°", "", "", "", "", "old"},
         {"30-10", "1", "CR70°", "", "10", "70°", "", "old"}},
        {"text that is no number",
         {"30-abc", "x", "CR70°", "abc", "", "", "", ""},
         {"30-abc", "x", "CR70°", "abc", "0", "70°", "80", "0"}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        ProductFigures figures = c.in;
        deriveFiguresStage1(figures);
        deriveFiguresStage2(figures);
        EXPECT_EQ(figures.weightPerShot, c.out.weightPerShot);
        EXPECT_EQ(figures.hardness, c.out.hardness);
        EXPECT_EQ(figures.shotsPerHour, c.out.shotsPerHour);
        EXPECT_EQ(figures.materialPerShift, c.out.materialPerShift);
        EXPECT_EQ(figures.grade, c.out.grade);
    }
}

TEST(ProductRules, ShotsPerHourRoundHalvesAwayFromZero)
{
    // 3600 / (whole(t) + 45): 3600/80 = 45, 3600/96 = 37.5 -> 38, 3600/(-48+45) = -1200, 3600/(-53+45) = -450
    struct Case {
        const char *time, *shots;
    } cases[] = {{"35", "45"}, {"51", "38"}, {"51.9", "38"}, {"-48", "-1200"}, {"-53", "-450"}, {"1555", "2"}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.time);
        ProductFigures figures;
        figures.mouldingTime = QString::fromUtf8(c.time);
        deriveFiguresStage1(figures);
        EXPECT_EQ(figures.shotsPerHour, QString::fromUtf8(c.shots));
    }
}
