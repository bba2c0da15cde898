#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include <freexl.h>

#include <optional>

namespace varnok::test {

// An Excel 97 workbook read back with FreeXL, as a spreadsheet program would open it: sheet names,
// cell texts and cell types.
class Workbook {
public:
    // From bytes (written to a file of its own first) or from a file.
    explicit Workbook(const QByteArray &bytes);
    static Workbook fromFile(const QString &path);
    ~Workbook();
    Workbook(Workbook &&other) noexcept;
    Workbook(const Workbook &) = delete;
    Workbook &operator=(const Workbook &) = delete;
    Workbook &operator=(Workbook &&) = delete;

    bool isOpen() const { return m_handle != nullptr; }
    unsigned info(unsigned short what) const;
    QStringList sheetNames() const;
    bool selectSheet(unsigned short index);
    // The cell at an A1-style reference of the selected sheet.
    std::optional<FreeXL_CellValue> cell(const QString &reference) const;
    // Its text, "<no text>" for a cell that holds none (a number, a formula, nothing).
    QString text(const QString &reference) const;

private:
    Workbook() = default;
    void open(const QString &path);

    std::optional<QTemporaryDir> m_dir;
    const void *m_handle = nullptr;
};

}  // namespace varnok::test
