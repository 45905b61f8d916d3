// What the window shows is what the components say: positions through the camera, sorting
// orders, fills, button looks, group fades, clipped lists, and text that is rendered again
// only when it changes.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "SdlFixture.h"
#include "platform/render/Button.h"
#include "platform/render/ParticleEffect.h"
#include "platform/render/ScrollView.h"
#include "platform/render/Slider.h"
#include "platform/render/Text.h"
#include "platform/sdl/SceneDrawer.h"
#include "platform/sdl/SoftwareBlitter.h"

namespace mi::sdl {
namespace {

// Builds small scenes, runs frames through the presenter and reads pixels back, so a test follows
// the whole way from component state to screen. A change shows only after the next Frame(), which
// therefore comes before each reading. Canvas tests count in 1080 x 1920 units, five to a pixel,
// with y going up while pixel rows go down: row = 384 - units / 5. Where pixels cannot tell how
// much work was done, counters for text renders, copies and damaged pixels do. One suite draws
// through an SDL renderer instead.
const Color kRed = Color::Rgba(230, 40, 40);
const Color kBlue = Color::Rgba(40, 60, 230);
const Color kGreen = Color::Rgba(40, 200, 80);

class DrawingTest : public SdlFixture {
protected:
    // A fifth of the 1080 x 1920 canvas in each direction, so multiples of five canvas units fall
    // on whole pixels.
    void SetUp() override { Open(216, 384); }
};

TEST_F(DrawingTest, SpritesLandWhereTheCameraSeesThem) {
    Camera* cam = AddCamera();
    // Ten world units fill the 384 rows, about 38 pixels a unit. The view spans roughly -2.8 to
    // 2.8 across and -5 to 5 up, so both sprites are inside it.
    AddSprite({1.5f, 2, 0}, kRed);
    AddSprite({-2, -3, 0}, kBlue);
    Frame();
    EXPECT_TRUE(Near(PixelAtWorld(cam, {1.5f, 2, 0}), kRed)) << PixelAtWorld(cam, {1.5f, 2, 0});
    EXPECT_TRUE(Near(PixelAtWorld(cam, {-2, -3, 0}), kBlue));
    // A unit square: one unit away from its centre is background again.
    EXPECT_FALSE(Near(PixelAtWorld(cam, {1.5f, 3, 0}), kRed));
    EXPECT_FALSE(Near(PixelAtWorld(cam, {0, 0, 0}), kRed));
}

TEST_F(DrawingTest, HigherSortingOrderIsOnTopEvenAfterTheOrdersSwap) {
    Camera* cam = AddCamera();
    SpriteRenderer* red = AddSprite({0, 0, 0}, kRed, 1);
    SpriteRenderer* blue = AddSprite({0, 0, 0}, kBlue, 2);
    Frame();
    EXPECT_TRUE(Near(PixelAtWorld(cam, {0, 0, 0}), kBlue));
    // Nothing else changes: only the order. The frame must still be drawn again there.
    red->SetSortingOrder(3);
    Frame();
    EXPECT_TRUE(Near(PixelAtWorld(cam, {0, 0, 0}), kRed)) << PixelAtWorld(cam, {0, 0, 0});
    // Blue goes from 2 to 4, above red's new 3, so the swap is tested in both directions.
    blue->SetSortingOrder(4);
    Frame();
    EXPECT_TRUE(Near(PixelAtWorld(cam, {0, 0, 0}), kBlue));
}

TEST_F(DrawingTest, ScaleAndTransparencyReachThePixels) {
    Camera* cam = AddCamera();
    SpriteRenderer* s = AddSprite({0, 0, 0}, kRed);
    s->transform()->SetLocalScale({3, 3, 1});
    Frame();
    EXPECT_TRUE(Near(PixelAtWorld(cam, {1.2f, 0, 0}), kRed));  // inside only because of the scale
    // The scaled sprite ends 1.5 units from its centre, so this point shows bare background. The
    // blend below takes the background to be the same colour behind the sprite.
    const Color background = PixelAtWorld(cam, {0, 4.5f, 0});
    s->SetAlpha(0.5f);
    Frame();
    const Color half = PixelAtWorld(cam, {0, 0, 0});
    // At alpha 0.5 each channel is the mean of the sprite's and the background's.
    const Color expected{(kRed.r + background.r) / 2, (kRed.g + background.g) / 2,
                         (kRed.b + background.b) / 2, 1};
    EXPECT_TRUE(Near(half, expected, 0.06f)) << half << " vs " << expected;
}

TEST_F(DrawingTest, AFilledImageShowsOnlyItsFillAmount) {
    GameObject* canvas = AddCanvas();
    // The canvas is 1080 x 1920 units on a 216 x 384 screen: 5 units a pixel.
    Image* bar = AddImage(canvas, {0, 960, 1080, 200}, kGreen);
    bar->SetType(Image::Type::Filled);
    bar->SetFillAmount(0.5f);
    Frame();
    // The bar covers units 960 to 1160; its middle, 1060, is 212 pixels up from the bottom, which
    // is row 172.
    const int y = 384 - (960 + 100) / 5;
    // Half of the 216 columns is 108, so column 40 is in the filled half and 170 in the empty one.
    // Filling from the end swaps the two.
    EXPECT_TRUE(Near(Pixel(40, y), kGreen));
    EXPECT_FALSE(Near(Pixel(170, y), kGreen));
    bar->SetFillFromEnd(true);
    Frame();
    EXPECT_FALSE(Near(Pixel(40, y), kGreen));
    EXPECT_TRUE(Near(Pixel(170, y), kGreen));
    bar->SetFillAmount(0);
    Frame();
    EXPECT_FALSE(Near(Pixel(170, y), kGreen));
}

TEST_F(DrawingTest, ButtonsLookPressedAndDisabled) {
    GameObject* canvas = AddCanvas();
    // On a white face the pixel shows the button's tint directly.
    Image* face = AddImage(canvas, {340, 860, 400, 200}, Color{1, 1, 1, 1});
    auto* button = face->gameObject()->AddComponent<Button>();
    auto look = [&] {
        Frame();
        // The centre of the face: 340 + 200 = 540 units is column 108, and 860 + 100 = 960 units
        // is row 384 - 192 = 192.
        return Pixel(108, 192);
    };
    const Color normal = look();
    button->SetPressed(true);
    const Color pressed = look();
    // Released first, so the next look comes from the disabled state alone.
    button->SetPressed(false);
    button->SetInteractable(false);
    const Color disabled = look();
    EXPECT_TRUE(Near(normal, Color{1, 1, 1, 1})) << normal;
    EXPECT_TRUE(Near(pressed, Color{0.78f, 0.78f, 0.78f, 1})) << pressed;
    EXPECT_LT(disabled.r, normal.r - 0.2f) << disabled;
    EXPECT_FALSE(Near(disabled, pressed)) << "a disabled button is half transparent as well";
}

TEST_F(DrawingTest, ACanvasGroupFadesAndHidesItsSubtree) {
    GameObject* canvas = AddCanvas();
    GameObject* window = rt.CreateObject("window", canvas->transform());
    window->AddComponent<RectTransform>()->Stretch();
    auto* group = window->AddComponent<CanvasGroup>();
    AddImage(window, {0, 0, 1080, 1920}, kRed);
    Frame();
    EXPECT_TRUE(Near(Pixel(100, 100), kRed));
    group->SetAlpha(0);
    Frame();
    EXPECT_FALSE(Near(Pixel(100, 100), kRed));
    // Back to full alpha before the window is switched off; otherwise the image would be invisible
    // anyway and the last check would prove nothing.
    group->SetAlpha(1);
    window->SetActive(false);
    Frame();
    EXPECT_FALSE(Near(Pixel(100, 100), kRed));
}

TEST_F(DrawingTest, AScrollViewClipsItsContent) {
    GameObject* canvas = AddCanvas();
    Image* view = AddImage(canvas, {0, 960, 1080, 480}, kBlue);
    view->gameObject()->AddComponent<ScrollView>();
    // Content twice as tall as the view, hanging below it.
    AddImage(view->gameObject(), {0, -480, 1080, 960}, kRed);
    Frame();
    // The view covers units 960 to 1440 and the content 480 to 1440. Unit 1200 (row 144) is in
    // both; unit 720 (row 240) is in the content alone and would be red without clipping.
    const int inside = 384 - (960 + 240) / 5, below = 384 - (960 - 240) / 5;
    EXPECT_TRUE(Near(Pixel(100, inside), kRed));
    EXPECT_FALSE(Near(Pixel(100, below), kRed)) << "content outside the view is cut off";
}

TEST_F(DrawingTest, TextIsRenderedAgainOnlyWhenWhatItShowsChanges) {
    AddCamera();
    GameObject* canvas = AddCanvas();
    GameObject* obj = rt.CreateObject("label", canvas->transform());
    obj->AddComponent<RectTransform>()->Stretch();
    auto* label = obj->AddComponent<TextLabel>();
    label->SetText("1.22 K");
    label->SetFontSize(120);
    GameObject* meshObj = rt.CreateObject("level");
    auto* mesh = meshObj->AddComponent<TextMesh>();
    mesh->SetText("LVL 3");
    mesh->SetCharacterSize(0.1f);
    mesh->SetFontSize(20);

    Frame();
    const long first = presenter->drawer().textRenders();
    // One render for the canvas label and one for the mesh.
    EXPECT_EQ(first, 2);
    for (int i = 0; i < 5; ++i) Frame();
    EXPECT_EQ(presenter->drawer().textRenders(), first) << "an unchanged text is not rendered again";
    label->SetColor(kRed);
    mesh->SetAlpha(0.3f);
    mesh->transform()->SetLocalPosition({1, 1, 0});
    Frame();
    EXPECT_EQ(presenter->drawer().textRenders(), first) << "colour, alpha and place do not need new glyphs";
    label->SetText("1.23 K");
    Frame();
    EXPECT_EQ(presenter->drawer().textRenders(), first + 1);
    label->SetText("1.23 K");  // the same text again is no change
    mesh->SetText("LVL 4");
    Frame();
    // One render for "1.23 K" and one for "LVL 4"; setting the same label text a second time adds
    // none.
    EXPECT_EQ(presenter->drawer().textRenders(), first + 2);
    rt.Destroy(meshObj);
    // The count is read after two frames, so a texture released one frame after its object went
    // still passes.
    Frame();
    Frame();
    EXPECT_EQ(presenter->drawer().textTextures(), 1u) << "a destroyed label gives its texture back";
    // Text of spaces alone shows nothing; it is found so once, not every frame.
    for (const char* blank : {"   ", " \n "}) {
        const long before = presenter->drawer().textRenders();
        label->SetText(blank);
        for (int i = 0; i < 4; ++i) Frame();
        // The second blank is a different text from the first, so it costs one render of its own,
        // and the remaining three frames cost none.
        EXPECT_EQ(presenter->drawer().textRenders(), before + 1) << "'" << blank << "'";
    }
}

TEST_F(DrawingTest, ASliderKnobSitsAtItsValueAndTheFillRunsUpToIt) {
    GameObject* canvas = AddCanvas();
    // 800 x 120 units: 160 x 24 pixels from x 28, its middle row at y 384 - 960 / 5.
    Image* frame = AddImage(canvas, {140, 900, 800, 120}, Color{0, 0, 0, 0});
    auto* slider = frame->gameObject()->AddComponent<Slider>();
    slider->SetRange(-80, 0);
    // Row 192, with the knob centre at columns 40, 108 and 176. At either end of the range it
    // stays 12 pixels, half the slider's height, inside the edge.
    const int y = 384 - 960 / 5, left = 28 + 12, right = 28 + 160 - 12, middle = 28 + 80;
    const Color white{1, 1, 1, 1}, fill = Color::Rgba(255, 190, 60);
    struct Case {
        float value;
        int knobAt;
        bool filledToMiddle;
    };
    for (const Case& c : {Case{-80, left, false}, Case{-40, middle, true}, Case{0, right, true}}) {
        slider->SetValue(c.value);
        Frame();
        EXPECT_TRUE(Near(Pixel(c.knobAt, y), white)) << c.value << " knob " << Pixel(c.knobAt, y);
        for (int x : {left, middle, right}) {
            // The three places are 68 pixels apart, so this skips only the one the knob is on; the
            // other two must not be white.
            if (std::abs(x - c.knobAt) > 20) {
                EXPECT_FALSE(Near(Pixel(x, y), white)) << c.value << " at " << x;
            }
        }
        // At the minimum there is no fill to look for. Otherwise column 54, a little way in from
        // the left end, must be filled.
        if (c.value > -80) {
            EXPECT_TRUE(Near(Pixel(left + 14, y), fill)) << c.value << " " << Pixel(left + 14, y);
        }
        // Column 94 is 14 pixels short of the middle. With the knob at the middle that is just
        // clear of its left side, so the pixel shows the fill and not the knob.
        EXPECT_EQ(Near(Pixel(middle - 14, y), fill), c.filledToMiddle) << c.value;
    }
    // Too thin for its knob: drawn as a bare track, and nothing breaks.
    frame->gameObject()->GetComponent<RectTransform>()->SetSizeDelta({800, 10});
    // Ten units are two pixels of height. No pixel is read back: the frame only has to finish.
    Frame();
}

// A best-fit label keeps its size on a second line where its box has the height, shrinks
// no further than its floor, and breaks the same lines in a window of any size: fitted in
// pixels, a small window's rounded line heights shrank texts that fit at the full size.
TEST_F(DrawingTest, ABestFitLabelWrapsBeforeItShrinksStopsAtItsFloorAndLooksTheSameAtEverySize) {
    struct Case {
        const char* text;
        Vec2 box;  // canvas units
        int size, floor;
        bool fits;
        size_t lines;
    };
    const Case cases[] = {
        // Room for two lines: it wraps at its own size.
        {"Использовано бустеров", {470, 100}, 36, 36, true, 2},
        // One line's height: it shrinks onto one line, a little.
        {"Использовано бустеров", {470, 60}, 36, 32, true, 1},
        // A word far too wide: it stops at three quarters of its size and overflows.
        {"Überschallgeschwindigkeitsflugzeug", {200, 60}, 40, 30, false, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text + std::string(" in ") + std::to_string(static_cast<int>(c.box.y)));
        std::vector<std::string> referenceLines;
        for (const Vec2 screen : {Vec2{1080, 1920}, Vec2{540, 960}, Vec2{360, 640}}) {
            SCOPED_TRACE(screen.x);
            presenter.reset();
            Open(static_cast<int>(screen.x), static_cast<int>(screen.y));
            GameObject* canvas = AddCanvas();
            GameObject* obj = rt.CreateObject("caption", canvas->transform());
            auto* rect = obj->AddComponent<RectTransform>();
            rect->SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
            rect->SetSizeDelta(c.box);
            auto* label = obj->AddComponent<TextLabel>();
            label->SetText(c.text);
            label->SetFontSize(c.size);
            label->SetBold(true);
            label->SetBestFit(true);
            Frame();
            const TextFit* fit = presenter->drawer().FittedText(label);
            ASSERT_NE(fit, nullptr);
            EXPECT_EQ(fit->fits, c.fits);
            EXPECT_EQ(fit->lines.size(), c.lines);
            if (c.fits) {
                EXPECT_GE(fit->pixelSize, c.floor);
            } else {
                EXPECT_EQ(fit->pixelSize, c.floor);
            }
            if (referenceLines.empty()) referenceLines = fit->lines;
            EXPECT_EQ(fit->lines, referenceLines) << "another window size broke other lines";
        }
    }
}

TEST_F(DrawingTest, ALabelOnAPulsingButtonKeepsItsTexture) {
    GameObject* canvas = AddCanvas();
    // 500 x 200 units: a box of exactly 100 x 40 pixels, which the pulse's scale must not
    // turn into 99 on some frames.
    Image* button = AddImage(canvas, {290, 860, 500, 200}, kBlue);
    auto* caption = button->gameObject()->AddComponent<TextLabel>();
    caption->SetText("Upgrades and more");
    caption->SetFontSize(60);
    // Best fit picks its size from the box and wrapping its line breaks, so both could react to a
    // box that changes by a pixel.
    for (bool bestFit : {false, true}) {
        caption->SetBestFit(bestFit);
        Frame();
        // Read after a frame with the new setting, so a render caused by the switch itself is not
        // held against the pulse.
        const long before = presenter->drawer().textRenders();
        // 120 steps of 0.1 radian are 12 radians, nearly two full swings of the scale between 0.9
        // and 1.1, which meets many fractional sizes.
        for (int i = 0; i < 120; ++i) {
            const float s = 1 + 0.1f * std::sin(static_cast<float>(i) * 0.1f);
            button->transform()->SetLocalScale({s, s, 1});
            Frame();
        }
        EXPECT_EQ(presenter->drawer().textRenders(), before) << (bestFit ? "best fit" : "wrapped");
    }
}

TEST_F(DrawingTest, ParticlesShowWhereTheyAreInTheWorldAndAroundTheirControl) {
    Camera* cam = AddCamera();
    // A single particle that lives five seconds and does not fade keeps one steady colour, so the
    // pixel checks depend only on where it is.
    auto burst = [](ParticleEffect* fx, float size, float speed) {
        fx->main.burstCount = 1;
        fx->main.rateOverTime = 0;
        fx->main.startLifetime = 5;
        fx->main.startSize = size;
        fx->main.startSpeed = speed;
        fx->main.startColor = kGreen;
        fx->main.fadeOut = false;
        fx->main.spriteKey = "ui:circle";
    };
    GameObject* worldObj = rt.CreateObject("mergeEffect");
    worldObj->transform()->SetPosition({-2, 3, 0});
    auto* world = worldObj->AddComponent<ParticleEffect>();
    burst(world, 1.5f, 0);
    world->Play();
    Frame();
    EXPECT_TRUE(Near(PixelAtWorld(cam, {-2, 3, 0}), kGreen)) << PixelAtWorld(cam, {-2, 3, 0});
    EXPECT_FALSE(Near(PixelAtWorld(cam, {2, -3, 0}), kGreen));
    // Removes the world particle, so green pixels further down can come only from the canvas
    // effect.
    world->Clear();

    // On a canvas the particles are canvas units around the control's centre: a control
    // at (540, 1500) of the 1080 x 1920 canvas, one particle moving up 100 units a second.
    GameObject* canvas = AddCanvas();
    // A fully transparent image gives the effect a control with a place and a size without
    // painting anything itself.
    Image* tap = AddImage(canvas, {490, 1450, 100, 100}, Color{0, 0, 0, 0});
    auto* ui = tap->gameObject()->AddComponent<ParticleEffect>();
    burst(ui, 120, 0);
    ui->Play();
    Frame();
    // Column 108, row 84. The particle is 120 units or 24 pixels wide, so the point 60 pixels
    // further down is well outside it.
    const int cx = 540 / 5, cy = 384 - 1500 / 5;
    EXPECT_TRUE(Near(Pixel(cx, cy), kGreen)) << Pixel(cx, cy);
    EXPECT_FALSE(Near(Pixel(cx, cy + 60), kGreen));
    // A canvas group above it fades it with everything else.
    auto* group = canvas->AddComponent<CanvasGroup>();
    // Taken beside the particle before the fade; the blend below needs the colour that lies behind
    // it.
    const Color background = Pixel(cx, cy + 60);
    group->SetAlpha(0.5f);
    Frame();
    const Color half{(kGreen.r + background.r) / 2, (kGreen.g + background.g) / 2, (kGreen.b + background.b) / 2, 1};
    EXPECT_TRUE(Near(Pixel(cx, cy), half, 0.06f)) << Pixel(cx, cy) << " vs " << half;
    group->SetAlpha(1);
    // The first particle has no speed and lives five seconds. Left in place it would still cover
    // the centre, and the count below would be two.
    ui->Stop();
    ui->Clear();
    ui->main.startSpeed = 600;
    ui->Play();
    for (int i = 0; i < 30; ++i) Frame();  // half a second: 300 units (60 pixels) out
    // Stops the test if the count is wrong, because the next line reads element 0.
    ASSERT_EQ(ui->particleCount(), 1);
    // The direction is read from the particle and not assumed. Its offset from the control is
    // divided by five to get pixels, and y is subtracted because rows count downwards.
    const Vec3 moved = ui->particles()[0].position - ui->transform()->position();
    const int px = cx + static_cast<int>(moved.x / 5), py = cy - static_cast<int>(moved.y / 5);
    EXPECT_TRUE(Near(Pixel(px, py), kGreen)) << px << "," << py << " " << Pixel(px, py);
    EXPECT_FALSE(Near(Pixel(cx, cy), kGreen)) << "it left the centre";
}

TEST_F(DrawingTest, TextKeepsGrowingWithItsSizePastTheLargestGlyphs) {
    AddCamera();
    GameObject* canvas = AddCanvas();
    GameObject* obj = rt.CreateObject("title", canvas->transform());
    obj->AddComponent<RectTransform>()->Stretch();
    auto* label = obj->AddComponent<TextLabel>();
    label->SetText("8");
    auto drawnHeight = [&] {
        Frame();
        // Only one text is showing at a time here, and its command is the last in the list. The
        // rectangle it is drawn to is measured, not the glyph texture.
        return presenter->lastDrawList().back().dst.h;
    };
    // Five canvas units a pixel: 1000 is a line of 200 pixels, 3000 one of 600, past the
    // largest size glyphs are rendered at.
    label->SetFontSize(1000);
    const float labelSmall = drawnHeight();
    label->SetFontSize(3000);
    // Lines of 600 and 200 pixels give 3. Where the glyphs stop growing, the rectangle has to be
    // stretched to keep that ratio.
    EXPECT_NEAR(drawnHeight() / labelSmall, 3.0f, 0.1f);

    // The label is hidden so that the last command in the list is the mesh's.
    obj->SetActive(false);
    auto* mesh = rt.CreateObject("sign")->AddComponent<TextMesh>();
    mesh->SetText("8");
    mesh->SetFontSize(10);
    mesh->SetCharacterSize(10.0f / 384 * 200);  // a line of 200 pixels
    const float meshSmall = drawnHeight();
    // The character size alone triples while the font size stays 10, so the growth must come
    // through this factor too.
    mesh->SetCharacterSize(10.0f / 384 * 600);
    EXPECT_NEAR(drawnHeight() / meshSmall, 3.0f, 0.1f);
}

// A picture that pulses through many sizes (the board's income pulse) is copied at each, but
// what is kept of the copies stays within a screen's worth of pixels (or 2 MB on a small
// screen), the least recently drawn let go first; the picture still shows at every size.
TEST_F(DrawingTest, TheCopiesOfAPulsingPictureKeepAboutAScreensWorth) {
    Camera* cam = AddCamera();
    SpriteRenderer* pulsing = AddSprite({0, 0, 0}, kRed, 0, 4);
    const long before = presenter->blitter()->copiesMade();
    for (int step = 0; step < 60; ++step) {
        pulsing->transform()->SetLocalScale({1, 1.0f + 0.02f * static_cast<float>(step), 1});
        Frame();
        ASSERT_TRUE(Near(PixelAtWorld(cam, {0, 0, 0}), kRed)) << step;
    }
    // Sixty sizes of a picture a good part of the screen across: far more than 2 MB made.
    EXPECT_GE(presenter->blitter()->copiesMade() - before, 55);
    const size_t screen = static_cast<size_t>(presenter->content().w) * static_cast<size_t>(presenter->content().h) * 4;
    EXPECT_LE(presenter->blitter()->preparedBytes(), std::max<size_t>(screen, 2u << 20));
    EXPECT_GT(presenter->blitter()->preparedBytes(), 0u);
}

TEST_F(DrawingTest, APictureBlownUpFarPastTheScreenShowsOnlyItsVisiblePart) {
    Camera* cam = AddCamera();
    // A circle 2300 pixels across (six times the screen's height) whose left edge runs
    // down the middle of the screen, drawn straight and turned.
    SpriteRenderer* big = AddSprite({30, 0, 0}, kRed);
    big->transform()->SetLocalScale({60, 60, 1});
    for (float turn : {0.0f, 30.0f}) {
        // A circle turned about its own centre keeps its outline, so the same points serve for
        // both angles.
        big->transform()->SetLocalEulerAngles({0, 0, turn});
        const long copies = presenter->blitter()->copiesMade();
        Frame();
        EXPECT_EQ(presenter->blitter()->copiesMade(), copies) << "no copy of the whole picture at that size";
        // The point (2, 4) is about 28.3 units from the centre at (30, 0), inside the radius of
        // 30. The two points tested after the loop are 30.4 and 32.2 away, just outside.
        for (Vec3 at : {Vec3{2, 0, 0}, Vec3{2, 4, 0}, Vec3{2, -4, 0}}) {
            EXPECT_TRUE(Near(PixelAtWorld(cam, at), kRed)) << turn << ": " << at.x << "," << at.y;
        }
        EXPECT_FALSE(Near(PixelAtWorld(cam, {-0.4f, 0, 0}), kRed)) << turn;
        EXPECT_FALSE(Near(PixelAtWorld(cam, {-2, 4, 0}), kRed)) << turn;
    }
}

// The same through an SDL render driver (the one that draws in software, so it runs
// anywhere): a picture far larger than the screen is drawn as its visible part.
class RendererDrawingTest : public SdlFixture {
protected:
    // Builds the presenter here instead of calling Open, because the render driver has to be
    // named. The last check matters: without a renderer, RendererPixel would have nothing to read
    // from.
    void SetUp() override {
        Log::SetQuiet(true);
        SdlPresenterOptions o;
        o.width = 216;
        o.height = 384;
        o.renderDriver = "software";
        presenter = std::make_unique<SdlPresenter>(o);
        ASSERT_TRUE(presenter->ok());
        ASSERT_NE(presenter->renderer(), nullptr);
    }
    // Reads one pixel of what has been rendered. In ARGB8888 red is in bits 16 to 23, green in 8
    // to 15 and blue in 0 to 7; alpha is dropped. The final 4 is the length in bytes of a row of
    // one pixel.
    Color RendererPixel(int x, int y) {
        Uint32 p = 0;
        const SDL_Rect one{x, y, 1, 1};
        SDL_RenderReadPixels(presenter->renderer(), &one, SDL_PIXELFORMAT_ARGB8888, &p, 4);
        return Color::Rgba(static_cast<int>(p >> 16 & 0xff), static_cast<int>(p >> 8 & 0xff),
                           static_cast<int>(p & 0xff));
    }
};

TEST_F(RendererDrawingTest, APictureBlownUpFarPastTheScreenShowsItsVisiblePart) {
    AddCamera();
    // Two million pixels across, the screen deep inside it; straight, turned and mirrored.
    SpriteRenderer* big = AddSprite({0, 0, 0}, kRed);
    big->transform()->SetLocalScale({60000, 60000, 1});
    struct Pose {
        float turn;
        bool mirrored;
    };
    for (const Pose& pose : {Pose{0, false}, Pose{30, false}, Pose{-75, true}}) {
        big->transform()->SetLocalEulerAngles({0, 0, pose.turn});
        big->SetFlipX(pose.mirrored);
        Frame();
        // Two opposite corners and the centre: if the visible part were cut wrongly, it would most
        // likely leave a gap at one of these.
        for (SDL_Point at : {SDL_Point{5, 5}, SDL_Point{108, 192}, SDL_Point{210, 378}}) {
            EXPECT_TRUE(Near(RendererPixel(at.x, at.y), kRed, 0.06f))
                << pose.turn << " at " << at.x << "," << at.y << ": " << RendererPixel(at.x, at.y);
        }
    }
    // Moved off to the side, its edge crosses the screen: background on one side.
    big->transform()->SetLocalEulerAngles({0, 0, 0});
    big->transform()->SetLocalScale({60, 60, 1});
    // The edge is at x 0 again, column 108, so column 5 must be background and column 210 red.
    big->transform()->SetPosition({30, 0, 0});
    Frame();
    EXPECT_FALSE(Near(RendererPixel(5, 192), kRed)) << RendererPixel(5, 192);
    EXPECT_TRUE(Near(RendererPixel(210, 192), kRed, 0.06f)) << RendererPixel(210, 192);
}

TEST_F(DrawingTest, APlaceThatIsNotANumberOrFarAwayDrawsNothingAndBreaksNothing) {
    Camera* cam = AddCamera();
    SpriteRenderer* lost = AddSprite({0, 0, 0}, kBlue, 1);
    AddSprite({2, 2, 0}, kRed);
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // A sound place stands among the bad ones, so the sprite has to come back after a bad frame,
    // and the bad places after it must take it away again.
    const Vec3 places[] = {{nan, 0, 0}, {1e20f, -1e20f, 0}, {0, 0, 0}, {0, nan, 0}, {3e9f, 0, 0}};
    for (const Vec3& at : places) {
        lost->transform()->SetLocalPosition(at);
        Frame();
        EXPECT_TRUE(Near(PixelAtWorld(cam, {2, 2, 0}), kRed)) << "the rest of the frame is drawn";
        // Blue is expected only at the origin. NaN is never equal to 0, so those places count as
        // not drawn, as do the far ones.
        EXPECT_EQ(Near(PixelAtWorld(cam, {0, 0, 0}), kBlue), at.x == 0 && at.y == 0) << at.x << "," << at.y;
    }
    lost->transform()->SetLocalPosition({0, 0, 0});
    // The place is sound this time and only the width is NaN, so the scale has to be caught on its
    // own.
    lost->transform()->SetLocalScale({nan, 1, 1});
    Frame();
    EXPECT_FALSE(Near(PixelAtWorld(cam, {0, 0, 0}), kBlue));
}

TEST_F(DrawingTest, DrawingOnlyTheChangesGivesTheSamePixelsAsDrawingEverything) {
    AddCamera();
    std::vector<SpriteRenderer*> sprites;
    for (int i = 0; i < 12; ++i) {
        // A grid of four by three sprites one unit apart, with sorting orders 0 to 2. Once they
        // move, grow and turn they overlap, and a redrawn part then has to bring back its
        // neighbours in the right order.
        sprites.push_back(AddSprite({static_cast<float>(i % 4) - 1.5f, static_cast<float>(i / 4) - 1, 0},
                                    Color::Rgba(40 + 15 * i, 200 - 10 * i, 120), i % 3, 0.9f));
    }
    GameObject* canvas = AddCanvas();
    Image* bar = AddImage(canvas, {140, 200, 800, 60}, kGreen, "ui:bar_fill");
    bar->SetType(Image::Type::Filled);
    GameObject* labelObj = rt.CreateObject("money", canvas->transform());
    auto* rect = labelObj->AddComponent<RectTransform>();
    rect->SetAnchors({0.5f, 1}, {0.5f, 1});
    rect->SetAnchoredPosition({0, -150});
    rect->SetSizeDelta({900, 120});
    auto* money = labelObj->AddComponent<TextLabel>();
    money->SetFontSize(72);
    money->SetBold(true);
    money->SetColor(Color::Rgba(255, 214, 64));

    SDL_Surface* target = presenter->target();
    ASSERT_NE(target, nullptr);
    // Copies the whole pixel buffer, because the next Present draws into the same surface and
    // would change a mere pointer's contents.
    auto snapshot = [&] {
        const auto* p = static_cast<const uint8_t*>(target->pixels);
        return std::vector<uint8_t>(p,
                                    p + static_cast<size_t>(target->pitch) * static_cast<size_t>(target->h));
    };
    long partsDrawn = 0;
    for (int f = 0; f < 40; ++f) {
        // Something different changes every frame: a move, a pulse, a turn, a fill, a text.
        sprites[static_cast<size_t>(f % 12)]->transform()->SetLocalPosition(
            {static_cast<float>(f % 5) - 2, static_cast<float>(f % 3) - 1, 0});
        // The offsets 0, 5, 7 and 3 pick four different sprites in each frame, and over 40 frames
        // each of the 12 sprites gets every one of these changes.
        sprites[static_cast<size_t>((f + 5) % 12)]->transform()->SetLocalScale(
            {1 + 0.05f * static_cast<float>(f % 4), 1, 1});
        sprites[static_cast<size_t>((f + 7) % 12)]->transform()->SetLocalEulerAngles(
            {0, 0, 7.0f * static_cast<float>(f)});
        sprites[static_cast<size_t>((f + 3) % 12)]->SetSortingOrder(f % 4);
        bar->SetFillAmount(static_cast<float>(f) / 40);
        money->SetText(std::to_string(1000 + 37 * f));
        Frame();
        // The full screen is 216 x 384 = 82,944 pixels; anything less means only a part was drawn
        // again.
        if (presenter->lastDamagePixels() < 216L * 384) ++partsDrawn;
        const auto partial = snapshot();
        // Present is called directly, not through Frame(), so the scene does not move on and both
        // pictures show the same moment. The partial one must be copied first, since this redraws
        // everything over it.
        presenter->InvalidateAll();
        presenter->Present(rt);
        const auto whole = snapshot();
        ASSERT_EQ(partial, whole) << "frame " << f << " drawn in parts differs from the whole";
    }
    EXPECT_GT(partsDrawn, 30) << "most frames were drawn in parts, so the comparison means something";
}

}  // namespace
}  // namespace mi::sdl
