// The start-up scene: the logo, a bar that fills as the start-up moves on, and the Logo
// controller that loads the element table and then the main scene.

#include <algorithm>
#include <cmath>

#include "app/LogoClip.h"
#include "app/Scenes.h"
#include "app/config/GameSettings.h"
#include "data/Logo.h"
#include "platform/engine/Runtime.h"
#include "platform/render/Animation.h"
#include "platform/render/Camera.h"
#include "platform/render/Canvas.h"
#include "platform/render/Image.h"
#include "platform/render/RectTransform.h"
#include "platform/render/Text.h"
#include "ui/Ortho2dCamera.h"

namespace mi {
namespace {

RectTransform* Place(GameObject* obj, Vec2 anchor, Vec2 position, Vec2 size) {
    auto* r = obj->AddComponent<RectTransform>();
    r->SetAnchors(anchor, anchor);
    r->SetPivot({0.5f, 0.5f});
    r->SetAnchoredPosition(position);
    r->SetSizeDelta(size);
    return r;
}

Image* Picture(GameObject* obj, const std::string& key, Color color) {
    auto* image = obj->AddComponent<Image>();
    image->SetSprite(Sprite(key));
    image->SetColor(color);
    image->SetRaycastTarget(false);
    return image;
}

float EaseOutBack(float t) {
    const float c = 1.7f;
    const float u = t - 1;
    return 1 + (c + 1) * u * u * u + c * u * u;
}

}  // namespace

void BuildLogoScene(Runtime& rt) {
    const GameSettings settings = LoadGameSettings();
    const LogoClipConfig timing = LoadLogoClip();

    GameObject* cameraObj = rt.CreateObject("Main Camera");
    cameraObj->tag = "MainCamera";
    cameraObj->transform()->SetPosition({0, 0, -10});
    auto* camera = cameraObj->AddComponent<Camera>();
    camera->SetBackgroundColor(Color::Rgba(58, 44, 82));
    // Everything of the logo is on its canvas, so the camera can be a pixel camera (a
    // world unit a screen pixel, kept so as the window changes) without moving anything.
    auto* pixels = cameraObj->AddComponent<Ortho2dCamera>();
    pixels->autoSetUniform = true;

    GameObject* canvas = rt.CreateObject("logoCanvas");
    canvas->AddComponent<Canvas>();
    canvas->AddComponent<CanvasScaler>()->SetReferenceResolution({1080, 1920});

    GameObject* gem = rt.CreateObject("logoImage", canvas->transform());
    Place(gem, {0.5f, 0.5f}, {0, 180}, {440, 440});
    Picture(gem, "element:7", Color{1, 1, 1, 1})->SetPreserveAspect(true);

    GameObject* titleObj = rt.CreateObject("logoTitle", canvas->transform());
    Place(titleObj, {0.5f, 0.5f}, {0, -140}, {900, 150});
    auto* title = titleObj->AddComponent<TextLabel>();
    title->SetText("Merge Idle");
    title->SetFontSize(120);
    title->SetBold(true);
    title->SetColor(Color::Rgba(255, 255, 255));
    title->SetBestFit(true);

    GameObject* frame = rt.CreateObject("logoBarFrame", canvas->transform());
    Place(frame, {0.5f, 0.5f}, {0, -420}, {640, 40});
    Picture(frame, "ui:bar_frame", Color{0.06f, 0.03f, 0.13f, 0.6f});
    GameObject* barObj = rt.CreateObject("logoProgressBar", frame->transform());
    auto* barRect = barObj->AddComponent<RectTransform>();
    barRect->Stretch();
    barRect->SetSizeDelta({-12, -12});
    Image* bar = Picture(barObj, "ui:bar_fill", Color::Rgba(255, 214, 64));
    bar->SetType(Image::Type::Filled);
    bar->SetFillMethod(Image::FillMethod::Horizontal);
    bar->SetFillAmount(0);

    // The gem pops in and the title fades in before the first event, then the gem breathes.
    auto* animation = gem->AddComponent<Animation>();
    animation->playAutomatically = false;
    AnimationClip clip;
    clip.name = Logo::kLogoClip;
    clip.length = timing.length;
    clip.events = {{timing.loadEvent, "AnimationCallback", 1}, {timing.mainMenuEvent, "AnimationCallback", 2}};
    const float popEnd = std::max(timing.loadEvent, 0.05f);
    clip.sample = [popEnd, title](GameObject& obj, float t) {
        const float pop = std::clamp(t / popEnd, 0.0f, 1.0f);
        const float breathe = 1 + 0.04f * std::sin((t - popEnd) * 12.0f) * (t > popEnd ? 1.0f : 0.0f);
        const float s = (0.4f + 0.6f * EaseOutBack(pop)) * breathe;
        obj.transform()->SetLocalScale({s, s, 1});
        title->SetAlpha(pop);
    };
    animation->AddClip(std::move(clip));

    auto* logo = rt.CreateObject("Logo")->AddComponent<Logo>();
    logo->animation = animation;
    logo->progressBar = bar;
    logo->configUrl = settings.configUrl;
    logo->gameId = settings.adsGameId;
    logo->httpOptions.connectTimeout = settings.httpConnectTimeout;
    logo->httpOptions.requestTimeout = settings.httpRequestTimeout;
}

}  // namespace mi
