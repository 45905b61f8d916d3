#pragma once
// A runtime shown by an SDL presenter, offscreen or in a window of the dummy video driver,
// with helpers to make the small scenes the drawing and input tests need and to read back
// what landed on the pixels.

#include <gtest/gtest.h>

#include <memory>
#include <ostream>

#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/Runtime.h"
#include "platform/input/Input.h"
#include "platform/render/Camera.h"
#include "platform/render/Canvas.h"
#include "platform/render/Image.h"
#include "platform/render/RectTransform.h"
#include "platform/render/Sprite.h"
#include "platform/sdl/SdlPresenter.h"

namespace mi::sdl {

class SdlFixture : public ::testing::Test {
protected:
    void TearDown() override {
        presenter.reset();
        Input::Reset();
        Log::SetQuiet(false);
    }

    void Open(int w, int h, bool offscreen = true) {
        Log::SetQuiet(true);
        Log::ClearErrors();
        Input::Reset();
        SdlPresenterOptions o;
        o.width = w;
        o.height = h;
        o.offscreen = offscreen;
        presenter = std::make_unique<SdlPresenter>(o);
        ASSERT_TRUE(presenter->ok());
    }

    void Frame() {
        presenter->PollEvents(rt);
        rt.Frame(1.0 / 60);
        presenter->Present(rt);
    }

    // A main camera at the origin showing orthoSize units above and below the centre.
    Camera* AddCamera(float orthoSize = 5, Color background = Color::Rgba(40, 40, 40)) {
        GameObject* obj = rt.CreateObject("Main Camera");
        obj->tag = "MainCamera";
        obj->transform()->SetPosition({0, 0, -10});
        Camera* cam = obj->AddComponent<Camera>();
        cam->SetOrthographicSize(orthoSize);
        cam->SetBackgroundColor(background);
        return cam;
    }

    // A square sprite of `units` world units, solid in its middle.
    SpriteRenderer* AddSprite(Vec3 at, Color color, int order = 0, float units = 1) {
        GameObject* obj = rt.CreateObject("sprite");
        obj->transform()->SetPosition(at);
        auto* sr = obj->AddComponent<SpriteRenderer>();
        sr->SetSprite(Sprite("ui:circle", {100 * units, 100 * units}));
        sr->SetColor(color);
        sr->SetSortingOrder(order);
        return sr;
    }

    GameObject* AddCanvas() {
        GameObject* obj = rt.CreateObject("canvas");
        obj->AddComponent<Canvas>();
        obj->AddComponent<CanvasScaler>()->SetReferenceResolution({1080, 1920});
        return obj;
    }

    // An image under parent, given in the parent's units from its lower-left corner.
    Image* AddImage(GameObject* parent, Rect r, Color color, const std::string& sprite = "") {
        GameObject* obj = rt.CreateObject("image", parent->transform());
        auto* rect = obj->AddComponent<RectTransform>();
        rect->SetAnchors({0, 0}, {0, 0});
        rect->SetPivot({0, 0});
        rect->SetAnchoredPosition({r.x, r.y});
        rect->SetSizeDelta({r.width, r.height});
        auto* image = obj->AddComponent<Image>();
        image->SetColor(color);
        if (!sprite.empty()) image->SetSprite(Sprite(sprite));
        return image;
    }

    // The colour at a pixel of the content area.
    Color Pixel(int x, int y) const {
        SDL_Surface* s = presenter->target();
        if (!s) return {};
        const PixelRect c = presenter->content();
        x += c.x;
        y += c.y;
        if (x < 0 || y < 0 || x >= s->w || y >= s->h) return {};
        Uint8 r, g, b, a;
        SDL_LockSurface(s);
        const Uint32 p =
            *reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(s->pixels) + y * s->pitch + x * 4);
        SDL_UnlockSurface(s);
        SDL_GetRGBA(p, s->format, &r, &g, &b, &a);
        return Color::Rgba(r, g, b, 255);
    }
    Color PixelAtWorld(const Camera* cam, Vec3 world) const {
        const Vec3 s = cam->WorldToScreenPoint(world);
        return Pixel(static_cast<int>(s.x), static_cast<int>(s.y));
    }

    Runtime rt;
    std::unique_ptr<SdlPresenter> presenter;
};

// Colours compared with the tolerance of 8-bit blending.
inline bool Near(Color a, Color b, float tol = 0.04f) {
    return std::abs(a.r - b.r) <= tol && std::abs(a.g - b.g) <= tol && std::abs(a.b - b.b) <= tol;
}

}  // namespace mi::sdl

namespace mi {
// Where gtest's printing finds it for the colours the tests compare.
inline std::ostream& operator<<(std::ostream& o, const Color& c) {
    return o << "rgb(" << static_cast<int>(c.r * 255 + 0.5f) << "," << static_cast<int>(c.g * 255 + 0.5f)
             << "," << static_cast<int>(c.b * 255 + 0.5f) << ")";
}
}  // namespace mi
