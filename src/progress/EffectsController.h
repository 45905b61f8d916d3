#pragma once
// The short start effect before the new-element window: a merge that makes a rank nobody
// has reached yet dims the screen and plays a burst for 0.2 s, then the collection opens
// its window for that rank.
//
// Ranks wait their turn: a second new rank made while the effect plays or while the
// window shows is announced after the player has closed the first window, so no discovery
// goes unannounced (a lone slot let the later rank overwrite the earlier one, which then
// stayed closed).

#include <cstdint>
#include <deque>

#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Handle.h"

namespace mi {

class CollectionController;

class EffectsController : public Component {
public:
    static constexpr float kStartEffectSeconds = 0.2f;

    // ---- Fields, in the order the game declares them ----
    Ref<GameObject> newElementStartEffect;
    Ref<GameObject> blackBackGround;
    Ref<CollectionController> collectionController;
    bool isActivateEffect = false;
    float timeActiveEffect = 0;
    int32_t currentNumElement = 0;
    int32_t currentNumAction = 0;

    void Start() override;
    // Counts the effect down in real time, and starts the next waiting rank once the window
    // of the one before is closed.
    void Update() override;

    // A merge made `numElement` (never for a raised rank): announced unless it is open or
    // already waiting.
    void ActivateNewElementsStartEffect(int32_t numElement);
    // Runs the effect's timer for `time` seconds; `numAction` is not kept.
    void StartTimer(float time, int32_t numAction);
    // The effect is over: the window for the rank being announced.
    void StartNextAction();
    // Opens the window for currentNumElement (the argument is not read).
    void OpenNewElementWindow(int32_t numElement);

    // Ranks made but not yet announced, the next first (the one in the effect excluded).
    const std::deque<int32_t>& waitingElements() const { return waiting_; }

private:
    bool IsOpen(int32_t rank) const;
    bool IsWaiting(int32_t rank) const;
    // The effect for the next waiting rank, when nothing is being announced.
    void StartNextWaiting();

    std::deque<int32_t> waiting_;
};

}  // namespace mi
