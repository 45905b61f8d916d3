#include "ui/TranslateCollectionList.h"

#include "platform/engine/GameObject.h"
#include "platform/render/Screen.h"
#include "platform/render/UiLayout.h"

namespace mi {
namespace {

// Where an interface object's pivot is in its canvas. Layouts here are worked out from the
// rects whenever they are read, so every rect is already up to date.
Vec2 PivotInCanvas(const RectTransform& rect) {
    const Rect r = ui::CanvasRect(rect.gameObject(), Screen::size());
    return {r.x + rect.pivot().x * r.width, r.y + rect.pivot().y * r.height};
}

}  // namespace

void TranslateCollectionList::SnapTo(RectTransform* target) {
    ScrollView* view = scrollRect.Get();
    RectTransform* content = contentPanel.Get();
    if (view == nullptr || content == nullptr || target == nullptr) return;
    // Both points in the scroll view's own space: canvas units less the view's own scale.
    const Vec3 scale = view->transform()->lossyScale();
    const Vec2 delta = PivotInCanvas(*content) - PivotInCanvas(*target);
    content->SetAnchoredPosition(
        {scale.x != 0 ? delta.x / scale.x : 0, scale.y != 0 ? delta.y / scale.y : 0});
}

}  // namespace mi
