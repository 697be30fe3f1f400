#include "app/originlink/OriginBroker.h"

#include "app/history/HistoryDatabase.h"
#include "app/history/HistoryStore.h"
#include "base/Text.h"

#include <algorithm>
#include <map>
#include <ranges>
#include <set>
#include <tuple>
#include <unordered_map>
#include <utility>

namespace quillarbor {

namespace {

constexpr double pixelMatchConfidence = 0.99;
constexpr double candidateConfidence = 0.98;
constexpr std::size_t pixelHashLength = 64;

} // namespace

std::string standardizedWorkspacePath(const std::filesystem::path& folder)
{
    std::string path = folder.lexically_normal().string();
    while (path.size() > 1 && path.ends_with('/')) {
        path.pop_back();
    }
    return path;
}

// The originals of the live history by SHA-256 and by pixel hash with size, in the history's
// newest-first order, built in one walk. Holds copies, never pointers into the history, so
// a stale index can give stale answers but never dangle; the broker drops it on every change.
class OriginBroker::Index {
public:
    explicit Index(const std::vector<const ClipboardEntry*>& entries)
    {
        for (const ClipboardEntry* entry : entries) {
            if (entry->isInTrash()) {
                continue;
            }
            addByHash(*entry);
            addByPixels(*entry);
            addRepresentations(*entry);
        }
    }

    std::optional<OriginalRepresentation> representation(const Uuid& entryID, std::string_view hash) const
    {
        auto found = representations_.find({ entryID, std::string(hash) });
        if (found == representations_.end()) {
            return std::nullopt;
        }
        return found->second;
    }

    std::optional<ResolvedPromptImage> byHash(std::string_view hash) const
    {
        auto found = byHash_.find(std::string(hash));
        if (found == byHash_.end()) {
            return std::nullopt;
        }
        ResolvedPromptImage image = found->second;
        image.assetHash = std::string(hash);
        return image;
    }

    std::optional<ResolvedPromptImage> byPixels(
        std::string_view pixelHash, std::int64_t width, std::int64_t height) const
    {
        auto found = byPixels_.find(PixelKey { std::string(pixelHash), width, height });
        if (found == byPixels_.end()) {
            return std::nullopt;
        }
        const std::vector<PixelCandidate>& candidates = found->second;
        bool anyOriginalFile = std::ranges::any_of(candidates, &PixelCandidate::isOriginalFile);
        const ResolvedPromptImage* first = nullptr;
        for (const PixelCandidate& candidate : candidates) {
            if (anyOriginalFile && !candidate.isOriginalFile) {
                continue;
            }
            if (first == nullptr) {
                first = &candidate.image;
            } else if (candidate.image.assetHash != first->assetHash) {
                return std::nullopt;
            }
        }
        return first != nullptr ? std::optional(*first) : std::nullopt;
    }

private:
    using PixelKey = std::tuple<std::string, std::int64_t, std::int64_t>;
    struct PixelCandidate {
        ResolvedPromptImage image;
        bool isOriginalFile = false;
    };

    // An entry answers for a hash through its first representation with that hash and image
    // metadata; when that one has no stored file the entry holds no original of it and older
    // entries are asked.
    void addByHash(const ClipboardEntry& entry)
    {
        std::set<std::string> answered;
        auto consider = [&](const ClipboardRepresentation& representation) {
            if (!representation.sha256 || !representation.imageMetadata()) {
                return;
            }
            std::string hash = base::asciiLowercase(*representation.sha256);
            if (!answered.insert(hash).second || !representation.storagePath() || byHash_.contains(hash)) {
                return;
            }
            byHash_.emplace(hash,
                ResolvedPromptImage { entry.id, hash, *representation.storagePath(),
                    representation.imageMetadata().asOptional() });
        };
        for (const ClipboardItem& item : entry.items) {
            for (const ClipboardRepresentation& representation : item.representations) {
                consider(representation);
            }
        }
        if (entry.screenshot && entry.screenshot->currentImage) {
            consider(*entry.screenshot->currentImage);
        }
    }

