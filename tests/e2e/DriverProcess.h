#pragma once
// The real merge-idle binary (MI_BINARY) under the automation protocol, for end-to-end
// scripts:
//
//   TempFolder data;
//   DriverProcess game(data.path());
//   json r = game.Send({{"cmd", "step"}, {"frames", 10}});
//   EXPECT_TRUE(r["ok"]);
//
// Every launch opens on the start-up scene "Logo", which loads the element table and then
// "MainMenu" frame by frame; a test of the board first calls ReachMainMenu() (after a
// restart or a crash too):
//
//   json state = game.ReachMainMenu();
//
// Unless the test names its own, the element table and the time service are looked for on a
// closed local port, so the start-up takes the built-in table at once.
//
// The process runs with --headless --drive --data-dir <folder> plus any extra flags; its
// stderr (the log) goes to a temporary file, read by Log(). Every wait has a generous hang
// guard; a game that stops answering fails the test with an exception instead of hanging it.

#include <sys/types.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

namespace mi::e2e {

using json = nlohmann::json;

// A fresh folder under the system's temporary folder, removed with everything in it.
class TempFolder {
public:
    TempFolder();
    ~TempFolder();
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;
    const std::filesystem::path& path() const { return path_; }

private:
    std::filesystem::path path_;
};

// The binary under test: $MI_BINARY, set by ctest.
std::filesystem::path GameBinary();

// One run of the binary with these arguments, stdin empty, to its end.
struct GameRun {
    int exitCode = -1;
    std::string out;
    std::string err;
};
// `env` entries ("NAME=value") are added to the test's environment, each in place of the
// test's own of that name.
GameRun RunGame(const std::vector<std::string>& args, const std::vector<std::string>& env = {});
// The same with another copy of the game (an installed one, one moved away from its files).
GameRun RunBinary(const std::filesystem::path& program, const std::vector<std::string>& args,
                  const std::vector<std::string>& env = {});

class DriverProcess {
public:
    static constexpr std::chrono::seconds kHangGuard{60};

    explicit DriverProcess(std::filesystem::path dataDir, std::vector<std::string> extraArgs = {});
    // The binary with exactly these arguments (no --headless --drive --data-dir added), for
    // the real-time loop.
    static std::unique_ptr<DriverProcess> WithArgs(std::filesystem::path dataDir, std::vector<std::string> args);
    // Closes stdin (the game quits as a player would) and waits; kills a game that hangs.
    ~DriverProcess();
    DriverProcess(const DriverProcess&) = delete;
    DriverProcess& operator=(const DriverProcess&) = delete;

    // Sends one request and returns its reply.
    json Send(const json& request);
    // Steps frames until the scene is "MainMenu" (within the hang guard) and returns the
    // state there; the test fails with the log if it never comes.
    json ReachMainMenu();
    // The same for text that need not be JSON at all.
    json SendRaw(std::string_view line);

    // Lower level: write bytes as they are (no newline added), read one reply line.
    void Write(std::string_view bytes);
    std::string ReadLine();
    // Everything stdout still carries up to its end (after quit: should be nothing).
    std::string ReadToEnd();
    // Closes the game's stdin.
    void CloseInput();

    // Waits for the process to end: its exit code, or 128 + signal when a signal ended it.
    int Wait();
    bool running() const { return pid_ > 0; }
    pid_t pid() const { return pid_; }
    const std::filesystem::path& dataDir() const { return dataDir_; }
    // What the game logged to stderr so far.
    std::string Log() const;
    // Waits (within the hang guard) until the log holds `text`; false if it never does.
    bool WaitForLog(std::string_view text) const;

private:
    struct Exact {};
    DriverProcess(Exact, std::filesystem::path dataDir, std::vector<std::string> args);

    // Reads more of stdout into buffer_; false at its end.
    bool Fill(std::chrono::steady_clock::time_point deadline);

    std::filesystem::path dataDir_;
    std::filesystem::path stderrPath_;
    pid_t pid_ = -1;
    int in_ = -1;   // the game's stdin
    int out_ = -1;  // the game's stdout
    std::string buffer_;
    std::optional<int> exitCode_;
};

}  // namespace mi::e2e
