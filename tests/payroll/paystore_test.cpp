/*
 * Exercises the payroll store against a test database. Report rows inserted through the fixture
 * are read back by loadPayInput, summed into a PaySheet by buildPaySheet, and compared with
 * expected money, counts and notes. Month confirmation is checked three ways: as a history of
 * confirm and cancel records, as the lock that closing::reportChangeRefusal and the adjustment
 * saves consult, and as the keeper of the hourly rates it was made with. Two tests run a second
 * session on its own thread to show that a confirmation and a save of the same month wait on each
 * other. A watcher session polls the server's process list to see that wait.
 */
#include "db/transaction.h"
#include "payroll/paystore.h"
#include "tests/support/databasetest.h"

#include <QDeadlineTimer>
#include <QThread>

#include <atomic>
#include <thread>

using namespace varnok;
using namespace varnok::payroll;
using records::StageKind;

namespace {

// Turns a UTF-8 literal into a QString, so the Chinese column names, person names and reasons
// reach Qt intact.
QString u8(const char *text)
{
    return QString::fromUtf8(text);
}

// A fixed clock for confirmations and cancels, so recorded times can be compared as text:
// Now.addSecs(60) is stored as 2024-06-03 09:01:00.
const QDateTime Now(QDate(2024, 6, 3), QTime(9, 0));
// The accounts allowed to cancel a confirmation; every cancelConfirmation call below is handed
// this list.
const QStringList Administrators{QStringLiteral("admin"), QStringLiteral("boss")};

class PayStoreTest : public test::DatabaseTest {
protected:
    // Registers two employees, A01 and A02, before each test; a report under any other name, as 王五
    // below, ends up among the sheet's unregistered people.
    void SetUp() override
    {
        DatabaseTest::SetUp();
        insert(u8("personnel"), {{u8("姓名"), u8("张三")}, {u8("工号"), u8("A01")}, {u8("部门"), u8("制造部")}});
        insert(u8("personnel"), {{u8("姓名"), u8("李四")}, {u8("工号"), u8("A02")}, {u8("部门"), u8("制造部")}});
    }

    // Inserts one daily report into a stage table (cxrb, cbrb or jcrb). Every report carries 2
    // defects, so a person's defects are twice their report count. Hours default to 10:30, counted
    // as 630 minutes. The time-paid flag defaults to 否, while 是 makes the report paid by worked
    // time at an hourly rate.
    void report(const QString &table, const QString &date, const QString &op, const QString &pieces,
                const QString &price, const QString &total, const QString &hours = u8("10:30"),
                const QString &timePaid = u8("否"))
    {
        insert(table, {{u8("生产日期"), date}, {u8("作业员"), op}, {u8("作业数"), pieces}, {u8("不良总数"), u8("2")},
                       {u8("成型单价"), price}, {u8("总价"), total}, {u8("作业工时"), hours}, {u8("是否计时"), timePaid}});
    }

    // Reads a month with a plant hourly rate of 15 on a fresh session and sums it; a failed read
    // is reported with the session's last error.
    PaySheet sheetOf(const QString &month)
    {
        db::DbSession session = database.connect();
        std::optional<PayInput> in = loadPayInput(session, month, u8("15"));
        EXPECT_TRUE(in.has_value()) << session.lastError().toStdString();
        return buildPaySheet(*in);
    }

    // Waits, with a bound, until another session's statement on the confirmations is under way: one
    // that does not wait for a lock ends before it can be seen.
    bool someoneWaitsOnTheConfirmations()
    {
        db::DbSession watcher = database.connect();
        // Polls for at most 20 seconds, so a save that never blocks makes the caller see false
        // instead of hanging.
        const QDeadlineTimer bound(20000);
        while (!bound.hasExpired()) {
            // The watcher's own query also mentions pay_confirmation, which is why its connection
            // is excluded by CONNECTION_ID().
            db::RecordSet waiting = watcher.query(
                u8("SELECT COUNT(*) FROM information_schema.PROCESSLIST WHERE ID <> CONNECTION_ID() AND "
                   "COMMAND = 'Query' AND INFO LIKE '%pay_confirmation%'"));
            if (waiting.value(0).toInt() > 0)
                return true;
            QThread::yieldCurrentThread();
        }
        return false;
    }
};

// Finds a person's row by exact name, or nullptr; the pointer points into rows and is valid only
// while that list lives.
const PayRow *rowOf(const QList<PayRow> &rows, const QString &name)
{
    for (const PayRow &row : rows) {
        if (row.operatorName == name)
            return &row;
    }
    return nullptr;
}

}  // namespace

