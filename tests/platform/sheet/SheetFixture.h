#pragma once
// Workbook fixtures. fixtures/book.xls is written by fixtures/make_fixtures.pl with a real
// legacy writer; WriteBookXlsx writes the same content as .xlsx with libxlsxwriter, so the
// two readers can be held to one expectation.

#include <xlsxwriter.h>

#include <filesystem>
#include <string>
#include <variant>
#include <vector>

#include "platform/engine/Resources.h"

namespace mi::test {

struct FixtureCell {
    int row;
    int column;
    std::variant<std::string, double> value;
};
struct FixtureSheet {
    std::string name;
    std::vector<FixtureCell> cells;
};

inline std::filesystem::path SheetFixtureFolder() {
    return Resources::Root().parent_path() / "tests" / "platform" / "sheet" / "fixtures";
}

// What make_fixtures.pl writes into book.xls.
inline std::vector<FixtureSheet> BookContent() {
    using S = std::string;
    return {
        {"RU",
         {{0, 0, S("ID")}, {0, 1, S("STRING")}, {0, 2, S("SOUND")}, {1, 0, S("ELEMENT0")}, {1, 1, S("Монета")},
          {1, 2, S("coin")}, {2, 0, S("COUNT")}, {2, 1, 3.0}, {2, 2, 2.5}, {4, 0, S("LAST")}, {4, 1, S("Последний")}}},
        {"Waves",
         {{0, 0, S("WaveName")}, {0, 1, S("Note")}, {0, 3, S("WaveName")}, {1, 0, S("SpawnerName")}, {1, 1, S("north")},
          {2, 0, S("Count")}, {2, 1, 5.0}, {3, 0, S("Delay")}, {3, 1, S("0.5")}, {5, 0, S("SpawnerName")},
          {5, 1, S("late")}, {2, 3, S("SpawnerName")}, {2, 4, S("south")}, {3, 3, S("Count")}, {3, 4, 7.0},
          {4, 3, S("Orphan")}}},
        {"Twice", {{0, 0, S("ID")}, {0, 1, S("ID")}, {0, 2, S("SOUND")}}},
        {"Empty", {}},
    };
}

// Writes `sheets` as an .xlsx workbook at `path`; false when libxlsxwriter refused.
inline bool WriteXlsx(const std::filesystem::path& path, const std::vector<FixtureSheet>& sheets) {
    lxw_workbook* book = workbook_new(path.c_str());
    if (book == nullptr) return false;
    for (const FixtureSheet& s : sheets) {
        lxw_worksheet* sheet = workbook_add_worksheet(book, s.name.c_str());
        for (const FixtureCell& c : s.cells) {
            const auto row = static_cast<lxw_row_t>(c.row);
            const auto col = static_cast<lxw_col_t>(c.column);
            if (const auto* text = std::get_if<std::string>(&c.value)) {
                worksheet_write_string(sheet, row, col, text->c_str(), nullptr);
            } else {
                worksheet_write_number(sheet, row, col, std::get<double>(c.value), nullptr);
            }
        }
    }
    return workbook_close(book) == LXW_NO_ERROR;
}

inline bool WriteBookXlsx(const std::filesystem::path& path) { return WriteXlsx(path, BookContent()); }

}  // namespace mi::test
