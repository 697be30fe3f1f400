#include "app/pasteboard/PasteboardCapture.h"

#include "app/pasteboard/ClipboardSourceResolver.h"
#include "app/pasteboard/PasteboardReader.h"
#include "app/pasteboard/RemoteClipboardFile.h"
#include "base/ImageAnalysis.h"
#include "base/Log.h"
#include "base/Memory.h"

#include <algorithm>

namespace quillarbor {

namespace {

std::int64_t payloadSize(const PasteboardPayload& payload)
{
    std::int64_t bytes = 0;
    for (const PasteboardPayload::Item& item : payload.items) {
        for (const PasteboardPayload::Representation& flavour : item.representations) {
            bytes += static_cast<std::int64_t>(flavour.value.size());
        }
    }
    return bytes;
}

bool isOwnWrite(const SettledCapture& capture, const ClipboardEntry& entry, Date now)
{
    return capture.selfWrites.matches(
        capture.payload.operationIDs, entry.fingerprint.str(), capture.changeCount, now);
}

} // namespace

std::expected<SettledCapture, CaptureDrop> takeSettledChange(const platform::Pasteboard& pasteboard,
    const platform::Workspace& workspace, const CapturePolicy& policy,
    const PasteboardSelfWriteTracker& selfWrites, const PasteboardPollState::SettledChange& change, Date now)
{
    // Our own writes are known before any flavour is read: reading asks for data the
    // application may only have promised, and such a promise is meant for the paste target
    // (the Origin Link tagger takes the first request for its image as the agent's).
    if (selfWrites.wroteChangeCount(change.changeCount, now)
        || std::ranges::any_of(readOperationIDs(pasteboard), isWellFormedOperationID)) {
        return std::unexpected(CaptureDrop::ownWrite);
    }

    const std::optional<SourceApplication>& frontmost = change.frontmostSource;
    std::optional<SourceApplication> resolved
        = ClipboardSourceResolver::resolveSource(pasteboard, workspace, frontmost);
    std::optional<SourceApplication> tool = ClipboardSourceResolver::remoteClipboardSource(pasteboard);
    const bool allowsFrontmost = policy.allowsSource(frontmost ? frontmost->bundleIdentifier : std::nullopt);
    const bool allowsResolved = policy.allowsSource(resolved ? resolved->bundleIdentifier : std::nullopt);

    // A clipboard tool's delivery is judged by the tool, not by whatever window was in front.
    std::optional<SettledCapture::DeferredSourceCheck> sourceCheck;
    if (ClipboardSourceResolver::remoteClipboardSourceDeferred(pasteboard)) {
        // The file list that tells a tool's delivery is read with the rest, off this thread;
        // the policy's answer for either outcome goes along.
        sourceCheck.emplace();
        sourceCheck->allowsWithoutTool = allowsFrontmost && allowsResolved;
        const bool declared = resolved && resolved->attribution == SourceApplication::Attribution::declared;
        for (std::string& identifier : ClipboardSourceResolver::remoteClipboardToolIdentifiers()) {
            // A declared source stays the resolved one whoever delivered the copy.
            if (declared ? allowsResolved : policy.allowsSource(identifier)) {
                sourceCheck->allowedTools.push_back(std::move(identifier));
            }
        }
        if (!sourceCheck->allowsWithoutTool && sourceCheck->allowedTools.empty()) {
            return std::unexpected(CaptureDrop::excludedSource);
        }
    } else {
        if (!tool && !allowsFrontmost) {
            return std::unexpected(CaptureDrop::excludedSource);
        }
        if (!allowsResolved) {
            return std::unexpected(CaptureDrop::excludedSource);
        }
    }
    if (!policy.allowsContent(pasteboard)) {
        return std::unexpected(CaptureDrop::secretContent);
    }
    std::vector<PendingFlavour> pending;
    std::optional<PasteboardPayload> payload = readPasteboard(pasteboard, workspace, resolved, now, &pending);
    if (!payload) {
        return std::unexpected(CaptureDrop::nothingRead);
    }
    // However old it is: an identifier of ours is never recorded (asked again of what was read,
    // which may be newer than what was checked above).
    if (std::ranges::any_of(payload->operationIDs, isWellFormedOperationID)) {
        return std::unexpected(CaptureDrop::ownWrite);
    }
    SettledCapture capture;
    capture.awaitsRemoteFile = RemoteClipboardFile::remoteFileURL(*payload).has_value();
    capture.payload = std::move(*payload);
    capture.changeCount = change.changeCount;
    capture.selfWrites = selfWrites;
    capture.observedAt = now;
    capture.pendingFlavours = std::move(pending);
    capture.sourceCheck = std::move(sourceCheck);
    return capture;
}

bool passesDeferredSourceCheck(const SettledCapture& capture)
{
    if (!capture.sourceCheck) {
        return true;
    }
    std::optional<SourceApplication> tool = ClipboardSourceResolver::remoteClipboardSource(capture.payload);
    if (!tool || !tool->bundleIdentifier) {
        return capture.sourceCheck->allowsWithoutTool;
    }
    return std::ranges::find(capture.sourceCheck->allowedTools, *tool->bundleIdentifier)
        != capture.sourceCheck->allowedTools.end();
}

namespace {

bool holdsImage(const ClipboardEntry& entry)
{
    return std::ranges::any_of(entry.representations(),
        [](const ClipboardRepresentation* each) { return each->imageMetadata().has_value(); });
}

template<typename Capture>
ProcessedCapture buildCapture(
    Capture&& capture, const AssetStore& assetStore, const EntryBuildOptions& options)
{
    base::LogInterval interval("Clipboard Capture Processing", base::LogCategory::Capture);
    const std::int64_t payloadBytes = payloadSize(capture.payload);
    auto built = std::forward<Capture>(capture).payload.makeEntry(assetStore, options);
    const bool imageWork = built && *built && holdsImage(**built);
    if (imageWork) {
        // Decoding, hashing and the thumbnail leave the image library's cache and this
        // thread's strip buffers holding pixels of a picture that is stored and done with.
        base::releaseImageLibraryMemory();
    }
    if (payloadBytes >= largeCaptureBytes || imageWork) {
        // The copy's bytes are in the entry now; what the transfer and the build freed goes
        // back to the system instead of staying in the heap.
        base::releaseFreeMemory();
    }
    if (!built) {
        base::log::error(
            base::LogCategory::Capture, "Clipboard processing failed; capture loop will continue");
        return std::unexpected(std::move(built.error()));
    }
    if (!*built || isOwnWrite(capture, **built, capture.observedAt)) {
        return std::optional<ClipboardEntry> {};
    }
    // "Captured item" is logged once the history has stored it.
    return std::move(*built);
}

} // namespace

ProcessedCapture processCapture(
    const SettledCapture& capture, const AssetStore& assetStore, const EntryBuildOptions& options)
{
    return buildCapture(capture, assetStore, options);
}

ProcessedCapture processCapture(
    SettledCapture&& capture, const AssetStore& assetStore, const EntryBuildOptions& options)
{
    return buildCapture(std::move(capture), assetStore, options);
}

RemoteRead readRemoteCapture(
    const SettledCapture& capture, const AssetStore& assetStore, Date now, const EntryBuildOptions& options)
{
    auto built = capture.payload.makeEntry(assetStore, options);
    if (!built) {
        if (built.error().kind == EntryBuildError::Kind::remoteFilePending) {
            return { RemoteRead::Kind::pending, std::nullopt, std::nullopt };
        }
        return { RemoteRead::Kind::failed, std::nullopt, std::move(built.error()) };
    }
    if (*built && isOwnWrite(capture, **built, now)) {
        return { RemoteRead::Kind::ready, std::nullopt, std::nullopt };
    }
    return { RemoteRead::Kind::ready, std::move(*built), std::nullopt };
}

} // namespace quillarbor