// Reports of May in all three stages, a June report that must stay out, a name with spaces, an
// unregistered name, a total that is no number and one that disagrees, time-paid shifts with and
// without a readable worked time: the sheet summed by the server equals the one worked out report by
// report.
TEST_F(PayStoreTest, SheetOfAMonthOverTheReports)
{
    // Three May cxrb reports of 张三, one under a padded name: 392 + 500 + 300 pieces make the 1192
    // of stage 0 and 630 + 480 + 495 its minutes. The June report of 999 must not count.
    report(u8("cxrb"), u8("2024-05-01"), u8("张三"), u8("392"), u8("0.035"), u8("13.72"));
    report(u8("cxrb"), u8("2024-05-31"), u8(" 张三 "), u8("500"), u8("0.02"), u8("10"), u8("08:00"));
    report(u8("cxrb"), u8("2024-06-01"), u8("张三"), u8("999"), u8("1"), u8("999"));
    report(u8("cbrb"), u8("2024-05-02"), u8("张三"), u8("1000"), u8("0.01"), u8("10"));
    // A time-paid report without price or total is paid only as worked time. Here that is 10:30,
    // plus 08:15 on the 7th, whose flag ' 是' is read trimmed, giving timeMinutes 630 + 495.
    report(u8("jcrb"), u8("2024-05-03"), u8("张三"), u8("800"), u8(""), u8(""), u8("10:30"), u8("是"));
    // 李四's total of 20 disagrees with 100 × 0.15 = 15 and is paid as 20 with a note. The next
    // total is no number and the 8小时 shift cannot be read; both pay nothing, so the month is
    // 20.00.
    report(u8("cxrb"), u8("2024-05-04"), u8("李四"), u8("100"), u8("0.15"), u8("20"));
    report(u8("cxrb"), u8("2024-05-05"), u8("李四"), u8("100"), u8("0.15"), u8("十五元"));
    // 王五 is in no personnel row, so his 50 lands in sheet.unregistered rather than in rows.
    report(u8("cbrb"), u8("2024-05-06"), u8("王五"), u8("100"), u8("0.5"), u8("50"));
    report(u8("cxrb"), u8("2024-05-07"), u8("张三 "), u8("300"), QString(), QString(), u8("08:15"), u8(" 是"));
    report(u8("cxrb"), u8("2024-05-08"), u8("李四"), u8("300"), QString(), QString(), u8("8小时"), u8("是"));
    // 张三's own hourly rate of 18 replaces the plant's 15 for his time pay: (10.5 + 8.25) h × 18 =
    // 337.50.
    execute(u8("INSERT INTO pay_rate (`姓名`, `时薪`) VALUES ('张三', 18)"));
    db::DbSession session = database.connect();
    // A fine of 20 in May, taken off 张三's total.
    ASSERT_TRUE(saveAdjustment(session, {QString(), u8("2024-05"), u8("张三"), u8("罚款"), QString(), u8("20"),
                                         u8("迟到"), u8("文员"), QString()})
                    .ok);

    const PaySheet sheet = sheetOf(u8("2024-05"));
    // Nine May reports: ten were inserted and the June one is left out.
    EXPECT_EQ(sheet.reports, 9);
    const PayRow *zhang = rowOf(sheet.rows, u8("张三"));
    const PayRow *li = rowOf(sheet.rows, u8("李四"));
    ASSERT_TRUE(zhang && li);
    EXPECT_EQ(zhang->staffNumber, u8("A01"));
    EXPECT_EQ(zhang->stages[0].pieces, 1192);
    EXPECT_EQ(zhang->stages[0].defects, 6);
    EXPECT_EQ(zhang->stages[0].minutes, 630 + 480 + 495);
    EXPECT_EQ(zhang->timeMinutes, 630 + 495);
    // 13.72 + 10 + 10 + (10.5 h + 8.25 h) × 18 - 20
    EXPECT_EQ(moneyText(zhang->total()), u8("351.22"));
    EXPECT_EQ(moneyText(li->total()), u8("20.00"));
    ASSERT_EQ(sheet.unregistered.size(), 1);
    EXPECT_EQ(moneyText(sheet.unregistered[0].total()), u8("50.00"));

    // Reason and date are joined and sorted, so the check does not depend on the order the notes
    // come in.
    QStringList reasons;
    for (const ReportNote &note : sheet.notes)
        reasons << note.reason + u8("@") + note.line.date;
    reasons.sort();
    EXPECT_EQ(reasons, (QStringList{u8("总价不是数字@2024-05-05"), u8("总价与作业数×单价不符（按总价计）@2024-05-04"),
                                    u8("计时日报的作业工时无法读取@2024-05-08")}));

    // The same month worked out report by report.
    PayInput single;
    // The input is assembled piece by piece, with one reportsOfOperator read per name including
    // the unregistered 王五. It must give the same totals and note count as the server's sums.
    single.employees = {{u8("张三"), u8("A01"), u8("制造部"), QString()}, {u8("李四"), u8("A02"), u8("制造部"), QString()}};
    single.rates.perPerson = loadHourlyRates(session);
    single.rates.plantDefault = u8("15");
    single.adjustments = *adjustmentsOf(session, u8("2024-05"));
    for (const QString &name : {u8("张三"), u8("李四"), u8("王五")})
        single.lines += *reportsOfOperator(session, u8("2024-05"), name);
    const PaySheet byReport = buildPaySheet(single);
    EXPECT_EQ(byReport.total(), sheet.total());
    EXPECT_EQ(byReport.notes.size(), sheet.notes.size());

    // The stages read side by side, on sessions of their own, as the window reads them.
    std::optional<PayInput> beside = loadPayInput(session, u8("2024-05"), u8("15"), [this] { return database.connect(); });
    ASSERT_TRUE(beside.has_value());
    const PaySheet besideSheet = buildPaySheet(*beside);
    EXPECT_EQ(besideSheet.total(), sheet.total());
    EXPECT_EQ(besideSheet.reports, sheet.reports);
    EXPECT_EQ(besideSheet.notes.size(), sheet.notes.size());
    // Minutes and time pay are compared per person too, since equal grand totals could hide
    // offsetting differences.
    EXPECT_EQ(rowOf(byReport.rows, u8("张三"))->stages[0].minutes, zhang->stages[0].minutes);
    EXPECT_EQ(rowOf(byReport.rows, u8("张三"))->timePay, zhang->timePay);
}

