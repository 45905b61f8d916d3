// A window of any shape: the picture is letterboxed, and a mouse point over the picture
// turns into the world point drawn under it, through resizes. Focus changes and closing
// the window reach the game once each.
#include <gtest/gtest.h>

#include <vector>

#include "SdlFixture.h"
#include "platform/render/Screen.h"

namespace mi::sdl {
namespace {

// Records the focus callbacks in the order they arrive, so a test can compare the whole sequence
// and a repeated value shows up as an extra entry.
class FocusProbe : public Component {
public:
    std::vector<bool> heard;
    void OnApplicationFocus(bool hasFocus) override { heard.push_back(hasFocus); }
};

class WindowTest : public SdlFixture {
protected:
    // 540x960 has the same 9:16 shape as the picture, so each test starts with no bars and content
    // pixels equal to window pixels. The window must be real because the helpers below stamp its
    // id on the events they build.
    void SetUp() override { Open(540, 960, /*offscreen=*/false); }

    // The size change counts only once a frame has run, so the helper runs one; callers can check
    // the content rectangle straight away.
    void Resize(int w, int h) {
        SDL_SetWindowSize(presenter->window(), w, h);
        Frame();
    }
    // SDL_PushEvent takes a non-const pointer, hence the copy. The event waits in SDL's queue
    // until the next Frame(), so events pushed without a Frame() between them are all handled in
    // the same frame. Several tests below depend on that.
    void Push(const SDL_Event& e) {
        SDL_Event copy = e;
        SDL_PushEvent(&copy);
    }
    // x and y are window coordinates, counted from the window's corner and not the picture's; a
    // caller aiming at the picture adds the content offset itself.
    void MoveMouse(int x, int y, bool down) {
        SDL_Event e{};
        e.type = SDL_MOUSEMOTION;
        e.motion.windowID = SDL_GetWindowID(presenter->window());
        e.motion.x = x;
        e.motion.y = y;
        e.motion.state = down ? SDL_BUTTON_LMASK : 0;
        Push(e);
    }
    void Button(int x, int y, bool down) {
        SDL_Event e{};
        e.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
        e.button.windowID = SDL_GetWindowID(presenter->window());
        e.button.button = SDL_BUTTON_LEFT;
        e.button.state = down ? SDL_PRESSED : SDL_RELEASED;
        e.button.x = x;
        e.button.y = y;
        Push(e);
    }
    void WindowEvent(Uint8 which) {
        SDL_Event e{};
        e.type = SDL_WINDOWEVENT;
        e.window.windowID = SDL_GetWindowID(presenter->window());
        e.window.event = which;
        Push(e);
    }
};

// Goes from world to screen to window, sends the mouse there, and comes back through Input and the
// camera. An error in the letterbox offset or scale on either leg moves the returned point by more
// than the one pixel allowed.
TEST_F(WindowTest, MousePointsTurnIntoTheWorldPointsUnderThemAtEverySize) {
    Camera* cam = AddCamera(9.6f);
    struct Size {
        int w, h;
        PixelRect content;
    };
    // The picture is the largest 9:16 rectangle that fits, centred, with fractions dropped. For
    // 1280x720 the height limits it: 720 * 9 / 16 = 405 wide, and (1280 - 405) / 2 = 437.5 gives x
    // = 437. For 333x777 the width limits it: 333 * 16 / 9 = 592 high, and 92.5 gives y = 92. The
    // first size comes again at the end to check the way back from an odd one.
    const Size sizes[] = {
        {540, 960, {0, 0, 540, 960}},    {1080, 1920, {0, 0, 1080, 1920}}, {800, 960, {130, 0, 540, 960}},
        {540, 1200, {0, 120, 540, 960}}, {1280, 720, {437, 0, 405, 720}},  {333, 777, {0, 92, 333, 592}},
        {540, 960, {0, 0, 540, 960}},
    };
    // With a half height of 9.6 the half width is 9.6 * 9 / 16 = 5.4, so the last point is the
    // very corner of the picture.
    const Vec3 worldPoints[] = {{0, 0, 0}, {-3.6f, 4.9f, 0}, {4.5f, -8, 0}, {-5.4f, 9.6f, 0}};
    for (const Size& s : sizes) {
        SCOPED_TRACE(testing::Message() << s.w << "x" << s.h);
        Resize(s.w, s.h);
        ASSERT_EQ(presenter->content(), s.content);
        // Game code sees the picture's size as the screen size, without the bars.
        EXPECT_EQ(Screen::width, s.content.w);
        EXPECT_EQ(Screen::height, s.content.h);
        // The camera always shows the same world: 19.2 units from top to bottom.
        EXPECT_NEAR(cam->UnitsPerPixel() * static_cast<float>(s.content.h), 19.2f, 1e-3f);
        for (const Vec3& world : worldPoints) {
            // The result is in content pixels, so the content origin is added to reach window
            // coordinates. The casts drop the fraction, which is why the comparison below allows a
            // pixel: 19.2 / 1920 = 0.01 units at 1080x1920, about 0.032 at 333x777.
            const Vec3 inContent = cam->WorldToScreenPoint(world);
            MoveMouse(static_cast<int>(inContent.x) + s.content.x,
                      static_cast<int>(inContent.y) + s.content.y, false);
            Frame();
            const Vec3 back = cam->ScreenToWorldPoint(Input::mousePosition());
            // Within one pixel: the event carries whole window coordinates.
            const float pixel = cam->UnitsPerPixel();
            EXPECT_NEAR(back.x, world.x, pixel) << world.x << "," << world.y;
            EXPECT_NEAR(back.y, world.y, pixel) << world.x << "," << world.y;
        }
    }
}

// Follows one press through Began, Moved and Ended, checking that the touch view and the mouse
// button view of the same events agree.
TEST_F(WindowTest, TheMouseIsTheFirstFingerFromPressToRelease) {
    AddCamera();
    Frame();
    Button(100, 200, true);
    Frame();
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Began);
    EXPECT_TRUE(Input::GetMouseButtonDown(0));
    MoveMouse(150, 260, true);
    Frame();
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Moved);
    // The delta is measured from the previous frame's position: 150 - 100 = 50.
    EXPECT_FLOAT_EQ(Input::GetTouch(0).deltaPosition.x, 50);
    Button(150, 260, false);
    Frame();
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
    EXPECT_TRUE(Input::GetMouseButtonUp(0));
    // A click quicker than a frame still goes down first and up a frame later.
    Button(10, 10, true);
    Button(10, 10, false);
    Frame();
    EXPECT_TRUE(Input::GetMouseButtonDown(0));
    // Nothing is pushed before this frame, so the release seen next can only be the one held back
    // from the frame before.
    Frame();
    EXPECT_TRUE(Input::GetMouseButtonUp(0));
}

