#include "app/screenshot/workspace/ScreenshotEditorWindows.h"

#include "app/screenshot/ScreenshotSettings.h"
#include "app/screenshot/canvas/ScreenshotImagePasteQueue.h"
#include "app/screenshot/document/ScreenshotRenderer.h"
#include "app/screenshot/document/ShotImageCache.h"
#include "app/screenshot/editor/ScreenshotEditorState.h"
#include "app/screenshot/editor/view/ScreenshotEditorView.h"
#include "app/screenshot/editor/view/ScreenshotEditorWindow.h"
#include "app/ui/EditorWindowLifecycle.h"
#include "base/ImageAnalysis.h"
#include "base/Memory.h"
#include "base/Settings.h"
#include "platform/TaskbarHints.h"

#include <QDialog>
#include <QPointer>
#include <QScreen>
#include <QTimer>
#include <QWidget>

#include <algorithm>
#include <chrono>
#include <utility>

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

ScreenshotEditorWindows::ScreenshotEditorWindows(Services services) : services_(std::move(services))
{ }

ScreenshotEditorWindows::~ScreenshotEditorWindows()
{
    *alive_ = false;
}

QWidget* ScreenshotEditorWindows::window(const base::Uuid& id) const
{
    auto found = windows_.find(id);
    return found == windows_.end() ? nullptr : found->second.get();
}

bool ScreenshotEditorWindows::onActiveDesktop(const QWidget& shown) const
{
    if (!services_.desktops || shown.internalWinId() == 0) {
        return true;
    }
    // None while the window manager has not placed it: it appears where the user is.
    const std::optional<std::uint32_t> desktop = services_.desktops->windowDesktop(shown.internalWinId());
    return !desktop || *desktop == platform::TaskbarHints::allDesktops
        || *desktop == services_.desktops->currentDesktop();
}

void ScreenshotEditorWindows::opening(const base::Uuid& id)
{
    openIDs_.insert(id);
    keepRenderMemory();
    services_.editing(true, true);
}

void ScreenshotEditorWindows::failed(const base::Uuid& id)
{
    openIDs_.erase(id);
    services_.editing(!openIDs_.empty(), false);
}

void ScreenshotEditorWindows::open(
    ScreenshotEditorState& state, bool landsCapture, std::function<void(bool)> done)
{
    const base::Uuid id = state.document().id;
    openIDs_.insert(id);
    keepRenderMemory();
    services_.editing(true, false);
    QWidget* shown = window(id);
    if (shown) {
        // Brought back: a window hidden by an export drag becomes opaque and clickable again.
        shown->setWindowOpacity(1);
        shown->setAttribute(Qt::WA_TransparentForMouseEvents, false);
    } else if (services_.make) {
        // A new window takes the place of the editors open beside it, once it shows.
        const std::vector<base::Uuid> replaced = replaceableIDs(id);
        std::unique_ptr<QWidget> made = services_.make(state);
        if (made) {
            shown = made.get();
            if (auto* editorWindow = qobject_cast<ScreenshotEditorWindow*>(shown)) {
                installHooks(*editorWindow, state);
            }
            if (!replaced.empty()) {
                placeOverReplaced(*shown, replaced);
                if (auto planned = pending_.find(id);
                    planned == pending_.end() || planned->second != replaced) {
                    pending_[id] = replaced;
                    services_.replacementsChanged();
                }
            }
            windows_[id] = std::move(made);
        }
    }
    if (shown) {
        EditorWindowLifecycle::instance().registerWindow(shown);
    }
    if (!shown || !services_.present) {
        finishReplacement(id, false);
        openIDs_.erase(id);
        if (done) {
            done(false);
        }
        return;
    }
    if (landsCapture) {
        shown->setWindowOpacity(0);
    }
    if (auto* editorWindow = qobject_cast<ScreenshotEditorWindow*>(shown)) {
        // The user may switch desktops just as the window comes; it goes with them for a moment.
        editorWindow->followActiveDesktop(std::chrono::seconds(2));
    }
    std::weak_ptr<bool> alive = alive_;
    services_.present(shown, [this, alive, id, landsCapture, done = std::move(done)](bool presented) {
        if (alive.lock() && !presented) {
            openIDs_.erase(id);
        }
        // A window the capture's card lands in replaces the others once the card is down.
        if (alive.lock() && !(landsCapture && presented)) {
            finishReplacement(id, presented);
        }
        if (done) {
            done(presented);
        }
    });
    if ((state.preview().isNull() || state.rendersReleased()) && !state.isRendering()) {
        state.scheduleRender();
    }
}

void ScreenshotEditorWindows::installHooks(ScreenshotEditorWindow& window, ScreenshotEditorState& state)
{
    QPointer<ScreenshotEditorState> weakState(&state);
    std::weak_ptr<bool> alive = alive_;
    const base::Uuid id = state.document().id;
    window.onShowKeyboardShortcuts = [weakState] {
        if (weakState) {
            weakState->setShowsKeyboardShortcuts(!weakState->showsKeyboardShortcuts());
        }
    };
    window.onPasteImages = [weakState] {
        if (weakState && weakState->onPasteImages) {
            weakState->onPasteImages();
        }
    };
    window.allowsImagePaste = [weakState] { return weakState && !weakState->cropDraft(); };
    window.canPasteImages = [this, alive] { return alive.lock() && services_.canPasteImages(); };
    window.onClose = [this, alive, weakState, id] {
        if (weakState) {
            weakState->cancelTextRecognition();
            if (weakState->imagePasteQueue) {
                weakState->imagePasteQueue->cancelAll();
            }
        }
        if (!alive.lock()) {
            return;
        }
        openIDs_.erase(id);
        if (openIDs_.empty()) {
            services_.editing(false, false);
        }
        // Once the window is down: its closing may still commit text typed in place.
        QTimer::singleShot(0, [this, alive, id] {
            if (alive.lock()) {
                releaseClosed(id);
            }
        });
    };
}