// A stage's session that cannot connect fails the whole read, saying why.
TEST_F(PayStoreTest, AStageSessionThatFailsFailsTheRead)
{
    report(u8("cxrb"), u8("2024-05-01"), u8("张三"), u8("392"), u8("0.035"), u8("13.72"));
    db::DbSession session = database.connect();
    // A copy of the working profile with a spoiled password, so the stage sessions fail to connect
    // while the main session works.
    db::ConnectionProfile nowhere = database.profile();
    nowhere.password += u8("-wrong");
    QString failure;
    // With a failure pointer given, the read returns no input and leaves a non-empty reason there.
    EXPECT_FALSE(loadPayInput(session, u8("2024-05"), u8("15"), [&] { return db::DbSession(nowhere); }, &failure)
                     .has_value());
    EXPECT_FALSE(failure.isEmpty());
}

TEST_F(PayStoreTest, MonthWithoutReports)
{
    const PaySheet sheet = sheetOf(u8("2024-02"));
    EXPECT_EQ(sheet.reports, 0);
    EXPECT_TRUE(sheet.rows.isEmpty());
}

TEST_F(PayStoreTest, ConfirmationsKeepTheirHistory)
{
    db::DbSession session = database.connect();
    // Cancelling before anything was confirmed gives NotConfirmed, and a second confirm of a
    // confirmed month gives AlreadyConfirmed. A cancel followed by a new confirm adds a record
    // rather than reviving the old one.
    EXPECT_EQ(cancelConfirmation(session, u8("2024-05"), u8("admin"), Administrators, Now), ConfirmResult::NotConfirmed);
    EXPECT_EQ(confirmMonth(session, u8("2024-05"), u8("会计"), Now, u8("15")), ConfirmResult::Done);
    EXPECT_EQ(confirmMonth(session, u8("2024-05"), u8("会计"), Now, u8("15")), ConfirmResult::AlreadyConfirmed);
    EXPECT_EQ(cancelConfirmation(session, u8("2024-05"), u8("admin"), Administrators, Now.addSecs(60)), ConfirmResult::Done);
    EXPECT_EQ(confirmMonth(session, u8("2024-05"), u8("会计"), Now.addSecs(120), u8("15")), ConfirmResult::Done);
    // Oldest first: the cancelled confirmation keeps its cancel data and is inactive, while the
    // newer one is active.
    const QList<Confirmation> history = confirmationsOf(session, u8("2024-05"));
    ASSERT_EQ(history.size(), 2);
    EXPECT_EQ(history[0].cancelledBy, u8("admin"));
    EXPECT_EQ(history[0].cancelledAt, u8("2024-06-03 09:01:00"));
    EXPECT_FALSE(history[0].active());
    EXPECT_TRUE(history[1].active());
    // Month 13 is no real month, so the confirm returns Failed.
    EXPECT_EQ(confirmMonth(session, u8("2024-13"), u8("会计"), Now, u8("15")), ConfirmResult::Failed);
}

