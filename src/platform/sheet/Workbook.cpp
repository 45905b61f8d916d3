/*
 * Keeps a workbook as nested vectors indexed directly by row and column, where an empty optional
 * marks a gap. Writes grow the vectors to reach their index, while reads outside them give
 * nullptr. The pointers handed out point into those vectors, so a later write that grows one can
 * leave them dangling.
 */
#include "platform/sheet/Workbook.h"

#include <charconv>
#include <cmath>

namespace mi::sheet {

const Cell* Row::GetCell(int column) const {
    if (column < 0 || column >= LastCellNum()) return nullptr;
    const std::optional<Cell>& cell = cells_[static_cast<size_t>(column)];
    return cell ? &*cell : nullptr;
}

void Row::SetCell(int column, Cell cell) {
    if (column < 0) return;
    // Writing column 5 of an empty row makes six slots, of which 0 to 4 stay absent.
    if (column >= LastCellNum()) cells_.resize(static_cast<size_t>(column) + 1);
    cells_[static_cast<size_t>(column)] = std::move(cell);
}

const Row* Sheet::GetRow(int row) const {
    if (row < 0 || row > LastRowNum()) return nullptr;
    const std::optional<Row>& r = rows_[static_cast<size_t>(row)];
    return r ? &*r : nullptr;
}

const Cell* Sheet::GetCell(int row, int column) const {
    const Row* r = GetRow(row);
    return r ? r->GetCell(column) : nullptr;
}

void Sheet::SetCell(int row, int column, Cell cell) {
    if (row < 0 || column < 0) return;
    if (row > LastRowNum()) rows_.resize(static_cast<size_t>(row) + 1);
    std::optional<Row>& r = rows_[static_cast<size_t>(row)];
    if (!r) r.emplace();
    r->SetCell(column, std::move(cell));
}

const Sheet* Workbook::GetSheet(std::string_view name) const {
    for (const Sheet& s : sheets_) {
        if (s.name() == name) return &s;
    }
    return nullptr;
}

std::vector<std::string> Workbook::SheetNames() const {
    std::vector<std::string> names;
    for (const Sheet& s : sheets_) names.push_back(s.name());
    return names;
}

// The reference holds only until the next AddSheet, which may move the sheets.
Sheet& Workbook::AddSheet(std::string name) { return sheets_.emplace_back(std::move(name)); }

namespace {

// Works in the caller's own type: 0.1f gives "0.1", where widening it to double first would give
// "0.10000000149011612".
template <class T>
std::string Shortest(T value) {
    if (!std::isfinite(value)) return std::isnan(value) ? "NaN" : (value > 0 ? "Infinity" : "-Infinity");
    const T magnitude = std::fabs(value);
    // Zero lies below the lower bound and needs its own test. Without the fixed format, 100000
    // would come out as "1e+05", which is shorter.
    const bool plain = magnitude == 0 || (magnitude >= T(1e-5) && magnitude < T(1e15));
    char buffer[400];
    const auto result = plain ? std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed)
                              : std::to_chars(buffer, buffer + sizeof buffer, value);
    return std::string(buffer, result.ptr);
}

}  // namespace

std::string NumberText(double value) { return Shortest(value); }
std::string NumberText(float value) { return Shortest(value); }

}  // namespace mi::sheet
