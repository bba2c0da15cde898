#pragma once

#include "ui/common/formbinding.h"

#include <QHash>
#include <QString>

namespace varnok::ui {

// Why values cannot be saved, naming the first field at fault ("成品库存必须是数字"); empty when
// every value can be stored. widths: the most characters each column holds (absent: no limit).
QString refusalReason(const FieldTable &fields, const FormValues &values, const QHash<QString, int> &widths);

}  // namespace varnok::ui
