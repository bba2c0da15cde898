#include "ui/common/editconflictdialog.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace varnok::ui {

namespace {

QTableWidgetItem *cell(const QString &text)
{
    auto *item = new QTableWidgetItem(text);
    item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
    item->setToolTip(text);
    return item;
}

}  // namespace

EditConflictDialog::EditConflictDialog(const QList<app::Interaction::ConflictField> &fields, QWidget *parent)
    : QDialog(parent)
{
    using Choice = app::Interaction::ConflictChoice;
    setObjectName(QStringLiteral("EditConflictDialog"));
    setWindowTitle(QStringLiteral("修改冲突"));
    setModal(true);

    auto *intro = new QLabel(QStringLiteral("您修改这条记录期间，其他电脑已修改并保存了下列字段。\n"
                                            "本次修改尚未保存，请选择保留哪一方的内容："),
                             this);
    intro->setObjectName(QStringLiteral("冲突说明"));
    intro->setWordWrap(true);

    m_fields = new QTableWidget(static_cast<int>(fields.size()), 3, this);
    m_fields->setObjectName(QStringLiteral("冲突字段列表"));
    m_fields->setHorizontalHeaderLabels({QStringLiteral("字段"), QStringLiteral("对方的值"), QStringLiteral("我的值")});
    m_fields->verticalHeader()->hide();
    m_fields->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_fields->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_fields->setWordWrap(false);
    for (int row = 0; row < fields.size(); ++row) {
        m_fields->setItem(row, 0, cell(fields[row].caption));
        m_fields->setItem(row, 1, cell(fields[row].theirs));
        m_fields->setItem(row, 2, cell(fields[row].mine));
    }
    m_fields->resizeColumnToContents(0);
    m_fields->setColumnWidth(0, m_fields->columnWidth(0) + 16);  // the caption clear of the grid lines
    m_fields->horizontalHeader()->setSectionResizeMode(1, QHeaderView::Stretch);
    m_fields->horizontalHeader()->setSectionResizeMode(2, QHeaderView::Stretch);
    // Room for a few rows without a scroll bar; more scroll.
    const int shownRows = std::clamp(static_cast<int>(fields.size()), 3, 8);
    m_fields->setMinimumHeight(m_fields->horizontalHeader()->sizeHint().height() +
                               shownRows * m_fields->verticalHeader()->defaultSectionSize() + 4);

    const auto button = [this](const QString &caption, const char *name, Choice choice) {
        auto *made = new QPushButton(caption, this);
        made->setObjectName(QString::fromUtf8(name));
        made->setAutoDefault(false);
        connect(made, &QPushButton::clicked, this, [this, choice] { choose(choice); });
        return made;
    };
    QPushButton *theirs = button(QStringLiteral("保留对方的"), "按钮保留对方的", Choice::KeepTheirs);
    theirs->setToolTip(QStringLiteral("不保存我的修改，表单显示对方保存的内容"));
    QPushButton *mine = button(QStringLiteral("用我的覆盖"), "按钮用我的覆盖", Choice::OverwriteMine);
    mine->setToolTip(QStringLiteral("用我的值覆盖上列字段，其余字段保留对方的修改"));
    QPushButton *cancel = button(QStringLiteral("取消"), "按钮取消", Choice::Cancel);
    cancel->setToolTip(QStringLiteral("什么也不保存，表单保留我输入的内容"));
    cancel->setDefault(true);
    // The list is only read: the keyboard starts on the safe answer.
    m_fields->setFocusPolicy(Qt::NoFocus);
    m_fields->setCurrentItem(nullptr);

    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(theirs);
    buttons->addWidget(mine);
    buttons->addWidget(cancel);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(intro);
    layout->addWidget(m_fields);
    layout->addLayout(buttons);
    resize(520, sizeHint().height());
}

void EditConflictDialog::choose(app::Interaction::ConflictChoice choice)
{
    m_choice = choice;
    if (choice == app::Interaction::ConflictChoice::Cancel)
        reject();
    else
        accept();
}

app::Interaction::ConflictChoice EditConflictDialog::ask(const QList<app::Interaction::ConflictField> &fields,
                                                         QWidget *parent)
{
    EditConflictDialog dialog(fields, parent);
    dialog.exec();
    return dialog.choice();
}

}  // namespace varnok::ui
