// The controller's own keys and the board image in the save.

#include <algorithm>
#include <exception>

#include <nlohmann/json.hpp>

#include "board/Board.h"
#include "board/ElementController.h"
#include "board/Generation.h"
#include "board/ObjectMerge.h"
#include "board/SpawnRanks.h"
#include "platform/engine/Log.h"
#include "platform/engine/Runtime.h"
#include "platform/store/SaveStore.h"
#include "platform/store/StoreJson.h"
#include "save/SaveKeys.h"
#include "save/SaveSchedule.h"

namespace mi {

void Board::SaveData() {
    SaveOwnKeys();
    if (!flags.isTutorial) SavePositions();
}

void Board::MarkSaveDataDirty() {
    SaveSchedule::MarkDirty(SavePart::Game);
    SaveSchedule::MarkDirty(SavePart::Board);
}

void Board::SaveOwnKeys() {
    SaveStore::Save(keys::kIsTutorial, flags.isTutorial);
    // Nothing but the flag is kept while the first game's tutorial runs: a relaunch then
    // starts it again from the scene's board.
    if (flags.isTutorial) return;
    SaveStore::Save(keys::kGlobalTimer, globalTimer);
    SaveStore::Save(keys::kMoneyScores, wallet.moneyScores);
    SaveStore::Save(keys::kCurrentElementsRang, CurrentElementsRang());
    const Generation* gen = generation.Get();
    if (gen != nullptr) SaveStore::Save(keys::kEspecialTimerMax, gen->especialTimerMax);
    SaveStore::Save(keys::kMultiplicateIndex, wallet.multiplicateIndex);
    savingProgress.Emit();
    if (gen != nullptr) {
        const int32_t dropLeft = gen->isSurpriseGenerate ? std::max(gen->surpriseElementsCount, int32_t{0}) : 0;
        SaveStore::Save(keys::kSurpriseElementsCount, dropLeft);
        SaveStore::Save(keys::kRandomRang, dropLeft > 0 ? gen->randomRang : 0);
    }
}

void Board::Load() {
    flags.isTutorial = SaveStore::Load(keys::kIsTutorial, true);

    int32_t rank = SaveStore::Load(keys::kCurrentElementsRang, int32_t{0});
    if (rank < 0 || rank >= maxElementsRang) {
        const int32_t fallback = std::clamp(rank, int32_t{0}, std::max(maxElementsRang - 1, int32_t{0}));
        Log::ErrorF("Board: saved spawn rank ", rank, " is outside 0 to ", maxElementsRang - 1,
                    "; using ", fallback);
        rank = fallback;
    }
    // Both keys hold the spawn rank; an older save could hold the purchase in upgrade 2's
    // level ("bonusLevel2", loaded just before) and the rank one behind. A level bought is
    // never taken back by a load, so the higher of the two wins.
    SetCurrentElementsRang(std::max(rank, CurrentElementsRang()));
    // The shop priced the level before it knew the rank; the price follows the level.
    if (SpawnRanks* ranks = spawnRanks.Get()) ranks->RepriceSpawnRank();

    wallet.LoadMoney(SaveStore::Load(keys::kMoneyScores, EndlessFloat()));

    globalTimer = SaveStore::Load(keys::kGlobalTimer, maxGlobalTimer);
    wallet.multiplicateIndex = SaveStore::Load(keys::kMultiplicateIndex, 1.0f);
    loadingProgress.Emit();

    LoadPositions();
}

void Board::SavePositions() {
    if (saveElementsList.size() != elementsPositions.size())
        saveElementsList.resize(elementsPositions.size());
    for (size_t i = 0; i < elementsPositions.size(); ++i) {
        saveElementsList[i].isFree = elementsPositions[i].isLock;
        saveElementsList[i].typeElement = elementsPositions[i].typeElement;
    }
    if (!flags.isTutorial) SaveStore::Save(keys::kElementPositions, saveElementsList);
}

void Board::LoadPositions() {
    if (!SaveStore::Exists(keys::kElementPositions) || flags.isTutorial) return;
    // Entry by entry: a damaged position costs that position, not the whole board.
    const auto stored = SaveStore::Load(keys::kElementPositions, std::vector<nlohmann::json>{});
    saveElementsList.clear();
    for (size_t i = 0; i < stored.size(); ++i) {
        try {
            saveElementsList.push_back(store::FromJson<SaveElementProperty>(stored[i]));
        } catch (const std::exception& e) {
            Log::ErrorF("Board: saved position ", i, " cannot be read (", e.what(),
                        "); the position stays free");
            saveElementsList.push_back(SaveElementProperty{});
        }
    }

    const size_t boardSize = elementsPositions.size();
    if (saveElementsList.size() != boardSize) {
        // A save from a board of another size: keep what both boards have, lose nothing else.
        Log::ErrorF("Board: saved board has ", saveElementsList.size(), " positions, the board has ",
                    boardSize, "; loading the first ", std::min(saveElementsList.size(), boardSize));
    }
    const size_t count = std::min(saveElementsList.size(), boardSize);
    for (size_t i = 0; i < count; ++i) {
        const SaveElementProperty& saved = saveElementsList[i];
        ElementProperty& pos = elementsPositions[i];
        const bool knownKind = saved.typeElement == kNoElement || saved.typeElement == kThiefElement ||
                               saved.typeElement == kPickupElement;
        if (saved.isFree && !knownKind && (saved.typeElement < 0 || saved.typeElement >= maxElementsRang)) {
            Log::ErrorF("Board: saved rank ", saved.typeElement, " at position ", i,
                        " is outside 0 to ", maxElementsRang - 1, "; the position stays free");
            pos.isLock = false;
            pos.typeElement = kNoElement;
            continue;
        }
        pos.isLock = saved.isFree;
        pos.typeElement = saved.typeElement;
        if (!pos.isLock) continue;

        const Vec3 world = pos.WorldPosition();
        if (pos.typeElement == kThiefElement || pos.typeElement == kPickupElement) {
            // A thief or an offer pickup does not come back; left locked and marked, its
            // position would stay taken by nothing for good.
            pos.isLock = false;
            pos.typeElement = kNoElement;
        } else if (pos.typeElement == kNoElement) {
            // A gift box was there; it always comes back as the first kind, with a new life.
            pos.isLock = false;
            giftSaved.Emit(static_cast<int32_t>(i));
        } else if (pos.typeElement >= 0) {
            ElementController* element =
                CreateElement(pos.typeElement, {world.x, world.y, 0}, static_cast<int32_t>(i));
            if (element == nullptr) continue;
            pos.instanceObject = element->gameObject();
            stackElements.emplace_back(element);
        }
    }
    // The image keeps one entry per position so every later save writes the whole board.
    saveElementsList.resize(boardSize);
}

}  // namespace mi
