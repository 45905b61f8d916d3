#include "events/BladeTrail.h"

#include <algorithm>

#include "platform/engine/GameObject.h"
#include "platform/engine/Runtime.h"
#include "platform/engine/Time.h"

namespace mi {

void BladeTrail::Start() { Follow(); }

void BladeTrail::Release(float seconds) {
    // The floor makes released() true even for a release of 0 seconds and keeps the fade's
    // division away from zero.
    releasedFor_ = std::max(seconds, 0.001f);
    fadeTime_ = 0;
}

void BladeTrail::LateUpdate() {
    if (released()) {
        fadeTime_ += Time::deltaTime;
    } else {
        Follow();
    }
    Draw();
}

// Lays dots from the last one to where the object is now, `spacing` apart, so a quick
// stroke still leaves an unbroken line; the oldest fall off the tail.
void BladeTrail::Follow() {
    const Vec2 here = transform()->position().xy();
    if (points_.empty()) {
        points_.push_back({here, Time::time});
    } else {
        const Vec2 last = points_.back().at;
        const float gap = (here - last).Length();
        // A gap of 0.5 at spacing 0.12 gives 4 steps of 0.125, the last exactly at the object. A
        // gap under one spacing adds nothing and is measured again from the same point next frame,
        // so slow movement adds up.
        const int steps = std::min(static_cast<int>(gap / spacing), maxDots);
        for (int k = 1; k <= steps; ++k) {
            points_.push_back({last + (here - last) * (static_cast<float>(k) / static_cast<float>(steps)), Time::time});
        }
    }
    while (points_.size() > 1 && Time::time - points_.front().born > life) points_.erase(points_.begin());
    if (points_.size() > static_cast<size_t>(maxDots)) {
        points_.erase(points_.begin(), points_.end() - maxDots);
    }
}

void BladeTrail::Draw() {
    Runtime* rt = gameObject()->runtime();
    while (dots_.size() < points_.size()) {
        GameObject* obj = rt->CreateObject("trailDot", transform());
        auto* sprite = obj->AddComponent<SpriteRenderer>();
        sprite->SetSprite(Sprite(spriteKey, {64, 64}));
        sprite->SetSortingOrder(sortingOrder);
        dots_.emplace_back(sprite);
    }
    const float fade = released() ? std::max(0.0f, 1.0f - fadeTime_ / releasedFor_) : 1.0f;
    const size_t count = points_.size();
    // The dots hang from the trail: a world point reaches the trail's own space through one
    // map worked out once a frame, rather than a walk up every parent for each dot. A dot
    // lies at the trail's own depth.
    const Transform::WorldToLocal toTrail = transform()->WorldToLocalMap();
    // Once released the streak keeps its shape: while the trail stays where it is, only the
    // colours change.
    const bool place = !released() || !placedReleased_ || !(toTrail == placedWith_);
    placedReleased_ = released();
    placedWith_ = toTrail;
    for (size_t i = 0; i < dots_.size(); ++i) {
        SpriteRenderer* dot = dots_[i].Get();
        if (dot == nullptr) continue;
        if (i >= count) {
            dot->SetAlpha(0);
            continue;
        }
        // 0 at the tail, 1 at the head.
        const float t = count > 1 ? static_cast<float>(i) / static_cast<float>(count - 1) : 1.0f;
        if (place) {
            const float size = tailSize + (headSize - tailSize) * t;
            Transform* tr = dot->transform();
            const Vec3 at = toTrail.Apply({points_[i].at.x, points_[i].at.y, 0});
            tr->SetLocalPosition({at.x, at.y, 0});
            // The dot art is 0.64 units across at scale 1.
            tr->SetLocalScale({size / 0.64f, size / 0.64f, 1});
        }
        dot->SetColor({color.r, color.g, color.b, color.a * fade * (0.35f + 0.65f * t)});
    }
}

}  // namespace mi
