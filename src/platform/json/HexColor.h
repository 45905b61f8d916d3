#pragma once
// Colours as the data files write them.

#include <optional>
#include <string_view>

#include "platform/engine/Math.h"

namespace mi {

// "#RRGGBB" or "#RRGGBBAA" (either case); nullopt for anything else.
std::optional<Color> ParseHexColor(std::string_view text);

}  // namespace mi
