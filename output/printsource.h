#pragma once

#include "output/printgridbuilder.h"

namespace varnok::ui {
class ReportList;
}

namespace varnok::output {

// What a report list gives to a printout: titles, widths, alignments, rows and font.
PrintSource printSourceOf(const ui::ReportList &list);

}  // namespace varnok::output
