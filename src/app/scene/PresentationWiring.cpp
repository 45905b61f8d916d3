#include "app/scene/InterfaceParts.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Runtime.h"
#include "platform/render/RectTransform.h"
#include "platform/render/ScrollView.h"
#include "ui/AnimationUP.h"
#include "ui/GameUI.h"
#include "ui/TranslateCollectionList.h"

namespace mi {

void AttachPresentationBehaviours(Runtime& rt, const InterfaceTargets& t) {
    // The boosters are the one thing a player gets for free: their button shakes now and then.
    if (GameObject* boosters = t.gameUI.buttonBonus.Get()) boosters->AddComponent<AnimationUP>();

    // The collection can be scrolled to a rank (nothing asks yet; a rank just reached will).
    GameObject* list = rt.Find("collectionScroll");
    ScrollView* view = list != nullptr ? list->GetComponent<ScrollView>() : nullptr;
    if (view != nullptr) {
        auto* snap = list->AddComponent<TranslateCollectionList>();
        snap->scrollRect = Ref<ScrollView>(view);
        snap->contentPanel = view->content;
    }
}

}  // namespace mi
