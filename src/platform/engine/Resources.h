#pragma once
// Packaged resources: files shipped with the game under assets/resources/, looked up by
// name without extension ("Data", "translatelist"). Typed assets are JSON files read into
// a default-constructed T through its from_json.

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <typeinfo>

#include <nlohmann/json.hpp>

#include "platform/engine/Log.h"

namespace mi {

class Resources {
public:
    static void SetRoot(const std::filesystem::path& assetsFolder);
    static const std::filesystem::path& Root();
    // The file of that name in assets/resources (any extension), if there is one.
    static std::optional<std::filesystem::path> Path(const std::string& name);
    static std::optional<std::string> LoadText(const std::string& name);

    template <class T>
    static std::shared_ptr<T> Load(const std::string& name) {
        std::optional<std::string> text = LoadText(name);
        if (!text) {
            Log::ErrorF("no packaged resource named '", name, "'");
            return nullptr;
        }
        try {
            auto asset = std::make_shared<T>();
            from_json(nlohmann::json::parse(*text), *asset);
            return asset;
        } catch (const std::exception& e) {
            Log::ErrorF("packaged resource '", name, "' is unreadable: ", e.what());
            return nullptr;
        }
    }
};

// The unqualified name of a type: "GameSettings" for mi::GameSettings.
std::string DemangledTypeName(const std::type_info& info);
template <class T>
std::string TypeName() {
    return DemangledTypeName(typeid(T));
}

}  // namespace mi
