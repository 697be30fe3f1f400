#include "app/originlink/OriginRepresentationProvider.h"

#include "platform/Pasteboard.h"

namespace quillarbor {

// Held by every lazy flavour of one publication; the pasteboard drops a flavour's provider
// when the content goes or once the flavour was read, so the last one gone means finished.
struct OriginRepresentationProvider::Lease {
    explicit Lease(std::shared_ptr<OriginRepresentationProvider> provider) : provider(std::move(provider)) { }
    ~Lease() { provider->pasteboardFinished(); }
    Lease(const Lease&) = delete;
    Lease& operator=(const Lease&) = delete;

    const std::shared_ptr<OriginRepresentationProvider> provider;
};

OriginRepresentationProvider::OriginRepresentationProvider(
    std::int32_t targetProcessID, std::vector<std::string> assetHashes, RequestHandler onRequest)
    : targetProcessID_(targetProcessID), assetHashes_(std::move(assetHashes)),
      onRequest_(std::move(onRequest))
{ }

std::shared_ptr<OriginRepresentationProvider> OriginRepresentationProvider::create(
    std::int32_t targetProcessID, std::vector<std::string> assetHashes, RequestHandler onRequest)
{
    return std::shared_ptr<OriginRepresentationProvider>(
        new OriginRepresentationProvider(targetProcessID, std::move(assetHashes), std::move(onRequest)));
}

platform::PasteboardFlavour OriginRepresentationProvider::promise(
    std::size_t item, std::string type, std::string bytes)
{
    values_[item][type] = std::move(bytes);
    std::shared_ptr<Lease> lease = lease_.lock();
    if (!lease) {
        lease = std::make_shared<Lease>(shared_from_this());
        lease_ = lease;
    }
    return platform::PasteboardFlavour::lazy(
        type, [lease, item, type] { return lease->provider->provideData(item, type); });
}

std::optional<std::string> OriginRepresentationProvider::provideData(std::size_t item, std::string_view type)
{
    auto entry = values_.find(item);
    if (entry == values_.end() || entry->second.empty()) {
        return std::nullopt;
    }
    auto bytes = entry->second.find(type);
    if (bytes == entry->second.end()) {
        return std::nullopt;
    }
    std::optional<std::string> provided = bytes->second;
    if (!didRecordRequest_) {
        // Set before the call: whatever the handler decides, this provider reports only once.
        didRecordRequest_ = true;
        if (onRequest_) {
            onRequest_(targetProcessID_, assetHashes_);
        }
    }
    return provided;
}

void OriginRepresentationProvider::pasteboardFinished()
{
    values_.clear();
}

} // namespace quillarbor
