#pragma once

#include <QHash>
#include <QList>
#include <QString>

#include <utility>

// How a modify meets the changes another PC saved to the same record since this clerk chose it.
namespace varnok::ui {

// A column both PCs changed, to different values.
struct ClashingColumn {
    QString column;
    QString theirs;  // stored now
    QString mine;    // what this save would write
};

// The values a modify writes, settled against the stored record.
struct EditComparison {
    // What the save writes: the clerk's values, except that a column only the other PC changed
    // keeps the stored value.
    QList<std::pair<QString, QString>> values;
    QList<ClashingColumn> clashes;  // in the order of values
};

// Compares the values a modify would write with the record as it was loaded (loaded) and as it is
// stored now (stored), column by column. A column without a loaded value cannot be compared and is
// written as it is.
EditComparison compareWithStored(const QList<std::pair<QString, QString>> &values,
                                 const QHash<QString, QString> &loaded, const QHash<QString, QString> &stored);

}  // namespace varnok::ui
