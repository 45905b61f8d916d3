#pragma once
// The collection: every rank the player has produced by merging. The first time a merge
// makes a rank, the new-element window presents it (after the short start effect, see
// EffectsController), the rank opens in the collection window's grid and the discovery is
// saved and reported. A tap on an open cell shows the rank's name and picture.
//
// The saved list holds one {title, isOpen} record per rank, by position: record i is rank
// i. A rank reached out of order (a gift or the spawn-rank upgrade can make one) is written
// at its own position with the ranks before it stored closed, so it reopens as itself, and
// a list written by older versions, whose records are all open, still opens its first N
// ranks.

#include <cstdint>
#include <string>
#include <vector>

#include "platform/engine/GameObject.h"
#include "platform/engine/Handle.h"
#include "platform/engine/Singleton.h"
#include "platform/render/Image.h"
#include "platform/render/Text.h"
#include "save/SavedRecords.h"

namespace mi {

class CollectionElement;

class CollectionController : public SceneSingleton<CollectionController> {
public:
    // One collection entry, one per rank; `id` is the rank and forms the name's text id
    // "ELEMENT" + id.
    struct ElementProperty {
        std::string title;  // overwritten from the saved list on load, otherwise not read
        bool isOpen = false;
        int32_t id = 0;
        std::string description;  // a designer's note; nothing reads it
    };

    // ---- Fields, in the order the game declares them ----
    // The cells come from the collection window's file, one per rank in rank order (its
    // grid repeats a cell once per rank); `content` is the grid they stand in.
    Ref<GameObject> content;
    std::vector<ElementProperty> mainElements;
    // The cells, position = rank, each with its CollectionElement.
    std::vector<Ref<GameObject>> contentObjects;
    std::vector<SavedProperty> savedElements;
    Ref<GameObject> newElementWindow, blackBackground;
    Ref<Image> newElementWindowMainImage;
    Ref<TextLabel> newElementWindowText;
    Ref<GameObject> informationWindow;
    Ref<Image> informationWindowMainImage;
    Ref<TextLabel> informationWindowTitle;
    // Rank 3 has just been reached: closing its window is the tutorial's cue for its gift.
    bool isTutorialSurprise = false;

    // The saved list first holds rank 0 as the scene opens it; then the save and the cells.
    void Start() override;

    void OnDestroy() override;

    void LoadData();
    // The writer of the save's collection part (SaveSchedule.h). Nothing while the first
    // game's tutorial runs: its discoveries reach the store with its end.
    void SaveData();
    // Shows each cell open (its picture, its number) or locked (a lock, no tap).
    void ShowOpenElementsInCollection();

    // The first discovery of rank `num`: the window, the cell, the save, the sound, the
    // tutorial's cues and the analytics. An open rank, or one the collection does not know,
    // does nothing.
    void OpenNewCollectionElement(int32_t num);
    // A merge made `rank`: it joins the saved list at once, while its announcement may still
    // wait behind another rank's window; a restart before that window closes keeps it.
    void KeepDiscovery(int32_t rank);
    // Whether the saved list holds `rank` open (announced or still waiting to be).
    bool IsKept(int32_t rank) const;
    void OpenElementInformationWindow(int32_t id);
    void CloseNewElementWindow();

    // The number of open entries.
    int32_t GetMaxOpenElement() const;

    // Whether the new-element window shows now: the next announcement waits for it.
    bool IsNewElementWindowShown() const;
    bool IsOpen(int32_t rank) const;
    // The grid's cell of that rank, if it has one.
    CollectionElement* Cell(int32_t rank) const;

    // "ELEMENT" + id: the text id of a rank's name.
    static std::string NameId(int32_t id);

private:
    bool Knows(int32_t rank) const { return rank >= 0 && static_cast<size_t>(rank) < mainElements.size(); }
    // Record `rank` open at its own position, the ranks before it kept or stored closed.
    void RecordDiscovery(int32_t rank);
    void ShowCell(int32_t rank);
};

}  // namespace mi