// Finger ids are mapped to small numbers: SDL's 77 becomes 0, which also drives the mouse position
// and button 0, and 91 becomes 1.
TEST_F(WindowTest, TheFirstFingerIsThePointerAndFurtherFingersFollow) {
    AddCamera();
    Frame();
    auto finger = [&](Uint32 type, SDL_FingerID id, float x, float y) {
        SDL_Event e{};
        e.type = type;
        e.tfinger.touchId = 1;
        e.tfinger.fingerId = id;
        e.tfinger.x = x;  // fractions of the window
        e.tfinger.y = y;
        Push(e);
    };
    finger(SDL_FINGERDOWN, 77, 0.5f, 0.5f);
    // What SDL also reports for the same touch as a mouse is not taken twice.
    SDL_Event synthetic{};
    synthetic.type = SDL_MOUSEBUTTONDOWN;
    synthetic.button.which = SDL_TOUCH_MOUSEID;
    synthetic.button.button = SDL_BUTTON_LEFT;
    synthetic.button.x = 10;
    synthetic.button.y = 10;
    Push(synthetic);
    Frame();
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).fingerId, 0);
    // 0.5 * 540 = 270 and 0.5 * 960 = 480. Had the synthetic press been taken as well, the pointer
    // could have ended up at 10, 10.
    EXPECT_FLOAT_EQ(Input::mousePosition().x, 270);
    EXPECT_FLOAT_EQ(Input::mousePosition().y, 480);

    // The second finger lands at 0.25 * 540 = 135 and 0.75 * 960 = 720. In the same frame the
    // first moves to 0.25 * 960 = 240, and the pointer must follow that one.
    finger(SDL_FINGERDOWN, 91, 0.25f, 0.75f);
    finger(SDL_FINGERMOTION, 77, 0.5f, 0.25f);
    Frame();
    ASSERT_EQ(Input::touchCount(), 2);
    const Touch* second = Input::FindTouch(1);
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(second->phase, TouchPhase::Began);
    EXPECT_FLOAT_EQ(second->position.x, 135);
    EXPECT_FLOAT_EQ(second->position.y, 720);
    EXPECT_FLOAT_EQ(Input::mousePosition().y, 240);

    finger(SDL_FINGERUP, 77, 0.5f, 0.25f);
    finger(SDL_FINGERUP, 91, 0.25f, 0.75f);
    Frame();
    EXPECT_TRUE(Input::GetMouseButtonUp(0));
    // A lifted finger can still be found during the frame it ends in; it leaves the list with the
    // next frame.
    EXPECT_EQ(Input::FindTouch(1)->phase, TouchPhase::Ended);
    Frame();
    EXPECT_EQ(Input::touchCount(), 0);
}

