#include "HeapCount.h"

#include <stdlib.h>

#include <atomic>
#include <cstddef>
#include <cstdio>
#include <cstring>
#include <new>

namespace {
std::atomic<long> g_allocations{0};
std::atomic<bool> g_trap{false};
thread_local long t_allocations = 0;

bool TraceOnly() {
    const char* v = std::getenv("MI_BENCH_TRAP");
    return v != nullptr && std::strcmp(v, "trace") == 0;
}

void Count() {
    g_allocations.fetch_add(1, std::memory_order_relaxed);
    ++t_allocations;
    if (!g_trap.load(std::memory_order_relaxed)) return;
    bench::TrappedAllocation();
    if (TraceOnly()) return;
    std::fputs("heap allocation while trapped\n", stderr);
    std::abort();
}
}  // namespace

namespace bench {
// Out of line and doing nothing, so a debugger can stop at every trapped allocation and
// print its stack (MI_BENCH_TRAP=trace: "break bench::TrappedAllocation", "bt", "continue").
[[gnu::noinline]] void TrappedAllocation() { asm volatile(""); }
}  // namespace bench

namespace bench {
long HeapAllocations() { return g_allocations.load(std::memory_order_relaxed); }
long ThreadHeapAllocations() { return t_allocations; }
void TrapAllocations(bool on) { g_trap.store(on, std::memory_order_relaxed); }
bool TrapRequested() {
    const char* v = std::getenv("MI_BENCH_TRAP");
    return v != nullptr && (std::strcmp(v, "1") == 0 || TraceOnly());
}
}  // namespace bench

// GCC cannot see that these replace the global pair and warns about free on memory from
// operator new.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void* operator new(std::size_t size) {
    Count();
    if (void* p = std::malloc(size == 0 ? 1 : size)) return p;
    throw std::bad_alloc();
}
void* operator new[](std::size_t size) { return operator new(size); }
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
    Count();
    return std::malloc(size == 0 ? 1 : size);
}
void* operator new[](std::size_t size, const std::nothrow_t& tag) noexcept { return operator new(size, tag); }
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
#pragma GCC diagnostic pop
