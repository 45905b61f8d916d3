/*
 * Turns the shared style document into four tables of named values: colours, numbers, text styles
 * and effects. Load opens and parses the file, then FromJson passes each section through
 * ReadSection, which leaves out an unusable entry and carries on with the rest. Colours and
 * numbers have to be filled first, because the readers of the later two sections resolve names
 * against the same UiStyle while it is still being built. The constexpr rows tie each JSON key to
 * a struct member, with its bounds and the message for a bad value.
 */
#include "app/windows/UiStyle.h"

#include <cmath>
#include <fstream>
#include <utility>

#include "app/windows/WindowVoice.h"
#include "platform/engine/Log.h"
#include "platform/engine/Resources.h"
#include "platform/json/HexColor.h"
#include "platform/json/SettingsTable.h"

namespace mi {
namespace {

using json = nlohmann::json;

// Each entry of one section, read by `read` into a value that starts as `fallback`.
template <class T, class Read>
void ReadSection(const json& data, const char* section, const std::string& fileName, T fallback,
                 std::map<std::string, T, std::less<>>& out, Read read) {
    // A section that is absent is normal and passes without a word; only one of the wrong shape is
    // logged. In both cases `out` stays as it was.
    auto it = data.find(section);
    if (it == data.end()) return;
    if (!it->is_object()) {
        Log::ErrorF(fileName, ": '", section, "' must be an object; it is ignored");
        return;
    }
    for (auto entry = it->begin(); entry != it->end(); ++entry) {
        if (!entry.key().empty() && entry.key()[0] == '_') continue;
        // Every entry starts from its own copy of the fallback, so nothing set by one entry leaks
        // into the next. When `read` returns false the name is not stored at all, and a later
        // lookup gives nullopt rather than a half-read value.
        T value = fallback;
        if (read(*entry, fileName + ": " + section + "." + entry.key(), value)) out[entry.key()] = value;
    }
}

// The maps compare with std::less<>, so a string_view is looked up without building a std::string
// first. The value is handed out as a copy: a caller may change it without touching the shared
// style.
template <class T>
std::optional<T> Named(const std::map<std::string, T, std::less<>>& map, std::string_view name) {
    auto it = map.find(name);
    if (it == map.end()) return std::nullopt;
    return it->second;
}

}  // namespace

std::optional<TextStyle> UiStyle::Text(const std::string& name) const { return Named(texts_, name); }
// Number and NumberNamed read the same table; the second is the NameResolver side, which a reader
// calls when it meets a name in place of a number.
std::optional<float> UiStyle::Number(const std::string& name) const { return Named(numbers_, name); }
std::optional<ParticleSettings> UiStyle::Effect(const std::string& name) const { return Named(effects_, name); }
std::optional<Color> UiStyle::ColorNamed(std::string_view name) const { return Named(colors_, name); }
std::optional<float> UiStyle::NumberNamed(std::string_view name) const { return Named(numbers_, name); }

namespace {

// Used in both directions: ParseTextAnchor goes from name to anchor, AnchorName from anchor to
// name. Each anchor stands here once, so the two agree.
constexpr std::pair<std::string_view, TextAnchor> kAnchors[] = {
    {"topLeft", TextAnchor::UpperLeft},       {"top", TextAnchor::UpperCenter},
    {"topRight", TextAnchor::UpperRight},     {"left", TextAnchor::MiddleLeft},
    {"center", TextAnchor::MiddleCenter},     {"right", TextAnchor::MiddleRight},
    {"bottomLeft", TextAnchor::LowerLeft},    {"bottom", TextAnchor::LowerCenter},
    {"bottomRight", TextAnchor::LowerRight},
};
// Must list the same names as kAnchors. A name added only here would be an allowed value, yet
// AnchorOf would turn it into the centre.
constexpr std::string_view kAnchorNames[] = {"topLeft", "top",        "topRight", "left",       "center",
                                             "right",   "bottomLeft", "bottom",   "bottomRight"};

std::string AnchorName(const TextAnchor& anchor) {
    for (const auto& [name, a] : kAnchors) {
        if (a == anchor) return std::string(name);
    }
    return "center";
}
// The centre stands in for an unknown name because a conversion has to return some anchor; callers
// that need to tell the difference use ParseTextAnchor.
TextAnchor AnchorOf(const std::string& name) { return ParseTextAnchor(name).value_or(TextAnchor::MiddleCenter); }

// A size is written as a number (or a style number) of canvas units, and drawn whole.
float SizeAsNumber(const int& size) { return static_cast<float>(size); }
// The cast drops the fraction instead of rounding: 40.9 becomes 40. With the lower bound at 1, the
// smallest accepted size still comes out as 1, not 0.
int SizeOf(const float& size) { return static_cast<int>(size); }

// A text of no size is no text, and one past a screen's height no label.
constexpr Setting<TextStyle> kTextStyleRows[] = {
    Converted<&TextStyle::size, float, SizeOf, SizeAsNumber>("size", Between(1, 512), {}, "must be 1 to 512 canvas units"),
    Field<&TextStyle::bold>("bold"),
    Field<&TextStyle::color>("color"),
    Converted<&TextStyle::align, std::string, AnchorOf, AnchorName>(
        "align", OneOf(kAnchorNames), {},
        "must be one of top, center, bottom, left, right, topLeft, topRight, bottomLeft, bottomRight"),
    Field<&TextStyle::bestFit>("bestFit"),
    // 0, the default, is three quarters of the size.
    Field<&TextStyle::minSize>("minSize", Between(0, 512), {},
                               "must be 1 to 512 canvas units, or 0 for three quarters of the size"),
};

// Every count and length here must stay positive: a zero lifetime or a negative rate would
// show nothing or emit forever.
using P = ParticleSettings;
// The messages spell out the bounds by hand, so a changed range needs its text changed with it.
constexpr Setting<P> kParticleRows[] = {
    Field<&P::duration>("duration", AboveZero(), {}, "must be above 0"),
    Field<&P::burstCount>("burst", Between(0, 1000), {}, "must be 0 to 1000"),
    Field<&P::rateOverTime>("rate", Between(0, 1000), {}, "must be 0 to 1000 particles a second"),
    Field<&P::startLifetime>("lifetime", AboveZero(), {}, "must be above 0"),
    Field<&P::startSize>("size", AboveZero(), {}, "must be above 0"),
    Field<&P::startSpeed>("speed"),
    Field<&P::startColor>("color"),
    Field<&P::spriteKey>("sprite"),
    Field<&P::looping>("looping"),
    Field<&P::fadeOut>("fadeOut"),
    Field<&P::playOnAwake>("playOnAwake"),
    Field<&P::maxParticles>("max", Between(0, 2000), {}, "must be 0 to 2000"),
};

}  // namespace

// The match is exact, case included: "topLeft" is found, "topleft" gives nullopt.
std::optional<TextAnchor> ParseTextAnchor(const std::string& name) {
    for (const auto& [key, anchor] : kAnchors) {
        if (name == key) return anchor;
    }
    return std::nullopt;
}

void ReadTextStyle(JsonReader& r, TextStyle& style) { ReadSettings(r, kTextStyleRows, style); }

void ReadParticleSettings(JsonReader& r, ParticleSettings& fx) { ReadSettings(r, kParticleRows, fx); }

UiStyle UiStyle::FromJson(const json& data, const std::string& fileName) {
    UiStyle style;
    if (!data.is_object()) {
        Log::ErrorF(fileName, ": expected an object; the interface has no named colours or styles");
        return style;
    }
    // This reader has no access to the style, so a colour here is written out as a literal and
    // cannot refer to another named colour.
    ReadSection(data, "colors", fileName, Color{}, style.colors_, [](const json& v, const std::string& where, Color& out) {
        std::optional<Color> c = v.is_string() ? ParseHexColor(v.get<std::string>()) : std::nullopt;
        if (!c) {
            Log::ErrorF(where, ": must be \"#RRGGBB\" or \"#RRGGBBAA\"; the colour is left out");
            return false;
        }
        out = *c;
        return true;
    });
    // Canvas units: a number past a million either way is a typing error, not a spacing.
    ReadSection(data, "numbers", fileName, 0.0f, style.numbers_, [](const json& v, const std::string& where, float& out) {
        // The size is checked as a double before the value is narrowed to float, so something like
        // 1e300 is turned away while it can still be compared. The test is written as a negated <=
        // so that NaN, for which every such comparison is false, is refused too.
        if (!v.is_number() || !(std::fabs(v.get<double>()) <= WindowVoice::Get().Largest())) {
            Log::ErrorF(where, ": must be a number; the number is left out");
            return false;
        }
        out = v.get<float>();
        return true;
    });
    // Text styles and effects may name the colours and numbers above.
    ReadSection(data, "text", fileName, TextStyle{}, style.texts_,
                [&style](const json& v, const std::string& where, TextStyle& out) {
                    // The style is passed as the name resolver while its own text table is being
                    // filled. That works because ColorNamed and NumberNamed look only in the two
                    // tables already complete; a text style cannot build on another one.
                    JsonReader r(&v, where, WindowVoice::Get(), &style);
                    if (!r.present()) return false;  // reported by the reader
                    ReadTextStyle(r, out);
                    return true;
                });
    ReadSection(data, "effects", fileName, ParticleSettings{}, style.effects_,
                [&style](const json& v, const std::string& where, ParticleSettings& out) {
                    JsonReader r(&v, where, WindowVoice::Get(), &style);
                    if (!r.present()) return false;  // reported by the reader
                    ReadParticleSettings(r, out);
                    return true;
                });
    // Catches a misspelt section, such as "colours", which ReadSection would simply take for an
    // absent one. A new section must be added to this list as well as read above, or it is
    // reported as unknown.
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
    // With exceptions switched off, a syntax error comes back as a discarded value, which has to
    // be tested before the document is used.
    json data = json::parse(in, nullptr, false);
    if (data.is_discarded()) {
        Log::ErrorF("assets/ui/", fileName, " is not valid JSON; the interface has no named colours or styles");
        return UiStyle();
    }
    return FromJson(data, fileName);
}

}  // namespace mi