    // A screenshot's current image is rendered from its document, never pasted as such, so
    // only the recorded representations count for pixel matches.
    void addByPixels(const ClipboardEntry& entry)
    {
        for (const ClipboardItem& item : entry.items) {
            for (const ClipboardRepresentation& representation : item.representations) {
                const base::BoxedOptional<ImageMetadata>& metadata = representation.imageMetadata();
                if (!metadata || !metadata->pixelHash || !representation.sha256
                    || !representation.storagePath()) {
                    continue;
                }
                PixelKey key { base::asciiLowercase(*metadata->pixelHash), metadata->pixelWidth,
                    metadata->pixelHeight };
                byPixels_[key].push_back(PixelCandidate {
                    ResolvedPromptImage { entry.id, base::asciiLowercase(*representation.sha256),
                        *representation.storagePath(), metadata.asOptional() },
                    metadata->isOriginalFile,
                });
            }
        }
    }

    // Replies name an original's type and size without walking the history for its entry.
    void addRepresentations(const ClipboardEntry& entry)
    {
        std::vector<const ClipboardRepresentation*> all = entry.representations();
        if (std::ranges::none_of(
                all, [](const ClipboardRepresentation* r) { return r->imageMetadata().has_value(); })) {
            return;
        }
        for (const ClipboardRepresentation* representation : all) {
            if (representation->sha256) {
                representations_.emplace(
                    std::pair { entry.id, base::asciiLowercase(*representation->sha256) },
                    OriginalRepresentation { representation->uti, representation->byteCount });
            }
        }
    }

