/*
 * Shows and edits the company row through six labelled edit boxes built from Fields. The
 * constructor lays the boxes out and calls load, which fills them from the stored row. save, wired
 * to the one visible button, collects the boxes' texts by column and writes them with
 * masterdata::writeCompany. It then reports the outcome and, on success, raises companyChanged.
 * The boxes are found again by their object names, so Fields is the one list that ties control,
 * caption and column together.
 */
#include "masterdata/companyinfowindow.h"

#include "db/recordlookups.h"
#include "masterdata/masterdatastore.h"
#include "ui/common/saveoutcome.h"
#include "ui/common/waitcursor.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace varnok::ui {

namespace {

// One edit box: its object name, its caption and the company column it shows.
struct CompanyField {
    const char *control;
    const char *label;
    const char *column;
};

// In the order the row is written.
constexpr CompanyField Fields[] = {
    {"编辑框公司名称", "公司名称", "公司名称"}, {"编辑框公司地址", "公司地址", "地址"},
    {"编辑框公司电话", "公司电话", "电话"},     {"编辑框公司邮箱", "公司邮箱", "邮箱"},
    {"编辑框公司网站", "公司网站", "网站"},     {"编辑框联系人", "联系人", "联系人"},
};

}  // namespace

CompanyInfoWindow::CompanyInfoWindow(const app::WindowContext &context, QWidget *parent)
    : QWidget(parent), m_context(context)
{
    setObjectName(QStringLiteral("CompanyInfoWindow"));
    setWindowTitle(QStringLiteral("公司信息"));
    setAttribute(Qt::WA_DeleteOnClose);
    setFixedSize(523, 233);

    // Two columns of label + edit box; the address gets the whole width.
    const QRect cells[] = {QRect(16, 16, 0, 0),  QRect(16, 56, 1, 0),  QRect(16, 96, 0, 0),
                           QRect(270, 96, 0, 0), QRect(16, 136, 0, 0), QRect(270, 136, 0, 0)};
    // cells and Fields are walked by the same index, so both must keep six entries in the same
    // order. The first two, name and address, get the 423-wide box and the rest get 169. For
    // example, the box at x 270 ends at 270 + 68 + 169 = 507, inside the 523-wide window.
    for (int i = 0; i < 6; ++i) {
        const bool wide = i < 2;
        const QRect cell = cells[i];
        auto *label = new QLabel(QString::fromUtf8(Fields[i].label), this);
        label->setGeometry(cell.x(), cell.y(), 64, 28);
        auto *edit = new QLineEdit(this);
        edit->setObjectName(QString::fromUtf8(Fields[i].control));
        edit->setGeometry(cell.x() + 68, cell.y(), wide ? 423 : 169, 28);
    }
    auto *saveButton = new QPushButton(QStringLiteral("修改名称"), this);
    saveButton->setObjectName(QStringLiteral("按钮公司"));
    saveButton->setGeometry(391, 184, 116, 32);
    connect(saveButton, &QPushButton::clicked, this, &CompanyInfoWindow::save);

    // Kept from the design, outside the visible area, with no action.
    auto *unused = new QPushButton(QStringLiteral("增加订单"), this);
    unused->setObjectName(QStringLiteral("按钮增加订单"));
    unused->setGeometry(-200, -200, 80, 28);

    load();
}

void CompanyInfoWindow::load()
{
    db::DbSession session = m_context.openSession();
    const records::CompanyRecord company = db::readCompany(session);
    // With no stored row the boxes stay empty.
    if (company.isEmpty())
        return;
    // Every Fields control must exist under its object name, since findChild returns null
    // otherwise and the call on it would fail.
    for (const CompanyField &field : Fields)
        findChild<QLineEdit *>(QString::fromUtf8(field.control))
            ->setText(company.value(QString::fromUtf8(field.column)));
}

void CompanyInfoWindow::save()
{
    const WaitCursor wait;
    masterdata::ColumnTexts columns;
    for (const CompanyField &field : Fields)
        columns.append({QString::fromUtf8(field.column),
                        findChild<QLineEdit *>(QString::fromUtf8(field.control))->text()});
    db::DbSession session = m_context.openSession();
    const bool ok = masterdata::writeCompany(session, columns);
    session.close();
    showSaveOutcome(m_context.interaction(), ok ? SaveOutcome::Saved : SaveOutcome::Failed,
                    QStringLiteral("更新公司信息成功!"), QStringLiteral("更新公司信息失败!"), session);
    // Other windows hear of the change only when the row was actually written.
    if (ok)
        emit m_context.events().companyChanged();
}

}  // namespace varnok::ui
