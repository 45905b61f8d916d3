#include "app/scene/MainSceneParts.h"
#include "platform/engine/Runtime.h"
#include "platform/render/Canvas.h"
#include "platform/render/RectTransform.h"

namespace mi {
namespace {

RectTransform* AddRect(GameObject* obj, Vec2 anchor, Vec2 position, Vec2 size) {
    auto* r = obj->AddComponent<RectTransform>();
    r->SetAnchors(anchor, anchor);
    r->SetPivot({0.5f, 0.5f});
    r->SetAnchoredPosition(position);
    r->SetSizeDelta(size);
    return r;
}

}  // namespace

Hud BuildHud(Runtime& rt, const HudConfig& config) {
    Hud hud;
    GameObject* root = rt.CreateObject("mainCanvas");
    root->AddComponent<Canvas>();
    root->AddComponent<CanvasScaler>()->SetReferenceResolution(config.referenceResolution);
    hud.canvas = root;

    // Money sits at the top, under the banner's strip.
    GameObject* moneyObj = rt.CreateObject("moneyScoresText", root->transform());
    AddRect(moneyObj, {0.5f, 1}, {0, -config.moneyLabelTop}, {900, 120});
    auto* money = moneyObj->AddComponent<TextLabel>();
    money->SetFontSize(config.moneyFontSize);
    money->SetBold(true);
    money->SetColor(Color::Rgba(255, 214, 64));
    money->SetText("0");
    hud.money = money;

    // The spawn bar sits between the board and the bottom buttons; it never takes a touch,
    // so a drag that ends on it still drops on the board.
    GameObject* frame = rt.CreateObject("spawnBarFrame", root->transform());
    AddRect(frame, {0.5f, 0}, {0, config.spawnBarBottom}, config.spawnBarSize);
    auto* frameImage = frame->AddComponent<Image>();
    frameImage->SetSprite(Sprite("ui:bar_frame"));
    frameImage->SetColor(Color::Rgba(40, 30, 60));
    frameImage->SetRaycastTarget(false);

    GameObject* barObj = rt.CreateObject("elementSpawnBar", frame->transform());
    barObj->AddComponent<RectTransform>()->Stretch();
    auto* bar = barObj->AddComponent<Image>();
    bar->SetSprite(Sprite("ui:bar_fill"));
    bar->SetColor(Color::Rgba(120, 220, 120));
    bar->SetType(Image::Type::Filled);
    bar->SetFillMethod(Image::FillMethod::Horizontal);
    bar->SetRaycastTarget(false);
    hud.spawnBar = bar;
    return hud;
}

}  // namespace mi
