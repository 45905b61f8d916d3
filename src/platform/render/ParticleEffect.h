#pragma once
// A particle effect as data plus a small simulation, so "are there particles left" has a
// true answer with or without a window. Particles live in world space: an effect that
// follows the finger leaves its trail behind. The backend draws particles() as tinted
// sprites (or squares when spriteKey is empty).

#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Math.h"

namespace mi {

struct ParticleSettings {
    float duration = 1;       // seconds of emission per cycle
    bool looping = false;     // start the next cycle when one ends
    int burstCount = 0;       // particles emitted at once when a cycle starts
    float rateOverTime = 10;  // particles per second while emitting
    float startLifetime = 1;  // seconds
    Color startColor;
    float startSize = 0.1f;    // world units
    float startSpeed = 1;      // world units per second, in a random direction
    bool fadeOut = true;       // alpha goes to 0 over each particle's life
    bool playOnAwake = false;  // starts when its object is shown
    int maxParticles = 200;
    std::string spriteKey;
};

struct Particle {
    Vec3 position;
    Vec3 velocity;
    float age = 0;
    float lifetime = 1;
    float size = 0.1f;
    Color color;
};

class ParticleEffect final : public Component {
public:
    ParticleSettings main;
    int sortingOrder = 0;

    // Starts a cycle unless already playing. withChildren reaches every effect below.
    void Play(bool withChildren = true);
    // Ends emission; particles already out live out their lifetime.
    void Stop(bool withChildren = true);
    // Removes every live particle now.
    void Clear(bool withChildren = true);

    bool isPlaying() const { return playing_; }
    bool isEmitting() const { return emitting_; }
    int particleCount() const { return static_cast<int>(particles_.size()); }
    // Emitting or still showing particles, here or (withChildren) below.
    bool IsAlive(bool withChildren = true) const;
    const std::vector<Particle>& particles() const { return particles_; }

    void OnEnable() override;
    void Update() override;

private:
    template <class F>
    void ForEach(bool withChildren, F&& f);
    void Emit(int count);
    void Simulate(float dt);

    std::vector<Particle> particles_;
    std::minstd_rand rng_{nextSeed_++};
    float cycleTime_ = 0;
    float emitCarry_ = 0;
    bool playing_ = false;
    bool emitting_ = false;
    static inline uint32_t nextSeed_ = 1;
};

}  // namespace mi
