/*
 * Sends one local notification whenever the application loses focus, and tells the scene's
 * ServerTime when to measure and when to save. Awake clears earlier notifications and Start looks
 * up the components. From then on a focus gain refreshes the date, while a focus loss sends the
 * reminder first and saves the time after it.
 */
#include "time/NotificationTest.h"

#include "board/Board.h"
#include "data/localization/LanguageManager.h"
#include "data/localization/TextId.h"
#include "platform/engine/Log.h"
#include "platform/engine/Runtime.h"
#include "time/ServerTime.h"

namespace mi {
namespace {

constexpr std::array<uint8_t, 4> kWhite{255, 255, 255, 255};

}  // namespace

NotificationRequest NotificationTest::Request(int64_t delayMillis, std::string title, std::string message,
                                              std::array<uint8_t, 4> color) {
    NotificationRequest r;
    // The id is the same for every request, whatever its delay or text.
    r.id = 1;
    r.delayMillis = delayMillis;
    r.title = std::move(title);
    r.message = std::move(message);
    r.color = color;
    r.channel = "default";
    return r;
}

void NotificationTest::Awake() { LocalNotifier::ClearNotifications(); }

void NotificationTest::Start() {
    gameController = FindObjectOfType<Board>();
    serverTime = FindObjectOfType<ServerTime>();
}

void NotificationTest::OnApplicationFocus(bool hasFocus) {
    if (hasFocus) {
        // The pointer is null until Start has run and stays null in a scene with no ServerTime;
        // focus changes then skip the tracker.
        if (serverTime != nullptr) serverTime->RefreshDate();
        Log::Info("Focusssss");
        return;
    }
    OneTimeBigIcon();
    if (serverTime != nullptr) serverTime->SaveData();
    Log::Info("NotFocussss");
}

// The call-back speaks the language the player reads the game in, as it stands when the
// player leaves.
void NotificationTest::OneTimeBigIcon() {
    NotificationRequest r = Request(1000, LanguageManager::GetString(TextId("NOTIFY_TITLE")),
                                    LanguageManager::GetString(TextId("NOTIFY_PIGGY")), kWhite);
    r.bigIcon = "app_icon";
    r.soundName = "boing";
    LocalNotifier::SendNotification(r);
}

}  // namespace mi
