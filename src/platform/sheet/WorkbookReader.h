#pragma once
// Opening a workbook file. Which reader opens it depends on the file name alone: a name
// ending exactly in ".xls" is read as a legacy binary workbook (BIFF8), any other name as
// an OOXML workbook (.xlsx), so "book.XLS" goes to the OOXML reader. Nothing is thrown:
// a missing, truncated or foreign file gives no workbook and says why.

#include <filesystem>
#include <memory>
#include <string>

#include "platform/sheet/Workbook.h"

namespace mi::sheet {

enum class WorkbookFormat { LegacyBinary, Ooxml };

struct ReadResult {
    std::shared_ptr<const Workbook> workbook;  // null when the file could not be read
    std::string error;                         // why not, for the log
};

WorkbookFormat FormatForPath(const std::filesystem::path& path);

ReadResult ReadWorkbook(const std::filesystem::path& path);
// The two readers themselves, whatever the name says.
ReadResult ReadLegacyWorkbook(const std::filesystem::path& path);
ReadResult ReadOoxmlWorkbook(const std::filesystem::path& path);

}  // namespace mi::sheet
