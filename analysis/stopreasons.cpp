/*
 * Turns a report's stop text into a reason code and a code into its reason, and names the fixed
 * loss categories.
 */
#include "analysis/stopreasons.h"

#include <QRegularExpression>

namespace varnok::analysis {

const QStringList &stopCategories()
{
    static const QStringList categories = {QStringLiteral("计划停机"), QStringLiteral("故障"), QStringLiteral("换模"),
                                           QStringLiteral("待料"),     QStringLiteral("品质"), OtherCategory};
    return categories;
}

QString reasonCodeOf(const QString &stopText, const QList<StopReason> &reasons)
{
    // Strips a leading count such as "2次". Codes are matched across all reasons before any name is
    // tried, so a name equal to another reason's code gives that other code.
    static const QRegularExpression count(QStringLiteral("^\\s*\\d+\\s*次"));
    const QString named = QString(stopText).remove(count).trimmed();
    if (named.isEmpty())
        return QString();
    for (const StopReason &reason : reasons)
        if (reason.code == named)
            return reason.code;
    for (const StopReason &reason : reasons)
        if (!reason.name.isEmpty() && reason.name == named)
            return reason.code;
    return QString();
}

QString reasonPickText(const StopReason &reason)
{
    const QString name = reason.name.trimmed();
    return name.isEmpty() || name == reason.code ? reason.code : reason.code + QLatin1Char(' ') + name;
}

StopReason stopReasonFor(const QString &code, const QList<StopReason> &reasons)
{
    if (!code.isEmpty())
        for (const StopReason &reason : reasons)
            if (reason.code == code)
                return reason;
    // An unknown or empty code keeps its code and gets no name, the category 其他, and inside
    // planned time.
    return {code, QString(), OtherCategory, true};
}

}  // namespace varnok::analysis
