#pragma once
// Scrolls a list so that one of its entries comes to where the list's content began: the
// content moves by the distance from its own pivot to the entry's, measured in the scroll
// view's space. For a list that should open on a given entry (the collection on a rank).

#include "platform/engine/Component.h"
#include "platform/engine/Handle.h"
#include "platform/render/RectTransform.h"
#include "platform/render/ScrollView.h"

namespace mi {

class TranslateCollectionList : public Component {
public:
    Ref<ScrollView> scrollRect;
    Ref<RectTransform> contentPanel;

    void SnapTo(RectTransform* target);
};

}  // namespace mi
