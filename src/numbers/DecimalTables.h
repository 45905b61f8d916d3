#pragma once
// Lookups that stand in for the two library calls every big-number result needs: the
// decimal exponent (log10f of the magnitude, truncated toward zero) and the power of ten
// (powf(10, k)). Both tables are filled from those very functions when first used, so a
// lookup gives bit for bit what the call would have; tests/numbers checks that over the
// float ranges the game reaches.

#include <bit>
#include <cstdint>

namespace mi::decimal {

// Every float exponent log10f can yield after truncation: subnormals reach -44, FLT_MAX 38.
inline constexpr int kMinPow = -45;
inline constexpr int kMaxPow = 38;

struct Binade {
    // trunc(log10f) of the binade's first float; kSlow where the lookup is not trusted.
    int32_t base;
    // First bit pattern in the binade whose exponent is base + 1 (above the binade if none).
    uint32_t stepBits;
};

inline constexpr int32_t kSlow = INT32_MIN;

struct Tables {
    float pow10[kMaxPow - kMinPow + 1];  // pow10[k - kMinPow] == powf(10.0f, float(k))
    Binade binade[256];                  // indexed by the biased binary exponent
};

Tables Build();

// Built on first use (a few thousand log10f calls), so amounts made by static initialisers
// elsewhere are safe; inline so the hot paths pay one predictable check, not a call.
inline const Tables& Get() {
    static const Tables tables = Build();
    return tables;
}

// The slow, literal forms the tables are built from, kept for the cases the tables skip.
int LiteralTruncLog10(float magnitude);
float LiteralPowerOfTen(int k);
// powf as the C library computes it at run time, never folded or rewritten by the compiler.
float Powf(float base, float exponent);

// (int)log10f(magnitude) for a finite magnitude > 0.
inline int TruncLog10(float magnitude) {
    const uint32_t bits = std::bit_cast<uint32_t>(magnitude);
    const Binade b = Get().binade[bits >> 23];
    if (b.base == kSlow) return LiteralTruncLog10(magnitude);  // subnormals
    return b.base + static_cast<int>(bits >= b.stepBits);
}

// powf(10.0f, float(k)) for k in [kMinPow, kMaxPow].
inline float PowerOfTen(int k) { return Get().pow10[k - kMinPow]; }

}  // namespace mi::decimal
