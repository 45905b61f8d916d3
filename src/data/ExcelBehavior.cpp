#include "data/ExcelBehavior.h"

#include <filesystem>

#include "platform/engine/Log.h"
#include "platform/engine/PersistentData.h"
#include "platform/engine/Resources.h"
#include "platform/sheet/WorkbookReader.h"
#include "platform/store/AtomicFile.h"

namespace mi {

ExcelBehavior& ExcelBehavior::Instance() {
    static ExcelBehavior instance;
    return instance;
}

std::string ExcelBehavior::GetDataPath(const std::string& name) {
    // Stored before the path is resolved, so the name stays remembered even when resolving or
    // reading fails.
    listName = name;
    return DataService(name);
}

std::string ExcelBehavior::DataService(const std::string& DatabaseName) {
    const std::filesystem::path folder = PersistentData::Path();
    if (folder.empty()) {
        Log::ErrorF("[QuestData] no persistent data folder to keep ", DatabaseName, " in");
        return {};
    }
    const std::string path = (folder / DatabaseName).string();
    const store::FileRead packaged =
        store::ReadWholeFile((Resources::Root() / "resources" / DatabaseName).string(), kMaxWorkbookBytes);
    if (packaged.status != store::FileRead::Status::Ok) {
        // Nothing to vouch for a copy in the data folder: it is not read.
        Log::ErrorF("[QuestData] ", DatabaseName, " is not in the application package",
                    packaged.error.empty() ? "" : " (" + packaged.error + ")");
        return {};
    }
    // The workbook reader trusts its input (a damaged copy made it read outside its buffers):
    // only the very bytes the game shipped are read, and anything else under the name, an
    // older version or a damaged one, gives way to them.
    const store::FileRead kept = store::ReadWholeFile(path, kMaxWorkbookBytes);
    if (kept.status == store::FileRead::Status::Ok && kept.bytes == packaged.bytes) return path;
    if (kept.status == store::FileRead::Status::Missing) {
        Log::Info("Database not in Persistent path");
    } else {
        Log::InfoF("[QuestData] ", path, " is not the packaged ", DatabaseName, " (an older or damaged copy); copied again");
    }
    // Written whole or not at all: a copy cut short by a crash is found unequal and copied again.
    std::string error;
    if (!store::WriteFileDurably(folder.string(), DatabaseName, packaged.bytes, false, error)) {
        Log::ErrorF("[QuestData] cannot write ", path, ": ", error);
        return {};
    }
    Log::Info("Database written");
    return path;
}

SheetRef ExcelBehavior::GetSheetAndBook(const std::string& sheetName, const std::string& filePath,
                                        WorkbookRef& workbook) {
    const sheet::ReadResult read = sheet::ReadWorkbook(filePath);
    workbook = read.workbook;
    if (!workbook) {
        Log::ErrorF("[QuestData] workbook not readable:----", filePath, "----", read.error);
        return nullptr;
    }
    for (const std::string& note : read.notes) Log::InfoF("[QuestData] ", filePath, ": ", note);
    const sheet::Sheet* found = workbook->GetSheet(sheetName);
    if (found == nullptr) {
        Log::ErrorF("[QuestData] sheet not found:----", sheetName, "----", "Parameter sheet cannot be null");
        return nullptr;
    }
    // The sheet shares the workbook's life.
    return SheetRef(workbook, found);
}

SheetRef ExcelBehavior::GetSheet(const std::string& sheetName, const std::string& filePath) {
    WorkbookRef workbook;
    // The local handle ends here, but the returned sheet holds its own share of the workbook.
    return GetSheetAndBook(sheetName, filePath, workbook);
}

std::optional<std::vector<std::string>> ExcelBehavior::GetSheetList(const std::string& excelList) {
    const std::string path = GetDataPath(excelList);
    const sheet::ReadResult read = sheet::ReadWorkbook(path);
    if (!read.workbook) {
        Log::ErrorF("[QuestData] workbook not readable:----", path, "----", read.error);
        return std::nullopt;
    }
    return read.workbook->SheetNames();
}

std::optional<std::vector<std::string>> ExcelBehavior::GetSheetList() {
    if (listName.empty()) return std::nullopt;
    return GetSheetList(listName);
}

void ExcelBehavior::DefineСolumnIndexToName(const sheet::Sheet* sheet) {
    if (sheet == nullptr) {
        Log::Info("YTNFDSFDSJFKL:SDJF");
        return;
    }
    // Cleared before the header is looked up, so a sheet without a row 0 leaves an empty table,
    // not the previous sheet's columns.
    cellIndexTable.clear();
    const sheet::Row* header = sheet->GetRow(0);
    if (header == nullptr) return;
    for (int c = 0; c < header->LastCellNum(); ++c) {
        const sheet::Cell* cell = header->GetCell(c);
        if (cell == nullptr || cell->text.empty()) continue;
        // emplace never overwrites: headers "id", "ru", "id" give id -> 0 and ru -> 1, and column
        // 2 is only logged.
        if (!cellIndexTable.emplace(cell->text, c).second) {
            Log::ErrorF("[QuestData] sheet ", sheet->name(), ": the header \"", cell->text, "\" stands in columns ",
                        cellIndexTable[cell->text], " and ", c, "; the first is used");
        }
    }
}

}  // namespace mi
