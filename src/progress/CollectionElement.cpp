/*
 * Ties a grid cell to the collection through `id`: the number shown comes from it, and a tap hands
 * it to the information window.
 */
#include "progress/CollectionElement.h"

#include <string>

#include "progress/CollectionController.h"

namespace mi {

void CollectionElement::ShowNumber() {
    if (TextLabel* title = mainTitle.Get()) title->SetText(std::to_string(id + 1));
}

void CollectionElement::OpenInformationWindow() {
    if (CollectionController* collection = CollectionController::Instance()) {
        collection->OpenElementInformationWindow(id);
    }
}

}  // namespace mi
