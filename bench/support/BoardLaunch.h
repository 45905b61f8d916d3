#pragma once
// A launched game on a scratch data folder, past the first game's tutorial, stepped through
// the logo scene until the board scene has started: what the benchmarks that play the board
// start from. The folder goes with the object.

#include <filesystem>
#include <memory>
#include <string>

#include "app/Application.h"

namespace mi {
class Board;
}

namespace bench {

inline constexpr double kDt = 1.0 / 60.0;

class BoardLaunch {
public:
    // `save` is the save.json the launch finds. Exits the process (code 2) when the board
    // scene never starts.
    explicit BoardLaunch(const std::string& save = R"({"isTutorial": false, "isNotFirstBossFight": true})",
                         unsigned seed = 7u);
    ~BoardLaunch();
    BoardLaunch(const BoardLaunch&) = delete;
    BoardLaunch& operator=(const BoardLaunch&) = delete;

    mi::Application& app() { return *app_; }
    mi::Board& game();
    void Frame() { app_->Frame(kDt); }
    void Frames(long n) {
        for (long i = 0; i < n; ++i) Frame();
    }
    // Every element on the board gone, every position free.
    void ClearBoard();
    // Ranks 0 to 11 over every position, so generation stands still.
    void FillBoard();
    // The random board events (gifts, offers, piggy, thief) never roll.
    void SilenceEvents();

private:
    std::filesystem::path folder_;
    std::unique_ptr<mi::Application> app_;
};

// CPU seconds of the whole process, and the part of them spent in the kernel (system calls:
// the save's writes and fsyncs).
double CpuSeconds();
double SystemCpuSeconds();

}  // namespace bench
