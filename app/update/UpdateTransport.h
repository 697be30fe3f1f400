#pragma once

#include "app/update/UpdateError.h"
#include "app/update/UpdateFeed.h"

#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>

namespace quillarbor::update {

// Where the updater gets the feed and the archives from. The application's one speaks HTTPS;
// tests script it. Completions run on the main thread, never inside the call; one request
// at a time.
class UpdateTransport {
public:
    using FeedCompletion = std::function<void(UpdateResult<std::string> document)>;
    using Progress = std::function<void(std::uint64_t received, std::uint64_t total)>;
    using DownloadCompletion = std::function<void(UpdateResult<void>)>;

    virtual ~UpdateTransport() = default;

    // The feed document as served, at most maximumFeedBytes. Its signature is the caller's
    // business.
    virtual void fetchFeed(const std::string& url, FeedCompletion done) = 0;
    // Writes the archive to `destination` (a new file) and fails with an integrity error,
    // removing the file, unless it has exactly the reference's size and SHA-256.
    virtual void download(const UpdateArchiveReference& archive, const std::filesystem::path& destination,
        Progress progress, DownloadCompletion done)
        = 0;
    // Stops the request under way; its completion is never called.
    virtual void cancel() = 0;
};

} // namespace quillarbor::update
