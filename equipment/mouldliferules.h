#pragma once

#include <QDate>
#include <QList>
#include <QString>
#include <optional>

// Mould life and maintenance warnings, worked out from a mould's counters and its last maintenance.
namespace varnok::equipment {

// When a mould is warned about. A zero interval is not watched.
struct MouldLifeThresholds {
    double lifeLeftPercent = 10;  // 余生产模数 below this share of 预生产模数
    qint64 serviceShots = 0;      // shots since the last maintenance
    qint64 serviceDays = 0;       // days since the last maintenance
};

// One mould as the warnings see it: the register's texts as typed, its own intervals and its last
// maintenance.
struct MouldLife {
    QString id;
    QString name;    // 模具型号
    QString status;  // 模具状态
    QString rated;   // 预生产模数
    QString made;    // 已生产模数
    QString firstUse;  // 首用日期: the days are counted from it until a maintenance is recorded
    std::optional<qint64> intervalShots;  // the mould's own intervals; the plant's where not set
    std::optional<qint64> intervalDays;
    QString lastServiceDate;               // empty: never maintained
    std::optional<qint64> lastServiceShots;  // 已生产模数 when it was maintained
};

bool isScrapped(const MouldLife &mould);
// Shots made as a share of the rated shots, in percent; none without a rated figure above 0.
std::optional<double> lifeUsedPercent(const MouldLife &mould);
// 余生产模数 of a mould rated so (预生产模数 as typed) with made shots: what is left, or empty without a
// rating above 0.
QString remainingShotsText(const QString &rated, qint64 made);
// 寿命 as listed: "37.5%", or empty without a rated figure.
QString lifeUsedText(const MouldLife &mould);
// How 寿命 is coloured: past the warning share left, nearing it (within twice the share), or plain
// (no rating, or scrapped).
enum class LifeTone { Plain, Near, Past };
LifeTone lifeTone(const MouldLife &mould, double lifeLeftPercent);
qint64 shotsSinceService(const MouldLife &mould);
// Days since the last maintenance, else since first use; none when neither date can be read.
std::optional<qint64> daysSinceService(const MouldLife &mould, const QDate &today);
// The intervals that hold for the mould: its own where set, else the plant's.
MouldLifeThresholds thresholdsFor(const MouldLife &mould, const MouldLifeThresholds &plant);

enum class MouldWarningKind { LifeLow, ShotsSinceService, DaysSinceService };
struct MouldWarning {
    MouldWarningKind kind;
    QString reason;  // for the clerk, in Chinese
};
// What to warn about, whichever comes first; nothing for a scrapped mould.
QList<MouldWarning> mouldWarnings(const MouldLife &mould, const MouldLifeThresholds &plant, const QDate &today);
// The warnings in after that were not in before: what a save made cross a threshold.
QList<MouldWarning> warningsCrossed(const QList<MouldWarning> &before, const QList<MouldWarning> &after);
// One text for the reasons of a mould, "；"-joined.
QString warningReasons(const QList<MouldWarning> &warnings);

}  // namespace varnok::equipment
