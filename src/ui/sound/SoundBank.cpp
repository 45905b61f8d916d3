#include "ui/sound/SoundBank.h"

#include <chrono>
#include <string>
#include <utility>

#include "platform/audio/Score.h"
#include "platform/engine/Log.h"
#include "ui/sound/SoundFile.h"

namespace mi {
namespace {

constexpr int kDefaultRate = 44100;

// A clip made when it is first played, at the rate the device plays (so the device plays
// the samples as they are, with no converted copy beside them).
AudioClip Deferred(std::string name, synth::Score score, int rate) {
    const float seconds = score.RenderedSeconds(rate);
    std::string what = name;
    return AudioClip(std::move(name), seconds, [score = std::move(score), rate, what = std::move(what)] {
        const auto began = std::chrono::steady_clock::now();
        AudioPcm pcm = synth::Render(score, rate);
        const auto ms =
            std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - began);
        Log::InfoF("sound '", what, "' synthesized in ", ms.count(), " ms");
        return pcm;
    });
}

// One place names every clip, so the synthesized bank and the names-only one agree. With
// `scores`, each clip is its sound of the file; a clip the file lacks is a name alone
// (reported here, and silent where it plays).
SoundBank Fill(sound::Scores* scores, int rate) {
    auto make = [scores, rate](std::string name) {
        if (scores == nullptr) return AudioClip(std::move(name));
        auto it = scores->find(name);
        if (it == scores->end()) {
            Log::ErrorF("sounds.json: no sound '", name, "'; it plays silent");
            return AudioClip(std::move(name));
        }
        AudioClip clip = Deferred(std::move(name), std::move(it->second), rate);
        scores->erase(it);
        return clip;
    };
    SoundBank bank;
    bank.newElementSound = make("newElementSound");
    bank.mergeObjectSound = make("mergeObjectSound");
    bank.getSurpriseSound = make("getSurpriseSound");
    bank.openSurpriseSound = make("openSurpriseSound");
    bank.burlacSound = make("burlacSound");
    for (int i = 0; i < sound::kBurlacHitVariants; ++i)
        bank.burlacHitSounds.push_back(make("burlacHitSound" + std::to_string(i)));
    bank.burlacWinSound = make("burlacWinSound");
    bank.burlacLoseSound = make("burlacLoseSound");
    bank.offlineOfferSound = make("offlineOfferSound");
    bank.buySound = make("buySound");
    bank.mainTheme = make("mainTheme");
    bank.burlacTheme = make("burlacTheme");
    if (scores != nullptr) {
        for (const auto& [name, score] : *scores) {
            Log::ErrorF("sounds.json: sounds.", name,
                        ": no clip of the game has this name; it is never played");
        }
    }
    return bank;
}

}  // namespace

const SoundBank& SoundBank::Get() {
    static const SoundBank bank = [] {
        const AudioBackend* backend = AudioBackend::Get();
        const int rate = backend && backend->PlaybackRate() > 0 ? backend->PlaybackRate() : kDefaultRate;
        return Synthesized(rate);
    }();
    return bank;
}

const SoundBank& SoundBank::Names() {
    static const SoundBank bank = Fill(nullptr, kDefaultRate);
    return bank;
}

SoundBank SoundBank::Synthesized(int sampleRate) { return FromScores(sound::LoadSounds(), sampleRate); }

SoundBank SoundBank::FromScores(sound::Scores scores, int sampleRate) { return Fill(&scores, sampleRate); }

}  // namespace mi
