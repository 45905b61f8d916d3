// The art settings reader: any art.json gives what could be read, never a crash, and only
// what the art can draw: every shape of a size 2 to 1024 with its measures inside it and a
// border that leaves a middle, every emoji at 8 to 1024 pixels, each art key once.

#include <set>

#include "fuzz/FuzzSupport.h"
#include "platform/sdl/ArtConfig.h"

namespace {

bool Within(float v, float lo, float hi) { return v >= lo && v <= hi; }

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    mi::fuzz::QuietLog();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using mi::fuzz::Require;
    const nlohmann::json doc = nlohmann::json::parse(mi::fuzz::Bytes(data, size), nullptr, false);
    if (doc.is_discarded()) return 0;
    const mi::sdl::ArtConfig cfg = mi::sdl::ArtConfig::FromJson(doc);
    Require(cfg.emojiStrike >= 8 && cfg.emojiStrike <= 512, "an emoji strike outside 8..512");
    std::set<std::string> keys;
    for (const mi::sdl::EmojiArt& e : cfg.emoji) {
        Require(keys.insert(e.key).second, "an art key given twice");
        Require(!e.text.empty(), "an emoji without text");
        Require(e.size >= 8 && e.size <= 1024, "an emoji size outside 8..1024");
    }
    static const std::set<std::string> kinds{"tile", "round", "button", "circle", "glow", "ring", "spark"};
    for (const mi::sdl::ShapeArt& s : cfg.shapes) {
        Require(keys.insert(s.key).second, "an art key given twice");
        Require(kinds.count(s.kind) == 1, "a shape of a kind the art cannot draw");
        Require(s.width >= 2 && s.height >= 2 && s.width <= 1024 && s.height <= 1024, "a shape size outside 2..1024");
        Require(mi::sdl::ArtFits(s.width, s.height, s.slice), "a border that leaves no middle");
        const float extent = static_cast<float>(std::max(s.width, s.height));
        Require(Within(s.radius, 0, extent) && Within(s.rimWidth, 0, extent) && Within(s.lipHeight, 0, extent) &&
                    Within(s.shadowBlur, 0, extent) && Within(s.shadowOffset, -extent, extent),
                "a measure outside its shape");
        Require(Within(s.shadow, 0, 1), "a shadow opacity outside 0..1");
    }
    mi::Log::ClearErrors();
    return 0;
}
