/*
 * Makes a uniquely named folder under the system's temporary directory for a simulated game and
 * removes it with its contents when the owning object is destroyed.
 */
#include "app/simulate/ScratchFolder.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <string>
#include <system_error>

#include "platform/engine/Log.h"

namespace mi::simulate {

std::optional<ScratchFolder> ScratchFolder::Make() {
    std::error_code ec;
    const std::filesystem::path base = std::filesystem::temp_directory_path(ec);
    if (ec) {
        Log::ErrorF("simulate: no temporary folder for the simulated game: ", ec.message());
        return std::nullopt;
    }
    std::string pattern = (base / "merge-idle-simulate-XXXXXX").string();
    // mkdtemp replaces the X's in pattern itself, so afterwards the string holds the real path.
    if (::mkdtemp(pattern.data()) == nullptr) {
        Log::ErrorF("simulate: cannot make a folder for the simulated game in ", base.string(), ": ",
                    std::strerror(errno));
        return std::nullopt;
    }
    return ScratchFolder(pattern);
}

ScratchFolder::~ScratchFolder() {
    if (path_.empty()) return;
    std::error_code ec;
    // The error_code overload reports a failure without throwing, which matters in a destructor;
    // the folder is then left behind and logged.
    std::filesystem::remove_all(path_, ec);
    if (ec) Log::ErrorF("simulate: the simulated game's folder ", path_.string(), " stays: ", ec.message());
}

}  // namespace mi::simulate
