#pragma once
// What FreeXL leaves out of a legacy workbook (BIFF8, .xls): it skips formula cells, though
// the file stores each one's last result beside the formula, and it reads a boolean cell as
// the number 1 or 0. This reads those cells straight from the workbook stream (the compound
// document opened with libgsf), so the legacy reader can put them in.

#include <filesystem>
#include <optional>
#include <string_view>
#include <vector>

#include "platform/sheet/Workbook.h"

namespace mi::sheet {

struct StoredCell {
    int row;
    int column;
    Cell cell;
    bool formula;  // a formula's stored result; otherwise a boolean cell
};

// The formula results and boolean cells of every sheet, in the workbook's sheet order;
// nothing when the file is not a BIFF8 workbook this can walk.
std::optional<std::vector<std::vector<StoredCell>>> ReadStoredValues(const std::filesystem::path& path);
// The same over the workbook stream itself (what the compound document holds as "Workbook").
std::optional<std::vector<std::vector<StoredCell>>> ReadStoredValuesFromStream(std::string_view stream);

}  // namespace mi::sheet
