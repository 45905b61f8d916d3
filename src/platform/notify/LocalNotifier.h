#pragma once
// Local notifications: the game schedules a call-back when the player leaves and clears its
// notifications when the main scene comes up again. Every request is kept, in order, both
// in memory (the driver's snapshot) and in "notifications.jsonl" in the data folder, one
// JSON object a line, until ClearNotifications empties both. On a desktop with a
// notification service (windowed play) a request is also shown there once its delay has
// passed, with the game's icon; with none, one log line says so and play goes on.

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace mi {

struct NotificationAction {
    std::string identifier;
    std::string title;
    std::string handler;  // the component that answers it, by name
    bool foreground = true;
};

struct NotificationRequest {
    int32_t id = 0;
    int64_t delayMillis = 0;
    std::string title;
    std::string message;
    std::array<uint8_t, 4> color{255, 255, 255, 255};  // RGBA
    bool sound = true;
    bool vibration = true;
    bool lights = true;
    std::optional<std::string> bigIcon;  // a packaged resource name; none: no big icon
    std::optional<std::string> soundName;  // none: the platform's own sound
    std::string channel = "default";
    std::vector<NotificationAction> actions;
};

nlohmann::json ToJson(const NotificationRequest& request);

class LocalNotifier {
public:
    static constexpr const char* kFileName = "notifications.jsonl";

    // Requests are kept in dataFolder/notifications.jsonl; those an earlier launch left there
    // are read back, as a device keeps them between runs. With `desktop`, they are also shown
    // through the desktop's notification service.
    // The desktop's notification service hears of the game as `appName`.
    static void Open(const std::string& dataFolder, bool desktop, std::string appName);
    static void Close();

    // False when it could not be kept on disk (logged); it is kept in memory all the same.
    static bool SendNotification(const NotificationRequest& request);
    static void ClearNotifications();
    // Shows the requests whose delay has passed; called once a frame.
    static void Update();

    static const std::vector<NotificationRequest>& Requests();
};

}  // namespace mi
