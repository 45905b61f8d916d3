// The controller's side of dragging and merging: highlighting equal ranks, swapping two
// elements, creating the merged element and repairing positions left free under elements.

#include <algorithm>

#include "board/Board.h"
#include "board/ElementController.h"
#include "board/ObjectMerge.h"
#include "platform/engine/Log.h"
#include "platform/engine/Runtime.h"
#include "platform/physics/Collider2D.h"
#include "save/SaveSchedule.h"
#include "services/Sound.h"

namespace mi {

ElementController* Board::CreateElement(int32_t rank, Vec3 at, int32_t placeNumber) {
    return CreateElement(itemTemplate, rank, at, placeNumber);
}

ElementController* Board::CreateElement(const Template& from, int32_t rank, Vec3 at, int32_t placeNumber) {
    ElementController* element = Instantiate<ElementController>(from, at);
    if (element == nullptr) {
        Log::Error("Board: the element template makes no ElementController");
        return nullptr;
    }
    element->currentTypeElement = rank;
    elementCreated.Emit(rank);
    // It earns from the moment it stands on the board: the first tick after a launch comes in
    // the frame that loads the board, before the loaded elements' own Start.
    element->cost = ElementController::IncomeOf(rank, balance.baseMoneyCost, balance.moneyCoaf);
    if (auto* merge = element->gameObject()->GetComponent<ObjectMerge>()) merge->placeNumber = placeNumber;
    return element;
}

void Board::RemoveFromStack(const ElementController* element) {
    std::erase_if(stackElements, [element](const Ref<ElementController>& ref) {
        ElementController* e = ref.Get();
        return e == nullptr || e == element;
    });
}

void Board::SelectObject(ObjectMerge* objectMerge) {
    if (objectMerge == nullptr) return;
    const GameObject* held = objectMerge->gameObject();
    const int32_t rank = objectMerge->Rank();
    for (ElementProperty& pos : elementsPositions) {
        if (!pos.isLock || pos.instanceObject.Get() == held || pos.typeElement != rank) continue;
        if (SpriteRenderer* background = pos.spriteRenderer.Get()) background->SetSprite(activePosSprite);
    }
}

void Board::DeactivatePositions() {
    for (ElementProperty& pos : elementsPositions) {
        if (SpriteRenderer* background = pos.spriteRenderer.Get()) background->SetSprite(usualPosSprite);
    }
}

void Board::Swap(ObjectMerge* a, ObjectMerge* b) {
    const auto pa = static_cast<size_t>(a->placeNumber);
    const auto pb = static_cast<size_t>(b->placeNumber);
    if (pa >= elementsPositions.size() || pb >= elementsPositions.size()) {
        Log::ErrorF("Board: cannot swap positions ", a->placeNumber, " and ", b->placeNumber);
        return;
    }
    ElementProperty& posA = elementsPositions[pa];
    ElementProperty& posB = elementsPositions[pb];
    const int32_t ta = posA.typeElement;
    a->transform()->SetPosition(posB.WorldPosition());
    b->transform()->SetPosition(posA.WorldPosition());
    posA.typeElement = posB.typeElement;
    posA.instanceObject = b->gameObject();
    posB.typeElement = ta;
    posB.instanceObject = a->gameObject();
    a->placeNumber = static_cast<int32_t>(pb);
    b->placeNumber = static_cast<int32_t>(pa);
}

void Board::MergeGenerateNewElement(int32_t numElement, Vec3 elementPosition, int32_t placeNumber,
                                             bool isAddRang, bool isBonus) {
    if (placeNumber < 0 || static_cast<size_t>(placeNumber) >= elementsPositions.size()) {
        Log::ErrorF("Board: no position ", placeNumber, " for a new element");
        return;
    }
    ElementController* element =
        CreateElement(numElement, {elementPosition.x, elementPosition.y, 0}, placeNumber);
    if (element == nullptr) return;
    if (auto* collider = element->gameObject()->GetComponent<CircleCollider2D>()) collider->SetEnabled(true);

    ElementProperty& pos = elementsPositions[static_cast<size_t>(placeNumber)];
    pos.typeElement = numElement;
    pos.instanceObject = element->gameObject();
    pos.isLock = true;
    SaveSchedule::MarkDirty(SavePart::Board);

    // A raised rank is not a merge: no effect, no discovery, no sound.
    if (!isBonus) {
        if (mergeEffect) {
            if (GameObject* effect = Instantiate(mergeEffect, elementPosition)) effect->SetActive(true);
        }
        // The profile counts it; a rank reached for the first time is announced and joins
        // the collection.
        merged.Emit(numElement, elementPosition);
        Sound::Play(SoundCue::Merge);
    }

    (isAddRang ? tempElements : stackElements).emplace_back(element);
}

void Board::PositionExtraCheck() {
    // A full board has nothing to repair; skip the scene walk.
    if (std::all_of(elementsPositions.begin(), elementsPositions.end(),
                    [](const ElementProperty& p) { return p.isLock; })) {
        return;
    }
    std::vector<ObjectMerge*> elements = FindObjectsOfType<ObjectMerge>();
    for (size_t i = 0; i < elementsPositions.size(); ++i) {
        ElementProperty& pos = elementsPositions[i];
        if (pos.isLock) continue;
        const Vec3 at = pos.WorldPosition();
        for (ObjectMerge* merge : elements) {
            if (merge->isChoose || Vec3::Distance(merge->transform()->position(), at) >= 0.1f) continue;
            merge->placeNumber = static_cast<int32_t>(i);
            pos.instanceObject = merge->gameObject();
            pos.isLock = true;
            pos.typeElement = merge->Rank();
            break;
        }
    }
}

}  // namespace mi
