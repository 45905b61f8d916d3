#pragma once
// The settings that live outside the scene: where the element table and the trusted time
// come from, the advertising game identifier, the analytics sink, and how long a network
// request may take. assets/config/settings.json gives them; a --config file (section
// "settings") and the --config-url / --time-url flags are layered over it. A bad value is
// reported with its key and the default below is kept.
//
// To add a setting: a field with its default here, its row (key, bound, reason) in the table
// of GameSettings.cpp, and the key with its reason in settings.json.

#include <nlohmann/json.hpp>
#include <string>

namespace mi {

struct GameSettings {
    // Where the start-up scene downloads the element table; nothing listens here unless a
    // configuration server is run beside the game, so the built-in table is used at once.
    std::string configUrl = "http://127.0.0.1:8642/ftp/MergeData/Data.xml";
    // Answers the Unix time in whole seconds as plain text.
    std::string timeUrl = "https://127.0.0.1:8643/api.php";
    // The advertising network's identifier of this game: seven decimal digits.
    std::string adsGameId = "4820173";
    // File in the data folder the analytics events are appended to; never one the game
    // writes itself (GameFiles.h).
    std::string analyticsSink = "analytics.jsonl";
    // Seconds a request may spend connecting, and in all.
    double httpConnectTimeout = 5;
    double httpRequestTimeout = 15;
};

// Reads `data` over the defaults, reporting every wrong type, bad value and unknown key
// with its path ("settings.json.timeUrl: expected an http:// or https:// address ...").
GameSettings ReadGameSettings(const nlohmann::json& data, const std::string& fileName);

// assets/config/settings.json with the overrides merged in (RFC 7386 merge patch); a
// missing or unreadable file is reported and gives the defaults. Read again by every call,
// so a launch takes what the overrides say at that moment.
GameSettings LoadGameSettings();
void SetGameSettingsOverrides(nlohmann::json patch);
const nlohmann::json& GameSettingsOverrides();

// Checks used by the reader, also for the flags: an http:// or https:// address with a
// host and no spaces or control characters.
bool IsHttpUrl(const std::string& text);

}  // namespace mi
