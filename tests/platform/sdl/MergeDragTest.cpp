// The game in a window of the dummy video driver, played with the mouse: SDL mouse events
// pushed into the queue drag one element onto an equal one, and the two become one of the
// next rank, through a window shaped so that bars sit beside the picture.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include <unistd.h>

#include "app/AppTestSupport.h"
#include "app/Application.h"
#include "board/Board.h"
#include "board/Generation.h"
#include "board/QaCheats.h"
#include "platform/engine/Log.h"
#include "platform/engine/Runtime.h"
#include "platform/input/Input.h"
#include "platform/render/Camera.h"
#include "platform/render/Screen.h"
#include "platform/render/UiLayout.h"
#include "platform/sdl/SdlPresenter.h"

namespace mi::sdl {
namespace {

// Starts the whole application on a scratch save folder for each test, then acts on it only
// through queued SDL mouse events and stepped frames. SetUp brings the game to the board and keeps
// plain pointers to its window and board. The helpers turn board positions into window
// coordinates, push events there and run frames of 1/60 second so the game can take them in. Tests
// then read the board's state directly, not its pixels.
class MergeDragTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The last argument 0 keeps a driver already set in the environment. Both must be set
        // before the application launches, since SDL reads them when it starts up.
        setenv("SDL_VIDEODRIVER", "dummy", 0);
        setenv("SDL_AUDIODRIVER", "dummy", 0);
        Log::SetQuiet(true);
        Log::ClearErrors();
        folder = std::filesystem::temp_directory_path() /
                 ("mi-merge-drag-" + std::to_string(::getpid()));  // tests run as parallel processes
        std::filesystem::remove_all(folder);
        std::filesystem::create_directories(folder);
        // Past the first game's tutorial: the board as a player knows it.
        std::ofstream(folder / "save.json") << R"({"isTutorial": false})";
        // The temporary stream that wrote the save closed at the end of its statement, so the file
        // is complete before the application can read it.
        app = std::make_unique<Application>(LaunchSettings{folder, 7u, /*headless=*/false});
        app->Launch();
        window = dynamic_cast<SdlPresenter*>(&app->presenter());
        ASSERT_NE(window, nullptr) << "the game did not open a window";
        ASSERT_NE(window->window(), nullptr);
        apptest::ReachMainMenu(*app);
        for (int i = 0; i < 3; ++i) app->Frame(1.0 / 60);
        game = app->runtime().FindObjectOfType<Board>();
        ASSERT_NE(game, nullptr);
    }
    // Also runs when an ASSERT cuts SetUp short, so app may still be null here. The application
    // goes before its folder does, and window and game must not be used after the reset.
    void TearDown() override {
        app.reset();
        Input::Reset();
        std::filesystem::remove_all(folder);
        Log::SetQuiet(false);
    }

