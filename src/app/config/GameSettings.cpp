#include "app/config/GameSettings.h"

#include <algorithm>
#include <utility>

#include "app/DataFolder.h"
#include "app/config/ConfigFile.h"
#include "app/scene/ConfigReader.h"

namespace mi {
namespace {

nlohmann::json& Overrides() {
    static nlohmann::json patch = nlohmann::json::object();
    return patch;
}

void ReadUrl(ConfigReader& r, std::string_view key, std::string& out) {
    std::string value = out;
    if (!r.Read(key, value)) return;
    if (!IsHttpUrl(value)) {
        r.ReportInvalid(key, "expected an http:// or https:// address");
        return;
    }
    out = std::move(value);
}

// Seconds above 0 and at most ten minutes: a request that may take longer than that is a
// typing error, and one with no time at all could never finish.
void ReadSeconds(ConfigReader& r, std::string_view key, double& out) {
    double value = out;
    if (!r.Read(key, value)) return;
    if (!(value > 0 && value <= 600)) {
        r.ReportInvalid(key, "expected seconds above 0 and at most 600");
        return;
    }
    out = value;
}

bool IsDigits(const std::string& text, size_t count) {
    return text.size() == count && std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// A file name, never a path: the sink lives in the data folder and nowhere else.
bool IsPlainFileName(const std::string& text) {
    return !text.empty() && text != "." && text != ".." && text.find_first_of("/\\") == std::string::npos &&
           std::none_of(text.begin(), text.end(), [](unsigned char c) { return c < 0x20; });
}

// One of the game's files, or a backup, older copy, temporary or moved-aside copy of one
// ("save.json.bak", "log.txt.1", "save.json.corrupt-...").
bool IsGameFile(const std::string& name) {
    return std::any_of(GameFileNames().begin(), GameFileNames().end(), [&](const std::string& own) {
        return name == own || name.starts_with(own + ".");
    });
}

}  // namespace

bool IsHttpUrl(const std::string& text) {
    const bool schemeOk = text.rfind("http://", 0) == 0 || text.rfind("https://", 0) == 0;
    if (!schemeOk) return false;
    const size_t hostStart = text.find("://") + 3;
    if (hostStart >= text.size() || text[hostStart] == '/') return false;
    return std::none_of(text.begin(), text.end(), [](unsigned char c) { return c <= 0x20 || c == 0x7f; });
}

GameSettings ReadGameSettings(const nlohmann::json& data, const std::string& fileName) {
    GameSettings s;
    ConfigReader r(&data, fileName);
    ReadUrl(r, "configUrl", s.configUrl);
    ReadUrl(r, "timeUrl", s.timeUrl);
    std::string id = s.adsGameId;
    if (r.Read("adsGameId", id)) {
        if (IsDigits(id, 7)) {
            s.adsGameId = id;
        } else {
            r.ReportInvalid("adsGameId", "expected seven decimal digits");
        }
    }
    std::string sink = s.analyticsSink;
    if (r.Read("analyticsSink", sink)) {
        if (!IsPlainFileName(sink)) {
            r.ReportInvalid("analyticsSink", "expected a file name in the data folder, not a path");
        } else if (IsGameFile(sink)) {
            r.ReportInvalid("analyticsSink", sink + " is a file of the game's own, which events appended to would spoil");
        } else {
            s.analyticsSink = sink;
        }
    }
    ReadSeconds(r, "httpConnectTimeout", s.httpConnectTimeout);
    ReadSeconds(r, "httpRequestTimeout", s.httpRequestTimeout);
    return s;
}

GameSettings LoadGameSettings() {
    nlohmann::json data = ReadConfigFile("settings.json");
    if (!Overrides().empty()) data.merge_patch(Overrides());
    return ReadGameSettings(data, "settings.json");
}

void SetGameSettingsOverrides(nlohmann::json patch) { Overrides() = std::move(patch); }

const nlohmann::json& GameSettingsOverrides() { return Overrides(); }

}  // namespace mi