TEST_F(WindowTest, FocusChangesReachTheGameOnceEach) {
    auto* probe = rt.CreateObject("probe")->AddComponent<FocusProbe>();
    Frame();
    WindowEvent(SDL_WINDOWEVENT_FOCUS_LOST);
    WindowEvent(SDL_WINDOWEVENT_MINIMIZED);  // already away: nothing new
    Frame();
    WindowEvent(SDL_WINDOWEVENT_RESTORED);
    WindowEvent(SDL_WINDOWEVENT_FOCUS_GAINED);
    Frame();
    WindowEvent(SDL_WINDOWEVENT_MINIMIZED);
    Frame();
    // Lost focus gives false and the minimise after it adds nothing; restored and gained together
    // give a single true; the last minimise alone gives false, with no focus event needed.
    EXPECT_EQ(probe->heard, (std::vector<bool>{false, true, false}));
}

// Once focus is gone the release may never arrive, so the loss itself has to end what is held, for
// the mouse and for fingers alike.
TEST_F(WindowTest, LosingFocusLetsGoOfAHeldFinger) {
    AddCamera();
    Frame();
    Button(100, 100, true);
    Frame();
    ASSERT_TRUE(Input::GetMouseButton(0));
    WindowEvent(SDL_WINDOWEVENT_FOCUS_LOST);
    Frame();
    EXPECT_FALSE(Input::GetMouseButton(0));

    // Fingers let go of so do not come back as new presses when they move on.
    Button(100, 100, false);
    WindowEvent(SDL_WINDOWEVENT_FOCUS_GAINED);
    auto finger = [&](Uint32 type, SDL_FingerID id, float x) {
        SDL_Event e{};
        e.type = type;
        e.tfinger.touchId = 1;
        e.tfinger.fingerId = id;
        e.tfinger.x = x;
        e.tfinger.y = 0.5f;
        Push(e);
    };
    finger(SDL_FINGERDOWN, 5, 0.2f);
    finger(SDL_FINGERDOWN, 6, 0.8f);
    Frame();
    ASSERT_EQ(Input::touchCount(), 2);
    WindowEvent(SDL_WINDOWEVENT_FOCUS_LOST);
    Frame();
    WindowEvent(SDL_WINDOWEVENT_FOCUS_GAINED);
    finger(SDL_FINGERMOTION, 5, 0.3f);
    finger(SDL_FINGERMOTION, 6, 0.7f);
    Frame();
    // A press can be held back by a frame, as with a quick click, so a second frame is run to
    // catch a late one.
    Frame();
    EXPECT_EQ(Input::touchCount(), 0) << "moves of fingers let go of begin nothing";
    // The late releases of the two old fingers share a frame with the new press; they must neither
    // end it nor keep id 0 occupied.
    finger(SDL_FINGERUP, 5, 0.3f);
    finger(SDL_FINGERUP, 6, 0.7f);
    finger(SDL_FINGERDOWN, 9, 0.5f);
    Frame();
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).fingerId, 0) << "a new finger is the pointer again";
    EXPECT_TRUE(Input::GetMouseButtonDown(0));
}

