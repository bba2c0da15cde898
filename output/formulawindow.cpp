/*
 * Modal dialog for adding a formula column to the print settings, or changing one. The constructor
 * lays out fixed-position widgets, and picking a title in the combo box appends it in brackets to
 * the formula. confirm runs acceptable and then the virtual apply, which adds a column in
 * FormulaWindow and changes the selected one in EditFormulaWindow, then closes the dialog. On
 * every failed check the dialog stays open with a message.
 */
#include "output/formulawindow.h"

#include "output/printsettingswindow.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

using namespace Qt::StringLiterals;

namespace varnok::output {

using Icon = app::Interaction::Icon;

QString formulaHelpText()
{
    return u"运算符号说明:“+”、“-”、“*”、“/”、括号嵌套。\n公式样式:[第一列]*12(52+13)/(14-3)-[第三列]"_s;
}

FormulaWindow::FormulaWindow(const app::WindowContext &context, PrintSettingsWindow &settings)
    : QDialog(&settings), m_context(context), m_settings(settings)
{
    setObjectName(u"FormulaWindow"_s);
    setWindowTitle(u"公式设置"_s);
    setModal(true);
    // The dialog deletes itself once closed, so a caller must not use its pointer after that.
    setAttribute(Qt::WA_DeleteOnClose);
    setFixedSize(420, 230);
    auto *nameLabel = new QLabel(u"新增列名:"_s, this);
    nameLabel->setGeometry(16, 16, 80, 24);
    m_name = new QLineEdit(this);
    m_name->setObjectName(u"新列名编辑框"_s);
    m_name->setGeometry(100, 16, 300, 24);
    auto *columnsLabel = new QLabel(u"相关计算列:"_s, this);
    columnsLabel->setGeometry(16, 50, 80, 24);
    m_columns = new QComboBox(this);
    m_columns->setObjectName(u"列内容"_s);
    m_columns->setGeometry(100, 50, 300, 24);
    m_columns->addItems(settings.printedTitles());
    // Index -1 leaves the box blank until the user picks a title.
    m_columns->setCurrentIndex(-1);
    auto *formulaLabel = new QLabel(u"公式:"_s, this);
    formulaLabel->setGeometry(16, 84, 80, 24);
    m_formula = new QLineEdit(this);
    m_formula->setObjectName(u"公式编辑框"_s);
    m_formula->setGeometry(100, 84, 300, 24);
    auto *help = new QLabel(formulaHelpText(), this);
    help->setGeometry(16, 116, 390, 52);
    help->setWordWrap(true);
    auto *ok = new QPushButton(u"确定"_s, this);
    ok->setObjectName(u"按钮确定"_s);
    ok->setGeometry(220, 184, 86, 30);
    ok->setDefault(true);
    auto *cancel = new QPushButton(u"取消"_s, this);
    cancel->setObjectName(u"按钮取消"_s);
    cancel->setGeometry(314, 184, 86, 30);
    connect(ok, &QPushButton::clicked, this, &FormulaWindow::confirm);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(m_columns, &QComboBox::textActivated, this, [this](const QString &title) {
        // The title is always appended at the end of the formula, not at the cursor, and the
        // cursor is then moved to the end.
        m_formula->setText(m_formula->text() + u'[' + title + u']');
        m_formula->setFocus();
        m_formula->setCursorPosition(static_cast<int>(m_formula->text().size()));
    });
    m_name->setFocus();
}

bool FormulaWindow::acceptable(const QString &former)
{
    const QString name = m_name->text();
    const QString formula = m_formula->text();
    // An empty name or empty formula is rejected before the formula is parsed.
    if (name.isEmpty() || formula.isEmpty()) {
        m_context.interaction().message(u"提示"_s, u"自定义列标题或者公式填写错误！"_s, Icon::Critical);
        return false;
    }
    // Only the syntax is checked here; whether a bracketed title names a real column is decided
    // when the formula is evaluated, where a missing one gives 0.
    if (!checkFormula(formula)) {
        m_context.interaction().message(u"提示"_s, u"公式设置有误！"_s, Icon::Information);
        m_formula->setFocus();
        return false;
    }
    // former lets an edited column keep its own name; when adding, m_former is still a null
    // QString.
    if (m_settings.nameTaken(name, former)) {
        m_context.interaction().message(u"错误"_s, u"存在同名列！"_s, Icon::Critical);
        return false;
    }
    return true;
}

void FormulaWindow::confirm()
{
    if (!acceptable(m_former))
        return;
    // apply is virtual, so the same confirm either adds a column or changes the selected one,
    // depending on the window's class.
    apply({m_name->text(), m_formula->text()});
    // The dialog is accepted only after apply, so a failed check above leaves it open for
    // correction.
    accept();
}

void FormulaWindow::apply(const FormulaColumn &column)
{
    m_settings.addFormulaColumn(column);
}

EditFormulaWindow::EditFormulaWindow(const app::WindowContext &context, PrintSettingsWindow &settings,
                                     const FormulaColumn &column)
    : FormulaWindow(context, settings)
{
    // Setting m_former makes acceptable skip this column's own name in the duplicate-name check.
    m_former = column.name;
    setObjectName(u"EditFormulaWindow"_s);
    setWindowTitle(u"修改公式设置"_s);
    m_name->setText(column.name);
    m_formula->setText(column.formula);
    m_name->setFocus();
}

void EditFormulaWindow::apply(const FormulaColumn &column)
{
    m_settings.changeSelectedFormulaColumn(column);
}

}  // namespace varnok::output
