/*
 * Computes how large a canvas is on a given screen and what the groups above an object add up to.
 * Canvas::Size divides by the factor that an enabled CanvasScaler on the same object supplies. The
 * three Effective queries share one upward walk and differ only in how they combine the groups.
 */
#include "platform/render/Canvas.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"

namespace mi {

float Canvas::ScaleFactor(Vec2 screenPixels) const {
    const CanvasScaler* scaler = gameObject()->GetComponent<CanvasScaler>();
    return scaler && scaler->enabled() ? scaler->ScaleFactor(screenPixels) : 1.0f;
}

Vec2 Canvas::Size(Vec2 screenPixels) const {
    float s = ScaleFactor(screenPixels);
    return {screenPixels.x / s, screenPixels.y / s};
}

void CanvasScaler::SetMatchWidthOrHeight(float m) {
    if (!(m >= 0 && m <= 1)) {
        Log::ErrorF("CanvasScaler match ", m, " is outside 0..1; clamped");
        m = std::isnan(m) ? 0.0f : std::clamp(m, 0.0f, 1.0f);
    }
    Change(match_, m);
}

float CanvasScaler::ScaleFactor(Vec2 screen) const {
    // Keeps the logarithms finite when a size is zero or negative.
    if (screen.x <= 0 || screen.y <= 0 || referenceResolution_.x <= 0 || referenceResolution_.y <= 0)
        return 1;
    float logW = std::log2(screen.x / referenceResolution_.x);
    float logH = std::log2(screen.y / referenceResolution_.y);
    // Reference 1080x1920 on a 2160x1920 screen gives logs 1 and 0; match 0.5 blends them to 0.5,
    // a factor of about 1.41.
    return std::exp2(logW + (logH - logW) * match_);
}

void CanvasGroup::SetAlpha(float a) { Change(alpha_, std::isnan(a) ? 0.0f : std::clamp(a, 0.0f, 1.0f)); }

namespace {

// Walks the groups from obj up to the root, stopping after one that ignores its parents.
template <class F>
void ForEachGroup(const GameObject* obj, F&& visit) {
    for (const Transform* t = obj ? obj->transform() : nullptr; t; t = t->parent()) {
        const CanvasGroup* g = t->gameObject()->GetComponent<CanvasGroup>();
        // A disabled group is passed over entirely, so its ignoreParentGroups does not end the
        // walk either.
        if (!g || !g->enabled()) continue;
        // Visited before the break, so a group that ignores its parents still counts itself.
        visit(*g);
        if (g->ignoreParentGroups()) break;
    }
}

}  // namespace

float CanvasGroup::EffectiveAlpha(const GameObject* obj) {
    float a = 1;
    ForEachGroup(obj, [&](const CanvasGroup& g) { a *= g.alpha(); });
    return a;
}

bool CanvasGroup::EffectiveInteractable(const GameObject* obj) {
    bool v = true;
    ForEachGroup(obj, [&](const CanvasGroup& g) { v = v && g.interactable(); });
    return v;
}

bool CanvasGroup::EffectiveBlocksRaycasts(const GameObject* obj) {
    bool v = true;
    ForEachGroup(obj, [&](const CanvasGroup& g) { v = v && g.blocksRaycasts(); });
    return v;
}

}  // namespace mi
