/*
 * Starts the game binary as a child process and talks to it in one of two ways. A single run waits
 * for the end and then returns exit code, stdout and stderr, collected through files. A driven run
 * keeps the process alive on two pipes: a request goes out as one line, and the reply is the next
 * line read back, with leftover bytes kept in a buffer for the next read. Stderr of a driven game
 * goes to a file, so it can be quoted when something fails. Waits are bounded by kHangGuard, and
 * failures surface as exceptions from Fail.
 */
#include "e2e/DriverProcess.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <thread>

// POSIX leaves the declaration of this variable to the program that uses it.
extern char** environ;

namespace mi::e2e {
namespace {

[[noreturn]] void Fail(const std::string& what) { throw std::runtime_error("DriverProcess: " + what); }

// Follows the shell's convention for signals: a game killed by SIGKILL (9) gives 137, one that
// ended by SIGSEGV (11) gives 139.
int ExitCodeOf(int status) {
    if (WIFEXITED(status)) return WEXITSTATUS(status);
    if (WIFSIGNALED(status)) return 128 + WTERMSIG(status);
    return -1;
}

// Waits for pid until the deadline, then kills it. Its exit code, or nullopt when it had to
// be killed.
std::optional<int> WaitUntil(pid_t pid, std::chrono::steady_clock::time_point deadline) {
    int status = 0;
    for (;;) {
        // WNOHANG returns 0 while the child still runs. Asking before looking at the clock means a
        // child that has already ended gives its code even when the deadline has passed.
        const pid_t done = ::waitpid(pid, &status, WNOHANG);
        if (done == pid) return ExitCodeOf(status);
        if (done < 0 && errno != EINTR) Fail(std::string("waitpid: ") + std::strerror(errno));
        if (std::chrono::steady_clock::now() > deadline) {
            ::kill(pid, SIGKILL);
            ::waitpid(pid, &status, 0);
            // The blocking waitpid after SIGKILL has collected the child, so no zombie stays and
            // the caller must not wait for this pid again.
            return std::nullopt;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
}

}  // namespace

TempFolder::TempFolder() {
    // mkdtemp overwrites the six X in place, so after the call the string holds the name of the
    // folder it made.
    std::string pattern = (std::filesystem::temp_directory_path() / "merge-idle-e2e-XXXXXX").string();
    if (::mkdtemp(pattern.data()) == nullptr) Fail(std::string("mkdtemp: ") + std::strerror(errno));
    path_ = pattern;
}

TempFolder::~TempFolder() {
    // The error_code overload reports a failed removal without throwing, which a destructor must
    // not do.
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
}

std::filesystem::path GameBinary() {
    const char* binary = std::getenv("MI_BINARY");
    if (binary == nullptr || *binary == '\0') Fail("MI_BINARY is not set (run the tests through ctest)");
    return binary;
}

GameRun RunGame(const std::vector<std::string>& args, const std::vector<std::string>& env) {
    return RunBinary(GameBinary(), args, env);
}

// Output goes to files instead of pipes, so the child cannot block on a full pipe while this side
// only waits for its end. Stdin is /dev/null, so a program that reads it gets end of file at once.
GameRun RunBinary(const std::filesystem::path& program, const std::vector<std::string>& args,
                  const std::vector<std::string>& env) {
    TempFolder scratch;
    const std::string outPath = (scratch.path() / "out").string();
    const std::string errPath = (scratch.path() / "err").string();
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, outPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    const std::string binary = program.string();
    std::vector<std::string> all = {binary};
    all.insert(all.end(), args.begin(), args.end());
    std::vector<char*> argv;
    // argv holds pointers into the strings of `all`, so that vector must stay alive and unchanged
    // until posix_spawn has returned. The same goes for envp and envStrings below.
    for (std::string& a : all) argv.push_back(a.data());
    argv.push_back(nullptr);
    // An entry given replaces the test's own of that name: the first of two would be read.
    const auto named = [](const std::string& entry) { return entry.substr(0, entry.find('=') + 1); };
    // The compared name keeps its '=', so a given LANG=C replaces LANG=de but leaves LANGUAGE=de
    // in place.
    std::vector<std::string> envStrings;
    for (char** e = environ; *e != nullptr; ++e) {
        const std::string entry = *e;
        const bool replaced =
            std::any_of(env.begin(), env.end(), [&](const std::string& given) { return named(given) == named(entry); });
        if (!replaced) envStrings.push_back(entry);
    }
    envStrings.insert(envStrings.end(), env.begin(), env.end());
    std::vector<char*> envp;
    for (std::string& e : envStrings) envp.push_back(e.data());
    envp.push_back(nullptr);
    pid_t pid = -1;
    const int rc = ::posix_spawn(&pid, binary.c_str(), &actions, nullptr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    // posix_spawn returns the error number itself, so the message is built from rc and not from
    // errno.
    if (rc != 0) Fail("cannot start " + binary + ": " + std::strerror(rc));
    const std::optional<int> code = WaitUntil(pid, std::chrono::steady_clock::now() + DriverProcess::kHangGuard);
    if (!code) Fail("the game did not end within the hang guard");
    auto slurp = [](const std::string& path) {
        std::ifstream in(path);
        std::ostringstream text;
        text << in.rdbuf();
        return text.str();
    };
    // Both files are read into the result before `scratch` goes out of scope and removes them.
    return {*code, slurp(outPath), slurp(errPath)};
}

// Port 9 (discard) on the loopback: nothing listens there, so a request is refused at once.
constexpr const char* kNoServer = "http://127.0.0.1:9";

// Delegates with a full argument list. dataDir is copied, not moved, because the lambda reads it
// too and the order in which arguments are evaluated is not fixed.
DriverProcess::DriverProcess(std::filesystem::path dataDir, std::vector<std::string> extraArgs)
    : DriverProcess(Exact{}, dataDir, [&] {
          std::vector<std::string> args = {"--headless", "--drive", "--data-dir", dataDir.string()};
          // Matches whole arguments, so a flag and its value have to be separate entries for the
          // default to be left out.
          auto named = [&](const char* flag) {
              return std::find(extraArgs.begin(), extraArgs.end(), flag) != extraArgs.end();
          };
          if (!named("--config-url")) args.insert(args.end(), {"--config-url", std::string(kNoServer) + "/Data.xml"});
          if (!named("--time-url")) args.insert(args.end(), {"--time-url", std::string(kNoServer) + "/api.php"});
          args.insert(args.end(), extraArgs.begin(), extraArgs.end());
          return args;
      }()) {}

// Returns the state in which the scene was first seen as MainMenu, without stepping further.
// Called when the board is already up, it steps no frame at all.
json DriverProcess::ReachMainMenu() {
    const auto deadline = std::chrono::steady_clock::now() + kHangGuard;
    for (;;) {
        json state = Send({{"cmd", "state"}});
        if (state.value("scene", "") == "MainMenu") return state;
        if (std::chrono::steady_clock::now() > deadline) Fail("the start-up never reached MainMenu; log:\n" + Log());
        // A frame at a time, so the state comes back at the first frame of the board; the
        // element table may still be on its way over the loopback, so real time passes too.
        Send({{"cmd", "step"}, {"frames", 1}});
    }
}

// Passes the arguments as given, without the headless, drive, data folder or URL defaults. The
// constructor it needs is reached with plain new, which make_unique could not do if that
// constructor is not public.
std::unique_ptr<DriverProcess> DriverProcess::WithArgs(std::filesystem::path dataDir, std::vector<std::string> args) {
    return std::unique_ptr<DriverProcess>(new DriverProcess(Exact{}, std::move(dataDir), std::move(args)));
}

DriverProcess::DriverProcess(Exact, std::filesystem::path dataDir, std::vector<std::string> extraArgs)
    : dataDir_(std::move(dataDir)) {
    // Not in the data folder, so the game's own files are all that folder holds.
    std::string logPattern = (std::filesystem::temp_directory_path() / "merge-idle-e2e-stderr-XXXXXX").string();
    // mkstemp creates the file and so reserves the name. The descriptor is not needed, since the
    // child opens the file by its path.
    const int logFd = ::mkstemp(logPattern.data());
    if (logFd < 0) Fail(std::string("mkstemp: ") + std::strerror(errno));
    ::close(logFd);
    stderrPath_ = logPattern;

    // O_CLOEXEC keeps the original pipe ends out of the game, while the copies dup2 makes on stdin
    // and stdout stay open. Without it the game would hold a write end of its own stdin and never
    // see the end of input after CloseInput.
    int toGame[2];
    int fromGame[2];
    if (::pipe2(toGame, O_CLOEXEC) != 0 || ::pipe2(fromGame, O_CLOEXEC) != 0) Fail("pipe failed");

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, toGame[0], STDIN_FILENO);
    posix_spawn_file_actions_adddup2(&actions, fromGame[1], STDOUT_FILENO);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, stderrPath_.c_str(), O_WRONLY | O_CREAT | O_APPEND,
                                     0644);

    const std::string binary = GameBinary().string();
    std::vector<std::string> args = {binary};
    args.insert(args.end(), extraArgs.begin(), extraArgs.end());
    std::vector<char*> argv;
    for (std::string& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);

    const int rc = ::posix_spawn(&pid_, binary.c_str(), &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    ::close(toGame[0]);
    ::close(fromGame[1]);
    // The destructor does not run for an object whose constructor throws, so the pipe ends and the
    // log file are released here before Fail.
    if (rc != 0) {
        ::close(toGame[1]);
        ::close(fromGame[0]);
        pid_ = -1;
        std::error_code ec;
        std::filesystem::remove(stderrPath_, ec);
        Fail("cannot start " + binary + ": " + std::strerror(rc));
    }
    // Only this side's ends remain open in the test. The child's ends were closed above, so a read
    // here can report end of file once the game is gone.
    in_ = toGame[1];
    out_ = fromGame[0];
}

DriverProcess::~DriverProcess() {
    CloseInput();
    // The end of input quits the game; give it the hang guard, then end it.
    if (pid_ > 0) {
        // WaitUntil may throw, and an exception leaving a destructor would end the whole test
        // program. After Wait, pid_ is -1 and this step is skipped.
        try {
            WaitUntil(pid_, std::chrono::steady_clock::now() + kHangGuard);
        } catch (const std::exception&) {
            // Nothing left to wait for.
        }
    }
    if (out_ >= 0) ::close(out_);
    std::error_code ec;
    std::filesystem::remove(stderrPath_, ec);
}

json DriverProcess::Send(const json& request) { return SendRaw(request.dump()); }

// Sends the line unchecked, so a test can also send text that is not JSON. It must hold no line
// break of its own, or the one reply read here would no longer match the request.
json DriverProcess::SendRaw(std::string_view line) {
    std::string bytes(line);
    bytes += '\n';
    Write(bytes);
    const std::string reply = ReadLine();
    // With exceptions turned off, bad JSON comes back as a discarded value, which lets the message
    // below quote the reply.
    json parsed = json::parse(reply, nullptr, false);
    if (parsed.is_discarded() || !parsed.is_object()) Fail("reply is not a JSON object: " + reply);
    return parsed;
}

// Adds no newline; the caller ends the line. As it does not wait for a reply, several games can be
// given a command before any answer is read.
void DriverProcess::Write(std::string_view bytes) {
    if (in_ < 0) Fail("stdin is closed");
    // A game that died makes write fail with EPIPE instead of killing the test.
    ::signal(SIGPIPE, SIG_IGN);
    while (!bytes.empty()) {
        const ssize_t n = ::write(in_, bytes.data(), bytes.size());
        if (n < 0) {
            if (errno == EINTR) continue;
            Fail(std::string("write to the game failed: ") + std::strerror(errno));
        }
        // A write may take only part of the bytes: if 100 are given and 60 taken, the loop goes on
        // with the last 40.
        bytes.remove_prefix(static_cast<size_t>(n));
    }
}

// Appends one chunk to buffer_ and returns true, or returns false when the stream has ended or
// cannot be read. Running out of time throws instead.
bool DriverProcess::Fill(std::chrono::steady_clock::time_point deadline) {
    for (;;) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
        // This check also keeps a negative timeout from poll, which would wait without limit. A
        // rest below one millisecond rounds to 0 and counts as expired.
        if (left.count() <= 0) Fail("no answer within the hang guard; log:\n" + Log());
        pollfd p{out_, POLLIN, 0};
        const int ready = ::poll(&p, 1, static_cast<int>(left.count()));
        if (ready < 0 && errno == EINTR) continue;
        if (ready <= 0) continue;
        char chunk[4096];
        const ssize_t n = ::read(out_, chunk, sizeof chunk);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        buffer_.append(chunk, static_cast<size_t>(n));
        return true;
    }
}

// Looks in the buffer before reading. If one chunk brought "a\nb", this call returns "a" and "b"
// stays as the start of the next line. The deadline covers the whole line, not each chunk.
std::string DriverProcess::ReadLine() {
    const auto deadline = std::chrono::steady_clock::now() + kHangGuard;
    for (;;) {
        if (size_t nl = buffer_.find('\n'); nl != std::string::npos) {
            std::string line = buffer_.substr(0, nl);
            buffer_.erase(0, nl + 1);
            return line;
        }
        if (!Fill(deadline)) Fail("stdout ended before a reply; log:\n" + Log());
    }
}

// Returns whatever earlier ReadLine calls left over plus the rest of stdout, and empties the
// buffer. The game has to close its stdout for this to end, so quit it or close its input first.
std::string DriverProcess::ReadToEnd() {
    const auto deadline = std::chrono::steady_clock::now() + kHangGuard;
    while (Fill(deadline)) {
    }
    return std::exchange(buffer_, {});
}

void DriverProcess::CloseInput() {
    if (in_ >= 0) ::close(in_);
    // The -1 makes a second call harmless: the system may have given the old number to another
    // file by then.
    in_ = -1;
}

int DriverProcess::Wait() {
    // A child can be collected only once, so later calls answer from the stored code.
    if (exitCode_) return *exitCode_;
    if (pid_ <= 0) Fail("no process");
    const std::optional<int> code = WaitUntil(pid_, std::chrono::steady_clock::now() + kHangGuard);
    // Cleared before the check below, because the child is collected in either case and the
    // destructor must not wait for it again.
    pid_ = -1;
    if (!code) Fail("the game did not end within the hang guard");
    exitCode_ = code;
    return *exitCode_;
}

// Reads the whole log again every 5 ms. Unlike the reads from stdout, it reports a timeout by
// returning false, so the test decides what that means.
bool DriverProcess::WaitForLog(std::string_view text) const {
    const auto deadline = std::chrono::steady_clock::now() + kHangGuard;
    while (Log().find(text) == std::string::npos) {
        if (std::chrono::steady_clock::now() > deadline) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return true;
}

std::string DriverProcess::Log() const {
    std::ifstream in(stderrPath_);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

}  // namespace mi::e2e
