#include "equipment/mouldwindow.h"

#include "equipment/equipmentrules.h"

using namespace Qt::StringLiterals;

namespace varnok::ui {

DataWindowDesign MouldWindow::mouldDesign()
{
    DataWindowDesign d;
    d.objectName = u"MouldWindow"_s;
    d.title = u"窗口模具信息"_s;
    d.table = u"mould"_s;
    d.listName = u"超级列表模具信息"_s;
    // In list order; the year and month are worked out from 开模日期 on every save.
    d.fields = {
        edit(u"模具型号"_s),   combo(u"模具套数"_s).withItems({u"1"_s, u"2"_s, u"3"_s, u"4"_s}),
        date(u"开模日期"_s),   date(u"首用日期"_s),
        edit(u"预生产模数"_s), edit(u"已生产模数"_s),
        edit(u"余生产模数"_s), edit(u"开模穴数"_s),
    };
    for (const QString &n : {u"1"_s, u"2"_s, u"3"_s, u"4"_s})
        d.fields << edit(u"生产型号"_s + n) << edit(u"实际穴数"_s + n);
    d.fields << combo(u"模具状态"_s).withItems({u"良好"_s, u"报废"_s})
             << edit(u"开模年"_s).notListed().readOnlyControl() << edit(u"开模月"_s).notListed().readOnlyControl();
    d.save = {u"按钮增加数据"_s, u"增加数据"_s};
    d.remove = {u"按钮_删除数据"_s, u"删除数据"_s};
    d.reload = {u"按钮_获取列表成型"_s, u"刷新列表"_s};
    d.notices = DataWindowDesign::Notices::about(u"模具信息"_s, u"数据"_s);
    d.formColumns = 5;
    d.labelWidth = 70;
    d.controlWidth = 130;
    d.listHeight = 380;
    return d;
}

MouldWindow::MouldWindow(const app::WindowContext &context, QWidget *parent)
    : DataWindow(context, mouldDesign(), parent)
{
    finishSetUp();
}

bool MouldWindow::prepareSave(FormValues &values, app::EditMode)
{
    const equipment::YearMonth made = equipment::splitMouldDate(values.value(u"开模日期"_s));
    values.set(u"开模年"_s, made.year);
    values.set(u"开模月"_s, made.month);
    return true;
}

}  // namespace varnok::ui
