#include "quality/problemreportwindow.h"

using namespace Qt::StringLiterals;

namespace varnok::ui {

DataWindowDesign ProblemReportWindow::problemReportDesign()
{
    DataWindowDesign d;
    d.objectName = u"ProblemReportWindow"_s;
    d.title = u"窗口BUG提交"_s;
    d.table = u"BUG"_s;
    d.listName = u"超级列表BUG"_s;
    d.fields = {
        date(u"发现日期"_s), edit(u"所在窗口"_s), multiLine(u"问题描述"_s).onBand(3).mustBeGiven(), multiLine(u"建议"_s).onBand(2),
        edit(u"发现人"_s),
    };
    // Saving is all there is: a click beside the rows goes back to adding.
    d.remove = {};
    d.reload = {};
    d.modeRadioButtons = false;
    d.notices = {u"添加BUG成功!"_s, u"添加BUG失败!"_s, u"更新BUG成功!"_s, u"更新BUG失败!"_s, QString(), QString()};
    d.controlWidth = 180;
    d.listHeight = 300;
    return d;
}

ProblemReportWindow::ProblemReportWindow(const app::WindowContext &context, QWidget *parent)
    : DataWindow(context, problemReportDesign(), parent)
{
    finishSetUp();
}

}  // namespace varnok::ui
