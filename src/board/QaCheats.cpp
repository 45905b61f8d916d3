/*
 * Sets up board and money states on request, returning an empty string when done and a message
 * when refused. Both functions wait until the board has started. PlaceElement keeps the position
 * record, the element stack and the save mark in step itself, while SetMoney leaves the follow-up
 * work to the wallet.
 */
#include "board/QaCheats.h"

#include "board/Board.h"
#include "board/ElementController.h"
#include "platform/engine/Runtime.h"
#include "save/SaveSchedule.h"

namespace mi::qa {

std::string PlaceElement(Board& game, int32_t pos, int32_t rank) {
    const auto count = static_cast<int32_t>(game.elementsPositions.size());
    if (pos < 0 || pos >= count) return "pos: the board has positions 0 to " + std::to_string(count - 1);
    if (!game.HasStarted()) return "the game has not started yet; step a frame first";
    if (rank < 0 || rank >= game.maxElementsRang) {
        return "rank: ranks go from 0 to " + std::to_string(game.maxElementsRang - 1);
    }
    ElementProperty& p = game.elementsPositions[static_cast<size_t>(pos)];
    GameObject* there = p.instanceObject.Get();
    if (p.isLock && there != nullptr && !there->IsDestroying()) {
        auto* old = there->GetComponent<ElementController>();
        if (old == nullptr) return "pos: position " + std::to_string(pos) + " holds an event object";
        // Taken off the stack as well as destroyed, or the income tick could still count it.
        game.RemoveFromStack(old);
        Destroy(there);
    } else if (p.isLock && p.typeElement < kNoElement) {
        // No living object here, but a type below kNoElement still reserves the position. Other
        // locked positions without a living object are treated as free.
        return "pos: position " + std::to_string(pos) + " is held by an event object";
    }
    const Vec3 world = p.WorldPosition();
    ElementController* element = game.CreateElement(rank, {world.x, world.y, 0}, pos);
    if (element == nullptr) return "the element template makes no element";
    p.isLock = true;
    p.typeElement = rank;
    p.instanceObject = element->gameObject();
    // The income tick walks this stack, so an element missing from it would earn nothing.
    game.stackElements.emplace_back(element);
    SaveSchedule::MarkDirty(SavePart::Board);
    return {};
}

std::string SetMoney(Board& game, EndlessFloat money) {
    // Before the start the saved money would overwrite it.
    if (!game.HasStarted()) return "the game has not started yet; step a frame first";
    game.wallet.moneyScores = money;
    // A zero credit announces the new total with a delta of zero and marks the save dirty. It also
    // applies the wallet's floor, so -5 ends as 0.
    game.wallet.AddMoney(EndlessFloat(), 1);
    return {};
}

}  // namespace mi::qa
