#pragma once
// The logo clip's timing, assets/config/logo_scene.json "clip": the logo pops in, the element
// table loads at the first event (the clip holds there while it loads), the board comes at
// the second.

#include <nlohmann/json.hpp>
#include <string>

namespace mi {

struct LogoClipConfig {
    float length = 0.6f;
    float loadEvent = 0.25f;
    float mainMenuEvent = 0.6f;
};

// Reads `data` over the defaults, reporting every wrong type, bad value and unknown key.
LogoClipConfig ReadLogoClip(const nlohmann::json& data, const std::string& fileName);
// From assets/config/logo_scene.json; a missing or unreadable file is reported and gives the defaults.
LogoClipConfig LoadLogoClip();

}  // namespace mi
