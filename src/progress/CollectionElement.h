#pragma once
// One cell of the collection window's grid: the rank's picture and its number (counted
// from 1), or a lock while the rank has not been reached. A tap on an open cell shows the
// rank's name.

#include <cstdint>

#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Handle.h"
#include "platform/render/Image.h"
#include "platform/render/Text.h"

namespace mi {

class CollectionElement : public Component {
public:
    Ref<Image> mainImage;
    Ref<TextLabel> mainTitle;
    bool isOpen = false;  // not read: the collection's entry says whether the rank is open
    Ref<GameObject> lockObject;
    int32_t id = 0;

    // The number a player reads: ranks 0, 1, 2 are cells 1, 2, 3.
    void Start() override { ShowNumber(); }
    // Writes the number for `id`; the collection calls it when it gives the cell its rank,
    // as a cell of a window that was never opened has not started yet.
    void ShowNumber();
    // The cell's button: the information window for this cell's rank.
    void OpenInformationWindow();
};

}  // namespace mi
