#include "base/Memory.h"

#include <malloc.h>

namespace quillarbor::base {

void releaseFreeMemory()
{
    ::malloc_trim(0);
}

void keepLargeBlocksReturnable()
{
    constexpr int mappedFromBytes = 1024 * 1024;
    constexpr int keptOnTopBytes = 2 * 1024 * 1024;
    // Setting either also turns off the allocator's raising of both.
    ::mallopt(M_MMAP_THRESHOLD, mappedFromBytes);
    ::mallopt(M_TRIM_THRESHOLD, keptOnTopBytes);
}

} // namespace quillarbor::base
