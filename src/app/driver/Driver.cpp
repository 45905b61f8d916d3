#include "app/driver/Driver.h"

#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <exception>

#include "app/Application.h"
#include "app/StopSignals.h"
#include "platform/engine/Log.h"
#include "save/SaveSchedule.h"

namespace mi::driver {
namespace {

// Reasons may quote the request (a name, a file); a huge one is cut so the reply stays a line.
constexpr size_t kMaxReasonBytes = 1000;

json Refusal(std::string reason) {
    if (reason.size() > kMaxReasonBytes) {
        const size_t cut = reason.size() - kMaxReasonBytes;
        reason.resize(kMaxReasonBytes);
        reason += "... (" + std::to_string(cut) + " more bytes)";
    }
    return json{{"ok", false}, {"error", std::move(reason)}};
}

bool IsBlank(std::string_view line) {
    return line.find_first_not_of(" \t\r\n") == std::string_view::npos;
}

bool WriteAll(int fd, std::string_view bytes) {
    while (!bytes.empty()) {
        const ssize_t n = ::write(fd, bytes.data(), bytes.size());
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        bytes.remove_prefix(static_cast<size_t>(n));
    }
    return true;
}

}  // namespace

Driver::Driver(Session& session, std::vector<Command> commands) : session_(session), commands_(std::move(commands)) {}

const Command* Driver::FindCommand(std::string_view name) const {
    for (const Command& c : commands_) {
        if (c.name == name) return &c;
    }
    return nullptr;
}

std::string Driver::Handle(std::string_view line) {
    json reply;
    if (line.find('\0') != std::string_view::npos) {
        // Half a line must not run: what comes after the NUL was meant to be part of it.
        reply = Refusal("malformed JSON: the line holds a NUL byte");
    } else {
        const json request = json::parse(line, nullptr, /*allow_exceptions=*/false);
        reply = request.is_discarded() ? Refusal("malformed JSON") : HandleRequest(request);
    }
    // Log lines and labels may hold bytes that are not UTF-8; they must not break the reply.
    return reply.dump(-1, ' ', false, json::error_handler_t::replace);
}

json Driver::HandleRequest(const json& request) {
    if (!request.is_object()) return Refusal("expected a JSON object, got " + std::string(request.type_name()));
    auto cmd = request.find("cmd");
    if (cmd == request.end()) return Refusal("missing \"cmd\"");
    if (!cmd->is_string()) return Refusal("\"cmd\" must be a string");
    const std::string& name = cmd->get_ref<const std::string&>();
    const Command* command = FindCommand(name);
    if (command == nullptr) return Refusal("unknown command \"" + name + "\"");
    for (const auto& [key, value] : request.items()) {
        if (key == "cmd") continue;
        bool known = false;
        for (const std::string& a : command->args) known = known || a == key;
        if (!known) return Refusal(name + ": unknown argument \"" + key + "\"");
    }

    json reply;
    try {
        json fields = command->handler(session_, Args(request));
        reply = {{"ok", true}};
        if (fields.is_object()) {
            for (auto& [key, value] : fields.items()) reply[key] = std::move(value);
        }
    } catch (const CommandError& e) {
        reply = Refusal(name + ": " + e.what());
    } catch (const std::exception& e) {
        // A fault inside the game, not in the request: worth an error line, and the driver
        // still answers.
        Log::ErrorF("driver: ", name, " failed: ", e.what());
        reply = Refusal(name + " failed: " + e.what());
    }
    // Frames write at their end; what a command changed between frames (a press, a QA
    // cheat) is written before its reply goes out, so a crash after it loses nothing.
    session_.app.SaveChangesBetweenFrames();
    return reply;
}

int TakeOverStdout() {
    const int protocol = ::dup(STDOUT_FILENO);
    if (protocol < 0) return -1;
    if (::dup2(STDERR_FILENO, STDOUT_FILENO) < 0) {
        ::close(protocol);
        return -1;
    }
    return protocol;
}

int RunDriver(Application& app, std::istream& in, int out) {
    // A reader that went away must end the game cleanly, not kill it mid-write.
    std::signal(SIGPIPE, SIG_IGN);
    // The client knows the game only by its replies: what a reply told it is written before
    // the reply goes out (HandleRequest), and the frames of a command leave it to that write.
    SaveSchedule::SetFrameEndWrites(false);
    Session session(app);
    Driver driver(session, DriverCommands());
    std::string line;
    // SIGINT and SIGTERM interrupt the wait for a line (StopSignals.h) and end the game as
    // the end of input does: the pending change is saved.
    while (!driver.finished() && !StopRequested() && std::getline(in, line)) {
        if (IsBlank(line)) continue;
        const std::string reply = driver.Handle(line) + '\n';
        if (!WriteAll(out, reply)) {
            Log::Error("driver: the reply channel is closed; quitting");
            break;
        }
    }
    if (StopRequested()) {
        Log::Info("driver: stop signal; quitting");
    } else if (!driver.finished()) {
        Log::Info("driver: end of input; quitting");
    }
    // "quit" has quit already; the end of input quits the same way.
    app.Quit();
    return app.LastQuitSaved() ? 0 : 1;
}

}  // namespace mi::driver
