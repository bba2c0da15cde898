#pragma once

#include "equipment/mouldliferules.h"

#include <QDate>
#include <QStringList>

namespace varnok::db {
class DbSession;
}

namespace varnok::ui {

class ReportList;

// Headers of the mould warning list: ID, 预警模具, 预警原因.
QStringList mouldWarningHeaders();
// Fills list with the moulds to warn about, one line each with its reasons; returns their number.
int fillMouldWarningList(ReportList &list, db::DbSession &session, const equipment::MouldLifeThresholds &plant,
                         const QDate &today);

}  // namespace varnok::ui
