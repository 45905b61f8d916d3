#include "app/windows/UiStyle.h"

#include <fstream>
#include <utility>

#include "app/windows/UiReader.h"
#include "platform/engine/Log.h"
#include "platform/engine/Resources.h"

namespace mi {
namespace {

using json = nlohmann::json;

int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// Each entry of one section, read by `read` into a value that starts as `fallback`.
template <class T, class Read>
void ReadSection(const json& data, const char* section, const std::string& fileName, T fallback,
                 std::map<std::string, T, std::less<>>& out, Read read) {
    auto it = data.find(section);
    if (it == data.end()) return;
    if (!it->is_object()) {
        Log::ErrorF(fileName, ": '", section, "' must be an object; it is ignored");
        return;
    }
    for (auto entry = it->begin(); entry != it->end(); ++entry) {
        if (!entry.key().empty() && entry.key()[0] == '_') continue;
        T value = fallback;
        if (read(*entry, fileName + ": " + section + "." + entry.key(), value)) out[entry.key()] = value;
    }
}

bool ReportNotObject(const std::string& where) {
    Log::ErrorF(where, ": must be an object; it is left out");
    return false;
}

template <class T>
std::optional<T> Named(const std::map<std::string, T, std::less<>>& map, const std::string& name) {
    auto it = map.find(name);
    if (it == map.end()) return std::nullopt;
    return it->second;
}

}  // namespace

std::optional<Color> UiStyle::ParseHex(const std::string& hex) {
    if ((hex.size() != 7 && hex.size() != 9) || hex[0] != '#') return std::nullopt;
    int channel[4] = {0, 0, 0, 255};
    for (size_t i = 0; i * 2 + 1 < hex.size(); ++i) {
        const int hi = HexDigit(hex[1 + i * 2]);
        const int lo = HexDigit(hex[2 + i * 2]);
        if (hi < 0 || lo < 0) return std::nullopt;
        channel[i] = hi * 16 + lo;
    }
    return Color::Rgba(channel[0], channel[1], channel[2], channel[3]);
}

std::optional<Color> UiStyle::ColorOf(const std::string& nameOrHex) const {
    if (!nameOrHex.empty() && nameOrHex[0] == '#') return ParseHex(nameOrHex);
    return Named(colors_, nameOrHex);
}

std::optional<TextStyle> UiStyle::Text(const std::string& name) const { return Named(texts_, name); }
std::optional<float> UiStyle::Number(const std::string& name) const { return Named(numbers_, name); }
std::optional<ParticleSettings> UiStyle::Effect(const std::string& name) const { return Named(effects_, name); }

std::optional<TextAnchor> ParseTextAnchor(const std::string& name) {
    static const std::pair<const char*, TextAnchor> kAnchors[] = {
        {"topLeft", TextAnchor::UpperLeft},       {"top", TextAnchor::UpperCenter},
        {"topRight", TextAnchor::UpperRight},     {"left", TextAnchor::MiddleLeft},
        {"center", TextAnchor::MiddleCenter},     {"right", TextAnchor::MiddleRight},
        {"bottomLeft", TextAnchor::LowerLeft},    {"bottom", TextAnchor::LowerCenter},
        {"bottomRight", TextAnchor::LowerRight},
    };
    for (const auto& [key, anchor] : kAnchors) {
        if (name == key) return anchor;
    }
    return std::nullopt;
}

void ReadTextStyle(UiReader& r, TextStyle& style) {
    float size = static_cast<float>(style.size);
    if (r.Read("size", size)) {
        if (size >= 1 && size <= 512) {
            style.size = static_cast<int>(size);
        } else {
            r.Report("size", "must be 1 to 512 canvas units");
        }
    }
    r.Read("bold", style.bold);
    r.ReadColor("color", style.color);
    r.Read("bestFit", style.bestFit);
    int minSize = 0;
    if (r.Read("minSize", minSize)) {
        if (minSize >= 1 && minSize <= 512) {
            style.minSize = minSize;
        } else {
            r.Report("minSize", "must be 1 to 512 canvas units");
        }
    }
    std::string align;
    if (r.Read("align", align)) {
        if (std::optional<TextAnchor> a = ParseTextAnchor(align)) {
            style.align = *a;
        } else {
            r.Report("align", "must be one of top, center, bottom, left, right, topLeft, topRight, "
                              "bottomLeft, bottomRight");
        }
    }
}

void ReadParticleSettings(UiReader& r, ParticleSettings& fx) {
    // Every count and length here must stay positive: a zero lifetime or a negative rate
    // would show nothing or emit forever.
    auto positive = [&r](std::string_view key, float& value) {
        float v = value;
        if (!r.Read(key, v)) return;
        if (v > 0) {
            value = v;
        } else {
            r.Report(key, "must be above 0");
        }
    };
    auto count = [&r](std::string_view key, int& value, int most) {
        int v = value;
        if (!r.Read(key, v)) return;
        if (v >= 0 && v <= most) {
            value = v;
        } else {
            r.Report(key, "must be 0 to " + std::to_string(most));
        }
    };
    positive("duration", fx.duration);
    positive("lifetime", fx.startLifetime);
    positive("size", fx.startSize);
    float speed = fx.startSpeed;
    if (r.Read("speed", speed)) fx.startSpeed = speed;
    float rate = fx.rateOverTime;
    if (r.Read("rate", rate)) {
        if (rate >= 0 && rate <= 1000) {
            fx.rateOverTime = rate;
        } else {
            r.Report("rate", "must be 0 to 1000 particles a second");
        }
    }
    count("burst", fx.burstCount, 1000);
    count("max", fx.maxParticles, 2000);
    r.ReadColor("color", fx.startColor);
    r.Read("sprite", fx.spriteKey);
    r.Read("looping", fx.looping);
    r.Read("fadeOut", fx.fadeOut);
    r.Read("playOnAwake", fx.playOnAwake);
}

UiStyle UiStyle::FromJson(const json& data, const std::string& fileName) {
    UiStyle style;
    if (!data.is_object()) {
        Log::ErrorF(fileName, ": expected an object; the interface has no named colours or styles");
        return style;
    }
    ReadSection(data, "colors", fileName, Color{}, style.colors_, [](const json& v, const std::string& where, Color& out) {
        std::optional<Color> c = v.is_string() ? ParseHex(v.get<std::string>()) : std::nullopt;
        if (!c) {
            Log::ErrorF(where, ": must be \"#RRGGBB\" or \"#RRGGBBAA\"; the colour is left out");
            return false;
        }
        out = *c;
        return true;
    });
    ReadSection(data, "numbers", fileName, 0.0f, style.numbers_, [](const json& v, const std::string& where, float& out) {
        if (!v.is_number()) {
            Log::ErrorF(where, ": must be a number; the number is left out");
            return false;
        }
        out = v.get<float>();
        return true;
    });
    // Text styles and effects may name the colours and numbers above.
    ReadSection(data, "text", fileName, TextStyle{}, style.texts_,
                [&style](const json& v, const std::string& where, TextStyle& out) {
                    if (!v.is_object()) return ReportNotObject(where);
                    UiReader r(v, where, &style);
                    ReadTextStyle(r, out);
                    return true;
                });
    ReadSection(data, "effects", fileName, ParticleSettings{}, style.effects_,
                [&style](const json& v, const std::string& where, ParticleSettings& out) {
                    if (!v.is_object()) return ReportNotObject(where);
                    UiReader r(v, where, &style);
                    ReadParticleSettings(r, out);
                    return true;
                });
    for (auto it = data.begin(); it != data.end(); ++it) {
        const std::string& key = it.key();
        if (key.empty() || key[0] == '_' || key == "colors" || key == "numbers" || key == "text" || key == "effects")
            continue;
        Log::ErrorF(fileName, ": unknown section '", key, "' is ignored");
    }
    return style;
}

UiStyle UiStyle::Load() {
    const std::string fileName = "style.json";
    std::ifstream in(Resources::Root() / "ui" / fileName);
    if (!in) {
        Log::ErrorF("assets/ui/", fileName, " is missing; the interface has no named colours or styles");
        return UiStyle();
    }
    json data = json::parse(in, nullptr, false);
    if (data.is_discarded()) {
        Log::ErrorF("assets/ui/", fileName, " is not valid JSON; the interface has no named colours or styles");
        return UiStyle();
    }
    return FromJson(data, fileName);
}

}  // namespace mi