    std::unordered_map<std::string, ResolvedPromptImage> byHash_;
    std::map<std::pair<Uuid, std::string>, OriginalRepresentation> representations_;
    std::map<PixelKey, std::vector<PixelCandidate>> byPixels_;
};

OriginBrokerOptions OriginBrokerOptions::storedIn(HistoryDatabase& database)
{
    OriginBrokerOptions options;
    if (HistoryDatabaseResult<std::vector<HandoffTicket>> tickets = database.loadHandoffTickets()) {
        options.tickets = std::move(*tickets);
    }
    options.ticketDidChange
        = [&database](const HandoffTicket& ticket) { (void)database.saveHandoffTicket(ticket); };
    options.expiredTicketCleanup
        = [&database](Date cutoff) { (void)database.deleteExpiredHandoffTickets(cutoff); };
    return options;
}

OriginBrokerOptions OriginBrokerOptions::storedIn(HistoryStore& history)
{
    OriginBrokerOptions options;
    if (HistoryDatabaseResult<std::vector<HandoffTicket>> tickets = history.database().loadHandoffTickets()) {
        options.tickets = std::move(*tickets);
    }
    options.ticketDidChange = [&history](const HandoffTicket& ticket) {
        history.writeBeside(
            [ticket](HistoryDatabase& database) { return database.saveHandoffTicket(ticket); });
    };
    options.expiredTicketCleanup = [&history](Date cutoff) {
        history.writeBeside(
            [cutoff](HistoryDatabase& database) { return database.deleteExpiredHandoffTickets(cutoff); });
    };
    return options;
}

OriginBroker::OriginBroker(OriginBrokerOptions options)
    : options_(std::move(options)), tickets_(std::move(options_.tickets))
{
    options_.tickets.clear();
}

OriginBroker::~OriginBroker()
{
    if (detachHistory_) {
        detachHistory_();
    }
}

void OriginBroker::setEntryProvider(OriginEntryProvider provider)
{
    options_.entryProvider = std::move(provider);
    index_.reset();
}

void OriginBroker::attachHistory(HistoryStore& store)
{
    if (detachHistory_) {
        detachHistory_();
    }
    setEntryProvider([&store] {
        std::vector<const ClipboardEntry*> entries;
        entries.reserve(store.entries().size());
        for (const ClipboardEntry& entry : store.entries()) {
            entries.push_back(&entry);
        }
        return entries;
    });
    HistoryStore::ObserverToken token = store.observe([this](HistoryStore::Change change) {
        if (change == HistoryStore::Change::entries) {
            entriesDidChange();
        }
    });
    detachHistory_ = [&store, token] { store.removeObserver(token); };
}

void OriginBroker::entriesDidChange()
{
    index_.reset();
}

std::optional<OriginalRepresentation> OriginBroker::originalRepresentation(
    const Uuid& entryID, std::string_view assetHash)
{
    return index().representation(entryID, assetHash);
}

const OriginBroker::Index& OriginBroker::index()
{
    if (!index_) {
        index_ = std::make_unique<Index>(
            options_.entryProvider ? options_.entryProvider() : std::vector<const ClipboardEntry*> {});
    }
    return *index_;
}

void OriginBroker::registerAgent(const AgentRegistration& registration)
{
    std::erase_if(registrations_, [&](const AgentRegistration& existing) {
        return existing.clientID == registration.clientID || existing.id == registration.id;
    });
    registrations_.push_back(registration);
}

void OriginBroker::reportChange(const HandoffTicket& ticket) const
{
    if (options_.ticketDidChange) {
        options_.ticketDidChange(ticket);
    }
}

void OriginBroker::expireTickets()
{
    Date now = options_.now();
    std::vector<HandoffTicket> changed;
    for (HandoffTicket& ticket : tickets_) {
        bool live = ticket.state == HandoffState::candidate || ticket.state == HandoffState::confirmed
            || ticket.state == HandoffState::materialized;
        if (live && ticket.expiresAt <= now) {
            ticket.state = HandoffState::expired;
            changed.push_back(ticket);
        }
    }
    // Reported after the whole pass, so a callback sees a consistent list.
    for (const HandoffTicket& ticket : changed) {
        reportChange(ticket);
    }
    Date cutoff = now - ticketRetention;
    std::erase_if(tickets_, [cutoff](const HandoffTicket& ticket) { return ticket.expiresAt < cutoff; });
    if (options_.expiredTicketCleanup) {
        options_.expiredTicketCleanup(cutoff);
    }
}

void OriginBroker::markTicket(const Uuid& agentID, bool materialized)
{
    expireTickets();
    Date now = options_.now();
    for (HandoffTicket& ticket : std::views::reverse(tickets_)) {
        if (ticket.targetAgentID == agentID && ticket.state == HandoffState::confirmed
            && ticket.expiresAt > now) {
            ticket.state = materialized ? HandoffState::materialized : HandoffState::consumed;
            reportChange(ticket);
            return;
        }
    }
}

bool OriginBroker::consumeTicket(const Uuid& ticketID, const Uuid& agentID)
{
    expireTickets();
    Date now = options_.now();
    for (HandoffTicket& ticket : tickets_) {
        if (ticket.id == ticketID && ticket.targetAgentID == agentID
            && ticket.state == HandoffState::materialized && ticket.expiresAt > now) {
            ticket.state = HandoffState::consumed;
            reportChange(ticket);
            return true;
        }
    }
    return false;
}

bool OriginBroker::ticketAuthorizes(const HandoffTicket& ticket, const Uuid& agentID,
    std::string_view assetHash, const std::optional<std::filesystem::path>& workspaceFolder) const
{
    if (ticket.targetAgentID != agentID || ticket.expiresAt <= options_.now()) {
        return false;
    }
    if (ticket.state != HandoffState::materialized && ticket.state != HandoffState::consumed) {
        return false;
    }
    if (std::ranges::find(ticket.assetHashes, assetHash) == ticket.assetHashes.end()) {
        return false;
    }
    if (workspaceFolder) {
        return ticket.workspaceRoot == standardizedWorkspacePath(*workspaceFolder);
    }
    return true;
}

HandoffTicket OriginBroker::newTicket(
    const Uuid& agentID, std::vector<std::string> assetHashes, Date now) const
{
    HandoffTicket ticket;
    ticket.id = Uuid::random();
    ticket.assetHashes = std::move(assetHashes);
    ticket.targetAgentID = agentID;
    ticket.createdAt = now;
    ticket.expiresAt = now + ticketLifetime;
    return ticket;
}

void OriginBroker::appendTicket(HandoffTicket ticket)
{
    tickets_.push_back(std::move(ticket));
    reportChange(tickets_.back());
}

bool OriginBroker::recordCandidateTicket(const AgentRegistration& registration, std::int32_t processID,
    const std::optional<std::string>& bundleIdentifier, const std::vector<std::string>& assetHashes)
{
    if (assetHashes.empty()) {
        return false;
    }
    expireTickets();
    Date now = options_.now();
    bool alreadyRecorded = std::ranges::any_of(tickets_, [&](const HandoffTicket& ticket) {
        return ticket.targetAgentID == registration.id && ticket.targetProcessID == processID
            && ticket.assetHashes == assetHashes && ticket.state == HandoffState::candidate
            && ticket.expiresAt > now;
    });
    if (alreadyRecorded) {
        return false;
    }
    HandoffTicket ticket = newTicket(registration.id, assetHashes, now);
    ticket.targetBundleID = bundleIdentifier;
    ticket.targetProcessID = processID;
    ticket.evidence = { HandoffEvidence::privateAssetID, HandoffEvidence::dataProviderRequest,
        HandoffEvidence::targetProcessAndOrder };
    ticket.confidence = candidateConfidence;
    ticket.state = HandoffState::candidate;
    appendTicket(std::move(ticket));
    return true;
}

std::optional<ResolvedPromptImage> OriginBroker::resolveAsset(std::string_view hash)
{
    return index().byHash(hash);
}

std::optional<ResolvedPromptImage> OriginBroker::resolvePixelMatches(
    std::string_view pixelHash, std::int64_t pixelWidth, std::int64_t pixelHeight)
{
    return index().byPixels(pixelHash, pixelWidth, pixelHeight);
}

PromptResolution OriginBroker::resolvePromptImages(const std::vector<PromptAttachment>& attachments,
    const AgentRegistration& registration, const std::optional<std::string>& sessionID,
    const std::optional<std::string>& turnID, const std::optional<std::filesystem::path>& workspaceFolder)
{
    if (attachments.empty()) {
        return {};
    }
    registerAgent(registration);

    double confidence = 1.0;
    std::set<HandoffEvidence> evidence;
    std::vector<ResolvedPromptImage> images;
    for (const PromptAttachment& attachment : attachments) {
        std::optional<ResolvedPromptImage> image;
        if (attachment.assetID) {
            if ((image = resolveAsset(base::asciiLowercase(*attachment.assetID)))) {
                evidence.insert(HandoffEvidence::privateAssetID);
            }
        }
        if (!image && attachment.sha256) {
            if ((image = resolveAsset(base::asciiLowercase(*attachment.sha256)))) {
                evidence.insert(HandoffEvidence::attachmentSHA256);
            }
        }
        if (!image && attachment.pixelHash && attachment.pixelHash->size() == pixelHashLength
            && attachment.pixelWidth && attachment.pixelHeight) {
            if ((image = resolvePixelMatches(base::asciiLowercase(*attachment.pixelHash),
                     *attachment.pixelWidth, *attachment.pixelHeight))) {
                evidence.insert(HandoffEvidence::pixelHashAndDimensions);
                confidence = std::min(confidence, pixelMatchConfidence);
            }
        }
        if (!image) {
            return {};
        }
        images.push_back(std::move(*image));
    }
    if (sessionID || turnID) {
        evidence.insert(HandoffEvidence::sessionAndTurn);
    }

    std::vector<std::string> hashes;
    for (const ResolvedPromptImage& image : images) {
        hashes.push_back(image.assetHash);
    }
    HandoffTicket ticket = newTicket(registration.id, std::move(hashes), options_.now());
    ticket.sessionID = sessionID;
    ticket.turnID = turnID;
    if (workspaceFolder) {
        ticket.workspaceRoot = standardizedWorkspacePath(*workspaceFolder);
    }
    ticket.evidence = std::move(evidence);
    ticket.confidence = confidence;
    ticket.state = HandoffState::confirmed;
    appendTicket(std::move(ticket));
    return PromptResolution { true, std::move(images), confidence };
}

std::optional<CurrentPromptImages> OriginBroker::currentPromptImages(const Uuid& agentID)
{
    expireTickets();
    Date now = options_.now();
    auto newest = std::ranges::find_if(std::views::reverse(tickets_), [&](const HandoffTicket& ticket) {
        return ticket.targetAgentID == agentID && ticket.state == HandoffState::materialized
            && ticket.expiresAt > now;
    });
    if (newest == std::views::reverse(tickets_).end() || !newest->workspaceRoot) {
        return std::nullopt;
    }
    CurrentPromptImages current { newest->id, *newest->workspaceRoot, {} };
    for (const std::string& hash : newest->assetHashes) {
        std::optional<ResolvedPromptImage> image = resolveAsset(hash);
        if (!image) {
            return std::nullopt;
        }
        current.images.push_back(std::move(*image));
    }
    return current;
}

} // namespace quillarbor
