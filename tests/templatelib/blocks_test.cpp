// What the four blocks hold, read back from the library as the program gets them.
#include "templatelib/templatelibrary.h"
#include "tests/templatelib/workbookreader.h"

#include <QBuffer>
#include <QColor>
#include <QFile>
#include <QImage>
#include <QImageReader>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <optional>

using varnok::templates::TemplateLibrary;
using varnok::test::Workbook;

namespace {

QByteArray block(int32_t index)
{
    TemplateLibrary library(QStringLiteral(VARNOK_MORVEX_FILE));
    return library.block(index);
}

// Number of colour components in the JPEG's frame header, if it has one.
std::optional<int> jpegComponents(const QByteArray &jpeg)
{
    const auto byte = [&](qsizetype i) { return static_cast<unsigned char>(jpeg.at(i)); };
    if (jpeg.size() < 4 || byte(0) != 0xFF || byte(1) != 0xD8)
        return std::nullopt;
    qsizetype at = 2;
    while (at + 4 <= jpeg.size()) {
        if (byte(at) != 0xFF)
            return std::nullopt;
        const unsigned char marker = byte(at + 1);
        const qsizetype length = (byte(at + 2) << 8) | byte(at + 3);
        const bool frame = marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
        if (frame)
            return at + 9 < jpeg.size() ? std::optional<int>(byte(at + 9)) : std::nullopt;
        at += 2 + length;
    }
    return std::nullopt;
}

bool isDarkBlue(QRgb pixel)
{
    const QColor c(pixel);
    return c.blue() > c.red() + 30 && c.value() < 170;
}

TEST(TemplatePictures, AreColourJpegsOfTheirSize)
{
    struct Case {
        int32_t index;
        int width;
        int height;
    };
    const Case cases[] = {
        {TemplateLibrary::QualityPolicyPicture, 300, 250},
        {TemplateLibrary::MottoPicture, 484, 300},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << "block " << c.index);
        QByteArray bytes = block(c.index);
        ASSERT_FALSE(bytes.isEmpty());
        QBuffer buffer(&bytes);
        QImageReader reader(&buffer);
        EXPECT_EQ(reader.format(), QByteArray("jpeg"));
        const QImage image = reader.read();
        ASSERT_FALSE(image.isNull()) << reader.errorString().toStdString();
        EXPECT_EQ(image.width(), c.width);
        EXPECT_EQ(image.height(), c.height);
        EXPECT_EQ(jpegComponents(bytes), std::optional<int>(3));
    }
}

TEST(TemplatePictures, CarryDarkBlueTextOnTheirGround)
{
    struct Case {
        int32_t index;
        bool (*isGround)(QRgb);
    };
    const Case cases[] = {
        // white
        {TemplateLibrary::QualityPolicyPicture,
         [](QRgb p) { return qRed(p) > 240 && qGreen(p) > 240 && qBlue(p) > 240; }},
        // pale blue
        {TemplateLibrary::MottoPicture,
         [](QRgb p) { return qBlue(p) > 200 && qBlue(p) > qRed(p) + 10 && qRed(p) > 170; }},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << "block " << c.index);
        const QImage image = QImage::fromData(block(c.index), "JPEG");
        ASSERT_FALSE(image.isNull());
        for (const QPoint corner : {QPoint(1, 1), QPoint(image.width() - 2, 1), QPoint(1, image.height() - 2),
                                    QPoint(image.width() - 2, image.height() - 2)})
            EXPECT_TRUE(c.isGround(image.pixel(corner))) << "corner " << corner.x() << "," << corner.y();
        int ground = 0;
        int ink = 0;
        for (int y = 0; y < image.height(); ++y) {
            for (int x = 0; x < image.width(); ++x) {
                const QRgb pixel = image.pixel(x, y);
                ground += c.isGround(pixel) ? 1 : 0;
                ink += isDarkBlue(pixel) ? 1 : 0;
            }
        }
        const int all = image.width() * image.height();
        // Mostly ground, with a fair amount of text on it.
        EXPECT_GT(ground, all / 2);
        EXPECT_GT(ink, all / 50);
    }
}

struct CellText {
    const char *reference;
    const char *text;
};

void expectTexts(const Workbook &workbook, std::initializer_list<CellText> cells)
{
    for (const CellText &c : cells)
        EXPECT_EQ(workbook.text(QString::fromLatin1(c.reference)).toStdString(), std::string(c.text))
            << "cell " << c.reference;
}

TEST(TemplateWorkbooks, AreBiff8WithOneNamedSheet)
{
    struct Case {
        int32_t index;
        const char *sheet;
    };
    const Case cases[] = {
        {TemplateLibrary::DailyReportWorkbook, "A"},
        {TemplateLibrary::OrderReviewWorkbook, "订单通知"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << "block " << c.index);
        const Workbook workbook(block(c.index));
        ASSERT_TRUE(workbook.isOpen());
        EXPECT_EQ(workbook.info(FREEXL_BIFF_VERSION), 8u);
        EXPECT_EQ(workbook.sheetNames(), QStringList{QString::fromUtf8(c.sheet)});
    }
}

