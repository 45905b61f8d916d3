#include "ui/sound/SoundBank.h"

#include <chrono>
#include <string>
#include <utility>

#include "platform/audio/Score.h"
#include "platform/engine/Log.h"
#include "ui/sound/SoundRecipes.h"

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

// One place names every clip, so the synthesized bank and the names-only one agree.
SoundBank Fill(bool synthesize, int rate) {
    auto make = [synthesize, rate](std::string name, synth::Score (*recipe)()) {
        return synthesize ? Deferred(std::move(name), recipe(), rate) : AudioClip(std::move(name));
    };
    SoundBank bank;
    bank.newElementSound = make("newElementSound", &sound::NewElement);
    bank.mergeObjectSound = make("mergeObjectSound", &sound::MergeObject);
    bank.getSurpriseSound = make("getSurpriseSound", &sound::GetSurprise);
    bank.openSurpriseSound = make("openSurpriseSound", &sound::OpenSurprise);
    bank.burlacSound = make("burlacSound", &sound::BurlacRoar);
    for (int i = 0; i < sound::kBurlacHitVariants; ++i) {
        std::string name = "burlacHitSound" + std::to_string(i);
        bank.burlacHitSounds.push_back(synthesize ? Deferred(std::move(name), sound::BurlacHit(i), rate)
                                                  : AudioClip(std::move(name)));
    }
    bank.burlacWinSound = make("burlacWinSound", &sound::BurlacWin);
    bank.burlacLoseSound = make("burlacLoseSound", &sound::BurlacLose);
    bank.offlineOfferSound = make("offlineOfferSound", &sound::OfflineOffer);
    bank.buySound = make("buySound", &sound::Buy);
    bank.mainTheme = make("mainTheme", &sound::MainTheme);
    bank.burlacTheme = make("burlacTheme", &sound::BurlacTheme);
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

SoundBank SoundBank::Synthesized(int sampleRate) { return Fill(true, sampleRate); }

const SoundBank& SoundBank::Names() {
    static const SoundBank bank = Fill(false, kDefaultRate);
    return bank;
}

}  // namespace mi
