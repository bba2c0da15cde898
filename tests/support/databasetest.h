#pragma once

#include "db/sqltext.h"
#include "tests/support/testdatabase.h"

#include <gtest/gtest.h>
#include <QList>
#include <QStringList>
#include <utility>

namespace varnok::test {

// A test against its own database on the private server; fails (never skips) without a server.
class DatabaseTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(database.ok()) << database.error().toStdString(); }

    // Inserts one row; values by column.
    void insert(const QString &table, const QList<std::pair<QString, QString>> &values)
    {
        db::FieldList fields;
        for (const auto &[column, value] : values)
            fields.add(column, value);
        db::DbSession session = database.connect();
        ASSERT_TRUE(session.execute(db::buildInsert(table, fields))) << session.lastError().toStdString();
    }

    // Runs a statement of the test's own.
    void execute(const QString &sql)
    {
        db::DbSession session = database.connect();
        ASSERT_TRUE(session.execute(sql)) << session.lastError().toStdString();
    }

    QStringList column(const QString &table, const QString &name)
    {
        db::DbSession session = database.connect();
        db::RecordSet rows = session.query(QStringLiteral("SELECT * FROM %1 ORDER BY Id").arg(table));
        QStringList values;
        for (qint64 i = 0; i < rows.rowCount(); ++i, rows.nextRow())
            values << rows.value(name);
        return values;
    }

    TestDatabase database;
};

}  // namespace varnok::test
