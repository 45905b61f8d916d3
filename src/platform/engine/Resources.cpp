/*
 * Looks up packaged files by stem under a replaceable root and reads them whole; a file that is
 * absent or cannot be opened gives nullopt.
 */
#include "platform/engine/Resources.h"

#include <cxxabi.h>

#include <cstdlib>
#include <fstream>
#include <sstream>

namespace mi {
namespace {
std::filesystem::path& RootPath() {
    // The build's asset folder serves until SetRoot replaces it.
    static std::filesystem::path root = MI_SOURCE_ASSETS_DIR;
    return root;
}
}  // namespace

void Resources::SetRoot(const std::filesystem::path& assetsFolder) { RootPath() = assetsFolder; }
const std::filesystem::path& Resources::Root() { return RootPath(); }

std::optional<std::filesystem::path> Resources::Path(const std::string& name) {
    std::error_code ec;
    std::filesystem::path folder = RootPath() / "resources";
    // With the error code, a missing folder yields an empty walk instead of an exception.
    // Directory order is unspecified, so two files sharing a stem, such as Data.json and Data.txt,
    // leave open which is returned.
    for (const auto& entry : std::filesystem::directory_iterator(folder, ec)) {
        if (entry.is_regular_file() && entry.path().stem() == name) return entry.path();
    }
    return std::nullopt;
}

std::optional<std::string> Resources::LoadText(const std::string& name) {
    std::optional<std::filesystem::path> path = Path(name);
    if (!path) return std::nullopt;
    std::ifstream in(*path, std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

std::string DemangledTypeName(const std::type_info& info) {
    int status = 0;
    // The demangler allocates its result with malloc, hence the free below, which accepts the null
    // of a failed call.
    char* raw = abi::__cxa_demangle(info.name(), nullptr, nullptr, &status);
    std::string name = (status == 0 && raw) ? raw : info.name();
    std::free(raw);
    if (auto pos = name.rfind("::"); pos != std::string::npos) name = name.substr(pos + 2);
    return name;
}

}  // namespace mi
