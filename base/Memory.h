#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

namespace quillarbor::base {

// Hands the heap's free pages back to the system. After a large copy has been read, built and
// stored, the allocator would otherwise keep hundreds of megabytes it no longer uses. Costs a
// few milliseconds on a large heap: call it after large work only.
void releaseFreeMemory();

// For a long-running program, before its threads start: a block of a megabyte or more (a
// copy's bytes, an image's decoded strips) is mapped on its own and unmapped when freed, and
// free space at the top of a heap beyond a quarter of a megabyte goes back at once. The
// allocator otherwise raises both limits after the first large block is freed, and each
// thread's heap then keeps up to tens of megabytes that releaseFreeMemory() cannot reach:
// after a series of image copies the process stayed ninety megabytes larger for good. The
// threads also share four heaps instead of one each, up to eight per core: every worker that
// ever decoded or rendered an image (libvips's, the renderer's, Qt's pools) kept a heap of its
// own with a megabyte or two in use or stranded, forty megabytes after a 5K picture's editor
// had closed, which trimming cannot give back. Large blocks are mapped on their own, so the
// threads seldom wait for each other's heap.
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

// Where one shared object loaded in the process lies, from its lowest segment to the end of
// its highest.
struct LoadedSpan {
    std::uintptr_t start = 0;
    std::uintptr_t end = 0;
    friend bool operator==(const LoadedSpan&, const LoadedSpan&) = default;
};

// The shared objects loaded in the process now, the program itself among them; those whose
// code is relocated in memory (text relocations, rare) are left out, as their code pages are
// not the file's.
std::vector<LoadedSpan> loadedObjectSpans();

// The addresses, in order, of the pages of the read-only file mappings inside `spans` that are
// in the process's memory now as the file's (not changed in memory). Reads /proc/self/maps and
// /proc/self/pagemap, a millisecond or two.
std::vector<std::uintptr_t> residentFilePages(std::span<const LoadedSpan> spans);

// Takes out of the process's memory the pages of the read-only file mappings inside `spans`
// (libraries' code and constant data) that hold what the file holds and are not among `kept`
// (in order, as residentFilePages gives them): a later read maps them again from the system's
// file cache, as at their first use. A page changed in memory (a library's relocated data,
// made read-only after) stays. The caller keeps the mappings in `spans` in place meanwhile.
// Call it off the main thread. The bytes taken out.
std::size_t releaseFilePagesSince(std::span<const std::uintptr_t> kept, std::span<const LoadedSpan> spans);

// releaseFilePagesSince over every library loaded in the process and the program itself,
// holding each library loaded while it works, so that none is unloaded under it.
std::size_t releaseLibraryPagesSince(std::span<const std::uintptr_t> kept);

} // namespace quillarbor::base
