#pragma once

#include <QList>
#include <QStringList>

namespace varnok::orders {

// The order in which rows go when sorted by their keys, small to large: the original index of
// each row, in its new place. A key is its text trimmed and read as a number (a date reads as its
// year, a text as 0). Rows are placed one after the other by binary insertion, so a key equal to
// the largest so far goes last and one equal to the smallest so far goes first: keys 10, 5, 5
// give rows 2, 1, 0.
QList<int> sortOrderByKeys(const QStringList &keys);

}  // namespace varnok::orders