void ScreenshotEditorWindows::releaseClosed(const base::Uuid& id)
{
    ScreenshotEditorState* state = services_.editor(id);
    if (!state || openIDs_.contains(id)) {
        return;
    }
    const bool shownElsewhere = services_.shownElsewhere(id);
    if (state->releaseRenders(shownElsewhere)) {
        if (!shownElsewhere) {
            services_.releaseDrag(id);
        }
        // With no editor left open no render is near: what the renderer keeps for the next
        // one goes too.
        if (openIDs_.empty()) {
            releaseIdleRenderMemory();
            releaseIdleImageMemory();
        }
        return;
    }
    std::weak_ptr<bool> alive = alive_;
    auto once = std::make_shared<QMetaObject::Connection>();
    *once
        = QObject::connect(state, &ScreenshotEditorState::isRenderingChanged, state, [this, alive, id, once] {
              if (!alive.lock()) {
                  return;
              }
              if (const ScreenshotEditorState* rendering = services_.editor(id);
                  rendering && rendering->isRendering()) {
                  return;
              }
              QObject::disconnect(*once);
              // After the render's own steps: the history takes its image as it ends.
              QTimer::singleShot(0, [this, alive, id] {
                  if (alive.lock()) {
                      releaseClosed(id);
                  }
              });
          });
}

void ScreenshotEditorWindows::releaseIdleImageMemory()
{
    // The decodes an editor made go: the full-size one its renders read, and the 2,000-pixel
    // one that checked an opened file (9 MB, which no tile reads). Tiles and previews read
    // small ones, a few hundred pixels a side.
    constexpr std::size_t keptWithoutEditorBytes = 4 * 1024 * 1024;
    ShotImageCache::shared().removeLargerThan(keptWithoutEditorBytes);
    // A 5K picture's decoding, renders and encodings leave the image library's cache and the
    // workers' heaps holding tens of megabytes they no longer use; trimming takes a few
    // milliseconds on a large heap, so it runs off this thread, as does handing back the pages
    // of libraries' code that image work brought into memory (libvips's among them).
    services_.background([] {
        base::releaseImageLibraryMemory();
        base::releaseFreeMemory();
        base::releaseImageLibraryPages();
    });
}

// ---- Replacing older editor windows

bool ScreenshotEditorWindows::isReplaceable(const base::Uuid& candidate, const base::Uuid& id) const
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
    if (const ScreenshotEditorState* state = services_.editor(candidate); state && state->isExporting()) {
        return false;
    }
    return !services_.isUploading(candidate);
}

std::vector<base::Uuid> ScreenshotEditorWindows::replaceableIDs(const base::Uuid& id) const
{
    if (services_.settings.boolean(
            screenshotSettings::separateEditorWindows, screenshotSettings::defaultSeparateEditorWindows)) {
        return {};
    }
    std::vector<base::Uuid> ids;
    for (const base::Uuid& candidate : openIDs_) {
        if (isReplaceable(candidate, id)) {
            ids.push_back(candidate);
        }
    }
    return ids;
}

void ScreenshotEditorWindows::finishReplacement(const base::Uuid& id, bool presented)
{
    auto found = pending_.find(id);
    if (found == pending_.end()) {
        return;
    }
    const std::vector<base::Uuid> planned = std::move(found->second);
    pending_.erase(found);
    services_.replacementsChanged();
    if (!presented) {
        return;
    }
    // Asked again: an editor that became busy, went to another desktop or was hidden since
    // the plan was made is spared.
    const std::vector<base::Uuid> now = replaceableIDs(id);
    for (const base::Uuid& replaced : planned) {
        if (std::ranges::find(now, replaced) == now.end()) {
            continue;
        }
        if (ScreenshotEditorState* state = services_.editor(replaced)) {
            // Text typed in place and a crop being chosen become edits before the window goes.
            state->commitCropDraft();
        }
        if (QWidget* shown = window(replaced)) {
            close(replaced, *shown);
        }
    }
}

void ScreenshotEditorWindows::close(const base::Uuid& id, QWidget& shown)
{
    if (!qobject_cast<ScreenshotEditorWindow*>(&shown)) {
        openIDs_.erase(id);
        if (openIDs_.empty()) {
            services_.editing(false, false);
        }
        EditorWindowLifecycle::instance().unregisterWindow(&shown);
    }
    shown.close();
}

void ScreenshotEditorWindows::forget(const base::Uuid& id)
{
    if (auto shown = windows_.find(id); shown != windows_.end()) {
        shown->second->close();
        windows_.erase(shown);
    }
}

void ScreenshotEditorWindows::placeOverReplaced(QWidget& made, const std::vector<base::Uuid>& replaced) const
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

} // namespace quillarbor
