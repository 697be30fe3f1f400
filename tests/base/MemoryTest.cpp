#include "base/Memory.h"

#include <malloc.h>
#include <sys/mman.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <barrier>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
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
    const int unlimited = heapsAfterTwelveThreads(false);
    const int limited = heapsAfterTwelveThreads(true);
    ASSERT_GT(unlimited, 4) << "the allocator gives busy threads heaps of their own";
    EXPECT_GE(limited, 1);
    EXPECT_LE(limited, 4);
}

} // namespace
} // namespace quillarbor::base
