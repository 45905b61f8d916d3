#include "platform/sheet/WorkbookReader.h"

namespace mi::sheet {

WorkbookFormat FormatForPath(const std::filesystem::path& path) {
    // Exactly ".xls": the test is on the bytes of the name, as the workbook list was always
    // written in lower case.
    return path.extension().string() == ".xls" ? WorkbookFormat::LegacyBinary : WorkbookFormat::Ooxml;
}

ReadResult ReadWorkbook(const std::filesystem::path& path) {
    std::error_code ec;
    if (!std::filesystem::is_regular_file(path, ec)) return {nullptr, "no such file: " + path.string()};
    return FormatForPath(path) == WorkbookFormat::LegacyBinary ? ReadLegacyWorkbook(path) : ReadOoxmlWorkbook(path);
}

}  // namespace mi::sheet
