/*
 * Keeps two lists by rank: mainElements, which says what is open in play and drives the grid's
 * cells, and savedElements, which goes to the store. Start loads the saved list, copies its flags
 * into the entries, paints the cells and registers the save writer. After that KeepDiscovery puts
 * a rank in the saved list alone, and OpenNewCollectionElement opens its entry, shows the window
 * and cues the tutorial. A rank can therefore be kept but not yet open; the next load brings the
 * two together. Changes only mark the collection part dirty, and SaveData does the writing.
 */
#include "progress/CollectionController.h"

#include <algorithm>
#include <exception>

#include <nlohmann/json.hpp>

#include "board/Board.h"
#include "data/localization/LanguageManager.h"
#include "data/localization/TranslateText.h"
#include "platform/analytics/Analytics.h"
#include "platform/engine/Log.h"
#include "platform/render/Button.h"
#include "platform/store/SaveStore.h"
#include "platform/store/StoreJson.h"
#include "progress/CollectionElement.h"
#include "progress/TutorialController.h"
#include "save/SaveKeys.h"
#include "save/SaveSchedule.h"
#include "services/Sound.h"

namespace mi {
namespace {

// A reference that yields no object is skipped, so callers pass the window fields unchecked.
void Show(const Ref<GameObject>& obj, bool shown) {
    if (GameObject* o = obj.Get()) o->SetActive(shown);
}

void ShowObjectOf(Component* c, bool shown) {
    if (c != nullptr) c->gameObject()->SetActive(shown);
}

// The pointer leads into the board's own sprite list, so callers use it at once and do not keep
// it. With no board, or a rank outside that list, it is null and the picture stays as it was.
const Sprite* RankSprite(int32_t rank) {
    const Board* game = Board::Instance();
    if (game == nullptr || rank < 0 || static_cast<size_t>(rank) >= game->itemSprites.size()) return nullptr;
    return &game->itemSprites[static_cast<size_t>(rank)];
}

}  // namespace

std::string CollectionController::NameId(int32_t id) { return "ELEMENT" + std::to_string(id); }

void CollectionController::Start() {
    savedElements.clear();
    if (!mainElements.empty()) {
        const ElementProperty& first = mainElements.front();
        savedElements.push_back({LanguageManager::GetString(NameId(first.id)), first.isOpen});
    }
    // Loading comes before the cells are painted, since ShowCell reads the open flags that the
    // load writes into mainElements.
    LoadData();
    ShowOpenElementsInCollection();
    // Registered after the load, so this writer cannot store the one-record list Start begins with
    // over a longer saved one.
    SaveSchedule::SetWriter(SavePart::Collection, this, [this] { SaveData(); });
}

// The writer's lambda holds a bare this, so it has to go before the object does.
void CollectionController::OnDestroy() { SaveSchedule::ClearWriter(SavePart::Collection, this); }

// Record by record, so a damaged record costs its own rank (it stays closed) and not the
// whole collection.
void CollectionController::LoadData() {
    if (!SaveStore::Exists(keys::kCollection)) return;
    const auto stored = SaveStore::Load(keys::kCollection, std::vector<nlohmann::json>{});
    if (stored.empty() && !savedElements.empty()) {
        // Not a list (the store said why) or an empty one: the collection keeps what the
        // scene opens.
        return;
    }
    savedElements.clear();
    for (size_t i = 0; i < stored.size(); ++i) {
        try {
            savedElements.push_back(store::FromJson<SavedProperty>(stored[i]));
        } catch (const std::exception& e) {
            Log::ErrorF("CollectionController: saved record ", i, " cannot be read (", e.what(),
                        "); rank ", i, " stays closed");
            // The blank record holds the position: if record 2 of 5 is damaged, records 3 and 4
            // still land on ranks 3 and 4.
            savedElements.push_back(SavedProperty{});
        }
    }
    // By position: record i is rank i. Records past the last rank are kept but not read.
    const size_t count = std::min(savedElements.size(), mainElements.size());
    // A stored record overrides the scene's flag either way. With 3 records and 10 ranks, ranks 0
    // to 2 follow the save and ranks 3 to 9 keep what the scene gave them.
    for (size_t i = 0; i < count; ++i) {
        mainElements[i].isOpen = savedElements[i].isOpen;
        mainElements[i].title = savedElements[i].title;
    }
}

void CollectionController::SaveData() {
    const Board* game = Board::Instance();
    if (game != nullptr && game->flags.isTutorial) return;
    SaveStore::Save(keys::kCollection, savedElements);
}

void CollectionController::ShowOpenElementsInCollection() {
    if (contentObjects.size() < mainElements.size()) {
        Log::ErrorF("CollectionController: the grid has ", contentObjects.size(), " cells for ",
                    mainElements.size(), " ranks; the ranks past them have no cell");
    }
    for (size_t i = 0; i < mainElements.size() && i < contentObjects.size(); ++i) {
        CollectionElement* cell = Cell(static_cast<int32_t>(i));
        if (cell == nullptr) continue;
        cell->id = mainElements[i].id;
        cell->ShowNumber();
        ShowCell(static_cast<int32_t>(i));
    }
}

// An open cell shows its picture and number and takes a tap; a locked one shows the lock and
// takes none.
void CollectionController::ShowCell(int32_t rank) {
    CollectionElement* cell = Cell(rank);
    if (cell == nullptr) return;
    // Cell checks the rank against the grid only; the callers have already checked it against
    // mainElements.
    const bool open = mainElements[static_cast<size_t>(rank)].isOpen;
    cell->isOpen = open;
    Show(cell->lockObject, !open);
    if (Button* button = cell->gameObject()->GetComponent<Button>()) button->SetInteractable(open);
    ShowObjectOf(cell->mainImage.Get(), open);
    if (open) {
        ShowObjectOf(cell->mainTitle.Get(), true);
        if (Image* picture = cell->mainImage.Get()) {
            if (const Sprite* sprite = RankSprite(mainElements[static_cast<size_t>(rank)].id)) {
                picture->SetSprite(*sprite);
            }
        }
    }
}

// Null when the rank lies outside the grid, the cell's object is gone or it carries no
// CollectionElement, so callers test the result.
CollectionElement* CollectionController::Cell(int32_t rank) const {
    if (rank < 0 || static_cast<size_t>(rank) >= contentObjects.size()) return nullptr;
    GameObject* obj = contentObjects[static_cast<size_t>(rank)].Get();
    return obj != nullptr ? obj->GetComponent<CollectionElement>() : nullptr;
}

bool CollectionController::IsOpen(int32_t rank) const {
    return Knows(rank) && mainElements[static_cast<size_t>(rank)].isOpen;
}

bool CollectionController::IsNewElementWindowShown() const {
    const GameObject* window = newElementWindow.Get();
    return window != nullptr && window->activeSelf();
}

// Needs a rank that Knows accepts, as the loop indexes mainElements up to it. With one record
// stored and rank 3 reached, the loop adds records 1, 2 and 3 as the entries stand, then record 3
// is overwritten as open.
void CollectionController::RecordDiscovery(int32_t rank) {
    while (savedElements.size() <= static_cast<size_t>(rank)) {
        // A rank passed over keeps what the collection knows of it: closed, unless the scene
        // opens it (rank 0 of a list that started empty).
        const ElementProperty& skipped = mainElements[savedElements.size()];
        savedElements.push_back(
            {skipped.isOpen ? LanguageManager::GetString(NameId(skipped.id)) : std::string(), skipped.isOpen});
    }
    savedElements[static_cast<size_t>(rank)] = {
        LanguageManager::GetString(NameId(mainElements[static_cast<size_t>(rank)].id)), true};
}

void CollectionController::KeepDiscovery(int32_t rank) {
    // The entry in mainElements stays closed here on purpose: OpenNewCollectionElement returns
    // early on an open entry, so opening it now would lose the window.
    if (!Knows(rank) || IsKept(rank)) return;
    RecordDiscovery(rank);
    SaveSchedule::MarkDirty(SavePart::Collection);
}

bool CollectionController::IsKept(int32_t rank) const {
    return rank >= 0 && static_cast<size_t>(rank) < savedElements.size() &&
           savedElements[static_cast<size_t>(rank)].isOpen;
}

void CollectionController::OpenNewCollectionElement(int32_t num) {
    if (!Knows(num)) {
        Log::ErrorF("CollectionController: no collection entry for rank ", num);
        return;
    }
    ElementProperty& entry = mainElements[static_cast<size_t>(num)];
    // Stops a repeat before anything shows, so each rank is announced and reported once while its
    // entry stays open.
    if (entry.isOpen) return;

    Show(newElementWindow, true);
    Show(blackBackground, true);
    // The picture keeps the size the window gives it: the board's sprite is tile-sized.
    if (Image* picture = newElementWindowMainImage.Get()) {
        if (const Sprite* sprite = RankSprite(num)) picture->SetSprite(*sprite);
    }
    ShowTextId(newElementWindowText.Get(), NameId(entry.id));

    // Set before ShowCell, which paints the cell from this flag.
    entry.isOpen = true;
    ShowCell(num);
    // Rewrites the same record when KeepDiscovery came first, and adds it when this method is
    // called directly.
    RecordDiscovery(num);
    SaveSchedule::MarkDirty(SavePart::Collection);

    Board* game = Board::Instance();
    TutorialController* tutorial = TutorialController::Instance();
    Sound::Play(SoundCue::NewElement);

    // The tutorial's cues: the fourth rank brings its gift, the second ends its first window.
    if (num == 3) {
        // Only remembered here; CloseNewElementWindow uses it up, at tutorial step 7.
        isTutorialSurprise = true;
    } else if (num == 1 && game != nullptr && tutorial != nullptr) {
        Show(tutorial->windowTutorialStep1, false);
    }

    Analytics::ReportEvent("Получен элемент номер " + std::to_string(entry.id));
    Log::Info("[Геймплей] Получен элемент номер " + std::to_string(entry.id));

    // From the upgrade step on, a tutorial step waits while the player looks at the window.
    if (game != nullptr && tutorial != nullptr && game->flags.isTutorial && tutorial->tutorialStep > 13) {
        tutorial->isBusy = true;
    }
}

void CollectionController::CloseNewElementWindow() {
    Show(newElementWindow, false);
    Show(blackBackground, false);
    Board* game = Board::Instance();
    TutorialController* tutorial = TutorialController::Instance();
    if (game == nullptr || tutorial == nullptr) return;
    // Copied before ActivateTutorialStep runs, so one closing gives at most one cue even if that
    // call moves the step on. The busy check at the end reads the field afresh.
    const int32_t step = tutorial->tutorialStep;
    if (step == 2) {
        tutorial->ActivateTutorialStep();
    } else if (step == 7 && isTutorialSurprise) {
        tutorial->ActivateTutorialStep();
        isTutorialSurprise = false;
    }
    if (game->flags.isTutorial && tutorial->tutorialStep > 13) tutorial->isBusy = false;
}

// Does not ask whether the rank is open; ShowCell keeps locked ranks out by making their buttons
// take no tap.
void CollectionController::OpenElementInformationWindow(int32_t id) {
    if (!Knows(id)) {
        Log::ErrorF("CollectionController: no collection entry for rank ", id);
        return;
    }
    Show(informationWindow, true);
    const ElementProperty& entry = mainElements[static_cast<size_t>(id)];
    ShowTextId(informationWindowTitle.Get(), NameId(entry.id));
    if (Image* picture = informationWindowMainImage.Get()) {
        if (const Sprite* sprite = RankSprite(id)) picture->SetSprite(*sprite);
    }
}

// A count, not the highest rank: with ranks 0, 1 and 5 open it returns 3.
int32_t CollectionController::GetMaxOpenElement() const {
    return static_cast<int32_t>(
        std::count_if(mainElements.begin(), mainElements.end(), [](const ElementProperty& e) { return e.isOpen; }));
}

}  // namespace mi
