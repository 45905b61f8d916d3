/*
 * Refills one reused vector with the current touch positions on each update; a zero time scale
 * returns early, keeping the previous points.
 */
#include "board/TouchElement.h"

#include "platform/engine/Time.h"
#include "platform/input/Input.h"

namespace mi {

void TouchElement::Update() {
    if (Time::timeScale == 0) return;
    points_.clear();
    const int count = Input::touchCount();
    for (int i = 0; i < count; ++i) points_.push_back(Input::GetTouch(i).position);
    ToRaycast(points_);
}

void TouchElement::ToRaycast(const std::vector<Vec2>& /*inputPoints*/) {}

}  // namespace mi
