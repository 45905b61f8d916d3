#include "platform/tween/Ease.h"

// tweeny's headers use uint16_t without including <cstdint>.
#include <cstdint>
#include <tweeny/tweeny.h>

namespace mi {
namespace {

// A template because each tweeny curve is an object of its own type, with no common base to pass
// instead.
template <class Curve>
float Run(const Curve& curve, float t) {
    // Running from 0 to 1 makes the result a fraction of the way that a caller can scale to its
    // own range: InQuad at 0.5 gives 0.25, which on a move from 10 to 20 is 12.5.
    return curve.run(t, 0.0f, 1.0f);
}

}  // namespace

// Progress outside the range is clamped, so -0.5 gives 0 and 1.7 gives 1. Between the ends the
// result may leave 0 to 1, since the Back and Elastic curves overshoot; code that uses it as an
// index or a colour must allow for that.
float EvaluateEase(Ease ease, float t) {
    // The curves are only nearly exact at their ends in float; a finished tween must sit
    // exactly on its end value, so the ends are pinned.
    if (!(t > 0.0f)) return 0.0f;  // also catches NaN
    if (t >= 1.0f) return 1.0f;
    using E = tweeny::easing;
    switch (ease) {
        case Ease::Linear: return Run(E::linear, t);
        case Ease::InQuad: return Run(E::quadraticIn, t);
        case Ease::OutQuad: return Run(E::quadraticOut, t);
        case Ease::InOutQuad: return Run(E::quadraticInOut, t);
        case Ease::InCubic: return Run(E::cubicIn, t);
        case Ease::OutCubic: return Run(E::cubicOut, t);
        case Ease::InOutCubic: return Run(E::cubicInOut, t);
        case Ease::InSine: return Run(E::sinusoidalIn, t);
        case Ease::OutSine: return Run(E::sinusoidalOut, t);
        case Ease::InOutSine: return Run(E::sinusoidalInOut, t);
        case Ease::InBack: return Run(E::backIn, t);
        case Ease::OutBack: return Run(E::backOut, t);
        case Ease::InOutBack: return Run(E::backInOut, t);
        case Ease::InBounce: return Run(E::bounceIn, t);
        case Ease::OutBounce: return Run(E::bounceOut, t);
        case Ease::InOutBounce: return Run(E::bounceInOut, t);
        case Ease::InElastic: return Run(E::elasticIn, t);
        case Ease::OutElastic: return Run(E::elasticOut, t);
        case Ease::InOutElastic: return Run(E::elasticInOut, t);
    }
    // Reached only by a value without a case above, which then moves linearly.
    return t;
}

std::optional<Ease> EaseNamed(std::string_view name) {
    for (size_t i = 0; i < kEaseNames.size(); ++i) {
        if (kEaseNames[i] == name) return static_cast<Ease>(i);
    }
    return std::nullopt;
}

const char* EaseName(Ease ease) {
    const auto i = static_cast<size_t>(ease);
    return i < kEaseNames.size() ? kEaseNames[i].data() : "?";
}

}  // namespace mi
