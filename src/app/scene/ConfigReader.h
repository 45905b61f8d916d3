#pragma once
// Typed reading of a scene data file. Every value has a default in code; the file may
// replace it. A value of the wrong type, and a key nobody reads, is reported with its
// path ("balance.moneyCoaf") through Log::Error and the default stays. Keys starting with
// "_" are the designer's notes ("_why", "_notes") and are never reported.
//
//   ConfigReader root(json, "main_scene.json");
//   ConfigReader balance = root.Child("balance");
//   balance.Read("moneyCoaf", config.balance.moneyCoaf);

#include <cstdint>
#include <nlohmann/json.hpp>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/Math.h"

namespace mi {

class ConfigReader {
public:
    // `node` may be null (a missing section): every read then keeps its default silently.
    ConfigReader(const nlohmann::json* node, std::string path);
    // Reports the keys of this object that were never read.
    ~ConfigReader();
    ConfigReader(const ConfigReader&) = delete;
    ConfigReader& operator=(const ConfigReader&) = delete;
    ConfigReader(ConfigReader&& other) noexcept;
    ConfigReader& operator=(ConfigReader&&) = delete;

    // A nested object; reported (and read as missing) when the key holds something else.
    ConfigReader Child(std::string_view key);
    // Each element of an array of objects, as readers; an absent key gives none.
    std::vector<ConfigReader> Children(std::string_view key);
    bool Has(std::string_view key) const;
    const std::string& path() const { return path_; }

    // True when the file gave a value of the right type; otherwise `out` is untouched.
    bool Read(std::string_view key, bool& out);
    bool Read(std::string_view key, int32_t& out);
    bool Read(std::string_view key, float& out);
    bool Read(std::string_view key, double& out);
    bool Read(std::string_view key, std::string& out);
    // [x, y] and [x, y, z].
    bool Read(std::string_view key, Vec2& out);
    bool Read(std::string_view key, Vec3& out);
    // A list is taken whole or not at all: one bad element keeps the whole default.
    bool Read(std::string_view key, std::vector<int32_t>& out);
    bool Read(std::string_view key, std::vector<float>& out);
    bool Read(std::string_view key, std::vector<Vec2>& out);  // [[x, y], ...]
    bool Read(std::string_view key, std::vector<std::string>& out);

    // A value that has the right type but not an allowed value (a negative period): the
    // caller reports it the same way.
    void ReportInvalid(std::string_view key, std::string_view why) const;

private:
    const nlohmann::json* Take(std::string_view key);
    void ReportWrongType(std::string_view key, std::string_view expected, const nlohmann::json& found) const;
    std::string PathOf(std::string_view key) const;

    const nlohmann::json* node_;
    std::string path_;
    std::set<std::string, std::less<>> read_;
    bool active_ = true;
};

}  // namespace mi
