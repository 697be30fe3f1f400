#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace quillarbor::platform {
struct PasteboardFlavour;
}

namespace quillarbor {

// Keeps the image bytes of one tagged publication and hands them to the pasteboard when some
// application first reads them, instead of putting them on the pasteboard up front. The first
// read is reported once, so that the tagger can tell whether the agent application asked.
//
// The pasteboard holds the provider through the lazy flavours it was given; when it has let go
// of all of them (the content was replaced, or every promised flavour was read and kept), it
// has finished with the provider and the bytes are dropped. Main thread.
class OriginRepresentationProvider : public std::enable_shared_from_this<OriginRepresentationProvider> {
public:
    using RequestHandler
        = std::function<void(std::int32_t processID, const std::vector<std::string>& assetHashes)>;

    // `targetProcessID` is the agent application's process when the pasteboard was published;
    // `assetHashes` the originals' SHA-256 of the published items, in item order.
    static std::shared_ptr<OriginRepresentationProvider> create(
        std::int32_t targetProcessID, std::vector<std::string> assetHashes, RequestHandler onRequest);

    // Keeps the bytes of one type of the publication's item at `item` (its position) and
    // returns the lazy flavour that promises them, to put on that pasteboard item.
    platform::PasteboardFlavour promise(std::size_t item, std::string type, std::string bytes);

    // The bytes as they were read before the publication, or nothing for an item or type
    // never promised, or once the pasteboard has finished with the provider. The first
    // request that finds bytes reports to the handler, whatever it then decides; no other does.
    std::optional<std::string> provideData(std::size_t item, std::string_view type);
    // The pasteboard no longer needs the provider: the bytes are dropped.
    void pasteboardFinished();

    std::int32_t targetProcessID() const { return targetProcessID_; }
    const std::vector<std::string>& assetHashes() const { return assetHashes_; }
    bool didRecordRequest() const { return didRecordRequest_; }
    // How many items still have promised bytes.
    std::size_t promisedItemCount() const { return values_.size(); }

private:
    OriginRepresentationProvider(
        std::int32_t targetProcessID, std::vector<std::string> assetHashes, RequestHandler onRequest);

    struct Lease;

    std::int32_t targetProcessID_;
    std::vector<std::string> assetHashes_;
    RequestHandler onRequest_;
    std::map<std::size_t, std::map<std::string, std::string, std::less<>>> values_;
    bool didRecordRequest_ = false;
    // Shared by every lazy flavour handed out; its end is the pasteboard's finishing.
    std::weak_ptr<Lease> lease_;
};

} // namespace quillarbor
