#pragma once
// The logo clip, assets/config/logo_scene.json "clip": the logo pops in, the element table
// loads at the first event (the clip holds there while it loads), the board comes at the
// second; after the pop the logo breathes.

#include <nlohmann/json.hpp>
#include <string>

#include "platform/tween/Ease.h"

namespace mi {

struct LogoClipConfig {
    float length = 0.6f;
    float loadEvent = 0.25f;
    float mainMenuEvent = 0.6f;
    // The pop: from this share of the logo's size to all of it by the load event, on a
    // curve of the tween library.
    float popFrom = 0.4f;
    Ease popEase = Ease::OutBack;
    // The breathing after it: the size swells and shrinks by this share, at this many
    // radians a second.
    float breatheDepth = 0.04f;
    float breatheRate = 12;
};

// Reads `data` over the defaults, reporting every wrong type, bad value and unknown key.
LogoClipConfig ReadLogoClip(const nlohmann::json& data, const std::string& fileName);
// From assets/config/logo_scene.json; a missing or unreadable file is reported and gives the defaults.
LogoClipConfig LoadLogoClip();

}  // namespace mi
