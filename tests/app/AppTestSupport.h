#pragma once
// A scratch data folder for tests of the application, removed afterwards.

#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include <gtest/gtest.h>

#include "app/Application.h"
#include "platform/engine/Runtime.h"

namespace mi::apptest {

// Every launch opens on the start-up scene; this runs frames of 1/60 s until "MainMenu" is
// the scene (the element table is refused at once by the closed port of the settings, so a
// few dozen frames). Fails the test when it never comes.
inline void ReachMainMenu(Application& app) {
    for (int frame = 0; frame < 6000 && app.runtime().ActiveSceneName() != "MainMenu"; ++frame) app.Frame(1.0 / 60);
    ASSERT_EQ(app.runtime().ActiveSceneName(), "MainMenu") << "the start-up never reached the board";
}

class ScratchFolder {
public:
    ScratchFolder() {
        std::string pattern = (std::filesystem::temp_directory_path() / "merge-idle-app-XXXXXX").string();
        if (::mkdtemp(pattern.data()) != nullptr) path_ = pattern;
    }
    ~ScratchFolder() {
        std::error_code ec;
        std::filesystem::remove_all(path_, ec);
    }
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;
    const std::filesystem::path& path() const { return path_; }

private:
    std::filesystem::path path_;
};

inline std::string ReadFile(const std::filesystem::path& path) {
    std::ifstream in(path);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

}  // namespace mi::apptest
