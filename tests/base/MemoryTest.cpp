#include "base/Memory.h"

#include <fcntl.h>
#include <link.h>
#include <linux/magic.h>
#include <malloc.h>
#include <stdlib.h>
#include <sys/mman.h>
#include <sys/vfs.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <barrier>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

namespace quillarbor::base {
namespace {

// How many of the pages of [start, start + length) are in memory.
std::size_t residentPages(void* start, std::size_t length)
{
    const auto page = static_cast<std::size_t>(::sysconf(_SC_PAGESIZE));
    std::vector<unsigned char> flags((length + page - 1) / page);
    if (::mincore(start, length, flags.data()) != 0) {
        return 0;
    }
    std::size_t resident = 0;
    for (unsigned char flag : flags) {
        resident += flag & 1;
    }
    return resident;
}

// A shared mapping as a display server's image is: fresh pages come one fault at a time until
// populated, and what a writer already put there stays.
TEST(PopulateForWriting, EveryPageIsInMemoryAndWhatWasWrittenStays)
{
    const auto page = static_cast<std::size_t>(::sysconf(_SC_PAGESIZE));
    const int descriptor = ::memfd_create("populate-test", 0);
    ASSERT_GE(descriptor, 0);
    // Not a whole number of pages, nor of the steps the work goes in.
    const std::size_t length = 5 * 1024 * 1024 + 3 * page + 100;
    ASSERT_EQ(::ftruncate(descriptor, static_cast<off_t>(length)), 0);
    void* mapping = ::mmap(nullptr, length, PROT_READ | PROT_WRITE, MAP_SHARED, descriptor, 0);
    ::close(descriptor);
    ASSERT_NE(mapping, MAP_FAILED);
#ifndef MADV_POPULATE_WRITE
    constexpr int MADV_POPULATE_WRITE = 23;
#endif
    if (::madvise(mapping, page, MADV_POPULATE_WRITE) != 0) {
        ::munmap(mapping, length);
        GTEST_SKIP() << "the kernel cannot populate a mapping (Linux 5.14 and later)";
    }
    ASSERT_EQ(::madvise(mapping, page, MADV_REMOVE), 0);
    auto* bytes = static_cast<unsigned char*>(mapping);
    const std::size_t pages = (length + page - 1) / page;
    std::memset(bytes, 0x5a, 100);
    std::memset(bytes + length - 100, 0xa5, 100);
    ASSERT_EQ(residentPages(mapping, length), 2u) << "only the pages written so far";

    populateForWriting(bytes + 10, length - 10);
    EXPECT_EQ(residentPages(mapping, length), pages);
    EXPECT_EQ(bytes[0], 0x5a);
    EXPECT_EQ(bytes[99], 0x5a);
    EXPECT_EQ(bytes[100], 0);
    EXPECT_EQ(bytes[length / 2], 0);
    EXPECT_EQ(bytes[length - 1], 0xa5);

    // Nothing to do, and a range no longer mapped, are no faults.
    populateForWriting(nullptr, length);
    populateForWriting(bytes, 0);
    ::munmap(mapping, length);
    populateForWriting(bytes, length);
}

struct Range {
    std::uintptr_t start = 0;
    std::uintptr_t end = 0;
};

// The segments of this test program that the loader mapped without write access.
std::vector<Range> programReadOnlySegments()
{
    std::vector<Range> ranges;
    ::dl_iterate_phdr(
        [](dl_phdr_info* object, std::size_t, void* found) {
            auto& into = *static_cast<std::vector<Range>*>(found);
            // The program itself comes first.
            if (!into.empty() || (object->dlpi_name != nullptr && object->dlpi_name[0] != 0)) {
                return 1;
            }
            for (ElfW(Half) index = 0; index < object->dlpi_phnum; ++index) {
                const ElfW(Phdr)& header = object->dlpi_phdr[index];
                if (header.p_type == PT_LOAD && (header.p_flags & PF_W) == 0) {
                    into.push_back({ object->dlpi_addr + header.p_vaddr,
                        object->dlpi_addr + header.p_vaddr + header.p_memsz });
                }
            }
            return 1;
        },
        &ranges);
    return ranges;
}

// Kilobytes of the mappings inside `ranges` that this process has in its page tables.
std::size_t residentKilobytes(const std::vector<Range>& ranges)
{
    std::ifstream smaps("/proc/self/smaps");
    std::string line;
    bool inside = false;
    std::size_t kilobytes = 0;
    while (std::getline(smaps, line)) {
        unsigned long start = 0;
        unsigned long end = 0;
        // A mapping's first line; its fields' names are no hexadecimal range.
        if (std::sscanf(line.c_str(), "%lx-%lx ", &start, &end) == 2) {
            inside = false;
            for (const Range& range : ranges) {
                inside = inside || (start < range.end && end > range.start);
            }
        } else if (inside && line.starts_with("Rss:")) {
            kilobytes += std::stoul(line.substr(4));
        }
    }
    return kilobytes;
}

// One byte of each page, wherever it falls: between two constants the address sanitizer
// would see a read of its guard bytes.
__attribute__((no_sanitize_address)) unsigned readEveryPage(const Range& range, std::uintptr_t page)
{
    unsigned sum = 0;
    for (std::uintptr_t at = range.start; at < range.end; at += page) {
        sum += *reinterpret_cast<const volatile unsigned char*>(at);
    }
    return sum;
}

// Written at run time: the loader's relocations, and the program's own writes.
const char* const relocatedNames[] = { "first", "second", "third" };
int writtenAtRunTime = 1;

TEST(ReleaseLaunchPages, LetsGoOfPagesOnlyReadAndKeepsEveryPageWritten)
{
    const std::vector<Range> segments = programReadOnlySegments();
    ASSERT_FALSE(segments.empty());
    // As a launch does: every page of the program's code and constants read once.
    const auto page = static_cast<std::uintptr_t>(::sysconf(_SC_PAGESIZE));
    std::size_t bytes = 0;
    unsigned sum = 0;
    for (const Range& range : segments) {
        sum += readEveryPage(range, page);
        bytes += range.end - range.start;
    }
    const std::size_t before = residentKilobytes(segments);
    ASSERT_GE(before, bytes / 1024 * 9 / 10) << sum;
    writtenAtRunTime = 42;
    std::vector<unsigned char> heap(3 * 1024 * 1024, 0x6b);

    EXPECT_GE(releaseLaunchPages(), bytes / 2);

    // What runs from here on maps its pages again; the rest stays out.
    EXPECT_LT(residentKilobytes(segments), before / 2) << "of " << before << " kB";
    volatile int index = 1;
    EXPECT_EQ(std::string_view(relocatedNames[index]), "second");
    EXPECT_EQ(writtenAtRunTime, 42);
    EXPECT_EQ(heap[0], 0x6b);
    EXPECT_EQ(heap[heap.size() - 1], 0x6b);
    EXPECT_EQ(std::count(heap.begin(), heap.end(), 0x6b), static_cast<std::ptrdiff_t>(heap.size()));
    // The code let go of runs again, from the same file.
    std::vector<Range> again = programReadOnlySegments();
    ASSERT_EQ(again.size(), segments.size());
    EXPECT_EQ(again.front().start, segments.front().start);
}

// Whether each page of [start, start + length) is in the process's memory, from
// /proc/self/pagemap.
std::vector<bool> pagesInMemory(const void* start, std::size_t length)
{
    const auto page = static_cast<std::size_t>(::sysconf(_SC_PAGESIZE));
    std::vector<std::uint64_t> entries(length / page);
    const int pagemap = ::open("/proc/self/pagemap", O_RDONLY | O_CLOEXEC);
    const auto bytes = static_cast<ssize_t>(entries.size() * sizeof(std::uint64_t));
    const bool read = pagemap >= 0
        && ::pread(pagemap, entries.data(), entries.size() * sizeof(std::uint64_t),
               static_cast<off_t>(reinterpret_cast<std::uintptr_t>(start) / page * 8))
            == bytes;
    ::close(pagemap);
    std::vector<bool> present;
    for (std::uint64_t entry : entries) {
        present.push_back(read && (entry >> 63) != 0);
    }
    return present;
}

// The pages a library's code brought into memory since a moment go out of it and read as
// before when used again; the pages in memory at that moment stay, as does a page changed in
// memory (relocated data, made read-only after) and every page outside the spans given.
// Mapped from a memory file, as a library is from its own.
TEST(ReleaseFilePagesSince, OnlyUnchangedFilePagesBroughtInSinceGo)
{
    const auto page = static_cast<std::size_t>(::sysconf(_SC_PAGESIZE));
    // Far more than the system maps around a page read (16 by default), so that most pages
    // of each mapping come in only later.
    constexpr std::size_t pages = 256;
    const std::size_t length = pages * page;
    const int descriptor = ::memfd_create("release-pages-test", 0);
    ASSERT_GE(descriptor, 0);
    std::vector<unsigned char> contents(length);
    for (std::size_t index = 0; index < length; ++index) {
        contents[index] = static_cast<unsigned char>(index * 7 + index / page);
    }
    ASSERT_EQ(::write(descriptor, contents.data(), length), static_cast<ssize_t>(length));
    const auto map = [&](int protection) {
        return static_cast<unsigned char*>(::mmap(nullptr, length, protection, MAP_PRIVATE, descriptor, 0));
    };
    unsigned char* code = map(PROT_READ);
    unsigned char* relocated = map(PROT_READ | PROT_WRITE);
    unsigned char* elsewhere = map(PROT_READ);
    ::close(descriptor);
    ASSERT_NE(code, MAP_FAILED);
    ASSERT_NE(relocated, MAP_FAILED);
    ASSERT_NE(elsewhere, MAP_FAILED);
    relocated[3 * page] = 0xee;
    ASSERT_EQ(::mprotect(relocated, length, PROT_READ), 0);
    const auto touch = [&](unsigned char* mapping, std::size_t from, std::size_t to) {
        unsigned sum = 0;
        for (std::size_t index = from; index < to; ++index) {
            sum += mapping[index * page];
        }
        return sum;
    };
    const auto span = [length](const unsigned char* start) {
        const auto address = reinterpret_cast<std::uintptr_t>(start);
        return LoadedSpan { address, address + length };
    };
    const std::vector<LoadedSpan> spans { span(code), span(relocated) };

    // Before: the first pages of each (the system maps a few neighbours with each one read).
    touch(code, 0, 4);
    touch(relocated, 0, 4);
    touch(elsewhere, 0, 4);
    const std::vector<std::uintptr_t> before = residentFilePages(spans);
    const auto wasIn = [&before](const unsigned char* address) {
        return std::ranges::binary_search(before, reinterpret_cast<std::uintptr_t>(address));
    };
    ASSERT_TRUE(std::ranges::is_sorted(before));
    ASSERT_TRUE(wasIn(code));
    ASSERT_FALSE(wasIn(relocated + 3 * page)) << "the changed page is no file page";
    ASSERT_LT(before.size(), pages) << "most pages come since";
    // Since: all of them.
    touch(code, 0, pages);
    touch(relocated, 0, pages);
    touch(elsewhere, 0, pages);

    EXPECT_EQ(releaseFilePagesSince(before, spans), (2 * pages - 1 - before.size()) * page);
    std::vector<bool> codeKept;
    std::vector<bool> relocatedKept;
    for (std::size_t index = 0; index < pages; ++index) {
        codeKept.push_back(wasIn(code + index * page));
        relocatedKept.push_back(index == 3 || wasIn(relocated + index * page));
    }
    EXPECT_EQ(pagesInMemory(code, length), codeKept);
    EXPECT_EQ(pagesInMemory(relocated, length), relocatedKept) << "what was changed in memory stays";
    EXPECT_EQ(pagesInMemory(elsewhere, length), std::vector<bool>(pages, true));
    EXPECT_EQ(std::memcmp(code, contents.data(), length), 0) << "read again from the file";
    EXPECT_EQ(relocated[3 * page], 0xee);
    EXPECT_EQ(std::memcmp(relocated + 4 * page, contents.data() + 4 * page, length - 4 * page), 0);
    EXPECT_EQ(releaseFilePagesSince(before, {}), 0u);
    ::munmap(code, length);
    ::munmap(relocated, length);
    ::munmap(elsewhere, length);
}

// The spans hold this program's code and the C library's.
TEST(LoadedObjectSpans, HoldTheProgramAndItsLibraries)
{
    const std::vector<LoadedSpan> spans = loadedObjectSpans();
    const auto holds = [&spans](const void* address) {
        const auto at = reinterpret_cast<std::uintptr_t>(address);
        return std::ranges::any_of(
            spans, [at](const LoadedSpan& span) { return at >= span.start && at < span.end; });
    };
    EXPECT_TRUE(holds(reinterpret_cast<const void*>(&pagesInMemory)));
    EXPECT_TRUE(holds(reinterpret_cast<const void*>(&::memfd_create)));
}

// Every library's pages given back, this program's code and the C library's among them: they
// read from their files again as the test goes on, and every library stays loaded.
TEST(ReleaseLibraryPagesSince, EveryLibraryStaysLoadedAndRuns)
{
    const std::vector<LoadedSpan> loaded = loadedObjectSpans();
    ASSERT_FALSE(residentFilePages(loaded).empty());
    EXPECT_GT(releaseLibraryPagesSince({}), 0u);
    EXPECT_EQ(loadedObjectSpans(), loaded);
    EXPECT_FALSE(residentFilePages(loaded).empty()) << "read again as the code ran";
}

// The heaps the allocator has made, from its own report.
int allocatorHeaps()
{
    char* text = nullptr;
    std::size_t length = 0;
    std::FILE* report = ::open_memstream(&text, &length);
    if (report == nullptr) {
        return -1;
    }
    ::malloc_info(0, report);
    std::fclose(report);
    int heaps = 0;
    for (const char* at = text; (at = std::strstr(at, "<heap nr=")) != nullptr; ++at) {
        ++heaps;
    }
    std::free(text);
    return heaps;
}

// The heaps a process ends up with once twelve threads have each allocated at the same time,
// with or without the limits set first: counted in a child, as the limit is the whole process's.
int heapsAfterTwelveThreads(bool limited)
{
    const pid_t child = ::fork();
    if (child == 0) {
        if (limited) {
            keepLargeBlocksReturnable();
        }
        constexpr int threads = 12;
        // Every thread holds its block until all have one: no thread can hand its heap on.
        std::barrier together(threads);
        std::vector<std::thread> workers;
        for (int index = 0; index < threads; ++index) {
            workers.emplace_back([&together] {
                void* block = std::malloc(4096);
                together.arrive_and_wait();
                std::free(block);
            });
        }
        for (std::thread& worker : workers) {
            worker.join();
        }
        ::_exit(std::min(allocatorHeaps(), 100));
    }
    int status = 0;
    if (child < 0 || ::waitpid(child, &status, 0) != child || !WIFEXITED(status)) {
        return -1;
    }
    return WEXITSTATUS(status);
}

// Worker threads that once allocated each kept a heap of their own, and with it a megabyte or
// two that trimming could not give back: the long-running program shares a few among them.
TEST(KeepLargeBlocksReturnable, ThreadsShareAFewHeaps)
{
#if defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "the address sanitizer's allocator, not the C library's, serves this build";
#endif
    const int unlimited = heapsAfterTwelveThreads(false);
    const int limited = heapsAfterTwelveThreads(true);
    ASSERT_GT(unlimited, 4) << "the allocator gives busy threads heaps of their own";
    EXPECT_GE(limited, 1);
    EXPECT_LE(limited, 4);
}

// The process's anonymous memory in memory, from its status.
std::int64_t residentAnonymousBytes()
{
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);) {
        if (line.starts_with("RssAnon:")) {
            return std::strtoll(line.c_str() + 8, nullptr, 10) * 1024;
        }
    }
    return -1;
}

