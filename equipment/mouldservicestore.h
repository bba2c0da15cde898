#pragma once

#include "db/dbsession.h"
#include "equipment/mouldliferules.h"

#include <QDateTime>
#include <QList>
#include <QString>
#include <optional>

// The moulds' maintenance: entries that keep the shot counter of their moment, intervals per mould,
// and what the life warnings read.
namespace varnok::equipment {

// The kinds a maintenance entry can be.
QStringList serviceKinds();

struct ServiceEntry {
    QString id;
    QString date;
    QString kind;  // 保养, 维修 or 翻新
    QString note;
    qint64 shots = 0;  // 已生产模数 when it was entered
    QString clerk;
    QString time;
};
// A mould's entries, the latest first.
QList<ServiceEntry> serviceEntries(db::DbSession &session, const QString &mouldId);
// Enters a maintenance with the mould's counter as it stands (read locked). False when the mould is
// gone or a statement failed.
bool addServiceEntry(db::DbSession &session, const QString &mouldId, const ServiceEntry &entry, const QDateTime &now);
bool removeServiceEntry(db::DbSession &session, const QString &entryId);

struct ServiceIntervals {
    std::optional<qint64> shots;  // none: the plant's
    std::optional<qint64> days;
};
ServiceIntervals intervalsOf(db::DbSession &session, const QString &mouldId);
bool saveIntervals(db::DbSession &session, const QString &mouldId, const ServiceIntervals &intervals);

// Every mould with what its life and warnings need, in one statement; scrapped ones only when asked.
QList<MouldLife> loadMouldLives(db::DbSession &session, bool withScrapped = false);
std::optional<MouldLife> loadMouldLife(db::DbSession &session, const QString &mouldId);
// The statement behind loadMouldLives, for comparing it with the database's own client.
QString mouldLivesQuery(bool withScrapped);

// A mould that needs attention, with why.
struct MouldAlert {
    MouldLife mould;
    QList<MouldWarning> warnings;
};
// The moulds to warn about, the worn ones first, then by Id; scrapped moulds never.
QList<MouldAlert> mouldAlerts(db::DbSession &session, const MouldLifeThresholds &plant, const QDate &today);

// What a mould is warned about now; nothing for a mould that is gone or scrapped.
QList<MouldWarning> warningsOfMould(db::DbSession &session, const QString &mouldId, const MouldLifeThresholds &plant,
                                    const QDate &today);

struct MonthShots {
    QString month;  // yyyy-MM
    qint64 shots = 0;
};
// A mould's shots per month from its ledger, in month order.
QList<MonthShots> shotsPerMonth(db::DbSession &session, const QString &mouldId);

// The plant's thresholds from the settings file, group [mould]: lifeLeftPercent (10), serviceShots
// and serviceDays (0: not watched unless a mould sets its own).
MouldLifeThresholds loadPlantThresholds(const QString &iniPath);

}  // namespace varnok::equipment
