#pragma once

#include <cstddef>

namespace quillarbor::base {

// Hands the heap's free pages back to the system. After a large copy has been read, built and
// stored, the allocator would otherwise keep hundreds of megabytes it no longer uses. Costs a
// few milliseconds on a large heap: call it after large work only.
void releaseFreeMemory();

// For a long-running program, before its threads start: a block of a megabyte or more (a
// copy's bytes, an image's decoded strips) is mapped on its own and unmapped when freed, and
// free space at the top of a thread's heap beyond two megabytes goes back at once. The
// allocator otherwise raises both limits after the first large block is freed, and each
// thread's heap then keeps up to tens of megabytes that releaseFreeMemory() cannot reach:
// after a series of image copies the process stayed ninety megabytes larger for good. The
// threads also share four heaps instead of one each, up to eight per core: every worker that
// ever decoded or rendered an image (libvips's, the renderer's, Qt's pools) kept a heap of its
// own with a megabyte or two in use or stranded, forty megabytes after a 5K picture's editor
// had closed, which trimming cannot give back. Large blocks are mapped on their own, so the
// threads seldom wait for each other's heap.
void keepLargeBlocksReturnable();

// Has the system give every page of the writable mapping at `start` its memory now, as a
// first write would, without changing what the pages hold: a thread that writes there later
// takes no page fault. Works from the end back to the start, so that a thread writing from
// the start meanwhile shares the work instead of waiting on the same pages. Without the
// kernel's support (before Linux 5.14) it does nothing.
void populateForWriting(void* start, std::size_t length);

} // namespace quillarbor::base
