#pragma once
// Turns amounts into the short texts the player reads: "998", "1.23 K", "22.5 m", "3 GnA".

#include <string>

#include "numbers/EndlessFloat.h"

namespace mi {

struct LargeNumber {
    static std::string ToString(const EndlessFloat& rawNumber);
    static std::string ToString(double rawNumber);
};

}  // namespace mi
