#include "app/screenshot/scroll/ScrollTileFolder.h"

#include <utility>

namespace quillarbor {

base::Result<ScrollTileFolder> ScrollTileFolder::create(const std::filesystem::path& root)
{
    auto folder = base::ClaimedTemporaryFolder::create("Scroll", root);
    if (!folder) {
        return std::unexpected(folder.error());
    }
    return ScrollTileFolder(std::move(*folder));
}

ScrollTileFolder::ScrollTileFolder(base::ClaimedTemporaryFolder folder) : folder_(std::move(folder))
{ }

std::vector<std::filesystem::path> ScrollTileFolder::sweepLeftovers(const std::filesystem::path& root)
{
    return base::ClaimedTemporaryFolder::sweepUnclaimed("Scroll", root);
}

} // namespace quillarbor
