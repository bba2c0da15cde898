/*
 * Checks the dump scanner. countValueTuples counts the tuples of one VALUES clause. DumpScanner,
 * fed a dump in pieces, records each table with its row count, calls onTable for tables that get
 * data, and marks the dump completed only once its closing line arrives. Quotes, escapes and
 * parentheses inside text must never be taken for tuple boundaries.
 */
#include "backup/dumpscanner.h"

#include <gtest/gtest.h>

using namespace varnok::backup;

TEST(DumpScanner, CountsTuplesWhateverTheValuesHold)
{
    const struct {
        const char *values;
        qint64 tuples;
    } cases[] = {
        {" VALUES (1,'a'),(2,'b');", 2},
        {" VALUES (1,'a),(b'),(2,'c');", 2},          // a tuple separator inside a text
        {" VALUES (1,'it\\'s (x)'),(2,'\\\\');", 2},  // escaped quote and an escaped backslash before the quote
        {" VALUES (1,\"(\"),(2,NULL),(3,'');", 3},
        {" VALUES (1,'a\\nb');", 1},
    };
    for (const auto &c : cases)
        EXPECT_EQ(countValueTuples(c.values), c.tuples) << c.values;
}

TEST(DumpScanner, ReadsTablesRowsAndTheClosingLineAcrossAnyChunking)
{
    const QByteArray dump =
        "-- Table structure for table `empty`\n"
        "CREATE TABLE `empty` (x int);\n"
        "-- Table structure for table `po`\n"
        "-- Dumping data for table `po`\n"
        "INSERT INTO `po` VALUES (1,'PO1'),(2,'PO2');\n"
        "INSERT INTO `po` VALUES (3,'a;b\\'c');\n"
        "INSERT INTO `po` VALUES\n"
        "(4,'x),\\n'),\n"
        "(5,'--');\n"
        "-- Dumping data for table `odd``name`\n"
        "INSERT INTO `odd``name` VALUES (1);\n"
        "-- Dump completed on 2026-12-14\n";
    // A chunk of 1 byte splits every quote, escape and table name across feed calls. A chunk of 7
    // splits at uneven points, and the whole size feeds everything at once.
    for (const qsizetype chunk : {qsizetype(1), qsizetype(7), dump.size()}) {
        DumpScanner scanner;
        QStringList seen;
        scanner.onTable = [&](const QString &table) { seen << table; };
        for (qsizetype at = 0; at < dump.size(); at += chunk)
            scanner.feed(QByteArrayView(dump).sliced(at, qMin(chunk, dump.size() - at)));
        scanner.finish();
        ASSERT_EQ(scanner.tables().size(), 3) << chunk;
        EXPECT_EQ(scanner.tables()[0].name, QStringLiteral("empty"));
        // The table with only a structure header gets 0 rows and no onTable call.
        EXPECT_EQ(scanner.tables()[0].rows, 0);
        // The po table gets 2 + 1 + 2 tuples across its three INSERTs. With the one row of
        // odd`name, the total is 6.
        EXPECT_EQ(scanner.tables()[1].rows, 5);
        EXPECT_EQ(scanner.tables()[2].name, QStringLiteral("odd`name"));
        EXPECT_EQ(scanner.totalRows(), 6);
        EXPECT_EQ(seen, QStringList({QStringLiteral("po"), QStringLiteral("odd`name")}));
        EXPECT_TRUE(scanner.completed());
    }
}

TEST(DumpScanner, ADumpCutShortIsNotCompleted)
{
    DumpScanner scanner;
    // The dump is cut inside a tuple, before any closing line.
    scanner.feed("-- Dumping data for table `po`\nINSERT INTO `po` VALUES (1,'PO1'),(2,");
    scanner.finish();
    EXPECT_FALSE(scanner.completed());
}
