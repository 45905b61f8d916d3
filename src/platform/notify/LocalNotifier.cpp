/*
 * Keeps the list of requested notifications in a file, one JSON object per line, and on a desktop
 * also shows each through libnotify once its delay has passed. Everything works on one shared
 * state, which Open resets and fills from the file, so Open comes first. SendNotification adds to
 * the list, rewrites the file and, with desktop on, schedules the request; Update must then be
 * called regularly, as nothing is shown between calls. A shown request leaves the schedule but
 * stays in the list and the file until ClearNotifications.
 */
#include "platform/notify/LocalNotifier.h"

#include <libnotify/notify.h>

#include <chrono>
#include <filesystem>
#include <sstream>

#include "platform/engine/Log.h"
#include "platform/engine/Resources.h"
#include "platform/store/AtomicFile.h"

namespace mi {
namespace {

using Clock = std::chrono::steady_clock;

// The due time is on the steady clock, so changing the system time neither hastens nor delays it.
struct Scheduled {
    NotificationRequest request;
    Clock::time_point due;
    bool shown = false;
};

struct NotifierState {
    std::string folder;
    std::string appName;
    std::vector<NotificationRequest> requests;
    std::vector<Scheduled> scheduled;
    std::vector<NotifyNotification*> onScreen;
    bool desktop = false;
    bool serviceChecked = false;
    bool serviceOk = false;
};

NotifierState& State() {
    static NotifierState state;
    return state;
}

// dump() without an indent escapes line breaks inside strings, so a message of two lines still
// takes one line, as the reading in Open needs.
std::string Lines(const std::vector<NotificationRequest>& requests) {
    std::string out;
    for (const NotificationRequest& r : requests) out += ToJson(r).dump() + "\n";
    return out;
}

bool WriteFile() {
    NotifierState& s = State();
    // No folder, as before Open and after Close, means the list lives in memory only, which counts
    // as success.
    if (s.folder.empty()) return true;
    std::string error;
    if (store::WriteFileDurably(s.folder, LocalNotifier::kFileName, Lines(s.requests), false, error)) return true;
    Log::ErrorF("notifications: cannot write ", LocalNotifier::kFileName, ": ", error);
    return false;
}

// Whether the desktop has a notification service; asked once, and said once when it has not.
bool ServiceAvailable() {
    NotifierState& s = State();
    if (s.serviceChecked) return s.serviceOk;
    // Marked before asking, so a failure is remembered as well; Open resets it.
    s.serviceChecked = true;
    // They start as null because a failed call may leave them unset, and g_free accepts null.
    char *name = nullptr, *vendor = nullptr, *version = nullptr, *spec = nullptr;
    s.serviceOk = notify_init(s.appName.c_str()) && notify_get_server_info(&name, &vendor, &version, &spec);
    if (s.serviceOk) {
        Log::InfoF("notifications: shown through ", name != nullptr ? name : "the desktop");
    } else {
        Log::Info("notifications: this desktop has no notification service; requests are only kept in "
                  "notifications.jsonl");
    }
    g_free(name);
    g_free(vendor);
    g_free(version);
    g_free(spec);
    return s.serviceOk;
}

void Show(const NotificationRequest& r) {
    if (!ServiceAvailable()) return;
    // The big icon is a packaged picture; notification services take pictures as file URIs,
    // both as the icon and as the image shown large in the notification.
    gchar* icon = nullptr;
    if (r.bigIcon && !r.bigIcon->empty()) {
        if (auto path = Resources::Path(*r.bigIcon)) {
            // A file URI needs an absolute path. The result is null on failure, and the
            // notification then goes without a picture.
            icon = g_filename_to_uri(std::filesystem::absolute(*path).c_str(), nullptr, nullptr);
        }
    }
    NotifyNotification* n = notify_notification_new(r.title.c_str(), r.message.c_str(), icon);
    notify_notification_set_app_name(n, "Merge Idle");
    if (icon != nullptr) notify_notification_set_hint(n, "image-path", g_variant_new_string(icon));
    // Both the notification and the variant have made their own copy by now.
    g_free(icon);
    GError* error = nullptr;
    if (!notify_notification_show(n, &error)) {
        Log::InfoF("notifications: the desktop refused one (", error != nullptr ? error->message : "no reason", ")");
        if (error != nullptr) g_error_free(error);
        g_object_unref(n);
        return;
    }
    // Our reference is kept, not released, so that CloseOnScreen can still close the notification
    // later.
    State().onScreen.push_back(n);
}

void CloseOnScreen() {
    for (NotifyNotification* n : State().onScreen) {
        notify_notification_close(n, nullptr);
        g_object_unref(n);
    }
    State().onScreen.clear();
}

}  // namespace

nlohmann::json ToJson(const NotificationRequest& r) {
    // Made an array explicitly, so a request without actions is written with [] and not null.
    nlohmann::json actions = nlohmann::json::array();
    for (const NotificationAction& a : r.actions) {
        actions.push_back({{"identifier", a.identifier}, {"title", a.title}, {"handler", a.handler},
                           {"foreground", a.foreground}});
    }
    return {{"id", r.id},
            {"delay", r.delayMillis},
            {"title", r.title},
            {"message", r.message},
            {"color", r.color},
            {"sound", r.sound},
            {"vibration", r.vibration},
            {"lights", r.lights},
            {"bigIcon", r.bigIcon ? nlohmann::json(*r.bigIcon) : nlohmann::json(nullptr)},
            {"soundName", r.soundName ? nlohmann::json(*r.soundName) : nlohmann::json(nullptr)},
            {"channel", r.channel},
            {"actions", actions}};
}

void LocalNotifier::Open(const std::string& dataFolder, bool desktop, std::string appName) {
    NotifierState& s = State();
    // Must come before the state is replaced, which would lose the only pointers to these
    // notifications.
    CloseOnScreen();
    s = NotifierState{};
    s.folder = dataFolder;
    s.appName = std::move(appName);
    s.desktop = desktop;
    // Those an earlier run left are still on the device; a line that does not read is dropped.
    const store::FileRead file = store::ReadWholeFile(dataFolder + "/" + kFileName);
    std::istringstream lines(file.bytes);
    for (std::string line; std::getline(lines, line);) {
        const nlohmann::json j = nlohmann::json::parse(line, nullptr, false);
        // With exceptions off, a broken line parses to a discarded value, which is no object;
        // empty lines go the same way.
        if (!j.is_object()) continue;
        NotificationRequest r;
        r.id = j.value("id", 0);
        // The default's type decides the type read: 30 days are 2592000000 ms, too many for a
        // 32-bit int.
        r.delayMillis = j.value("delay", int64_t{0});
        r.title = j.value("title", "");
        r.message = j.value("message", "");
        r.channel = j.value("channel", "default");
        s.requests.push_back(std::move(r));
    }
}

// Leaves the file as it is for the next Open; with the folder cleared, later changes no longer
// reach it.
void LocalNotifier::Close() {
    NotifierState& s = State();
    s.folder.clear();
    s.scheduled.clear();
}

bool LocalNotifier::SendNotification(const NotificationRequest& request) {
    NotifierState& s = State();
    s.requests.push_back(request);
    // A delay of 5000 shows at the first Update five seconds or more from now, a delay of 0 at the
    // next one. This holds even if the write below fails, since the result speaks only for the
    // file.
    if (s.desktop) s.scheduled.push_back({request, Clock::now() + std::chrono::milliseconds(request.delayMillis)});
    return WriteFile();
}

void LocalNotifier::ClearNotifications() {
    NotifierState& s = State();
    s.requests.clear();
    s.scheduled.clear();
    CloseOnScreen();
    // The list is empty by now, so this empties the file too and the next Open brings nothing
    // back.
    WriteFile();
}

void LocalNotifier::Update() {
    NotifierState& s = State();
    if (s.scheduled.empty()) return;
    const auto now = Clock::now();
    for (Scheduled& item : s.scheduled) {
        if (item.shown || item.due > now) continue;
        // Marked before showing and whatever comes of it, so a refused notification is not tried
        // again.
        item.shown = true;
        Show(item.request);
    }
    // Removed after the loop, because erasing inside it would invalidate the iteration.
    std::erase_if(s.scheduled, [](const Scheduled& item) { return item.shown; });
}

// This is the live list, not a copy: sending, clearing or opening changes what the caller sees.
const std::vector<NotificationRequest>& LocalNotifier::Requests() { return State().requests; }

}  // namespace mi
