#pragma once
// The snapshot keys of the generation and its spawn bar (GenerationSnapshot.cpp).

#include "app/driver/Snapshot.h"

namespace mi::driver {

std::optional<json> SnapElementsInMemory(Session&);          // "elementsInMemory"
std::optional<json> SnapElementsSurpriseInMemory(Session&);  // "elementsSurpriseInMemory"
std::optional<json> SnapEspecialTimer(Session&);             // "especialTimer"
std::optional<json> SnapEspecialTimerMax(Session&);          // "especialTimerMax"
std::optional<json> SnapSpawnBar(Session&);                  // "spawnBar"
std::optional<json> SnapIsBonusTimeSpawn(Session&);          // "isBonusTimeSpawn"
std::optional<json> SnapIsStopGenerate(Session&);            // "isStopGenerate"

}  // namespace mi::driver
