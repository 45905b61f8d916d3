/*
 * Simulates particles frame by frame: Play opens a cycle with a burst, then Update ages and moves
 * what is out, emits more by rate, and ends or restarts the cycle. Emitting and being alive are
 * tracked apart, so an effect that has stopped emitting stays alive until its last particle
 * expires. Calls that reach children borrow one shared scratch list.
 */
#include "platform/render/ParticleEffect.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"

namespace mi {
namespace {
// The effects of a tree, listed into storage kept between calls (taken out while in use).
std::vector<ParticleEffect*> g_treeScratch;
}  // namespace

template <class F>
void ParticleEffect::ForEach(bool withChildren, F&& f) {
    if (!withChildren) {
        f(*this);
        return;
    }
    // Moving the list out leaves the shared one empty, so a nested call made from f fills its own
    // instead of overwriting the one being walked.
    std::vector<ParticleEffect*> all = std::move(g_treeScratch);
    all.clear();
    gameObject()->GetComponentsInChildren<ParticleEffect>(all, true);
    for (ParticleEffect* p : all) f(*p);
    g_treeScratch = std::move(all);
}

void ParticleEffect::Play(bool withChildren) {
    ForEach(withChildren, [](ParticleEffect& p) {
        // A repeated Play while emitting neither restarts the cycle nor adds a burst. After Stop
        // it starts afresh, and particles still out count toward maxParticles.
        if (p.emitting_) return;
        p.playing_ = true;
        p.emitting_ = true;
        p.cycleTime_ = 0;
        p.emitCarry_ = 0;
        p.Emit(p.main.burstCount);
    });
}

// isPlaying turns false at once, while IsAlive stays true until the remaining particles expire.
void ParticleEffect::Stop(bool withChildren) {
    ForEach(withChildren, [](ParticleEffect& p) {
        p.emitting_ = false;
        p.playing_ = false;
    });
}

void ParticleEffect::Clear(bool withChildren) {
    ForEach(withChildren, [](ParticleEffect& p) { p.particles_.clear(); });
}

bool ParticleEffect::IsAlive(bool withChildren) const {
    if (emitting_ || !particles_.empty()) return true;
    if (!withChildren) return false;
    std::vector<ParticleEffect*> all = std::move(g_treeScratch);
    all.clear();
    gameObject()->GetComponentsInChildren<ParticleEffect>(all, true);
    const bool alive = std::any_of(all.begin(), all.end(),
                                   [](const ParticleEffect* p) { return p->emitting_ || !p->particles_.empty(); });
    g_treeScratch = std::move(all);
    return alive;
}

void ParticleEffect::OnEnable() {
    if (main.playOnAwake) Play(false);
}

void ParticleEffect::Emit(int count) {
    Vec3 origin = transform()->position();
    std::uniform_real_distribution<float> angle(0, 2 * 3.14159265f);
    // A burst in one allocation, not one per doubling.
    particles_.reserve(std::min(particles_.size() + static_cast<size_t>(std::max(count, 0)),
                                static_cast<size_t>(std::max(main.maxParticles, 0))));
    for (int i = 0; i < count && static_cast<int>(particles_.size()) < main.maxParticles; ++i) {
        float a = angle(rng_);
        Particle p;
        p.position = origin;
        p.velocity = {std::cos(a) * main.startSpeed, std::sin(a) * main.startSpeed, 0};
        // Simulate divides by lifetime, so it must stay above zero.
        p.lifetime = std::max(main.startLifetime, 0.001f);
        p.size = main.startSize;
        p.color = main.startColor;
        particles_.push_back(p);
    }
}

void ParticleEffect::Simulate(float dt) {
    for (Particle& p : particles_) {
        p.age += dt;
        p.position = p.position + p.velocity * dt;
        if (main.fadeOut) p.color.a = main.startColor.a * std::max(0.0f, 1 - p.age / p.lifetime);
    }
    std::erase_if(particles_, [](const Particle& p) { return p.age >= p.lifetime; });
}

void ParticleEffect::Update() {
    float dt = Time::deltaTime;
    if (dt <= 0) return;
    Simulate(dt);
    if (emitting_) {
        emitCarry_ += main.rateOverTime * dt;
        // A rate past what the effect can hold fills it; one that is negative or not a
        // number emits nothing.
        if (!(emitCarry_ > 0)) emitCarry_ = 0;
        emitCarry_ = std::min(emitCarry_, static_cast<float>(std::max(main.maxParticles, 0)));
        // Whole particles go out and the fraction waits: at 10 per second and 0.016 s frames each
        // adds 0.16, so the seventh frame emits one and carries 0.12.
        int n = static_cast<int>(emitCarry_);
        emitCarry_ -= static_cast<float>(n);
        Emit(n);
        cycleTime_ += dt;
        if (cycleTime_ >= main.duration) {
            if (main.looping) {
                // Keeps the overshoot so cycles hold their pace: with duration 1, a time of 1.25
                // continues from 0.25. A frame spanning several cycles still gives one burst.
                cycleTime_ = std::fmod(cycleTime_, std::max(main.duration, 0.001f));
                Emit(main.burstCount);
            } else {
                emitting_ = false;
            }
        }
    }
    // A finished single cycle counts as playing until its last particle is gone.
    if (playing_ && !emitting_ && particles_.empty()) playing_ = false;
}

}  // namespace mi
