#include "base/Memory.h"

#include <elf.h>
#include <link.h>
#include <malloc.h>
#include <sys/auxv.h>
#include <sys/mman.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <string>
#include <string_view>

namespace quillarbor::base {

void releaseFreeMemory()
{
    ::malloc_trim(0);
}

namespace {

// An object whose code the loader had to write into (text relocations) holds written pages in
// segments that are not writable: unmapping them would undo its relocation.
bool patchedAtLoad(const dl_phdr_info& object)
{
    for (ElfW(Half) index = 0; index < object.dlpi_phnum; ++index) {
        const ElfW(Phdr)& header = object.dlpi_phdr[index];
        if (header.p_type != PT_DYNAMIC) {
            continue;
        }
        const auto* entry = reinterpret_cast<const ElfW(Dyn)*>(object.dlpi_addr + header.p_vaddr);
        for (; entry->d_tag != DT_NULL; ++entry) {
            if (entry->d_tag == DT_TEXTREL
                || (entry->d_tag == DT_FLAGS && (entry->d_un.d_val & DF_TEXTREL))) {
                return true;
            }
        }
    }
    return false;
}

int releaseReadOnlySegments(dl_phdr_info* object, std::size_t, void* released)
{
    // The kernel's own page of code is no file's.
    const std::string_view name = object->dlpi_name != nullptr ? object->dlpi_name : "";
    if (object->dlpi_addr == ::getauxval(AT_SYSINFO_EHDR) || name.starts_with("linux-vdso")
        || patchedAtLoad(*object)) {
        return 0;
    }
    const auto page = static_cast<std::uintptr_t>(::sysconf(_SC_PAGESIZE));
    for (ElfW(Half) index = 0; index < object->dlpi_phnum; ++index) {
        const ElfW(Phdr)& header = object->dlpi_phdr[index];
        // A writable segment holds the relocated data, the read-only-after-relocation part among
        // it: its pages are this process's own copies.
        if (header.p_type != PT_LOAD || (header.p_flags & PF_W) != 0) {
            continue;
        }
        // Whole pages inside the segment only: a page it shares with a neighbour is left alone.
        const std::uintptr_t start = (object->dlpi_addr + header.p_vaddr + page - 1) / page * page;
        const std::uintptr_t end = (object->dlpi_addr + header.p_vaddr + header.p_memsz) / page * page;
        if (end > start && ::madvise(reinterpret_cast<void*>(start), end - start, MADV_DONTNEED) == 0) {
            *static_cast<std::size_t*>(released) += end - start;
        }
    }
    return 0;
}

} // namespace

std::size_t releaseLaunchPages()
{
    ::malloc_trim(0);
    // The loader's lock is held while this walks its objects, so none is unloaded, and its
    // addresses handed to another mapping, between the walk and the unmapping.
    std::size_t released = 0;
    ::dl_iterate_phdr(releaseReadOnlySegments, &released);
    return released;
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
    constexpr int keptOnTopBytes = 2 * 1024 * 1024;
    // Setting either also turns off the allocator's raising of both.
    ::mallopt(M_MMAP_THRESHOLD, mappedFromBytes);
    ::mallopt(M_TRIM_THRESHOLD, keptOnTopBytes);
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

} // namespace quillarbor::base
