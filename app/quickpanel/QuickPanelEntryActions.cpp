#include "app/quickpanel/QuickPanelEntryActions.h"

#include "app/entry/EntryPresentation.h"
#include "app/localization/Localization.h"
#include "app/model/AppModel.h"
#include "app/originlink/OriginalImageReference.h"

#include <algorithm>

namespace quillarbor {

namespace {

bool isImage(const ClipboardEntry& entry)
{
    return effectiveKind(entry) == ClipboardKind::image;
}

bool hasLocalFile(const ClipboardEntry& entry)
{
    if (!fileURLs(entry, 1).empty()) {
        return true;
    }
    const ClipboardRepresentation* preferred = preferredRepresentation(entry);
    return preferred && preferred->storagePath().has_value();
}

HistoryStore::IdSet idSet(const std::vector<ClipboardEntry>& entries)
{
    HistoryStore::IdSet ids;
    for (const ClipboardEntry& entry : entries) {
        ids.insert(entry.id);
    }
    return ids;
}

bool anyUnpinned(const std::vector<ClipboardEntry>& entries)
{
    return std::any_of(
        entries.begin(), entries.end(), [](const ClipboardEntry& entry) { return !entry.isPinned; });
}

} // namespace

QuickPanelEntryActions::QuickPanelEntryActions(AppModel& model, Callbacks callbacks)
    : model_(model), callbacks_(std::move(callbacks))
{ }

void QuickPanelEntryActions::close() const
{
    if (callbacks_.close) {
        callbacks_.close();
    }
}

void QuickPanelEntryActions::choose(
    const std::vector<ClipboardEntry>& entries, bool plainText, bool paste) const
{
    if (callbacks_.choose) {
        callbacks_.choose(entries, plainText, paste);
    }
}

void QuickPanelEntryActions::moveToTrash(const std::vector<ClipboardEntry>& entries) const
{
    model_.history().moveToTrash(idSet(entries));
}

void QuickPanelEntryActions::togglePinned(const std::vector<ClipboardEntry>& entries) const
{
    model_.history().setPinned(anyUnpinned(entries), idSet(entries));
}

void QuickPanelEntryActions::revealInFileManager(const ClipboardEntry& entry) const
{
    if (callbacks_.revealInFileManager) {
        callbacks_.revealInFileManager(entry);
    }
    close();
}

bool QuickPanelEntryActions::copyImageFile(const ClipboardEntry& entry) const
{
    if (!isImage(entry)) {
        return false;
    }
    model_.copyImageFile(entry);
    close();
    return true;
}

std::vector<QuickPanelContextAction> QuickPanelEntryActions::menu(
    const std::vector<ClipboardEntry>& entries) const
{
    std::vector<QuickPanelContextAction> actions;
    if (entries.empty()) {
        return actions;
    }
    const std::size_t n = entries.size();
    const bool single = n == 1;
    const bool allImages = std::all_of(entries.begin(), entries.end(), isImage);
    const bool singleImage = single && allImages;

    actions.push_back({ single ? localized("Paste") : localized("Paste Selected"), "doc.on.clipboard",
        [this, entries] { choose(entries, false, true); } });
    actions.push_back({ single ? localized("Copy") : localized("Copy Selected"), "doc.on.doc",
        [this, entries] { choose(entries, false, false); } });
    // Upload rows need a host and the workspace that uploads; pin and edit need a workspace that
    // takes history images. Rows that could do nothing, or only close the panel, are left out.
    ScreenshotWorkspaceHandle* workspace = model_.screenshots();
    const std::vector<QuickPanelUploadHost> hosts = singleImage && workspace && callbacks_.uploadHosts
        ? callbacks_.uploadHosts()
        : std::vector<QuickPanelUploadHost> {};
    if (!hosts.empty()) {
        // The panel stays open: the preview's control and the feedback follow the upload.
        const ClipboardEntry& entry = entries.front();
        auto upload = [this, entry](std::optional<Uuid> profileID) {
            if (ScreenshotWorkspaceHandle* current = model_.screenshots()) {
                current->upload(entry, profileID);
            }
        };
        actions.push_back(
            { localized("Upload Image"), "icloud.and.arrow.up", [upload] { upload(std::nullopt); } });
        for (const QuickPanelUploadHost& host : hosts) {
            if (!host.isDefault) {
                actions.push_back({ localized("Upload to") + " " + host.displayName, "icloud.and.arrow.up",
                    [upload, id = host.id] { upload(id); } });
            }
        }
    }
    if (allImages && workspace && workspace->acceptsHistoryImages()) {
        actions.push_back({ localized("Pin to Screen"), "pin", [this, entries] {
                               close();
                               if (ScreenshotWorkspaceHandle* current = model_.screenshots()) {
                                   current->pin(entries);
                               }
                           } });
        actions.push_back({ single ? localized("Edit Image…") : localized("Combine Images…"),
            "pencil.tip.crop.circle", [this, entries] {
                close();
                if (ScreenshotWorkspaceHandle* current = model_.screenshots()) {
                    current->edit(entries);
                }
            } });
    }
    std::vector<const ClipboardEntry*> pointers;
    for (const ClipboardEntry& entry : entries) {
        pointers.push_back(&entry);
    }
    if (originalImageHashes(pointers)) {
        actions.push_back(
            { localized("Copy Original Image Reference"), "photo.badge.checkmark", [this, entries] {
                 model_.copyOriginalImageReferences(entries, true);
                 close();
             } });
    }
    if (singleImage) {
        const ClipboardEntry& entry = entries.front();
        actions.push_back({ localized("Copy Image File"), "photo", [this, entry] { copyImageFile(entry); } });
        actions.push_back({ localized("Copy Original Path"), "link", [this, entry] {
                               model_.copyOriginalPaths(entry);
                               close();
                           } });
        actions.push_back({ localized("Copy to Workspace"), "folder", [this, entry] {
                               model_.copyToWorkspace(entry);
                               close();
                           } });
    }
    if (single && hasLocalFile(entries.front())) {
        const ClipboardEntry& entry = entries.front();
        actions.push_back(
            { localized("Show in File Manager"), "folder", [this, entry] { revealInFileManager(entry); } });
    }
    const bool unpinned = anyUnpinned(entries);
    actions.push_back(
        { unpinned ? localized("Add Selected to Favorites") : localized("Remove Selected from Favorites"),
            unpinned ? "star" : "star.slash", [this, entries] { togglePinned(entries); } });
    actions.push_back({ localized("Delete Selected"), "trash", [this, entries] { moveToTrash(entries); } });
    return actions;
}

} // namespace quillarbor
