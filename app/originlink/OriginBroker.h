#pragma once

#include "app/entry/ClipboardEntry.h"
#include "app/history/OriginLinkRecords.h"

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace quillarbor {

class HistoryDatabase;
class HistoryStore;

// One image of an agent's prompt as the agent side describes it from the copy it holds.
// Every identity may be missing; resolution tries them in the order of the fields.
struct PromptAttachment {
    // The attachment's path on the agent's side; resolution never consults it.
    std::optional<std::string> filePath = std::nullopt;
    // The private asset identifier the tagger published: the original's SHA-256.
    std::optional<std::string> assetID = std::nullopt;
    std::optional<std::string> sha256 = std::nullopt;
    std::optional<std::string> pixelHash = std::nullopt;
    std::optional<std::int64_t> pixelWidth = std::nullopt;
    std::optional<std::int64_t> pixelHeight = std::nullopt;

    bool operator==(const PromptAttachment&) const = default;
};

// A stored original found in the history.
struct ResolvedPromptImage {
    Uuid entryID;
    // Lowercase SHA-256 of the original.
    std::string assetHash;
    // The original's file in the asset store.
    std::filesystem::path sourceURL;
    std::optional<ImageMetadata> metadata;

    bool operator==(const ResolvedPromptImage&) const = default;
};

// The type and size a reply gives for an original: those of the first representation of
// its entry that holds it.
struct OriginalRepresentation {
    std::string uti;
    std::int64_t byteCount = 0;
};

// The outcome of resolving one prompt: one image per attachment, in attachment order, or
// nothing at all. Confidence is 1.0 when every attachment matched by asset identifier or
// SHA-256, 0.99 when any matched only by its pixels, 0 when unmatched.
struct PromptResolution {
    bool matched = false;
    std::vector<ResolvedPromptImage> images;
    double confidence = 0;

    bool operator==(const PromptResolution&) const = default;
};

// The images of an agent's current prompt, kept by its newest materialized ticket.
struct CurrentPromptImages {
    Uuid ticketID;
    std::filesystem::path workspaceFolder;
    std::vector<ResolvedPromptImage> images;

    bool operator==(const CurrentPromptImages&) const = default;
};

// The path a workspace folder is recorded and compared by: "." and ".." segments resolved
// lexically and no trailing separator. Tickets store it; authorization compares it as text.
std::string standardizedWorkspacePath(const std::filesystem::path& folder);

// Entries newest first. The pointers need to stay valid only until the history next changes.
using OriginEntryProvider = std::function<std::vector<const ClipboardEntry*>()>;

struct OriginBrokerOptions {
    // Oldest first, as the history database loads them.
    std::vector<HandoffTicket> tickets;
    OriginEntryProvider entryProvider;
    // Told about every ticket created or changed, after the broker's list has changed.
    std::function<void(const HandoffTicket&)> ticketDidChange;
    // Told the cutoff before which expired tickets were dropped.
    std::function<void(Date)> expiredTicketCleanup;
    std::function<Date()> now = [] { return std::chrono::system_clock::now(); };

    // The tickets the database holds (none when they cannot be read) and callbacks that save
    // and delete them there, ignoring storage failures: the list in memory stays
    // authoritative for the run. The database must outlive the broker.
    static OriginBrokerOptions storedIn(HistoryDatabase& database);
    // The same over the history's database, with the saves and deletions made on the
    // history's writer queue (HistoryStore::writeBeside), so that no request waits for a
    // large capture's write. The history must outlive the broker.
    static OriginBrokerOptions storedIn(HistoryStore& history);
};

// The application's memory of agents: the registrations of the connections seen in this run
// and the handoff tickets that let an agent reach chosen history originals for 90 seconds,
// and the resolution of prompt images to those originals. Bound to one thread (the main
// thread in the application); nothing is locked. Never fails: a ticket not found means no
// change, an original not found means no match.
//
// Lookups go through an index by SHA-256 and by pixel hash with size, built from the entry
// provider on first use after the history changed, so a prompt costs at most one walk of the
// history however many attachments it has. Whoever installs the provider reports history
// changes through entriesDidChange(), or lets attachHistory() do it.
class OriginBroker {
public:
    static constexpr std::chrono::seconds ticketLifetime { 90 };
    // Expired tickets stay listed this long after their expiry before they are removed.
    static constexpr std::chrono::seconds ticketRetention { 300 };

    explicit OriginBroker(OriginBrokerOptions options);
    ~OriginBroker();
    OriginBroker(const OriginBroker&) = delete;
    OriginBroker& operator=(const OriginBroker&) = delete;

    const std::vector<AgentRegistration>& registrations() const { return registrations_; }
    const std::vector<HandoffTicket>& tickets() const { return tickets_; }

    // Replaces the entry provider; the index is rebuilt on next use.
    void setEntryProvider(OriginEntryProvider provider);
    // Resolves against the store's entries and follows its changes until the broker goes
    // away; the store must outlive the broker.
    void attachHistory(HistoryStore& store);
    // The history changed: the index is rebuilt on next use.
    void entriesDidChange();

    // Drops any registration with the same clientID or id, then appends this one.
    void registerAgent(const AgentRegistration& registration);

    // Marks candidate, confirmed and materialized tickets whose expiry has come as expired
    // (reporting each), drops every ticket whose expiry lies more than the retention period
    // back, and reports that cutoff.
    void expireTickets();
    // The agent's newest live confirmed ticket becomes materialized (true) or consumed.
    void markTicket(const Uuid& agentID, bool materialized);
    // The agent's live materialized ticket of that id becomes consumed; false when there is none.
    bool consumeTicket(const Uuid& ticketID, const Uuid& agentID);
    // Whether the ticket lets the agent reach the asset (lowercase hash) now: it is the
    // agent's, live, materialized or consumed, holds the hash and, when a workspace is given,
    // was recorded for that workspace.
    bool ticketAuthorizes(const HandoffTicket& ticket, const Uuid& agentID, std::string_view assetHash,
        const std::optional<std::filesystem::path>& workspaceFolder) const;
    // Records the candidate ticket of a tagged image's data request, unless a live candidate
    // for the same agent, process and hash list exists. Nothing for an empty hash list.
    // True when a ticket was added.
    bool recordCandidateTicket(const AgentRegistration& registration, std::int32_t processID,
        const std::optional<std::string>& bundleIdentifier, const std::vector<std::string>& assetHashes);

    // Registers the agent, then finds an original for every attachment (asset identifier,
    // then SHA-256, then pixel hash with size); one unmatched attachment leaves the whole
    // prompt unmatched. A match records a confirmed ticket for the found originals.
    PromptResolution resolvePromptImages(const std::vector<PromptAttachment>& attachments,
        const AgentRegistration& registration, const std::optional<std::string>& sessionID,
        const std::optional<std::string>& turnID,
        const std::optional<std::filesystem::path>& workspaceFolder);
    // The newest live entry holding the original with this lowercase SHA-256.
    std::optional<ResolvedPromptImage> resolveAsset(std::string_view hash);
    // The one original with this lowercase pixel hash and size; nothing when the pixels
    // match originals of different content (an ambiguous match is no match).
    std::optional<ResolvedPromptImage> resolvePixelMatches(
        std::string_view pixelHash, std::int64_t pixelWidth, std::int64_t pixelHeight);
    // The images of the agent's newest live materialized ticket; nothing when that ticket
    // has no workspace or one of its originals is gone.
    std::optional<CurrentPromptImages> currentPromptImages(const Uuid& agentID);
    // The first representation of the live image entry that holds the original with this
    // lowercase SHA-256; nothing for an entry in the trash or gone.
    std::optional<OriginalRepresentation> originalRepresentation(
        const Uuid& entryID, std::string_view assetHash);

private:
    class Index;

    HandoffTicket newTicket(const Uuid& agentID, std::vector<std::string> assetHashes, Date now) const;
    void appendTicket(HandoffTicket ticket);
    void reportChange(const HandoffTicket& ticket) const;
    const Index& index();

    OriginBrokerOptions options_;
    std::vector<AgentRegistration> registrations_;
    std::vector<HandoffTicket> tickets_;
    std::unique_ptr<Index> index_;
    // Stops following the attached history store.
    std::function<void()> detachHistory_;
};

} // namespace quillarbor
