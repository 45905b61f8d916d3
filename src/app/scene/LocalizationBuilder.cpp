/*
 * Creates the language manager with its texts and the list of offered languages, then sets the
 * language the game starts in. The launch code, the kept choice, the device's language and the
 * scene's setting are gathered as sources, and StartLanguage decides among them.
 */
#include <memory>
#include <string>

#include "app/scene/MainSceneParts.h"
#include "data/localization/LanguageManager.h"
#include "platform/engine/DeviceLanguage.h"
#include "platform/engine/Log.h"
#include "platform/engine/Runtime.h"
#include "platform/store/Preferences.h"
#include "save/SaveKeys.h"

namespace mi {
namespace {

std::string& LaunchLanguage() {
    static std::string code;
    return code;
}

}  // namespace

// Has to come before BuildLanguageManager, which reads the code once; a later call does not change
// a manager already built.
void SetLaunchLanguage(std::string code) { LaunchLanguage() = std::move(code); }

LanguageManager* BuildLanguageManager(Runtime& rt, const LanguageConfig& config) {
    auto* manager = rt.CreateObject("LanguageManager")->AddComponent<LanguageManager>();
    manager->localDb = std::make_shared<const LocalDb>(LocalDb::Load(LocalDb::DefaultFolder()));
    manager->languages = config.languages;

    StartLanguageSources sources;
    sources.launchFlag = LaunchLanguage();
    // A scene built without preferences (a test of the board alone) has no kept choice.
    if (Preferences::IsOpen()) sources.kept = Preferences::GetString(keys::kLanguage, "");
    sources.deviceName = DeviceLanguageName();
    // A code that ParseLanguage does not know counts as EN, so this source always holds a
    // language.
    sources.sceneSetting = ParseLanguage(config.language).value_or(Languages::EN);
    manager->language = StartLanguage(sources, manager->languages);
    Log::InfoF("language: ", LanguageName(manager->language), " (device language ", sources.deviceName, ")");
    return manager;
}

}  // namespace mi
