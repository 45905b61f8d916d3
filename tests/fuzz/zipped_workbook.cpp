// A zipped workbook (.xlsx or .ods, told apart by content): any bytes give a workbook with
// at least one sheet or a refusal that says why, never both and never a crash. The seeds are
// stored uncompressed, so that changed bytes reach the XML parts.

#include <string>

#include "fuzz/FuzzSupport.h"
#include "platform/sheet/PackageReaders.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    mi::fuzz::QuietLog();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const mi::sheet::ReadResult r = mi::sheet::ReadZippedWorkbook(mi::fuzz::Bytes(data, size));
    if (r.workbook == nullptr) {
        mi::fuzz::Require(!r.error.empty(), "a refused workbook says why");
        return 0;
    }
    mi::fuzz::Require(r.error.empty(), "a workbook that reads has no error");
    mi::fuzz::Require(!r.workbook->sheets().empty(), "a workbook that reads has a sheet");
    return 0;
}
