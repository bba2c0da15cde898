// The spreadsheet plug-in: drives LibreOffice Calc through UNO. Loaded at run time, so the program
// starts where the office suite is missing.
#include "output/calcengine.h"

#include <com/sun/star/awt/FontSlant.hpp>
#include <com/sun/star/awt/Size.hpp>
#include <com/sun/star/lang/Locale.hpp>
#include <com/sun/star/util/XNumberFormats.hpp>
#include <com/sun/star/util/XNumberFormatsSupplier.hpp>
#include <com/sun/star/awt/FontStrikeout.hpp>
#include <com/sun/star/awt/FontUnderline.hpp>
#include <com/sun/star/awt/FontWeight.hpp>
#include <com/sun/star/beans/PropertyValue.hpp>
#include <com/sun/star/beans/XPropertySet.hpp>
#include <com/sun/star/bridge/UnoUrlResolver.hpp>
#include <com/sun/star/bridge/XUnoUrlResolver.hpp>
#include <com/sun/star/container/XIndexAccess.hpp>
#include <com/sun/star/container/XNameAccess.hpp>
#include <com/sun/star/frame/Desktop.hpp>
#include <com/sun/star/frame/XComponentLoader.hpp>
#include <com/sun/star/frame/XController.hpp>
#include <com/sun/star/frame/XDesktop2.hpp>
#include <com/sun/star/frame/XModel.hpp>
#include <com/sun/star/frame/XStorable.hpp>
#include <com/sun/star/sheet/XCellRangeAddressable.hpp>
#include <com/sun/star/sheet/XCellRangeMovement.hpp>
#include <com/sun/star/sheet/XSpreadsheet.hpp>
#include <com/sun/star/sheet/XSpreadsheetDocument.hpp>
#include <com/sun/star/sheet/XSheetCellCursor.hpp>
#include <com/sun/star/sheet/XSpreadsheetView.hpp>
#include <com/sun/star/sheet/XSpreadsheets.hpp>
#include <com/sun/star/table/BorderLine2.hpp>
#include <com/sun/star/table/TableBorder2.hpp>
#include <com/sun/star/container/XNamed.hpp>
#include <com/sun/star/sheet/XUsedAreaCursor.hpp>
#include <com/sun/star/table/CellContentType.hpp>
#include <com/sun/star/style/XStyleFamiliesSupplier.hpp>
#include <com/sun/star/table/XCell.hpp>
#include <com/sun/star/table/XCellRange.hpp>
#include <com/sun/star/table/XColumnRowRange.hpp>
#include <com/sun/star/table/XTableRows.hpp>
#include <com/sun/star/text/XText.hpp>
#include <com/sun/star/uno/XComponentContext.hpp>
#include <com/sun/star/util/XCloseable.hpp>
#include <cppuhelper/bootstrap.hxx>
#include <rtl/bootstrap.hxx>

#include <algorithm>
#include <exception>
#include <vector>

namespace {

using namespace com::sun::star;
using rtl::OUString;
using uno::Reference;
using uno::UNO_QUERY_THROW;

OUString fromUtf8(const std::string &text)
{
    return OUString(text.data(), static_cast<sal_Int32>(text.size()), RTL_TEXTENCODING_UTF8);
}

std::string toUtf8(const OUString &text)
{
    return rtl::OUStringToOString(text, RTL_TEXTENCODING_UTF8).getStr();
}

beans::PropertyValue property(const char *name, const uno::Any &value)
{
    beans::PropertyValue p;
    p.Name = OUString::createFromAscii(name);
    p.Value = value;
    return p;
}

class UnoCalcEngine final : public varnok::output::CalcEngine {
public:
    bool connect(const std::string &pipeName) override
    {
        return attempt([&] {
            if (!m_local.is()) {
                // Without it the desktop crashes in the bridge.
                rtl::Bootstrap::set(OUString("URE_BOOTSTRAP"),
                                    OUString("vnd.sun.star.pathname:/usr/lib/libreoffice/program/fundamentalrc"));
                m_local = cppu::defaultBootstrap_InitialComponentContext();
            }
            const Reference<bridge::XUnoUrlResolver> resolver = bridge::UnoUrlResolver::create(m_local);
            const Reference<uno::XComponentContext> remote(
                resolver->resolve(OUString("uno:pipe,name=") + fromUtf8(pipeName) +
                                  OUString(";urp;StarOffice.ComponentContext")),
                UNO_QUERY_THROW);
            m_desktop = frame::Desktop::create(remote);
        });
    }

