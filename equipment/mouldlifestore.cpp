/*
 * Keeps each mould's 已生产模数 and 余生产模数 in step with the ledger mould_shots. There, a report row's
 * shots are recorded against one mould. countShotsForReport locks the report's ledger row and the
 * moulds involved. It checks the newly chosen mould, gives the old shots back, deletes the old
 * ledger row, and then inserts the new row and adds its shots. Failures show up as
 * session.lastFailure() or as a result with no columns, and return Failed or false while earlier
 * writes stay in place. The FOR UPDATE locks and the undoing of earlier writes rely on a
 * transaction held by the caller. counterDifferences compares the stored counters with the ledger
 * sums, and applyRecount moves them to those sums.
 */
#include "equipment/mouldlifestore.h"

#include "db/sqltext.h"
#include "equipment/mouldliferules.h"

#include <algorithm>

namespace varnok::equipment {

namespace {

// Compared against the trimmed 模具状态.
const QString Scrapped = QStringLiteral("报废");

struct LedgerRow {
    QString id;
    QString mouldId;
    qint64 shots = 0;
};

// Locks the report's ledger row and reads only the first one. A failed query also gives nullopt,
// so callers check lastFailure themselves.
std::optional<LedgerRow> ledgerRowOf(db::DbSession &session, const QString &reportTable, const QString &reportId)
{
    db::RecordSet rows = session.query(
        QStringLiteral("SELECT Id, `模具Id`, `模数` FROM mould_shots WHERE `报表` = %1 AND `报表Id` = %2 FOR UPDATE")
            .arg(db::quoteText(reportTable), db::quoteText(reportId)));
    if (rows.rowCount() == 0)
        return std::nullopt;
    return LedgerRow{rows.value(0), rows.value(1), rows.value(2).toLongLong()};
}

// 已生产模数 moved by delta and 余生产模数 worked out again, on a row the caller has locked.
bool moveCounter(db::DbSession &session, const QString &mouldId, qint64 delta)
{
    db::RecordSet row = session.query(
        QStringLiteral("SELECT `预生产模数`, `已生产模数` FROM mould WHERE Id = %1 FOR UPDATE").arg(db::quoteText(mouldId)));
    // No row and no failure means the mould is gone, which is treated as success. A failed query
    // returns false.
    if (row.rowCount() == 0)
        return session.lastFailure() == db::DbSession::Failure::None;  // the mould is gone: nothing to move
    // Unreadable stored text counts as 0. Stored "500" with delta -200 gives 300.
    const qint64 made = row.value(1).trimmed().toLongLong() + delta;
    db::FieldList fields;
    fields.add(QStringLiteral("`已生产模数`"), QString::number(made));
    // Without a rating nothing is left to count down: a "0" left there would read as worn out.
    fields.add(QStringLiteral("`余生产模数`"), remainingShotsText(row.value(0), made));
    return session.execute(db::buildUpdate(QStringLiteral("mould"), fields, db::idCondition(mouldId)));
}

}  // namespace

ShotsResult mouldCanCount(db::DbSession &session, const QString &mouldId, const QString &model)
{
    db::RecordSet row = session.query(
        QStringLiteral("SELECT `模具状态`, `生产型号1`, `生产型号2`, `生产型号3`, `生产型号4` FROM mould WHERE Id = %1 FOR UPDATE")
            .arg(db::quoteText(mouldId)));
    // Keeps a missing mould apart from a query that failed.
    if (row.rowCount() == 0)
        return session.lastFailure() == db::DbSession::Failure::None ? ShotsResult::NoSuchMould : ShotsResult::Failed;
    if (row.value(0).trimmed() == Scrapped)
        return ShotsResult::MouldScrapped;
    // Columns 1 to 4 are 生产型号1 to 生产型号4, compared exactly without trimming. An empty model never
    // matches, so it gives MouldDoesNotMakeModel.
    for (int i = 1; i <= 4; ++i) {
        if (!model.isEmpty() && row.value(i) == model)
            return ShotsResult::Counted;
    }
    return ShotsResult::MouldDoesNotMakeModel;
}

QString shotsRefusal(ShotsResult result, const QString &mouldName, const QString &model)
{
    // Counted and Failed give empty text.
    switch (result) {
    case ShotsResult::NoSuchMould:
        return QStringLiteral("找不到模具“%1”，请重新选择模具!").arg(mouldName);
    case ShotsResult::MouldScrapped:
        return QStringLiteral("模具“%1”已报废，不能记录模数!").arg(mouldName);
    case ShotsResult::MouldDoesNotMakeModel:
        return QStringLiteral("模具“%1”不生产型号“%2”，请重新选择模具!").arg(mouldName, model);
    case ShotsResult::Counted:
    case ShotsResult::Failed:
        break;
    }
    return {};
}

QList<MouldChoice> mouldsForModel(db::DbSession &session, const QString &model)
{
    QList<MouldChoice> moulds;
    // No model, no query.
    if (model.isEmpty())
        return moulds;
    const QString quoted = db::quoteText(model);
    // A null or space-padded status counts as not scrapped unless it trims to 报废. Results are
    // ordered by model name, then Id.
    db::RecordSet rows = session.query(
        QStringLiteral("SELECT Id, `模具型号` FROM mould WHERE (`生产型号1` = %1 OR `生产型号2` = %1 OR `生产型号3` = %1 "
                       "OR `生产型号4` = %1) AND IFNULL(TRIM(`模具状态`), '') <> '报废' ORDER BY `模具型号`, Id")
            .arg(quoted));
    // The counter and the record set's row advance together.
    for (qint64 i = 0; i < rows.rowCount(); ++i, rows.nextRow())
        moulds.append({rows.value(0), rows.value(1)});
    return moulds;
}

QString mouldNumberOfProduct(db::DbSession &session, const QString &model)
{
    // IFNULL turns a null 模具编号 into empty text. The first product by Id wins.
    return session
        .query(QStringLiteral("SELECT IFNULL(`模具编号`, '') FROM data_base WHERE `产品型号` = %1 ORDER BY Id LIMIT 1")
                   .arg(db::quoteText(model)))
        .value(0)
        .trimmed();
}

ShotsResult countShotsForReport(db::DbSession &session, const QString &reportTable, const QString &reportId,
                                const ReportShots &saved, const QDateTime &now)
{
    // nullopt cannot tell "none stored" from a failure, hence the separate check.
    const std::optional<LedgerRow> stored = ledgerRowOf(session, reportTable, reportId);
    if (session.lastFailure() != db::DbSession::Failure::None)
        return ShotsResult::Failed;
    // Both moulds locked in Id order, so two saves moving shots between the same two moulds take turns.
    QStringList moulds;
    if (stored)
        moulds << stored->mouldId;
    if (!saved.mouldId.isEmpty() && !moulds.contains(saved.mouldId))
        moulds << saved.mouldId;
    // Ordered by number, not text: "9" locks before "10", where text order would put "10" first.
    std::sort(moulds.begin(), moulds.end(), [](const QString &a, const QString &b) { return a.toLongLong() < b.toLongLong(); });
    for (const QString &mould : moulds) {
        // Only the newly chosen mould is fully checked. A refusal returns before anything is
        // written.
        if (mould == saved.mouldId) {
            const ShotsResult checked = mouldCanCount(session, mould, saved.model);
            if (checked != ShotsResult::Counted)
                return checked;
        } else if (session.query(QStringLiteral("SELECT Id FROM mould WHERE Id = %1 FOR UPDATE").arg(db::quoteText(mould)))
                           .columnNames()
                           .isEmpty()) {
            // No columns means the lock query failed. An old mould that no longer exists still
            // returns columns and passes.
            return ShotsResult::Failed;
        }
    }
    if (stored) {
        // The old shots go back to their mould before the old ledger row is deleted.
        if (!moveCounter(session, stored->mouldId, -stored->shots) ||
            !session.execute(QStringLiteral("DELETE FROM mould_shots WHERE Id = %1").arg(db::quoteText(stored->id))))
            return ShotsResult::Failed;
    }
    // No mould chosen: the old count has been given back and nothing new is recorded.
    if (saved.mouldId.isEmpty())
        return ShotsResult::Counted;
    db::FieldList fields;
    // Ids are written raw, as numbers. Text that is no number becomes 0.
    fields.addRaw(QStringLiteral("`模具Id`"), QString::number(saved.mouldId.toLongLong()));
    fields.add(QStringLiteral("`来源`"), QStringLiteral("日报"));
    fields.add(QStringLiteral("`报表`"), reportTable);
    fields.addRaw(QStringLiteral("`报表Id`"), QString::number(reportId.toLongLong()));
    fields.add(QStringLiteral("`日期`"), saved.date);
    fields.add(QStringLiteral("`班次`"), saved.shift);
    fields.add(QStringLiteral("`机台号`"), saved.machine);
    fields.addRaw(QStringLiteral("`模数`"), QString::number(saved.shots));
    fields.add(QStringLiteral("`录入员`"), saved.clerk);
    fields.add(QStringLiteral("`时间`"), now.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")));
    // The ledger row is written before the counter moves. If either fails, the result is Failed.
    if (!session.execute(db::buildInsert(QStringLiteral("mould_shots"), fields)) ||
        !moveCounter(session, saved.mouldId, saved.shots))
        return ShotsResult::Failed;
    return ShotsResult::Counted;
}

bool giveBackShotsOfReport(db::DbSession &session, const QString &reportTable, const QString &reportId)
{
    // An empty ReportShots only gives shots back. A report with nothing stored still returns true.
    return countShotsForReport(session, reportTable, reportId, {}, {}) == ShotsResult::Counted;
}

QString mouldOfReport(db::DbSession &session, const QString &reportTable, const QString &reportId)
{
    // Reads without a lock.
    return session
        .query(QStringLiteral("SELECT `模具Id` FROM mould_shots WHERE `报表` = %1 AND `报表Id` = %2")
                   .arg(db::quoteText(reportTable), db::quoteText(reportId)))
        .value(0);
}

QList<CounterDifference> counterDifferences(db::DbSession &session)
{
    QList<CounterDifference> differences;
    // The LEFT JOIN gives moulds without ledger rows a sum of 0.
    db::RecordSet rows = session.query(QStringLiteral(
        "SELECT m.Id, m.`模具型号`, IFNULL(m.`已生产模数`, ''), IFNULL(s.shots, 0), IFNULL(m.`预生产模数`, ''), "
        "IFNULL(m.`余生产模数`, '') FROM mould m "
        "LEFT JOIN (SELECT `模具Id`, SUM(`模数`) AS shots FROM mould_shots GROUP BY `模具Id`) s ON s.`模具Id` = m.Id "
        "ORDER BY m.Id"));
    for (qint64 i = 0; i < rows.rowCount(); ++i, rows.nextRow()) {
        const qint64 ledger = rows.value(3).toLongLong();
        bool number = false;
        // An empty or non-numeric stored count is always listed as a difference.
        const qint64 stored = rows.value(2).trimmed().toLongLong(&number);
        const QString ledgerLeft = remainingShotsText(rows.value(4), ledger);
        const QString storedLeft = rows.value(5);
        // Stored "1200" against a ledger sum of 1000 with rating "5000" is listed, and its ledger
        // left is "4000".
        if (!number || stored != ledger || storedLeft.trimmed() != ledgerLeft)
            differences.append({rows.value(0), rows.value(1), rows.value(2), ledger, storedLeft, ledgerLeft});
    }
    return differences;
}

bool applyRecount(db::DbSession &session, const QList<CounterDifference> &differences)
{
    for (const CounterDifference &d : differences) {
        db::RecordSet row = session.query(
            QStringLiteral("SELECT IFNULL(`已生产模数`, '') FROM mould WHERE Id = %1 FOR UPDATE").arg(db::quoteText(d.mouldId)));
        // A failed query stops the recount. Moulds already moved stay moved.
        if (row.columnNames().isEmpty())
            return false;
        // A mould deleted since the check is skipped.
        if (row.rowCount() == 0)
            continue;
        // Moved from what is stored now to the ledger's sum, so a report saved since the check still counts.
        const qint64 now = row.value(0).trimmed().toLongLong();
        const qint64 ledger = session
                                  .query(QStringLiteral("SELECT IFNULL(SUM(`模数`), 0) FROM mould_shots WHERE `模具Id` = %1")
                                             .arg(db::quoteText(d.mouldId)))
                                  .value(0)
                                  .toLongLong();
        // Now 1200 and ledger 1000 gives a delta of -200. That leaves 1000, and 余生产模数 is worked
        // out again.
        if (!moveCounter(session, d.mouldId, ledger - now))
            return false;
    }
    return true;
}

}  // namespace varnok::equipment
