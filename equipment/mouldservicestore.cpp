/*
 * Reads and writes mould maintenance: entries that record the mould's counter when they are
 * entered, and per-mould intervals where NULL means the plant's. One joined statement gathers each
 * mould's counts, intervals and latest service entry into MouldLife. mouldAlerts and
 * warningsOfMould pass those values to mouldWarnings, with loadPlantThresholds supplying the plant
 * values. Writes use the caller's session and leave committing to the caller.
 */
#include "equipment/mouldservicestore.h"

#include "db/sqltext.h"

#include <QSettings>

#include <algorithm>

namespace varnok::equipment {

namespace {

std::optional<qint64> optionalNumber(const QString &text)
{
    bool ok = false;
    const qint64 value = text.toLongLong(&ok);
    return ok ? std::optional<qint64>(value) : std::nullopt;
}

QString optionalText(const std::optional<qint64> &value)
{
    // No value is written as the unquoted SQL literal NULL, so it clears the column.
    return value ? QString::number(*value) : QStringLiteral("NULL");
}

MouldLife lifeOfRow(const db::RecordSet &row)
{
    // Column positions follow the select list of livesQuery; changing one means changing both.
    MouldLife mould;
    mould.id = row.value(0);
    mould.name = row.value(1);
    mould.status = row.value(2);
    mould.rated = row.value(3);
    mould.made = row.value(4);
    mould.firstUse = row.value(5);
    mould.intervalShots = optionalNumber(row.value(6));
    mould.intervalDays = optionalNumber(row.value(7));
    mould.lastServiceDate = row.value(8);
    mould.lastServiceShots = optionalNumber(row.value(9));
    return mould;
}

// The condition is spliced between the joins and ORDER BY, so it must be a whole WHERE clause or
// empty. The LEFT JOINs keep moulds with no interval row or no entry; their interval and service
// columns then come back empty.
QString livesQuery(const QString &condition)
{
    // The latest entry by date (the later one of a day), found per mould through its index.
    return QStringLiteral(
               "SELECT m.Id, IFNULL(m.`模具型号`, ''), IFNULL(m.`模具状态`, ''), IFNULL(m.`预生产模数`, ''), "
               "IFNULL(m.`已生产模数`, ''), IFNULL(m.`首用日期`, ''), i.`间隔模数`, i.`间隔天数`, s.`日期`, s.`模数` "
               "FROM mould m LEFT JOIN mould_service_interval i ON i.`模具Id` = m.Id "
               "LEFT JOIN mould_service s ON s.Id = (SELECT l.Id FROM mould_service l WHERE l.`模具Id` = m.Id "
               "ORDER BY l.`日期` DESC, l.Id DESC LIMIT 1) %1 ORDER BY m.Id")
        .arg(condition);
}

}  // namespace

QStringList serviceKinds()
{
    return {QStringLiteral("保养"), QStringLiteral("维修"), QStringLiteral("翻新")};
}

QList<ServiceEntry> serviceEntries(db::DbSession &session, const QString &mouldId)
{
    QList<ServiceEntry> entries;
    // Ties on one date go to the higher Id, the same order livesQuery uses to pick the latest.
    db::RecordSet rows = session.query(
        QStringLiteral("SELECT Id, `日期`, `类别`, IFNULL(`备注`, ''), `模数`, IFNULL(`录入员`, ''), IFNULL(`时间`, '') "
                       "FROM mould_service WHERE `模具Id` = %1 ORDER BY `日期` DESC, Id DESC")
            .arg(db::quoteText(mouldId)));
    for (qint64 i = 0; i < rows.rowCount(); ++i, rows.nextRow())
        entries.append({rows.value(0), rows.value(1), rows.value(2), rows.value(3), rows.value(4).toLongLong(),
                        rows.value(5), rows.value(6)});
    return entries;
}

bool addServiceEntry(db::DbSession &session, const QString &mouldId, const ServiceEntry &entry, const QDateTime &now)
{
    // The counter is read under the lock the moulding reports take to move it.
    db::RecordSet mould = session.query(
        QStringLiteral("SELECT IFNULL(`已生产模数`, '') FROM mould WHERE Id = %1 FOR UPDATE").arg(db::quoteText(mouldId)));
    // With no mould row, nothing is inserted and false is returned; the row lock lasts until the
    // caller's transaction ends.
    if (mould.rowCount() == 0)
        return false;
    db::FieldList fields;
    // The Id is written as a number, and text that does not parse becomes 0.
    fields.addRaw(QStringLiteral("`模具Id`"), QString::number(mouldId.toLongLong()));
    fields.add(QStringLiteral("`日期`"), entry.date);
    fields.add(QStringLiteral("`类别`"), entry.kind);
    fields.add(QStringLiteral("`备注`"), entry.note);
    // A blank counter is stored as 0 shots.
    fields.addRaw(QStringLiteral("`模数`"), QString::number(mould.value(0).trimmed().toLongLong()));
    fields.add(QStringLiteral("`录入员`"), entry.clerk);
    fields.add(QStringLiteral("`时间`"), now.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")));
    return session.execute(db::buildInsert(QStringLiteral("mould_service"), fields));
}

bool removeServiceEntry(db::DbSession &session, const QString &entryId)
{
    return session.execute(db::buildDeleteById(QStringLiteral("mould_service"), entryId));
}

ServiceIntervals intervalsOf(db::DbSession &session, const QString &mouldId)
{
    db::RecordSet row = session.query(
        QStringLiteral("SELECT `间隔模数`, `间隔天数` FROM mould_service_interval WHERE `模具Id` = %1").arg(db::quoteText(mouldId)));
    // With no row, both intervals are empty, so the plant's apply.
    if (row.rowCount() == 0)
        return {};
    return {optionalNumber(row.value(0)), optionalNumber(row.value(1))};
}

bool saveIntervals(db::DbSession &session, const QString &mouldId, const ServiceIntervals &intervals)
{
    const QString shots = optionalText(intervals.shots);
    const QString days = optionalText(intervals.days);
    // Inserts the row or, on a duplicate key, overwrites both columns; a NULL hands that interval
    // back to the plant's.
    return session.execute(
        QStringLiteral("INSERT INTO mould_service_interval (`模具Id`, `间隔模数`, `间隔天数`) VALUES (%1, %2, %3) "
                       "ON DUPLICATE KEY UPDATE `间隔模数` = %2, `间隔天数` = %3")
            .arg(QString::number(mouldId.toLongLong()), shots, days));
}

QString mouldLivesQuery(bool withScrapped)
{
    // A blank or NULL status counts as not scrapped, and surrounding spaces are ignored.
    return livesQuery(withScrapped ? QString() : QStringLiteral("WHERE IFNULL(TRIM(m.`模具状态`), '') <> '报废'"));
}

QList<MouldLife> loadMouldLives(db::DbSession &session, bool withScrapped)
{
    QList<MouldLife> moulds;
    db::RecordSet rows = session.query(mouldLivesQuery(withScrapped));
    moulds.reserve(static_cast<qsizetype>(rows.rowCount()));
    for (qint64 i = 0; i < rows.rowCount(); ++i, rows.nextRow())
        moulds.append(lifeOfRow(rows));
    return moulds;
}

std::optional<MouldLife> loadMouldLife(db::DbSession &session, const QString &mouldId)
{
    // No status filter here, so a scrapped mould is loaded too.
    db::RecordSet row = session.query(livesQuery(QStringLiteral("WHERE m.Id = %1").arg(db::quoteText(mouldId))));
    if (row.rowCount() == 0)
        return std::nullopt;
    return lifeOfRow(row);
}

QList<MouldAlert> mouldAlerts(db::DbSession &session, const MouldLifeThresholds &plant, const QDate &today)
{
    QList<MouldAlert> alerts;
    for (MouldLife &mould : loadMouldLives(session)) {
        QList<MouldWarning> warnings = mouldWarnings(mould, plant, today);
        // Only moulds with at least one warning are kept, so first() below always has an entry.
        if (!warnings.isEmpty())
            alerts.append({std::move(mould), std::move(warnings)});
    }
    // A worn mould cannot be serviced back to life: those come first.
    std::stable_partition(alerts.begin(), alerts.end(), [](const MouldAlert &alert) {
        // Only the first warning is checked; stable_partition keeps the query's Id order within
        // each group.
        return alert.warnings.first().kind == MouldWarningKind::LifeLow;
    });
    return alerts;
}

QList<MouldWarning> warningsOfMould(db::DbSession &session, const QString &mouldId, const MouldLifeThresholds &plant,
                                    const QDate &today)
{
    const std::optional<MouldLife> mould = loadMouldLife(session, mouldId);
    return mould ? mouldWarnings(*mould, plant, today) : QList<MouldWarning>();
}

QList<MonthShots> shotsPerMonth(db::DbSession &session, const QString &mouldId)
{
    QList<MonthShots> months;
    // The month is the first seven characters of the stored date text; a mould with no ledger rows
    // gives an empty list.
    db::RecordSet rows = session.query(
        QStringLiteral("SELECT LEFT(`日期`, 7) AS month, SUM(`模数`) FROM mould_shots WHERE `模具Id` = %1 "
                       "GROUP BY month ORDER BY month")
            .arg(db::quoteText(mouldId)));
    for (qint64 i = 0; i < rows.rowCount(); ++i, rows.nextRow())
        months.append({rows.value(0), rows.value(1).toLongLong()});
    return months;
}

MouldLifeThresholds loadPlantThresholds(const QString &iniPath)
{
    const QSettings ini(iniPath, QSettings::IniFormat);
    MouldLifeThresholds plant;
    bool ok = false;
    // Each setting replaces the default only when it parses and is in range; a missing key,
    // non-numeric text, a negative value or a percent above 100 leaves the default.
    const double share = ini.value(QStringLiteral("mould/lifeLeftPercent")).toDouble(&ok);
    if (ok && share >= 0 && share <= 100)
        plant.lifeLeftPercent = share;
    const qint64 shots = ini.value(QStringLiteral("mould/serviceShots")).toLongLong(&ok);
    if (ok && shots >= 0)
        plant.serviceShots = shots;
    const qint64 days = ini.value(QStringLiteral("mould/serviceDays")).toLongLong(&ok);
    if (ok && days >= 0)
        plant.serviceDays = days;
    return plant;
}

}  // namespace varnok::equipment
