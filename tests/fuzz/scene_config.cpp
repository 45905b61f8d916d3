// The scene data reader: any main_scene.json gives a whole configuration, every bad value
// reported and its default kept, so what it gives is what the tables allow and the values
// that must agree do: one saved entry per position, a spawn rank with a picture, queued
// ranks with pictures, one chance per gift kind, a generation period above 0 at the top
// spawn-time level.

#include <algorithm>

#include "app/scene/MainSceneConfig.h"
#include "board/Generation.h"
#include "fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    mi::fuzz::QuietLog();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using mi::fuzz::Require;
    const nlohmann::json doc = nlohmann::json::parse(mi::fuzz::Bytes(data, size), nullptr, false);
    if (doc.is_discarded()) return 0;
    const mi::MainSceneConfig c = mi::ReadMainSceneConfig(doc, "main_scene.json");
    Require(mi::AuditMainSceneConfig(c).empty(), "a value the scene's tables refuse");
    Require(c.saveElementsList.size() == static_cast<size_t>(c.board.PositionCount()), "a saved entry short of a position");
    const int32_t topRank = static_cast<int32_t>(c.itemSprites.size()) - 1;
    Require(c.upgrades.maxBonusLevels[2] <= topRank && c.upgrades.bonusLevels[2] >= 0 &&
                c.upgrades.bonusLevels[2] <= topRank,
            "a spawn rank without a picture");
    for (const auto* queue : {&c.game.elementsInMemory, &c.game.elementsSurpriseInMemory}) {
        Require(std::all_of(queue->begin(), queue->end(), [&](int32_t r) { return r >= 0 && r <= topRank; }),
                "a queued rank without a picture");
    }
    Require(c.game.surpriceProbability.size() == c.events.giftKinds.size(), "gift chances and kinds of other counts");
    Require(mi::Generation::GenerationPeriod(c.balance, c.upgrades.maxBonusLevels[0]) > 0,
            "no generation period at the top spawn-time level");
    mi::Log::ClearErrors();
    return 0;
}