// Only an administrator reopens a month; anyone else's cancel writes nothing. A confirmation names
// who made it.
TEST_F(PayStoreTest, OnlyAnAdministratorCancelsAConfirmation)
{
    db::DbSession session = database.connect();
    // A blank confirmer name fails the confirm.
    EXPECT_EQ(confirmMonth(session, u8("2024-05"), u8(" "), Now, u8("15")), ConfirmResult::Failed);
    ASSERT_EQ(confirmMonth(session, u8("2024-05"), u8("会计"), Now, u8("15")), ConfirmResult::Done);
    // Look-alike accounts are other accounts: names are matched exactly.
    for (const char *who : {"会计", "", "Admin", "admin2", "admin ", " admin", "admin\t", " boss "})
        EXPECT_EQ(cancelConfirmation(session, u8("2024-05"), u8(who), Administrators, Now), ConfirmResult::NotAllowed)
            << who;
    // After all the refused cancels the month still locks as Confirmed, so none of them reopened
    // it.
    EXPECT_EQ(closing::lockMonth(session, u8("2024-05")), closing::MonthState::Confirmed);
    EXPECT_EQ(cancelConfirmation(session, u8("2024-05"), u8("boss"), Administrators, Now), ConfirmResult::Done);
    const QList<Confirmation> history = confirmationsOf(session, u8("2024-05"));
    // Still one record, now carrying both who confirmed and who cancelled.
    ASSERT_EQ(history.size(), 1);
    EXPECT_EQ(history[0].confirmedBy, u8("会计"));
    EXPECT_EQ(history[0].cancelledBy, u8("boss"));
}

