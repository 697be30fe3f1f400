#include "base/Memory.h"

#include <dlfcn.h>
#include <elf.h>
#include <fcntl.h>
#include <link.h>
#include <malloc.h>
#include <sys/mman.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <limits>
#include <optional>
#include <string>
#include <string_view>

namespace quillarbor::base {

void releaseFreeMemory()
{
    ::malloc_trim(0);
}

namespace {

bool isFontFile(std::string_view path)
{
    const std::size_t dot = path.rfind('.');
    if (dot == std::string_view::npos || path.find('/', dot) != std::string_view::npos) {
        return false;
    }
    std::string extension(path.substr(dot + 1));
    std::ranges::transform(extension, extension.begin(), [](unsigned char c) { return std::tolower(c); });
    return extension == "ttf" || extension == "otf" || extension == "ttc" || extension == "otc"
        || extension == "pfb" || extension == "pcf";
}

} // namespace

std::size_t releaseFontFilePages()
{
#ifndef MADV_PAGEOUT
    constexpr int MADV_PAGEOUT = 21;
#endif
    // Only a hint, never MADV_DONTNEED: the font library may unmap a file on another thread at
    // any time, and whatever is mapped at its addresses next must keep what it holds.
    std::ifstream maps("/proc/self/maps");
    std::size_t released = 0;
    std::string line;
    while (std::getline(maps, line)) {
        // start-end perms offset device inode path
        std::uintptr_t start = 0;
        std::uintptr_t end = 0;
        char permissions[5] = {};
        int pathAt = 0;
        if (std::sscanf(line.c_str(), "%lx-%lx %4s %*s %*s %*s %n", &start, &end, permissions, &pathAt) < 3
            || pathAt <= 0 || permissions[1] == 'w' || permissions[2] == 'x') {
            continue;
        }
        if (!isFontFile(std::string_view(line).substr(static_cast<std::size_t>(pathAt)))) {
            continue;
        }
        // An older kernel refuses the hint, and the pages stay.
        if (::madvise(reinterpret_cast<void*>(start), end - start, MADV_PAGEOUT) == 0) {
            released += end - start;
        }
    }
    return released;
}

void keepLargeBlocksReturnable()
{
    constexpr int mappedFromBytes = 1024 * 1024;
    // Trimming reaches the free space at the top of the main heap only: a thread's heap gives
    // its top back as a block is freed there, down to this much. At two megabytes the workers'
    // three heaps kept two and a half megabytes at their tops after a 5K picture's editor had
    // closed, for good.
    constexpr int keptOnTopBytes = 256 * 1024;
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

namespace {

// Whether the object's code is relocated in memory: its pages then differ from the file's.
bool hasTextRelocations(const dl_phdr_info& info)
{
    for (ElfW(Half) index = 0; index < info.dlpi_phnum; ++index) {
        const ElfW(Phdr)& header = info.dlpi_phdr[index];
        if (header.p_type != PT_DYNAMIC) {
            continue;
        }
        const auto* entry = reinterpret_cast<const ElfW(Dyn)*>(info.dlpi_addr + header.p_vaddr);
        for (; entry->d_tag != DT_NULL; ++entry) {
            if (entry->d_tag == DT_TEXTREL
                || (entry->d_tag == DT_FLAGS && (entry->d_un.d_val & DF_TEXTREL) != 0)) {
                return true;
            }
        }
    }
    return false;
}

struct LoadedObject {
    LoadedSpan span;
    std::string name;
    bool textRelocations = false;
};

std::vector<LoadedObject> loadedObjects()
{
    std::vector<LoadedObject> objects;
    ::dl_iterate_phdr(
        [](dl_phdr_info* info, std::size_t, void* data) {
            LoadedSpan span { std::numeric_limits<std::uintptr_t>::max(), 0 };
            for (ElfW(Half) index = 0; index < info->dlpi_phnum; ++index) {
                const ElfW(Phdr)& header = info->dlpi_phdr[index];
                if (header.p_type == PT_LOAD) {
                    span.start = std::min<std::uintptr_t>(span.start, info->dlpi_addr + header.p_vaddr);
                    span.end = std::max<std::uintptr_t>(
                        span.end, info->dlpi_addr + header.p_vaddr + header.p_memsz);
                }
            }
            if (span.end > span.start) {
                static_cast<std::vector<LoadedObject>*>(data)->push_back(
                    { span, info->dlpi_name != nullptr ? info->dlpi_name : "", hasTextRelocations(*info) });
            }
            return 0;
        },
        &objects);
    return objects;
}

} // namespace

std::vector<LoadedSpan> loadedObjectSpans()
{
    std::vector<LoadedSpan> spans;
    for (const LoadedObject& object : loadedObjects()) {
        if (!object.textRelocations) {
            spans.push_back(object.span);
        }
    }
    return spans;
}

namespace {

std::optional<std::uintptr_t> hexadecimal(std::string_view text)
{
    std::uintptr_t value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value, 16);
    return error == std::errc() && end == text.data() + text.size() ? std::optional(value) : std::nullopt;
}

struct Mapping {
    std::uintptr_t start = 0;
    std::uintptr_t end = 0;
};

// The private read-only mappings of files inside `spans`, from lines of /proc/self/maps:
// "start-end perms offset device inode [path]".
std::vector<Mapping> readOnlyFileMappings(std::span<const LoadedSpan> spans)
{
    std::vector<Mapping> found;
    std::ifstream maps("/proc/self/maps");
    for (std::string text; std::getline(maps, text);) {
        std::string_view line = text;
        const std::size_t dash = line.find('-');
        const std::size_t space = line.find(' ');
        if (dash == std::string_view::npos || space == std::string_view::npos || dash > space
            || line.size() < space + 5) {
            continue;
        }
        const auto start = hexadecimal(line.substr(0, dash));
        const auto end = hexadecimal(line.substr(dash + 1, space - dash - 1));
        const std::string_view perms = line.substr(space + 1, 4);
        if (!start || !end || perms[1] != '-' || perms[3] != 'p') {
            continue;
        }
        // The inode, the fifth field, is 0 for anonymous memory.
        std::string_view rest = line.substr(space + 1);
        for (int field = 0; field < 3 && !rest.empty(); ++field) {
            const std::size_t next = rest.find(' ');
            rest = next == std::string_view::npos ? std::string_view() : rest.substr(next);
            const std::size_t word = rest.find_first_not_of(' ');
            rest = word == std::string_view::npos ? std::string_view() : rest.substr(word);
        }
        if (rest.empty() || rest.front() == '0') {
            continue;
        }
        const bool inside = std::ranges::any_of(
            spans, [&](const LoadedSpan& span) { return *start >= span.start && *end <= span.end; });
        if (inside) {
            found.push_back({ *start, *end });
        }
    }
    return found;
}

// Calls `each(address)` for every page of the read-only file mappings inside `spans` that is
// in memory as the file's page, in order of address.
template<typename Each> void forEachResidentFilePage(std::span<const LoadedSpan> spans, Each each)
{
    const int pagemap = ::open("/proc/self/pagemap", O_RDONLY | O_CLOEXEC);
    if (pagemap < 0) {
        return;
    }
    const auto page = static_cast<std::uintptr_t>(::sysconf(_SC_PAGESIZE));
    constexpr std::uint64_t present = std::uint64_t(1) << 63;
    constexpr std::uint64_t filePage = std::uint64_t(1) << 61;
    std::vector<std::uint64_t> entries;
    for (const Mapping& mapping : readOnlyFileMappings(spans)) {
        const std::uintptr_t first = mapping.start / page;
        entries.resize((mapping.end - mapping.start) / page);
        const auto bytes = static_cast<ssize_t>(entries.size() * sizeof(std::uint64_t));
        if (::pread(pagemap, entries.data(), static_cast<std::size_t>(bytes), static_cast<off_t>(first * 8))
            != bytes) {
            continue;
        }
        for (std::size_t index = 0; index < entries.size(); ++index) {
            if ((entries[index] & (present | filePage)) == (present | filePage)) {
                each((first + index) * page);
            }
        }
    }
    ::close(pagemap);
}

} // namespace

std::vector<std::uintptr_t> residentFilePages(std::span<const LoadedSpan> spans)
{
    std::vector<std::uintptr_t> pages;
    forEachResidentFilePage(spans, [&pages](std::uintptr_t address) { pages.push_back(address); });
    return pages;
}

std::size_t releaseFilePagesSince(std::span<const std::uintptr_t> kept, std::span<const LoadedSpan> spans)
{
    const auto page = static_cast<std::uintptr_t>(::sysconf(_SC_PAGESIZE));
    // Runs of neighbouring pages go in one call.
    std::vector<Mapping> runs;
    forEachResidentFilePage(spans, [&](std::uintptr_t address) {
        if (std::ranges::binary_search(kept, address)) {
            return;
        }
        if (!runs.empty() && runs.back().end == address) {
            runs.back().end += page;
        } else {
            runs.push_back({ address, address + page });
        }
    });
    std::size_t released = 0;
    for (const Mapping& run : runs) {
        if (::madvise(reinterpret_cast<void*>(run.start), run.end - run.start, MADV_DONTNEED) == 0) {
            released += run.end - run.start;
        }
    }
    return released;
}

std::size_t releaseLibraryPagesSince(std::span<const std::uintptr_t> kept)
{
    // Each library is held loaded while its pages are looked at and given back: one unloaded
    // meanwhile would leave its addresses to other memory, which the advice would empty.
    std::vector<void*> held;
    std::vector<std::string> heldNames;
    for (const LoadedObject& object : loadedObjects()) {
        if (object.name.empty()) {
            continue;
        }
        if (void* handle = ::dlopen(object.name.c_str(), RTLD_LAZY | RTLD_NOLOAD)) {
            held.push_back(handle);
            heldNames.push_back(object.name);
        }
    }
    std::ranges::sort(heldNames);
    std::vector<LoadedSpan> spans;
    for (const LoadedObject& object : loadedObjects()) {
        // The program itself has no name and is never unloaded.
        if (!object.textRelocations
            && (object.name.empty() || std::ranges::binary_search(heldNames, object.name))) {
            spans.push_back(object.span);
        }
    }
    const std::size_t released = releaseFilePagesSince(kept, spans);
    for (void* handle : held) {
        ::dlclose(handle);
    }
    return released;
}

std::size_t releaseLaunchPages()
{
    ::malloc_trim(0);
    return releaseLibraryPagesSince({});
}

} // namespace quillarbor::base
