#include "platform/sheet/WorkbookReader.h"

#include <orcus/format_detection.hpp>

#include <exception>

#include "platform/sheet/PackageReaders.h"
#include "platform/store/AtomicFile.h"

namespace mi::sheet {
namespace {

// Far above any workbook a game keeps; the file is read whole before it is unzipped.
constexpr size_t kMaxZippedWorkbookBytes = 64 * 1024 * 1024;
constexpr const char* kRefused = "not a readable OOXML or OpenDocument workbook";

}  // namespace

WorkbookFormat FormatForPath(const std::filesystem::path& path) {
    // Exactly ".xls": the test is on the bytes of the name, as the workbook list was always
    // written in lower case.
    return path.extension().string() == ".xls" ? WorkbookFormat::LegacyBinary : WorkbookFormat::Ooxml;
}

ReadResult ReadZippedWorkbook(std::string bytes) {
    // Opened first: the package checks the sizes its zip headers claim before anything,
    // orcus's detector included, unpacks a part.
    std::string error;
    const std::unique_ptr<ZipPackage> package = ZipPackage::Open(std::move(bytes), error);
    if (!package) return {nullptr, std::string(kRefused) + " (" + error + ")", {}};
    orcus::format_t format = orcus::format_t::unknown;
    try {
        const std::string_view zip = package->Bytes();
        format = orcus::detect(reinterpret_cast<const unsigned char*>(zip.data()), zip.size());
    } catch (const std::exception&) {
        // Not a format it knows.
    }
    if (format != orcus::format_t::xlsx && format != orcus::format_t::ods) {
        return {nullptr, std::string(kRefused) + " (neither an .xlsx nor an .ods package)", {}};
    }
    return format == orcus::format_t::xlsx ? ReadOoxmlPackage(*package) : ReadOdsPackage(*package);
}

ReadResult ReadOoxmlWorkbook(const std::filesystem::path& path) {
    store::FileRead file = store::ReadWholeFile(path.string(), kMaxZippedWorkbookBytes);
    if (file.status != store::FileRead::Status::Ok) {
        return {nullptr, std::string(kRefused) + " (" + (file.error.empty() ? "the file cannot be read" : file.error) + ")", {}};
    }
    return ReadZippedWorkbook(std::move(file.bytes));
}

ReadResult ReadWorkbook(const std::filesystem::path& path) {
    std::error_code ec;
    if (!std::filesystem::is_regular_file(path, ec)) return {nullptr, "no such file: " + path.string(), {}};
    return FormatForPath(path) == WorkbookFormat::LegacyBinary ? ReadLegacyWorkbook(path) : ReadOoxmlWorkbook(path);
}

}  // namespace mi::sheet
