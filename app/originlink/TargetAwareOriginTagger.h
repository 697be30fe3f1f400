#pragma once

#include "app/entry/ClipboardEntry.h"
#include "app/history/OriginLinkRecords.h"
#include "app/originlink/OriginPasteboardSnapshot.h"
#include "app/pasteboard/PasteboardSelfWriteTracker.h"
#include "base/DigestText.h"
#include "platform/Workspace.h"

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <ranges>
#include <string>
#include <type_traits>
#include <vector>

namespace quillarbor::base {
class SerialQueue;
class Settings;
} // namespace quillarbor::base
namespace quillarbor::platform {
class MainThread;
class Pasteboard;
} // namespace quillarbor::platform

namespace quillarbor {

class OriginRepresentationProvider;

// What the tagger reads of one image entry of the history, taken when an agent's application
// comes to the front: the fingerprint of the pasteboard state the entry was recorded from,
// and the hash of each item's original image in the order of the items' indices (none for an
// item without an original). Nothing else of the entry crosses to the tagger.
struct OriginImageCandidate {
    base::DigestText fingerprint;
    std::vector<std::optional<base::DigestText>> itemAssetHashes;

    bool operator==(const OriginImageCandidate&) const = default;
};

// Republishes the pasteboard for a connected agent whose own desktop application (Codex,
// Cursor) comes to the front while the pasteboard holds exactly a recorded history image:
// every item is rebuilt with the same bytes, each item that reproduces a history image carries
// the asset marker "com.quillarbor.asset-id" with its original's SHA-256, and the image
// flavours are promised instead of written, so the first time the agent application reads
// them a candidate handoff ticket is recorded for that agent.
//
// Nothing is republished unless the state survives a round trip through a private
// pasteboard, and every republication is acknowledged as the application's own write. Every
// refusal is silent and leaves the pasteboard as it was.
//
// Bound to the main thread, except the fingerprint of the pasteboard's content, which is
// computed on the background queue. Every dependency must outlive the tagger; the queue and
// the main thread also every job handed to them.
class TargetAwareOriginTagger {
public:
    // What the tagger asks of the broker when the agent application reads a promised image.
    // The application wires these to its broker's operations.
    struct Broker {
        // Registers the agent, replacing a registration of the same client identifier or id.
        std::function<void(const AgentRegistration& registration)> registerAgent;
        // Records a candidate ticket for the agent unless an equal live one exists (the broker
        // expires its tickets first).
        std::function<void(const AgentRegistration& registration, std::int32_t processID,
            const std::optional<std::string>& bundleIdentifier, const std::vector<std::string>& assetHashes)>
            recordCandidateTicket;
    };

    struct Dependencies {
        // The general pasteboard.
        platform::Pasteboard& pasteboard;
        platform::Workspace& workspace;
        // Read anew at every activation.
        const base::Settings& settings;
        platform::MainThread& mainThread;
        // Where fingerprints are computed, off the main thread.
        base::SerialQueue& fingerprintQueue;
        // A fresh private pasteboard of the given name, for one round-trip check. Unset: an
        // in-memory pasteboard.
        std::function<std::unique_ptr<platform::Pasteboard>(const std::string& name)> openPrivatePasteboard
            = {};
        std::function<Date()> wallClock = [] { return std::chrono::system_clock::now(); };
    };
    // Never changed once handed out, so an activation keeps the list it was given however the
    // history changes meanwhile, and a provider may hand out the same list until it does.
    using Candidates = std::shared_ptr<const std::vector<OriginImageCandidate>>;
    using CandidatesProvider = std::function<Candidates()>;
    using Acknowledge = std::function<void(const PasteboardWriteResult& result)>;