TEST(TemplateWorkbooks, DailyReportHoldsTitleHeadersAndFooter)
{
    Workbook workbook(block(TemplateLibrary::DailyReportWorkbook));
    ASSERT_TRUE(workbook.isOpen());
    ASSERT_TRUE(workbook.selectSheet(0));
    expectTexts(workbook,
                {
                    {"A1", "(成型)生产日报表"},
                    {"L2", " 日期：     年     月     日     班"},
                    {"A3", "机号"},
                    {"B3", "客户"},
                    {"C3", "订单号"},
                    {"D3", "型号"},
                    {"E3", "材质"},
                    {"F3", "料号"},
                    {"G3", "规格"},
                    {"H3", "批次"},
                    {"I3", "模孔"},
                    {"J3", "模数"},
                    {"K3", "起止时间"},
                    {"L3", "总工时（H)"},
                    {"M3", "作业员"},
                    {"N3", "停机原因及时间"},
                    {"O3", "缺料不良率%"},
                    {"P3", "IPQC\n签名"},
                    {"Q3", "单价/元"},
                    {"R3", "总工资/元"},
                    {"S3", "仓管\n点数"},
                    {"A27", "备注：A:待料（混料）  B:待料（切料）  C:试模   D:换模   E:清洗模   F:产品异常处理   "
                            "G:机台异常处理   H:其它（请写明原因）"},
                    {"A28", "批准："},
                    {"F28", "审核："},
                    {"I28", "仓管员："},
                    {"M28", "制表："},
                    {"Q28", "FM-704-03A"},
                });
    // The table the exports fill is empty.
    for (const char *reference : {"A4", "K4", "R4", "A26", "R26"}) {
        const auto value = workbook.cell(QString::fromLatin1(reference));
        ASSERT_TRUE(value.has_value()) << reference;
        EXPECT_EQ(value->type, FREEXL_CELL_NULL) << reference;
    }
}

TEST(TemplateWorkbooks, OrderReviewHoldsHeadersLineNumbersAndReviewBlocks)
{
    Workbook workbook(block(TemplateLibrary::OrderReviewWorkbook));
    ASSERT_TRUE(workbook.isOpen());
    ASSERT_TRUE(workbook.selectSheet(0));
    expectTexts(workbook, {
                              {"A1", "订单通知/评审表"},
                              {"A2", "客戶编码:"},
                              {"A3", "订单类别："},
                              {"I3", "下单日期:"},
                              {"A4", "序号"},
                              {"B4", "订单号码"},
                              {"C4", "产品型号"},
                              {"D4", "品名/规格"},
                              {"G4", "材质"},
                              {"H4", "颜色"},
                              {"I4", "订单数(pcs)"},
                              {"J4", "库存数(pcs)"},
                              {"K4", "交货日期"},
                              {"L4", "预生产日期"},
                              {"M4", "预完成日期"},
                              {"N4", "预用料(kg)"},
                              {"O4", "备注"},
                              {"A15", "修订情况\n说明"},
                              {"D15", "（订单有变更/修订评审时用）："},
                              {"A16", "业务部\n意见"},
                              {"D16", "单价是否正确？"},
                              {"D17", "产品型号规格是否正确？"},
                              {"D18", "其它订单内容是否有误？"},
                              {"K18", "评审人签名："},
                              {"A20", "制造部\n意见"},
                              {"D20", "生产所需模、治具是否齐全？"},
                              {"H20", "其它相关资源是否足够？"},
                              {"D21", "生产所需人员是否足够？"},
                              {"H21", "交期能否达到客户之要求？"},
                              {"D22", "生产所需机器设备是否足够？"},
                              {"H22", "是否已明确产品之品质要求？"},
                              {"D23", "生产所需原物料是否足够？"},
                              {"K23", "评审人签名："},
                              {"A24", "品保部\n意见"},
                              {"D24", "检测有无问题？"},
                              {"D25", "※（只参与特殊订单评审）"},
                              {"K25", "评审人签名："},
                              {"A26", "总/副总经理\n意见"},
                              {"D26", "同意上述结论？"},
                              {"D27", "其它？"},
                              {"D28", "※（只参与特殊订单评审）"},
                              {"K28", "评审人签名："},
                              {"A29", "说 明"},
                              {"D29", "1）常规订单的评审由“业务部和制造部”直接评审即可。"},
                              {"D30", "2）特殊订单的评审由相关联部门一同参与评审。"},
                              {"D31", "3）常规订单：指该订单的产品为公司生产过一次或上，且合同其它要求符合公司。"},
                              {"D32", "4）特殊订单：指该订单产品公司从未生产过，且订单的其它要求均不符合公司的规定。"},
                              {"D33", "5）各相关部门在评审过程中，无异议则确认签名，如有任何情况均应备注说明。"},
                              {"K34", "评审人签名："},
                              {"M35", "FM-701-01"},
                          });
    // The ten printed line numbers, and empty cells where the export writes.
    for (int line = 1; line <= 10; ++line) {
        const auto value = workbook.cell(QStringLiteral("A%1").arg(line + 4));
        ASSERT_TRUE(value.has_value()) << "line " << line;
        const double number = value->type == FREEXL_CELL_INT      ? value->value.int_value
                              : value->type == FREEXL_CELL_DOUBLE ? value->value.double_value
                                                                  : -1;
        EXPECT_EQ(number, line) << "line " << line;
    }
    for (const char *reference : {"D2", "D3", "K3", "B5", "D5", "N5", "B14", "N14"}) {
        const auto value = workbook.cell(QString::fromLatin1(reference));
        ASSERT_TRUE(value.has_value()) << reference;
        EXPECT_EQ(value->type, FREEXL_CELL_NULL) << reference;
    }
}

}  // namespace
