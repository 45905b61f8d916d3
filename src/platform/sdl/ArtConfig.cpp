#include "platform/sdl/ArtConfig.h"

#include <algorithm>
#include <functional>

#include <cmath>
#include <fstream>
#include <limits>
#include <set>

#include "platform/engine/Log.h"
#include "platform/engine/Resources.h"

namespace mi::sdl {
namespace {

using nlohmann::json;

void ReadString(const json& o, const char* key, const std::string& path, std::string& out) {
    if (!o.contains(key)) return;
    if (o[key].is_string()) {
        out = o[key].get<std::string>();
    } else {
        Log::ErrorF("art.json: ", path, ".", key, " is not a string; kept \"", out, "\"");
    }
}

template <class T>
void ReadNumber(const json& o, const char* key, const std::string& path, T& out) {
    if (!o.contains(key)) return;
    if (!o[key].is_number()) {
        Log::ErrorF("art.json: ", path, ".", key, " is not a number; kept ", out);
        return;
    }
    // A whole number too large for its field would not survive the conversion.
    const double v = o[key].get<double>();
    if (!std::isfinite(v) || v < static_cast<double>(std::numeric_limits<T>::lowest()) ||
        v > static_cast<double>(std::numeric_limits<T>::max())) {
        Log::ErrorF("art.json: ", path, ".", key, " ", v, " is out of range; kept ", out);
        return;
    }
    out = o[key].get<T>();
}

// A shape's measure outside lo..hi pixels keeps the default (a blur of a million pixels
// would take the start-up with it).
void CheckMeasure(float& v, float lo, float hi, float fallback, const std::string& path, const char* key) {
    if (v >= lo && v <= hi) return;
    Log::ErrorF("art.json: ", path, ".", key, " ", v, " lies outside ", lo, "..", hi, "; using ", fallback);
    v = fallback;
}

void ReadBool(const json& o, const char* key, const std::string& path, bool& out) {
    if (!o.contains(key)) return;
    if (o[key].is_boolean()) {
        out = o[key].get<bool>();
    } else {
        Log::ErrorF("art.json: ", path, ".", key, " is not true or false; kept ", out);
    }
}

void ReadColor(const json& o, const char* key, const std::string& path, Color& out) {
    if (!o.contains(key)) return;
    std::optional<Color> c = o[key].is_string() ? ParseHexColor(o[key].get<std::string>()) : std::nullopt;
    if (c) {
        out = *c;
    } else {
        Log::ErrorF("art.json: ", path, ".", key, " is not a colour like \"#ffcc00\"; kept the default");
    }
}

const std::set<std::string> kShapeKinds{"tile", "round", "button", "circle", "glow", "ring", "spark"};

void ReadEmojiGroup(const json& group, const std::string& path, ArtConfig& cfg, std::set<std::string>& seen) {
    if (!group.is_object()) {
        Log::ErrorF("art.json: ", path, " is not an object; skipped");
        return;
    }
    EmojiArt defaults;
    ReadNumber(group, "size", path, defaults.size);
    ReadBool(group, "shadow", path, defaults.shadow);
    if (defaults.size < 8 || defaults.size > 1024) {
        Log::ErrorF("art.json: ", path, ".size ", defaults.size, " is outside 8..1024; using 160");
        defaults.size = 160;
    }
    if (!group.contains("art") || !group["art"].is_object()) {
        Log::ErrorF("art.json: ", path, ".art is missing or not an object of key to emoji");
        return;
    }
    for (const auto& [key, value] : group["art"].items()) {
        if (!value.is_string() || value.get<std::string>().empty()) {
            Log::ErrorF("art.json: ", path, ".art.", key, " is not an emoji string; skipped");
            continue;
        }
        if (!seen.insert(key).second) {
            Log::ErrorF("art.json: art key '", key, "' is given twice; the later one at ", path,
                        " is skipped");
            continue;
        }
        EmojiArt e = defaults;
        e.key = key;
        e.text = value.get<std::string>();
        cfg.emoji.push_back(std::move(e));
    }
}

void ReadShape(const std::string& key, const json& o, ArtConfig& cfg, std::set<std::string>& seen) {
    const std::string path = "shapes." + key;
    if (!o.is_object()) {
        Log::ErrorF("art.json: ", path, " is not an object; skipped");
        return;
    }
    if (!seen.insert(key).second) {
        Log::ErrorF("art.json: art key '", key, "' is given twice; the shape is skipped");
        return;
    }
    ShapeArt s;
    s.key = key;
    ReadString(o, "kind", path, s.kind);
    if (!kShapeKinds.count(s.kind)) {
        Log::ErrorF("art.json: ", path, ".kind '", s.kind,
                    "' is not one of tile, round, button, circle, glow, ring, spark; using round");
        s.kind = "round";
    }
    ReadNumber(o, "width", path, s.width);
    ReadNumber(o, "height", path, s.height);
    if (o.contains("size")) {
        ReadNumber(o, "size", path, s.width);
        s.height = s.width;
    }
    if (s.width < 2 || s.height < 2 || s.width > 1024 || s.height > 1024) {
        Log::ErrorF("art.json: ", path, " size ", s.width, "x", s.height, " is outside 2..1024; using 96x96");
        s.width = s.height = 96;
    }
    ReadNumber(o, "radius", path, s.radius);
    if (o.contains("fill")) {
        ReadColor(o, "fill", path, s.top);
        s.bottom = s.top;
    }
    ReadColor(o, "top", path, s.top);
    ReadColor(o, "bottom", path, s.bottom);
    ReadColor(o, "rim", path, s.rim);
    ReadNumber(o, "rimWidth", path, s.rimWidth);
    ReadColor(o, "lip", path, s.lip);
    ReadNumber(o, "lipHeight", path, s.lipHeight);
    ReadNumber(o, "shadow", path, s.shadow);
    ReadNumber(o, "shadowBlur", path, s.shadowBlur);
    ReadNumber(o, "shadowOffset", path, s.shadowOffset);
    ReadNumber(o, "slice", path, s.slice);
    const ShapeArt defaults;
    const float extent = static_cast<float>(std::max(s.width, s.height));
    CheckMeasure(s.radius, 0, extent, std::min(defaults.radius, extent / 2), path, "radius");
    CheckMeasure(s.rimWidth, 0, extent, defaults.rimWidth, path, "rimWidth");
    CheckMeasure(s.lipHeight, 0, extent, defaults.lipHeight, path, "lipHeight");
    CheckMeasure(s.shadow, 0, 1, defaults.shadow, path, "shadow");
    CheckMeasure(s.shadowBlur, 0, extent, defaults.shadowBlur, path, "shadowBlur");
    CheckMeasure(s.shadowOffset, -extent, extent, defaults.shadowOffset, path, "shadowOffset");
    if (!ArtFits(s.width, s.height, s.slice)) {
        Log::ErrorF("art.json: ", path, ".slice ", s.slice, " is below 0 or leaves no middle; drawn stretched");
        s.slice = 0;
    }
    cfg.shapes.push_back(std::move(s));
}

}  // namespace

bool ArtFits(int width, int height, float slice) {
    if (width <= 0 || height <= 0 || width > kMaxArtSide || height > kMaxArtSide) return false;
    return std::isfinite(slice) && slice >= 0 && slice * 2 < static_cast<float>(std::min(width, height));
}

std::optional<Color> ParseHexColor(const std::string& t) {
    if (t.size() != 7 && t.size() != 9) return std::nullopt;
    if (t[0] != '#') return std::nullopt;
    int v[4] = {0, 0, 0, 255};
    for (size_t i = 0; i + 1 < t.size(); i += 2) {
        int byte = 0;
        for (size_t k = 1; k <= 2; ++k) {
            const char c = t[i + k];
            int d;
            if (c >= '0' && c <= '9')
                d = c - '0';
            else if (c >= 'a' && c <= 'f')
                d = c - 'a' + 10;
            else if (c >= 'A' && c <= 'F')
                d = c - 'A' + 10;
            else
                return std::nullopt;
            byte = byte * 16 + d;
        }
        v[i / 2] = byte;
    }
    return Color::Rgba(v[0], v[1], v[2], v[3]);
}

ArtConfig ArtConfig::FromJson(const json& doc) {
    ArtConfig cfg;
    cfg.digest = std::hash<std::string>{}(doc.dump(-1, ' ', false, json::error_handler_t::replace));
    if (!doc.is_object()) {
        Log::Error("art.json: the document is not an object; no art");
        return cfg;
    }
    if (doc.contains("fonts")) {
        const json& f = doc["fonts"];
        if (f.is_object()) {
            ReadString(f, "regular", "fonts", cfg.regularFont);
            ReadString(f, "bold", "fonts", cfg.boldFont);
            ReadString(f, "emoji", "fonts", cfg.emojiFont);
            ReadNumber(f, "emojiStrike", "fonts", cfg.emojiStrike);
            if (cfg.emojiStrike < 8 || cfg.emojiStrike > 512) {
                Log::ErrorF("art.json: fonts.emojiStrike ", cfg.emojiStrike, " is outside 8..512; using 109");
                cfg.emojiStrike = ArtConfig{}.emojiStrike;
            }
        } else {
            Log::Error("art.json: fonts is not an object; default fonts kept");
        }
    }
    if (doc.contains("background")) {
        const json& bg = doc["background"];
        if (bg.is_object()) {
            Color top{}, bottom{};
            const bool hasTop = bg.contains("top"), hasBottom = bg.contains("bottom");
            ReadColor(bg, "top", "background", top);
            ReadColor(bg, "bottom", "background", bottom);
            if (hasTop) cfg.backgroundTop = top;
            if (hasBottom) cfg.backgroundBottom = bottom;
        } else {
            Log::Error("art.json: background is not an object; the camera colour is used");
        }
    }
    std::set<std::string> seen;
    if (doc.contains("emoji")) {
        const json& groups = doc["emoji"];
        if (groups.is_array()) {
            for (size_t i = 0; i < groups.size(); ++i)
                ReadEmojiGroup(groups[i], "emoji[" + std::to_string(i) + "]", cfg, seen);
        } else {
            Log::Error("art.json: emoji is not a list of groups");
        }
    }
    if (doc.contains("shapes")) {
        const json& shapes = doc["shapes"];
        if (shapes.is_object()) {
            for (const auto& [key, value] : shapes.items()) ReadShape(key, value, cfg, seen);
        } else {
            Log::Error("art.json: shapes is not an object of key to shape");
        }
    }
    return cfg;
}

ArtConfig ArtConfig::Load(const std::string& path) {
    const std::string file = path.empty() ? (Resources::Root() / "config" / "art.json").string() : path;
    std::ifstream in(file);
    if (!in) {
        Log::ErrorF("art.json: cannot open ", file, "; the game is drawn without art");
        return {};
    }
    try {
        return FromJson(json::parse(in));
    } catch (const std::exception& e) {
        Log::ErrorF("art.json: ", file, " does not parse: ", e.what(), "; the game is drawn without art");
        return {};
    }
}

}  // namespace mi::sdl