// How many kibibytes more of anonymous memory a process keeps once a worker thread has filled
// and emptied a megabyte and a half of blocks below the size mapped on its own, the limits set:
// measured in a child, as the limits are the whole process's. At most 254 * 16; -1 when it
// could not be measured.
int keptKibibytesAfterAWorkersBlocks()
{
    const pid_t child = ::fork();
    if (child == 0) {
        keepLargeBlocksReturnable();
        // The thread's heap is made, and its first pages used, before the reading.
        std::thread([] { std::free(std::malloc(64)); }).join();
        const std::int64_t before = residentAnonymousBytes();
        std::thread([] {
            constexpr std::size_t blockBytes = 48 * 1024;
            std::vector<void*> blocks;
            for (int index = 0; index < 32; ++index) {
                blocks.push_back(std::malloc(blockBytes));
                std::memset(blocks.back(), 1, blockBytes);
            }
            // From the last: each freed block joins the free space at the heap's top.
            for (auto block = blocks.rbegin(); block != blocks.rend(); ++block) {
                std::free(*block);
            }
        }).join();
        ::malloc_trim(0);
        const std::int64_t after = residentAnonymousBytes();
        if (before < 0 || after < 0) {
            ::_exit(255);
        }
        ::_exit(static_cast<int>(std::clamp<std::int64_t>((after - before) / (16 * 1024), 0, 254)));
    }
    int status = 0;
    if (child < 0 || ::waitpid(child, &status, 0) != child || !WIFEXITED(status)
        || WEXITSTATUS(status) == 255) {
        return -1;
    }
    return WEXITSTATUS(status) * 16;
}

