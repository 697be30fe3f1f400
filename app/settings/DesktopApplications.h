#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace quillarbor {

// One installed application as its desktop entry describes it.
struct DesktopApplication {
    // The desktop-file id: the file's path below its applications folder, "/" replaced by
    // "-", without ".desktop". It plays the bundle identifier.
    std::string identifier;
    std::string name;
    // The entry's Icon: a theme icon name or an absolute file.
    std::string icon;
};

// The applications the user could launch, from the given XDG applications folders in order
// (an earlier folder's entry hides a later one with the same id); entries hidden, not shown
// or not applications are left out. Sorted by name as a file browser sorts.
std::vector<DesktopApplication> installedApplications(const std::vector<std::filesystem::path>& folders);

// The entry of one id, found in the folders; none when no folder has it.
std::optional<DesktopApplication> findApplication(
    const std::vector<std::filesystem::path>& folders, const std::string& identifier);

// Ascending by name, case-insensitive with digit runs compared as numbers; stable.
void sortByName(std::vector<DesktopApplication>& applications);

} // namespace quillarbor
