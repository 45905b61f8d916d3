#pragma once
// Names a data file may use in place of a value: the window files write "gold" for a colour
// and "gap" for a spacing, and the style file says what they are.

#include <optional>
#include <string_view>

#include "platform/engine/Math.h"

namespace mi {

class NameResolver {
public:
    virtual ~NameResolver() = default;
    virtual std::optional<Color> ColorNamed(std::string_view name) const = 0;
    virtual std::optional<float> NumberNamed(std::string_view name) const = 0;
};

}  // namespace mi
