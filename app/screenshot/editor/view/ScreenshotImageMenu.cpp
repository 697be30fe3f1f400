#include "app/screenshot/editor/view/ScreenshotImageMenu.h"

#include "app/imagehosting/ImageHostingStore.h"
#include "app/localization/LocalizedText.h"
#include "app/screenshot/editor/ScreenshotEditorState.h"
#include "app/screenshot/editor/view/ScreenshotEditorView.h"
#include "app/screenshot/editor/view/ScreenshotWorkspaceOperations.h"

#include <QPointer>
#include <QUuid>

namespace quillarbor {

namespace {

using Entry = ShotMenuAnchor::Entry;
using Operation = ShotWorkspaceOperation;
using imagehosting::ImageHostProfile;

// Actions hold the view weakly: the window may close before a queued choice runs.
std::function<void()> onView(ScreenshotEditorView& view, std::function<void(ScreenshotEditorView&)> action)
{
    return [view = QPointer<ScreenshotEditorView>(&view), action = std::move(action)] {
        if (view) {
            action(*view);
        }
    };
}

std::function<void()> onWorkspace(
    ScreenshotEditorView& view, void (ScreenshotWorkspaceOperations::*operation)(ScreenshotEditorState&))
{
    return onView(view, [operation](ScreenshotEditorView& v) { (v.workspace().*operation)(v.state()); });
}

Entry entry(std::string_view key, std::string_view symbol, bool enabled, std::function<void()> perform)
{
    return Entry { .title = localizedText(key),
        .symbol = std::string(symbol),
        .enabled = enabled,
        .perform = std::move(perform) };
}

QUuid toQUuid(const base::Uuid& id)
{
    return QUuid::fromString(QString::fromStdString(id.lowerString()));
}

} // namespace

std::vector<Entry> screenshotImageHostEntries(ScreenshotEditorView& view)
{
    const ScreenshotWorkspaceOperations& workspace = view.workspace();
    const bool settings = workspace.supports(Operation::imageHostingSettings);
    const auto openSettings
        = onView(view, [](ScreenshotEditorView& v) { v.workspace().openImageHostingSettings(); });
    const std::vector<ImageHostProfile> profiles
        = view.imageHosting() ? view.imageHosting()->profiles() : std::vector<ImageHostProfile> {};
    if (profiles.empty()) {
        // Opening settings without a page for image hosting would show an empty page.
        if (!settings) {
            return {};
        }
        return { entry(localizable("Upload to Image Host…"), "icloud.and.arrow.up", true, openSettings) };
    }
    const bool uploads = workspace.supports(Operation::upload);
    if (profiles.size() == 1) {
        return { entry(localizable("Upload to Image Host"), "icloud.and.arrow.up", uploads,
            onView(view, [](ScreenshotEditorView& v) { v.workspace().upload(v.state(), std::nullopt); })) };
    }
    Entry submenu = entry(localizable("Upload to Image Host"), "icloud.and.arrow.up", uploads, {});
    for (const ImageHostProfile& profile : profiles) {
        // A profile's name is the user's own text: shown as it is, never translated.
        submenu.submenu.push_back(Entry {
            .title = QString::fromStdString(profile.displayName()),
            .enabled = uploads,
            .perform = onView(view,
                [id = toQUuid(profile.id)](ScreenshotEditorView& v) { v.workspace().upload(v.state(), id); }),
        });
    }
    if (settings) {
        submenu.submenu.push_back(Entry {});
        submenu.submenu.push_back(entry(localizable("Image Hosting Settings…"), {}, true, openSettings));
    }
    return { std::move(submenu) };
}

std::vector<Entry> screenshotImageMenuEntries(ScreenshotEditorView& view)
{
    ScreenshotEditorState& state = view.state();
    const ScreenshotWorkspaceOperations& workspace = view.workspace();
    const auto supports = [&workspace](Operation operation) { return workspace.supports(operation); };
    const bool recognizing = state.isRecognizingText();
    const auto background = [&view](void (ScreenshotEditorState::*command)()) {
        return onView(view, [command](ScreenshotEditorView& v) {
            v.performBackgroundAction([command](ScreenshotEditorState& s) { (s.*command)(); });
        });
    };

    std::vector<Entry> entries;
    entries.push_back(entry(localizable("Find Sensitive Text"), "eye.slash", true,
        onView(view, [](ScreenshotEditorView& v) { v.state().findSensitiveText(); })));
    entries.push_back(entry(localizable("Recognize Text"), "text.viewfinder", !recognizing,
        onView(view, [](ScreenshotEditorView& v) { v.state().recognizeText(false); })));
    entries.push_back(entry(localizable("Recognize and Translate Text"), "translate", !recognizing,
        onView(view, [](ScreenshotEditorView& v) { v.state().recognizeText(true); })));
    entries.push_back(entry(localizable("Share…"), "square.and.arrow.up", supports(Operation::share),
        onWorkspace(view, &ScreenshotWorkspaceOperations::shareImage)));
    for (Entry& host : screenshotImageHostEntries(view)) {
        entries.push_back(std::move(host));
    }
    entries.push_back(entry(localizable("Copy Original"), {}, supports(Operation::copyOriginal),
        onWorkspace(view, &ScreenshotWorkspaceOperations::copyOriginal)));
    entries.push_back(
        entry(localizable("Copy Current Image Reference"), {}, supports(Operation::copyImageReference),
            onWorkspace(view, &ScreenshotWorkspaceOperations::copyImageReference)));
    entries.push_back(entry(localizable("Pin to Screen"), "pin", supports(Operation::pin),
        onWorkspace(view, &ScreenshotWorkspaceOperations::pin)));
    entries.push_back(entry(localizable("Add Images"), "photo.badge.plus", supports(Operation::openFiles),
        onView(view, [](ScreenshotEditorView& v) { v.addImages(); })));
    entries.push_back(entry(localizable("Paste Image"), "document.on.clipboard", state.pasteboardHasImages(),
        onView(view, [](ScreenshotEditorView& v) {
            if (v.state().onPasteImages) {
                v.state().onPasteImages();
            }
        })));
    entries.push_back(entry(localizable("Recent Images"), "clock", supports(Operation::recentImages),
        onView(view, [](ScreenshotEditorView& v) { v.state().setShowsRecent(!v.state().showsRecent()); })));
    entries.push_back(Entry {});
    entries.push_back(entry(
        localizable("Rotate Right"), "rotate.right", true, background(&ScreenshotEditorState::rotateRight)));
    entries.push_back(entry(
        localizable("Flip Horizontally"), {}, true, background(&ScreenshotEditorState::flipHorizontally)));
    entries.push_back(
        entry(localizable("Flip Vertically"), {}, true, background(&ScreenshotEditorState::flipVertically)));
    entries.push_back(entry(localizable("Reset Crop"), {}, true,
        onView(view, [](ScreenshotEditorView& v) { v.state().resetCrop(); })));
    entries.push_back(
        entry(view.showsOriginal() ? localizable("Hide Original") : localizable("View Original"), {}, true,
            onView(view, [](ScreenshotEditorView& v) { v.toggleOriginal(); })));
    entries.push_back(Entry {});
    entries.push_back(
        entry(localizable("Create Independent Copy"), {}, supports(Operation::makeIndependentCopy),
            onWorkspace(view, &ScreenshotWorkspaceOperations::makeIndependentCopy)));
    entries.push_back(entry(localizable("Print…"), {}, supports(Operation::print),
        onWorkspace(view, &ScreenshotWorkspaceOperations::printImage)));
    entries.push_back(entry(localizable("Save Editable Project…"), {}, supports(Operation::saveProject),
        onView(view, [](ScreenshotEditorView& v) { v.workspace().saveAs(v.state(), true); })));
    // Titled alike whether the inspector shows or not; the toolbar's toggle names the state.
    entries.push_back(entry(localizable("Show Inspector"), {}, true,
        onView(view, [](ScreenshotEditorView& v) { v.state().toggleInspector(); })));
    return entries;
}

} // namespace quillarbor
