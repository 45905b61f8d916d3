/*
 * Forwards fill and sparks to the bar's parts, skipping an empty handle.
 */
#include "ui/SpawnBar.h"

namespace mi {

void SpawnBar::Fill(float fill) {
    if (Image* bar = elementSpawnBar.Get()) bar->SetFillAmount(fill);
}

void SpawnBar::Sparkle() {
    if (ParticleEffect* fx = particleSystemSpawnBar.Get()) fx->Play();
}

}  // namespace mi