// Changes to reports and adjustments of a confirmed month are refused, by the report's old date too.
TEST_F(PayStoreTest, ConfirmedMonthRefusesChanges)
{
    // These reports get Ids 1 (May) and 2 (June) in the fresh table, which the cases below use.
    report(u8("cxrb"), u8("2024-05-10"), u8("张三"), u8("1"), u8("1"), u8("1"));
    report(u8("cxrb"), u8("2024-06-10"), u8("张三"), u8("1"), u8("1"), u8("1"));
    db::DbSession session = database.connect();
    const Adjustment fine{QString(), u8("2024-05"), u8("张三"), u8("罚款"), QString(), u8("5"), u8("迟到"), QString(),
                          QString()};
    ASSERT_TRUE(saveAdjustment(session, fine).ok);
    // The saved fine's Id, read back so the later edits target this very row.
    const QString adjustmentId = adjustmentsOf(session, u8("2024-05"))->value(0).id;
    ASSERT_EQ(confirmMonth(session, u8("2024-05"), u8("会计"), Now, u8("15")), ConfirmResult::Done);

    // The refusal names the month as 2024年5月; every refused change below must return exactly this
    // text.
    const QString may = closing::closedMonthRefusal(u8("2024-05"));
    EXPECT_TRUE(may.contains(u8("2024年5月")));
    struct Case {
        QString id;
        QString newDate;
        QString refusal;
    };
    // A change is refused when its old date or its new one falls in May: report 2 moved from June
    // into May is refused, a move within June is not, and an Id with no new date is a delete.
    const QList<Case> cases{
        {QString(), u8("2024-05-20"), may},  // a new report in May
        {QString(), u8("2024-06-20"), QString()},
        {u8("1"), u8("2024-06-20"), may},  // moved out of May
        {u8("2"), u8("2024-05-20"), may},  // moved into May
        {u8("2"), u8("2024-06-11"), QString()},
        {u8("1"), QString(), may},  // a delete
    };
    for (const Case &c : cases) {
        // Each check runs in its own transaction, which ends with the iteration.
        db::Transaction transaction(session);
        EXPECT_EQ(closing::reportChangeRefusal(session, u8("cxrb"), c.id, c.newDate), c.refusal)
            << c.id.toStdString() << " " << c.newDate.toStdString();
    }
    Adjustment changed = fine;
    changed.id = adjustmentId;
    changed.amount = u8("8");
    // Changing or removing the May fine is refused with the same text.
    EXPECT_EQ(saveAdjustment(session, changed).refusal, may);
    EXPECT_EQ(removeAdjustment(session, adjustmentId).refusal, may);
    Adjustment june = fine;
    june.month = u8("2024-06");
    // A June fine passes, June being open.
    EXPECT_TRUE(saveAdjustment(session, june).ok);
    changed.month = u8("2024-06");  // moving May's adjustment out is a change to May
    EXPECT_EQ(saveAdjustment(session, changed).refusal, may);

    // Once the confirmation is cancelled, moving report 1 within May is allowed again.
    ASSERT_EQ(cancelConfirmation(session, u8("2024-05"), u8("admin"), Administrators, Now), ConfirmResult::Done);
    db::Transaction transaction(session);
    EXPECT_EQ(closing::reportChangeRefusal(session, u8("cxrb"), u8("1"), u8("2024-05-21")), QString());
}

// However a date was stored, the sheet pays a report in a month exactly when that month's
// confirmation locks it.
TEST_F(PayStoreTest, SheetAndLockPlaceEveryStoredDateInTheSameMonth)
{
    // Each stored date text and the month it belongs to. An empty month means the report is paid
    // in neither month and locked by neither confirmation, as for 2025-5-5 and 2025-051.
    // 2025-05-32, no real day, still counts for May.
    const struct {
        const char *date;
        const char *month;  // where it is paid and locked; "" for none
    } cases[] = {
        {"2025-05-15", "2025-05"}, {"2025-05-5", "2025-05"}, {"2025-05-05 08:00:00", "2025-05"},
        {"2025-05", "2025-05"},    {"2025-05-32", "2025-05"}, {"2025-5-5", ""},
        {"2025-051", ""},          {"2025-12-02", "2025-12"},
    };
    const QStringList months{u8("2025-05"), u8("2025-12")};
    // Each report has its own operator, 作业员0, 作业员1 and so on, so its line can be found in the
    // input.
    for (int i = 0; i < int(std::size(cases)); ++i)
        report(u8("cxrb"), u8(cases[i].date), u8("作业员%1").arg(i), u8("1"), u8("1"), u8("1"));
    db::DbSession session = database.connect();
    // Both months are confirmed first, so the same confirmations stand behind the sheet reads and
    // the lock checks below.
    for (const QString &month : months)
        ASSERT_EQ(confirmMonth(session, month, u8("会计"), Now, u8("15")), ConfirmResult::Done);
    // ids.value(i) is then used as case i's report.
    const QStringList ids = column(u8("cxrb"), u8("Id"));
    for (const QString &month : months) {
        std::optional<PayInput> in = loadPayInput(session, month, u8("15"));
        ASSERT_TRUE(in.has_value()) << session.lastError().toStdString();
        for (int i = 0; i < int(std::size(cases)); ++i) {
            qint64 paid = 0;
            for (const PayLine &line : std::as_const(in->lines))
                paid += line.operatorName.trimmed() == u8("作业员%1").arg(i) ? (line.summed ? line.reports : 1) : 0;
            EXPECT_EQ(paid, month == u8(cases[i].month) ? 1 : 0) << cases[i].date << " in " << month.toStdString();
        }
    }
    for (int i = 0; i < int(std::size(cases)); ++i) {
        db::Transaction transaction(session);
        // An empty new date asks about deleting the report, which is refused exactly when its
        // month is a confirmed one.
        const QString refusal = closing::reportChangeRefusal(session, u8("cxrb"), ids.value(i), QString());
        EXPECT_EQ(refusal, *cases[i].month ? closing::closedMonthRefusal(u8(cases[i].month)) : QString())
            << cases[i].date;
    }
}

