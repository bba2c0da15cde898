#pragma once

#include "output/printgrid.h"

#include <QString>
#include <QWidget>
#include <memory>

class QPainter;
class QPrinter;
class QPrintPreviewDialog;

namespace varnok::output {

// Sets the printer's paper and orientation from the grid; the grid draws its own margins.
void preparePrinter(QPrinter &printer, const PrintGrid &grid);

// Paints every page of the grid on the printer: the header rows on top of each page, the page
// number where the settings put it.
void paintPrintGrid(const PrintGrid &grid, QPrinter &printer);

// Writes the grid as a PDF file; false when the file cannot be written.
bool printGridToPdf(const PrintGrid &grid, const QString &path);

// The small window shown while a printout is prepared. It owns the grid until the preview it
// opened is closed, then closes itself.
class PreviewProgressWindow : public QWidget {
    Q_OBJECT
public:
    explicit PreviewProgressWindow(QWidget *parent = nullptr);
    ~PreviewProgressWindow() override;

    void setGrid(PrintGrid grid);
    const PrintGrid *grid() const { return m_grid.get(); }

    // Hides this window and opens the preview "打印预览" on the grid, not modal; closing the
    // preview closes this window.
    QPrintPreviewDialog *openPreview();
    QPrintPreviewDialog *preview() const { return m_preview; }

private:
    std::shared_ptr<PrintGrid> m_grid;
    QPrintPreviewDialog *m_preview = nullptr;
};

}  // namespace varnok::output
