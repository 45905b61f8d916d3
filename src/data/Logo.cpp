/*
 * Runs the start-up screen from two clip events: the first starts the table load, the second
 * leaves for the main menu. The load downloads the table, keeps it on disk and puts it into
 * GameData::elements; when the download or its contents fail, it turns to the built-in table.
 * Loading stops scaled time, and loading_ tells Update to move the bar by unscaled time meanwhile.
 */
#include "data/Logo.h"

#include <algorithm>
#include <cmath>

#include "data/GameData.h"
#include "platform/ads/AdService.h"
#include "platform/engine/Log.h"
#include "platform/engine/PersistentData.h"
#include "platform/engine/Resources.h"
#include "platform/engine/Runtime.h"
#include "platform/engine/Time.h"
#include "platform/render/Animation.h"
#include "platform/render/Image.h"
#include "platform/render/Screen.h"
#include "platform/store/AtomicFile.h"
#include "platform/store/Preferences.h"
#include "save/SaveKeys.h"

namespace mi {

void Logo::Start() {
    if (animation != nullptr) {
        // Bound before Play so that an event at the very start of the clip already finds its
        // handler.
        animation->SetFunction("AnimationCallback", [this](int value) { AnimationCallback(value); });
        animation->Play(kLogoClip);
    }
    InitializeAds();
    // Integer division: 1 on 16:9 portrait, 2 on screens at least twice as tall as wide,
    // 0 in landscape. The main scene's canvases read it to choose what they match.
    const int width = std::max(Screen::width, 1);
    Preferences::SetInt(keys::kScreenSize, Screen::height / width);
}

void Logo::InitializeAds() {
    AdService::SetBannerPosition(BannerPosition::TopCenter);
    AdService::Initialize(gameId);
    AdService::SetBannerPosition(BannerPosition::TopCenter);
}

void Logo::AnimationCallback(int value) {
    if (value == 1) {
        Time::targetFrameRate = 60;
        StartCoroutine(LoadConfigs());
    } else if (value == 2) {
        Runtime::Current()->LoadScene("MainMenu");
    }
}

std::string Logo::LocalStorage() { return PersistentData::Path() + "/"; }

Routine Logo::LoadConfigs() {
    // The clip holds at its first event while the table loads.
    Time::timeScale = 0;
    loading_ = true;
    const std::string localPath = LocalStorage() + "Data.xml";
    {
        HttpRequest request = HttpGet(configUrl, httpOptions);
        co_await request;
        if (request.isNetworkError() || request.isHttpError()) {
            UseBuiltIn(request.isHttpError() ? "the server answered " + std::to_string(request.status())
                                             : request.error());
        } else {
            UseDownloaded(request.body(), localPath);
        }
    }
    // Reached after a good download and after a fallback alike; a time scale left at 0 would keep
    // the clip from reaching the event that loads the menu.
    loading_ = false;
    Time::timeScale = 1;
}

void Logo::UseDownloaded(const std::string& bytes, const std::string& localPath) {
    std::vector<ElementInfo> entries;
    std::string error;
    // A table that does not read is never written: Data.xml only ever holds a good one.
    if (!GameData::Parse(bytes, entries, error)) {
        UseBuiltIn("the downloaded table is unreadable: " + error);
        return;
    }
    std::string writeError;
    if (!store::WriteFileDurably(PersistentData::Path(), "Data.xml", bytes, false, writeError)) {
        Log::ErrorF("element table: cannot write ", localPath, ": ", writeError, "; using the download as it came");
        GameData::elements.insert(GameData::elements.end(), entries.begin(), entries.end());
        return;
    }
    const store::FileRead back = store::ReadWholeFile(localPath);
    // Parse left the shared table alone, so this Load is the first to append and no entry is
    // doubled. A failed Load appends nothing, so the built-in table can follow without mixing.
    if (back.status != store::FileRead::Status::Ok || !GameData::Load(back.bytes, error)) {
        UseBuiltIn("Data.xml did not read back: " + (back.error.empty() ? error : back.error));
        return;
    }
    Log::InfoF("element table: ", entries.size(), " entries downloaded and kept in ", localPath);
}

void Logo::UseBuiltIn(const std::string& why) {
    Log::InfoF("element table: ", why, "; using the built-in table");
    std::string error;
    const std::optional<std::string> text = Resources::LoadText("Data");
    if (!text) {
        Log::Error("element table: the built-in table \"Data\" is missing; the game goes on without one");
    } else if (!GameData::Load(*text, error)) {
        Log::ErrorF("element table: the built-in table is unreadable: ", error);
    }
}

void Logo::Update() {
    if (progressBar == nullptr) return;
    float progress = 0;
    if (loading_) {
        // The clip stands still while the table loads: the bar creeps on towards nine
        // tenths on unscaled time so the player sees the game working.
        loadingSeconds_ += Time::unscaledDeltaTime;
        // Starts at 0.3 and nears 0.9 ever more slowly: after 1 second 0.3 + 0.6 * (1 - 0.223) is
        // about 0.77, after 2 seconds about 0.87.
        progress = 0.3f + 0.6f * (1.0f - std::exp(-loadingSeconds_ * 1.5f));
    } else if (animation != nullptr && animation->IsPlaying(kLogoClip)) {
        const AnimationClip* clip = animation->GetClip(kLogoClip);
        // A missing or zero-length clip counts as finished, which also avoids dividing by zero.
        progress = clip != nullptr && clip->length > 0 ? animation->time() / clip->length : 1;
    } else {
        progress = 1;
    }
    // The bar never moves back: if it crept to 0.77 during the load and the clip resumes at 0.4,
    // it stays at 0.77 until the clip passes that point.
    progressBar->SetFillAmount(std::max(progressBar->fillAmount(), std::clamp(progress, 0.0f, 1.0f)));
}

}  // namespace mi
