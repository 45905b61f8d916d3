#include <string>

#include "app/scene/InterfaceParts.h"
#include "board/Board.h"
#include "platform/engine/Log.h"
#include "platform/engine/Runtime.h"
#include "progress/CollectionController.h"
#include "progress/CollectionElement.h"
#include "progress/EffectsController.h"
#include "ui/GameUI.h"

namespace mi {
namespace {

// The grid's cells came with the collection window (one per rank, from its repeat); each
// becomes a CollectionElement the collection shows open or locked.
void WireCells(const BuiltWindow& window, CollectionController& collection) {
    collection.content = window.Object("collectionGrid");
    collection.contentObjects.clear();
    for (size_t rank = 0; rank < collection.mainElements.size(); ++rank) {
        const std::string name = "collectionCell[" + std::to_string(rank) + "]";
        GameObject* obj = window.Find(name);
        if (obj == nullptr) break;
        auto* cell = obj->AddComponent<CollectionElement>();
        cell->id = static_cast<int32_t>(rank);
        if (GameObject* picture = window.Find(name + "/picture")) cell->mainImage = Ref<Image>(picture->GetComponent<Image>());
        if (GameObject* number = window.Find(name + "/number")) cell->mainTitle = Ref<TextLabel>(number->GetComponent<TextLabel>());
        if (GameObject* lock = window.Find(name + "/lock")) cell->lockObject = Ref<GameObject>(lock);
        collection.contentObjects.emplace_back(obj);
    }
}

}  // namespace

void WireCollectionWindows(Runtime& rt, Transform* canvas, const UiStyle& style, const UiOperations& ops,
                           const InterfaceTargets& t) {
    auto* collection = CollectionController::Instance();
    auto* effects = FindObjectOfType<EffectsController>();
    if (collection == nullptr || effects == nullptr) {
        Log::Error("scene: no collection to wire its windows into");
        return;
    }
    if (GameObject* window = t.gameUI.collectionWindow.Get()) {
        WireCells(BuiltWindow("collection_window.json", window), *collection);
    }

    // Over every menu window: a rank can be reached while the shop is open (the spawn-rank
    // upgrade raises the board), and the information window opens over the collection.
    const BuiltWindow w = BuildWindow(rt, "new_element_window.json", canvas, style, ops);
    effects->blackBackGround = w.Object("newElementEffectBackground");
    effects->newElementStartEffect = w.Object("newElementStartEffect");
    collection->blackBackground = w.Object("newElementBlackBackground");
    collection->newElementWindow = w.Object("newElementWindow");
    collection->newElementWindowMainImage = w.Component<Image>("newElementWindowMainImage");
    collection->newElementWindowText = w.Component<TextLabel>("newElementWindowText");
    collection->informationWindow = w.Object("informationWindow");
    collection->informationWindowMainImage = w.Component<Image>("informationWindowMainImage");
    collection->informationWindowTitle = w.Component<TextLabel>("informationWindowTitle");
    // A first merge of a rank opens these by itself: the board's events wait behind them.
    t.board.boardCoveredBy.push_back([start = effects->newElementStartEffect, c = Ref<CollectionController>(collection)] {
        const GameObject* effect = start.Get();
        const CollectionController* shown = c.Get();
        return (effect != nullptr && effect->activeInHierarchy()) ||
               (shown != nullptr && shown->IsNewElementWindowShown());
    });
}

}  // namespace mi
