// The legacy binary workbook (BIFF8, .xls) through FreeXL.
#include <freexl.h>

#include <string>

#include "platform/sheet/LegacyStoredValues.h"
#include "platform/sheet/WorkbookReader.h"

namespace mi::sheet {
namespace {

// The text becomes the error in ReadResult; a code without wording of its own keeps its number, so
// that it can still be told apart.
std::string Describe(int code) {
    switch (code) {
        case FREEXL_FILE_NOT_FOUND: return "the file cannot be opened";
        case FREEXL_INSUFFICIENT_MEMORY: return "out of memory";
        case FREEXL_INVALID_CFBF_HEADER:
        case FREEXL_CFBF_INVALID_SIGNATURE: return "not a legacy workbook (no compound document header)";
        case FREEXL_CFBF_READ_ERROR:
        case FREEXL_CFBF_SEEK_ERROR: return "the file ends early or is damaged";
        case FREEXL_BIFF_WORKBOOK_NOT_FOUND: return "the file holds no workbook";
        case FREEXL_CRAFTED_FILE: return "the file is badly damaged";
        default: return "FreeXL error " + std::to_string(code);
    }
}

// Closes the handle on every path out.
class Handle {
public:
    ~Handle() {
        if (handle_ != nullptr) freexl_close(handle_);
    }
    // For freexl_open to store the handle in; use it once, since a second handle written here
    // would replace the first without closing it.
    const void** out() { return &handle_; }
    const void* get() const { return handle_; }

private:
    const void* handle_ = nullptr;
};

// Reads one cell of the active worksheet; false leaves out untouched, and the caller then stores
// no cell.
bool ReadCell(const void* xls, unsigned row, unsigned short column, Cell& out) {
    FreeXL_CellValue value;
    if (freexl_get_cell_value(xls, row, column, &value) != FREEXL_OK) return false;
    switch (value.type) {
        case FREEXL_CELL_INT:
            out = {Cell::Kind::Number, NumberText(static_cast<double>(value.value.int_value)), static_cast<double>(value.value.int_value)};
            return true;
        case FREEXL_CELL_DOUBLE:
            out = {Cell::Kind::Number, NumberText(value.value.double_value), value.value.double_value};
            return true;
        case FREEXL_CELL_TEXT:
        case FREEXL_CELL_SST_TEXT:
            out = {Cell::Kind::String, value.value.text_value ? value.value.text_value : "", 0};
            return true;
        // FreeXL hands dates and times over as text; that text is kept and the number stays 0.
        case FREEXL_CELL_DATE:
        case FREEXL_CELL_DATETIME:
        case FREEXL_CELL_TIME:
            out = {Cell::Kind::Date, value.value.text_value ? value.value.text_value : "", 0};
            return true;
        default:
            return false;  // FREEXL_CELL_NULL: nobody wrote it
    }
}

// Puts in what FreeXL left out: formula cells (it gives nothing for them) take their stored
// result, and boolean cells (it gives them as numbers) become booleans. Sheets are matched by
// position, so only when both count the same sheets.
void AddStoredValues(const std::filesystem::path& path, Workbook& book, std::vector<std::string>& notes) {
    const auto stored = ReadStoredValues(path);
    if (!stored) return;
    if (stored->size() != book.sheets().size()) {
        notes.push_back("formula and boolean cells left as FreeXL read them: " + std::to_string(stored->size()) +
                        " sheets in the workbook stream, " + std::to_string(book.sheets().size()) + " read");
        return;
    }
    for (size_t s = 0; s < stored->size(); ++s) {
        Sheet& sheet = book.sheet(s);
        for (const StoredCell& c : (*stored)[s]) {
            const Cell* read = sheet.GetCell(c.row, c.column);
            // A formula's result only fills a gap, so a value FreeXL did give stays. A boolean
            // also replaces a number: a cell read as 1 becomes TRUE, while text at that place is
            // kept.
            if (c.formula ? read == nullptr : read == nullptr || read->kind == Cell::Kind::Number) {
                sheet.SetCell(c.row, c.column, c.cell);
            }
        }
    }
}

}  // namespace

// Copies each sheet cell by cell from FreeXL, then lets AddStoredValues fill the gaps. A FreeXL
// failure on a sheet returns no book at all, with the reason, rather than the sheets read so far;
// stored values that cannot be read do not fail the call.
ReadResult ReadLegacyWorkbook(const std::filesystem::path& path) {
    Handle xls;
    if (int rc = freexl_open(path.c_str(), xls.out()); rc != FREEXL_OK) return {nullptr, Describe(rc), {}};
    unsigned int count = 0;
    if (int rc = freexl_get_info(xls.get(), FREEXL_BIFF_SHEET_COUNT, &count); rc != FREEXL_OK) {
        return {nullptr, Describe(rc), {}};
    }
    if (count == 0) return {nullptr, "the workbook has no sheets", {}};
    auto book = std::make_shared<Workbook>();
    for (unsigned int s = 0; s < count; ++s) {
        const auto index = static_cast<unsigned short>(s);
        const char* name = nullptr;
        if (int rc = freexl_get_worksheet_name(xls.get(), index, &name); rc != FREEXL_OK) return {nullptr, Describe(rc), {}};
        // Added even when it turns out empty, so positions here match those in the workbook
        // stream.
        Sheet& sheet = book->AddSheet(name ? name : "");
        // The dimensions and cell values asked for below are those of the active worksheet, so
        // this comes before them.
        if (int rc = freexl_select_active_worksheet(xls.get(), index); rc != FREEXL_OK) return {nullptr, Describe(rc), {}};
        unsigned int rows = 0;
        unsigned short columns = 0;
        if (int rc = freexl_worksheet_dimensions(xls.get(), &rows, &columns); rc != FREEXL_OK) {
            return {nullptr, Describe(rc), {}};
        }
        for (unsigned int r = 0; r < rows; ++r) {
            for (unsigned short c = 0; c < columns; ++c) {
                Cell cell;
                // Cells without a value are never set, so GetCell can later report them missing
                // and a formula's result can go in.
                if (ReadCell(xls.get(), r, c, cell)) sheet.SetCell(static_cast<int>(r), c, std::move(cell));
            }
        }
    }
    std::vector<std::string> notes;
    // Runs last, because it compares sheet counts and looks at the cells already read.
    AddStoredValues(path, *book, notes);
    return {book, "", notes};
}

}  // namespace mi::sheet
