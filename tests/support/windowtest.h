#pragma once

#include "app/appstate.h"
#include "app/programdirectory.h"
#include "db/sqltext.h"
#include "tests/support/databasetest.h"
#include "tests/support/recordinginteraction.h"

#include <QAbstractButton>
#include <QTemporaryDir>
#include <QTest>
#include <QWidget>
#include <memory>

namespace varnok::test {

// A window test: its own database, an AppState pointed at it, notices recorded, and a program
// directory of its own.
class WindowTest : public DatabaseTest {
protected:
    void SetUp() override
    {
        DatabaseTest::SetUp();
        app::ConnectionSettings settings = app::ConnectionSettings::defaults();
        settings.remote = database.profile();
        state = std::make_unique<app::AppState>(settings, &interaction);
        app::setProgramDirectory(programDir.path());
    }
    void TearDown() override { app::setProgramDirectory(QString()); }

    // What the windows under test get: sessions to the test database, notices recorded.
    app::WindowContext context() { return state->windowContext(); }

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

    template <typename T> static T *find(const QWidget &window, const char *name)
    {
        return window.findChild<T *>(QString::fromUtf8(name));
    }
    static void click(const QWidget &window, const char *name)
    {
        QTest::mouseClick(find<QAbstractButton>(window, name), Qt::LeftButton);
    }

    RecordingInteraction interaction;
    std::unique_ptr<app::AppState> state;
    QTemporaryDir programDir;
};

}  // namespace varnok::test
