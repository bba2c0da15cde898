/*
 * Runs the employee register over the personnel table: personnelDesign gives the form and list,
 * the combo boxes start empty, and a side panel holds the photo box and a name search. Choosing a
 * list row goes through afterRowChosen, which puts today's date in a date box whose cell holds no
 * date, sets the 离职 tick from the leaving-date cell and shows the photo named by the name cell.
 */
#include "people/personnelwindow.h"

#include "app/programdirectory.h"
#include "people/peoplerules.h"
#include "people/photobox.h"
#include "people/stafflists.h"
#include "text/datetimetext.h"
#include "ui/common/reportlist.h"

#include <QCheckBox>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

using namespace Qt::StringLiterals;

namespace varnok::ui {

namespace {

// List cells of the two dates, which the date boxes cannot show empty.
constexpr int JoinedCell = 4;
// Counted from the Id in cell 0, 入职日期 is the fourth field and 离职日期 the tenth; the 离职 tick is not
// listed, so it takes no cell.
constexpr int LeftCell = 10;

}  // namespace

DataWindowDesign PersonnelWindow::personnelDesign()
{
    DataWindowDesign d;
    d.objectName = u"PersonnelWindow"_s;
    d.title = u"窗口人员"_s;
    d.table = u"personnel"_s;
    d.listName = u"超级列表人员"_s;
    // The order sets the list cells: 姓名 lands in cell 1, which afterRowChosen reads for the photo,
    // so moving a field means moving those cell numbers too.
    d.fields = {
        edit(u"姓名"_s),
        combo(u"部门"_s).withItems(people::Departments),
        combo(u"职位"_s).withItems(people::Positions),
        date(u"入职日期"_s).keptByAddRadio(),
        edit(u"身份证号"_s).uniqueInTable(),
        edit(u"家庭住址"_s),
        edit(u"联系电话"_s),
        edit(u"工号"_s).uniqueInTable(),
        combo(u"岗位"_s).withItems(people::Posts),
        date(u"离职日期"_s).savedOnlyWhenTicked(u"选择框离职"_s).keptByAddRadio(),
        check(u"离职"_s).named(u"选择框离职"_s).notSaved().notListed().keptByAddRadio(),
        edit(u"离职原因"_s).keptByAddRadio(),
        combo(u"是否住厂"_s).withItems({u"是"_s, u"否"_s}).keptByAddRadio(),
        edit(u"宿舍"_s).named(u"编辑框宿舍名称"_s).caption(u"宿舍名称"_s).listedAs(u"宿舍名称"_s).keptByAddRadio(),
    };
    d.save = {u"按钮增加信息"_s, u"增加信息"_s};
    d.saveCaptionModify = u"人员修改"_s;
    d.remove = {u"按钮人员删除"_s, u"人员删除"_s};
    d.reload = {u"按钮人员刷新"_s, u"人员刷新"_s};
    d.addRadio = {u"单选框增加信息"_s, u"增加信息"_s, u"增加人员"_s};
    d.modifyRadio = {u"单选框修改信息"_s, u"修改信息"_s, u"人员修改"_s};
    d.clearOnAddRadio = true;
    d.rowFillsOnlyWhileModifyTicked = true;
    d.deleteOutcomeAsMessage = true;
    d.notices = {u"添加人员成功!"_s, u"添加人员失败!"_s,   u"更新人员成功!"_s,
                 u"更新人员失败!"_s, u"删除人员 成功！"_s, u"删除人员 失败！"_s};
    d.formColumns = 3;
    d.labelWidth = 70;
    d.controlWidth = 150;
    d.sidePanelWidth = 300;
    d.listHeight = 330;
    return d;
}

PersonnelWindow::PersonnelWindow(const app::WindowContext &context, QWidget *parent)
    : DataWindow(context, personnelDesign(), parent)
{
    // The choices start empty: nothing is saved that the user did not pick.
    for (const FieldSpec &field : design().fields) {
        if (field.kind == ControlKind::Combo)
            setText(field.column, QString());
    }
    buildSidePanel();
    finishSetUp();
}

// The photo box takes the panel's left 118 px at full height; the name search sits 10 px to its
// right and runs from the button or from Return in the edit box.
void PersonnelWindow::buildSidePanel()
{
    const QRect side = sidePanel();
    m_photo = new PhotoBox(this);
    m_photo->setObjectName(u"图片框1"_s);
    m_photo->setGeometry(side.x(), side.y(), 118, side.height());

    const int x = side.x() + 128;
    auto *label = new QLabel(u"姓名："_s, this);
    label->setGeometry(x, side.y(), 44, 26);
    m_searchName = new QLineEdit(this);
    m_searchName->setObjectName(u"编辑框_姓名"_s);
    m_searchName->setGeometry(x + 44, side.y(), side.right() - x - 44, 26);
    label->setBuddy(m_searchName);
    auto *search = new QPushButton(u"搜索"_s, this);
    search->setObjectName(u"按钮_搜索人员"_s);
    search->setGeometry(x + 44, side.y() + 34, 80, 28);
    connect(search, &QPushButton::clicked, this, &PersonnelWindow::searchByName);
    connect(m_searchName, &QLineEdit::returnPressed, this, &PersonnelWindow::searchByName);
}

// Only employees named exactly as typed are listed.
void PersonnelWindow::searchByName()
{
    runSearch(people::planNameSearch(m_searchName->text()), app::Interaction::Icon::Information);
}

void PersonnelWindow::afterRowChosen(int row)
{
    // The date boxes cannot be empty: a row without a date must not keep another employee's.
    for (const int cell : {JoinedCell, LeftCell}) {
        const QString stored = list()->cellText(row, cell);
        // A cell counts as a date when it parses as ISO or as plain date text; anything else,
        // empty included, puts today's date in that box.
        if (!text::parseIsoDate(stored) && !text::parsePlainDateText(stored))
            setText(cell == JoinedCell ? u"入职日期"_s : u"离职日期"_s, text::isoDateText(QDate::currentDate()));
    }
    // Ticked only for an employee who has left, so saving another never writes a leaving date.
    qobject_cast<QCheckBox *>(control(u"离职"_s))->setChecked(!list()->cellText(row, LeftCell).isEmpty());
    // Cell 1 holds the name, which is also the photo's file name.
    showPhoto(list()->cellText(row, 1));
}

void PersonnelWindow::showPhoto(const QString &name)
{
    const QString file = people::photoFile(app::programDirectory(), name);
    // A missing or unreadable file leaves the box empty, not showing the last employee.
    m_photo->setPhoto(file.isEmpty() ? QImage() : QImage(file, "PNG"));
}

}  // namespace varnok::ui
