#pragma once

#include "app/windowcontext.h"
#include "output/formulacolumns.h"
#include "output/printgridbuilder.h"
#include "output/printrenderer.h"
#include "output/printsettingsstore.h"

#include <QFont>
#include <QPointer>
#include <QWidget>

class QCheckBox;
class QComboBox;
class QLineEdit;
class QListWidget;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QTabWidget;

namespace varnok::ui {
class ReportList;
}

namespace varnok::output {

// The print settings of one list: columns, formula columns, title, header and footer, paper,
// lines, colours and a summary row; "打印预览" builds the printout and opens the preview.
class PrintSettingsWindow : public QWidget {
    Q_OBJECT
public:
    PrintSettingsWindow(const app::WindowContext &context, ui::ReportList *source, QWidget *parent = nullptr);
    ~PrintSettingsWindow() override;

    // Ticks every column the list shows (and offers them for statistics), as "全选" does for all.
    void tickShownColumns();
    // The caller's texts, replacing the loaded ones.
    void setTexts(const QString &title, const QString &header, const QString &footer, const QString &remark);

    const QList<FormulaColumn> &formulaColumns() const { return m_formulas; }
    // Titles of the checked items of the printed-column list, in order.
    QStringList printedTitles() const;
    // Whether name is taken by a list column (checked or not) or a formula column; former is the
    // edited column's own name, which it may keep.
    bool nameTaken(const QString &name, const QString &former = QString()) const;
    void addFormulaColumn(const FormulaColumn &column);
    // Gives the selected formula column a new name and formula.
    void changeSelectedFormulaColumn(const FormulaColumn &column);
    // The selected formula column's row in the list; -1 when none.
    int selectedFormulaRow() const;

    void setTitleFont(const QFont &font, const QColor &colour);
    PreviewProgressWindow *progressWindow() const { return m_progress; }

public slots:
    void preview();
    void openFormulaWindow();
    void editSelectedFormula();
    void deleteSelectedFormula();
    void rebuildStatisticsList();

private:
    void buildBasicTab(QWidget *tab);
    void buildColumnsTab(QWidget *tab);
    void buildStatisticsTab(QWidget *tab);
    void loadStored(const StoredPrintSettings &stored);
    StoredPrintSettings storedFromControls() const;
    void colourBoxClicked(QCheckBox *box);
    void summaryChosen();
    void refuse(const QString &title, const QString &text, bool error, int tab, QWidget *focus = nullptr);
    PrintColours colourTable() const;
    void build(const PrintSettings &settings);
    void chooseTitleFont();
    QPushButton *colourPicker(QWidget *parent, const QString &name, const QColor &colour, int x, int y);
    void setPickerColour(QPushButton *picker, const QColor &colour);
    QColor pickerColour(const QPushButton *picker) const;

    app::WindowContext m_context;
    QPointer<ui::ReportList> m_source;
    QList<FormulaColumn> m_formulas;
    QFont m_titleFont;
    QColor m_titleColour = Qt::black;
    QPointer<PreviewProgressWindow> m_progress;

    QTabWidget *m_tabs = nullptr;
    QLineEdit *m_title = nullptr, *m_header = nullptr, *m_footer = nullptr;
    QPlainTextEdit *m_remark = nullptr;
    QComboBox *m_paper = nullptr, *m_pageNumber = nullptr;
    QRadioButton *m_portrait = nullptr, *m_landscape = nullptr;
    QList<QRadioButton *> m_lineTypes;
    QLineEdit *m_rowsPerPage = nullptr, *m_fontSize = nullptr;
    QCheckBox *m_centre = nullptr;

    QListWidget *m_columns = nullptr;
    QCheckBox *m_allColumns = nullptr, *m_sequence = nullptr;
    ui::ReportList *m_formulaList = nullptr;
    QLineEdit *m_formulaDecimals = nullptr;
    QCheckBox *m_formulaSeparators = nullptr;

    QRadioButton *m_noSummary = nullptr, *m_total = nullptr, *m_statistics = nullptr;
    QListWidget *m_statisticsList = nullptr;
    QCheckBox *m_allStatistics = nullptr;
    QLineEdit *m_statisticsDecimals = nullptr;
    QCheckBox *m_statisticsSeparators = nullptr;
    QCheckBox *m_defaultColour = nullptr, *m_ownColour = nullptr, *m_customRows = nullptr, *m_customColumns = nullptr;
    QPushButton *m_rowTitle = nullptr, *m_rowOdd = nullptr, *m_rowEven = nullptr;
    QPushButton *m_columnTitle = nullptr, *m_columnOdd = nullptr, *m_columnEven = nullptr;
    QCheckBox *m_keep = nullptr;
};

// Which of the list's columns start ticked for printing.
enum class PrintedColumns { NoneTicked, ShownTicked };

// Opens the print settings for list, over sourceWindow, with the caller's four texts; nothing
// while a print preview is on top (then nullptr).
PrintSettingsWindow *openPrintSettings(const app::WindowContext &context, QWidget *sourceWindow, ui::ReportList *list,
                                       const QString &title, const QString &header, const QString &footer,
                                       const QString &remark, PrintedColumns ticked = PrintedColumns::NoneTicked);

}  // namespace varnok::output
