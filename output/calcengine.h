#pragma once

#include <string>

// The seam between the program and the spreadsheet plug-in, which alone speaks to the office suite.
// Plain standard C++ on both sides: the plug-in links neither Qt nor anything of ours.
namespace varnok::output {

struct CalcFont {
    std::string name;
    float points = 11;
    int colour = 0;  // 0xRRGGBB
    bool bold = false;
    bool italic = false;
    bool struckOut = false;
    bool underlined = false;
};

// One office process, reached through its pipe; one workbook at a time. Every operation answers
// whether it worked; lastError() says why not.
class CalcEngine {
public:
    virtual ~CalcEngine() = default;

    // One attempt to reach the office listening on pipeName; false while it does not answer yet.
    virtual bool connect(const std::string &pipeName) = 0;
    // Opens an Excel 97 workbook (a file URL); the cells below address its active sheet.
    virtual bool openWorkbook(const std::string &fileUrl) = 0;
    // Starts an empty workbook, saved at once as fileUrl in the Excel 97 format, its first sheet
    // addressed.
    virtual bool newWorkbook(const std::string &fileUrl) = 0;
    // Addresses sheet index (0-based) of the open workbook, named name; an index past the last sheet
    // adds one.
    virtual bool useSheet(int index, const std::string &name) = 0;
    // Thin lines around and between the cells of a range.
    virtual bool drawGrid(const std::string &range) = 0;
    virtual bool setCellText(const std::string &cell, const std::string &utf8Text) = 0;
    virtual bool setCellNumber(const std::string &cell, double value) = 0;
    // Fits the column widths (columns) or the row heights of a range such as "A3:R26".
    virtual bool autoFit(const std::string &range, bool columns) = 0;
    // Widens the first of the columns of a range ("D1:F1") so that they are together at least
    // width (1/100 mm) wide.
    virtual bool widenColumns(const std::string &range, int width) = 0;
    // Gives each row of a range the height its texts need, never less than it has.
    virtual bool growRows(const std::string &range) = 0;
    virtual bool setFont(const std::string &range, const CalcFont &font) = 0;
    // Inserts count rows below row (1-based), each taking the cells, borders, merges and height of
    // row itself.
    virtual bool insertRowsLike(int row, int count) = 0;
    // Prints the sheet one page wide, however wide its columns came out.
    virtual bool fitPageWidth() = 0;
    // Prints the sheet across the paper (landscape).
    virtual bool printAcross() = 0;
    // Shows the numbers of a range in a number format code such as "0.00".
    virtual bool setNumberFormat(const std::string &range, const std::string &code) = 0;
    virtual bool save() = 0;
    virtual void closeWorkbooks() = 0;
    // Whether the office still answers: false once its process or connection is gone.
    virtual bool responds() = 0;
    // Asks the office to end.
    virtual void terminate() = 0;
    virtual std::string lastError() const = 0;
};

}  // namespace varnok::output

// The plug-in's one export: a new engine, owned by the caller.
extern "C" varnok::output::CalcEngine *varnok_create_calc_engine();
using VarnokCreateCalcEngine = varnok::output::CalcEngine *(*)();
