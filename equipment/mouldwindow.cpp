#include "equipment/mouldwindow.h"

#include "equipment/equipmentrules.h"
#include "equipment/mouldlifestore.h"
#include "db/transaction.h"
#include "ui/common/waitcursor.h"

#include <QPushButton>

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
        // The moulding reports move the counts; the form writes them only when the clerk changed them.
        edit(u"预生产模数"_s), edit(u"已生产模数"_s).writtenOnlyWhenChanged(),
        edit(u"余生产模数"_s).writtenOnlyWhenChanged(), edit(u"开模穴数"_s),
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
    auto *recount = new QPushButton(u"重算模数"_s, this);
    recount->setObjectName(u"按钮重算模数"_s);
    recount->setToolTip(u"按成型日报记录的模数重新计算每副模具的已生产模数和余生产模数"_s);
    const QRect save = saveButton()->geometry();
    recount->setGeometry(save.translated(-(save.width() + 8), 0));
    connect(recount, &QPushButton::clicked, this, &MouldWindow::recountShots);
    finishSetUp();
}

void MouldWindow::recountShots()
{
    QList<equipment::CounterDifference> differences;
    {
        const WaitCursor wait;
        db::DbSession session = openSession();
        differences = equipment::counterDifferences(session);
        if (session.lastFailure() != db::DbSession::Failure::None) {
            interaction().failureNotice(u"读取模具模数失败!"_s);
            return;
        }
    }
    if (differences.isEmpty()) {
        interaction().message(u"重算模数"_s, u"每副模具的已生产模数都与成型日报记录一致，无需重算。"_s,
                              app::Interaction::Icon::Information);
        return;
    }
    QStringList lines;
    for (const equipment::CounterDifference &d : differences.mid(0, 20))
        lines << u"%1：现在 %2，按日报应为 %3"_s.arg(d.name, d.stored.isEmpty() ? u"(空)"_s : d.stored)
                     .arg(d.ledger);
    if (differences.size() > 20)
        lines << u"……共 %1 副模具"_s.arg(differences.size());
    if (!interaction().question(u"重算模数"_s, u"以下模具的已生产模数与成型日报记录不符：\n%1\n\n按日报记录改正吗？"_s
                                                    .arg(lines.join(u'\n'))))
        return;
    const WaitCursor wait;
    db::DbSession session = openSession();
    db::Transaction transaction(session);
    const bool ok = transaction.isOpen() && equipment::applyRecount(session, differences) && transaction.commit();
    if (ok)
        interaction().successNotice(u"重算模数成功!"_s);
    else
        interaction().failureNotice(u"重算模数失败!"_s);
    reload();
}

bool MouldWindow::prepareSave(FormValues &values, app::EditMode)
{
    const equipment::YearMonth made = equipment::splitMouldDate(values.value(u"开模日期"_s));
    values.set(u"开模年"_s, made.year);
    values.set(u"开模月"_s, made.month);
    return true;
}

}  // namespace varnok::ui
