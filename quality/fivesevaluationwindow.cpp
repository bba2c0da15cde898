#include "quality/fivesevaluationwindow.h"

#include "quality/fivesrules.h"
#include "ui/common/searchpanel.h"

#include <QRadioButton>

using namespace Qt::StringLiterals;

namespace varnok::ui {

namespace {

const QStringList ItemColumns = {u"项目1"_s, u"项目2"_s, u"项目3"_s, u"项目4"_s, u"项目5"_s, u"项目6"_s};

}  // namespace

DataWindowDesign FiveSEvaluationWindow::fiveSDesign()
{
    DataWindowDesign d;
    d.objectName = u"FiveSEvaluationWindow"_s;
    d.title = u"窗口5S评价"_s;
    d.table = u"5S"_s;
    d.listName = u"超级列表框5S"_s;
    d.fields = {date(u"评价日期"_s),
                combo(u"被评价人"_s).pickStaff(u"部门"_s, u"制造部"_s)};
    // Each item is a score: the total adds them up.
    for (const QString &item : ItemColumns)
        d.fields << edit(item).number().mustBeGiven();
    // The total, year and month are worked out on every save.
    d.fields << edit(u"综合得分"_s).readOnlyControl()
             << combo(u"评价人"_s).pickStaff(u"职位"_s, u"班长"_s)
             << edit(u"评价年"_s).readOnlyControl() << edit(u"评价月"_s).readOnlyControl() << edit(u"备注"_s);
    d.remove = {u"按钮_删除数据"_s, u"删除数据"_s};
    d.reload = {u"按钮_获取列表成型"_s, u"刷新列表"_s};
    d.notices = DataWindowDesign::Notices::about(u"5S评价"_s, u"数据"_s);
    d.formColumns = 5;
    d.labelWidth = 64;
    d.controlWidth = 130;
    d.listHeight = 340;
    return d;
}

FiveSEvaluationWindow::FiveSEvaluationWindow(const app::WindowContext &context, QWidget *parent)
    : DataWindow(context, fiveSDesign(), parent)
{
    addSearchRadios();
    finishSetUp();
}

void FiveSEvaluationWindow::addSearchRadios()
{
    // The window has no search panel: the two search radios are shown, but do nothing.
    const QRect modify = modifyRadio()->geometry();
    const SearchRadioPair radios =
        ui::addSearchRadios(this, QRect(modify.right() + 24, modify.y(), modify.width(), modify.height()),
                            modify.width() + 4, {u"单选框搜开"_s, u"单选框关搜"_s});
    for (QRadioButton *radio : {radios.open, radios.close}) {
        radio->setEnabled(false);
        radio->setToolTip(u"此窗口没有搜索面板"_s);
    }
}

bool FiveSEvaluationWindow::prepareSave(FormValues &values, app::EditMode)
{
    QStringList scores;
    for (const QString &item : ItemColumns)
        scores << values.value(item);
    values.set(u"综合得分"_s, quality::fiveSTotal(scores));
    const quality::YearMonth when = quality::yearMonthOf(values.value(u"评价日期"_s));
    values.set(u"评价年"_s, when.year);
    values.set(u"评价月"_s, when.month);
    return true;
}

}  // namespace varnok::ui
