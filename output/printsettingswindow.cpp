/*
 * Runs the print settings window over a source list. Its three tabs gather the printed columns,
 * formula columns, summary rows, line type and colours, and any kept settings are loaded into them
 * on opening. preview() checks the input, stores or unmarks the settings, turns the controls into
 * a PrintSettings and passes it to build(). build() lays out the grid, may ask whether to shrink
 * it, and gives it to a PreviewProgressWindow that outlives this window. Formula columns live both
 * in m_formulas and as rows of m_formulaList in the same order, and they are matched by name to
 * items of the statistics list, which is rebuilt from the ticked columns and the formula names.
 */
#include "output/printsettingswindow.h"

#include "output/formulawindow.h"
#include "output/printrenderer.h"
#include "output/printsource.h"
#include "text/numbertext.h"
#include "ui/common/placedcontrol.h"
#include "ui/common/reportlist.h"
#include "ui/common/waitcursor.h"

#include <QApplication>
#include <QCheckBox>
#include <QColorDialog>
#include <QComboBox>
#include <QFontDialog>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>

using namespace Qt::StringLiterals;

namespace varnok::output {

namespace {

using Icon = app::Interaction::Icon;

// The built-in scheme: these serve as the pickers' starting colours and as the fixed title and odd
// colours of colour mode 1 in colourTable.
const QColor OwnTitleColour(222, 223, 206);
const QColor OwnOddColour(239, 239, 222);
// Factor applied to point sizes for the grid in preview(): a 9 point list font gives 9 * 3.3 =
// 29.7. A typed font size is used without it.
constexpr double PointsToGrid = 3.3;
// previewShowing recognises a preview window by this title alone.
const QString PreviewTitle = QStringLiteral("打印预览");

using ui::placedControl;
using ui::placedLabel;

// A small picture of a line type: a 3 x 3 table drawn with the lines the type keeps.
QPixmap lineSample(int type)
{
    QPixmap picture(72, 36);
    picture.fill(Qt::white);
    QPainter painter(&picture);
    painter.setPen(QPen(Qt::black, 1));
    // In a 72 x 36 picture, w = 71 and h = 35 keep the frame inside the pixels. cw = 23 and rh =
    // 11 put the inner lines at x 23 and 46 and at y 11 and 22. Type 1 draws all inner lines, type
    // 3 only the vertical ones and type 4 only the horizontal ones.
    const int w = 71, h = 35, cw = w / 3, rh = h / 3;
    painter.drawRect(0, 0, w, h);
    const bool innerVertical = type == 1 || type == 3;
    const bool innerHorizontal = type == 1 || type == 4;
    if (innerVertical || type == 2) {
        // type 2 keeps the inner vertical lines of the title row only
        const int bottom = innerVertical ? h : rh;
        painter.drawLine(cw, 0, cw, bottom);
        painter.drawLine(2 * cw, 0, 2 * cw, bottom);
    }
    painter.drawLine(0, rh, w, rh);  // below the title row, for every type
    if (innerHorizontal)
        painter.drawLine(0, 2 * rh, w, 2 * rh);
    return picture;
}

void checkAll(QListWidget *list, bool checked)
{
    for (int i = 0; i < list->count(); ++i)
        list->item(i)->setCheckState(checked ? Qt::Checked : Qt::Unchecked);
}

void addUnchecked(QListWidget *list, const QString &text)
{
    // The list takes ownership of the item, which becomes checkable and starts unchecked.
    auto *item = new QListWidgetItem(text, list);
    item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
    item->setCheckState(Qt::Unchecked);
}

// openPrintSettings uses this so that no settings window opens while a preview is on top.
bool previewShowing()
{
    QWidget *active = QApplication::activeWindow();
    if (active && active->windowTitle() == PreviewTitle)
        return true;
    // Without a window manager nothing is active; a visible preview counts as on top then.
    for (QWidget *window : QApplication::topLevelWidgets())
        if (window->isVisible() && window->windowTitle() == PreviewTitle && !active)
            return true;
    return false;
}

}  // namespace

// Order matters here. The tabs create m_columns and the other controls first; then the column
// titles are added, and finally any kept settings overwrite the defaults set while building.
// Column ticks are not stored, so the columns start unticked here.
PrintSettingsWindow::PrintSettingsWindow(const app::WindowContext &context, ui::ReportList *source, QWidget *parent)
    : QWidget(parent, Qt::Window), m_context(context), m_source(source)
{
    setObjectName(u"PrintSettingsWindow"_s);
    setWindowTitle(u"打印预览设置 1.45"_s);
    // close() therefore deletes the window, both on cancel and at the end of build().
    setAttribute(Qt::WA_DeleteOnClose);
    setFixedSize(600, 470);
    m_titleFont = QFont(u"宋体"_s, 16);
    m_titleFont.setBold(true);

    m_tabs = placedControl(new QTabWidget(this), u"高级选择夹1"_s, QRect(8, 8, 584, 410));
    auto *basic = new QWidget;
    auto *columns = new QWidget;
    auto *statistics = new QWidget;
    m_tabs->addTab(basic, u"基本设置"_s);
    m_tabs->addTab(columns, u"行列设置"_s);
    m_tabs->addTab(statistics, u"统计/颜色"_s);
    buildBasicTab(basic);
    buildColumnsTab(columns);
    buildStatisticsTab(statistics);
    // Index 2 is the statistics tab. Showing it rebuilds the list so that it follows the current
    // column ticks, which drops the list's own ticks unless its all box is checked.
    connect(m_tabs, &QTabWidget::currentChanged, this, [this](int index) {
        if (index == 2)
            rebuildStatisticsList();
    });

    m_keep = placedControl(new QCheckBox(u"保存配置"_s, this), u"保存配置"_s, QRect(20, 428, 120, 28));
    auto *previewButton = placedControl(new QPushButton(u"打印预览"_s, this), u"打印预览"_s, QRect(390, 426, 100, 32));
    auto *cancel = placedControl(new QPushButton(u"取消"_s, this), u"取消"_s, QRect(498, 426, 90, 32));
    connect(previewButton, &QPushButton::clicked, this, &PrintSettingsWindow::preview);
    connect(cancel, &QPushButton::clicked, this, &QWidget::close);

    // The printed columns: the list's titles, none checked.
    if (m_source)
        for (const QString &title : m_source->listModel()->headers())
            addUnchecked(m_columns, title);
    rebuildStatisticsList();

    std::unique_ptr<QSettings> store = userPrintSettingsStore();
    if (const std::optional<StoredPrintSettings> stored = loadPrintSettings(*store))
        loadStored(*stored);
    m_title->setFocus();
}

PrintSettingsWindow::~PrintSettingsWindow() = default;

void PrintSettingsWindow::buildBasicTab(QWidget *tab)
{
    placedLabel(tab, u"标题:"_s, QRect(12, 12, 60, 24));
    m_title = placedControl(new QLineEdit(tab), u"标题"_s, QRect(76, 12, 330, 24));
    auto *font = placedControl(new QPushButton(u"标题字体"_s, tab), u"字体"_s, QRect(414, 10, 90, 28));
    connect(font, &QPushButton::clicked, this, &PrintSettingsWindow::chooseTitleFont);
    placedLabel(tab, u"页眉:"_s, QRect(12, 44, 60, 24));
    m_header = placedControl(new QLineEdit(tab), u"页眉"_s, QRect(76, 44, 330, 24));
    placedLabel(tab, u"文本用\"|\"分隔"_s, QRect(414, 44, 150, 24));
    placedLabel(tab, u"页脚:"_s, QRect(12, 76, 60, 24));
    m_footer = placedControl(new QLineEdit(tab), u"页脚"_s, QRect(76, 76, 330, 24));
    placedLabel(tab, u"文本用\"|\"分隔"_s, QRect(414, 76, 150, 24));
    placedLabel(tab, u"备注:"_s, QRect(12, 108, 60, 24));
    m_remark = placedControl(new QPlainTextEdit(tab), u"备注"_s, QRect(76, 108, 330, 60));

    placedLabel(tab, u"纸张:"_s, QRect(12, 180, 60, 24));
    m_paper = placedControl(new QComboBox(tab), u"纸张"_s, QRect(76, 180, 200, 24));
    // The item index is what gets stored and passed on as the paper; loadStored clamps stored
    // values to 0 to 3.
    m_paper->addItems({u"默认纸"_s, u"A3纸(297x420毫米)"_s, u"A4纸(210x297毫米)"_s, u"A5纸(148x210毫米)"_s});
    m_portrait = placedControl(new QRadioButton(u"纵向"_s, tab), u"纸张方向0"_s, QRect(300, 180, 70, 24));
    m_landscape = placedControl(new QRadioButton(u"横向"_s, tab), u"纸张方向1"_s, QRect(376, 180, 70, 24));
    m_portrait->setChecked(true);

    placedLabel(tab, u"线型:"_s, QRect(12, 220, 60, 24));
    const QStringList lineNames = {u"线型1"_s, u"类别2"_s, u"线型3"_s, u"线型4"_s};
    auto *lineBox = new QWidget(tab);  // the line radios exclude one another, apart from the orientation
    lineBox->setGeometry(76, 210, 480, 44);
    for (int i = 0; i < 4; ++i) {
        // Radio i stands for line type i + 1, which is the value preview() passes on and
        // lineSample draws.
        auto *radio = placedControl(new QRadioButton(lineBox), lineNames[i], QRect(i * 118, 10, 22, 24));
        auto *picture = new QLabel(lineBox);
        picture->setPixmap(lineSample(i + 1));
        picture->setGeometry(i * 118 + 24, 4, 74, 38);
        m_lineTypes << radio;
    }
    m_lineTypes.first()->setChecked(true);

    placedLabel(tab, u"每页行数:"_s, QRect(12, 266, 64, 24));
    m_rowsPerPage = placedControl(new QLineEdit(tab), u"行数"_s, QRect(76, 266, 70, 24));
    placedLabel(tab, u"(空为自动分页)"_s, QRect(152, 266, 120, 24));
    placedLabel(tab, u"页号:"_s, QRect(290, 266, 50, 24));
    m_pageNumber = placedControl(new QComboBox(tab), u"页号位置"_s, QRect(340, 266, 100, 24));
    // Index 0 means no page number; loadStored clamps stored values to indexes 0 to 3.
    m_pageNumber->addItems({u"无页号"_s, u"上左"_s, u"上中"_s, u"上右"_s});
    placedLabel(tab, u"字体大小:"_s, QRect(12, 300, 64, 24));
    // The default text 30 is taken as grid units, not points; preview() uses a typed size without
    // PointsToGrid.
    m_fontSize = placedControl(new QLineEdit(u"30"_s, tab), u"字体大小"_s, QRect(76, 300, 70, 24));
    placedLabel(tab, u"(可为空)"_s, QRect(152, 300, 120, 24));
    m_centre = placedControl(new QCheckBox(u"居中打印"_s, tab), u"居中打印"_s, QRect(290, 300, 120, 24));
}

// Row i of m_columns is taken to be source column i, which holds because the constructor adds the
// headers in order. The all box ends checked only when every column is shown, and also when there
// are no columns. The statistics list is then rebuilt to match the new ticks.
void PrintSettingsWindow::tickShownColumns()
{
    if (!m_source)
        return;
    bool all = true;
    for (int i = 0; i < m_columns->count(); ++i) {
        const bool shown = !m_source->isColumnHidden(i);
        m_columns->item(i)->setCheckState(shown ? Qt::Checked : Qt::Unchecked);
        all = all && shown;
    }
    m_allColumns->setChecked(all);
    rebuildStatisticsList();
}

void PrintSettingsWindow::buildColumnsTab(QWidget *tab)
{
    placedLabel(tab, u"打印的列:"_s, QRect(12, 8, 100, 22));
    m_allColumns = placedControl(new QCheckBox(u"全选"_s, tab), u"打印列全选"_s, QRect(150, 8, 64, 22));
    m_columns = placedControl(new QListWidget(tab), u"显示列表框"_s, QRect(12, 34, 202, 290));
    m_sequence = placedControl(new QCheckBox(u"增加序号列"_s, tab), u"序号"_s, QRect(12, 334, 150, 24));
    // Ticking all refills the statistics list with the column titles only, leaving formula names
    // out until the next rebuild; unticking empties the list.
    connect(m_allColumns, &QCheckBox::clicked, this, [this](bool checked) {
        checkAll(m_columns, checked);
        m_statisticsList->clear();
        if (checked)
            for (int i = 0; i < m_columns->count(); ++i)
                addUnchecked(m_statisticsList, m_columns->item(i)->text());
    });

    placedLabel(tab, u"公式列(右键修改或删除):"_s, QRect(228, 8, 200, 22));
    m_formulaList = placedControl(new ui::ReportList({u"列名"_s, u"公式"_s}, tab), u"自定义列表框"_s, QRect(228, 34, 340, 170));
    m_formulaList->setColumnWidth(0, 100);
    m_formulaList->horizontalHeader()->setStretchLastSection(true);
    m_formulaList->setContextMenuPolicy(Qt::CustomContextMenu);
    // Both actions work on the selected row, which need not be the row under the cursor.
    connect(m_formulaList, &QWidget::customContextMenuRequested, this, [this](const QPoint &at) {
        QMenu menu(this);
        menu.setObjectName(u"右键菜单"_s);
        menu.addAction(u"修改"_s, this, &PrintSettingsWindow::editSelectedFormula);
        menu.addAction(u"删除"_s, this, &PrintSettingsWindow::deleteSelectedFormula);
        menu.exec(m_formulaList->viewport()->mapToGlobal(at));
    });
    placedLabel(tab, u"保留位数:"_s, QRect(228, 214, 64, 24));
    // preview() passes this text to checkPrintInput before it converts it to a whole number.
    m_formulaDecimals = placedControl(new QLineEdit(u"2"_s, tab), u"新增列保留位数"_s, QRect(294, 214, 44, 24));
    m_formulaSeparators = placedControl(new QCheckBox(u"千分位分隔"_s, tab), u"列千分符选择框"_s, QRect(350, 214, 110, 24));
    auto *add = placedControl(new QPushButton(u"添加"_s, tab), u"添加"_s, QRect(478, 212, 90, 28));
    connect(add, &QPushButton::clicked, this, &PrintSettingsWindow::openFormulaWindow);
    auto *help = placedLabel(tab, formulaHelpText(), QRect(228, 250, 340, 60));
    help->setWordWrap(true);
}

void PrintSettingsWindow::buildStatisticsTab(QWidget *tab)
{
    placedLabel(tab, u"合计行:"_s, QRect(12, 10, 60, 24));
    auto *summaryBox = new QWidget(tab);
    summaryBox->setGeometry(72, 10, 300, 24);
    m_noSummary = placedControl(new QRadioButton(u"不打印"_s, summaryBox), u"不打合计"_s, QRect(0, 0, 80, 24));
    m_total = placedControl(new QRadioButton(u"打印合计"_s, summaryBox), u"打合计"_s, QRect(86, 0, 96, 24));
    m_statistics = placedControl(new QRadioButton(u"打印统计"_s, summaryBox), u"打统计"_s, QRect(188, 0, 96, 24));
    m_noSummary->setChecked(true);
    // toggled fires both for the radio turning off and for the one turning on; acting only when on
    // runs summaryChosen once per change.
    for (QRadioButton *radio : {m_noSummary, m_total, m_statistics})
        connect(radio, &QRadioButton::toggled, this, [this](bool on) {
            if (on)
                summaryChosen();
        });

    placedLabel(tab, u"统计的列:"_s, QRect(12, 42, 100, 22));
    m_statisticsList = placedControl(new QListWidget(tab), u"统计列表框"_s, QRect(12, 66, 202, 230));
    m_allStatistics = placedControl(new QCheckBox(u"全选"_s, tab), u"统计列全选"_s, QRect(150, 42, 64, 22));
    // The all box ticks or unticks the list as it stands now; rebuildStatisticsList applies it
    // again after each rebuild.
    connect(m_allStatistics, &QCheckBox::clicked, this, [this](bool checked) { checkAll(m_statisticsList, checked); });
    placedLabel(tab, u"保留位数:"_s, QRect(12, 304, 64, 24));
    m_statisticsDecimals = placedControl(new QLineEdit(u"2"_s, tab), u"统计行保留位数"_s, QRect(78, 304, 44, 24));
    m_statisticsSeparators = placedControl(new QCheckBox(u"千分位分隔"_s, tab), u"统计千分符选择框"_s, QRect(12, 334, 120, 24));

    placedLabel(tab, u"颜色:"_s, QRect(240, 42, 60, 22));
    m_defaultColour = placedControl(new QCheckBox(u"默认色"_s, tab), u"默认色"_s, QRect(240, 66, 100, 24));
    m_ownColour = placedControl(new QCheckBox(u"自带配色"_s, tab), u"自配色"_s, QRect(350, 66, 100, 24));
    m_customRows = placedControl(new QCheckBox(u"自定义行"_s, tab), u"自定义行"_s, QRect(240, 106, 100, 24));
    m_rowTitle = colourPicker(tab, u"标题颜色"_s, OwnTitleColour, 240, 134);
    m_rowOdd = colourPicker(tab, u"奇行色"_s, OwnOddColour, 340, 134);
    m_rowEven = colourPicker(tab, u"偶行色"_s, Qt::white, 440, 134);
    m_customColumns = placedControl(new QCheckBox(u"自定义列"_s, tab), u"自定义列"_s, QRect(240, 184, 100, 24));
    m_columnTitle = colourPicker(tab, u"标题颜色1"_s, OwnTitleColour, 240, 212);
    m_columnOdd = colourPicker(tab, u"奇列色"_s, OwnOddColour, 340, 212);
    m_columnEven = colourPicker(tab, u"偶列色"_s, Qt::white, 440, 212);
    m_rowTitle->setText(u"标题色"_s);
    m_columnTitle->setText(u"标题色"_s);
    m_rowOdd->setText(u"奇行色"_s);
    m_rowEven->setText(u"偶行色"_s);
    m_columnOdd->setText(u"奇列色"_s);
    m_columnEven->setText(u"偶列色"_s);
    // clicked comes only from the user, so the setChecked calls inside colourBoxClicked start no
    // further handling. Code that sets a box itself must call colourBoxClicked, as the lines below
    // and loadStored do.
    for (QCheckBox *box : {m_defaultColour, m_ownColour, m_customRows, m_customColumns})
        connect(box, &QCheckBox::clicked, this, [this, box] { colourBoxClicked(box); });
    m_defaultColour->setChecked(true);
    colourBoxClicked(m_defaultColour);
    // Called once so that the statistics controls start disabled, matching the checked no-summary
    // radio.
    summaryChosen();
}

QPushButton *PrintSettingsWindow::colourPicker(QWidget *parent, const QString &name, const QColor &colour, int x, int y)
{
    // The colour is kept as the button's colour property and shown as a 16 x 16 icon; pickerColour
    // reads the property back.
    auto *picker = placedControl(new QPushButton(parent), name, QRect(x, y, 92, 30));
    setPickerColour(picker, colour);
    connect(picker, &QPushButton::clicked, this, [this, picker] {
        // A cancelled dialog returns an invalid colour, which keeps the current one.
        const QColor chosen = QColorDialog::getColor(pickerColour(picker), this, u"选择颜色"_s);
        if (chosen.isValid())
            setPickerColour(picker, chosen);
    });
    return picker;
}

void PrintSettingsWindow::setPickerColour(QPushButton *picker, const QColor &colour)
{
    picker->setProperty("colour", colour);
    QPixmap swatch(16, 16);
    swatch.fill(colour);
    picker->setIcon(QIcon(swatch));
}

QColor PrintSettingsWindow::pickerColour(const QPushButton *picker) const
{
    return picker->property("colour").value<QColor>();
}

// The four boxes act as one group of two kinds. Checking default or own colour unticks the other
// three boxes and disables all six pickers; unticking either one changes nothing, so no box may
// end up checked, which colourTable treats as mode 0. Checking custom rows unticks custom columns,
// default and own, enables the row pickers and disables the column pickers; custom columns does
// the mirror. Unticking either custom box disables its own pickers.
void PrintSettingsWindow::colourBoxClicked(QCheckBox *box)
{
    const QList<QPushButton *> rows = {m_rowTitle, m_rowOdd, m_rowEven};
    const QList<QPushButton *> columns = {m_columnTitle, m_columnOdd, m_columnEven};
    const auto enable = [](const QList<QPushButton *> &pickers, bool on) {
        for (QPushButton *picker : pickers)
            picker->setEnabled(on);
    };
    if (box == m_defaultColour || box == m_ownColour) {
        if (!box->isChecked())
            return;
        for (QCheckBox *other : {m_defaultColour, m_ownColour, m_customRows, m_customColumns})
            if (other != box)
                other->setChecked(false);
        enable(rows, false);
        enable(columns, false);
        return;
    }
    const bool byRows = box == m_customRows;
    if (box->isChecked()) {
        (byRows ? m_customColumns : m_customRows)->setChecked(false);
        m_defaultColour->setChecked(false);
        m_ownColour->setChecked(false);
        enable(byRows ? columns : rows, false);
        enable(byRows ? rows : columns, true);
    } else {
        enable(byRows ? rows : columns, false);
    }
}

void PrintSettingsWindow::summaryChosen()
{
    // Only statistics mode enables the list, its all box and its decimals; the separators box
    // stays enabled in every mode.
    const bool statistics = m_statistics->isChecked();
    m_statisticsList->setEnabled(statistics);
    m_allStatistics->setEnabled(statistics);
    m_statisticsDecimals->setEnabled(statistics);
}

void PrintSettingsWindow::rebuildStatisticsList()
{
    // The list is rebuilt from scratch, so earlier ticks are lost. Ticked columns come first in
    // list order, then formula names in the order they were added, and a checked all box ticks
    // everything again.
    m_statisticsList->clear();
    for (const QString &title : printedTitles())
        addUnchecked(m_statisticsList, title);
    for (const FormulaColumn &formula : m_formulas)
        addUnchecked(m_statisticsList, formula.name);
    if (m_allStatistics->isChecked())
        checkAll(m_statisticsList, true);
}

QStringList PrintSettingsWindow::printedTitles() const
{
    QStringList titles;
    for (int i = 0; i < m_columns->count(); ++i)
        if (m_columns->item(i)->checkState() == Qt::Checked)
            titles << m_columns->item(i)->text();
    return titles;
}

// former is null when a new column is being named, so every match counts; when editing, keeping
// the former name is allowed. Columns count whether they are ticked or not. For example, with a
// column named Qty, an edited formula named Price may keep Price but may not take Qty.
bool PrintSettingsWindow::nameTaken(const QString &name, const QString &former) const
{
    if (!former.isNull() && name == former)
        return false;
    for (int i = 0; i < m_columns->count(); ++i)
        if (m_columns->item(i)->text() == name)
            return true;
    for (const FormulaColumn &formula : m_formulas)
        if (formula.name == name)
            return true;
    return false;
}

void PrintSettingsWindow::addFormulaColumn(const FormulaColumn &column)
{
    // m_formulas and the rows of m_formulaList stay in the same order. The statistics list picks
    // up the new name at its next rebuild, such as when its tab is shown.
    m_formulas << column;
    const int row = m_formulaList->addRow();
    m_formulaList->setCellText(row, 0, column.name);
    m_formulaList->setCellText(row, 1, column.formula);
}

int PrintSettingsWindow::selectedFormulaRow() const
{
    return m_formulaList->selectedRow();
}

void PrintSettingsWindow::changeSelectedFormulaColumn(const FormulaColumn &column)
{
    const int row = selectedFormulaRow();
    if (row < 0)
        return;
    // The row's old name finds the formula to replace, and the first formula with that name is
    // changed. The row and the statistics list then follow, and the list loses its ticks.
    const QString selectedName = m_formulaList->cellText(row, 0);
    for (FormulaColumn &formula : m_formulas)
        if (formula.name == selectedName) {
            formula = column;
            break;
        }
    m_formulaList->setCellText(row, 0, column.name);
    m_formulaList->setCellText(row, 1, column.formula);
    rebuildStatisticsList();
}

void PrintSettingsWindow::openFormulaWindow()
{
    auto *window = new FormulaWindow(m_context, *this);
    window->open();
}

void PrintSettingsWindow::editSelectedFormula()
{
    const int row = selectedFormulaRow();
    if (row < 0)
        return;
    // The editor starts from the selected row's name and formula; nothing opens when no row is
    // selected.
    auto *window = new EditFormulaWindow(
        m_context, *this, FormulaColumn{m_formulaList->cellText(row, 0), m_formulaList->cellText(row, 1)});
    window->open();
}

void PrintSettingsWindow::deleteSelectedFormula()
{
    const int row = selectedFormulaRow();
    if (row < 0) {
        m_context.interaction().message(u"提示"_s, u"没有选择任何要删除的列名！"_s, Icon::Information);
        return;
    }
    const QString name = m_formulaList->cellText(row, 0);
    // Walking backwards keeps takeItem from shifting items not yet visited. Each statistics item
    // with that name is deleted, then the first formula with that name, then its row.
    for (int i = m_statisticsList->count() - 1; i >= 0; --i)
        if (m_statisticsList->item(i)->text() == name)
            delete m_statisticsList->takeItem(i);
    for (qsizetype i = 0; i < m_formulas.size(); ++i)
        if (m_formulas[i].name == name) {
            m_formulas.removeAt(i);
            break;
        }
    m_formulaList->deleteRow(row);
}

void PrintSettingsWindow::setTexts(const QString &title, const QString &header, const QString &footer,
                                   const QString &remark)
{
    m_title->setText(title);
    m_header->setText(header);
    m_footer->setText(footer);
    m_remark->setPlainText(remark);
}

void PrintSettingsWindow::setTitleFont(const QFont &font, const QColor &colour)
{
    m_titleFont = font;
    m_titleColour = colour;
}

// A cancelled dialog keeps the current font; the title colour changes only through setTitleFont.
void PrintSettingsWindow::chooseTitleFont()
{
    bool ok = false;
    const QFont font = QFontDialog::getFont(&ok, m_titleFont, this, u"选择字体"_s);
    if (ok)
        m_titleFont = font;
}

void PrintSettingsWindow::loadStored(const StoredPrintSettings &stored)
{
    m_title->setText(stored.title);
    m_header->setText(stored.header);
    m_footer->setText(stored.footer);
    m_remark->setPlainText(stored.remark);
    // An out-of-range stored index picks the nearest item, so 7 selects the last item and -1 the
    // first.
    m_pageNumber->setCurrentIndex(std::clamp(stored.pageNumberAt, 0, 3));
    m_paper->setCurrentIndex(std::clamp(stored.paper, 0, 3));
    m_fontSize->setText(stored.fontSize);
    m_rowsPerPage->setText(stored.rowsPerPage);
    m_sequence->setChecked(stored.sequence);
    (stored.orientation != 0 ? m_landscape : m_portrait)->setChecked(true);
    m_centre->setChecked(stored.centre);
    // When more than one was stored, default colour wins over own colour and custom rows over
    // custom columns. colourBoxClicked is called by hand because setChecked emits no clicked.
    m_defaultColour->setChecked(false);
    if (stored.defaultColour) {
        m_defaultColour->setChecked(true);
        colourBoxClicked(m_defaultColour);
    } else if (stored.ownColour) {
        m_ownColour->setChecked(true);
        colourBoxClicked(m_ownColour);
    }
    if (stored.customRows) {
        m_customRows->setChecked(true);
        colourBoxClicked(m_customRows);
    } else if (stored.customColumns) {
        m_customColumns->setChecked(true);
        colourBoxClicked(m_customColumns);
    }
    // The picker colours are restored whether or not their boxes enable them.
    setPickerColour(m_rowTitle, stored.rowTitle);
    setPickerColour(m_rowOdd, stored.rowOdd);
    setPickerColour(m_rowEven, stored.rowEven);
    setPickerColour(m_columnTitle, stored.columnTitle);
    setPickerColour(m_columnOdd, stored.columnOdd);
    setPickerColour(m_columnEven, stored.columnEven);
}

// Mirrors loadStored field by field; the column ticks, formulas, line type and summary are not
// part of it.
StoredPrintSettings PrintSettingsWindow::storedFromControls() const
{
    StoredPrintSettings s;
    s.title = m_title->text();
    s.header = m_header->text();
    s.footer = m_footer->text();
    s.remark = m_remark->toPlainText();
    s.pageNumberAt = m_pageNumber->currentIndex();
    s.paper = m_paper->currentIndex();
    s.fontSize = m_fontSize->text();
    s.rowsPerPage = m_rowsPerPage->text();
    s.sequence = m_sequence->isChecked();
    s.orientation = m_landscape->isChecked() ? 1 : 0;
    s.centre = m_centre->isChecked();
    s.defaultColour = m_defaultColour->isChecked();
    s.ownColour = m_ownColour->isChecked();
    s.customRows = m_customRows->isChecked();
    s.customColumns = m_customColumns->isChecked();
    s.rowTitle = pickerColour(m_rowTitle);
    s.rowOdd = pickerColour(m_rowOdd);
    s.rowEven = pickerColour(m_rowEven);
    s.columnTitle = pickerColour(m_columnTitle);
    s.columnOdd = pickerColour(m_columnOdd);
    s.columnEven = pickerColour(m_columnEven);
    return s;
}

// The first checked box in this order decides the mode: 0 for default, 1 for own with the fixed
// built-in colours, 2 for custom rows and 3 for custom columns. With no box checked it falls back
// to 0. Modes 0 and 1 carry no even colour.
PrintColours PrintSettingsWindow::colourTable() const
{
    if (m_defaultColour->isChecked())
        return {0, {}, {}, {}};
    if (m_ownColour->isChecked())
        return {1, OwnTitleColour, OwnOddColour, {}};
    if (m_customRows->isChecked())
        return {2, pickerColour(m_rowTitle), pickerColour(m_rowOdd), pickerColour(m_rowEven)};
    if (m_customColumns->isChecked())
        return {3, pickerColour(m_columnTitle), pickerColour(m_columnOdd), pickerColour(m_columnEven)};
    return {0, {}, {}, {}};
}

// tab is the index of the tab to show, and focus is an optional control on it; the message comes
// first so that the user sees the reason.
void PrintSettingsWindow::refuse(const QString &title, const QString &text, bool error, int tab, QWidget *focus)
{
    m_context.interaction().message(title, text, error ? Icon::Critical : Icon::Information);
    m_tabs->setCurrentIndex(tab);
    if (focus)
        focus->setFocus();
}

void PrintSettingsWindow::preview()
{
    // The input is checked before anything is stored; refusal->focus names the control, which is
    // looked up among this window's children by object name.
    const QStringList headerParts = splitParts(m_header->text());
    const QStringList footerParts = splitParts(m_footer->text());
    if (const auto refusal =
            checkPrintInput(m_statisticsDecimals->text(), m_formulaDecimals->text(), headerParts, footerParts)) {
        refuse(refusal->title, refusal->text, false, refusal->tab, findChild<QWidget *>(refusal->focus));
        return;
    }
    std::unique_ptr<QSettings> store = userPrintSettingsStore();
    // The settings are stored, or marked unused when the keep box is unticked, before the column
    // and statistics checks below, so those refusals still leave the store written.
    storePrintSettings(*store, m_keep->isChecked() ? std::optional(storedFromControls()) : std::nullopt);

    PrintSettings settings;
    // Columns are passed on as indexes into the source list.
    for (int i = 0; i < m_columns->count(); ++i)
        if (m_columns->item(i)->checkState() == Qt::Checked)
            settings.columns << i;
    if (settings.columns.isEmpty()) {
        refuse(u"错误"_s, u"没有选择要进行打印的列！"_s, true, 1);
        return;
    }
    // 0 remains only when no line radio is checked; otherwise radio i gives type i + 1.
    settings.lineType = 0;
    for (int i = 0; i < m_lineTypes.size(); ++i)
        if (m_lineTypes[i]->isChecked())
            settings.lineType = i + 1;
    // A negative count becomes 0; for example, -5 gives 0.
    settings.rowsPerPage = std::max<int>(0, static_cast<int>(text::wholeOf(m_rowsPerPage->text())));
    settings.colours = colourTable();
    settings.summary = m_statistics->isChecked() ? SummaryMode::Statistics
                       : m_total->isChecked()    ? SummaryMode::Total
                                                 : SummaryMode::None;
    if (settings.summary == SummaryMode::Statistics) {
        for (int i = 0; i < m_statisticsList->count(); ++i)
            if (m_statisticsList->item(i)->checkState() == Qt::Checked)
                settings.statisticsTitles << m_statisticsList->item(i)->text();
        if (settings.statisticsTitles.isEmpty()) {
            refuse(u"错误"_s, u"没有选择要进行统计的列！"_s, true, 2);
            return;
        }
    }
    // A font without a point size falls back to 9 points; a 10 point list gives 33.
    const double listFont =
        (m_source && m_source->font().pointSizeF() > 0 ? m_source->font().pointSizeF() : 9) * PointsToGrid;
    const double typed = text::toNumber(m_fontSize->text());
    // A size that is no number would print nothing readable; the list's own size serves then.
    settings.fontSize = typed > 0 ? typed : listFont;
    settings.pageNumberAt = m_pageNumber->currentIndex();
    settings.titleFont.face = m_titleFont.family();
    settings.titleFont.colour = m_titleColour;
    settings.titleFont.bold = m_titleFont.bold();
    // The title font gets the same conversion, with 16 points when it has no point size; 16 gives
    // 52.8.
    settings.titleFont.size = (m_titleFont.pointSizeF() > 0 ? m_titleFont.pointSizeF() : 16) * PointsToGrid;
    settings.sequence = m_sequence->isChecked();
    settings.orientation = m_landscape->isChecked() ? 1 : 0;
    settings.formulas = m_formulas;
    settings.formulaDecimals = static_cast<int>(text::wholeOf(m_formulaDecimals->text()));
    settings.formulaSeparators = m_formulaSeparators->isChecked();
    settings.statisticsDecimals = static_cast<int>(text::wholeOf(m_statisticsDecimals->text()));
    settings.statisticsSeparators = m_statisticsSeparators->isChecked();
    settings.centre = m_centre->isChecked();
    settings.title = m_title->text();
    settings.paper = m_paper->currentIndex();
    settings.remark = m_remark->toPlainText();
    settings.headerParts = headerParts;
    settings.footerParts = footerParts;
    build(settings);
}

void PrintSettingsWindow::build(const PrintSettings &settings)
{
    // The window is hidden first so that only the progress window shows while the grid is laid
    // out; with no source list, the window closes instead.
    hide();
    if (!m_source) {
        m_context.interaction().message(u"提示"_s, u"要打印的列表已经关闭，不能预览"_s, Icon::Information);
        close();
        return;
    }
    // A progress window left over from an earlier call is deleted later, before a new one replaces
    // it.
    if (m_progress)
        m_progress->deleteLater();
    m_progress = new PreviewProgressWindow;
    m_progress->setAttribute(Qt::WA_DeleteOnClose);
    m_progress->show();
    BuiltGrid built;
    // Laid out across the paper when that keeps a wide table readable.
    PrintSettings laidOut = settings;
    {
        // The wait cursor ends with this scope, before any message is shown.
        ui::WaitCursor wait;
        built = buildReadablePrintGrid(printSourceOf(*m_source), laidOut);
    }
    for (const PrintNote &note : built.notes)
        m_context.interaction().message(note.title, note.text, Icon::Information);
    bool shrink = false;
    // A grid wider than the paper asks first. Declining closes the progress window and shows this
    // window again on the basic tab, where the paper is chosen; accepting shrinks the page.
    if (!built.fitsPage) {
        m_progress->hide();
        if (!m_context.interaction().question(
                u"询问"_s, u"列宽超过了设定纸张的宽度，确定将进行缩放打印，取消重新设置合适的纸张！"_s)) {
            m_progress->close();
            show();
            m_tabs->setCurrentIndex(0);
            return;
        }
        shrink = true;
    }
    // laidOut, not the original settings, drives the page settings, so any change made to it while
    // building is kept.
    applyPageSettings(built.grid, laidOut, built.width, shrink);
    m_progress->setGrid(std::move(built.grid));
    PreviewProgressWindow *progress = m_progress;
    // The progress window lives on without this window and closes with the preview.
    progress->setParent(nullptr);
    // m_progress is cleared so that this window keeps no pointer to the progress window. The local
    // pointer opens the preview after close() has been called.
    m_progress = nullptr;
    close();
    progress->openPreview();
}

PrintSettingsWindow *openPrintSettings(const app::WindowContext &context, QWidget *sourceWindow, ui::ReportList *list,
                                       const QString &title, const QString &header, const QString &footer,
                                       const QString &remark, PrintedColumns ticked)
{
    // Returns nullptr and opens nothing while a preview is on top or when there is no list.
    if (previewShowing() || !list)
        return nullptr;
    // sourceWindow becomes the parent, while the Qt::Window flag keeps this a window of its own.
    auto *window = new PrintSettingsWindow(context, list, sourceWindow);
    window->setTexts(title, header, footer, remark);
    // The shown columns are ticked after construction, which also rebuilds the statistics list.
    if (ticked == PrintedColumns::ShownTicked)
        window->tickShownColumns();
    window->show();
    return window;
}

}  // namespace varnok::output
