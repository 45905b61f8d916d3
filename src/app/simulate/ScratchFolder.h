#pragma once
// The data folder of a simulation run without --data-dir: made fresh under the system's
// temporary folder, so the simulated game never touches the player's own save, and removed
// with everything in it when the run ends.

#include <filesystem>
#include <optional>

namespace mi::simulate {

class ScratchFolder {
public:
    // A new empty folder, or nullopt (after an error line) when none can be made.
    static std::optional<ScratchFolder> Make();
    ScratchFolder(ScratchFolder&& other) noexcept : path_(std::move(other.path_)) { other.path_.clear(); }
    ScratchFolder& operator=(ScratchFolder&&) = delete;
    ScratchFolder(const ScratchFolder&) = delete;
    ~ScratchFolder();

    const std::filesystem::path& path() const { return path_; }

private:
    explicit ScratchFolder(std::filesystem::path path) : path_(std::move(path)) {}
    std::filesystem::path path_;
};

}  // namespace mi::simulate