// A save whose check runs while a confirmation of its month is recorded but not committed waits for
// it and is refused; a confirmation recorded while a save of the month is under way waits for it.
TEST_F(PayStoreTest, SaveRacingTheConfirmationNeverLandsInAConfirmedMonth)
{
    // The confirmation is recorded, but its transaction stays open while another thread checks a
    // May save.
    db::DbSession confirming = database.connect();
    {
        db::Transaction confirmation(confirming);
        ASSERT_EQ(recordConfirmation(confirming, u8("2024-05"), u8("会计"), Now, u8("15")), ConfirmResult::Done);
        QString refusal;
        QString error;
        std::thread saving([&] {
            db::DbSession session = database.connect();
            db::Transaction save(session);
            // This check must wait for the open confirmation and, once that commits, see May as
            // confirmed.
            refusal = closing::reportChangeRefusal(session, u8("cxrb"), QString(), u8("2024-05-15"));
            error = session.lastError();
        });
        // Looked for before the commit: the save must be seen blocked while the confirmation is
        // uncommitted.
        const bool waited = someoneWaitsOnTheConfirmations();
        ASSERT_TRUE(confirmation.commit());
        saving.join();
        EXPECT_TRUE(waited);
        EXPECT_EQ(refusal, closing::closedMonthRefusal(u8("2024-05"))) << error.toStdString();
    }

    // Reversed: a June save's check runs in an open transaction, and a confirmation of June
    // started on another thread must wait behind it.
    db::DbSession saving = database.connect();
    db::Transaction save(saving);
    ASSERT_EQ(closing::reportChangeRefusal(saving, u8("cxrb"), QString(), u8("2024-06-15")), QString());
    // Atomic because the confirmer thread writes it while the main thread reads it.
    std::atomic<bool> confirmed = false;
    std::thread confirmer([&] {
        db::DbSession session = database.connect();
        confirmed = confirmMonth(session, u8("2024-06"), u8("会计"), Now, u8("15")) == ConfirmResult::Done;
    });
    EXPECT_TRUE(someoneWaitsOnTheConfirmations());
    // False while the confirmer is blocked; true only after the save commits and the thread is
    // joined.
    EXPECT_FALSE(confirmed);
    ASSERT_TRUE(save.commit());
    confirmer.join();
    EXPECT_TRUE(confirmed);
}

