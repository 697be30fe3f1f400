#include "base/Memory.h"

#include <malloc.h>
#include <sys/mman.h>
#include <unistd.h>

#include <cstdint>

namespace quillarbor::base {

void releaseFreeMemory()
{
    ::malloc_trim(0);
}

void keepLargeBlocksReturnable()
{
    constexpr int mappedFromBytes = 1024 * 1024;
    constexpr int keptOnTopBytes = 2 * 1024 * 1024;
    constexpr int threadHeaps = 4;
    // Setting either also turns off the allocator's raising of both.
    ::mallopt(M_MMAP_THRESHOLD, mappedFromBytes);
    ::mallopt(M_TRIM_THRESHOLD, keptOnTopBytes);
    ::mallopt(M_ARENA_MAX, threadHeaps);
}

void populateForWriting(void* start, std::size_t length)
{
#ifndef MADV_POPULATE_WRITE
    constexpr int MADV_POPULATE_WRITE = 23;
#endif
    if (start == nullptr || length == 0) {
        return;
    }
    const auto page = static_cast<std::uintptr_t>(::sysconf(_SC_PAGESIZE));
    const auto first = reinterpret_cast<std::uintptr_t>(start) / page * page;
    const std::uintptr_t end = reinterpret_cast<std::uintptr_t>(start) + length;
    constexpr std::uintptr_t chunk = 1024 * 1024;
    for (std::uintptr_t high = end; high > first;) {
        const std::uintptr_t low = high - first > chunk ? (high - chunk) / page * page : first;
        if (::madvise(reinterpret_cast<void*>(low), high - low, MADV_POPULATE_WRITE) != 0) {
            return; // an older kernel, or the mapping is gone: the writer faults as before
        }
        high = low;
    }
}

} // namespace quillarbor::base
