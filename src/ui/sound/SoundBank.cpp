/*
 * Builds the full set of clips from the sound recipes, either with synthesized samples or as names
 * alone. Get and Names both go through Fill, and each keeps its result in a function-local static,
 * so each bank is built at most once, on first request, and its references stay valid until the
 * process shuts down. The first call of Get pays for the whole synthesis at once and logs how long
 * it took.
 */
#include "ui/sound/SoundBank.h"

#include <chrono>
#include <memory>
#include <string>

#include "platform/engine/Log.h"
#include "ui/sound/SoundRecipes.h"

namespace mi {
namespace {

// One place names every clip, so the synthesized bank and the names-only one agree.
SoundBank Fill(bool synthesize) {
    // The recipe comes in as a function pointer, so for the names-only bank it is never run.
    auto make = [synthesize](std::string name, AudioPcm (*recipe)()) {
        return synthesize ? AudioClip(std::move(name), std::make_shared<const AudioPcm>(recipe())) : AudioClip(std::move(name));
    };
    SoundBank bank;
    bank.newElementSound = make("newElementSound", &sound::NewElement);
    bank.mergeObjectSound = make("mergeObjectSound", &sound::MergeObject);
    bank.getSurpriseSound = make("getSurpriseSound", &sound::GetSurprise);
    bank.openSurpriseSound = make("openSurpriseSound", &sound::OpenSurprise);
    bank.burlacSound = make("burlacSound", &sound::BurlacRoar);
    // BurlacHit takes a variant number and so does not fit make. The index in the list is the
    // variant, and the names run from burlacHitSound0 to burlacHitSound3.
    for (int i = 0; i < sound::kBurlacHitVariants; ++i) {
        std::string name = "burlacHitSound" + std::to_string(i);
        bank.burlacHitSounds.push_back(synthesize
                                           ? AudioClip(std::move(name), std::make_shared<const AudioPcm>(sound::BurlacHit(i)))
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
        const auto began = std::chrono::steady_clock::now();
        SoundBank b = Fill(true);
        const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - began);
        Log::InfoF("sounds synthesized in ", ms.count(), " ms");
        return b;
    }();
    return bank;
}

const SoundBank& SoundBank::Names() {
    static const SoundBank bank = Fill(false);
    return bank;
}

}  // namespace mi
