#pragma once
// Easing curves by the names the game uses. A tween that names none eases with OutQuad,
// which is what every untuned animation in the game looks like.

#include <array>
#include <optional>
#include <string_view>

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

// Every curve's name, in the order of the enum, for the data files that name a curve.
inline constexpr std::array<std::string_view, 19> kEaseNames = {
    "Linear",   "InQuad",   "OutQuad",   "InOutQuad",   "InCubic",   "OutCubic",   "InOutCubic",
    "InSine",   "OutSine",  "InOutSine", "InBack",      "OutBack",   "InOutBack",  "InBounce",
    "OutBounce", "InOutBounce", "InElastic", "OutElastic", "InOutElastic",
};
// The curve of that name ("OutBack"), if there is one.
std::optional<Ease> EaseNamed(std::string_view name);

}  // namespace mi
