/*
 * The machine register window, plus the button setup that it shares with the repair window.
 * useEquipmentButtons fills in the save, remove and reload buttons, the mode radios and the
 * notices. equipmentDesign describes the form and list that DataWindow builds. The constructor
 * then adds a label, a line edit and a search button to the save button's row. Both the button and
 * Return in the edit run the exact-number search.
 */
#include "equipment/equipmentwindow.h"

#include "equipment/equipmentrules.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

using namespace Qt::StringLiterals;

namespace varnok::ui {

void useEquipmentButtons(DataWindowDesign &d, const QString &saveCaption, const QString &removeCaption)
{
    // The save caption comes from the caller. The modify caption is the same in both windows.
    d.save = {u"按钮增加设备"_s, saveCaption};
    d.saveCaptionModify = u"修改设备"_s;
    d.remove = {u"按钮_删除设备"_s, removeCaption};
    d.reload = {u"按钮_获取列表设备"_s, u"刷新列表"_s};
    d.addRadio = {u"单选框增加数据"_s, u"增加数据"_s, u"增加设备"_s};
    d.modifyRadio = {u"单选框修改数据"_s, u"修改数据"_s, u"修改设备"_s};
    // Both windows show their notices about "设备".
    d.notices = DataWindowDesign::Notices::about(u"设备"_s);
}

DataWindowDesign EquipmentWindow::equipmentDesign()
{
    DataWindowDesign d;
    d.objectName = u"EquipmentWindow"_s;
    d.title = u"增加设备"_s;
    d.table = u"equipment"_s;
    d.listName = u"超级列表设备"_s;
    d.fields = {
        edit(u"资材编号"_s),
        edit(u"设备编号"_s),
        edit(u"设备名称"_s),
        edit(u"使用部门"_s),
        date(u"购入日期"_s),
        edit(u"存放位置"_s),
        combo(u"设备状态"_s).withItems({u"正常"_s, u"停机"_s, u"维修"_s}),
        edit(u"备注"_s),
    };
    useEquipmentButtons(d, u"增加设备"_s, u"删除设备"_s);
    d.formColumns = 4;
    d.labelWidth = 70;
    d.controlWidth = 150;
    d.listHeight = 400;
    return d;
}

EquipmentWindow::EquipmentWindow(const app::WindowContext &context, QWidget *parent)
    : DataWindow(context, equipmentDesign(), parent)
{
    // The search sits on the buttons' row, between the mode radios and the buttons.
    QPushButton *save = saveButton();
    const int y = save->y();
    auto *label = new QLabel(u"设备名称："_s, this);
    // Placed left to right: label 214–290, edit 292–442, button 448–518. Heights follow the save
    // button, and the edit sits 2 px inside it at the top and bottom.
    label->setGeometry(214, y, 76, save->height());
    label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    m_search = new QLineEdit(this);
    m_search->setObjectName(u"编辑框_设备"_s);
    m_search->setGeometry(292, y + 2, 150, save->height() - 4);
    m_search->setToolTip(u"输入设备编号，找出编号完全相同的设备"_s);
    label->setBuddy(m_search);
    auto *searchButton = new QPushButton(u"搜索"_s, this);
    searchButton->setObjectName(u"按钮_搜索设备"_s);
    searchButton->setGeometry(448, y, 70, save->height());
    connect(searchButton, &QPushButton::clicked, this, &EquipmentWindow::searchEquipment);
    connect(m_search, &QLineEdit::returnPressed, this, &EquipmentWindow::searchEquipment);
    // "增加数据" names the next save apart from the caption the window opens with.
    connect(addRadio(), &QRadioButton::clicked, save, [save] { save->setText(u"增加设备备"_s); });
    // Runs after every extra widget has been created.
    finishSetUp();
}

void EquipmentWindow::searchEquipment()
{
    runSearch(equipment::planEquipmentSearch(m_search->text()), app::Interaction::Icon::Critical);
}

}  // namespace varnok::ui
