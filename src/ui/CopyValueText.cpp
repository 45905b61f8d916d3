/*
 * Copies the text once per enabling, and leaves `currentText` alone when either label is missing.
 */
#include "ui/CopyValueText.h"

namespace mi {

void CopyValueText::OnEnable() {
    const TextLabel* from = source.Get();
    TextLabel* to = currentText.Get();
    if (from != nullptr && to != nullptr) to->SetText(from->text());
}

}  // namespace mi
