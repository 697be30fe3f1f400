#include "base/Memory.h"

#include <malloc.h>

namespace quillarbor::base {

void releaseFreeMemory()
{
    ::malloc_trim(0);
}

} // namespace quillarbor::base
