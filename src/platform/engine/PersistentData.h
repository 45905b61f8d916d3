#pragma once
// The persistent data folder of this launch (the save, the preferences, the downloaded
// element table live there). The application sets it before the first scene is built.

#include <string>

namespace mi {

class PersistentData {
public:
    static void SetPath(std::string folder) { Path() = std::move(folder); }
    static std::string& Path() {
        static std::string path;
        return path;
    }
};

}  // namespace mi
