// The sounds reader: any sounds.json gives the sounds that could be read, each within what a
// clip may be, and every such sound renders; never a crash.

#include "fuzz/FuzzSupport.h"
#include "platform/audio/Score.h"
#include "ui/sound/SoundFile.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    mi::fuzz::QuietLog();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const nlohmann::json doc = nlohmann::json::parse(mi::fuzz::Bytes(data, size), nullptr, false);
    if (doc.is_discarded()) return 0;
    for (const auto& [name, score] : mi::sound::ReadSounds(doc, "sounds.json")) {
        mi::fuzz::Require(score.seconds > 0 && score.seconds <= 120, "a sound's length within two minutes");
        mi::fuzz::Require(score.peak > 0 && score.peak <= mi::sound::kEffectPeak,
                          "a sound's peak within an effect's");
        mi::fuzz::Require(!score.loop || score.peak <= mi::sound::kMusicPeak,
                          "a loop's peak within the music's");
        // Short ones at a low rate, so a run stays quick; the synthesizer's own checks run.
        if (score.seconds <= 2) (void)mi::synth::Render(score, 8000);
    }
    mi::Log::ClearErrors();
    return 0;
}
