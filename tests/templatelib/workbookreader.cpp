#include "tests/templatelib/workbookreader.h"

#include <QFile>

namespace varnok::test {

Workbook::Workbook(const QByteArray &bytes)
{
    m_dir.emplace();
    if (!m_dir->isValid())
        return;
    const QString path = m_dir->filePath(QStringLiteral("workbook.xls"));
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
        return;
    file.close();
    open(path);
}

Workbook Workbook::fromFile(const QString &path)
{
    Workbook workbook;
    workbook.open(path);
    return workbook;
}

Workbook::Workbook(Workbook &&other) noexcept : m_dir(std::move(other.m_dir)), m_handle(other.m_handle)
{
    other.m_handle = nullptr;
}

Workbook::~Workbook()
{
    if (m_handle != nullptr)
        freexl_close(m_handle);
}

void Workbook::open(const QString &path)
{
    if (freexl_open(QFile::encodeName(path).constData(), &m_handle) != FREEXL_OK)
        m_handle = nullptr;
}

unsigned Workbook::info(unsigned short what) const
{
    unsigned value = 0;
    return freexl_get_info(m_handle, what, &value) == FREEXL_OK ? value : 0;
}

QStringList Workbook::sheetNames() const
{
    QStringList names;
    for (unsigned short i = 0; i < info(FREEXL_BIFF_SHEET_COUNT); ++i) {
        const char *name = nullptr;
        names.append(freexl_get_worksheet_name(m_handle, i, &name) == FREEXL_OK ? QString::fromUtf8(name)
                                                                                : QStringLiteral("?"));
    }
    return names;
}

bool Workbook::selectSheet(unsigned short index)
{
    return freexl_select_active_worksheet(m_handle, index) == FREEXL_OK;
}

std::optional<FreeXL_CellValue> Workbook::cell(const QString &reference) const
{
    const unsigned short column = static_cast<unsigned short>(reference.at(0).toUpper().unicode() - 'A');
    const unsigned row = reference.mid(1).toUInt() - 1;
    FreeXL_CellValue value;
    if (freexl_get_cell_value(m_handle, row, column, &value) != FREEXL_OK)
        return std::nullopt;
    return value;
}

QString Workbook::text(const QString &reference) const
{
    const auto value = cell(reference);
    if (!value || (value->type != FREEXL_CELL_TEXT && value->type != FREEXL_CELL_SST_TEXT))
        return QStringLiteral("<no text>");
    return QString::fromUtf8(value->value.text_value);
}

}  // namespace varnok::test
