// Snapshot keys of the generation and the spawn bar it fills.

#include "app/driver/GenerationSnapshot.h"

#include "board/Generation.h"
#include "ui/SpawnBar.h"

namespace mi::driver {
namespace {

// Runs f only when a generation exists and turns its result into JSON; without one the getter
// returns nullopt, so f may use its reference unchecked.
template <class F>
std::optional<json> WithGeneration(F&& f) {
    Generation* generation = Generation::Instance();
    if (generation == nullptr) return std::nullopt;
    return json(f(*generation));
}

}  // namespace

// The list is copied into the JSON value, so the snapshot doesn't change when the generation does
// later.
std::optional<json> SnapElementsInMemory(Session&) {
    return WithGeneration([](Generation& g) { return json(g.elementsInMemory); });
}

std::optional<json> SnapElementsSurpriseInMemory(Session&) {
    return WithGeneration([](Generation& g) { return json(g.elementsSurpriseInMemory); });
}

std::optional<json> SnapEspecialTimer(Session&) {
    return WithGeneration([](Generation& g) { return json(g.especialTimer); });
}

std::optional<json> SnapEspecialTimerMax(Session&) {
    return WithGeneration([](Generation& g) { return json(g.especialTimerMax); });
}

// null when the scene has no bar.
std::optional<json> SnapSpawnBar(Session&) {
    // The generation goes unused here but is still required: without one the result is nullopt,
    // while a generation without a bar gives a JSON null.
    return WithGeneration([](Generation&) {
        const SpawnBar* bar = SpawnBar::Instance();
        const Image* fill = bar != nullptr ? bar->elementSpawnBar.Get() : nullptr;
        // A bar that has no fill image also reads as null.
        return fill != nullptr ? json(fill->fillAmount()) : json(nullptr);
    });
}

std::optional<json> SnapIsBonusTimeSpawn(Session&) {
    return WithGeneration([](Generation& g) { return json(g.isBonusTimeSpawn); });
}

std::optional<json> SnapIsStopGenerate(Session&) {
    return WithGeneration([](Generation& g) { return json(g.isStopGenerate); });
}

}  // namespace mi::driver
