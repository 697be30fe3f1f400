#include "base/Memory.h"

#include <fcntl.h>
#include <link.h>
#include <stdlib.h>
#include <sys/mman.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>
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
        for (std::uintptr_t at = range.start; at < range.end; at += page) {
            sum += *reinterpret_cast<const volatile unsigned char*>(at);
        }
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
    char folderName[] = "/tmp/memory-test-XXXXXX";
    ASSERT_NE(::mkdtemp(folderName), nullptr);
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
