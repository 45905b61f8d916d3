// The OOXML workbook (.xlsx) through orcus and its spreadsheet model.
#include <ixion/address.hpp>
#include <ixion/cell_access.hpp>
#include <ixion/model_context.hpp>
#include <orcus/orcus_xlsx.hpp>
#include <orcus/spreadsheet/document.hpp>
#include <orcus/spreadsheet/factory.hpp>
#include <orcus/spreadsheet/sheet.hpp>

#include <exception>
#include <string>

#include "platform/sheet/WorkbookReader.h"

namespace mi::sheet {
namespace {

namespace ss = orcus::spreadsheet;

// The largest grid the format allows; the model stores only the cells that exist.
constexpr ss::range_size_t kGrid{1048576, 16384};

// Copies one model cell into `out`. The switch is on the type of the value, so a formula cell is
// stored as its result; on false `out` is left as it was.
bool ReadCell(const ixion::model_context& model, const ixion::abs_address_t& at, Cell& out) {
    const ixion::cell_access cell = model.get_cell_access(at);
    switch (cell.get_value_type()) {
        case ixion::cell_value_t::string:
            out = {Cell::Kind::String, std::string(cell.get_string_value()), 0};
            return true;
        case ixion::cell_value_t::numeric:
            // Kind::Date is not set by this reader: a date the file stores as a serial number
            // stays a Number.
            out = {Cell::Kind::Number, NumberText(cell.get_numeric_value()), cell.get_numeric_value()};
            return true;
        case ixion::cell_value_t::boolean: {
            const bool b = cell.get_boolean_value();
            out = {Cell::Kind::Boolean, b ? "TRUE" : "FALSE", b ? 1.0 : 0.0};
            return true;
        }
        default:
            return false;  // empty, or a formula that gave an error
    }
}

}  // namespace

ReadResult ReadOoxmlWorkbook(const std::filesystem::path& path) {
    try {
        ss::document doc(kGrid);
        ss::import_factory factory(doc);
        orcus::orcus_xlsx reader(&factory);
        reader.read_file(path.string());
        // Has to run before the loops below, since ReadCell takes formula results from the model.
        doc.recalc_formula_cells();

        auto book = std::make_shared<Workbook>();
        const ixion::model_context& model = doc.get_model_context();
        for (size_t s = 0; s < doc.get_sheet_count(); ++s) {
            const auto index = static_cast<ss::sheet_t>(s);
            // Added before the checks that may skip it, so a sheet without data still keeps its
            // name and place in the workbook.
            Sheet& sheet = book->AddSheet(std::string(doc.get_sheet_name(index)));
            const ss::sheet* source = doc.get_sheet(index);
            if (source == nullptr) continue;
            // Only the used rectangle is walked; the full grid would be 1048576 x 16384, over 17
            // billion cells.
            const ixion::abs_range_t used = source->get_data_range();
            if (!used.valid()) continue;
            for (ixion::row_t r = used.first.row; r <= used.last.row; ++r) {
                for (ixion::col_t c = used.first.column; c <= used.last.column; ++c) {
                    Cell cell;
                    // Both sides count rows and columns from 0, so the indices pass straight
                    // through. A cell that ReadCell refuses is not set and stays absent.
                    if (ReadCell(model, ixion::abs_address_t(index, r, c), cell)) sheet.SetCell(r, c, std::move(cell));
                }
            }
        }
        return {book, ""};
    } catch (const std::exception& e) {
        // The half-filled book is dropped here, so a caller gets a whole workbook or none.
        return {nullptr, std::string("not a readable OOXML workbook (") + e.what() + ")"};
    } catch (...) {
        return {nullptr, "not a readable OOXML workbook"};
    }
}

}  // namespace mi::sheet
