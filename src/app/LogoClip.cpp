/*
 * Reads the logo clip's timing from JSON through tables that tie each key to a field, its accepted
 * values and a unit. The file's table has one section, which brings in the clip's rows and the
 * rule that checks its two events against each other and the length. Reading starts from a
 * default-built struct.
 */
#include "app/LogoClip.h"

#include "app/config/ConfigFile.h"
#include "platform/json/SettingsTable.h"

namespace mi {
namespace {

using L = LogoClipConfig;

// A name EaseNamed does not know gives the default curve, OutBack.
Ease EaseFromName(std::string name) { return EaseNamed(name).value_or(L{}.popEase); }
std::string NameOfEase(Ease ease) { return EaseName(ease); }

// Scaled seconds: the clip stands still at its load event however long the table takes, so
// its own length is only what the player watches. A minute of logo is no start-up.
constexpr Setting<L> kClipRows[] = {
    Field<&L::length>("length", AboveZero(60), "seconds of the clip"),
    Field<&L::loadEvent>("loadEvent", Between(0, 60), "seconds into the clip"),
    Field<&L::mainMenuEvent>("mainMenuEvent", Between(0, 60), "seconds into the clip"),
    Field<&L::popFrom>("popFrom", Between(0, 1), "a share of the logo's size"),
    Converted<&L::popEase, std::string, &EaseFromName, &NameOfEase>("popEase", OneOf(kEaseNames),
                                                                    "the tween library's curves"),
    Field<&L::breatheDepth>("breatheDepth", Between(0, 0.5), "a share of the logo's size"),
    Field<&L::breatheRate>("breatheRate", Between(0, 100), "radians a second"),
};

constexpr Rule<L> kClipRules[] = {
    {"the load event, then the board, within the clip",
     [](JsonReader& r, L& c) {
         // The defaults pass as 0.25 < 0.6 <= 0.6: the board may come at the clip's very end, but
         // two events at the same moment are refused.
         if (c.loadEvent < c.mainMenuEvent && c.mainMenuEvent <= c.length) return;
         r.Report("loadEvent", "the events must come in order within the clip");
         // Puts the whole clip back to its defaults, so a valid popFrom or breatheRate from the
         // file is dropped too.
         c = L{};
     }},
};

struct LogoSceneFile {
    LogoClipConfig clip;
};

constexpr Setting<LogoSceneFile> kFileRows[] = {
    Section<&LogoSceneFile::clip, kClipRows, kClipRules>("clip"),
};

}  // namespace

LogoClipConfig ReadLogoClip(const nlohmann::json& data, const std::string& fileName) {
    LogoSceneFile file;
    JsonReader root(&data, fileName);
    ReadSettings(root, kFileRows, file);
    return file.clip;
}

LogoClipConfig LoadLogoClip() { return ReadLogoClip(ReadConfigFile("logo_scene.json"), "logo_scene.json"); }

}  // namespace mi
