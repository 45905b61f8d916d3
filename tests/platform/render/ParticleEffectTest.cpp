// Particle effects report live particles until the last one has run its lifetime.
#include <gtest/gtest.h>

#include <limits>

#include "platform/engine/GameObject.h"
#include "platform/engine/Runtime.h"
#include "platform/render/ParticleEffect.h"

namespace mi {
namespace {

// Drives particle effects by hand through a Runtime and checks the particle count and the alive,
// emitting and playing flags at each stage. A test fills in the public main settings, runs one
// short frame, calls Play and then advances time with rt.Frame(seconds), so the expected counts
// follow from the steps alone. Bursts with a child effect, a stopped loop and extreme emission
// rates are covered.
TEST(ParticleEffectTest, BurstLivesOutItsLifetimeThenTheEffectIsDead) {
    Runtime rt;
    GameObject* obj = rt.CreateObject("mergeEffect");
    ParticleEffect* fx = obj->AddComponent<ParticleEffect>();
    fx->main.burstCount = 12;
    fx->main.rateOverTime = 0;
    fx->main.duration = 0.2f;
    fx->main.startLifetime = 0.5f;
    GameObject* childObj = rt.CreateObject("sparks", obj->transform());
    ParticleEffect* child = childObj->AddComponent<ParticleEffect>();
    child->main.burstCount = 3;
    child->main.rateOverTime = 0;
    child->main.duration = 0.2f;
    child->main.startLifetime = 1.0f;
    rt.Frame(0.01);

    EXPECT_FALSE(fx->IsAlive());
    fx->Play();  // with children
    EXPECT_EQ(fx->particleCount(), 12);
    EXPECT_EQ(child->particleCount(), 3);
    // Six steps of 0.1 s make 0.6 s: past the parent's 0.5 s lifetime but short of the child's 1.0
    // s, so the two forms of IsAlive must disagree here.
    for (int i = 0; i < 6; ++i) rt.Frame(0.1);
    EXPECT_EQ(fx->particleCount(), 0);
    EXPECT_FALSE(fx->IsAlive(false));
    EXPECT_TRUE(fx->IsAlive(true));  // the child's particles live longer
    // Five more steps reach 1.1 s, past the child's lifetime as well.
    for (int i = 0; i < 5; ++i) rt.Frame(0.1);
    EXPECT_FALSE(fx->IsAlive(true));
    EXPECT_FALSE(fx->isPlaying());
}

TEST(ParticleEffectTest, StopEndsEmissionButLetsParticlesFinish) {
    Runtime rt;
    ParticleEffect* fx = rt.CreateObject("touchEffect")->AddComponent<ParticleEffect>();
    fx->main.looping = true;
    fx->main.rateOverTime = 100;
    fx->main.startLifetime = 0.3f;
    rt.Frame(0.01);
    fx->Play();
    for (int i = 0; i < 5; ++i) rt.Frame(0.05);
    EXPECT_TRUE(fx->isEmitting());
    int out = fx->particleCount();
    EXPECT_GT(out, 0);
    fx->Stop();
    EXPECT_FALSE(fx->isEmitting());
    EXPECT_TRUE(fx->IsAlive());
    rt.Frame(0.05);
    // The oldest particles are now about 0.3 s old, right at their lifetime, so the count may or
    // may not have dropped; it only must not grow.
    EXPECT_LE(fx->particleCount(), out);
    // Another 0.4 s outlasts anything emitted before Stop.
    for (int i = 0; i < 8; ++i) rt.Frame(0.05);
    EXPECT_FALSE(fx->IsAlive());
}

TEST(ParticleEffectTest, AnOddRateEmitsUpToTheCapOrNothing) {
    struct Case {
        float rate;
        int expected;
    };
    // At 6000 a second, 0.1 s would give 600 particles, so the cap of 50 decides; a negative rate
    // and NaN must give none.
    const Case cases[] = {{1e30f, 50}, {6000, 50}, {-100, 0}, {std::numeric_limits<float>::quiet_NaN(), 0}};
    for (const Case& c : cases) {
        Runtime rt;
        ParticleEffect* fx = rt.CreateObject("stream")->AddComponent<ParticleEffect>();
        fx->main.looping = true;
        fx->main.maxParticles = 50;
        fx->main.rateOverTime = c.rate;
        fx->main.startLifetime = 10;
        rt.Frame(0.01);
        fx->Play();
        rt.Frame(0.1);
        EXPECT_EQ(fx->particleCount(), c.expected) << c.rate;
        // A sane rate afterwards emits again at once: nothing odd was left in the carry.
        fx->main.maxParticles = 200;
        fx->main.rateOverTime = 100;
        rt.Frame(0.1);
        // 100 a second for 0.1 s adds 10, and the 10 s lifetime keeps the earlier particles in the
        // count: 50 + 10 or 0 + 10.
        EXPECT_EQ(fx->particleCount(), c.expected + 10) << c.rate;
    }
}

}  // namespace
}  // namespace mi