    // Window coordinates of the centre of a board position.
    SDL_Point WindowPointOf(int pos) {
        // The camera's point is relative to the picture, so the picture's corner is added to reach
        // window coordinates. The corner is read on each call and follows a resize.
        const Vec3 world = game->elementsPositions[static_cast<size_t>(pos)].transformObj->position();
        const Vec3 s = Camera::main()->WorldToScreenPoint(world);
        const PixelRect c = window->content();
        return {static_cast<int>(s.x) + c.x, static_cast<int>(s.y) + c.y};
    }
    // Any type other than motion is filled in as a left button event, released unless it is a
    // button down. SDL copies the event into its queue, so the local may go out of scope.
    void Mouse(Uint32 type, SDL_Point at) {
        SDL_Event e{};
        e.type = type;
        if (type == SDL_MOUSEMOTION) {
            e.motion.windowID = SDL_GetWindowID(window->window());
            e.motion.x = at.x;
            e.motion.y = at.y;
        } else {
            e.button.windowID = SDL_GetWindowID(window->window());
            e.button.button = SDL_BUTTON_LEFT;
            e.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
            e.button.x = at.x;
            e.button.y = at.y;
        }
        SDL_PushEvent(&e);
    }
    void DragWithTheMouse(int from, int to) {
        // Both ends are fixed before the press, so nothing that moves during the drag can shift
        // the path.
        const SDL_Point a = WindowPointOf(from), b = WindowPointOf(to);
        Mouse(SDL_MOUSEBUTTONDOWN, a);
        app->Frame(1.0 / 60);
        for (int k = 1; k <= 10; ++k) {
            // Multiplying before dividing makes step 10 land exactly on b: over 37 pixels the
            // steps run 3, 7, 11 up to 37, where dividing first would stop at 30.
            Mouse(SDL_MOUSEMOTION, {a.x + (b.x - a.x) * k / 10, a.y + (b.y - a.y) * k / 10});
            app->Frame(1.0 / 60);
        }
        Mouse(SDL_MOUSEBUTTONUP, b);
        for (int i = 0; i < 5; ++i) app->Frame(1.0 / 60);
    }
    int32_t RankAt(int pos) const { return game->elementsPositions[static_cast<size_t>(pos)].typeElement; }

    std::filesystem::path folder;
    std::unique_ptr<Application> app;
    SdlPresenter* window = nullptr;
    Board* game = nullptr;
};

TEST_F(MergeDragTest, DraggingAnElementOntoAnEqualOneMergesThem) {
    ASSERT_EQ(qa::PlaceElement(*game, 0, 2), "");
    ASSERT_EQ(qa::PlaceElement(*game, 5, 2), "");
    app->Frame(1.0 / 60);
    DragWithTheMouse(0, 5);
    EXPECT_EQ(RankAt(5), 3);
    EXPECT_FALSE(game->elementsPositions[0].isLock);
}

TEST_F(MergeDragTest, TheDragLandsRightInAWindowWithBarsAfterAResize) {
    SDL_SetWindowSize(window->window(), 900, 1000);
    // This frame lets the picture's rectangle catch up with the new size before it is read.
    app->Frame(1.0 / 60);
    ASSERT_GT(window->content().x, 0) << "the window is wider than the picture: bars left and right";
    ASSERT_EQ(qa::PlaceElement(*game, 6, 4), "");
    ASSERT_EQ(qa::PlaceElement(*game, 13, 4), "");
    // Rank 7 differs from the dragged 4, so a drop that lands one position off cannot pass for the
    // merge.
    ASSERT_EQ(qa::PlaceElement(*game, 14, 7), "");
    app->Frame(1.0 / 60);
    DragWithTheMouse(6, 13);
    EXPECT_EQ(RankAt(13), 5);
    EXPECT_EQ(RankAt(14), 7) << "the neighbour was not touched";
    EXPECT_FALSE(game->elementsPositions[6].isLock);
}

TEST_F(MergeDragTest, AClickOnTheTapButtonHurriesTheNextElement) {
    GameObject* tap = app->runtime().Find("tapButton");
    ASSERT_NE(tap, nullptr);
    const Rect r = ui::ScreenRect(tap, Screen::size());
    const PixelRect c = window->content();
    const SDL_Point at{static_cast<int>(r.center().x) + c.x, static_cast<int>(r.center().y) + c.y};
    // Read before the press because both frames count: 2/60 + 0.5 is a drop of about 0.5333, and
    // one frame more or less would exceed the tolerance.
    const double before = game->generation->especialTimer;
    Mouse(SDL_MOUSEBUTTONDOWN, at);
    app->Frame(1.0 / 60);
    Mouse(SDL_MOUSEBUTTONUP, at);
    app->Frame(1.0 / 60);
    // Two frames of countdown and the tap's half second.
    EXPECT_NEAR(game->generation->especialTimer, before - 2.0 / 60 - 0.5, 1e-4);
}

}  // namespace
}  // namespace mi::sdl
