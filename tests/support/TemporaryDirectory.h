#pragma once

#include <filesystem>

namespace quillarbor::testing {

// A fresh owner-only folder under the system temporary folder, removed with everything in
// it when the object goes away, so no test ever touches the real home folder.
class TemporaryDirectory {
public:
    TemporaryDirectory();
    ~TemporaryDirectory();
    TemporaryDirectory(const TemporaryDirectory&) = delete;
    TemporaryDirectory& operator=(const TemporaryDirectory&) = delete;

    const std::filesystem::path& path() const { return path_; }
    std::filesystem::path operator/(const std::filesystem::path& child) const { return path_ / child; }

private:
    std::filesystem::path path_;
};

// Writes bytes to a file, creating missing folders; fails the test on error.
void writeFile(const std::filesystem::path& path, std::string_view contents);
std::string readFile(const std::filesystem::path& path);

} // namespace quillarbor::testing
