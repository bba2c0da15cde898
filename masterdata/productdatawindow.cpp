#include "masterdata/productdatawindow.h"

#include "db/lookups.h"
#include "db/recordlookups.h"
#include "masterdata/masterdatastore.h"
#include "masterdata/productrules.h"
#include "output/barcoderenderer.h"
#include "ui/common/dropdowncombo.h"
#include "ui/common/reportlist.h"
#include "ui/common/waitcursor.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

using namespace Qt::StringLiterals;

namespace varnok::ui {

namespace {

QStringList numbersUpTo(int last)
{
    QStringList items;
    for (int i = 1; i <= last; ++i)
        items << QString::number(i);
    return items;
}

}  // namespace

DataWindowDesign ProductDataWindow::productDesign()
{
    DataWindowDesign d;
    d.objectName = QStringLiteral("ProductDataWindow");
    d.title = QStringLiteral("新增数据");
    d.table = QStringLiteral("data_base");
    d.listName = QStringLiteral("超级列表框基础数据");
    d.fields = {
        combo(u"产品型号"_s),
        combo(u"客户名称"_s).pickFromColumn(),
        combo(u"客户料号"_s).pickFromColumn(),
        edit(u"模具编号"_s),
        edit(u"存放位置"_s),
        combo(u"穴数"_s).number().pickFromColumn(),
        edit(u"损坏穴数"_s).number(),
        combo(u"尺寸规格"_s).pickFromColumn(),
        edit(u"模具数量"_s).number(),
        edit(u"图纸编号"_s),
        combo(u"物料名称"_s).pickFromColumn(),
        combo(u"材质"_s).pickFromColumn(),
        // Moved by every warehouse booking: an update writes it only when the clerk changed it, so
        // bookings made since the row was chosen stay.
        edit(u"成品库存"_s).number().writtenOnlyWhenChanged(),
        combo(u"产品颜色"_s).pickFromColumn(),
        edit(u"每模料重"_s).number(),
        edit(u"硬度"_s),
        edit(u"成型产能模"_s).number(),
        edit(u"每班用料"_s).number(),
        combo(u"不良率"_s).number().pickFromColumn().initially(u"0.03"_s),
        combo(u"裁切尺寸"_s).pickFromColumn(),
        edit(u"成型单价"_s).number(),
        combo(u"每模条数"_s).number().withItems(numbersUpTo(10)).initially(u"7"_s),
        edit(u"拆边产能"_s).number(),
        edit(u"拆边单价"_s).number(),
        edit(u"检查产能"_s).number(),
        edit(u"检查单价"_s).number(),
        combo(u"料单重"_s).pickFromColumn(),
        combo(u"是否预警"_s).withItems({u"否"_s, u"是"_s}).initially(u"否"_s),
        edit(u"预警高"_s).number(),
        edit(u"预警低"_s).number(),
        combo(u"本厂料号"_s).pickFromColumn(),
        edit(u"成型时间"_s).number(),
        combo(u"成型压力"_s).pickFromColumn(),
        combo(u"成型温度"_s).pickFromColumn(),
        combo(u"出库单价"_s).number().pickFromColumn(),
    };
    d.notices = DataWindowDesign::Notices::about(u"数据"_s, u"基础数据"_s);
    d.clearOnAddRadio = true;
    // 成品库存 and its warning levels are typed here.
    d.announces.stock = true;
    d.addRadio.title = u"增加数据"_s;
    d.modifyRadio.title = u"修改数据"_s;
    d.formColumns = 5;
    d.labelWidth = 74;
    d.controlWidth = 116;
    d.sidePanelWidth = 300;
    d.listHeight = 330;
    return d;
}

ProductDataWindow::ProductDataWindow(const app::WindowContext &context, QWidget *parent)
    : DataWindow(context, productDesign(), parent)
{
    buildSidePanel();
    finishSetUp();
    loadModelCores();
}

void ProductDataWindow::buildSidePanel()
{
    // "查" sits over the right end of the mould number box; its tooltip tells how to use it.
    QWidget *mouldNumber = control(u"模具编号"_s);
    mouldNumber->setToolTip(u"单击查按钮看是否有重复,前面的KX不用输入！"_s);
    auto *check = new QPushButton(u"查"_s, this);
    check->setObjectName(u"按钮查"_s);
    const QRect box = mouldNumber->geometry();
    check->setGeometry(box.right() - 33, box.y(), 34, box.height());
    connect(check, &QPushButton::clicked, this, &ProductDataWindow::composeProductModel);

    const QRect panel = sidePanel();
    const int x = panel.x();
    int y = panel.y();
    auto *searchLabel = new QLabel(u"产品型号\\料号："_s, this);
    searchLabel->setGeometry(x, y, 104, 26);
    m_search = new DropDownComboBox(this);
    m_search->setObjectName(u"组合框产品型号查"_s);
    m_search->setEditable(true);
    m_search->setInsertPolicy(QComboBox::NoInsert);
    m_search->setGeometry(x + 106, y, panel.width() - 106, 26);
    y += 32;
    m_fuzzy = new QCheckBox(u"模糊搜索"_s, this);
    m_fuzzy->setObjectName(u"选择框模糊搜索"_s);
    m_fuzzy->setGeometry(x, y, 90, 26);
    m_byCustomerPart = new QCheckBox(u"按客户料号"_s, this);
    m_byCustomerPart->setObjectName(u"选择框按客户料号"_s);
    m_byCustomerPart->setGeometry(x + 94, y, 110, 26);
    auto *searchButton = new QPushButton(u"搜索"_s, this);
    searchButton->setObjectName(u"按钮_搜索产品型号"_s);
    searchButton->setGeometry(x + panel.width() - 88, y, 88, 28);
    searchButton->setDefault(true);
    y += 34;
    auto *boardLabel = new QLabel(u"产品条型码"_s, this);
    boardLabel->setGeometry(x, y, 120, 22);
    y += 24;
    m_board = new QLabel(this);
    m_board->setObjectName(u"画板1"_s);
    m_board->setGeometry(x, y, panel.width(), std::max(100, panel.bottom() - y));
    m_board->setStyleSheet(u"background: white; border: 1px solid #b8c2cf;"_s);
    m_board->setAlignment(Qt::AlignCenter);

    connect(searchButton, &QPushButton::clicked, this, &ProductDataWindow::searchProducts);
    connect(m_search->lineEdit(), &QLineEdit::returnPressed, this, &ProductDataWindow::searchProducts);
    connect(m_search, &DropDownComboBox::aboutToShowPopup, this, &ProductDataWindow::fillSearchPickList);
    // At most one of the two search kinds is ticked; switching starts a new search text.
    connect(m_fuzzy, &QCheckBox::clicked, this, [this] {
        m_byCustomerPart->setChecked(false);
        m_search->setEditText(QString());
    });
    connect(m_byCustomerPart, &QCheckBox::clicked, this, [this] {
        m_fuzzy->setChecked(false);
        m_search->setEditText(QString());
    });
    auto *grade = qobject_cast<QComboBox *>(control(u"材质"_s));
    connect(grade, &QComboBox::textActivated, this, [this](const QString &chosen) {
        if (const auto time = masterdata::mouldingTimeForMaterial(chosen))
            setText(u"成型时间"_s, *time);
    });
}

void ProductDataWindow::loadModelCores()
{
    db::DbSession session = openSession();
    const QStringList models = masterdata::productModels(session);
    auto *model = qobject_cast<QComboBox *>(control(u"产品型号"_s));
    setComboItems(*model, masterdata::distinctModelCores(models));
    model->setEditText(QString());
}

void ProductDataWindow::fillSearchPickList()
{
    if (m_fuzzy->isChecked() && m_byCustomerPart->isChecked())
        return;
    const QString column = m_byCustomerPart->isChecked() ? u"客户料号"_s : u"产品型号"_s;
    db::DbSession session = openSession();
    const db::ComboItems values = db::distinctColumnValues(session, u"data_base"_s, column);
    setComboItems(*m_search, values.items, values.current);
}

void ProductDataWindow::composeProductModel()
{
    const QString model = masterdata::composeModelText(text(u"产品型号"_s), text(u"本厂料号"_s));
    setText(u"产品型号"_s, model);
    db::DbSession session = openSession();
    if (!db::findProduct(session, model).isEmpty()) {
        interaction().failureNotice(u"基本数据有重复请重新输入!"_s);
        m_search->setEditText(model);
        setText(u"产品型号"_s, QString());
    }
}

bool ProductDataWindow::prepareSave(FormValues &values, app::EditMode)
{
    if (values.value(u"产品型号"_s).isEmpty()) {
        interaction().failureNotice(u"产品型号内容不能为空!"_s);
        return false;
    }
    masterdata::ProductFigures figures{values.value(u"料单重"_s),     values.value(u"每模条数"_s),
                                       values.value(u"材质"_s),       values.value(u"成型时间"_s),
                                       values.value(u"每模料重"_s),   values.value(u"硬度"_s),
                                       values.value(u"成型产能模"_s), values.value(u"每班用料"_s)};
    masterdata::deriveFiguresStage1(figures);
    masterdata::deriveFiguresStage2(figures);
    values.set(u"每模料重"_s, figures.weightPerShot);
    values.set(u"硬度"_s, figures.hardness);
    values.set(u"成型产能模"_s, figures.shotsPerHour);
    values.set(u"每班用料"_s, figures.materialPerShift);
    values.set(u"材质"_s, figures.grade);
    return true;
}

bool ProductDataWindow::checkSave(SaveContext &context)
{
    if (context.mode != app::EditMode::Add)
        return true;
    // Locks the model's key range, so a second clerk adding it at once waits for this save.
    const bool taken =
        !db::findProduct(context.session, context.values.value(u"产品型号"_s), db::Locking::ForUpdate).isEmpty();
    if (context.session.lastFailure() != db::DbSession::Failure::None)
        return false;  // the save reports the failure
    if (taken) {
        interaction().failureNotice(u"基本数据有重复请重新输入!"_s);
        return false;
    }
    return true;
}

bool ProductDataWindow::afterSave(SaveContext &context)
{
    // A history of the product's stock data: one row per save, part of the save.
    const QString changedId = context.mode == app::EditMode::Modify ? context.id : QString();
    return masterdata::addInventorySnapshot(context.session, context.values.entries(), changedId);
}

void ProductDataWindow::afterSaveFinished(SaveOutcome outcome)
{
    // A refused save leaves the window exactly as the clerk left it.
    if (outcome == SaveOutcome::Refused)
        return;
    if (outcome == SaveOutcome::Saved && mode() == app::EditMode::Modify)
        m_clearAfterUpdate = true;
    searchProducts();
    if (outcome == SaveOutcome::Saved && m_clearAfterUpdate)
        clearForm();
}

void ProductDataWindow::searchProducts()
{
    const WaitCursor wait;
    const db::ProductSearchBy by = m_fuzzy->isChecked()            ? db::ProductSearchBy::ModelContains
                                   : m_byCustomerPart->isChecked() ? db::ProductSearchBy::CustomerPart
                                                                   : db::ProductSearchBy::Model;
    db::DbSession session = openSession();
    db::RecordSet rows = db::searchProducts(session, by, m_search->currentText());
    showRows(rows);
}

void ProductDataWindow::afterRowChosen(int)
{
    drawBarcode();
}

void ProductDataWindow::afterFormCleared()
{
    m_board->clear();
}

void ProductDataWindow::drawBarcode()
{
    const QImage barcode = output::drawCode128(text(u"产品型号"_s), m_board->size());
    m_board->setPixmap(QPixmap::fromImage(barcode));
}

}  // namespace varnok::ui
