// Speed of the big number and its text against break_infinity.js and swarm-numberformat,
// run by bench/run_numbers.sh. Three modes:
//   bench_numbers inputs FILE                   write the shared input set (JSON)
//   bench_numbers measure FILE                  time our side on it, ns per operation (JSON)
//   bench_numbers table OURS... --peer PEER...  the fastest figure of each side per
//                                               operation, side by side with the ratio
// The peer's figures come from bench/peer/numbers_peer.js on the same input file. Each
// operation loops over the same inputs the peer gets; every result feeds a checksum that is
// printed, so no work can be optimised away; the best of several rounds counts.

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <functional>
#include <iostream>
#include <map>
#include <nlohmann/json.hpp>
#include <random>
#include <string>
#include <vector>

// One operation at a time, as the game does them: no loop of this file is turned into
// vector code that would handle several inputs per instruction.
#pragma GCC optimize("no-tree-vectorize")

#include "numbers/EndlessFloat.h"
#include "numbers/LargeNumber.h"

namespace {

using mi::EndlessFloat;
using nlohmann::json;

constexpr int kCount = 4096;
constexpr int kPowMax = 200;

// Amounts as the game holds them: mantissas in [1, 10), exponents over the whole run of a
// game, the second operand of a pair mostly within the nine-order gap of the first.
json MakeInputs() {
    std::mt19937 rng(42);
    std::uniform_real_distribution<float> mantissa(1.0f, 10.0f);
    std::uniform_int_distribution<int> exponent(0, 290);
    std::uniform_int_distribution<int> gap(-12, 12);
    std::uniform_real_distribution<float> factorLog(-2.0f, 6.0f);
    json pairs = json::array(), closePairs = json::array(), floats = json::array(), amounts = json::array();
    json texts = json::array();
    std::uniform_int_distribution<int> closeGap(-9, 9);
    for (int i = 0; i < kCount; ++i) {
        const int e = exponent(rng);
        pairs.push_back({mantissa(rng), e, mantissa(rng), std::max(0, e + gap(rng))});
        closePairs.push_back({mantissa(rng), e + 9, mantissa(rng), e + 9 + closeGap(rng)});
        floats.push_back(std::pow(10.0f, factorLog(rng)));
        const float v = mantissa(rng);
        const int p = exponent(rng);
        amounts.push_back({v, p});
        // What the game shows, for the same-text peer to match character for character.
        texts.push_back(mi::LargeNumber::ToString(EndlessFloat::Raw(v, p)));
    }
    // Price and income growth factors: a few bases, every level from 0 to 200.
    json warm = json::array(), cold = json::array();
    const float bases[] = {1.07f, 1.15f, 1.25f, 1.5f, 2.0f, 2.5f, 3.0f, 1.1f};
    for (int i = 0; i < kCount; ++i) warm.push_back({bases[i % 8], (i * 7) % (kPowMax + 1)});
    // The same levels with a fresh base every time, for the case nothing can be reused.
    std::uniform_real_distribution<float> base(1.01f, 3.0f);
    for (int i = 0; i < kCount; ++i) cold.push_back({base(rng), (i * 7) % (kPowMax + 1)});
    return {{"pairs", pairs}, {"closePairs", closePairs}, {"floats", floats}, {"amounts", amounts},
            {"texts", texts},  {"pow", warm},             {"powCold", cold}};
}

struct Inputs {
    std::vector<EndlessFloat> left, right, closeLeft, closeRight, amounts;
    std::vector<float> floats;
    std::vector<std::pair<float, int>> pow, powCold;
};

Inputs ReadInputs(const json& j) {
    Inputs in;
    for (const auto& p : j["pairs"]) {
        in.left.push_back(EndlessFloat::Raw(p[0].get<float>(), p[1].get<int>()));
        in.right.push_back(EndlessFloat::Raw(p[2].get<float>(), p[3].get<int>()));
    }
    for (const auto& p : j["closePairs"]) {
        in.closeLeft.push_back(EndlessFloat::Raw(p[0].get<float>(), p[1].get<int>()));
        in.closeRight.push_back(EndlessFloat::Raw(p[2].get<float>(), p[3].get<int>()));
    }
    for (const auto& f : j["floats"]) in.floats.push_back(f.get<float>());
    for (const auto& a : j["amounts"])
        in.amounts.push_back(EndlessFloat::Raw(a[0].get<float>(), a[1].get<int>()));
    for (const auto& p : j["pow"]) in.pow.emplace_back(p[0].get<float>(), p[1].get<int>());
    for (const auto& p : j["powCold"]) in.powCold.emplace_back(p[0].get<float>(), p[1].get<int>());
    return in;
}

uint64_t Mix(const EndlessFloat& n) {
    uint32_t bits;
    std::memcpy(&bits, &n.value, sizeof bits);
    return (uint64_t{bits} << 32) ^ static_cast<uint32_t>(n.log);
}

uint64_t gChecksum = 0;

// ns per operation: one pass is kCount operations; passes repeat for about 20 ms a round
// and the fastest of seven rounds is taken, after a warm-up round.
double Time(const std::function<uint64_t()>& pass) {
    using Clock = std::chrono::steady_clock;
    int passes = 1;
    for (;;) {
        const auto t0 = Clock::now();
        for (int i = 0; i < passes; ++i) gChecksum += pass();
        if (Clock::now() - t0 > std::chrono::milliseconds(20)) break;
        passes *= 2;
    }
    double best = 1e30;
    for (int round = 0; round < 7; ++round) {
        const auto t0 = Clock::now();
        for (int i = 0; i < passes; ++i) gChecksum += pass();
        const double ns = std::chrono::duration<double, std::nano>(Clock::now() - t0).count();
        best = std::min(best, ns / (static_cast<double>(passes) * kCount));
    }
    return best;
}

std::map<std::string, double> RunOurs(const Inputs& in) {
    std::map<std::string, double> r;
    const auto& L = in.left;
    const auto& R = in.right;
    r["add"] = Time([&] {
        uint64_t s = 0;
        for (int i = 0; i < kCount; ++i) s += Mix(L[i] + R[i]);
        return s;
    });
    r["sub"] = Time([&] {
        uint64_t s = 0;
        for (int i = 0; i < kCount; ++i) s += Mix(L[i] - R[i]);
        return s;
    });
    const EndlessFloat* CL = in.closeLeft.data();
    const EndlessFloat* CR = in.closeRight.data();
    r["addClose"] = Time([&] {
        uint64_t s = 0;
        for (int i = 0; i < kCount; ++i) s += Mix(CL[i] + CR[i]);
        return s;
    });
    r["subClose"] = Time([&] {
        uint64_t s = 0;
        for (int i = 0; i < kCount; ++i) s += Mix(CL[i] - CR[i]);
        return s;
    });
    r["mul"] = Time([&] {
        uint64_t s = 0;
        for (int i = 0; i < kCount; ++i) s += Mix(L[i] * R[i]);
        return s;
    });
    r["mulf"] = Time([&] {
        uint64_t s = 0;
        for (int i = 0; i < kCount; ++i) s += Mix(L[i] * in.floats[i]);
        return s;
    });
    r["lt"] = Time([&] {
        uint64_t s = 0;
        for (int i = 0; i < kCount; ++i) s += static_cast<uint64_t>(L[i] < R[i]);
        return s;
    });
    r["ge"] = Time([&] {
        uint64_t s = 0;
        for (int i = 0; i < kCount; ++i) s += static_cast<uint64_t>(L[i] >= R[i]);
        return s;
    });
    r["gef"] = Time([&] {
        uint64_t s = 0;
        for (int i = 0; i < kCount; ++i) s += static_cast<uint64_t>(L[i] >= in.floats[i]);
        return s;
    });
    r["pow"] = Time([&] {
        uint64_t s = 0;
        for (const auto& [a, b] : in.pow) s += Mix(EndlessFloat::Pow(a, b));
        return s;
    });
    r["powCold"] = Time([&] {
        uint64_t s = 0;
        for (const auto& [a, b] : in.powCold) s += Mix(EndlessFloat::Pow(a, b));
        return s;
    });
    r["text"] = Time([&] {
        uint64_t s = 0;
        for (const auto& n : in.amounts) {
            const std::string t = mi::LargeNumber::ToString(n);
            s += t.size() + static_cast<unsigned char>(t.back());
        }
        return s;
    });
    return r;
}

struct Row {
    const char* key;
    const char* label;
    const char* peerKey;
    double goal;
};

void PrintTable(const std::map<std::string, double>& ours, const std::map<std::string, double>& peer,
                const json& info) {
    const Row rows[] = {
        {"add", "add", "add", 5},
        {"sub", "subtract", "sub", 5},
        {"addClose", "add, exponents within 9", "addClose", 5},
        {"subClose", "subtract, exponents within 9", "subClose", 5},
        {"mul", "multiply (value x value)", "mul", 5},
        {"mulf", "multiply (value x float)", "mulf", 5},
        {"lt", "compare < (value, value)", "lt", 5},
        {"ge", "compare >= (value, value)", "gte", 5},
        {"gef", "compare >= (value, float)", "gtef", 5},
        {"powCold", "Pow(a, b), fresh base each call", "powCold", 2},
        {"pow", "Pow, 8 bases reused vs memoised peer", "powMemo", 2},
        // The headline text row: the same text by a formatter with whole-number steps; the
        // one through String() of doubles spends half its time there (reference only).
        {"text", "ToString vs the same text in JS", "leanText", 3},
        {"text", "ToString vs same text via String()", "sameText", 0},
        {"text", "ToString vs Decimal.toString", "text", 0},
        {"text", "ToString vs formatShort", "swarm", 0},
    };
    std::printf("%-38s %12s %12s %8s %6s\n", "operation", "ours ns/op", "peer ns/op", "ratio", "goal");
    for (const auto& row : rows) {
        const double mine = ours.at(row.key);
        if (!peer.count(row.peerKey)) {
            std::printf("%-38s %12.2f %12s\n", row.label, mine, "-");
            continue;
        }
        const double theirs = peer.at(row.peerKey);
        const double ratio = theirs / mine;
        if (row.goal <= 0) {
            std::printf("%-38s %12.2f %12.2f %7.1fx %6s\n", row.label, mine, theirs, ratio, "ref");
            continue;
        }
        std::printf("%-38s %12.2f %12.2f %7.1fx %5.0fx%s\n", row.label, mine, theirs, ratio, row.goal,
                    ratio >= row.goal ? "" : "  (below goal)");
    }
    const json versions = info.value("versions", json::object());
    std::printf("peer: break_infinity.js %s, swarm-numberformat %s, node %s\n",
                versions.value("breakInfinity", "?").c_str(), versions.value("swarm", "?").c_str(),
                versions.value("node", "?").c_str());
}

std::map<std::string, double> Fastest(const std::vector<std::string>& files, json* info) {
    std::map<std::string, double> best;
    for (const auto& file : files) {
        const json j = json::parse(std::ifstream(file));
        for (const auto& [key, v] : j.items()) {
            if (v.is_number()) {
                const double ns = v.get<double>();
                if (!best.count(key) || ns < best[key]) best[key] = ns;
            } else if (info) {
                (*info)[key] = v;
            }
        }
    }
    return best;
}

}  // namespace

int main(int argc, char** argv) {
    const std::string mode = argc > 1 ? argv[1] : "";
    if (mode == "inputs" && argc == 3) {
        std::ofstream(argv[2]) << MakeInputs().dump() << '\n';
        return 0;
    }
    if (mode == "measure" && argc == 3) {
        const Inputs in = ReadInputs(json::parse(std::ifstream(argv[2])));
        json out(RunOurs(in));
        out["checksum"] = std::to_string(gChecksum);
        std::cout << out.dump() << '\n';
        return 0;
    }
    if (mode == "table") {
        std::vector<std::string> ours, peers;
        bool peer = false;
        for (int i = 2; i < argc; ++i) {
            const std::string arg = argv[i];
            if (arg == "--peer") {
                peer = true;
            } else {
                (peer ? peers : ours).push_back(arg);
            }
        }
        json info = json::object();
        const auto mine = Fastest(ours, nullptr);
        const auto theirs = Fastest(peers, &info);
        PrintTable(mine, theirs, info);
        return 0;
    }
    std::fprintf(stderr, "usage: %s inputs FILE | measure FILE | table OURS... --peer PEER...\n", argv[0]);
    return 2;
}
