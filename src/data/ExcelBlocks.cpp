// The readers for sheets of marked configuration blocks: a header cell names each block's
// column, a marker cell starts a block, and the rows under the marker are key/value pairs.
#include "data/ExcelBehavior.h"

namespace mi {

IndexTable ExcelBehavior::GetIndexToTable(const sheet::Sheet* sheet, const std::string& cellName,
                                          const std::string& indexName) {
    IndexTable table;
    const sheet::Row* header = sheet == nullptr ? nullptr : sheet->GetRow(0);
    if (header == nullptr) return table;
    // LastCellNum is an exclusive bound here, unlike LastRowNum in the row loops below, which is
    // inclusive.
    for (int c = 0; c < header->LastCellNum(); ++c) {
        const sheet::Cell* cell = header->GetCell(c);
        if (cell != nullptr && cell->text == cellName) {
            // The number in the key counts matches, not columns, while the stored column is from
            // 1. With "WaveName" in columns 0 and 3 and the prefix "Wave", the entries are
            // ("Wave1", 1) and ("Wave2", 4).
            table.emplace_back(indexName + std::to_string(table.size() + 1), c + 1);
        }
    }
    return table;
}

std::vector<std::pair<std::string, std::vector<CellPosition>>> ExcelBehavior::GetRowToList(
    const sheet::Sheet* sheet, const std::string& indexId, const std::string& indexName,
    const std::string& indexFilter) {
    std::vector<std::pair<std::string, std::vector<CellPosition>>> out;
    // A null sheet gives an empty index table, so the body, which uses the sheet unchecked, never
    // runs for it.
    for (const auto& [key, number] : GetIndexToTable(sheet, indexId, indexName)) {
        // Back to the 0-based column that GetCell takes; the positions stored below are 0-based
        // too.
        const int column = number - 1;
        std::vector<CellPosition> found;
        for (int r = 0; r <= sheet->LastRowNum(); ++r) {
            const sheet::Row* row = sheet->GetRow(r);
            // A gap in the rows is skipped here, so markers below it are still found;
            // SelectRowList ends its block at one.
            if (row == nullptr) continue;
            const sheet::Cell* cell = row->GetCell(column);
            if (cell != nullptr && cell->IsString() && cell->text == indexFilter) found.push_back({column, r});
        }
        // Added even when the column holds no marker, so each matching header keeps its entry,
        // with an empty list.
        out.emplace_back(key, std::move(found));
    }
    return out;
}

std::vector<std::pair<std::string, std::vector<CellPosition>>> ExcelBehavior::GetRowToWaveList(
    const sheet::Sheet* sheet) {
    return GetRowToList(sheet, "WaveName", "Wave", "SpawnerName");
}

std::vector<std::map<std::string, std::string>> ExcelBehavior::SelectRowList(const std::vector<CellPosition>& listRow,
                                                                             const sheet::Sheet* sheet) {
    std::vector<std::map<std::string, std::string>> blocks;
    if (sheet == nullptr) return blocks;
    for (const CellPosition& at : listRow) {
        std::map<std::string, std::string> block;
        // A position that is not a [column, row] pair yields an empty block instead of being
        // dropped, so blocks[i] always belongs to listRow[i].
        if (at.size() == 2) {
            const int column = at[0];
            // Starts on the marker's own row, so the marker text is itself the first key. For {3,
            // 2} the keys come from column 3 and the values from column 4, from row 2 down.
            for (int r = at[1]; r <= sheet->LastRowNum(); ++r) {
                const sheet::Row* row = sheet->GetRow(r);
                const sheet::Cell* key = row == nullptr ? nullptr : row->GetCell(column);
                const sheet::Cell* value = row == nullptr ? nullptr : row->GetCell(column + 1);
                if (key == nullptr || value == nullptr) break;
                // A key repeated within a block keeps its first value. A cell that exists with
                // empty text does not end the block.
                block.emplace(key->text, value->text);
            }
        }
        blocks.push_back(std::move(block));
    }
    return blocks;
}

std::vector<SpawnerStructConfig> ExcelBehavior::GetSpawnerList(const sheet::Sheet*, const std::string&,
                                                               const std::vector<std::map<std::string, std::string>>&) {
    return {};
}

std::vector<std::vector<std::string>> ExcelBehavior::MakeEventTable(
    const sheet::Sheet*, const std::vector<std::map<std::string, std::string>>&) {
    return {};
}

std::string ExcelBehavior::ConvertVector3ToString(Vec3 vector) {
    return sheet::NumberText(vector.x) + ":" + sheet::NumberText(vector.y) + ":" + sheet::NumberText(vector.z);
}

}  // namespace mi
