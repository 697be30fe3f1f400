#pragma once

#include "app/originlink/OriginBroker.h"
#include "base/Error.h"

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace quillarbor {

// The materializer's own failures. Their descriptions are fixed English texts that agents
// receive as they stand.
enum class WorkspaceMaterializerError { invalidWorkspace, sourceUnavailable };

// "The selected workspace is not writable." / "The original asset is no longer available."
std::string_view description(WorkspaceMaterializerError error);
// Which of the materializer's own failures the error is; nothing for a file-system error.
std::optional<WorkspaceMaterializerError> workspaceMaterializerError(const base::Error& error);

// A copy of an original inside a workspace.
struct MaterializedAsset {
    // The workspace's real path, the relative folder and the file name.
    std::filesystem::path absoluteURL;
    // The relative folder as the caller gave it, "/", and the file name.
    std::string relativePath;
    // The copy's bytes were checked against the original's SHA-256.
    bool bitExact = false;

    bool operator==(const MaterializedAsset&) const = default;
};

// Copies stored originals into an agent's workspace, where the agent can open them by a path
// of its own project. Keeps no state and touches no shared state, so copies may run on any
// thread, several at once.
//
// The workspace root is resolved to its real path. Every folder of the relative folder is
// created or opened below it without following symbolic links, so a ".quillarbor" or
// "assets" that is a link (possibly leading out of the workspace) is refused as an invalid
// workspace. A copy is written to a temporary file in the destination folder, checked
// against the original's SHA-256 while it is written and only then renamed into place, so
// an interrupted copy never lies under the final name. A file already under the final name
// is returned only when its size and SHA-256 are the original's; anything else there (a
// partial or foreign file, a link) is replaced by a fresh copy.
struct WorkspaceMaterializer {
    static constexpr std::string_view assetsFolder = ".quillarbor/assets";

    // "clip", "-<width>x<height>" when the image has metadata, "-" and the first 12 digits of
    // the hash, "." and the source's extension ("data" when it has none).
    static std::string fileName(const ResolvedPromptImage& image);

    static base::Result<MaterializedAsset> materialize(const ResolvedPromptImage& image,
        const std::filesystem::path& workspaceRoot, std::string_view relativeFolder);
};

} // namespace quillarbor
