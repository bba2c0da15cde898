#pragma once

#include "db/dbsession.h"

#include <QDateTime>
#include <QHash>
#include <QList>
#include <QString>
#include <optional>

// Mould life: the shot ledger (mould_shots) and the counters of `mould` it keeps true. Every write
// runs inside the caller's transaction, with the mould rows it moves read locked.
namespace varnok::equipment {

struct MouldChoice {
    QString id;
    QString name;  // 模具型号
};
// The moulds that make a model (生产型号1–4) and are not scrapped, by 模具型号.
QList<MouldChoice> mouldsForModel(db::DbSession &session, const QString &model);
// The product's 模具编号: the mould a report of the model most likely ran on, when one is so named.
QString mouldNumberOfProduct(db::DbSession &session, const QString &model);

// The shots one report made on one mould.
struct ReportShots {
    QString mouldId;  // empty: the report names no mould and counts nothing
    qint64 shots = 0;
    QString model;
    QString date;
    QString shift;
    QString machine;
    QString clerk;
};

enum class ShotsResult { Failed, Counted, NoSuchMould, MouldScrapped, MouldDoesNotMakeModel };

// A report's save: the shots its stored ledger row gave are taken back from that mould, and the
// saved shots are counted on the chosen one (moulds locked in Id order, counters moved by difference).
ShotsResult countShotsForReport(db::DbSession &session, const QString &reportTable, const QString &reportId,
                                const ReportShots &saved, const QDateTime &now);
// Whether a mould may count a report's shots of a model (read locked): Counted when it may.
ShotsResult mouldCanCount(db::DbSession &session, const QString &mouldId, const QString &model);
// Why a mould may not count shots, for the clerk; "" when it may.
QString shotsRefusal(ShotsResult result, const QString &mouldName, const QString &model);

// A report's delete: its shots are given back to its mould. False when a statement failed.
bool giveBackShotsOfReport(db::DbSession &session, const QString &reportTable, const QString &reportId);
// The mould a stored report counted its shots on; "" when none.
QString mouldOfReport(db::DbSession &session, const QString &reportTable, const QString &reportId);

// A mould whose 已生产模数 differs from its ledger's sum, or whose 余生产模数 differs from what its
// rating leaves of that sum (empty without a rating).
struct CounterDifference {
    QString mouldId;
    QString name;
    QString stored;  // 已生产模数 as typed
    qint64 ledger = 0;
    QString storedLeft;  // 余生产模数 as typed
    QString ledgerLeft;  // ... as the ledger leaves it
};
QList<CounterDifference> counterDifferences(db::DbSession &session);
// Sets each mould's 已生产模数 to its ledger's sum and 余生产模数 to what is left (empty without a
// rating). False on failure.
bool applyRecount(db::DbSession &session, const QList<CounterDifference> &differences);

}  // namespace varnok::equipment
