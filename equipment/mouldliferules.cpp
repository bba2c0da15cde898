/*
 * Rules that only compute, with no database access, on a MouldLife whose counters are typed texts.
 * Those texts are parsed as whole numbers, and unreadable ones drop out of the checks. Life used
 * is made over rated shots. Service counts run from the last maintenance or from first use. A
 * mould's own intervals override the plant's. mouldWarnings collects the life, shots and days
 * warnings. warningsCrossed compares two such lists by kind, and warningReasons joins their texts
 * for the clerk.
 */
#include "equipment/mouldliferules.h"

#include "text/datetimetext.h"

#include <algorithm>

namespace varnok::equipment {

namespace {

// Trimmed text only. Empty text, a decimal such as "1.5", or a figure past the qint64 range gives
// no value.
std::optional<qint64> wholeNumber(const QString &text)
{
    bool ok = false;
    const qint64 value = text.trimmed().toLongLong(&ok);
    return ok ? std::optional<qint64>(value) : std::nullopt;
}

qint64 madeShots(const MouldLife &mould)
{
    // An unreadable 已生产模数 counts as 0 made.
    return wholeNumber(mould.made).value_or(0);
}

}  // namespace

bool isScrapped(const MouldLife &mould)
{
    // Surrounding spaces are ignored, so " 报废" is scrapped too.
    return mould.status.trimmed() == QStringLiteral("报废");
}

std::optional<double> lifeUsedPercent(const MouldLife &mould)
{
    const std::optional<qint64> rated = wholeNumber(mould.rated);
    if (!rated || *rated <= 0)
        return std::nullopt;
    // Made 37500 of rated 100000 gives 37.5. It can exceed 100 once made passes rated.
    return 100.0 * static_cast<double>(madeShots(mould)) / static_cast<double>(*rated);
}

QString remainingShotsText(const QString &rated, qint64 made)
{
    const std::optional<qint64> planned = wholeNumber(rated);
    // This can go negative: rated "1000" with 1200 made gives "-200".
    return planned && *planned > 0 ? QString::number(*planned - made) : QString();
}

QString lifeUsedText(const MouldLife &mould)
{
    const std::optional<double> used = lifeUsedPercent(mould);
    // One decimal place: 37.5 gives "37.5%".
    return used ? QString::number(*used, 'f', 1) + QLatin1Char('%') : QString();
}

LifeTone lifeTone(const MouldLife &mould, double lifeLeftPercent)
{
    const std::optional<double> used = lifeUsedPercent(mould);
    if (!used || isScrapped(mould))
        return LifeTone::Plain;
    // With a share of 10: 95 used leaves 5, which is Past; 85 used leaves 15, under 20, which is
    // Near; 70 used is Plain.
    const double left = 100.0 - *used;
    if (left < lifeLeftPercent)
        return LifeTone::Past;
    return left < 2 * lifeLeftPercent ? LifeTone::Near : LifeTone::Plain;
}

qint64 shotsSinceService(const MouldLife &mould)
{
    // With no recorded service shots, every shot made counts.
    return madeShots(mould) - mould.lastServiceShots.value_or(0);
}

std::optional<qint64> daysSinceService(const MouldLife &mould, const QDate &today)
{
    // With no maintenance, days count from first use. A date after today gives a negative count.
    const QString from = mould.lastServiceDate.isEmpty() ? mould.firstUse : mould.lastServiceDate;
    const std::optional<QDate> date = text::dateOfText(from.trimmed());
    if (!date)
        return std::nullopt;
    return date->daysTo(today);
}

MouldLifeThresholds thresholdsFor(const MouldLife &mould, const MouldLifeThresholds &plant)
{
    MouldLifeThresholds own = plant;
    // An own interval of 0 still overrides the plant's, and 0 turns that watch off.
    if (mould.intervalShots)
        own.serviceShots = *mould.intervalShots;
    if (mould.intervalDays)
        own.serviceDays = *mould.intervalDays;
    return own;
}

QList<MouldWarning> mouldWarnings(const MouldLife &mould, const MouldLifeThresholds &plant, const QDate &today)
{
    QList<MouldWarning> warnings;
    if (isScrapped(mould))
        return warnings;
    const MouldLifeThresholds limits = thresholdsFor(mould, plant);
    const std::optional<qint64> rated = wholeNumber(mould.rated);
    if (rated && *rated > 0) {
        const qint64 left = *rated - madeShots(mould);
        // Worked in doubles: rated 100000 at 10% warns once fewer than 10000 shots are left,
        // including a negative count.
        if (static_cast<double>(left) < limits.lifeLeftPercent / 100.0 * static_cast<double>(*rated)) {
            warnings.append({MouldWarningKind::LifeLow,
                             QStringLiteral("余生产模数 %1，低于预生产模数 %2 的 %3%")
                                 .arg(left)
                                 .arg(*rated)
                                 .arg(QString::number(limits.lifeLeftPercent))});
        }
    }
    if (limits.serviceShots > 0) {
        const qint64 shots = shotsSinceService(mould);
        if (shots >= limits.serviceShots)
            warnings.append({MouldWarningKind::ShotsSinceService,
                             QStringLiteral("保养后已生产 %1 模，保养间隔 %2 模").arg(shots).arg(limits.serviceShots)});
    }
    if (limits.serviceDays > 0) {
        const std::optional<qint64> days = daysSinceService(mould, today);
        // No readable date means no days warning.
        if (days && *days >= limits.serviceDays)
            warnings.append({MouldWarningKind::DaysSinceService,
                             QStringLiteral("%1已 %2 天，保养间隔 %3 天")
                                 .arg(mould.lastServiceDate.isEmpty() ? QStringLiteral("首用后未保养，")
                                                                       : QStringLiteral("距上次保养"))
                                 .arg(*days)
                                 .arg(limits.serviceDays)});
    }
    return warnings;
}

QList<MouldWarning> warningsCrossed(const QList<MouldWarning> &before, const QList<MouldWarning> &after)
{
    QList<MouldWarning> crossed;
    for (const MouldWarning &warning : after) {
        // Matched by kind only, so a warning already present before is not reported again, even if
        // its numbers changed.
        const bool known = std::any_of(before.begin(), before.end(),
                                       [&](const MouldWarning &old) { return old.kind == warning.kind; });
        if (!known)
            crossed.append(warning);
    }
    return crossed;
}

QString warningReasons(const QList<MouldWarning> &warnings)
{
    QStringList reasons;
    for (const MouldWarning &warning : warnings)
        reasons << warning.reason;
    // An empty list gives empty text.
    return reasons.join(QStringLiteral("；"));
}

}  // namespace varnok::equipment
