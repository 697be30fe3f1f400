#pragma once

namespace quillarbor::base {

// Hands the heap's free pages back to the system. After a large copy has been read, built and
// stored, the allocator would otherwise keep hundreds of megabytes it no longer uses. Costs a
// few milliseconds on a large heap: call it after large work only.
void releaseFreeMemory();

} // namespace quillarbor::base
