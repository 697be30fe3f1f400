#include "app/originlink/TargetAwareOriginTagger.h"

#include "app/entry/LibraryFilter.h"
#include "app/originlink/OriginAgentManifest.h"
#include "app/originlink/OriginRepresentationProvider.h"
#include "app/pasteboard/PasteboardPayload.h"
#include "app/pasteboard/PasteboardTypes.h"
#include "base/Log.h"
#include "base/SerialQueue.h"
#include "base/Settings.h"
#include "base/Text.h"
#include "platform/MainThread.h"
#include "platform/MemoryPasteboard.h"
#include "platform/Pasteboard.h"

#include <algorithm>
#include <array>

namespace quillarbor {

namespace {

// The switches the tagger reads at every activation; an absent key counts as on. The agents
// settings pages write them.
struct TaggingSettings {
    static constexpr std::string_view enabledKey = "originTaggingEnabled";

    static bool isEnabled(const base::Settings& settings) { return settings.boolean(enabledKey, true); }
    static bool allowsAgent(const base::Settings& settings, const AgentKind& agent)
    {
        return settings.boolean("agentPermission." + agent.rawValue() + ".currentPrompt", true)
            && settings.boolean("agentOriginTagging." + agent.rawValue(), true);
    }
};

// Original image types in order of preference; any other type ranks after them.
constexpr std::array<std::string_view, 6> originalTypeRanking { "public.png", "public.jpeg", "public.heic",
    "public.heif", "public.tiff", "com.adobe.pdf" };

std::size_t originalTypeRank(std::string_view uti)
{
    return static_cast<std::size_t>(
        std::ranges::find(originalTypeRanking, uti) - originalTypeRanking.begin());
}

// The item's original image whose hash marks it: the best ranked, the earliest among equals.
const ClipboardRepresentation* preferredOriginal(const ClipboardItem& item)
{
    const ClipboardRepresentation* chosen = nullptr;
    for (const ClipboardRepresentation& representation : item.representations) {
        const bool isOriginal = representation.isOriginalRepresentation
            || (representation.imageMetadata() && representation.imageMetadata()->isOriginalFile);
        if (!representation.imageMetadata() || !representation.sha256 || !isOriginal) {
            continue;
        }
        if (!chosen || originalTypeRank(representation.uti) < originalTypeRank(chosen->uti)) {
            chosen = &representation;
        }
    }
    return chosen;
}

} // namespace

// Everything a scheduled match carries back to the main thread.
struct TargetAwareOriginTagger::PendingMatch {
    std::shared_ptr<const OriginPasteboardSnapshot> snapshot;
    std::uint64_t generation = 0;
    std::int32_t processID = 0;
    Candidates candidates;
    AgentRegistration registration;
    platform::RunningApplication application;
};

TargetAwareOriginTagger::TargetAwareOriginTagger(Dependencies dependencies, CandidatesProvider candidates,
    std::filesystem::path agentsDirectory, Broker broker, Acknowledge acknowledge)
    : deps_(std::move(dependencies)), candidates_(std::move(candidates)),
      agentsDirectory_(std::move(agentsDirectory)), broker_(std::move(broker)),
      acknowledge_(std::move(acknowledge)), self_(std::make_shared<TargetAwareOriginTagger*>(this))
{ }

TargetAwareOriginTagger::~TargetAwareOriginTagger()
{
    stop();
}

void TargetAwareOriginTagger::start()
{
    if (observer_) {
        return;
    }
    observer_ = deps_.workspace.addActivationObserver(
        [this](const platform::RunningApplication& application) { handleActivation(application); });
}

void TargetAwareOriginTagger::stop()
{
    if (observer_) {
        deps_.workspace.removeActivationObserver(*observer_);
    }
    observer_.reset();
    activeProvider_.reset();
    ++activationGeneration_;
}

void TargetAwareOriginTagger::handleActivation(const platform::RunningApplication& application)
{
    if (!TaggingSettings::isEnabled(deps_.settings) || !application.identifier) {
        return;
    }
    std::optional<AgentRegistration> registration = connectedRegistration(*application.identifier);
    if (!registration || !TaggingSettings::allowsAgent(deps_.settings, registration->agentKind)) {
        return;
    }
    std::optional<OriginPasteboardSnapshot> snapshot = takeSnapshot();
    if (!snapshot || snapshot->items.empty()) {
        return;
    }

    // The history's image entries as they are now, without copying a thing of them: the
    // provider's list never changes once handed out.
    PendingMatch match {
        .snapshot = std::make_shared<const OriginPasteboardSnapshot>(std::move(*snapshot)),
        .generation = ++activationGeneration_,
        .processID = application.processIdentifier,
        .candidates = candidates_ ? candidates_() : nullptr,
        .registration = std::move(*registration),
        .application = application,
    };

    // Hashing up to 100 MiB per flavour stays off the main thread; only the snapshot crosses.
    deps_.fingerprintQueue.async(
        [match = std::move(match), &mainThread = deps_.mainThread, self = std::weak_ptr(self_)]() mutable {
            std::string fingerprint = snapshotFingerprint(*match.snapshot);
            mainThread.post([match = std::move(match), fingerprint = std::move(fingerprint), self] {
                if (std::shared_ptr<TargetAwareOriginTagger*> tagger = self.lock()) {
                    (*tagger)->finishMatch(match, fingerprint);
                }
            });
        });
}

void TargetAwareOriginTagger::finishMatch(const PendingMatch& match, const std::string& fingerprint)
{
    if (activationGeneration_ != match.generation
        || deps_.pasteboard.changeCount() != match.snapshot->changeCount) {
        return;
    }
    std::optional<platform::RunningApplication> frontmost = deps_.workspace.frontmostApplication();
    if (!frontmost || frontmost->processIdentifier != match.processID) {
        return;
    }
    if (!match.candidates) {
        return;
    }
    auto entry = std::ranges::find(
        *match.candidates, base::DigestText(fingerprint), &OriginImageCandidate::fingerprint);
    if (entry == match.candidates->end()) {
        return;
    }
    publish(*match.snapshot, fingerprint, *entry, match.registration, match.application);
}

std::optional<AgentRegistration> TargetAwareOriginTagger::connectedRegistration(
    const std::string& bundleIdentifier) const
{
    for (const AgentKind& agent : AgentKind::allCases()) {
        if (!agent.nativeBundleIdentifiers().contains(bundleIdentifier)) {
            continue;
        }
        std::optional<OriginAgentManifest> manifest
            = OriginAgentManifest::read(agentsDirectory_ / (agent.rawValue() + ".json"));
        if (!manifest || manifest->agent != agent.rawValue() || !manifest->registrationID) {
            continue;
        }
        // Unlike the socket's check, no identifier is derived from the client identifier: a
        // manifest without a registration identifier never enables tagging.
        std::optional<Uuid> id = Uuid::parse(*manifest->registrationID);
        if (!id) {
            continue;
        }
        return AgentRegistration {
            .id = *id,
            .agentKind = agent,
            .displayName = agent.displayName(deps_.settings),
            .clientID = manifest->clientID,
            .nativeBundleIdentifiers = agent.nativeBundleIdentifiers(),
            .integrationMode = agent.defaultIntegrationMode(),
            .permissionScope = PermissionScope::currentPromptOnly,
            .isEnabled = true,
        };
    }
    return std::nullopt;
}

std::optional<std::string> TargetAwareOriginTagger::originalAssetHash(const ClipboardItem& item)
{
    const ClipboardRepresentation* chosen = preferredOriginal(item);
    if (!chosen) {
        return std::nullopt;
    }
    return base::asciiLowercase(*chosen->sha256);
}

std::optional<OriginImageCandidate> TargetAwareOriginTagger::imageCandidate(const ClipboardEntry& entry)
{
    if (entry.isInTrash() || !hasImageKind(entry)) {
        return std::nullopt;
    }
    // Taken for every image of the history after each change of it, so nothing is copied or
    // allocated that need not be: items nearly always come in the order of their indices, and
    // stored hashes in lowercase.
    auto hashOf = [](const ClipboardItem& item) -> std::optional<base::DigestText> {
        const ClipboardRepresentation* chosen = preferredOriginal(item);
        if (!chosen) {
            return std::nullopt;
        }
        const std::string& sha = *chosen->sha256;
        if (std::ranges::any_of(sha, [](char c) { return c >= 'A' && c <= 'Z'; })) {
            return base::DigestText(base::asciiLowercase(sha));
        }
        return base::DigestText(sha);
    };
    OriginImageCandidate candidate { .fingerprint = entry.fingerprint, .itemAssetHashes = {} };
    candidate.itemAssetHashes.reserve(entry.items.size());
    if (std::ranges::is_sorted(entry.items, {}, &ClipboardItem::index)) {
        for (const ClipboardItem& item : entry.items) {
            candidate.itemAssetHashes.push_back(hashOf(item));
        }
        return candidate;
    }
    std::vector<const ClipboardItem*> sorted;
    sorted.reserve(entry.items.size());
    for (const ClipboardItem& item : entry.items) {
        sorted.push_back(&item);
    }
    std::ranges::stable_sort(sorted, {}, &ClipboardItem::index);
    for (const ClipboardItem* item : sorted) {
        candidate.itemAssetHashes.push_back(hashOf(*item));
    }
    return candidate;
}

std::optional<OriginPasteboardSnapshot> TargetAwareOriginTagger::takeSnapshot() const
{
    return OriginPasteboardSnapshot::take(deps_.pasteboard);
}

std::string TargetAwareOriginTagger::snapshotFingerprint(const OriginPasteboardSnapshot& snapshot)
{
    return snapshot.fingerprint();
}

bool TargetAwareOriginTagger::survivesRoundTrip(const OriginPasteboardSnapshot& snapshot) const
{
    const std::string name
        = std::string(OriginPasteboardSnapshot::roundTripPasteboardPrefix) + Uuid::random().upperString();
    std::unique_ptr<platform::Pasteboard> privatePasteboard = deps_.openPrivatePasteboard
        ? deps_.openPrivatePasteboard(name)
        : std::make_unique<platform::MemoryPasteboard>();
    return privatePasteboard && snapshot.survivesRoundTrip(*privatePasteboard);
}

bool TargetAwareOriginTagger::publish(const OriginPasteboardSnapshot& snapshot,
    const std::string& fingerprint, const OriginImageCandidate& entry, const AgentRegistration& registration,
    const platform::RunningApplication& application)
{
    if (entry.itemAssetHashes.size() != snapshot.items.size() || !survivesRoundTrip(snapshot)) {
        return false;
    }

    std::vector<std::optional<std::string>> itemHashes;
    std::vector<std::string> assetHashes;
    for (const std::optional<base::DigestText>& hash : entry.itemAssetHashes) {
        itemHashes.push_back(hash ? std::optional<std::string>(hash->str()) : std::nullopt);
        if (itemHashes.back()) {
            assetHashes.push_back(*itemHashes.back());
        }
    }
    auto provider = OriginRepresentationProvider::create(application.processIdentifier, assetHashes,
        [self = std::weak_ptr(self_), registration, application](
            std::int32_t processID, const std::vector<std::string>& hashes) {
            if (std::shared_ptr<TargetAwareOriginTagger*> tagger = self.lock()) {
                (*tagger)->recordDataRequest(processID, hashes, registration, application);
            }
        });
    const Uuid operationID = snapshot.operationID.value_or(Uuid::random());

    platform::Pasteboard& pasteboard = deps_.pasteboard;
    auto carries = [&pasteboard](std::string_view type) { return pasteboard.canCarry(type); };
    std::vector<platform::PasteboardWriteItem> items;
    for (std::size_t k = 0; k < snapshot.items.size(); ++k) {
        platform::PasteboardWriteItem item;
        for (const OriginPasteboardSnapshot::Representation& representation :
            snapshot.items[k].representations) {
            const auto& payload = representation.payload;
            if (!payload.isText() && representation.isImage) {
                item.flavours.push_back(provider->promise(k, representation.type, payload.value));
                continue;
            }
            if (!carries(representation.type)) {
                return false;
            }
            item.flavours.push_back(payload.isText()
                    ? platform::PasteboardFlavour::text(representation.type, payload.value)
                    : platform::PasteboardFlavour::data(representation.type, payload.value));
        }
        if (itemHashes[k]) {
            if (!carries(OriginPasteboardSnapshot::assetIDType)) {
                return false;
            }
            item.flavours.push_back(platform::PasteboardFlavour::text(
                std::string(OriginPasteboardSnapshot::assetIDType), *itemHashes[k]));
        }
        if (!carries(pasteboardTypes::operationID)) {
            return false;
        }
        item.flavours.push_back(platform::PasteboardFlavour::text(
            std::string(pasteboardTypes::operationID), operationID.upperString()));
        items.push_back(std::move(item));
    }

    if (!pasteboard.write(std::move(items))) {
        restoreAfterRefusedWrite(snapshot, fingerprint);
        return false;
    }
    activeProvider_ = std::move(provider);
    // The republished content is the snapshot's, flavour for flavour, so its fingerprint is the
    // one computed in the background; nothing is hashed again here.
    if (acknowledge_) {
        acknowledge_({ pasteboard.changeCount(), operationID, fingerprint, deps_.wallClock() });
    }
    base::log::info(base::LogCategory::OriginLink, "Published bit-exact tagged image representations");
    return true;
}

void TargetAwareOriginTagger::restoreAfterRefusedWrite(
    const OriginPasteboardSnapshot& snapshot, const std::string& fingerprint)
{
    platform::Pasteboard& pasteboard = deps_.pasteboard;
    if (snapshot.isHeldBy(pasteboard, true)) {
        return;
    }
    // The system cleared the user's content and then refused ours: put theirs back as it was,
    // with the operation identifier it carried, if any.
    std::vector<platform::PasteboardWriteItem> items = snapshot.writeItems();
    if (snapshot.operationID && pasteboard.canCarry(pasteboardTypes::operationID)) {
        for (platform::PasteboardWriteItem& item : items) {
            item.flavours.push_back(platform::PasteboardFlavour::text(
                std::string(pasteboardTypes::operationID), snapshot.operationID->upperString()));
        }
    }
    if (!pasteboard.write(std::move(items))) {
        base::log::error(
            base::LogCategory::OriginLink, "Could not restore the pasteboard after a refused write");
        return;
    }
    // The restored content is already in the history: the watcher must not record it again.
    if (acknowledge_) {
        acknowledge_({ pasteboard.changeCount(), snapshot.operationID.value_or(Uuid::random()), fingerprint,
            deps_.wallClock() });
    }
}

void TargetAwareOriginTagger::recordDataRequest(std::int32_t processID,
    const std::vector<std::string>& assetHashes, const AgentRegistration& registration,
    const platform::RunningApplication& application)
{
    // The pasteboard does not say who reads; the frontmost application is taken as the reader.
    std::optional<platform::RunningApplication> frontmost = deps_.workspace.frontmostApplication();
    if (!frontmost || frontmost->processIdentifier != processID) {
        return;
    }
    if (broker_.registerAgent) {
        broker_.registerAgent(registration);
    }
    if (!assetHashes.empty() && broker_.recordCandidateTicket) {
        broker_.recordCandidateTicket(registration, processID, application.identifier, assetHashes);
    }
    base::log::info(base::LogCategory::OriginLink, "Recorded target-aware image request for connected agent");
}

} // namespace quillarbor
