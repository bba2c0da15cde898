#pragma once

#include <QList>
#include <QString>
#include <QStringList>

// Why a machine stood still: the plant's reasons, each in one category of loss.
namespace varnok::analysis {

// The categories a reason belongs to, in the order the charts stack them.
const QStringList &stopCategories();
// Where a reason matching no row is counted.
inline const QString OtherCategory = QStringLiteral("其他");

struct StopReason {
    QString code;
    QString name;
    QString category = OtherCategory;
    // A stop inside planned time is lost time (it lowers availability); one outside it, as a
    // planned stop, shortens the planned time instead.
    bool insidePlannedTime = true;

    bool operator==(const StopReason &) const = default;
};

// The reason code a report's 除外原因 names: the text, after an optional count such as "2次", is a
// reason's code or name ("2次B" -> "B"). Empty when it names none.
QString reasonCodeOf(const QString &stopText, const QList<StopReason> &reasons);

// A reason as a pick list offers it: its code and name ("A 待料（混料）"), the code alone when it has
// no other name.
QString reasonPickText(const StopReason &reason);

// What a report's stop counts as: its reason's category and whether it is inside planned time. A
// code of no reason (or none) is 其他, inside planned time.
StopReason stopReasonFor(const QString &code, const QList<StopReason> &reasons);

}  // namespace varnok::analysis