    bool openWorkbook(const std::string &fileUrl) override
    {
        return attempt([&] {
            uno::Sequence<beans::PropertyValue> arguments(2);
            arguments[0] = property("Hidden", uno::Any(true));
            arguments[1] = property("FilterName", uno::Any(OUString("MS Excel 97")));
            m_document = Reference<lang::XComponent>(
                m_desktop->loadComponentFromURL(fromUtf8(fileUrl), OUString("_blank"), 0, arguments), UNO_QUERY_THROW);
            const Reference<frame::XModel> model(m_document, UNO_QUERY_THROW);
            const Reference<sheet::XSpreadsheetView> view(model->getCurrentController(), uno::UNO_QUERY);
            if (view.is()) {
                m_sheet = view->getActiveSheet();
            } else {
                const Reference<sheet::XSpreadsheetDocument> workbook(m_document, UNO_QUERY_THROW);
                const Reference<container::XIndexAccess> sheets(workbook->getSheets(), UNO_QUERY_THROW);
                m_sheet = Reference<sheet::XSpreadsheet>(sheets->getByIndex(0), UNO_QUERY_THROW);
            }
        });
    }

    bool newWorkbook(const std::string &fileUrl) override
    {
        return attempt([&] {
            uno::Sequence<beans::PropertyValue> hidden(1);
            hidden[0] = property("Hidden", uno::Any(true));
            m_document = Reference<lang::XComponent>(
                m_desktop->loadComponentFromURL(OUString("private:factory/scalc"), OUString("_blank"), 0, hidden),
                UNO_QUERY_THROW);
            // Stored where it belongs from the start, so that save() writes it there in this format.
            uno::Sequence<beans::PropertyValue> format(2);
            format[0] = property("FilterName", uno::Any(OUString("MS Excel 97")));
            format[1] = property("Overwrite", uno::Any(true));
            Reference<frame::XStorable>(m_document, UNO_QUERY_THROW)->storeAsURL(fromUtf8(fileUrl), format);
            const Reference<sheet::XSpreadsheetDocument> workbook(m_document, UNO_QUERY_THROW);
            const Reference<container::XIndexAccess> sheets(workbook->getSheets(), UNO_QUERY_THROW);
            m_sheet = Reference<sheet::XSpreadsheet>(sheets->getByIndex(0), UNO_QUERY_THROW);
        });
    }

    bool useSheet(int index, const std::string &name) override
    {
        return attempt([&] {
            const Reference<sheet::XSpreadsheetDocument> workbook(m_document, UNO_QUERY_THROW);
            const Reference<sheet::XSpreadsheets> named = workbook->getSheets();
            const Reference<container::XIndexAccess> sheets(named, UNO_QUERY_THROW);
            if (index >= sheets->getCount())
                named->insertNewByName(fromUtf8(name), static_cast<sal_Int16>(sheets->getCount()));
            m_sheet = Reference<sheet::XSpreadsheet>(sheets->getByIndex(index), UNO_QUERY_THROW);
            Reference<container::XNamed>(m_sheet, UNO_QUERY_THROW)->setName(fromUtf8(name));
        });
    }

    bool drawGrid(const std::string &cells) override
    {
        return attempt([&] {
            table::BorderLine2 line;
            line.OuterLineWidth = 35;  // 1/100 mm: what Excel calls a thin line
            line.LineWidth = 35;
            table::TableBorder2 border;
            border.TopLine = border.BottomLine = border.LeftLine = border.RightLine = line;
            border.HorizontalLine = border.VerticalLine = line;
            border.IsTopLineValid = border.IsBottomLineValid = border.IsLeftLineValid = true;
            border.IsRightLineValid = border.IsHorizontalLineValid = border.IsVerticalLineValid = true;
            Reference<beans::XPropertySet>(range(cells), UNO_QUERY_THROW)
                ->setPropertyValue(OUString("TableBorder2"), uno::Any(border));
        });
    }

