#pragma once
// The readers of the zipped workbook formats, each over an opened package; WorkbookReader
// picks one by what the package holds.

#include <string>

#include "platform/sheet/WorkbookReader.h"
#include "platform/sheet/ZipPackage.h"

namespace mi::sheet {

// A zipped workbook held in memory, as ReadOoxmlWorkbook reads a file.
ReadResult ReadZippedWorkbook(std::string bytes);
ReadResult ReadOoxmlPackage(const ZipPackage& package);
ReadResult ReadOdsPackage(const ZipPackage& package);

}  // namespace mi::sheet
