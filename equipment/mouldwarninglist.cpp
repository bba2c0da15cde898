/*
 * Turns mouldAlerts into warning-list rows of Id, name and joined reasons, in the order
 * mouldAlerts returns them, worn moulds first.
 */
#include "equipment/mouldwarninglist.h"

#include "equipment/mouldservicestore.h"
#include "ui/common/listhelpers.h"
#include "ui/common/reportlist.h"

namespace varnok::ui {

QStringList mouldWarningHeaders()
{
    return {QStringLiteral("ID"), QStringLiteral("预警模具"), QStringLiteral("预警原因")};
}

int fillMouldWarningList(ReportList &list, db::DbSession &session, const equipment::MouldLifeThresholds &plant,
                         const QDate &today)
{
    std::vector<ReportRow> rows;
    for (const equipment::MouldAlert &alert : equipment::mouldAlerts(session, plant, today))
        rows.push_back({{alert.mould.id, alert.mould.name, equipment::warningReasons(alert.warnings)}, 0});
    list.setRows(std::move(rows));
    autoSizeColumns(list);
    // The list is refilled in place, so it is scrolled back to the top.
    list.scrollToTop();
    return list.rowCount();
}

}  // namespace varnok::ui
