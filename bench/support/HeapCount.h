#pragma once
// Counts every heap allocation of the process: a benchmark linked with HeapCount.cpp has the
// global operator new replaced, so the count is exact (the standard library's included).

namespace bench {

// Allocations since the process started.
long HeapAllocations();

}  // namespace bench
