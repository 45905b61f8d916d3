#pragma once
// The look shared by every window: colours, text styles, spacings and particle effects,
// each named once in assets/ui/style.json and referred to by name from the window files,
// so one edit there recolours or respaces the whole interface.

#include <map>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "platform/engine/Math.h"
#include "platform/json/NameResolver.h"
#include "platform/render/ParticleEffect.h"
#include "platform/render/Text.h"

namespace mi {

struct TextStyle {
    int size = 40;
    bool bold = true;
    Color color{1, 1, 1, 1};
    TextAnchor align = TextAnchor::MiddleCenter;
    bool bestFit = true;
    // The smallest size best fit may shrink to; 0 is three quarters of the size.
    int minSize = 0;
};

// The names a window file may use for a colour or a number, by the style.
class UiStyle : public NameResolver {
public:
    // assets/ui/style.json; a missing or unreadable file is reported and gives an empty
    // style, in which every name is unknown (and reported where it is used).
    static UiStyle Load();
    // From a parsed document; `fileName` prefixes every report.
    static UiStyle FromJson(const nlohmann::json& data, const std::string& fileName);

    std::optional<TextStyle> Text(const std::string& name) const;
    std::optional<float> Number(const std::string& name) const;
    std::optional<ParticleSettings> Effect(const std::string& name) const;

    std::optional<Color> ColorNamed(std::string_view name) const override;
    std::optional<float> NumberNamed(std::string_view name) const override;

private:
    std::map<std::string, Color, std::less<>> colors_;
    std::map<std::string, TextStyle, std::less<>> texts_;
    std::map<std::string, float, std::less<>> numbers_;
    std::map<std::string, ParticleSettings, std::less<>> effects_;
};

// Text anchors by their file names: "center", "left", "right", "top", "topLeft", ...
std::optional<TextAnchor> ParseTextAnchor(const std::string& name);

class JsonReader;
// The keys a text style may set ("size", "bold", "color", "align", "bestFit", "minSize") read over
// `style`; a label in a window file uses the same keys to change one thing of its style.
void ReadTextStyle(JsonReader& r, TextStyle& style);
// The keys of a particle effect ("duration", "burst", "rate", "lifetime", "size",
// "speed", "color", "sprite", "looping", "fadeOut", "playOnAwake", "max") over `fx`.
void ReadParticleSettings(JsonReader& r, ParticleSettings& fx);

}  // namespace mi
