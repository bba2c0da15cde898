#include "payroll/paystore.h"

#include "db/conflictretry.h"
#include "db/sqltext.h"
#include "db/transaction.h"
#include "text/datetimetext.h"

#include <QDate>

#include <array>
#include <thread>
#include <vector>

namespace varnok::payroll {

namespace {

using records::StageKind;

const QString TimeFormat = QStringLiteral("yyyy-MM-dd HH:mm:ss");

// Whose time-paid reports have a rate the rules can read: SQL over the trimmed operator name.
QString ratedCondition(const HourlyRates &rates)
{
    const bool plantRate = !rates.plantDefault.trimmed().isEmpty() && moneyOf(rates.plantDefault).has_value();
    QStringList names;
    for (auto it = rates.perPerson.cbegin(); it != rates.perPerson.cend(); ++it) {
        if (moneyOf(*it).has_value() != plantRate)
            names << db::quoteText(it.key());
    }
    if (names.isEmpty())
        return plantRate ? QStringLiteral("TRUE") : QStringLiteral("FALSE");
    return QStringLiteral("TRIM(`作业员`) %1 (%2)").arg(plantRate ? QStringLiteral("NOT IN") : QStringLiteral("IN"),
                                                      names.join(u','));
}

// Reports the server may sum for the rules, as one group per operator and pay kind: every figure
// that decides pay in its plain form, worked time as hours:minutes, and a piece-paid total agreeing
// with pieces × price well within a fen, a time-paid one with a rate. The rest are read one by one and
// judged by the rules. The figures are checked by one pattern over them joined by '|', which none of
// them can hold once it matches: one match per report instead of one per figure.
// The key: '=' and the name for piece-paid groups, '~' and the name for time-paid ones, '#' and the
// Id for a report of its own.
QString groupKey(const HourlyRates &rates)
{
    static const QString number = QStringLiteral("-?[0-9]+([.][0-9]+)?");
    static const QString time = QStringLiteral("[0-9]{1,4}:[0-5][0-9]");
    const QString pieceFigures = QStringLiteral("^%1[|]%1[|]%1[|](%1)?[|]%2$").arg(number, time);
    const QString timeFigures = QStringLiteral("^%1[|](%1)?[|]%2$").arg(number, time);
    return QStringLiteral(
               "IF(COALESCE(TRIM(`作业员`) <> '' AND IF(TRIM(`是否计时`) = '是', "
               "%1 AND CONCAT(`作业数`, '|', `不良总数`, '|', `作业工时`) REGEXP '%2', "
               "CONCAT(`作业数`, '|', `总价`, '|', `成型单价`, '|', `不良总数`, '|', `作业工时`) REGEXP '%3' AND "
               "ABS(`总价` - `作业数` * `成型单价`) < 0.009), FALSE), "
               "CONCAT(IF(TRIM(`是否计时`) = '是', '~', '='), TRIM(`作业员`)), CONCAT('#', Id))")
        .arg(ratedCondition(rates), timeFigures, pieceFigures);
}

// Minutes of worked time as the groups hold it (hours:minutes).
const QString GroupMinutes =
    QStringLiteral("SUBSTRING_INDEX(`作业工时`, ':', 1) * 60 + SUBSTRING_INDEX(`作业工时`, ':', -1)");

// The month's reports by the same rule that locks them once the month is confirmed.
QString monthCondition(const QString &month)
{
    return closing::storedDateInMonth(QStringLiteral("`生产日期`"), month);
}

const QString LineColumns = QStringLiteral(
    "Id, `生产日期`, `作业员`, `作业数`, `不良总数`, `作业工时`, `总价`, `成型单价`, `是否计时`, `订单号`, `产品型号`");

PayLine lineOf(StageKind stage, const db::RowView &row)
{
    PayLine l;
    l.stage = stage;
    l.id = row.value(0);
    l.date = row.value(1);
    l.operatorName = row.value(2);
    l.pieces = row.value(3);
    l.defects = row.value(4);
    l.workedTime = row.value(5);
    l.total = row.value(6);
    l.unitPrice = row.value(7);
    l.timePaid = row.value(8);
    l.orderNumber = row.value(9);
    l.model = row.value(10);
    return l;
}

bool readLines(db::DbSession &session, StageKind stage, const QString &sql, QList<PayLine> &lines)
{
    return session.forEachRow(sql, [&](const db::RowView &row) {
        lines.append(lineOf(stage, row));
        return true;
    });
}

// One pass over a stage's month: reports alike in all that decides pay come back as one group per
// operator and pay kind, summed by the server; every other report as a group of its own by its Id,
// read after by Id. The key (groupKey) says which by its first character and so is worked out once
// per report.
bool readStage(db::DbSession &session, StageKind stage, const QString &month, const QString &keyExpression,
               QList<PayLine> &lines)
{
    const QString table = records::stageTables(stage).reportTable;
    // Pieces and defects are summed as the counts they are; money exactly.
    const QString sql =
        QStringLiteral("SELECT %1 AS k, COUNT(*), CAST(SUM(`作业数`) AS DECIMAL(30,6)), "
                       "CAST(SUM(`不良总数`) AS DECIMAL(30,6)), SUM(%2), SUM(CAST(`总价` AS DECIMAL(30,6))) "
                       "FROM `%3` WHERE %4 GROUP BY k")
            .arg(keyExpression, GroupMinutes, table, monthCondition(month));
    QStringList apartIds;
    const bool read = session.forEachRow(sql, [&](const db::RowView &row) {
        const QString key = row.value(0);
        const bool timePaid = key.startsWith(u'~');
        if (!timePaid && !key.startsWith(u'=')) {
            apartIds << key.mid(1);
            return true;
        }
        PayLine l;
        l.stage = stage;
        l.operatorName = key.mid(1);
        l.reports = row.value(1).toLongLong();
        l.pieces = row.value(2);
        l.defects = row.value(3);
        l.workedTime = text::durationText(row.value(4).toLongLong());
        l.total = timePaid ? QString() : row.value(5);
        l.timePaid = timePaid ? QStringLiteral("是") : QStringLiteral("否");
        l.summed = true;
        lines.append(l);
        return true;
    });
    if (!read)
        return false;
    // The others one by one, in the order they were made; Ids are whole numbers the server wrote.
    constexpr qsizetype Batch = 1000;
    QList<PayLine> apart;
    for (qsizetype i = 0; i < apartIds.size(); i += Batch) {
        QStringList quoted;
        for (const QString &id : apartIds.mid(i, Batch))
            quoted << db::quoteText(id);
        if (!readLines(session, stage,
                       QStringLiteral("SELECT %1 FROM `%2` WHERE Id IN (%3)").arg(LineColumns, table, quoted.join(u',')),
                       apart))
            return false;
    }
    std::sort(apart.begin(), apart.end(), [](const PayLine &a, const PayLine &b) {
        return a.date != b.date ? a.date < b.date : a.id.toLongLong() < b.id.toLongLong();
    });
    lines.append(apart);
    return true;
}

// A stage's month as read, on the session it was read on.
struct StageRead {
    bool ok = false;
    QString failure;
    QList<PayLine> lines;
};

StageRead readStageOn(db::DbSession &session, StageKind stage, const QString &month, const QString &keyExpression)
{
    StageRead read;
    read.ok = readStage(session, stage, month, keyExpression, read.lines);
    if (!read.ok)
        read.failure = session.lastError();
    return read;
}

// The three stages' months, on session alone or, with stageSessions, side by side: the server checks
// every report's figures, which costs it about a third more than plain sums, and this spreads that
// work over its cores.
std::array<StageRead, 3> readStages(db::DbSession &session, const QString &month, const HourlyRates &rates,
                                    const SessionFactory &stageSessions)
{
    std::array<StageRead, 3> reads;
    // Worked out here, once: the threads below share nothing but texts.
    const QString key = groupKey(rates);
    if (!stageSessions) {
        for (std::size_t i = 0; i < reads.size(); ++i)
            reads[i] = readStageOn(session, records::AllStages[i], month, key);
        return reads;
    }
    std::vector<db::DbSession> own;
    for (std::size_t i = 1; i < reads.size(); ++i)
        own.push_back(stageSessions());
    std::vector<std::thread> beside;
    for (std::size_t i = 1; i < reads.size(); ++i)
        beside.emplace_back([&, i] { reads[i] = readStageOn(own[i - 1], records::AllStages[i], month, key); });
    reads[0] = readStageOn(session, records::AllStages[0], month, key);
    for (std::thread &thread : beside)
        thread.join();
    return reads;
}

// The month's reports, one by one, of the people who left before its last day: few, and the sheet
// marks those made after their leaving day.
bool readLeaverLines(db::DbSession &session, const QString &month, const QList<Employee> &employees,
                     QList<PayLine> &lines)
{
    const QString lastDay = QDate::fromString(nextMonth(month) + QStringLiteral("-01"), QStringLiteral("yyyy-MM-dd"))
                                .addDays(-1)
                                .toString(QStringLiteral("yyyy-MM-dd"));
    QStringList names;
    for (const Employee &e : employees) {
        if (!e.name.trimmed().isEmpty() && reportAfterLeaving(lastDay, e.leftOn))
            names << db::quoteText(e.name.trimmed());
    }
    names.removeDuplicates();
    if (names.isEmpty())
        return true;
    for (StageKind stage : records::AllStages) {
        const QString sql = QStringLiteral("SELECT %1 FROM `%2` WHERE %3 AND TRIM(`作业员`) IN (%4)")
                                .arg(LineColumns, records::stageTables(stage).reportTable, monthCondition(month),
                                     names.join(u','));
        if (!readLines(session, stage, sql, lines))
            return false;
    }
    return true;
}

struct KeptRates {
    bool kept = false;
    HourlyRates rates;
};

// The rates kept with month's standing confirmation; not kept when the month is open or was
// confirmed before rates were kept with confirmations. nullopt when a read failed.
std::optional<KeptRates> ratesOfConfirmation(db::DbSession &session, const QString &month)
{
    KeptRates kept;
    const bool read = session.forEachRow(
        QStringLiteral("SELECT `姓名` IS NULL, `姓名`, `时薪` FROM pay_confirmation_rate WHERE `确认Id` = "
                       "(SELECT MAX(Id) FROM pay_confirmation WHERE `月份` = %1 AND `取消时间` IS NULL)")
            .arg(db::quoteText(month)),
        [&](const db::RowView &row) {
            kept.kept = true;
            if (row.value(0) == QLatin1String("1"))
                kept.rates.plantDefault = row.value(2);
            else
                kept.rates.perPerson.insert(row.value(1).trimmed(), row.value(2));
            return true;
        });
    if (!read)
        return std::nullopt;
    return kept;
}

QString nowText(const QDateTime &now)
{
    return now.toString(TimeFormat);
}

// Runs work in a transaction of its own, redone after a conflict. What work returns counts only once
// the transaction committed; otherwise the result is failed, which the caller names.
template <typename Work, typename Result> Result inTransaction(db::DbSession &session, const Result &failed, Work work)
{
    return db::retryLostToConflicts(session, [&]() -> Result {
        db::Transaction transaction(session);
        if (!transaction.isOpen())
            return failed;
        Result result = work();
        if (!transaction.commit())
            return failed;
        return result;
    });
}

const WriteResult WriteFailed{false, QString()};

}  // namespace

std::optional<PayInput> loadPayInput(db::DbSession &session, const QString &month, const QString &plantRate,
                                     const SessionFactory &stageSessions, QString *failure)
{
    const auto failed = [&](const QString &why) -> std::optional<PayInput> {
        if (failure)
            *failure = why;
        return std::nullopt;
    };
    PayInput in;
    in.month = month;
    if (nextMonth(month).isEmpty())
        return in;
    const bool read = session.forEachRow(
        QStringLiteral("SELECT `姓名`, `工号`, `部门`, `离职日期` FROM personnel ORDER BY Id"), [&](const db::RowView &row) {
            in.employees.append({row.value(0), row.value(1), row.value(2), row.value(3)});
            return true;
        });
    if (!read)
        return failed(session.lastError());
    std::optional<QList<Adjustment>> adjustments = adjustmentsOf(session, month);
    if (!adjustments)
        return failed(session.lastError());
    in.adjustments = *adjustments;
    std::optional<KeptRates> kept = ratesOfConfirmation(session, month);
    if (!kept)
        return failed(session.lastError());
    if (kept->kept) {
        in.rates = kept->rates;
        in.ratesOfConfirmation = true;
    } else {
        in.rates.perPerson = loadHourlyRates(session);
        in.rates.plantDefault = plantRate;
    }
    if (session.lastFailure() != db::DbSession::Failure::None)
        return failed(session.lastError());
    for (StageRead &read : readStages(session, month, in.rates, stageSessions)) {
        if (!read.ok)
            return failed(read.failure);
        in.lines.append(std::move(read.lines));
    }
    if (!readLeaverLines(session, month, in.employees, in.leaverLines))
        return failed(session.lastError());
    return in;
}

std::optional<QList<PayLine>> reportsOfOperator(db::DbSession &session, const QString &month,
                                                const QString &operatorName)
{
    QList<PayLine> lines;
    for (StageKind stage : records::AllStages) {
        const QString sql = QStringLiteral("SELECT %1 FROM `%2` WHERE %3 AND TRIM(`作业员`) = %4")
                                .arg(LineColumns, records::stageTables(stage).reportTable, monthCondition(month),
                                     db::quoteText(operatorName.trimmed()));
        if (!readLines(session, stage, sql, lines))
            return std::nullopt;
    }
    std::stable_sort(lines.begin(), lines.end(), [](const PayLine &a, const PayLine &b) { return a.date < b.date; });
    return lines;
}

QHash<QString, QString> loadHourlyRates(db::DbSession &session)
{
    QHash<QString, QString> rates;
    session.forEachRow(QStringLiteral("SELECT `姓名`, `时薪` FROM pay_rate"), [&](const db::RowView &row) {
        rates.insert(row.value(0).trimmed(), row.value(1));
        return true;
    });
    return rates;
}

QList<Confirmation> confirmationsOf(db::DbSession &session, const QString &month)
{
    QList<Confirmation> list;
    session.forEachRow(QStringLiteral("SELECT Id, `月份`, `确认人`, `确认时间`, `取消人`, `取消时间` FROM pay_confirmation "
                                      "WHERE `月份` = %1 ORDER BY Id")
                           .arg(db::quoteText(month)),
                       [&](const db::RowView &row) {
                           list.append({row.value(0), row.value(1), row.value(2), row.value(3), row.value(4),
                                        row.value(5)});
                           return true;
                       });
    return list;
}

ConfirmResult recordConfirmation(db::DbSession &session, const QString &month, const QString &who,
                                 const QDateTime &now, const QString &plantRate)
{
    // The exclusive read waits for reports being saved in the month (their shared locks), and a
    // save that comes later waits for this confirmation.
    db::RecordSet active = session.query(
        QStringLiteral("SELECT Id FROM pay_confirmation WHERE `月份` = %1 AND `取消时间` IS NULL FOR UPDATE")
            .arg(db::quoteText(month)));
    if (session.lastFailure() != db::DbSession::Failure::None)
        return ConfirmResult::Failed;
    if (active.rowCount() > 0)
        return ConfirmResult::AlreadyConfirmed;
    db::FieldList fields;
    fields.add(QStringLiteral("`月份`"), month);
    fields.add(QStringLiteral("`确认人`"), who);
    fields.add(QStringLiteral("`确认时间`"), nowText(now));
    if (!session.execute(db::buildInsert(QStringLiteral("pay_confirmation"), fields)))
        return ConfirmResult::Failed;
    // The rates as they stand now; one saved later holds for the open months only.
    const QString confirmation = db::quoteText(QString::number(session.lastInsertId()));
    const bool kept =
        session.execute(QStringLiteral("INSERT INTO pay_confirmation_rate (`确认Id`, `姓名`, `时薪`) VALUES (%1, NULL, %2)")
                            .arg(confirmation, plantRate.trimmed().isEmpty() ? QStringLiteral("NULL")
                                                                             : db::quoteText(plantRate.trimmed()))) &&
        session.execute(QStringLiteral("INSERT INTO pay_confirmation_rate (`确认Id`, `姓名`, `时薪`) "
                                       "SELECT %1, `姓名`, `时薪` FROM pay_rate")
                            .arg(confirmation));
    return kept ? ConfirmResult::Done : ConfirmResult::Failed;
}

ConfirmResult confirmMonth(db::DbSession &session, const QString &month, const QString &who, const QDateTime &now,
                           const QString &plantRate)
{
    if (nextMonth(month).isEmpty() || who.trimmed().isEmpty())
        return ConfirmResult::Failed;
    return inTransaction(session, ConfirmResult::Failed, [&] { return recordConfirmation(session, month, who, now, plantRate); });
}

bool isAdministrator(const QString &account, const QStringList &administrators)
{
    // Exactly as stored and logged in: a look-alike account ("admin ") is another account.
    return !account.isEmpty() && administrators.contains(account);
}

ConfirmResult cancelConfirmation(db::DbSession &session, const QString &month, const QString &who,
                                 const QStringList &administrators, const QDateTime &now)
{
    if (!isAdministrator(who, administrators))
        return ConfirmResult::NotAllowed;
    return inTransaction(session, ConfirmResult::Failed, [&] {
        db::FieldList fields;
        fields.add(QStringLiteral("`取消人`"), who.trimmed());
        fields.add(QStringLiteral("`取消时间`"), nowText(now));
        const QString sql = db::buildUpdate(
            QStringLiteral("pay_confirmation"), fields,
            QStringLiteral("`月份` = %1 AND `取消时间` IS NULL").arg(db::quoteText(month)));
        if (!session.execute(sql))
            return ConfirmResult::Failed;
        return session.affectedRows() > 0 ? ConfirmResult::Done : ConfirmResult::NotConfirmed;
    });
}

std::optional<QList<Adjustment>> adjustmentsOf(db::DbSession &session, const QString &month)
{
    QList<Adjustment> list;
    const bool read = session.forEachRow(
        QStringLiteral("SELECT Id, `月份`, `作业员`, `类别`, `数量`, `金额`, `原因`, `录入员`, `时间` FROM pay_adjustment "
                       "WHERE `月份` = %1 ORDER BY Id")
            .arg(db::quoteText(month)),
        [&](const db::RowView &row) {
            list.append({row.value(0), row.value(1), row.value(2), row.value(3), row.value(4), row.value(5),
                         row.value(6), row.value(7), row.value(8)});
            return true;
        });
    if (!read)
        return std::nullopt;
    return list;
}

WriteResult saveAdjustment(db::DbSession &session, const Adjustment &a)
{
    if (const QString problem = adjustmentProblem(a); !problem.isEmpty())
        return {false, problem};
    return inTransaction(session, WriteFailed, [&]() -> WriteResult {
        QStringList months{a.month};
        if (!a.id.isEmpty()) {
            db::RecordSet stored = session.query(
                QStringLiteral("SELECT `月份` FROM pay_adjustment WHERE Id = %1 FOR UPDATE").arg(db::quoteText(a.id)));
            if (stored.rowCount() == 0)
                return {false, session.lastFailure() == db::DbSession::Failure::None ? QStringLiteral("该扣补款已被删除")
                                                                                     : QString()};
            months.append(stored.value(0));
        }
        months.removeDuplicates();
        for (const QString &month : std::as_const(months)) {
            const closing::MonthState state = closing::lockMonth(session, month);
            if (state != closing::MonthState::Open)
                return {false, state == closing::MonthState::Confirmed ? closing::closedMonthRefusal(month) : QString()};
        }
        db::FieldList fields;
        fields.add(QStringLiteral("`月份`"), a.month);
        fields.add(QStringLiteral("`作业员`"), a.operatorName.trimmed());
        fields.add(QStringLiteral("`类别`"), a.kind.trimmed());
        fields.add(QStringLiteral("`数量`"), a.quantity.trimmed());
        fields.add(QStringLiteral("`金额`"), moneyText(*moneyOf(a.amount)));
        fields.add(QStringLiteral("`原因`"), a.reason.trimmed());
        fields.add(QStringLiteral("`录入员`"), a.clerk);
        fields.add(QStringLiteral("`时间`"), a.time);
        const QString sql = a.id.isEmpty()
                                ? db::buildInsert(QStringLiteral("pay_adjustment"), fields)
                                : db::buildUpdate(QStringLiteral("pay_adjustment"), fields, db::idCondition(a.id));
        return {session.execute(sql), QString()};
    });
}

WriteResult removeAdjustment(db::DbSession &session, const QString &id)
{
    return inTransaction(session, WriteFailed, [&]() -> WriteResult {
        db::RecordSet stored = session.query(
            QStringLiteral("SELECT `月份` FROM pay_adjustment WHERE Id = %1 FOR UPDATE").arg(db::quoteText(id)));
        if (stored.rowCount() == 0)
            return {false, session.lastFailure() == db::DbSession::Failure::None ? QStringLiteral("该扣补款已被删除")
                                                                                 : QString()};
        const QString month = stored.value(0);
        const closing::MonthState state = closing::lockMonth(session, month);
        if (state != closing::MonthState::Open)
            return {false, state == closing::MonthState::Confirmed ? closing::closedMonthRefusal(month) : QString()};
        return {session.execute(db::buildDeleteById(QStringLiteral("pay_adjustment"), id)) &&
                    session.affectedRows() > 0,
                QString()};
    });
}

WriteResult saveHourlyRate(db::DbSession &session, const QString &name, const QString &rate, const QString &clerk,
                           const QDateTime &now)
{
    if (const QString problem = hourlyRateProblem(name, rate); !problem.isEmpty())
        return {false, problem};
    const QString person = name.trimmed();
    if (rate.trimmed().isEmpty()) {
        const bool done = session.execute(
            QStringLiteral("DELETE FROM pay_rate WHERE `姓名` = %1").arg(db::quoteText(person)));
        return {done, QString()};
    }
    const QString sql =
        QStringLiteral("INSERT INTO pay_rate (`姓名`, `时薪`, `录入员`, `时间`) VALUES (%1, %2, %3, %4) "
                       "ON DUPLICATE KEY UPDATE `时薪` = VALUES(`时薪`), `录入员` = VALUES(`录入员`), `时间` = VALUES(`时间`)")
            .arg(db::quoteText(person), db::quoteText(rate.trimmed()), db::quoteText(clerk), db::quoteText(nowText(now)));
    return {session.execute(sql), QString()};
}

}  // namespace varnok::payroll
