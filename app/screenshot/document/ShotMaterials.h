#pragma once

#include <QString>

#include <filesystem>
#include <optional>
#include <string_view>

namespace quillarbor {

// Image materials are found by name, never by the path text a document carries: a
// reference (`ShotImage.assetPath`, `ShotBackground.imagePath`) whose last component is 64
// lower-case hexadecimal digits names that file in one "Materials" folder, and only a
// regular file whose real path lies inside that folder is used. A crafted document cannot
// make the renderer or an export read any other file.
class ShotMaterials {
public:
    explicit ShotMaterials(std::filesystem::path folder);

    const std::filesystem::path& folder() const { return folder_; }

    // The file a reference names, or nothing (then the image is unavailable).
    std::optional<std::filesystem::path> resolve(const QString& reference) const;

    // The 64-hex name of a reference's last component, when it has one.
    static std::optional<std::string> materialName(const QString& reference);
    static bool isMaterialName(std::string_view name);

private:
    std::filesystem::path folder_;
};

} // namespace quillarbor
