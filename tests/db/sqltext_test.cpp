/*
 * Unit tests of the SQL text helpers, without a database. They cover single-quote quoting, INSERT
 * and UPDATE text built from a FieldList, the statements that address one row by its key, and
 * valueProblem's verdict on whether a text fits a column's width and character set.
 */
#include "db/sqltext.h"

#include <gtest/gtest.h>

using namespace varnok::db;

// Only the single quote is doubled. Backslashes and double quotes pass unchanged, and a null
// string quotes to ''.
TEST(QuoteText, DoublesSingleQuotesOnly)
{
    struct Case {
        QString value;
        QString quoted;
    } cases[] = {
        {QStringLiteral("it's"), QStringLiteral("'it''s'")},
        {QString(), QStringLiteral("''")},
        {QStringLiteral("''"), QStringLiteral("''''''")},
        // A doubled double quote inside a single-quoted literal would be stored doubled.
        {QStringLiteral("6\" 管"), QStringLiteral("'6\" 管'")},
        {QStringLiteral("C:\\new"), QStringLiteral("'C:\\new'")},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.value.toStdString());
        EXPECT_EQ(quoteText(c.value), c.quoted);
    }
}

// addEntry takes "column=value" text and splits it at the first '='. Entries without '=' or with
// an empty side are dropped, and the value keeps the quotes it was given. An empty list yields an
// empty string, not a statement.
TEST(BuildInsert, JoinsColumnsAndValuesSkippingIncompleteEntries)
{
    struct Case {
        const char *name;
        QStringList entries;
        QString sql;
    } cases[] = {
        {"two entries",
         {QStringLiteral("用户名='li'"), QStringLiteral("密码='x1'")},
         QStringLiteral("INSERT INTO user (用户名, 密码) VALUES('li', 'x1')")},
        {"entry without =",
         {QStringLiteral("用户名='li'"), QStringLiteral("junk"), QStringLiteral("密码='x1'")},
         QStringLiteral("INSERT INTO user (用户名, 密码) VALUES('li', 'x1')")},
        {"empty column or value",
         {QStringLiteral("='a'"), QStringLiteral("密码="), QStringLiteral("用户名='li'")},
         QStringLiteral("INSERT INTO user (用户名) VALUES('li')")},
        {"value holding =",
         {QStringLiteral("用户名='a=b'")},
         QStringLiteral("INSERT INTO user (用户名) VALUES('a=b')")},
        {"empty list", {}, QString()},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        FieldList fields;
        for (const QString &entry : c.entries)
            fields.addEntry(entry);
        EXPECT_EQ(buildInsert(QStringLiteral("user"), fields), c.sql);
    }
}

TEST(BuildUpdate, KeepsEntryOrderAndCondition)
{
    FieldList fields;
    fields.add(QStringLiteral("成品库存"), QStringLiteral("120"));
    // idCondition quotes the key, giving Id = '5'.
    EXPECT_EQ(buildUpdate(QStringLiteral("data_base"), fields, idCondition(QStringLiteral("5"))),
              QStringLiteral("UPDATE data_base SET 成品库存='120' WHERE Id = '5'"));

    fields.clear();
    fields.add(QStringLiteral("b"), QStringLiteral("2"));
    fields.addEntry(QStringLiteral("skipped"));
    // addRaw leaves the value bare (a=1), while add quotes it. The SET list keeps the order of the
    // entries that were added.
    fields.addRaw(QStringLiteral("a"), QStringLiteral("1"));
    // "%1 %2" stays literal in the output, so values never go through argument substitution.
    fields.add(QStringLiteral("c"), QStringLiteral("%1 %2"));
    EXPECT_EQ(buildUpdate(QStringLiteral("t"), fields, QStringLiteral("Id = '1'")),
              QStringLiteral("UPDATE t SET b='2', a=1, c='%1 %2' WHERE Id = '1'"));

    // With no fields there is nothing to set, and the result is empty instead of a statement
    // without a SET clause.
    EXPECT_EQ(buildUpdate(QStringLiteral("t"), FieldList(), QStringLiteral("Id = '1'")), QString());
}

TEST(RowStatements, AddressRowsByQuotedKey)
{
    EXPECT_EQ(buildDeleteById(QStringLiteral("po"), QStringLiteral("7")),
              QStringLiteral("DELETE FROM po WHERE Id='7'"));
    // The injected text becomes one quoted literal, because every quote in it is doubled.
    EXPECT_EQ(buildDeleteById(QStringLiteral("po"), QStringLiteral("7' OR '1'='1")),
              QStringLiteral("DELETE FROM po WHERE Id='7'' OR ''1''=''1'"));
    EXPECT_EQ(buildSelectWhere(QStringLiteral("data_base"), QStringLiteral("产品型号"), QStringLiteral("KX'1")),
              QStringLiteral("select * from data_base where 产品型号='KX''1'"));
    // The text is quoted and wrapped in % on both sides, ready for a LIKE.
    EXPECT_EQ(containsPattern(QStringLiteral("a'b")), QStringLiteral("'%a''b%'"));
}

// Width counts characters: 64 copies of 橡 fit a width of 64 and 65 do not. A width of -1 sets no
// limit.
TEST(ValueProblem, NamesWhatTheColumnCannotHold)
{
    struct Case {
        QString text;
        int width;
        ValueProblem problem;
    } cases[] = {
        {QString(), 64, ValueProblem::None},
        {QStringLiteral("东莞华瑞橡胶 O'Neil \\"), 64, ValueProblem::None},
        {QString(64, u'橡'), 64, ValueProblem::None},
        {QString(65, u'橡'), 64, ValueProblem::TooLong},
        {QString(300, u'a'), -1, ValueProblem::None},
        {QStringLiteral("表情 😀"), 64, ValueProblem::Unencodable},
        {QStringLiteral("单价 5€"), 64, ValueProblem::Unencodable},
        {QStringLiteral("a") + QChar(u'\0') + QStringLiteral("b"), 64, ValueProblem::Unencodable},
        {QStringLiteral("😀").repeated(65), 64, ValueProblem::Unencodable},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.text.left(12).toStdString());
        EXPECT_EQ(valueProblem(c.text, c.width), c.problem);
    }
}
