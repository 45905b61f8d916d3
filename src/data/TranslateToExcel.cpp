/*
 * Holds the current sheet and a row list searched by ID. Opening a sheet and refreshing the
 * current one take the same two steps, indexing the header and then resetting the rows; both
 * lookups go through Find and turn a miss into the id.
 */
#include "data/TranslateToExcel.h"

#include <algorithm>

#include "platform/engine/Log.h"

namespace mi {

TranslateToExcel& TranslateToExcel::Instance() {
    static TranslateToExcel instance;
    return instance;
}

std::unique_ptr<TranslateToExcel> TranslateToExcel::Init() { return std::make_unique<TranslateToExcel>(); }

void TranslateToExcel::InitTranslateList(const std::string& sheetName) {
    const std::string path = GetDataPath(ExcelList::translatelist);
    // Without a path the sheet becomes null, so the previous language's sheet is not kept by
    // mistake; the two calls below then run with that null.
    sheet = path.empty() ? nullptr : GetSheet(sheetName, path);
    DefineСolumnIndexToName(sheet.get());
    SetSheetToList(sheet);
}

void TranslateToExcel::UpdateTranslateTable() {
    DefineСolumnIndexToName(sheet.get());
    SetSheetToList(sheet);
}

void TranslateToExcel::SetSheetToList(const SheetRef&) {
    // The table starts over for each sheet and takes none of its rows.
    rowTable = {};
}

// The pointer leads into rowTable, so it must not be kept past the next rebuild of the table.
const TranslateRow* TranslateToExcel::Find(const std::string& stringID) const {
    const auto row = std::find_if(rowTable.begin(), rowTable.end(), [&](const TranslateRow& r) { return r.ID == stringID; });
    if (row == rowTable.end()) {
        Log::InfoF("Ошибка в таблице не найдена строка ", "no row has the ID \"", stringID, "\"");
        return nullptr;
    }
    return &*row;
}

std::string TranslateToExcel::GetTranslateString(const std::string& stringID) const {
    const TranslateRow* row = Find(stringID);
    return row != nullptr && !row->STRING.empty() ? row->STRING : stringID;
}

std::string TranslateToExcel::GetTranslateSound(const std::string& stringID) const {
    const TranslateRow* row = Find(stringID);
    return row != nullptr && !row->STRING.empty() ? row->SOUND : stringID;
}

}  // namespace mi
