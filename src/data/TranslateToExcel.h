#pragma once
// The translation table of the workbook "translatelist.xls": a sheet per language code
// with the columns ID, STRING and SOUND. Every language switch opens the new language's
// sheet and indexes its header; its rows are not taken into the table, whose lookups
// therefore answer with the id itself. The texts a player reads come from the dictionary
// (LocalDb), never from here.

#include <memory>
#include <string>
#include <vector>

#include "data/ExcelBehavior.h"

namespace mi {

struct TranslateRow {
    std::string ID;
    std::string STRING;
    std::string SOUND;
};

class TranslateToExcel : public ExcelBehavior {
public:
    static TranslateToExcel& Instance();
    // A table of its own, apart from the shared one.
    static std::unique_ptr<TranslateToExcel> Init();

    std::vector<TranslateRow> rowTable;
    SheetRef sheet;

    // Opens the sheet `sheetName` of translatelist.xls (copied into the data folder first if
    // needed) and rebuilds the table from it. A missing or unreadable workbook or sheet is
    // logged and leaves an empty table.
    void InitTranslateList(const std::string& sheetName);
    // Rebuilds the table from the current sheet.
    void UpdateTranslateTable();
    void SetSheetToList(const SheetRef& source);
    const std::vector<TranslateRow>& GetTranslateTable() const { return rowTable; }

    // The STRING of the first row with that ID when it is not empty; otherwise the id.
    std::string GetTranslateString(const std::string& stringID) const;
    // The SOUND of that row when its STRING is not empty; otherwise the id.
    std::string GetTranslateSound(const std::string& stringID) const;

private:
    const TranslateRow* Find(const std::string& stringID) const;
};

}  // namespace mi
