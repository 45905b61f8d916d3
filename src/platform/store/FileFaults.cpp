/*
 * Counts calls per operation and picks the one that fails; without MI_FILE_FAULTS it compiles to
 * nothing.
 */
#include "platform/store/FileFaults.h"

#ifdef MI_FILE_FAULTS

#include <array>

namespace mi::store::faults {
namespace {

struct Plan {
    int fireAt = 0;  // 1-based call to fail; 0: none
    int error = 0;
    int calls = 0;
};

std::array<Plan, 4>& Plans() {
    static std::array<Plan, 4> plans;
    return plans;
}

Plan& PlanOf(Op op) { return Plans()[static_cast<size_t>(op)]; }

}  // namespace

int Injected(Op op) {
    Plan& plan = PlanOf(op);
    ++plan.calls;
    // Fires once: with fireAt 2, calls 1 and 3 pass. Counting starts at 1, so 0 never matches.
    return plan.calls == plan.fireAt ? plan.error : 0;
}

void Arm(Op op, int k, int error) { PlanOf(op) = Plan{k, error, 0}; }

int Calls(Op op) { return PlanOf(op).calls; }

}  // namespace mi::store::faults

#endif
