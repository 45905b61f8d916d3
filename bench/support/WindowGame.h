#pragma once
// The game as a player has it, launched for a benchmark in a real window: SDL's dummy video
// driver keeps the window's surface in memory, so every frame goes through the same draw path
// as on a desktop (the scene walk, the damage search, the software blitter into the window's
// surface, SDL's update of its rectangles) with no display behind it. The save says the first
// game is over, the start-up scene is played through to the board, and the board can be
// filled with elements of mixed ranks.

#include <cstdint>
#include <filesystem>
#include <memory>

namespace mi {
class Application;
class Board;
namespace sdl {
class SdlPresenter;
}
}  // namespace mi

namespace bench {

struct WindowGameOptions {
    int width = 720;  // the window's size in pixels
    int height = 1280;
    int elements = 0;  // placed on the first positions, ranks 0 to 19 mixed
    uint32_t seed = 11;
};

class WindowGame {
public:
    explicit WindowGame(WindowGameOptions options = {});
    ~WindowGame();
    WindowGame(const WindowGame&) = delete;
    WindowGame& operator=(const WindowGame&) = delete;

    // The window opened at the size asked and the board scene is up.
    bool ok() const;
    // Why not, when !ok().
    const char* problem() const { return problem_; }

    // One whole frame of 1/60 s as the real-time loop runs it (events, the frame, the stores'
    // end-of-frame write, drawing into the window).
    void Frame();
    // The same frame up to the drawing, and the drawing alone, for timing them apart.
    void Simulate();
    void Draw();

    mi::Application& app() { return *app_; }
    mi::sdl::SdlPresenter& window() { return *window_; }
    mi::Board& game() { return *game_; }

private:
    std::filesystem::path folder_;
    std::unique_ptr<mi::Application> app_;
    mi::sdl::SdlPresenter* window_ = nullptr;
    mi::Board* game_ = nullptr;
    const char* problem_ = nullptr;
};

}  // namespace bench
