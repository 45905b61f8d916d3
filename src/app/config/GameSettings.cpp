/*
 * Fills a GameSettings from JSON through one table whose rows tie a key to a field and its check.
 * LoadGameSettings takes settings.json with the overrides already merged in and hands it to
 * ReadGameSettings, which starts from the defaults. The override functions only forward to the
 * shared store under the name "settings", so a change there shows at the next load.
 */
#include "app/config/GameSettings.h"

#include <algorithm>
#include <utility>

#include "app/config/ConfigOverrides.h"
#include "app/config/GameFiles.h"
#include "platform/json/SettingsTable.h"

namespace mi {
namespace {

// Like the other checks named in the table, returns an empty string for a good value and the
// reason for a bad one.
std::string HttpUrl(const std::string& text) { return IsHttpUrl(text) ? "" : "not an address"; }

std::string SevenDigits(const std::string& text) {
    const bool digits = text.size() == 7 && std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
    return digits ? "" : "not seven digits";
}

// A file name, never a path: the sink lives in the data folder and nowhere else.
bool IsPlainFileName(const std::string& text) {
    // Both kinds of slash are refused on every platform. The characters are compared as unsigned,
    // or the bytes of a UTF-8 name could be negative and pass for control characters.
    return !text.empty() && text != "." && text != ".." && text.find_first_of("/\\") == std::string::npos &&
           std::none_of(text.begin(), text.end(), [](unsigned char c) { return c < 0x20; });
}

// One of the game's files, or a backup, older copy, temporary or moved-aside copy of one
// ("save.json.bak", "log.txt.1", "save.json.corrupt-...").
bool IsGameFile(const std::string& name) {
    return std::any_of(GameFileNames().begin(), GameFileNames().end(), [&](const std::string& own) {
        // The dot keeps the match to whole names: "log.txt.1" belongs to "log.txt", while
        // "log.txt2" does not.
        return name == own || name.starts_with(own + ".");
    });
}

std::string SinkFile(const std::string& sink) {
    if (!IsPlainFileName(sink)) return "expected a file name in the data folder, not a path";
    if (IsGameFile(sink)) return sink + " is a file of the game's own, which events appended to would spoil";
    return "";
}

constexpr std::string_view kTimeoutReason =
    "a request with no time could never finish, and one of more than ten minutes is a typing error";

using G = GameSettings;
constexpr Setting<G> kSettingsRows[] = {
    Checked<&G::configUrl, HttpUrl>("configUrl", "the element table is downloaded over HTTP",
                                    "expected an http:// or https:// address"),
    Checked<&G::timeUrl, HttpUrl>("timeUrl", "the trusted time is asked for over HTTPS",
                                  "expected an http:// or https:// address"),
    Checked<&G::adsGameId, SevenDigits>("adsGameId", "the advertising network's identifier of this game",
                                        "expected seven decimal digits"),
    Checked<&G::analyticsSink, SinkFile>("analyticsSink"),
    Field<&G::httpConnectTimeout>("httpConnectTimeout", AboveZero(600), kTimeoutReason,
                                  "expected seconds above 0 and at most 600"),
    Field<&G::httpRequestTimeout>("httpRequestTimeout", AboveZero(600), kTimeoutReason,
                                  "expected seconds above 0 and at most 600"),
};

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
    JsonReader r(&data, fileName);
    ReadSettings(r, kSettingsRows, s);
    return s;
}

GameSettings LoadGameSettings() {
    // The name here only labels the reports: a bad value that came from an override is reported
    // under settings.json too.
    return ReadGameSettings(ReadOverriddenConfigFile("settings"), "settings.json");
}

void SetGameSettingsOverrides(nlohmann::json patch) { SetOverrides("settings", std::move(patch)); }

const nlohmann::json& GameSettingsOverrides() { return Overrides("settings"); }

}  // namespace mi
