// The Morvex library as the build makes it, loaded the way the program loads it: by path, exports by name.
#include "elfsymbols.h"

#include <QFile>
#include <QLibrary>
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <limits>

namespace {

using LengthFunction = int32_t (*)(int32_t);
using AddressFunction = const unsigned char *(*)(int32_t);

QByteArray readFile(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return file.readAll();
}

class MorvexLibraryTest : public testing::Test {
protected:
    static void SetUpTestSuite()
    {
        library = new QLibrary(QStringLiteral(VARNOK_MORVEX_FILE));
        length = reinterpret_cast<LengthFunction>(library->resolve("报表长度"));
        address = reinterpret_cast<AddressFunction>(library->resolve("报表地址"));
    }

    void SetUp() override
    {
        ASSERT_NE(length, nullptr) << library->errorString().toStdString();
        ASSERT_NE(address, nullptr) << library->errorString().toStdString();
    }

    static QLibrary *library;
    static LengthFunction length;
    static AddressFunction address;
};

QLibrary *MorvexLibraryTest::library = nullptr;
LengthFunction MorvexLibraryTest::length = nullptr;
AddressFunction MorvexLibraryTest::address = nullptr;

TEST_F(MorvexLibraryTest, EachBlockIsACopyOfItsFile)
{
    struct Case {
        int32_t index;
        const char *file;
    };
    const Case cases[] = {
        {1, "dailyreport.xls"},
        {2, "qualitypolicy.jpg"},
        {3, "orderreview.xls"},
        {4, "motto.jpg"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << "block " << c.index << " " << c.file);
        const QByteArray expected = readFile(QStringLiteral(VARNOK_TEMPLATE_BLOCKS "/") + QLatin1String(c.file));
        ASSERT_FALSE(expected.isEmpty());
        const unsigned char *bytes = address(c.index);
        const int32_t size = length(c.index);
        ASSERT_NE(bytes, nullptr);
        ASSERT_EQ(size, expected.size());
        EXPECT_EQ(std::memcmp(bytes, expected.constData(), std::size_t(size)), 0);
    }
}

TEST_F(MorvexLibraryTest, RepeatedCallsGiveTheSameAddressAndLength)
{
    for (int32_t index = 1; index <= 4; ++index) {
        SCOPED_TRACE(testing::Message() << "block " << index);
        const unsigned char *first = address(index);
        const int32_t firstLength = length(index);
        EXPECT_EQ(address(index), first);
        EXPECT_EQ(length(index), firstLength);
    }
}

TEST_F(MorvexLibraryTest, BlocksDoNotOverlap)
{
    for (int32_t a = 1; a <= 4; ++a) {
        for (int32_t b = a + 1; b <= 4; ++b) {
            SCOPED_TRACE(testing::Message() << "blocks " << a << " and " << b);
            const auto startA = reinterpret_cast<std::uintptr_t>(address(a));
            const auto startB = reinterpret_cast<std::uintptr_t>(address(b));
            EXPECT_TRUE(startA + std::uintptr_t(length(a)) <= startB || startB + std::uintptr_t(length(b)) <= startA);
        }
    }
}

TEST_F(MorvexLibraryTest, IndexesOutsideOneToFourGiveNothing)
{
    const int32_t indexes[] = {0, 5, -1, 100, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max()};
    for (int32_t index : indexes) {
        SCOPED_TRACE(testing::Message() << "index " << index);
        EXPECT_EQ(length(index), 0);
        EXPECT_EQ(address(index), nullptr);
    }
}

TEST(MorvexLibraryFile, ExportsExactlyTheTwoFunctions)
{
    const auto info = readElfDynamicInfo(readFile(QStringLiteral(VARNOK_MORVEX_FILE)));
    ASSERT_TRUE(info.has_value());
    QStringList symbols = info->definedSymbols;
    symbols.sort();
    const QStringList expected = {QStringLiteral("报表地址"), QStringLiteral("报表长度")};
    EXPECT_EQ(symbols, expected) << symbols.join(QLatin1Char(' ')).toStdString();
}

TEST(MorvexLibraryFile, NeedsNothingButTheCLibrary)
{
    const auto info = readElfDynamicInfo(readFile(QStringLiteral(VARNOK_MORVEX_FILE)));
    ASSERT_TRUE(info.has_value());
    EXPECT_EQ(info->neededLibraries, QStringList{QStringLiteral("libc.so.6")})
        << info->neededLibraries.join(QLatin1Char(' ')).toStdString();
}

}  // namespace
