#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTest>

#include <gtest/gtest.h>
#include <csignal>

namespace {

// Whether a live (not yet ended) process of the group remains.
bool groupRuns(pid_t group)
{
    for (const QString &entry : QDir(QStringLiteral("/proc")).entryList(QDir::Dirs)) {
        bool number = false;
        entry.toInt(&number);
        if (!number)
            continue;
        QFile stat(QStringLiteral("/proc/%1/stat").arg(entry));
        if (!stat.open(QIODevice::ReadOnly))
            continue;
        // "pid (name) state ppid pgrp …": the name may hold spaces and parentheses.
        const QByteArray text = stat.readAll();
        const QList<QByteArray> fields = text.mid(text.lastIndexOf(')') + 2).split(' ');
        if (fields.size() > 2 && fields[2].toInt() == group && fields[0] != "Z")
            return true;
    }
    return false;
}

}  // namespace

// The program is killed (SIGKILL, nothing of it runs any more): its kept office ends too.
TEST(KeptOffice, EndsWhenItsProgramIsKilled)
{
    QProcess holder;
    holder.start(QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("office_holder")));
    ASSERT_TRUE(holder.waitForStarted(10000));
    const QDeadlineTimer started(std::chrono::seconds(90));
    while (!holder.canReadLine() && holder.state() == QProcess::Running && !started.hasExpired())
        holder.waitForReadyRead(1000);
    const pid_t office = holder.readLine().trimmed().toInt();
    ASSERT_GT(office, 0) << "the office did not start: " << holder.readAllStandardError().toStdString();
    ASSERT_TRUE(groupRuns(office));

    ASSERT_EQ(::kill(pid_t(holder.processId()), SIGKILL), 0);
    ASSERT_TRUE(holder.waitForFinished(10000));
    const QDeadlineTimer bound(std::chrono::seconds(30));
    while (groupRuns(office) && !bound.hasExpired())
        QTest::qWait(100);
    EXPECT_FALSE(groupRuns(office)) << "the office outlived its program";
    ::kill(-office, SIGKILL);  // nothing to do once it ended; a failed run leaves no office behind
}
