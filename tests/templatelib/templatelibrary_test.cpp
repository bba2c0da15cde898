#include "templatelib/templatelibrary.h"

#include "app/programdirectory.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace varnok::templates;

namespace {

QByteArray readFile(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return file.readAll();
}

bool writeFile(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

class LibraryFileTest : public testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(dir.isValid()); }
    QString target() const { return dir.filePath(libraryFileName()); }

    QTemporaryDir dir;
};

TEST(TemplateLibraryName, IsTheLinuxSharedLibraryName)
{
    EXPECT_EQ(libraryFileName(), QStringLiteral("libMorvex.so"));
}

TEST(CarriedLibrary, IsTheBuiltLibraryFile)
{
    const QByteArray built = readFile(QStringLiteral(VARNOK_MORVEX_FILE));
    ASSERT_FALSE(built.isEmpty());
    EXPECT_TRUE(carriedLibraryImage() == built);
}

TEST_F(LibraryFileTest, WritesTheCarriedImageWhenMissing)
{
    ASSERT_FALSE(QFileInfo::exists(target()));
    EXPECT_TRUE(ensureLibraryFile(dir.path()));
    const QByteArray written = readFile(target());
    ASSERT_FALSE(written.isEmpty());
    EXPECT_TRUE(written == carriedLibraryImage());
    // Nothing else is left in the folder (no temporary file).
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot),
              QStringList{libraryFileName()});
}

TEST_F(LibraryFileTest, WritesTheFileOnlyOnce)
{
    ASSERT_TRUE(ensureLibraryFile(dir.path()));
    // Back-date the file: a second write would give it a fresh modification time.
    const QDateTime past = QDateTime::currentDateTimeUtc().addDays(-3);
    {
        QFile file(target());
        ASSERT_TRUE(file.open(QIODevice::ReadWrite));
        ASSERT_TRUE(file.setFileTime(past, QFileDevice::FileModificationTime));
    }
    EXPECT_TRUE(ensureLibraryFile(dir.path()));
    EXPECT_EQ(QFileInfo(target()).lastModified().toSecsSinceEpoch(), past.toSecsSinceEpoch());
    EXPECT_TRUE(readFile(target()) == carriedLibraryImage());
}

TEST_F(LibraryFileTest, LeavesAnExistingFileAloneWhateverItHolds)
{
    const QByteArray other("not the template library");
    ASSERT_TRUE(writeFile(target(), other));
    EXPECT_TRUE(ensureLibraryFile(dir.path()));
    EXPECT_EQ(readFile(target()), other);
}

TEST_F(LibraryFileTest, FailsWhereTheFileCannotBeWritten)
{
    const QString missing = dir.filePath(QStringLiteral("no such folder"));
    EXPECT_FALSE(ensureLibraryFile(missing));
    EXPECT_FALSE(QFileInfo::exists(missing));
}

class TemplateLibraryTest : public LibraryFileTest {
protected:
    void SetUp() override
    {
        LibraryFileTest::SetUp();
        varnok::app::setProgramDirectory(dir.path());
    }
    void TearDown() override { varnok::app::setProgramDirectory(QString()); }
};

TEST_F(TemplateLibraryTest, LoadsTheLibraryBesideTheProgram)
{
    ASSERT_TRUE(ensureLibraryFile(dir.path()));
    TemplateLibrary library;
    EXPECT_EQ(QFileInfo(library.path()).absoluteFilePath(), QFileInfo(target()).absoluteFilePath());
    EXPECT_TRUE(library.load());

    struct Case {
        TemplateLibrary::Index index;
        const char *file;
    };
    const Case cases[] = {
        {TemplateLibrary::DailyReportWorkbook, "dailyreport.xls"},
        {TemplateLibrary::QualityPolicyPicture, "qualitypolicy.jpg"},
        {TemplateLibrary::OrderReviewWorkbook, "orderreview.xls"},
        {TemplateLibrary::MottoPicture, "motto.jpg"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << "block " << c.index << " " << c.file);
        const QByteArray expected = readFile(QStringLiteral(VARNOK_TEMPLATE_BLOCKS "/") + QLatin1String(c.file));
        ASSERT_FALSE(expected.isEmpty());
        EXPECT_TRUE(library.block(c.index) == expected);
        // A second request gives the same bytes again.
        EXPECT_TRUE(library.block(c.index) == expected);
    }
}

TEST_F(TemplateLibraryTest, UnknownIndexesGiveEmptyBlocks)
{
    ASSERT_TRUE(ensureLibraryFile(dir.path()));
    TemplateLibrary library;
    for (int32_t index : {0, 5, -1}) {
        SCOPED_TRACE(testing::Message() << "index " << index);
        EXPECT_TRUE(library.block(index).isEmpty());
    }
    EXPECT_FALSE(library.block(TemplateLibrary::MottoPicture).isEmpty());
}

TEST_F(TemplateLibraryTest, MissingLibraryGivesEmptyBlocks)
{
    TemplateLibrary library;
    EXPECT_FALSE(library.load());
    for (int32_t index = 1; index <= 4; ++index)
        EXPECT_TRUE(library.block(index).isEmpty()) << "block " << index;
}

TEST_F(TemplateLibraryTest, FileThatIsNoLibraryGivesEmptyBlocks)
{
    ASSERT_TRUE(writeFile(target(), QByteArray(4096, 'x')));
    TemplateLibrary library;
    EXPECT_FALSE(library.load());
    EXPECT_TRUE(library.block(TemplateLibrary::DailyReportWorkbook).isEmpty());
}

}  // namespace
