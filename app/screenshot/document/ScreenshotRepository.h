#pragma once

#include "app/screenshot/document/ScreenshotDocument.h"
#include "app/screenshot/document/ShotError.h"
#include "app/screenshot/document/ShotMaterials.h"
#include "app/screenshot/document/ShotPreset.h"
#include "base/Error.h"
#include "base/JsonCoding.h"
#include "base/Uuid.h"

#include <QString>

#include <cstdint>
#include <expected>
#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <unordered_set>
#include <variant>
#include <vector>

namespace quillarbor {

// The one store on disk of the screenshot side, under one root folder: a JSON file per
// document ("<UUID>.json"), "presets.json", and "Materials" holding image files named by the
// SHA-256 of their bytes. Also writes and reads project packages (".quillarborshot" folders)
// and preset archives. Operations run on the calling thread, one at a time: the owner calls
// them from one serial queue (ScreenshotRepositoryActor). Nothing is cached; creating it
// touches no file.
class ScreenshotRepository {
public:
    // A failure: one of the screenshot side's own errors, or the file system's or the JSON
    // coder's error passed on as it is.
    using Error = std::variant<ShotError, base::Error, base::JsonError>;
    template<typename T> using Result = std::expected<T, Error>;
    using Clock = std::function<base::Date()>;

    struct StoredAsset {
        std::filesystem::path path;
        std::string sha256;
        // This call wrote the file (it was not in the materials before), so a caller that
        // gives up before anything names it may remove it again.
        bool created = false;
    };

    struct PresetArchive {
        std::int64_t version = 1;
        std::vector<ShotPreset> presets;
        std::map<std::string, std::string> images; // SHA-256 name → bytes
    };

    static constexpr std::uint64_t maximumAssetBytes = 209'715'200;
    static constexpr std::uint64_t maximumPackageDocumentBytes = 16'777'216;
    static constexpr std::uint64_t maximumArchiveBytes = 41'943'040;
    static constexpr std::uint64_t maximumArchiveImageBytes = 20'971'520;

    explicit ScreenshotRepository(std::filesystem::path root, Clock clock = {});

    const std::filesystem::path& root() const { return root_; }
    std::filesystem::path materialsFolder() const { return root_ / "Materials"; }
    // Resolves references by material name inside this repository's "Materials".
    const ShotMaterials& materials() const { return materials_; }

    // Writes the document unless the stored copy has a higher revision (then nothing is
    // written and the call succeeds).
    Result<void> save(const ScreenshotDocument& document);
    // The saved document of that id, read with its size bounded and checked whole; a missing
    // file is the file system's error, a damaged one the JSON coder's or `invalidDocument`.
    Result<ScreenshotDocument> document(const base::Uuid& id) const;
    // Captures of the last 7 days, newest first, at most 100; unreadable files are skipped.
    Result<std::vector<ScreenshotDocument>> recentCaptures() const;
    // Stores bytes once under their SHA-256; at most 200 MiB.
    Result<StoredAsset> storeAsset(std::string_view bytes);
    // Removes a material a caller created and no longer needs; anything but a material's
    // file inside this repository's "Materials" is left alone.
    Result<void> removeAsset(const StoredAsset& asset);
    // The user's own presets: "presets.json" as a JSON array, replaced atomically.
    Result<void> savePresets(const std::vector<ShotPreset>& presets);
    // What savePresets wrote, in its order; nothing when the file does not exist.
    Result<std::vector<ShotPreset>> loadPresets() const;
    // Deletes documents and materials older than 7 days that nothing keeps.
    Result<void> prune(const std::unordered_set<base::Uuid>& keeping);

    Result<void> exportProject(const ScreenshotDocument& document, const std::filesystem::path& destination);
    Result<ScreenshotDocument> importProject(const std::filesystem::path& package);
    Result<void> exportPresets(
        const std::vector<ShotPreset>& presets, const std::filesystem::path& destination);
    Result<std::vector<ShotPreset>> importPresets(const std::filesystem::path& archive);

    // A package's relative "Materials/…" path as an absolute path certain to lie in the
    // package's own "Materials" folder, symbolic links resolved; `invalidDocument` otherwise.
    static Result<std::filesystem::path> packageMaterialPath(
        const QString& relative, const std::filesystem::path& package);

    // Where the document of that id is kept: "<UPPER-CASE UUID>.json" in the root. The one
    // namer of document files, for every reader of them.
    std::filesystem::path documentPath(const base::Uuid& id) const;

    // "<UPPER-CASE UUID>.json" in either case of the UUID; no other file is a document.
    static std::optional<base::Uuid> documentIdOfFileName(const std::string& name);

private:
    base::Date now() const;

    std::filesystem::path root_;
    Clock clock_;
    ShotMaterials materials_;
};

std::string describe(const ScreenshotRepository::Error& error);

} // namespace quillarbor
