/*
 * Edits stop_reasons through DataWindow. prepareSave trims texts and checks the category.
 * checkSave and beforeDelete lock the reason and refuse to change its code, or to delete it, while
 * reports name that code. afterSave writes 计入计划时间, since the form does not save it with the row.
 */
#include "analysis/stopreasonwindow.h"

#include "analysis/stopreasons.h"
#include "analysis/stopstore.h"

using namespace Qt::StringLiterals;

namespace varnok::ui {

namespace {

const QString Code = u"代码"_s;
const QString Category = u"类别"_s;
// Not saved with the row: the column holds 1 or 0, the form and the list 是 or 否.
const QString InsidePlannedTime = u"计入计划时间"_s;
const QString Yes = u"是"_s;

}  // namespace

QString StopReasonWindow::windowKey()
{
    return u"停机原因"_s;
}

DataWindowDesign StopReasonWindow::stopReasonDesign()
{
    DataWindowDesign d;
    d.objectName = u"StopReasonWindow"_s;
    d.title = windowKey();
    d.table = u"stop_reasons"_s;
    d.listName = u"超级列表停机原因"_s;
    d.fields = {
        edit(Code).mustBeGiven().uniqueInTable(),
        edit(u"名称"_s).mustBeGiven(),
        combo(Category).withItems(analysis::stopCategories()).choiceOfItems().initially(analysis::OtherCategory),
        combo(InsidePlannedTime).withItems({Yes, u"否"_s}).choiceOfItems().initially(Yes).notSaved(),
    };
    d.notices = DataWindowDesign::Notices::about(u"停机原因"_s);
    // The analysis counts stops by these.
    d.announces.stopReasons = true;
    d.formColumns = 2;
    d.controlWidth = 170;
    d.listHeight = 260;
    return d;
}

StopReasonWindow::StopReasonWindow(const app::WindowContext &context, QWidget *parent)
    : DataWindow(context, stopReasonDesign(), parent)
{
    control(InsidePlannedTime)->setToolTip(u"选“否”：计划内的停机（如计划保养），不计入计划时间，不降低稼动率"_s);
    finishSetUp();
}

QString StopReasonWindow::listQuery() const
{
    return analysis::stopReasonListQuery();
}

bool StopReasonWindow::prepareSave(FormValues &values, app::EditMode)
{
    // A report names a reason by its code as typed after the count ("2次B"): spaces would never match.
    for (const QString &column : {Code, u"名称"_s}) {
        if (values.contains(column))
            values.set(column, values.value(column).trimmed());
    }
    // Only categories that stopCategories lists are accepted; the notice names them, joined by 、.
    if (values.contains(Category) && !analysis::stopCategories().contains(values.value(Category))) {
        interaction().failureNotice(u"类别必须是以下之一：%1"_s.arg(analysis::stopCategories().join(u"、"_s)));
        return false;
    }
    return true;
}

bool StopReasonWindow::checkSave(SaveContext &context)
{
    // Only a modification that carries a code can strand reports, so new reasons and other edits
    // pass.
    if (context.mode != app::EditMode::Modify || !context.values.contains(Code))
        return true;
    // The lock holds the reason's row until the save's transaction ends, so the code and count
    // stay as checked. A failed read refuses the save.
    const std::optional<analysis::ReasonInUse> use = analysis::lockReasonInUse(context.session, context.id);
    if (!use)
        return false;
    // The reports' stops name the old code: a new one would leave them counted as 其他.
    if (use->code != context.values.value(Code) && use->reports > 0) {
        // For example, code B used by 3 reports cannot be renamed to C, but its 名称 alone can
        // change.
        interaction().failureNotice(
            u"停机原因“%1”已被 %2 份日报使用，不能修改代码"_s.arg(use->code).arg(use->reports));
        return false;
    }
    return true;
}

bool StopReasonWindow::afterSave(SaveContext &context)
{
    const QString inside = text(InsidePlannedTime);
    // A modified reason is rewritten only when the choice differs from the row's listed 是/否. A new
    // one is always written; storeInsidePlannedTime takes an empty id as the row the session
    // inserted last.
    if (context.mode == app::EditMode::Modify && inside == chosenRowText(InsidePlannedTime))
        return true;
    return analysis::storeInsidePlannedTime(context.session, context.id, inside == Yes);
}

bool StopReasonWindow::beforeDelete(db::DbSession &session, const QString &id)
{
    // The reason is locked as for a save, and a failed read refuses the delete.
    const std::optional<analysis::ReasonInUse> use = analysis::lockReasonInUse(session, id);
    if (!use)
        return false;
    if (use->reports > 0) {
        interaction().failureNotice(u"停机原因“%1”已被 %2 份日报使用，不能删除"_s.arg(use->code).arg(use->reports));
        return false;
    }
    return true;
}

}  // namespace varnok::ui
