#include "app/model/CopyCommands.h"

#include "app/entry/EntryPresentation.h"
#include "app/entry/RecordedText.h"
#include "app/localization/Localization.h"
#include "app/model/ApplicationIdentity.h"
#include "app/model/CaptureRecorder.h"
#include "app/originlink/OriginalImageReference.h"
#include "app/originlink/WorkspaceMaterializer.h"
#include "app/pasteboard/CapturePolicy.h"
#include "app/pasteboard/PasteboardPayload.h"
#include "app/pasteboard/PasteboardTypes.h"
#include "base/Settings.h"
#include "base/Url.h"
#include "platform/MainThread.h"

namespace quillarbor {

namespace {

std::string joinLines(const std::vector<std::string>& lines)
{
    std::string text;
    for (const std::string& line : lines) {
        if (!text.empty()) {
            text += '\n';
        }
        text += line;
    }
    return text;
}

} // namespace

CopyCommands::CopyCommands(Dependencies dependencies)
    : services_(std::move(dependencies)), self_(std::make_shared<CopyCommands*>(this))
{ }

CopyCommands::~CopyCommands()
{
    *self_ = nullptr;
}

void CopyCommands::markUsed(const std::vector<ClipboardEntry>& entries)
{
    for (const ClipboardEntry& entry : entries) {
        services_.history.markUsed(entry.id);
    }
}

bool CopyCommands::copyText(std::string_view text, platform::Pasteboard& target)
{
    std::optional<PasteboardWriteResult> written
        = writer_.writeString(text, Uuid::random(), false, target, services_.now());
    if (!written) {
        return false;
    }
    if (&target == &services_.pasteboard) {
        services_.acknowledge(*written);
    }
    // The watcher ignores our own writes, so the history records this copy here, under the
    // same policy as any other copy.
    CapturePolicy policy(services_.settings);
    if (!policy.isCaptureActive(services_.now())
        || !policy.allowsSource(std::string(applicationIdentifier))) {
        return true;
    }
    PasteboardPayload payload;
    payload.capturedAt = services_.now();
    payload.source = SourceApplication { std::string(applicationName), std::string(applicationIdentifier),
        std::nullopt, SourceApplication::Attribution::declared };
    payload.items.push_back({ 0,
        { PasteboardPayload::Representation::text(
            std::string(pasteboardTypes::string), std::string(text)) } });
    auto entry = payload.makeEntry(services_.assets);
    if (!entry) {
        services_.say(entry.error().message);
        if (entry.error().kind == EntryBuildError::Kind::storage) {
            services_.recorder.setFailure(CaptureStorageFailure::of(entry.error()));
        }
        return true;
    }
    if (!*entry) {
        return true;
    }
    (void)services_.recorder.record(std::move(**entry));
    return true;
}

bool CopyCommands::copyOriginalImageReferences(const std::vector<ClipboardEntry>& entries, bool announce)
{
    std::vector<const ClipboardEntry*> pointers;
    for (const ClipboardEntry& entry : entries) {
        pointers.push_back(&entry);
    }
    std::optional<PasteboardWriteResult> written;
    if (std::optional<std::string> text = originalImageReferenceText(pointers)) {
        written = writer_.writeString(*text, Uuid::random(), true, services_.pasteboard, services_.now());
    }
    if (!written) {
        services_.say(localized("No full-quality image file is available."));
        return false;
    }
    services_.acknowledge(*written);
    markUsed(entries);
    if (announce) {
        services_.say(localized("Original image references copied"));
    }
    return true;
}

void CopyCommands::copyOriginalPaths(const ClipboardEntry& entry)
{
    std::string text = joinLines(entryFilePaths(entry));
    if (text.empty()) {
        const ClipboardRepresentation* preferred = preferredRepresentation(entry);
        if (!preferred || !preferred->storagePath()) {
            services_.say(localized("No local source file is available."));
            return;
        }
        text = *preferred->storagePath();
    }
    services_.say(copyText(text, services_.pasteboard)
            ? localized("Original path copied")
            : localized("The path could not be placed on the clipboard."));
}

void CopyCommands::copyToWorkspace(const ClipboardEntry& entry, const FolderChooser& chooser)
{
    const std::optional<std::vector<std::string>> hashes = originalImageHashes({ &entry });
    if (!hashes || hashes->empty() || !originalFilePath(entry)) {
        services_.say(localized("No full-quality image file is available."));
        return;
    }
    if (std::optional<std::string> stored = services_.settings.optionalText("copyToWorkspace.folder");
        stored && !stored->empty()) {
        copyToWorkspaceFolder(entry, *stored);
        return;
    }
    if (!chooser) {
        return;
    }
    std::weak_ptr<CopyCommands*> weakSelf = self_;
    chooser(nullptr, localized("Choose the agent workspace"),
        [weakSelf, entry](std::optional<std::filesystem::path> root) {
            const std::shared_ptr<CopyCommands*> self = weakSelf.lock();
            if (!self || !*self || !root) {
                return; // the user cancelled the chooser, or the application is going
            }
            (void)(*self)->services_.settings.setText("copyToWorkspace.folder", root->string());
            (*self)->copyToWorkspaceFolder(entry, *root);
        });
}

void CopyCommands::copyToWorkspaceFolder(const ClipboardEntry& entry, const std::filesystem::path& root)
{
    const std::optional<std::vector<std::string>> hashes = originalImageHashes({ &entry });
    const std::optional<std::string> original = originalFilePath(entry);
    if (!hashes || hashes->empty() || !original) {
        services_.say(localized("No full-quality image file is available."));
        return;
    }
    ResolvedPromptImage image;
    image.entryID = entry.id;
    image.assetHash = hashes->front();
    image.sourceURL = *original;
    if (const ImageMetadata* metadata = imageMetadata(entry)) {
        image.metadata = *metadata;
    }
    base::Result<MaterializedAsset> copied
        = WorkspaceMaterializer::materialize(image, root, WorkspaceMaterializer::assetsFolder);
    if (!copied) {
        services_.say(localized("No full-quality image file is available."));
        return;
    }
    services_.say(copyText(copied->relativePath, services_.pasteboard)
            ? localized("Copied to workspace")
            : localized("The relative path could not be copied."));
}

bool CopyCommands::copy(const ClipboardEntry& entry, bool asPlainText)
{
    return finishPreparedCopy(writer_.prepareWrite({ entry }, asPlainText, false), { entry }, asPlainText);
}

bool CopyCommands::finishPreparedCopy(
    const PreparedWrite& prepared, const std::vector<ClipboardEntry>& entries, bool asPlainText)
{
    if (!prepared && prepared.error() == PasteboardWriteFailure::textNoLongerInHistory) {
        services_.say(localized(textNoLongerInHistory));
        return false;
    }
    std::optional<PasteboardWriteResult> written;
    if (prepared && *prepared) {
        written = writer_.write(services_.pasteboard, **prepared, services_.now());
    }
    return finishCopy(written, entries, asPlainText, true);
}

bool CopyCommands::finishCopy(const std::optional<PasteboardWriteResult>& result,
    const std::vector<ClipboardEntry>& entries, bool asPlainText, bool announce)
{
    if (!result) {
        services_.say(localized("The item could not be placed on the clipboard."));
        return false;
    }
    services_.acknowledge(*result);
    markUsed(entries);
    if (!announce) {
        return true;
    }
    if (entries.size() == 1) {
        services_.say(asPlainText ? localized("Copied as plain text") : localized("Copied"));
    } else {
        services_.say(asPlainText
                ? localizedFormat(
                    "Copied %lld items as plain text", { static_cast<std::int64_t>(entries.size()) })
                : localizedFormat("Copied %lld items", { static_cast<std::int64_t>(entries.size()) }));
    }
    return true;
}

std::jthread CopyCommands::preparePasteboardWrite(
    std::vector<ClipboardEntry> entries, bool asPlainText, std::function<void(PreparedWrite)> done)
{
    std::weak_ptr<CopyCommands*> weakSelf = self_;
    platform::MainThread& mainThread = services_.mainThread;
    return std::jthread([writer = writer_, entries = std::move(entries), asPlainText, done = std::move(done),
                            weakSelf, &mainThread](std::stop_token stop) mutable {
        PreparedWrite prepared = writer.prepareWrite(entries, asPlainText, true, stop);
        if (stop.stop_requested()) {
            return;
        }
        mainThread.post([prepared = std::move(prepared), done = std::move(done), weakSelf, stop]() mutable {
            // Cancelled while the answer was on its way: the caller no longer waits for it.
            if (weakSelf.lock() && !stop.stop_requested()) {
                done(std::move(prepared));
            }
        });
    });
}

bool CopyCommands::commitPasteboardWrite(
    const std::optional<PreparedPasteboardWrite>& prepared, const std::vector<ClipboardEntry>& entries)
{
    std::optional<PasteboardWriteResult> written;
    if (prepared) {
        written = writer_.write(services_.pasteboard, *prepared, services_.now());
    }
    if (!written) {
        services_.say(localized("The item could not be placed on the clipboard."));
        return false;
    }
    services_.acknowledge(*written);
    markUsed(entries);
    return true;
}

std::optional<PasteboardWriteResult> CopyCommands::writePrepared(const PreparedPasteboardWrite& prepared)
{
    return writer_.write(services_.pasteboard, prepared, services_.now());
}

void CopyCommands::copyImageFile(const ClipboardEntry& entry)
{
    const ClipboardRepresentation* preferred = preferredRepresentation(entry);
    std::optional<PasteboardWriteResult> written;
    if (preferred && preferred->storagePath()) {
        written = writer_.writeFileURL(base::fileUrlFromPath(*preferred->storagePath()), Uuid::random(),
            services_.pasteboard, services_.now());
    }
    if (!written) {
        services_.say(localized("No local file is available."));
        return;
    }
    services_.acknowledge(*written);
    services_.say(localized("Image file copied"));
}

} // namespace quillarbor
