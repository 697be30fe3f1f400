#include "app/localization/LocalizedText.h"
#include "app/screenshot/ScreenshotSettings.h"
#include "app/screenshot/document/ScreenshotRepositoryActor.h"
#include "app/screenshot/document/ShotError.h"
#include "app/screenshot/editor/ScreenshotEditorState.h"
#include "app/screenshot/editor/view/ScreenshotEditorView.h"
#include "app/screenshot/editor/view/ScreenshotEditorWindow.h"
#include "app/screenshot/workspace/ScreenshotWorkspace.h"
#include "app/ui/EditorWindowLifecycle.h"
#include "platform/TaskbarHints.h"

#include <QDialog>
#include <QScreen>

#include <algorithm>

namespace quillarbor {

namespace {

// A dialog of the window's own (a save or print dialog, an alert) is up over it.
bool hasAttachedDialog(const QWidget& window)
{
    const auto dialogs = window.findChildren<QDialog*>();
    return std::ranges::any_of(
        dialogs, [](const QDialog* dialog) { return dialog->isWindow() && dialog->isVisible(); });
}

} // namespace

bool ScreenshotWorkspace::onActiveDesktop(const QWidget& shown) const
{
    if (!services_.desktops || shown.internalWinId() == 0) {
        return true;
    }
    // None while the window manager has not placed it: it appears where the user is.
    const std::optional<std::uint32_t> desktop = services_.desktops->windowDesktop(shown.internalWinId());
    return !desktop || *desktop == platform::TaskbarHints::allDesktops
        || *desktop == services_.desktops->currentDesktop();
}

// ---- Replacing older editor windows

bool ScreenshotWorkspace::isReplaceableEditor(const base::Uuid& candidate, const base::Uuid& id) const
{
    if (candidate == id) {
        return false;
    }
    const QWidget* shown = window(candidate);
    if (!shown || !shown->isVisible() || shown->isMinimized()) {
        return false;
    }
    // A window on another desktop is out of the user's sight: it stays where they left it.
    if (!onActiveDesktop(*shown)) {
        return false;
    }
    if (hasAttachedDialog(*shown)) {
        return false;
    }
    // Hidden by an export drag: the drop decides what becomes of it.
    if (shown->testAttribute(Qt::WA_TransparentForMouseEvents)) {
        return false;
    }
    if (const ScreenshotEditorState* state = editor(candidate); state && state->isExporting()) {
        return false;
    }
    return !isUploading(candidate);
}

std::vector<base::Uuid> ScreenshotWorkspace::replaceableEditorIDs(const base::Uuid& id) const
{
    if (model_.settings().boolean(
            screenshotSettings::separateEditorWindows, screenshotSettings::defaultSeparateEditorWindows)) {
        return {};
    }
    std::vector<base::Uuid> ids;
    for (const base::Uuid& candidate : openEditorIDs_) {
        if (isReplaceableEditor(candidate, id)) {
            ids.push_back(candidate);
        }
    }
    return ids;
}

void ScreenshotWorkspace::finishPendingReplacement(const base::Uuid& id, bool presented)
{
    auto found = pendingReplacements_.find(id);
    if (found == pendingReplacements_.end()) {
        return;
    }
    const std::vector<base::Uuid> planned = std::move(found->second);
    pendingReplacements_.erase(found);
    Q_EMIT pendingReplacementsChanged();
    if (!presented) {
        return;
    }
    // Asked again: an editor that became busy, went to another desktop or was hidden since
    // the plan was made is spared.
    const std::vector<base::Uuid> now = replaceableEditorIDs(id);
    for (const base::Uuid& replaced : planned) {
        if (std::ranges::find(now, replaced) == now.end()) {
            continue;
        }
        if (ScreenshotEditorState* state = editor(replaced)) {
            // Text typed in place and a crop being chosen become edits before the window goes.
            state->commitCropDraft();
        }
        if (QWidget* shown = window(replaced)) {
            closeEditorWindow(replaced, *shown);
        }
    }
}

void ScreenshotWorkspace::closeEditorWindow(const base::Uuid& id, QWidget& shown)
{
    if (!qobject_cast<ScreenshotEditorWindow*>(&shown)) {
        openEditorIDs_.erase(id);
        if (openEditorIDs_.empty() && shelf_) {
            shelf_->setEditing(false, false);
        }
        EditorWindowLifecycle::instance().unregisterWindow(&shown);
    }
    shown.close();
}

void ScreenshotWorkspace::placeOverReplaced(QWidget& made, const std::vector<base::Uuid>& replaced) const
{
    const QScreen* screen = made.screen();
    const QRect visible = screen ? screen->availableGeometry() : QRect(0, 0, 1440, 900);
    for (const base::Uuid& id : replaced) {
        const QWidget* old = window(id);
        if (!old || !old->frameGeometry().intersects(visible)) {
            continue;
        }
        QRect frame = made.geometry();
        frame.moveCenter(old->geometry().center());
        // Inside the visible area, its top-left corner first where the window is the larger.
        frame.moveLeft(std::max(frame.left(), visible.left()));
        frame.moveLeft(std::min(frame.left(), visible.right() + 1 - frame.width()));
        frame.moveTop(std::max(frame.top(), visible.top()));
        frame.moveTop(std::min(frame.top(), visible.bottom() + 1 - frame.height()));
        made.setGeometry(frame);
        return;
    }
}

// ---- Pasting images

void ScreenshotWorkspace::pasteImages(ScreenshotEditorState& into)
{
    paster_->paste(into);
}

} // namespace quillarbor
