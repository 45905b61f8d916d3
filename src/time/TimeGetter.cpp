/*
 * Asks a web service for the time, measures the span since the last seen moment and turns it into
 * a money offer and ended cooldowns. Start and each focus gain launch Fetch, which falls back to
 * the device clock when the request fails, stores the new moment and hands the span to
 * LoadTimeData. Focus loss, destruction and a taken offer go through Save, which moves the moment
 * without offering anything. Both paths share the LastSeen that Seen() restores once.
 */
#include "time/TimeGetter.h"

#include <charconv>
#include <cmath>
#include <cstdio>

#include "board/Board.h"
#include "platform/engine/DeviceClock.h"
#include "platform/engine/Log.h"
#include "platform/engine/Runtime.h"
#include "platform/engine/Time.h"
#include "platform/store/SaveStore.h"
#include "save/SaveKeys.h"
#include "time/OfflineEarnings.h"

namespace mi {
namespace {

std::string SceneKey(const std::string& scene) { return keys::SceneDataKey(scene); }

std::string ActiveScene() { return Runtime::Current() ? Runtime::Current()->ActiveSceneName() : std::string(); }

// Whole milliseconds as decimal text, never in exponent form.
std::string MillisText(double millis) {
    // A 64-bit count needs at most 19 digits, a sign and the terminator, so 40 characters are
    // enough.
    char text[40];
    std::snprintf(text, sizeof text, "%.0f", millis);
    return text;
}

const Board* Game() { return Board::Instance(); }

}  // namespace

bool TimeGetter::ParseUnixSeconds(std::string_view body, int64_t& seconds) {
    const auto space = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; };
    while (!body.empty() && space(body.front())) body.remove_prefix(1);
    while (!body.empty() && space(body.back())) body.remove_suffix(1);
    if (body.empty()) return false;
    int64_t value = 0;
    const auto [end, ec] = std::from_chars(body.data(), body.data() + body.size(), value);
    // Parsing stops at the first character that is not a digit, so "1700000000.5" ends early and
    // is refused here. On failure the caller's seconds keep their old value.
    if (ec != std::errc{} || end != body.data() + body.size()) return false;
    // Milliseconds of it must fit too.
    if (value > INT64_MAX / 1000 || value < INT64_MIN / 1000) return false;
    seconds = value;
    return true;
}

void TimeGetter::Start() {
    // Restored before the fetch starts waiting, so the moment is read under the scene active now
    // and not one entered before the answer arrives.
    Seen();
    StartFetch();
}

void TimeGetter::Update() {
    if (secondDistinction > -1) timer += Time::unscaledDeltaTime;
}

void TimeGetter::OnApplicationFocus(bool hasFocus) {
    if (!hasFocus) {
        Save();
        return;
    }
    // The value -1 fails the test in Update, which holds the timer at 0 until an answer sets a
    // span of 0 or more.
    secondDistinction = -1;
    timer = 0;
    StartFetch();
}

void TimeGetter::Save() { Save(ActiveScene()); }

void TimeGetter::Save(const std::string& scene) {
    // Before the first fetch has answered, and with no time saved by an earlier run, there is
    // no time of its own to save.
    LastSeen& seen = Seen();
    if (!seen.known()) return;
    seen.MoveToNow();
    inCome = static_cast<double>(seen.millis());
    timer = 0;
    Store(scene);
}

void TimeGetter::OnDestroy() { Save(); }

void TimeGetter::OfferTaken() { Save(); }

