#pragma once

#include <expected>
#include <string>

namespace quillarbor::update {

// Failures of checking, downloading and installing updates. The message is complete and fit
// to show in the update window, in the interface language of the moment it was made.
struct UpdateError {
    enum class Code {
        notConfigured, // the build carries no feed address or signing key
        network, // the server could not be reached or answered with an error
        insecureTransport, // not HTTPS, or a redirect away from HTTPS
        tooLarge, // the feed or archive passed its size limit
        timedOut, // the server took longer than allowed
        badSignature, // the feed is not signed by our key
        invalidFeed, // signed, but not in the feed format
        replayedFeed, // older than a feed accepted before
        integrity, // the archive's size or SHA-256 differs from the feed
        hostileArchive, // an entry that is not a plain file or folder, leads outside or is set-id
        invalidArchive, // not a release archive we can read
        notInstallable, // the running copy is not a release folder we may replace
        io, // the file system refused
        cancelled, // the user stopped it
    };

    Code code = Code::io;
    std::string message;

    bool operator==(const UpdateError&) const = default;
};

template<typename T> using UpdateResult = std::expected<T, UpdateError>;

inline std::unexpected<UpdateError> updateFailure(UpdateError::Code code, std::string message)
{
    return std::unexpected(UpdateError { code, std::move(message) });
}

} // namespace quillarbor::update
