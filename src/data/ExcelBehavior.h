#pragma once
// Access to the game's workbooks: a workbook's path in the persistent data folder (copied
// there from the application package on first use), a named sheet of it, and the header
// row indexed by cell text. The translation table is built on it; the readers for sheets of
// marked configuration blocks (waves of spawners) are kept for the designers' tools, the
// game itself calls none of them.
//
// A sheet is shared: it keeps its workbook alive, so it stays readable after the call that
// opened it. "Nothing" is a null sheet.

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/engine/Math.h"
#include "platform/sheet/Workbook.h"

namespace mi {

namespace ExcelList {
inline constexpr const char* translatelist = "translatelist.xls";
}

using SheetRef = std::shared_ptr<const sheet::Sheet>;
using WorkbookRef = std::shared_ptr<const sheet::Workbook>;
// Index tables keep their entries in the order they were found ("Wave1", "Wave2", ...,
// "Wave10"), as the blocks stand left to right.
using IndexTable = std::vector<std::pair<std::string, int>>;
// [column index, row index] of a marker cell, both from 0.
using CellPosition = std::vector<int>;

struct SpawnerStructConfig {
    std::string WaveName;
    std::vector<std::vector<std::string>> waveListConfig;
};

class ExcelBehavior {
public:
    virtual ~ExcelBehavior() = default;
    static ExcelBehavior& Instance();

    // Header text -> column index from 0, as DefineСolumnIndexToName last found it.
    std::map<std::string, int> cellIndexTable;
    // The workbook file name last resolved.
    std::string listName;

    // Remembers `listName` and resolves it as DataService does.
    std::string GetDataPath(const std::string& listName);
    // The workbook's path in the persistent data folder. The first call for a file copies it
    // out of the application package (logged); later calls find it there while it is byte
    // for byte the packaged one, and copy the packaged one again over anything else. Empty
    // (logged) when the package lacks it or the copy cannot be written: then nothing is read.
    std::string DataService(const std::string& DatabaseName);
    // Far above the game's workbook (13 KB), and a bound on what is read to compare it.
    static constexpr size_t kMaxWorkbookBytes = 16 * 1024 * 1024;

    // The sheet `sheetName` of the workbook at `filePath`, or null (logged) when the file
    // cannot be read or has no such sheet.
    SheetRef GetSheet(const std::string& sheetName, const std::string& filePath);
    // The same, also handing back the workbook (null when it could not be read).
    SheetRef GetSheetAndBook(const std::string& sheetName, const std::string& filePath, WorkbookRef& workbook);
    // The names of every sheet of the workbook file `excelList` (resolved through DataService
    // and remembered), in workbook order; nothing when it cannot be read.
    std::optional<std::vector<std::string>> GetSheetList(const std::string& excelList);
    // The same for the remembered file; nothing when none was remembered.
    std::optional<std::vector<std::string>> GetSheetList();

    // Fills cellIndexTable from the sheet's row 0 (non-empty cells, left to right). A null
    // sheet is logged and leaves the table as it was; a header written twice is an error of
    // the sheet, logged, and the first stays.
    void DefineСolumnIndexToName(const sheet::Sheet* sheet);

    // indexName + running number (from 1) -> column number from 1, for every header cell
    // whose text is `cellName`, left to right. Empty for a null sheet.
    IndexTable GetIndexToTable(const sheet::Sheet* sheet, const std::string& cellName, const std::string& indexName);
    // For each entry of GetIndexToTable(sheet, indexId, indexName): the positions of every
    // string cell in that column whose text is `indexFilter`, top to bottom.
    std::vector<std::pair<std::string, std::vector<CellPosition>>> GetRowToList(const sheet::Sheet* sheet,
                                                                              const std::string& indexId,
                                                                              const std::string& indexName,
                                                                              const std::string& indexFilter);
    // GetRowToList for wave blocks: header "WaveName", keys "Wave1"..., marker "SpawnerName".
    std::vector<std::pair<std::string, std::vector<CellPosition>>> GetRowToWaveList(const sheet::Sheet* sheet);
    // For each marker position, the block under it as key (the cell's text) -> value (the
    // text one column to the right), from the marker's row down to the last row or the first
    // absent row, key or value.
    std::vector<std::map<std::string, std::string>> SelectRowList(const std::vector<CellPosition>& listRow,
                                                                  const sheet::Sheet* sheet);
    std::vector<SpawnerStructConfig> GetSpawnerList(const sheet::Sheet* sheet, const std::string& waveName,
                                                    const std::vector<std::map<std::string, std::string>>& rowSettingsForTable);
    std::vector<std::vector<std::string>> MakeEventTable(const sheet::Sheet* sheet,
                                                         const std::vector<std::map<std::string, std::string>>& rowSettingsForTable);
    // "x:y:z", each in the shortest form that reads back.
    static std::string ConvertVector3ToString(Vec3 vector);
};

}  // namespace mi