// A confirmed month keeps the hourly rates it was confirmed with; today's rates hold for open months
// and again once the confirmation is cancelled.
TEST_F(PayStoreTest, ConfirmationKeepsTheHourlyRates)
{
    // Both months get time-paid jcrb reports: 10.5 h for 张三 and 10 h for 李四, who has no rate of
    // his own.
    for (const QString &month : {u8("2024-05"), u8("2024-06")}) {
        report(u8("jcrb"), month + u8("-03"), u8("张三"), u8("800"), QString(), QString(), u8("10:30"), u8("是"));
        report(u8("jcrb"), month + u8("-04"), u8("李四"), u8("800"), QString(), QString(), u8("10:00"), u8("是"));
    }
    db::DbSession session = database.connect();
    ASSERT_TRUE(saveHourlyRate(session, u8("张三"), u8("18"), u8("文员"), Now).ok);
    // Pays a month at the given plant rate. Returns each person's total, any notes, and whether
    // the rates came from the confirmation.
    const auto pay = [&](const QString &month, const QString &plantRate) {
        std::optional<PayInput> in = loadPayInput(session, month, plantRate);
        EXPECT_TRUE(in.has_value()) << session.lastError().toStdString();
        const PaySheet sheet = buildPaySheet(*in);
        QStringList paid;
        for (const PayRow &row : sheet.rows)
            paid << row.operatorName + u8("=") + moneyText(row.total());
        for (const ReportNote &note : sheet.notes)
            paid << note.line.operatorName + u8("：") + note.reason;
        return std::make_pair(paid, in->ratesOfConfirmation);
    };
    // May confirmed with 张三 at 18 and plant 15 gives 10.5 × 18 = 189 and 10 × 15 = 150. Today's
    // rates, after 张三 moves to 30 and with plant 20, give 10.5 × 30 = 315 and 10 × 20 = 200.
    const auto kept = std::make_pair(QStringList{u8("张三=189.00"), u8("李四=150.00")}, true);
    const auto today = std::make_pair(QStringList{u8("张三=315.00"), u8("李四=200.00")}, false);

    ASSERT_EQ(confirmMonth(session, u8("2024-05"), u8("会计"), Now, u8("15")), ConfirmResult::Done);
    ASSERT_TRUE(saveHourlyRate(session, u8("张三"), u8("30"), u8("文员"), Now).ok);
    // For the confirmed May both the 20 passed in and 张三's new 30 are ignored.
    EXPECT_EQ(pay(u8("2024-05"), u8("20")), kept);
    EXPECT_EQ(pay(u8("2024-06"), u8("20")), today);

    ASSERT_EQ(cancelConfirmation(session, u8("2024-05"), u8("admin"), Administrators, Now), ConfirmResult::Done);
    EXPECT_EQ(pay(u8("2024-05"), u8("20")), today);

    // Confirmed again without a plant rate: a person without their own rate stays unpaid, whatever the
    // plant's rate becomes later.
    ASSERT_EQ(confirmMonth(session, u8("2024-05"), u8("会计"), Now, QString()), ConfirmResult::Done);
    // 张三's own rate when confirmed, 30, is kept, so 315. 李四 gets 0 and a note although 20 is
    // offered.
    EXPECT_EQ(pay(u8("2024-05"), u8("20")),
              std::make_pair(QStringList{u8("张三=315.00"), u8("李四=0.00"), u8("李四：没有计时单价（个人或默认）")}, true));

    // A confirmation recorded before rates were kept with it is worked out at today's rates.
    execute(u8("INSERT INTO pay_confirmation (`月份`, `确认人`, `确认时间`) VALUES ('2024-06', '会计', '2024-07-01 09:00:00')"));
    // This bare record has no rates with it, so ratesOfConfirmation is false and today's rates
    // apply.
    EXPECT_EQ(pay(u8("2024-06"), u8("20")), today);
}

TEST_F(PayStoreTest, HourlyRates)
{
    db::DbSession session = database.connect();
    // A padded name is stored trimmed, so the 19 saved next replaces 18.5 for the same person.
    EXPECT_TRUE(saveHourlyRate(session, u8(" 张三 "), u8("18.5"), u8("文员"), Now).ok);
    EXPECT_TRUE(saveHourlyRate(session, u8("张三"), u8("19"), u8("文员"), Now).ok);
    // Rates that are not a positive number are refused with the same message and leave 19 in
    // place.
    EXPECT_EQ(saveHourlyRate(session, u8("张三"), u8("十九"), u8("文员"), Now).refusal, u8("时薪须为大于0的数字"));
    EXPECT_EQ(saveHourlyRate(session, u8("张三"), u8("-1"), u8("文员"), Now).refusal, u8("时薪须为大于0的数字"));
    EXPECT_EQ(moneyOf(loadHourlyRates(session).value(u8("张三"))), moneyOf(u8("19")));
    // An empty rate removes the person's rate, leaving no rates at all.
    EXPECT_TRUE(saveHourlyRate(session, u8("张三"), QString(), u8("文员"), Now).ok);
    EXPECT_TRUE(loadHourlyRates(session).isEmpty());
}
