#pragma once

#include "ui/common/formbinding.h"

#include <QHash>
#include <QString>

namespace varnok::ui {

// Why values cannot be saved, naming the first field at fault ("成品库存必须是数字"); empty when
// every value can be stored. widths: the most characters each column holds (absent: no limit).
QString refusalReason(const FieldTable &fields, const FormValues &values, const QHash<QString, int> &widths);

// Rewrites the values of the fields stored as ISO dates as yyyy-MM-dd. A text that is no date stays
// as typed, or, for a field that refuses it, gives the refusal ("生产日期不是有效的日期!"); empty
// when nothing is refused.
QString normaliseDates(const FieldTable &fields, FormValues &values);

// Leaves out of values the fields written only when changed whose text is still the one they held
// when the row was chosen (whenChosen, by column).
void leaveOutUnchanged(const FieldTable &fields, FormValues &values, const QHash<QString, QString> &whenChosen);

}  // namespace varnok::ui
