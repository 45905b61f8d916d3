/*
 * Looks the particle effect up once in Start, then asks it on each update and destroys the whole
 * object, not just the effect, when it has died out.
 */
#include "ui/DestroyParticleSystemEffect.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/Runtime.h"

namespace mi {

void DestroyParticleSystemEffect::Start() {
    particles_ = Ref<ParticleEffect>(gameObject()->GetComponent<ParticleEffect>());
}

void DestroyParticleSystemEffect::Update() {
    const ParticleEffect* effect = particles_.Get();
    if (effect == nullptr || effect->IsAlive(true)) return;
    if (!gameObject()->IsDestroying()) Destroy(gameObject());
}

}  // namespace mi
