#pragma once
// Counts every heap allocation of the process: a benchmark linked with HeapCount.cpp has the
// global operator new replaced, so the count is exact (the standard library's included).

namespace bench {

// Allocations since the process started.
long HeapAllocations();
// Those the calling thread made: a figure no other thread (the art drawn beside the first
// frames, the audio device opening) can add to.
long ThreadHeapAllocations();

// While on, the next allocation aborts the process, so a debugger shows where a frame that
// should allocate nothing did (the benchmarks turn it on under MI_BENCH_TRAP=1). Under
// MI_BENCH_TRAP=trace it only calls TrappedAllocation, for a debugger's breakpoint there.
void TrapAllocations(bool on);
bool TrapRequested();
void TrappedAllocation();

}  // namespace bench
