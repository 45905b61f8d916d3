#pragma once
// The spawn bar under the board: it fills with the generation countdown's share left, and
// gives off sparks when a tap on the tap button shortens the countdown. Either handle may be
// empty (a window file without the bar, a test scene); the generation runs the same.

#include "platform/engine/Handle.h"
#include "platform/engine/Singleton.h"
#include "platform/render/Image.h"
#include "platform/render/ParticleEffect.h"

namespace mi {

class SpawnBar : public SceneSingleton<SpawnBar> {
public:
    Ref<Image> elementSpawnBar;
    Ref<ParticleEffect> particleSystemSpawnBar;

    // The generation's spawnBarFilled and spawnShortened.
    void Fill(float fill);
    void Sparkle();
};

}  // namespace mi