    bool setCellText(const std::string &cell, const std::string &utf8Text) override
    {
        return attempt([&] {
            const Reference<table::XCell> target = range(cell)->getCellByPosition(0, 0);
            Reference<text::XText>(target, UNO_QUERY_THROW)->setString(fromUtf8(utf8Text));
        });
    }

    bool setCellNumber(const std::string &cell, double value) override
    {
        return attempt([&] { range(cell)->getCellByPosition(0, 0)->setValue(value); });
    }

    bool widenColumns(const std::string &cells, int width) override
    {
        return attempt([&] {
            const Reference<container::XIndexAccess> columns(
                Reference<table::XColumnRowRange>(range(cells), UNO_QUERY_THROW)->getColumns(), UNO_QUERY_THROW);
            sal_Int32 total = 0;
            for (sal_Int32 i = 0; i < columns->getCount(); ++i) {
                sal_Int32 one = 0;
                Reference<beans::XPropertySet>(columns->getByIndex(i), UNO_QUERY_THROW)
                    ->getPropertyValue(OUString("Width")) >>= one;
                total += one;
            }
            if (total >= width || columns->getCount() == 0)
                return;
            const Reference<beans::XPropertySet> first(columns->getByIndex(0), UNO_QUERY_THROW);
            sal_Int32 own = 0;
            first->getPropertyValue(OUString("Width")) >>= own;
            first->setPropertyValue(OUString("Width"), uno::Any(sal_Int32(own + width - total)));
        });
    }

    bool growRows(const std::string &cells) override
    {
        return attempt([&] {
            const table::CellRangeAddress area =
                Reference<sheet::XCellRangeAddressable>(range(cells), UNO_QUERY_THROW)->getRangeAddress();
            const Reference<table::XTableRows> rows =
                Reference<table::XColumnRowRange>(m_sheet, UNO_QUERY_THROW)->getRows();
            for (sal_Int32 row = area.StartRow; row <= area.EndRow; ++row) {
                const Reference<beans::XPropertySet> line(rows->getByIndex(row), UNO_QUERY_THROW);
                sal_Int32 before = 0, fitted = 0;
                line->getPropertyValue(OUString("Height")) >>= before;
                line->setPropertyValue(OUString("OptimalHeight"), uno::Any(true));
                line->getPropertyValue(OUString("Height")) >>= fitted;
                if (fitted < before)
                    line->setPropertyValue(OUString("Height"), uno::Any(before));
            }
        });
    }

    bool autoFit(const std::string &cells, bool columns) override
    {
        return attempt([&] {
            const Reference<table::XCellRange> fitted = range(cells);
            const Reference<table::XColumnRowRange> lines(fitted, UNO_QUERY_THROW);
            if (!columns) {
                Reference<beans::XPropertySet>(lines->getRows(), UNO_QUERY_THROW)
                    ->setPropertyValue(OUString("OptimalHeight"), uno::Any(true));
                return;
            }
            // Calc fits whole columns; the range's own cells are what count, as in Excel: the
            // texts above and below it (a date line, the signatures) are set aside meanwhile.
            const table::CellRangeAddress area =
                Reference<sheet::XCellRangeAddressable>(fitted, UNO_QUERY_THROW)->getRangeAddress();
            std::vector<std::pair<Reference<table::XCell>, OUString>> aside;
            const sal_Int32 lastRow = std::max(area.EndRow, usedLastRow());
            for (sal_Int32 row = 0; row <= lastRow; ++row) {
                if (row >= area.StartRow && row <= area.EndRow)
                    continue;
                for (sal_Int32 column = area.StartColumn; column <= area.EndColumn; ++column) {
                    const Reference<table::XCell> cell = m_sheet->getCellByPosition(column, row);
                    if (cell->getType() != table::CellContentType_TEXT)
                        continue;
                    const Reference<text::XText> text(cell, UNO_QUERY_THROW);
                    aside.emplace_back(cell, text->getString());
                    text->setString(OUString());
                }
            }
            Reference<beans::XPropertySet>(lines->getColumns(), UNO_QUERY_THROW)
                ->setPropertyValue(OUString("OptimalWidth"), uno::Any(true));
            for (const auto &[cell, text] : aside)
                Reference<text::XText>(cell, UNO_QUERY_THROW)->setString(text);
        });
    }

