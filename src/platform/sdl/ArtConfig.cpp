/*
 * Turns art.json into the fonts, background colours and flat lists of emoji and shapes that the
 * art is drawn from. Load parses the file and FromJson walks the document through tables of
 * settings, whose custom rows read the emoji groups and the shapes with tables of their own. Emoji
 * and shapes share one set of keys, and the first entry read under a key keeps it. A wrong entry
 * is logged and skipped or given a default, so one mistake does not cost the rest of the art.
 */
#include "platform/sdl/ArtConfig.h"

#include <algorithm>
#include <functional>

#include <cmath>
#include <fstream>

#include "platform/engine/Log.h"
#include "platform/engine/Resources.h"
#include "platform/json/SettingsTable.h"
#include "platform/sdl/ArtVoice.h"

namespace mi::sdl {
namespace {

using nlohmann::json;

// One group of emoji: the size and shadow of every picture in it, and its art key → emoji.
struct EmojiGroup {
    std::string name;  // the designer's label for the group
    // The defaults come from EmojiArt itself, so a group that names no size or shadow agrees with
    // a picture made without a group.
    int size = EmojiArt{}.size;
    bool shadow = EmojiArt{}.shadow;
    // Held here until the whole group is read, since the size and shadow apply to each picture
    // wherever they stand in the file.
    std::vector<std::pair<std::string, std::string>> art;
};

// Searches both lists, because a key must name one picture whether it is an emoji or a shape.
bool Taken(const ArtConfig& cfg, const std::string& key) {
    return std::any_of(cfg.emoji.begin(), cfg.emoji.end(), [&](const EmojiArt& e) { return e.key == key; }) ||
           std::any_of(cfg.shapes.begin(), cfg.shapes.end(), [&](const ShapeArt& s) { return s.key == key; });
}

void ReadGroupArt(JsonReader& r, EmojiGroup& g, const Setting<EmojiGroup>&) {
    const json* art = r.Take("art");
    if (art == nullptr || !art->is_object()) {
        Log::ErrorF("art.json: ", r.path(), ".art is missing or not an object of key to emoji");
        return;
    }
    for (const auto& [key, value] : art->items()) {
        // An entry whose key starts with an underscore is passed over without a log line, which
        // leaves room for notes in the file.
        if (!key.empty() && key[0] == '_') continue;
        // The type is tested first: get_ref throws on a value that is not a string.
        if (!value.is_string() || value.get_ref<const std::string&>().empty()) {
            Log::ErrorF("art.json: ", r.path(), ".art.", key, " is not an emoji string; skipped");
            continue;
        }
        g.art.emplace_back(key, value.get<std::string>());
    }
}

constexpr Setting<EmojiGroup> kGroupRows[] = {
    Field<&EmojiGroup::name>("name"),
    // A picture is drawn at this side and kept in the art cache: 8 pixels show nothing, and
    // past 1024 a few pictures would fill the memory.
    Field<&EmojiGroup::size>("size", Between(8, 1024), "pixels across each picture"),
    Field<&EmojiGroup::shadow>("shadow"),
    Custom<EmojiGroup>("art", ReadGroupArt),
};

constexpr std::string_view kShapeKinds[] = {"tile", "round", "button", "circle", "glow", "ring", "spark"};

// "size" gives both sides at once.
void ReadShapeSize(JsonReader& r, ShapeArt& s, const Setting<ShapeArt>&) {
    // Both sides change only when Read reports a value; otherwise width and height stay as they
    // were.
    int side = s.width;
    if (r.Read("size", side)) s.width = s.height = side;
}

// "fill" gives the top and the bottom of the gradient at once; "top" and "bottom" go over it.
void ReadShapeFill(JsonReader& r, ShapeArt& s, const Setting<ShapeArt>&) {
    Color fill = s.top;
    if (r.Read("fill", fill)) s.top = s.bottom = fill;
}

using Sh = ShapeArt;
// The order of the rows matters: fill writes both colours and so stands before top and bottom,
// while size stands after width and height and overrides them.
constexpr Setting<Sh> kShapeRows[] = {
    Field<&Sh::kind>("kind", OneOf(kShapeKinds), "the shapes the art knows how to draw"),
    Field<&Sh::width>("width"),
    Field<&Sh::height>("height"),
    Custom<Sh>("size", ReadShapeSize),
    Field<&Sh::radius>("radius"),
    Custom<Sh>("fill", ReadShapeFill),
    Field<&Sh::top>("top"),
    Field<&Sh::bottom>("bottom"),
    Field<&Sh::rim>("rim"),
    Field<&Sh::rimWidth>("rimWidth"),
    Field<&Sh::lip>("lip"),
    Field<&Sh::lipHeight>("lipHeight"),
    Field<&Sh::shadow>("shadow", Between(0, 1), "the shadow's opacity"),
    Field<&Sh::shadowBlur>("shadowBlur"),
    Field<&Sh::shadowOffset>("shadowOffset"),
    Field<&Sh::slice>("slice"),
};

// A shape's measure outside lo..hi pixels keeps the default (a blur of a million pixels
// would take the start-up with it), itself brought within the shape: a shape of 4 pixels has
// no room for the default blur of 8. Only a measure the file gave is reported.
void CheckMeasure(JsonReader& r, const char* key, float& v, float lo, float hi, float fallback) {
    // A NaN fails both comparisons and so is replaced like any value out of range.
    if (v >= lo && v <= hi) return;
    // clamp needs lo <= hi, which holds because the size rule has already made the extent at least
    // 2.
    const float use = std::clamp(fallback, lo, hi);
    if (r.Has(key)) Log::ErrorF("art.json: ", r.path(), ".", key, " ", v, " lies outside ", lo, "..", hi, "; using ", use);
    v = use;
}

// The measures of a shape hold within its size, which the rows give first.
constexpr Rule<Sh> kShapeRules[] = {
    {"a size the art can draw",
     [](JsonReader& r, Sh& s) {
         // This rule comes first because the later ones measure against the size. One bad side
         // replaces both: 2000x50 becomes 96x96, not 1024x50.
         if (s.width >= 2 && s.height >= 2 && s.width <= 1024 && s.height <= 1024) return;
         Log::ErrorF("art.json: ", r.path(), " size ", s.width, "x", s.height, " is outside 2..1024; using 96x96");
         s.width = s.height = 96;
     }},
    {"measures within the shape",
     [](JsonReader& r, Sh& s) {
         const ShapeArt defaults;
         // The longer side sets the limit: a 200x40 shape may have a radius of up to 200, though
         // the fallback radius is never above half of that, 100.
         const float extent = static_cast<float>(std::max(s.width, s.height));
         CheckMeasure(r, "radius", s.radius, 0, extent, std::min(defaults.radius, extent / 2));
         CheckMeasure(r, "rimWidth", s.rimWidth, 0, extent, defaults.rimWidth);
         CheckMeasure(r, "lipHeight", s.lipHeight, 0, extent, defaults.lipHeight);
         CheckMeasure(r, "shadowBlur", s.shadowBlur, 0, extent, defaults.shadowBlur);
         // The offset is the one measure that may be negative, so its range runs both ways.
         CheckMeasure(r, "shadowOffset", s.shadowOffset, -extent, extent, defaults.shadowOffset);
     }},
    {"a nine-slice border that leaves a middle",
     [](JsonReader& r, Sh& s) {
         // Checked against the final size, after any fall back to 96x96: a border of 60 fits a
         // 200x200 shape but not the 96x96 one.
         if (ArtFits(s.width, s.height, s.slice)) return;
         Log::ErrorF("art.json: ", r.path(), ".slice ", s.slice, " is below 0 or leaves no middle; drawn stretched");
         s.slice = 0;
     }},
};

template <class T, size_t N>
void AuditDefault(const Setting<T> (&table)[N], const std::string& prefix, std::vector<std::string>& out) {
    // Groups and shapes have no single field in ArtConfig to audit, so their tables are audited
    // against a default-made entry.
    for (std::string& line : AuditSettings(table, T{}, prefix)) out.push_back(std::move(line));
}

void ReadEmojiGroups(JsonReader& r, ArtConfig& cfg, const Setting<ArtConfig>&) {
    // A missing list is no error and falls through to the loop; only a value of the wrong type is
    // reported here.
    if (r.Has("emoji") && !r.Take("emoji")->is_array()) {
        Log::Error("art.json: emoji is not a list of groups");
        return;
    }
    for (JsonReader& group : r.Children("emoji")) {
        if (!group.present()) continue;  // reported by its reader
        EmojiGroup g;
        ReadSettings(group, kGroupRows, g);
        for (auto& [key, text] : g.art) {
            // Each accepted picture is in cfg.emoji before the next is tested, so a key repeated
            // in a later group is caught as well.
            if (Taken(cfg, key)) {
                Log::ErrorF("art.json: art key '", key, "' is given twice; the later one at ", group.path(), " is skipped");
                continue;
            }
            cfg.emoji.push_back(EmojiArt{key, std::move(text), g.size, g.shadow});
        }
    }
}

void ReadShapes(JsonReader& r, ArtConfig& cfg, const Setting<ArtConfig>&) {
    if (r.Has("shapes") && !r.Take("shapes")->is_object()) {
        Log::Error("art.json: shapes is not an object of key to shape");
        return;
    }
    for (auto& [key, shape] : r.Members("shapes")) {
        if (!shape.present()) continue;  // reported by its reader
        // Tested before the settings are read, so a skipped shape adds no further messages about
        // its measures.
        if (Taken(cfg, key)) {
            Log::ErrorF("art.json: art key '", key, "' is given twice; the shape is skipped");
            continue;
        }
        ShapeArt s;
        s.key = key;
        // The rules need the rows' final values, so both go in one call; the shape joins the list
        // only once its measures are settled.
        ReadSettings(shape, kShapeRows, s, kShapeRules);
        cfg.shapes.push_back(std::move(s));
    }
}

// The world background runs from top to bottom; a colour the file does not give (or gives
// wrongly) is made from the camera's.
void ReadBackground(JsonReader& r, ArtConfig& cfg, const Setting<ArtConfig>&) {
    const json* bg = r.Take("background");
    if (bg == nullptr) return;
    if (!bg->is_object()) {
        Log::Error("art.json: background is not an object; the camera colour is used");
        return;
    }
    // A reader of its own, with the path "background", lets messages about the colours say where
    // they are.
    JsonReader colours(bg, "background", r.voice());
    Color top, bottom;
    // Read into a local first, so a missing or wrong colour leaves the field in cfg untouched.
    if (colours.Read("top", top)) cfg.backgroundTop = top;
    if (colours.Read("bottom", bottom)) cfg.backgroundBottom = bottom;
}

constexpr Setting<ArtConfig> kFontRows[] = {
    Field<&ArtConfig::regularFont>("regular"),
    Field<&ArtConfig::boldFont>("bold"),
    Field<&ArtConfig::emojiFont>("emoji"),
    Field<&ArtConfig::emojiStrike>("emojiStrike", Between(8, 512), "the colour font's bitmap size in pixels"),
};

// The two custom rows bring their own audit function; "emoji[]" and "shapes.*" in its paths stand
// for whichever entry is meant.
constexpr Setting<ArtConfig> kArtRows[] = {
    Section<kFontRows>("fonts"),
    Custom<ArtConfig>("background", ReadBackground),
    Custom<ArtConfig>("emoji", ReadEmojiGroups,
                      [](const ArtConfig&, const Setting<ArtConfig>&, const std::string& prefix,
                         std::vector<std::string>& out) { AuditDefault(kGroupRows, JoinPath(prefix, "emoji[]"), out); }),
    Custom<ArtConfig>("shapes", ReadShapes,
                      [](const ArtConfig&, const Setting<ArtConfig>&, const std::string& prefix,
                         std::vector<std::string>& out) { AuditDefault(kShapeRows, JoinPath(prefix, "shapes.*"), out); }),
};

}  // namespace

// Shared by the settings and the art cache, so a picture read back from disk meets the same limits
// as one described in the file.
bool ArtFits(int width, int height, float slice) {
    if (width <= 0 || height <= 0 || width > kMaxArtSide || height > kMaxArtSide) return false;
    // The two borders together must be less than the shorter side: at 96x96 a slice of 47 takes 94
    // and fits, while 48 takes all 96 and leaves no middle.
    return std::isfinite(slice) && slice >= 0 && slice * 2 < static_cast<float>(std::min(width, height));
}

ArtConfig ArtConfig::FromJson(const json& doc) {
    ArtConfig cfg;
    // The digest is taken from the parsed document written out again, so spacing in the file does
    // not change it but a changed value does. The replace handler matters because dump would
    // otherwise throw on invalid UTF-8.
    cfg.digest = std::hash<std::string>{}(doc.dump(-1, ' ', false, json::error_handler_t::replace));
    if (!doc.is_object()) {
        Log::Error("art.json: the document is not an object; no art");
        return cfg;
    }
    JsonReader root(&doc, "", ArtVoice::Get());
    ReadSettings(root, kArtRows, cfg);
    return cfg;
}

ArtConfig ArtConfig::Load(const std::string& path) {
    // An empty path means the art.json among the game's own resources.
    const std::string file = path.empty() ? (Resources::Root() / "config" / "art.json").string() : path;
    std::ifstream in(file);
    if (!in) {
        Log::ErrorF("art.json: cannot open ", file, "; the game is drawn without art");
        return {};
    }
    // parse throws on malformed text; catching it here, around FromJson too, turns that into an
    // empty config instead of ending the start-up.
    try {
        return FromJson(json::parse(in));
    } catch (const std::exception& e) {
        Log::ErrorF("art.json: ", file, " does not parse: ", e.what(), "; the game is drawn without art");
        return {};
    }
}

}  // namespace mi::sdl
