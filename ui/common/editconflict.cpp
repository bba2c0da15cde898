#include "ui/common/editconflict.h"

namespace varnok::ui {

EditComparison compareWithStored(const QList<std::pair<QString, QString>> &values,
                                 const QHash<QString, QString> &loaded, const QHash<QString, QString> &stored)
{
    EditComparison result;
    for (const auto &[column, mine] : values) {
        const auto base = loaded.constFind(column);
        const auto now = stored.constFind(column);
        if (base == loaded.cend() || now == stored.cend() || *now == *base || *now == mine) {
            result.values.append({column, mine});
            continue;
        }
        // The other PC changed this column. The clerk did not: theirs stays. Both did: ask.
        result.values.append({column, mine == *base ? *now : mine});
        if (mine != *base)
            result.clashes.append({column, *now, mine});
    }
    return result;
}

}  // namespace varnok::ui