    bool setFont(const std::string &cells, const varnok::output::CalcFont &font) override
    {
        return attempt([&] {
            const Reference<beans::XPropertySet> p(range(cells), UNO_QUERY_THROW);
            const OUString name = fromUtf8(font.name);
            p->setPropertyValue(OUString("CharFontName"), uno::Any(name));
            p->setPropertyValue(OUString("CharFontNameAsian"), uno::Any(name));
            p->setPropertyValue(OUString("CharFontNameComplex"), uno::Any(name));
            p->setPropertyValue(OUString("CharHeight"), uno::Any(font.points));
            p->setPropertyValue(OUString("CharHeightAsian"), uno::Any(font.points));
            p->setPropertyValue(OUString("CharHeightComplex"), uno::Any(font.points));
            p->setPropertyValue(OUString("CharColor"), uno::Any(sal_Int32(font.colour)));
            // Chinese text is drawn with the Asian weight and posture.
            const uno::Any weight(font.bold ? awt::FontWeight::BOLD : awt::FontWeight::NORMAL);
            const uno::Any posture(font.italic ? awt::FontSlant_ITALIC : awt::FontSlant_NONE);
            for (const char *suffix : {"", "Asian", "Complex"}) {
                p->setPropertyValue(OUString("CharWeight") + OUString::createFromAscii(suffix), weight);
                p->setPropertyValue(OUString("CharPosture") + OUString::createFromAscii(suffix), posture);
            }
            p->setPropertyValue(OUString("CharStrikeout"),
                                uno::Any(font.struckOut ? awt::FontStrikeout::SINGLE : awt::FontStrikeout::NONE));
            p->setPropertyValue(OUString("CharUnderline"),
                                uno::Any(font.underlined ? awt::FontUnderline::SINGLE : awt::FontUnderline::NONE));
        });
    }

    bool insertRowsLike(int row, int count) override
    {
        return attempt([&] {
            if (count <= 0)
                return;
            const Reference<table::XColumnRowRange> lines(m_sheet, UNO_QUERY_THROW);
            const Reference<table::XTableRows> rows = lines->getRows();
            rows->insertByIndex(row, count);  // below 1-based row, which is index row - 1
            const Reference<beans::XPropertySet> model(rows->getByIndex(row - 1), UNO_QUERY_THROW);
            const uno::Any height = model->getPropertyValue(OUString("Height"));
            const Reference<sheet::XCellRangeAddressable> whole(
                m_sheet->getCellRangeByName(OUString("A") + OUString::number(row) + OUString(":Z") +
                                            OUString::number(row)),
                UNO_QUERY_THROW);
            const table::CellRangeAddress source = whole->getRangeAddress();
            const Reference<sheet::XCellRangeMovement> movement(m_sheet, UNO_QUERY_THROW);
            for (int i = 0; i < count; ++i) {
                movement->copyRange(table::CellAddress(source.Sheet, 0, row + i), source);
                Reference<beans::XPropertySet>(rows->getByIndex(row + i), UNO_QUERY_THROW)
                    ->setPropertyValue(OUString("Height"), height);
            }
        });
    }

