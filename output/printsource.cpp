/*
 * Copies a report list into a PrintSource: header titles, shown column widths, one alignment per
 * column, the row texts and the font size.
 */
#include "output/printsource.h"

#include "ui/common/listhelpers.h"
#include "ui/common/reportlist.h"

namespace varnok::output {

PrintSource printSourceOf(const ui::ReportList &list)
{
    PrintSource source;
    const ui::ReportListModel *model = list.listModel();
    source.titles = model->headers();
    for (int c = 0; c < source.titles.size(); ++c) {
        source.columnWidths << list.columnWidth(c);
        // The first row's alignment stands for its whole column; an empty list, or a cell giving
        // no alignment, gets left alignment.
        const QVariant alignment =
            model->rowCount() > 0 ? model->data(model->index(0, c), Qt::TextAlignmentRole) : QVariant();
        source.alignments << (alignment.isValid() ? Qt::Alignment(alignment.toInt()) : Qt::Alignment(Qt::AlignLeft));
    }
    source.rows = ui::listRowTexts(list);
    source.fontPointSize = list.font().pointSizeF() > 0 ? list.font().pointSizeF() : 9;
    return source;
}

}  // namespace varnok::output
