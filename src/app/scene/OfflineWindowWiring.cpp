#include "app/scene/InterfaceParts.h"
#include "app/scene/MainSceneConfig.h"
#include "board/Board.h"
#include "platform/engine/GameObject.h"
#include "ui/ActiveText.h"
#include "ui/GameUI.h"
#include "ui/TweenElem.h"

namespace mi {
namespace {

// The money bag sits this many canvas units above its place and bounces by as much.
constexpr float kBagBounce = 10;

}  // namespace

void WireOfflineWindow(Runtime& rt, Transform* canvas, const UiStyle& style, const UiOperations& ops,
                       const MainSceneConfig& config, const InterfaceTargets& t) {
    GameUI& ui = t.gameUI;
    ui.offlineMoneyCount.GetFromFloat(config.offline.offlineMoneyCountValue,
                                      config.offline.offlineMoneyCountLog);
    const BuiltWindow offer = BuildWindow(rt, "offline_window.json", canvas, style, ops);
    ui.moneyOfflineOffer = offer.Object("moneyOfflineOffer");
    ui.moneyOfferText = offer.Component<TextLabel>("moneyOfferText");
    // It opens by itself on the player's return: the board's events wait behind it.
    t.board.boardCoveredBy.push_back([ui = Ref<GameUI>(&ui)] {
        const GameUI* g = ui.Get();
        return g != nullptr && g->IsMoneyOfflineOfferShown();
    });
    // The note over the advertisement's button blinks while the window shows.
    if (GameObject* note = offer.Find("adNote")) note->AddComponent<ActiveText>();
    if (GameObject* bag = offer.Find("card/icon")) {
        bag->transform()->SetLocalPosition({0, kBagBounce, 0});
        bag->AddComponent<TweenElem>();
    }
}

}  // namespace mi