    // `candidates` gives imageCandidate() of each of the history's current entries that has
    // one, newest first (null: none); `agentsDirectory` is the folder of agent manifests;
    // `acknowledge` records a write in the watcher's self-write tracker. Stopped until
    // start().
    TargetAwareOriginTagger(Dependencies dependencies, CandidatesProvider candidates,
        std::filesystem::path agentsDirectory, Broker broker, Acknowledge acknowledge);
    ~TargetAwareOriginTagger();
    TargetAwareOriginTagger(const TargetAwareOriginTagger&) = delete;
    TargetAwareOriginTagger& operator=(const TargetAwareOriginTagger&) = delete;

    // Begins observing application activations; again while started does nothing.
    void start();
    // Ends observation and invalidates a pending match; the pasteboard is not touched.
    void stop();
    bool isStarted() const { return observer_.has_value(); }

    // The decision for one activated application; a match is completed on the main thread
    // once the fingerprint is ready.
    void handleActivation(const platform::RunningApplication& application);

    // The registration of the preset agent whose own application has this identifier, built
    // from its manifest; nothing without a manifest that names the agent and a registration
    // identifier that is a UUID.
    std::optional<AgentRegistration> connectedRegistration(const std::string& bundleIdentifier) const;

    // Lowercase SHA-256 of the item's preferred original image, or nothing.
    static std::optional<std::string> originalAssetHash(const ClipboardItem& item);
    // What the tagger may match of a history entry: nothing for an entry in the trash or one
    // whose effective kind is not image.
    static std::optional<OriginImageCandidate> imageCandidate(const ClipboardEntry& entry);
    // imageCandidate() of each entry that has one, in the entries' order; `entries` holds
    // entries or pointers to them.
    template<std::ranges::input_range Entries> static Candidates imageCandidates(const Entries& entries)
    {
        auto candidates = std::make_shared<std::vector<OriginImageCandidate>>();
        for (const auto& entry : entries) {
            std::optional<OriginImageCandidate> candidate;
            if constexpr (std::is_pointer_v<std::remove_cvref_t<decltype(entry)>>) {
                candidate = imageCandidate(*entry);
            } else {
                candidate = imageCandidate(entry);
            }
            if (candidate) {
                candidates->push_back(std::move(*candidate));
            }
        }
        return candidates;
    }

    std::optional<OriginPasteboardSnapshot> takeSnapshot() const;
    static std::string snapshotFingerprint(const OriginPasteboardSnapshot& snapshot);
    bool survivesRoundTrip(const OriginPasteboardSnapshot& snapshot) const;

    // Republishes the snapshot, whose fingerprint is `fingerprint`, for the matched entry.
    // False when anything refused it; the pasteboard then holds what it held before.
    bool publish(const OriginPasteboardSnapshot& snapshot, const std::string& fingerprint,
        const OriginImageCandidate& entry, const AgentRegistration& registration,
        const platform::RunningApplication& application);

    // The handler of the first read of a promised image: with the agent application still
    // frontmost, registers the agent and records a candidate ticket for the hashes.
    void recordDataRequest(std::int32_t processID, const std::vector<std::string>& assetHashes,
        const AgentRegistration& registration, const platform::RunningApplication& application);

    // The provider of the last successful publication, while kept.
    const std::shared_ptr<OriginRepresentationProvider>& activeProvider() const { return activeProvider_; }
    std::uint64_t activationGeneration() const { return activationGeneration_; }

private:
    struct PendingMatch;

    void finishMatch(const PendingMatch& match, const std::string& fingerprint);
    // After a refused write: puts the snapshot's content back when the pasteboard lost it.
    void restoreAfterRefusedWrite(const OriginPasteboardSnapshot& snapshot, const std::string& fingerprint);

    Dependencies deps_;
    CandidatesProvider candidates_;
    std::filesystem::path agentsDirectory_;
    Broker broker_;
    Acknowledge acknowledge_;
    std::optional<platform::Workspace::ActivationObserverToken> observer_;
    std::shared_ptr<OriginRepresentationProvider> activeProvider_;
    std::uint64_t activationGeneration_ = 0;
    // Work that comes back to the main thread checks this before touching the tagger.
    std::shared_ptr<TargetAwareOriginTagger*> self_;
};

} // namespace quillarbor