TEST_F(WindowTest, AMinimisedWindowIsNotDrawnUntilItComesBack) {
    AddCamera();
    Frame();
    const long drawn = presenter->framesDrawn();
    WindowEvent(SDL_WINDOWEVENT_MINIMIZED);
    for (int i = 0; i < 3; ++i) {
        // A new sprite each time gives every frame something to draw, so an unchanged count comes
        // from the minimised state and not from an unchanged picture.
        AddSprite({static_cast<float>(i), 0, 0}, Color::Rgba(200, 50, 50));
        Frame();
    }
    EXPECT_EQ(presenter->framesDrawn(), drawn);
    WindowEvent(SDL_WINDOWEVENT_RESTORED);
    Frame();
    EXPECT_EQ(presenter->framesDrawn(), drawn + 1);
    EXPECT_EQ(presenter->lastDamagePixels(), 540L * 960) << "drawn whole on its return";
}

TEST_F(WindowTest, ClosingTheWindowAsksToQuit) {
    Frame();
    EXPECT_FALSE(presenter->WantsQuit());
    // Quitting is its own event type and carries no window id, so it does not go through
    // WindowEvent.
    SDL_Event e{};
    e.type = SDL_QUIT;
    Push(e);
    Frame();
    EXPECT_TRUE(presenter->WantsQuit());
}

TEST_F(WindowTest, AResizedWindowIsDrawnWholeWithBarsBesideThePicture) {
    AddCamera(5, Color::Rgba(200, 120, 40));
    // The picture is 540 wide here and starts at x = 130, so x = 400 samples the picture while 20
    // and 780 are mirrored columns in the left and right bars.
    Resize(800, 960);
    SDL_Surface* s = presenter->target();
    ASSERT_NE(s, nullptr);
    ASSERT_EQ(s->w, 800);
    // Reads a pixel of four bytes; rows are pitch bytes apart, which may be more than width * 4.
    // The surface is captured by reference, so assigning s again after a later frame makes this
    // read the new one.
    auto at = [&](int x, int y) {
        Uint8 r, g, b;
        SDL_GetRGB(
            *reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(s->pixels) + y * s->pitch + x * 4),
            s->format, &r, &g, &b);
        return Color::Rgba(r, g, b);
    };
    // The picture's background is made from the camera colour; the bars are darker.
    const Color picture = at(400, 480), bar = at(20, 480);
    EXPECT_GT(picture.r, 0.3f);
    EXPECT_LT(bar.r + bar.g + bar.b, (picture.r + picture.g + picture.b) / 2);
    EXPECT_TRUE(Near(at(20, 480), at(780, 480)));

    // A new background colour darkens the bars to match it too, not only the picture.
    Camera::main()->SetBackgroundColor(Color::Rgba(40, 120, 200));
    Frame();
    s = presenter->target();
    const Color newBar = at(20, 480);
    // The first background had more red than blue and this one has more blue than red, so bars
    // left over from before would fail here.
    EXPECT_GT(newBar.b, newBar.r) << newBar;
    EXPECT_FALSE(Near(newBar, bar)) << newBar;
}

}  // namespace
}  // namespace mi::sdl
