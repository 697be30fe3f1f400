#pragma once

#include "base/ChildProcess.h"
#include "base/Error.h"

#include <dlfcn.h>
#include <fmt/format.h>

#include <array>
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

namespace quillarbor::base {

// The places a module of this build may sit, in the order they are tried. Modules sit beside
// the helper programs; the application runs from <prefix>/bin and finds them in
// <prefix>/libexec/quillarbor. Only these absolute places are tried, never the library search
// path, so neither the environment nor the working folder picks the code.
inline Result<std::array<std::filesystem::path, 2>> programModuleCandidates(std::string_view fileName)
{
    Result<std::filesystem::path> folder = executableDirectory();
    if (!folder) {
        return std::unexpected(folder.error());
    }
    return std::array { *folder / fileName, folder->parent_path() / "libexec" / "quillarbor" / fileName };
}

// Maps and links a module of this build, with every library it needs, without starting it:
// a large module takes long to load, which a worker thread can do ahead of the one that opens
// it. Its initializers run on the calling thread. True when it is loaded.
inline bool loadProgramModule(std::string_view fileName)
{
    Result<std::array<std::filesystem::path, 2>> candidates = programModuleCandidates(fileName);
    if (!candidates) {
        return false;
    }
    for (const std::filesystem::path& candidate : *candidates) {
        // Left open, as an opened module is: the opening finds it loaded.
        if (::dlopen(candidate.c_str(), RTLD_NOW | RTLD_LOCAL) != nullptr) {
            return true;
        }
    }
    return false;
}

// Opens a module of this build and gives the table its entry point returns. A table whose
// size or version is not this build's is refused. Errors name the module as `what`.
template<typename Table>
Result<const Table*> openProgramModule(
    std::string_view fileName, const char* entryPoint, std::uint32_t version, std::string_view what)
{
    Result<std::array<std::filesystem::path, 2>> candidates = programModuleCandidates(fileName);
    if (!candidates) {
        return failure(Error::Code::notFound,
            fmt::format("{} could not be found: {}", what, candidates.error().message));
    }
    std::string problems;
    for (const std::filesystem::path& candidate : *candidates) {
        void* handle = ::dlopen(candidate.c_str(), RTLD_NOW | RTLD_LOCAL);
        if (handle == nullptr) {
            const char* reason = ::dlerror();
            problems += fmt::format("; {}", reason != nullptr ? reason : candidate.string());
            continue;
        }
        using Entry = const Table* (*)();
        auto entry = reinterpret_cast<Entry>(::dlsym(handle, entryPoint));
        const Table* table = entry != nullptr ? entry() : nullptr;
        if (table == nullptr || table->size != sizeof(Table) || table->version != version) {
            // Left open: code of a module that ran its initializers is not safe to unload.
            problems += fmt::format("; {} is from another build", candidate.string());
            continue;
        }
        return table;
    }
    return failure(Error::Code::notFound, fmt::format("{} could not be loaded{}", what, problems));
}

} // namespace quillarbor::base
