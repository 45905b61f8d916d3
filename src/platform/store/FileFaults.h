#pragma once
// The system calls the durable write is made of, with a seam for tests. A build with
// MI_FILE_FAULTS (the fault-injection test suite compiles the store that way) can make the
// k-th write, fsync, rename or folder fsync fail with a chosen errno; every other build calls
// the system directly and this header costs nothing.

#include <stdio.h>
#include <sys/types.h>
#include <unistd.h>

#include <cerrno>

namespace mi::store::faults {

enum class Op { Write, Fsync, Rename, SyncFolder };

#ifdef MI_FILE_FAULTS
// The errno to fail this call with, or 0 to let it through (FileFaults.cpp).
int Injected(Op op);
// From now on the k-th call (1-based) of `op` fails with `error`; k = 0 injects nothing.
void Arm(Op op, int k, int error);
// Calls of `op` since the last Arm.
int Calls(Op op);
#else
inline int Injected(Op) { return 0; }
#endif

inline ssize_t Write(int fd, const void* data, size_t size) {
    if (const int e = Injected(Op::Write)) {
        errno = e;
        return -1;
    }
    return ::write(fd, data, size);
}

inline int Fsync(int fd) {
    if (const int e = Injected(Op::Fsync)) {
        errno = e;
        return -1;
    }
    return ::fsync(fd);
}

inline int Rename(const char* from, const char* to) {
    if (const int e = Injected(Op::Rename)) {
        errno = e;
        return -1;
    }
    return ::rename(from, to);
}

inline int SyncFolder(int fd) {
    if (const int e = Injected(Op::SyncFolder)) {
        errno = e;
        return -1;
    }
    return ::fsync(fd);
}

}  // namespace mi::store::faults
