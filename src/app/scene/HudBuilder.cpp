/*
 * Builds the heads-up display object by object: the money pill at the top, the spawn bar with its
 * tap button, and the bottom bar of menu buttons. BuildHud makes the canvas first because the
 * three builders hang their objects under it, and it gathers in one Hud the parts the caller gets.
 * The builders work out their layout from the sizes in HudConfig, placing their outer objects from
 * the canvas's top or bottom middle.
 */
#include <string>

#include "app/scene/MainSceneParts.h"
#include "data/localization/TextId.h"
#include "data/localization/TranslateText.h"
#include "platform/engine/Runtime.h"
#include "platform/input/UiPointer.h"
#include "platform/render/Canvas.h"
#include "platform/render/RectTransform.h"

namespace mi {
namespace {

// Both anchors are the same point, so the size delta is the full size and does not change with the
// parent. The pivot is the middle, so `position` is where the object's centre lies from that
// anchor, not an edge.
RectTransform* AddRect(GameObject* obj, Vec2 anchor, Vec2 position, Vec2 size) {
    auto* r = obj->AddComponent<RectTransform>();
    r->SetAnchors(anchor, anchor);
    r->SetPivot({0.5f, 0.5f});
    r->SetAnchoredPosition(position);
    r->SetSizeDelta(size);
    return r;
}

// An object filling its parent less `inset` on every side.
RectTransform* AddInsetRect(GameObject* obj, float inset) {
    auto* r = obj->AddComponent<RectTransform>();
    r->Stretch();
    // On a stretched rectangle the size delta is added to the parent's size: an inset of 6 gives
    // -12, 6 off each side.
    r->SetSizeDelta({-2 * inset, -2 * inset});
    return r;
}

// A picture that only decorates: it never takes a touch from what lies under it.
Image* AddPicture(GameObject* obj, const std::string& key, Color color) {
    auto* image = obj->AddComponent<Image>();
    image->SetSprite(Sprite(key));
    image->SetColor(color);
    image->SetPreserveAspect(true);
    image->SetRaycastTarget(false);
    return image;
}

TextLabel* AddText(GameObject* obj, const std::string& text, int fontSize, Color color) {
    auto* label = obj->AddComponent<TextLabel>();
    label->SetText(text);
    label->SetFontSize(fontSize);
    label->SetBold(true);
    label->SetColor(color);
    label->SetBestFit(true);
    return label;
}

// The money pill: a coin and the amount on a dark, rounded strip.
TextLabel* BuildMoney(Runtime& rt, Transform* root, const HudConfig& config) {
    const Vec2 size = config.moneyPillSize;
    GameObject* pill = rt.CreateObject("moneyPanel", root);
    AddRect(pill, {0.5f, 1}, {0, -config.moneyLabelTop}, size);
    AddPicture(pill, "ui:pill", Color{0.08f, 0.04f, 0.16f, 0.45f})->SetPreserveAspect(false);

    const float coinSize = size.y - 20;
    GameObject* coin = rt.CreateObject("moneyIcon", pill->transform());
    AddRect(coin, {0, 0.5f}, {10 + coinSize / 2, 0}, {coinSize, coinSize});
    AddPicture(coin, "icon:coin", Color{1, 1, 1, 1});

    GameObject* moneyObj = rt.CreateObject("moneyScoresText", pill->transform());
    const float textLeft = 20 + coinSize;
    // The amount takes what the coin leaves, less 30 at the right. In a pill of 300 by 80 the coin
    // is 60 wide, the text starts at 80, is 190 wide and has its centre at 175, so it ends at 270.
    AddRect(moneyObj, {0, 0.5f}, {textLeft + (size.x - textLeft - 30) / 2, 0}, {size.x - textLeft - 30, size.y});
    TextLabel* money = AddText(moneyObj, "0", config.moneyFontSize, Color::Rgba(255, 214, 64));
    return money;
}

// The spawn bar on a dark track, and right of it the round button whose taps hurry it.
void BuildSpawnBar(Runtime& rt, Transform* root, const HudConfig& config, Hud& hud) {
    const float gap = 24;
    // Bar, gap and button are centred as one group. With a bar of 400 and a button of 100 the
    // group is 524 wide: the bar's centre is at -62 and the button's at 212, which leaves the gap
    // between 138 and 162.
    const float width = config.spawnBarSize.x + gap + config.tapButtonSize;
    const float barCentre = -width / 2 + config.spawnBarSize.x / 2;
    const float tapCentre = width / 2 - config.tapButtonSize / 2;

    // Neither the track nor the bar takes a touch, so a drag that ends on them still drops
    // on the board.
    GameObject* frame = rt.CreateObject("spawnBarFrame", root);
    AddRect(frame, {0.5f, 0}, {barCentre, config.spawnBarBottom}, config.spawnBarSize);
    AddPicture(frame, "ui:bar_frame", Color{0.06f, 0.03f, 0.13f, 0.6f})->SetPreserveAspect(false);

    GameObject* barObj = rt.CreateObject("elementSpawnBar", frame->transform());
    AddInsetRect(barObj, 6);
    auto* bar = barObj->AddComponent<Image>();
    bar->SetSprite(Sprite("ui:bar_fill"));
    bar->SetColor(Color::Rgba(120, 220, 120));
    bar->SetType(Image::Type::Filled);
    bar->SetFillMethod(Image::FillMethod::Horizontal);
    bar->SetRaycastTarget(false);
    hud.spawnBar = bar;
    // The track's centre, measured from the canvas's bottom middle like the track itself; the fill
    // has its own place inside the track.
    hud.spawnBarCentre = {barCentre, config.spawnBarBottom};

    GameObject* tapObj = rt.CreateObject("tapButton", root);
    const float side = config.tapButtonSize;
    AddRect(tapObj, {0.5f, 0}, {tapCentre, config.spawnBarBottom}, {side, side});
    // Made without AddPicture, which would turn touches off: this face has to take the taps. The
    // icon over it lets them through.
    auto* face = tapObj->AddComponent<Image>();
    face->SetSprite(Sprite("ui:button"));
    face->SetColor(Color::Rgba(120, 210, 110));
    hud.tapButton = tapObj->AddComponent<Button>();
    GameObject* icon = rt.CreateObject("tapIcon", tapObj->transform());
    AddInsetRect(icon, side * 0.2f);
    AddPicture(icon, "icon:tap", Color{1, 1, 1, 1});
}

struct MainButton {
    const char* name;
    const char* icon;
    const char* caption;  // text id
    Color color;
};

// The bottom bar: a button per menu window, in one group the tutorial can dim.
void BuildBottomBar(Runtime& rt, Transform* root, const HudConfig& config, Hud& hud) {
    const MainButton buttons[] = {
        {"buttonUpgrade", "icon:upgrade", TextId("BUTTON_UPGRADES"), Color::Rgba(255, 160, 40)},
        {"buttonBonus", "icon:boost", TextId("BUTTON_BOOSTERS"), Color::Rgba(70, 170, 250)},
        {"buttonCollection", "icon:collection", TextId("BUTTON_COLLECTION"), Color::Rgba(170, 110, 240)},
        {"buttonProfile", "icon:profile", TextId("BUTTON_PROFILE"), Color::Rgba(60, 200, 170)},
        {"buttonMenu", "icon:menu", TextId("BUTTON_MENU"), Color::Rgba(150, 150, 175)},
    };
    constexpr int count = static_cast<int>(std::size(buttons));
    const Vec2 size = config.mainButtonSize;
    const float spacing = 16;
    const float width = count * size.x + (count - 1) * spacing;

    GameObject* panel = rt.CreateObject("bottomPanel", root);
    AddRect(panel, {0.5f, 0}, {0, config.bottomBarBottom}, {width, size.y});
    hud.bottomPanel = panel->AddComponent<CanvasGroup>();

    // Where each button is handed out, in the order of the table. The loop indexes both by the
    // table's count, so a new button needs its slot at the same place, or the loop would read past
    // the end.
    Ref<GameObject>* slots[] = {&hud.buttonUpgrade, &hud.buttonBonus, &hud.buttonCollection, &hud.buttonProfile,
                                &hud.buttonMenu};
    for (int i = 0; i < count; ++i) {
        const MainButton& b = buttons[i];
        GameObject* obj = rt.CreateObject(b.name, panel->transform());
        // Counted from the panel's left edge. With buttons 150 wide the panel is 814 wide and the
        // centres are at 75, 241, 407, 573 and 739, so the last button ends right at the panel's
        // edge.
        AddRect(obj, {0, 0.5f}, {size.x / 2 + static_cast<float>(i) * (size.x + spacing), 0}, size);
        auto* face = obj->AddComponent<Image>();
        face->SetSprite(Sprite("ui:button"));
        face->SetColor(b.color);
        obj->AddComponent<Button>();

        GameObject* icon = rt.CreateObject("icon", obj->transform());
        const float iconSide = size.y * 0.5f;
        // The icon sits above the middle to make room for the caption. At a button height of 200
        // it spans -22 to 78 and the caption -80 to -40.
        AddRect(icon, {0.5f, 0.5f}, {0, size.y * 0.14f}, {iconSide, iconSide});
        AddPicture(icon, b.icon, Color{1, 1, 1, 1});

        GameObject* caption = rt.CreateObject("caption", obj->transform());
        AddRect(caption, {0.5f, 0.5f}, {0, -size.y * 0.3f}, {size.x - 16, 40});
        AddText(caption, "", 26, Color::Rgba(255, 255, 255));
        caption->AddComponent<TranslateText>()->SetID(b.caption);

        *slots[i] = Ref<GameObject>(obj);
        hud.mainButtons.emplace_back(obj);
    }
}

}  // namespace

Hud BuildHud(Runtime& rt, const HudConfig& config) {
    Hud hud;
    GameObject* root = rt.CreateObject("mainCanvas");
    root->AddComponent<Canvas>();
    // The sizes and offsets taken from the config are in units of this resolution.
    root->AddComponent<CanvasScaler>()->SetReferenceResolution(config.referenceResolution);
    // Mouse and fingers press the buttons in window play.
    root->AddComponent<UiPointer>();
    hud.canvas = root;

    hud.money = BuildMoney(rt, root->transform(), config);
    BuildSpawnBar(rt, root->transform(), config, hud);
    BuildBottomBar(rt, root->transform(), config, hud);
    return hud;
}

}  // namespace mi
