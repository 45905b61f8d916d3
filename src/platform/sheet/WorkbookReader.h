#pragma once
// Opening a workbook file. Which reader opens it depends on the file name first: a name
// ending exactly in ".xls" is read as a legacy binary workbook (BIFF8), any other name as a
// zipped XML workbook, so "book.XLS" goes to the zipped reader. That one tells OOXML (.xlsx)
// from OpenDocument (.ods) by the content. Nothing is thrown: a missing, truncated or foreign
// file, or one that makes no sense as a workbook, gives no workbook and says why.

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "platform/sheet/Workbook.h"

namespace mi::sheet {

enum class WorkbookFormat { LegacyBinary, Ooxml };

struct ReadResult {
    std::shared_ptr<const Workbook> workbook;  // null when the file could not be read
    std::string error;                         // why not, for the log
    // What a workbook that was read leaves out, for the log (a formula nobody calculated).
    std::vector<std::string> notes;
};

WorkbookFormat FormatForPath(const std::filesystem::path& path);

ReadResult ReadWorkbook(const std::filesystem::path& path);
// The two readers themselves, whatever the name says.
ReadResult ReadLegacyWorkbook(const std::filesystem::path& path);
ReadResult ReadOoxmlWorkbook(const std::filesystem::path& path);

}  // namespace mi::sheet
