#pragma once

#include "output/printgrid.h"

#include <QString>
#include <QWidget>
#include <functional>
#include <memory>

class QLabel;
class QPaintDevice;
class QPainter;
class QPrinter;
class QPrintPreviewDialog;

namespace varnok::output {

// Sets the printer's paper and orientation from the grid; the grid draws its own margins.
void preparePrinter(QPrinter &printer, const PrintGrid &grid);

// Paints every page of the grid on the printer: the header rows on top of each page, the page
// number where the settings put it. A table wider than the page at its smallest readable scale
// goes on over further pages across.
void paintPrintGrid(const PrintGrid &grid, QPrinter &printer);
// The same on any device at its resolution, newPage called before each page after the first.
void paintPrintPages(const PrintGrid &grid, QPaintDevice &device, const std::function<void()> &newPage);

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

    // Opens the preview "打印预览" on the grid, not modal, as soon as the printer is found; until
    // then this window says it is looking for the printer, then it hides. Closing the preview
    // closes this window.
    void openPreview();
    // The preview, once open.
    QPrintPreviewDialog *preview() const { return m_preview; }

private:
    void showPreview(QPrinter *printer);

    std::shared_ptr<PrintGrid> m_grid;
    QPrintPreviewDialog *m_preview = nullptr;
    QLabel *m_label = nullptr;
};

}  // namespace varnok::output
