/*
 * Builds two fixed-size windows over the products of data_base. The warning window fills its list
 * through fillWarningList when it is built and again on each stockChanged event, and copies a
 * chosen row's model into its box. The query window lists every product on opening and on 刷新数据,
 * searches by exact or contained model, reloads its model combo with the table's distinct models
 * each time the popup opens, and shows a chosen row's model and stock in two boxes. Each fill
 * opens its own DbSession, and both windows delete themselves on close.
 */
#include "reporting/stockwindows.h"

#include "db/lookups.h"
#include "db/recordlookups.h"
#include "db/sqltext.h"
#include "reporting/stockwarnings.h"
#include "ui/common/dropdowncombo.h"
#include "ui/common/listhelpers.h"
#include "ui/common/proportionallayout.h"
#include "ui/common/reportlist.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace varnok::ui {

namespace {

// Order matters: chooseRow reads the model back from column 1 and the stock from column 2.
const QStringList ProductColumns = {QStringLiteral("产品型号"), QStringLiteral("成品库存"), QString(),
                                    QStringLiteral("预警高"), QStringLiteral("预警低")};

// One stock row per product of the result; the difference column stays empty.
void fillStockRows(ReportList &list, db::RecordSet &products)
{
    fillFromRecordSet(list, products, ProductColumns);
    autoSizeColumns(list);
}

QLabel *labelAt(QWidget *parent, const QString &text, const QRect &geometry)
{
    auto *label = new QLabel(text, parent);
    label->setGeometry(geometry);
    return label;
}

}  // namespace

StockWarningWindow::StockWarningWindow(const app::WindowContext &context, QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("StockWarningWindow"));
    setWindowTitle(QStringLiteral("窗口库存预警"));
    setAttribute(Qt::WA_DeleteOnClose);
    resize(448, 589);

    m_list = new ReportList(stockListHeaders(), this);
    m_list->setObjectName(QStringLiteral("超级列表框成品库存预警"));
    m_list->setGeometry(10, 10, 428, 520);
    labelAt(this, QStringLiteral("产品型号"), QRect(10, 546, 70, 28));
    m_model = new QLineEdit(this);
    m_model->setObjectName(QStringLiteral("编辑框产品型号预警"));
    m_model->setGeometry(84, 546, 200, 28);

    // A negative row means nothing is chosen and leaves the box alone; column 1 holds 产品型号, as
    // warningRow puts it there.
    connect(m_list, &ReportList::rowChosen, this, [this](int row) {
        if (row >= 0)
            m_model->setText(m_list->cellText(row, 1));
    });
    // The lambda captures context by value, so it can still open a session when stockChanged fires
    // long after the constructor has returned.
    const auto fill = [this, context] {
        db::DbSession session = context.openSession();
        fillWarningList(*m_list, session);
    };
    fill();
    // Refilling on each stockChanged keeps the warnings current while the window is open; the
    // connection ends when the window is deleted.
    connect(&context.events(), &app::AppEvents::stockChanged, this, fill);
    attachProportionalLayout(this);
}

