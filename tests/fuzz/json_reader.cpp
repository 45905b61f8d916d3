// The checked reader and its settings tables: any document, read through a table with a row
// of every kind and a value of every type (names resolved as the window files resolve them,
// and in each file family's voice), leaves only values the table's bounds allow, every
// refusal and unknown key logged, never a crash.

#include <cstring>

#include "fuzz/FuzzSupport.h"
#include "platform/json/NameResolver.h"
#include "platform/json/SettingsTable.h"

namespace {

using namespace mi;

struct Item {
    int32_t rank = 0;
    std::vector<Vec2> points{{0, 0}, {1, 1}};
};

struct Inner {
    double cap = 1800;
    std::vector<std::string> codes{"EN"};
};

struct Everything {
    bool flag = false;
    int32_t whole = 4;
    float number = 2.5f;
    double big = 1e6;
    std::string text = "round";
    std::string id = "1234567";
    Vec2 point{0, 1};
    Vec3 place{0, 0, -10};
    Color color{1, 1, 1, 1};
    Color channels = Color::Rgba(58, 44, 82);
    std::vector<int32_t> wholes{0, 0, 0, 0, 0};
    std::vector<float> numbers{75, 35};
    std::vector<std::string> texts{"a"};
    float nested = 0.25f;
    Inner inner;
    std::vector<Item> items{{}};
};

constexpr std::string_view kKinds[] = {"tile", "round", "button"};
constexpr std::string_view kCodes[] = {"EN", "RU", "DE"};

std::string Digits(const std::string& id) {
    return id.size() == 7 && id.find_first_not_of("0123456789") == std::string::npos ? "" : "expected seven digits";
}
std::vector<int32_t> ToChannels(const Color& c) {
    return {static_cast<int32_t>(std::lround(c.r * 255)), static_cast<int32_t>(std::lround(c.g * 255)),
            static_cast<int32_t>(std::lround(c.b * 255))};
}
Color FromChannels(const std::vector<int32_t>& v) { return Color::Rgba(v[0], v[1], v[2]); }
bool Flies(const Item& item) { return item.points.size() >= 2; }

constexpr Setting<Item> kItemRows[] = {
    Field<&Item::rank>("rank", Between(-1, 10000)),
    Field<&Item::points>("points", Between(-100, 100).AtLeastItems(2)),
};
constexpr Setting<Inner> kInnerRows[] = {
    Field<&Inner::cap>("cap", Between(1, 1e7)),
    Field<&Inner::codes>("codes", OneOf(kCodes).AtLeastItems(1)),
};
constexpr Setting<Everything> kNestedRows[] = {
    Field<&Everything::nested>("step", Between(0.02, 10)),
};
constexpr Setting<Everything> kRows[] = {
    Field<&Everything::flag>("flag"),
    Field<&Everything::whole>("whole", Between(1, 20)),
    Field<&Everything::number>("number", AboveZero(600)),
    Field<&Everything::big>("big", AtLeast(1)),
    Field<&Everything::text>("text", OneOf(kKinds)),
    Checked<&Everything::id, Digits>("id"),
    Field<&Everything::point>("point", Between(-50, 50)),
    Field<&Everything::place>("place", Between(-1000, 1000)),
    Field<&Everything::color>("color"),
    Converted<&Everything::channels, std::vector<int32_t>, FromChannels, ToChannels>("channels",
                                                                                      Between(0, 255).Count(3)),
    Field<&Everything::wholes>("wholes", Between(0, 1000000).Count(5)),
    Field<&Everything::numbers>("numbers", Between(-1, 100)),
    Field<&Everything::texts>("texts"),
    Section<kNestedRows>("nested"),
    Section<&Everything::inner, kInnerRows>("inner"),
    Items<&Everything::items, kItemRows, Flies>("items", AtLeastItems(1)),
};

class Palette : public NameResolver {
public:
    std::optional<Color> ColorNamed(std::string_view name) const override {
        return name == "gold" ? std::optional<Color>(Color::Rgba(255, 214, 64)) : std::nullopt;
    }
    std::optional<float> NumberNamed(std::string_view name) const override {
        return name == "gap" ? std::optional<float>(20) : std::nullopt;
    }
};

// The window files' limits: numbers within a million, fractions refused for whole numbers.
class Narrow : public JsonVoice {
public:
    double Largest() const override { return 1e6; }
};
// The art file's: a whole-number field takes a number with a fraction.
class Lenient : public JsonVoice {
public:
    bool TakesFractionsAsWhole() const override { return true; }
};

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    mi::fuzz::QuietLog();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) return 0;
    // The first byte picks the voice and whether names resolve; the rest is the document.
    const uint8_t how = data[0];
    const nlohmann::json doc = nlohmann::json::parse(mi::fuzz::Bytes(data + 1, size - 1), nullptr, false);
    if (doc.is_discarded()) return 0;
    static const Palette palette;
    static const Narrow narrow;
    static const Lenient lenient;
    const JsonVoice& voice = how % 3 == 0 ? JsonVoice::Plain() : how % 3 == 1 ? static_cast<const JsonVoice&>(narrow) : lenient;
    Everything e;
    {
        JsonReader r(&doc, "doc", voice, (how & 4) != 0 ? &palette : nullptr);
        ReadSettings(r, kRows, e);
        // Named members, read over the same table as the whole document is.
        for (auto& [name, member] : r.Members("members")) {
            Everything m;
            ReadSettings(member, kRows, m);
            mi::fuzz::Require(AuditSettings(kRows, m).empty(), "a member holds a value its table refuses");
        }
    }
    mi::fuzz::Require(AuditSettings(kRows, e).empty(), "a read left a value its table refuses");
    mi::Log::ClearErrors();
    return 0;
}
