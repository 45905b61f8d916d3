// The start-up scene: the logo, a bar that fills as the start-up moves on, and the Logo
// controller that loads the element table and then the main scene.

#include <algorithm>
#include <cmath>

#include "app/LogoClip.h"
#include "app/Scenes.h"
#include "app/config/GameSettings.h"
#include "app/windows/UiOperations.h"
#include "app/windows/UiStyle.h"
#include "app/windows/WindowBuilder.h"
#include "data/Logo.h"
#include "platform/engine/Runtime.h"
#include "platform/render/Animation.h"
#include "platform/render/Camera.h"
#include "platform/render/Image.h"
#include "platform/render/Text.h"
#include "platform/tween/Ease.h"
#include "ui/Ortho2dCamera.h"

namespace mi {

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

    // The logo's picture, title and bar are a window file; the camera, the clip and the
    // controller are the scene's.
    const BuiltWindow window = BuildWindow(rt, "logo.json", nullptr, UiStyle::Load(), UiOperations());
    // A file that lacks a piece is reported by the loader; the clip still runs on a bare
    // object, so the table loads and the board comes all the same.
    GameObject* gem = window ? window.Find("logoImage") : nullptr;
    if (gem == nullptr) gem = rt.CreateObject("logoImage");
    const Ref<TextLabel> title = window ? window.Component<TextLabel>("logoTitle") : Ref<TextLabel>();
    const Ref<Image> bar = window ? window.Component<Image>("logoProgressBar") : Ref<Image>();

    // The gem pops in and the title fades in before the first event, then the gem breathes.
    auto* animation = gem->AddComponent<Animation>();
    animation->playAutomatically = false;
    AnimationClip clip;
    clip.name = Logo::kLogoClip;
    clip.length = timing.length;
    clip.events = {{timing.loadEvent, "AnimationCallback", 1}, {timing.mainMenuEvent, "AnimationCallback", 2}};
    const float popEnd = std::max(timing.loadEvent, 0.05f);
    clip.sample = [popEnd, timing, title](GameObject& obj, float t) {
        const float pop = std::clamp(t / popEnd, 0.0f, 1.0f);
        const float breathe =
            1 + timing.breatheDepth * std::sin((t - popEnd) * timing.breatheRate) * (t > popEnd ? 1.0f : 0.0f);
        const float s = (timing.popFrom + (1 - timing.popFrom) * EvaluateEase(timing.popEase, pop)) * breathe;
        obj.transform()->SetLocalScale({s, s, 1});
        if (TextLabel* label = title.Get()) label->SetAlpha(pop);
    };
    animation->AddClip(std::move(clip));

    auto* logo = rt.CreateObject("Logo")->AddComponent<Logo>();
    logo->animation = animation;
    logo->progressBar = bar.Get();
    logo->configUrl = settings.configUrl;
    logo->gameId = settings.adsGameId;
    logo->httpOptions.connectTimeout = settings.httpConnectTimeout;
    logo->httpOptions.requestTimeout = settings.httpRequestTimeout;
}

}  // namespace mi
