// The board events' part of the interface: the gift's life bar and the happy-time banner in
// the display, the magnet at work on its chip, and the gift's two windows over everything.

#include "app/scene/InterfaceParts.h"
#include "app/scene/MainSceneConfig.h"
#include "events/EventSchedule.h"
#include "events/HappyTimeUI.h"
#include "events/MagnetTime.h"
#include "platform/engine/Log.h"
#include "platform/render/RectTransform.h"
#include "ui/GameUI.h"
#include "upgrades/BonusController.h"

namespace mi {
namespace {

constexpr int kBannerEffects = 2;
constexpr int kBannerLights = 8;
constexpr int kMagnetRings = 3;

void WireGiftBar(const BuiltWindow& bar, GameUI& ui) {
    ui.specialElementPanel = bar.Object("specialElementPanel");
    ui.barSpecialElement = bar.Component<Image>("barSpecialElement");
}

void WireHappyTime(const BuiltWindow& banner, const EventsConfig& config, EventSchedule* events) {
    GameObject* root = banner.root();
    if (root == nullptr) return;
    // The banner is built hidden, so its entrance waits for the first happy time.
    auto* happy = root->AddComponent<HappyTimeUI>();
    happy->timer = banner.Component<TextLabel>("timer");
    happy->backImage = banner.Component<RectTransform>("backImage");
    happy->effects = banner.Objects("effects", kBannerEffects);
    happy->lights = banner.Components<Image>("lights", kBannerLights);
    happy->animInDuration = config.bannerAnimIn;
    happy->positionIn = config.bannerPositionIn;
    happy->positionOut = config.bannerPositionOut;
    if (events != nullptr) events->happyTimeUI = Ref<HappyTimeUI>(happy);
    // Taken as a field, so the state lists the banner under "shown" while it is out.
    banner.Object("happyTimeUI");
}

void WireMagnet(const BuiltWindow& hud, const EventsConfig& config, BonusController* bonus) {
    GameObject* panel = bonus != nullptr ? bonus->magnetUI.Get() : nullptr;
    if (panel == nullptr) {
        Log::Error("events: the display has no magnetUI chip; the magnet cannot merge");
        return;
    }
    auto* magnet = panel->AddComponent<MagnetTime>();
    magnet->duration = config.magnetDuration;
    magnet->right = hud.Components<Image>("magnetRight", kMagnetRings);
    magnet->left = hud.Components<Image>("magnetLeft", kMagnetRings);
    magnet->endRightPos = config.magnetEndRightPos;
    magnet->endLeftPOs = config.magnetEndLeftPos;
}

void WireGiftWindows(const BuiltWindow& w, GameUI& ui) {
    ui.blackBackground = w.Object("blackBackground");
    ui.surpriseWindow = w.Object("surpriseWindow");
    ui.supriceIcon = w.Component<Image>("supriceIcon");
    ui.surpriseWindowAdvertisingText = w.Object("surpriseWindowAdvertisingText");
    ui.takeSurpriseWindow = w.Object("takeSurpriseWindow");
    ui.mainIconTakeSurprise = w.Component<Image>("mainIconTakeSurprise");
    ui.mainTitleTakeSurprise = w.Component<TextLabel>("mainTitleTakeSurprise");
    ui.takeSurpriseAdIcon = w.Object("takeSurpriseAdIcon");
    ui.takeSurpriseFreeIcon = w.Object("takeSurpriseFreeIcon");
    ui.takeSurpriseLeave = w.Object("takeSurpriseLeave");
}

}  // namespace

void WireEventWindows(Runtime& rt, const BuiltWindow& hud, const UiStyle& style, const UiOperations& ops,
                      const MainSceneConfig& config, const InterfaceTargets& t) {
    // The display's pieces go into its events layer, which draws under every window.
    GameObject* layer = hud.Find("eventHud");
    Transform* display = layer != nullptr ? layer->transform() : hud.root()->transform();
    WireGiftBar(BuildWindow(rt, "gift_bar.json", display, style, ops), t.gameUI);
    WireHappyTime(BuildWindow(rt, "happy_time.json", display, style, ops), config.events, EventSchedule::Instance());
    WireMagnet(hud, config.events, t.bonus);
    // Built last, over the menu windows and the boosters' notes.
    WireGiftWindows(BuildWindow(rt, "gift_windows.json", hud.root()->transform(), style, ops), t.gameUI);
}

}  // namespace mi