// Trimming gives back only the free space at the top of the main heap: a worker's heap kept
// what its last blocks had used at its top, up to the limit set, for good. Two megabytes at
// each of the workers' heaps stayed after a large picture's editor had closed.
TEST(KeepLargeBlocksReturnable, AWorkersHeapGivesBackTheFreeSpaceAtItsTop)
{
#if defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "the address sanitizer's allocator, not the C library's, serves this build";
#endif
    const int kept = keptKibibytesAfterAWorkersBlocks();
    ASSERT_GE(kept, 0) << "the child could not measure its memory";
    EXPECT_LT(kept, 768) << "of the megabyte and a half a worker freed at its heap's top";
}

// A read-only file mapping whose every page has been read, as a font library's is after
// drawing text; unmapped, with its file, when it goes.
class ReadMapping {
public:
    ReadMapping(const std::filesystem::path& file, std::size_t length) : length_(length)
    {
        std::string bytes(length, '\0');
        for (std::size_t i = 0; i < length; ++i) {
            bytes[i] = static_cast<char>((i * 131) % 251);
        }
        std::ofstream(file, std::ios::binary).write(bytes.data(), static_cast<std::streamsize>(length));
        const int descriptor = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
        if (descriptor >= 0) {
            void* mapped = ::mmap(nullptr, length, PROT_READ, MAP_PRIVATE, descriptor, 0);
            ::close(descriptor);
            if (mapped != MAP_FAILED) {
                start_ = static_cast<const unsigned char*>(mapped);
            }
        }
    }
    ReadMapping(const ReadMapping&) = delete;
    ReadMapping& operator=(const ReadMapping&) = delete;
    ~ReadMapping()
    {
        if (start_ != nullptr) {
            ::munmap(const_cast<unsigned char*>(start_), length_);
        }
    }

