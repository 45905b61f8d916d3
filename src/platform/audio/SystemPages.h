#pragma once
// An allocator that takes memory straight from the system's pages and gives it straight
// back, for the synthesizer's working buffers: a track lives only while its sound is made,
// and its megabytes must leave the process the moment it is gone. From the heap they would
// stay with the process after they are freed (and raise the size of block the heap keeps
// for itself from then on).
//
//   std::vector<float, SystemPages<float>> buffer(frames * 2);

#include <sys/mman.h>

#include <cstddef>
#include <new>

namespace mi::synth {

template <class T>
struct SystemPages {
    using value_type = T;

    SystemPages() = default;
    template <class U>
    SystemPages(const SystemPages<U>&) {}

    T* allocate(size_t n) {
        if (n == 0) n = 1;
        if (n > static_cast<size_t>(-1) / sizeof(T)) throw std::bad_alloc();
        void* p = mmap(nullptr, n * sizeof(T), PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
        if (p == MAP_FAILED) throw std::bad_alloc();
        return static_cast<T*>(p);
    }
    void deallocate(T* p, size_t n) { munmap(p, (n == 0 ? 1 : n) * sizeof(T)); }

    template <class U>
    friend bool operator==(const SystemPages&, const SystemPages<U>&) {
        return true;
    }
};

}  // namespace mi::synth
