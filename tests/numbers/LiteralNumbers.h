#pragma once
// The big number and its text written out step by step with a log10f and a powf for every
// result, exactly as the rules read. The tests hold the real implementation, which replaces
// those calls by start-up tables, to these results bit for bit.

#include <cstdint>
#include <string>

#include "numbers/EndlessFloat.h"

namespace mi::literal {

struct Number {
    float value = 0.0f;
    int32_t log = 0;
};

Number FromFloat(float x);
Number FromFloat(float x, int pow);
Number Mul(Number l, Number r);
Number MulF(Number l, float f);
Number Add(Number l, Number r);
Number Sub(Number l, Number r);
Number Pow(float a, int b);
std::string ToString(Number n);

inline Number Of(const EndlessFloat& e) { return {e.value, e.log}; }
inline EndlessFloat ToEndless(Number n) { return EndlessFloat::Raw(n.value, n.log); }

}  // namespace mi::literal
