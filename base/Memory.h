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
// after a series of image copies the process stayed ninety megabytes larger for good.
void keepLargeBlocksReturnable();

// Once a launch has settled, from a thread other than the main one: hands the heap's free pages
// back, and unmaps from this process the pages of the program and of every library loaded that
// were only read from their files (their code and constant data), most of which the launch
// touched once and idle never touches again. The pages stay in the system's file cache, shared
// with whatever else maps them; the next use maps each one back in a minor fault, as the first
// use did. Pages written since loading (relocated data, and code patched at load) are kept.
// Returns how many bytes of mappings it let go.
std::size_t releaseLaunchPages();

// Once a launch has settled: asks the system to take back the pages of the font files this
// process has mapped (drawing the first cards reads a large font's tables, a couple of
// megabytes for one with Chinese, Japanese and Korean glyphs, and idle draws no text). It is
// a hint that never changes what a mapping holds: a page read again is read back from the
// file, and a range unmapped and reused meanwhile keeps its contents. Pages that another
// process maps too are left alone. Without the kernel's support (before Linux 5.4) it does
// nothing. Returns how many bytes of mappings it asked for.
std::size_t releaseFontFilePages();

// Has the system give every page of the writable mapping at `start` its memory now, as a
// first write would, without changing what the pages hold: a thread that writes there later
// takes no page fault. Works from the end back to the start, so that a thread writing from
// the start meanwhile shares the work instead of waiting on the same pages. Without the
// kernel's support (before Linux 5.14) it does nothing.
void populateForWriting(void* start, std::size_t length);

} // namespace quillarbor::base
