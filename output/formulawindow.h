#pragma once

#include "app/windowcontext.h"
#include "output/formulacolumns.h"

#include <QDialog>

class QComboBox;
class QLineEdit;

namespace varnok::output {

class PrintSettingsWindow;

// The two lines of help beside a formula.
QString formulaHelpText();

// "公式设置": adds a formula column to the print settings. Modal over them.
class FormulaWindow : public QDialog {
    Q_OBJECT
public:
    FormulaWindow(const app::WindowContext &context, PrintSettingsWindow &settings);

public slots:
    void confirm();

protected:
    // The checks of both windows; former is the edited column's name, null when adding.
    bool acceptable(const QString &former);
    virtual void apply(const FormulaColumn &column);

    app::WindowContext m_context;
    PrintSettingsWindow &m_settings;
    QLineEdit *m_name = nullptr;
    QComboBox *m_columns = nullptr;
    QLineEdit *m_formula = nullptr;
    QString m_former;  // the edited column's name; null when adding
};

// "修改公式设置": changes the formula column chosen in the print settings.
class EditFormulaWindow : public FormulaWindow {
    Q_OBJECT
public:
    EditFormulaWindow(const app::WindowContext &context, PrintSettingsWindow &settings, const FormulaColumn &column);

protected:
    void apply(const FormulaColumn &column) override;
};

}  // namespace varnok::output