    bool mapped() const { return start_ != nullptr; }
    // Whether every byte still reads as written; reading maps every page in again.
    bool holdsWhatWasWritten() const
    {
        for (std::size_t i = 0; i < length_; ++i) {
            if (start_[i] != static_cast<unsigned char>((i * 131) % 251)) {
                return false;
            }
        }
        return true;
    }
    std::size_t residentKilobytes() const
    {
        const auto at = reinterpret_cast<std::uintptr_t>(start_);
        return quillarbor::base::residentKilobytes({ { at, at + length_ } });
    }

private:
    const unsigned char* start_ = nullptr;
    std::size_t length_;
};

TEST(ReleaseFontFilePages, AsksBackTheFontFilesPagesAndTheyReadBackTheSame)
{
    // A file in memory (tmpfs) has no disk to give its pages back to without swap: the test's
    // files go beside the test where /tmp is one.
    const auto inMemory = [](const char* path) {
        struct statfs facts { };
        return ::statfs(path, &facts) == 0 && facts.f_type == TMPFS_MAGIC;
    };
    const std::string base = inMemory("/tmp") ? std::filesystem::current_path().string() : "/tmp";
    if (inMemory(base.c_str())) {
        GTEST_SKIP() << "no folder on a disk to map the files from";
    }
    std::string folderName = base + "/memory-test-XXXXXX";
    ASSERT_NE(::mkdtemp(folderName.data()), nullptr);
    const std::filesystem::path folder = folderName;
    struct Removal {
        std::filesystem::path folder;
        ~Removal() { std::filesystem::remove_all(folder); }
    } removal { folder };
    constexpr std::size_t length = 4 * 1024 * 1024;
    {
        ReadMapping font(folder / "Sans-CJK.TTC", length);
        ReadMapping other(folder / "table.bin", length);
        ASSERT_TRUE(font.mapped() && other.mapped());
        ASSERT_TRUE(font.holdsWhatWasWritten() && other.holdsWhatWasWritten());
        const std::size_t fontBefore = font.residentKilobytes();
        const std::size_t otherBefore = other.residentKilobytes();
        ASSERT_GE(fontBefore, length / 1024 * 9 / 10);
        std::vector<unsigned char> heap(3 * 1024 * 1024, 0x6b);

        const std::size_t asked = releaseFontFilePages();
        if (asked == 0) {
            GTEST_SKIP() << "the kernel takes no page-out hint (Linux 5.4 and later)";
        }

        EXPECT_GE(asked, length);
        EXPECT_LT(font.residentKilobytes(), fontBefore / 2) << "of " << fontBefore << " kB";
        // Other files' pages, and memory of the process's own, stay.
        EXPECT_GE(other.residentKilobytes(), otherBefore * 9 / 10);
        EXPECT_EQ(std::count(heap.begin(), heap.end(), 0x6b), static_cast<std::ptrdiff_t>(heap.size()));
        EXPECT_TRUE(font.holdsWhatWasWritten());
        EXPECT_TRUE(other.holdsWhatWasWritten());
    }
}

} // namespace
} // namespace quillarbor::base