StockQueryWindow::StockQueryWindow(const app::WindowContext &context, QWidget *parent)
    : QWidget(parent), m_context(context)
{
    setObjectName(QStringLiteral("StockQueryWindow"));
    setWindowTitle(QStringLiteral("成品库存"));
    setAttribute(Qt::WA_DeleteOnClose);
    resize(422, 634);

    m_list = new ReportList(stockListHeaders(), this);
    m_list->setObjectName(QStringLiteral("超级列表框成品库存"));
    m_list->setGeometry(10, 10, 402, 470);

    labelAt(this, QStringLiteral("产品型号"), QRect(10, 492, 64, 28));
    m_model = new QLineEdit(this);
    m_model->setObjectName(QStringLiteral("编辑框产品型号"));
    m_model->setGeometry(76, 492, 130, 28);
    labelAt(this, QStringLiteral("成品库存"), QRect(216, 492, 64, 28));
    m_stock = new QLineEdit(this);
    m_stock->setObjectName(QStringLiteral("编辑框成品库存"));
    m_stock->setGeometry(282, 492, 130, 28);

    m_fuzzy = new QCheckBox(QStringLiteral("模糊搜索"), this);
    m_fuzzy->setObjectName(QStringLiteral("选择框模糊搜索"));
    m_fuzzy->setGeometry(10, 536, 90, 28);
    m_searchModel = new DropDownComboBox(this);
    m_searchModel->setObjectName(QStringLiteral("组合框产品型号查"));
    m_searchModel->setEditable(true);
    // NoInsert keeps typed text out of the item list, which is rebuilt from the database whenever
    // the popup opens.
    m_searchModel->setInsertPolicy(QComboBox::NoInsert);
    m_searchModel->setGeometry(104, 536, 180, 28);

    auto *searchButton = new QPushButton(QStringLiteral("搜索"), this);
    searchButton->setObjectName(QStringLiteral("按钮模糊搜索"));
    searchButton->setGeometry(292, 536, 120, 30);
    auto *refreshButton = new QPushButton(QStringLiteral("刷新数据"), this);
    refreshButton->setObjectName(QStringLiteral("按钮数据刷新"));
    refreshButton->setGeometry(292, 580, 120, 30);

    connect(searchButton, &QPushButton::clicked, this, &StockQueryWindow::search);
    // Pressing Return in the combo's text box searches just as the button does.
    connect(m_searchModel->lineEdit(), &QLineEdit::returnPressed, this, &StockQueryWindow::search);
    connect(refreshButton, &QPushButton::clicked, this, &StockQueryWindow::listAll);
    connect(m_list, &ReportList::rowChosen, this, &StockQueryWindow::chooseRow);
    // The items are reloaded on every popup, so models added after the window opened still appear.
    connect(m_searchModel, &DropDownComboBox::aboutToShowPopup, this, [this] {
        db::DbSession session = m_context.openSession();
        const db::ComboItems models =
            db::distinctColumnValues(session, QStringLiteral("data_base"), QStringLiteral("产品型号"));
        setComboItems(*m_searchModel, models.items, models.current);
    });

    listAll();
    attachProportionalLayout(this);
}

void StockQueryWindow::listAll()
{
    db::DbSession session = m_context.openSession();
    // Every product is listed here, watched or not, unlike in the warning window.
    db::RecordSet products = session.query(QStringLiteral("SELECT * FROM data_base"));
    fillStockRows(*m_list, products);
}

void StockQueryWindow::search()
{
    m_list->deleteAllRows();
    // The boxes show the chosen row; after a new search none is chosen.
    m_model->clear();
    m_stock->clear();
    const QString model = m_searchModel->currentText();
    // An empty exact search is refused with a notice and the full list comes back; an empty fuzzy
    // search returns below, leaving the list and both boxes empty.
    if (!m_fuzzy->isChecked() && model.isEmpty()) {
        m_context.interaction().failureNotice(QStringLiteral("请输入要查找的型号!"));
        listAll();
        return;
    }
    if (m_fuzzy->isChecked() && model.isEmpty())
        return;
    db::DbSession session = m_context.openSession();
    // 模糊搜索 picks ModelContains, otherwise an exact Model match; the matches fill the list with the
    // same columns as listAll.
    db::RecordSet products = db::searchProducts(
        session, m_fuzzy->isChecked() ? db::ProductSearchBy::ModelContains : db::ProductSearchBy::Model, model);
    fillStockRows(*m_list, products);
}

void StockQueryWindow::chooseRow(int row)
{
    // A negative row means nothing is chosen, so the boxes keep their text.
    if (row < 0)
        return;
    m_model->setText(m_list->cellText(row, 1));
    m_stock->setText(m_list->cellText(row, 2));
}

}  // namespace varnok::ui
