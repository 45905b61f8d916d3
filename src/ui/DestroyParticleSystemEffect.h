#pragma once
// Removes a one-off effect (the sparks of a merge) once it has nothing left to show: no
// emission and no live particle, on its object or below. An object without a particle
// effect is never removed.

#include "platform/engine/Component.h"
#include "platform/engine/Handle.h"
#include "platform/render/ParticleEffect.h"

namespace mi {

class DestroyParticleSystemEffect : public Component {
public:
    void Start() override;
    void Update() override;

private:
    Ref<ParticleEffect> particles_;
};

}  // namespace mi