LastSeen& TimeGetter::Seen() {
    if (restored_) return seen_;
    // Set before reading, so an unreadable value is reported once and not parsed again on later
    // calls.
    restored_ = true;
    const std::string scene = ActiveScene();
    const std::string key = SceneKey(scene);
    std::optional<int64_t> millis;
    if (SaveStore::Exists(key)) {
        const std::string text = SaveStore::Load(key, std::string());
        double value = 0;
        const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
        // Exponent forms such as "1.7e12" are accepted. The bound lies just under 2^53, where a
        // double still holds every whole millisecond exactly; "inf" and "nan" parse too, hence the
        // finite check.
        if (ec == std::errc{} && end == text.data() + text.size() && std::isfinite(value) && std::abs(value) < 9e15) {
            millis = std::llround(value);
        } else {
            Log::ErrorF(key, ": '", text, "' is not a number of milliseconds; no time away measured");
        }
    }
    // Stays empty when the key is absent, so Restore can tell a missing uptime from a stored one.
    std::optional<SavedUptime> uptime;
    const std::string uptimeKey = keys::SceneDataUptimeKey(scene);
    if (SaveStore::Exists(uptimeKey)) uptime = SaveStore::Load(uptimeKey, SavedUptime{});
    seen_.Restore(millis, uptime);
    return seen_;
}

void TimeGetter::Store(const std::string& scene) const {
    // Time and uptime are written as a pair under the same scene, because Seen restores them
    // together.
    SaveStore::Save(SceneKey(scene), MillisText(static_cast<double>(seen_.millis())));
    SaveStore::Save(keys::SceneDataUptimeKey(scene), seen_.Uptime());
}

void TimeGetter::StartFetch() { StartCoroutine(Fetch()); }

Routine TimeGetter::Fetch() {
    HttpRequest request = HttpGet(url, httpOptions);
    co_await request;
    if (!request.ok()) {
        Log::Info("NoConnectionToTimeServer");
        Log::InfoF("time service: ", request.isHttpError() ? "status " + std::to_string(request.status()) : request.error());
        inCome = static_cast<double>(DeviceClock::UnixMillis());
    } else {
        int64_t seconds = 0;
        if (!ParseUnixSeconds(request.body(), seconds)) {
            // Nothing is measured from an answer that is not a time.
            Log::ErrorF("time service: the answer is not a whole number of seconds (", request.body().size(),
                        " bytes); nothing measured");
            co_return;
        }
        inCome = static_cast<double>(seconds) * 1000.0;
    }
    // Taken after the wait: if a focus loss or OfferTaken moved the moment meanwhile, the span
    // starts from there.
    LastSeen& seen = Seen();
    const LastSeen::Away away = seen.MeasureTo(std::llround(inCome));
    // The moment moves at once: a game killed before the next save cannot pay this span again.
    Store(ActiveScene());
    if (away.believed && away.seconds < away.claimed) {
        Log::InfoF("the time service says ", away.claimed, " s passed, the device's uptime only ", away.seconds, " s");
    }
    // Keeps the raw claim, which can be negative or longer than the span that is paid.
    distinction = static_cast<float>(away.claimed);
    timeInGame = static_cast<float>(Time::realtimeSinceStartup);
    // A negative span would stop the timer until the next fetch: it counts from 0 instead.
    secondDistinction = std::max(distinction, 0.0f);
    // Called once the fields above are set but before any money is offered or cooldown ended.
    if (GetDate) GetDate();
    // What is not believed goes on as the claim, which the measurement refuses again.
    LoadTimeData(away.believed ? away.seconds : away.claimed);
}

void TimeGetter::LoadTimeData(double spanSeconds) {
    if (!offline::IsBelievable(spanSeconds)) {
        Log::InfoF("time away of ", spanSeconds, " s by the trusted time is not believable; nothing paid");
        return;
    }
    const Board* game = Game();
    const bool tutorial = game != nullptr && game->flags.isTutorial;
    if (spanSeconds > offline::kPayingSeconds && !tutorial) {
        // Without a Board the income is zero and the timer 5, so the flat amount decides: 2000 s
        // gives 5 * 2000 * 0.5 = 5000.
        offlineOffered.Emit(
            offline::TrustedTimeAmount(spanSeconds, cup, game != nullptr ? game->wallet.moneyTimer : 5.0f,
                                       game != nullptr ? game->wallet.IncomePerSecond() : EndlessFloat()));
    }
    if (tutorial) {
        offline::ZeroCooldownTimers();
        return;
    }
    offline::EndExpiredCooldowns(spanSeconds);
}

}  // namespace mi
