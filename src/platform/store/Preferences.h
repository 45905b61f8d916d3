#pragma once
// Small per-device settings in "prefs.json" in the data folder, kept apart from the player's
// progress so a new game keeps them. Same life as SaveStore: FlushIfDirty at the end of
// every frame, Flush on quit and focus loss.

#include <string>
#include <string_view>

namespace mi {

class Preferences {
public:
    static constexpr std::string_view kFileName = "prefs.json";

    static bool Open(const std::string& dataFolder);
    static bool Close();
    static void Abandon();
    static bool IsOpen();
    static bool Flush();
    static void FlushIfDirty();

    static void SetInt(std::string_view key, int value);
    // The stored int, or `def` when the key was never set or holds something else (error line).
    static int GetInt(std::string_view key, int def);
    static void SetFloat(std::string_view key, float value);
    static float GetFloat(std::string_view key, float def);
    static void SetString(std::string_view key, const std::string& value);
    // The stored text, or `def` when the key was never set or holds something else (error line).
    static std::string GetString(std::string_view key, const std::string& def);
    static bool Exists(std::string_view key);
};

}  // namespace mi