    // The page style of the addressed sheet.
    Reference<beans::XPropertySet> pageStyle()
    {
        const Reference<beans::XPropertySet> sheet(m_sheet, UNO_QUERY_THROW);
        OUString styleName;
        sheet->getPropertyValue(OUString("PageStyle")) >>= styleName;
        const Reference<style::XStyleFamiliesSupplier> families(m_document, UNO_QUERY_THROW);
        const Reference<container::XNameAccess> pageStyles(
            families->getStyleFamilies()->getByName(OUString("PageStyles")), UNO_QUERY_THROW);
        return Reference<beans::XPropertySet>(pageStyles->getByName(styleName), UNO_QUERY_THROW);
    }

    bool fitPageWidth() override
    {
        return attempt([&] {
            const Reference<beans::XPropertySet> page = pageStyle();
            page->setPropertyValue(OUString("ScaleToPagesX"), uno::Any(sal_Int16(1)));
            page->setPropertyValue(OUString("ScaleToPagesY"), uno::Any(sal_Int16(0)));
        });
    }

    bool printAcross() override
    {
        return attempt([&] {
            const Reference<beans::XPropertySet> page = pageStyle();
            awt::Size size;
            page->getPropertyValue(OUString("Size")) >>= size;
            page->setPropertyValue(OUString("IsLandscape"), uno::Any(true));
            if (size.Width < size.Height)
                page->setPropertyValue(OUString("Size"), uno::Any(awt::Size(size.Height, size.Width)));
        });
    }

    bool setNumberFormat(const std::string &cells, const std::string &code) override
    {
        return attempt([&] {
            const Reference<util::XNumberFormats> formats =
                Reference<util::XNumberFormatsSupplier>(m_document, UNO_QUERY_THROW)->getNumberFormats();
            const lang::Locale locale;
            sal_Int32 key = formats->queryKey(fromUtf8(code), locale, false);
            if (key < 0)
                key = formats->addNew(fromUtf8(code), locale);
            Reference<beans::XPropertySet>(range(cells), UNO_QUERY_THROW)
                ->setPropertyValue(OUString("NumberFormat"), uno::Any(key));
        });
    }

    bool save() override
    {
        return attempt([&] { Reference<frame::XStorable>(m_document, UNO_QUERY_THROW)->store(); });
    }

    void closeWorkbooks() override
    {
        attempt([&] {
            if (m_document.is())
                Reference<util::XCloseable>(m_document, UNO_QUERY_THROW)->close(true);
        });
        m_sheet.clear();
        m_document.clear();
    }

    bool responds() override
    {
        return m_desktop.is() && attempt([&] { m_desktop->getCurrentComponent(); });
    }

    void terminate() override
    {
        attempt([&] {
            if (m_desktop.is())
                m_desktop->terminate();
        });
        m_desktop.clear();
    }

    std::string lastError() const override { return m_error; }

private:
    // The last row (0-based) holding anything.
    sal_Int32 usedLastRow()
    {
        const Reference<sheet::XSheetCellCursor> cursor = m_sheet->createCursor();
        Reference<sheet::XUsedAreaCursor>(cursor, UNO_QUERY_THROW)->gotoEndOfUsedArea(false);
        return Reference<sheet::XCellRangeAddressable>(cursor, UNO_QUERY_THROW)->getRangeAddress().EndRow;
    }

    Reference<table::XCellRange> range(const std::string &cells)
    {
        if (!m_sheet.is())
            throw uno::RuntimeException(OUString("no workbook is open"));
        return m_sheet->getCellRangeByName(fromUtf8(cells));
    }

    template <typename Step> bool attempt(Step step)
    {
        try {
            step();
            return true;
        } catch (const uno::Exception &e) {
            m_error = toUtf8(e.Message);
        } catch (const std::exception &e) {
            m_error = e.what();
        }
        if (m_error.empty())
            m_error = "unknown failure";
        return false;
    }

    Reference<uno::XComponentContext> m_local;
    Reference<frame::XDesktop2> m_desktop;
    Reference<lang::XComponent> m_document;
    Reference<sheet::XSpreadsheet> m_sheet;
    std::string m_error;
};

}  // namespace

extern "C" __attribute__((visibility("default"))) varnok::output::CalcEngine *varnok_create_calc_engine()
{
    return new UnoCalcEngine;
}
