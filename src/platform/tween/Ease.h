#pragma once
// Easing curves by the names the game uses. A tween that names none eases with OutQuad,
// which is what every untuned animation in the game looks like.

namespace mi {

enum class Ease {
    Linear,
    InQuad, OutQuad, InOutQuad,
    InCubic, OutCubic, InOutCubic,
    InSine, OutSine, InOutSine,
    InBack, OutBack, InOutBack,
    InBounce, OutBounce, InOutBounce,
    InElastic, OutElastic, InOutElastic,
};

inline constexpr Ease kDefaultEase = Ease::OutQuad;

// Eased progress for a linear progress t in [0, 1] (clamped). Exactly 0 at 0 and 1 at 1;
// the Back and Elastic curves leave [0, 1] in between.
float EvaluateEase(Ease ease, float t);

const char* EaseName(Ease ease);

}  // namespace mi
