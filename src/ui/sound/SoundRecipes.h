#pragma once
// The game's sounds, each a recipe for the synthesizer: effects short and bright, the two
// music themes seamless loops (the main one cheerful in C major, the boss one tense in A
// minor). Effects peak at kEffectPeak of full scale and music lower, so an effect over
// the music stays clear and their sum does not clip.

#include "platform/audio/Score.h"
#include "ui/sound/SoundFile.h"

namespace mi::sound {

inline constexpr int kBurlacHitVariants = 4;

synth::Score MergeObject();
synth::Score NewElement();
synth::Score Buy();
synth::Score GetSurprise();
synth::Score OpenSurprise();
synth::Score BurlacRoar();
// variant 0 .. kBurlacHitVariants - 1; others are taken modulo.
synth::Score BurlacHit(int variant);
synth::Score BurlacWin();
synth::Score BurlacLose();
synth::Score OfflineOffer();
synth::Score MainTheme();
synth::Score BurlacTheme();

}  // namespace mi::sound
