#pragma once

#include <QObject>
#include <QRect>

#ifndef Q_MOC_RUN
#include "app/entry/ClipboardEntry.h"
#include "app/model/QuickPanelPresenter.h"
#include "app/quickpanel/QuickPanelKeyEvent.h"
#include "app/quickpanel/QuickPanelPaster.h"
#include "app/quickpanel/QuickPanelView.h"
#include "base/Scheduler.h"
#include "platform/Workspace.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>
#endif

namespace quillarbor::platform {
class DesktopPreferences;
class PanelFocus;
class Screens;
class WindowList;
} // namespace quillarbor::platform

namespace quillarbor {

class AppModel;
class AppUpdater;
class QuickPanelDrawerTransition;
class QuickPanelOpeningPreparation;
class QuickPanelPasteNotice;
class QuickPanelPreviewController;
class QuickPanelRootWidget;
class QuickPanelView;
class QuickPanelWindow;

// The desktop services and neighbours the Quick Panel runs on; the program passes the X11
// backends, tests pass fakes.
struct QuickPanelServices {
    QuickPanelServices(platform::Workspace& workspace, platform::Screens& screens,
        platform::WindowList& windows, base::Scheduler& scheduler)
        : workspace(workspace), screens(screens), windows(windows), scheduler(scheduler)
    { }

    platform::Workspace& workspace;
    platform::Screens& screens;
    platform::WindowList& windows;
    base::Scheduler& scheduler;
    // Optional services: without focus control the panel relies on Qt's activation; without
    // automatic paste every paste ends with the "press Ctrl+V" message.
    platform::PanelFocus* focus = nullptr;
    AutomaticPaste* automaticPaste = nullptr;
    platform::DesktopPreferences* preferences = nullptr;
    std::int32_t ownProcessIdentifier = 0;
    // A compositor runs, so the panel may be translucent.
    bool compositing = false;
    // Whether a press (Qt's global coordinates) landed on our tray icon, which the desktop's
    // panel draws in a window of its own: no leaving the panel, whatever the icon then does.
    std::function<bool(QPointF globalPosition)> pressIsOnStatusItem;
    // Makes the one preview controller of the run; without it previews are not offered.
    std::function<std::unique_ptr<QuickPanelPreviewController>()> makePreview;
    // The shell's guide to allowing synthetic key input.
    std::function<void()> presentPermissionGuide;
    std::function<void(const ClipboardEntry& entry)> revealInFileManager;
    // The first-level key symbols of the keyboard's current layout (the hot-key backend's), so
    // slot keys match as the shortcut recorder stored them; none: Qt's key names decide.
    KeySymbolLookup keySymbols;
    // The desktop's time stamp of the user event that is opening the panel (the hot key's
    // press), 0 when unknown. The focus request carries it, so window managers that guard
    // against focus stealing let the panel have the keyboard.
    std::function<std::uint32_t()> userEventTime;
    // Opens the updater's window for the update the panel offers.
    std::function<void()> checkForUpdates;
    // The application's update checker, whose offer the bar shows; none: no notice.
    AppUpdater* updater = nullptr;
    // The image hosts the upload rows offer; none: no upload rows.
    std::function<std::vector<QuickPanelUploadHost>()> uploadHosts;
};

// Owns the Quick Panel: shows it on the screen the user works on with the drawer motion,
// gives it the keyboard while the previous application stays active, closes it when the user
// turns elsewhere, and copies or pastes the chosen entries into that application.
// Main thread.
class QuickPanelController final : public QObject, public QuickPanelPresenter {
    Q_OBJECT
public:
    QuickPanelController(AppModel& model, QuickPanelServices services);
    ~QuickPanelController() override;

    void show() override;
    void dismiss(bool animated) override { dismiss(animated, nullptr); }
    void dismiss(bool animated, std::function<void()> completion);
    bool isDismissing() const override { return isDismissing_; }

    // Builds the hidden panel once the history is read, a step at a time (see
    // QuickPanelOpeningPreparation), so that the first opening finds its fonts, pictures and
    // layers ready. Stops at the first opening.
    // `ended` runs once, on the main thread, when the preparation has run its last step (with
    // false) or has stopped for an opening (with true, from within the opening): the launch's
    // work is over then.
    void prepareFirstOpening(base::Scheduler::Duration delay, std::function<void(bool opening)> ended = {});
    // Whether the preparation has run all its steps.
    bool isPreparedForFirstOpening() const;

    void commitSelection(const std::vector<ClipboardEntry>& entries, bool plainText, bool paste);
    void dismissIfNeeded();

    // Observed state, for the shell and tests.
    QuickPanelWindow* window() const { return window_.get(); }
    QuickPanelView* view() const { return view_; }
    QuickPanelRootWidget* root() const { return root_; }
    QuickPanelPreviewController* previewController() const { return preview_.get(); }
    std::int64_t presentationGeneration() const { return presentationGeneration_; }
    const std::optional<platform::RunningApplication>& previousApplication() const
    {
        return previousApplication_;
    }
    // The window the user worked in when the panel opened; 0 when none was known.
    platform::Workspace::Window previousWindow() const { return previousWindow_; }
    // The line that says a paste did not happen; none before the first.
    QuickPanelPasteNotice* pasteNotice() const { return paster_->notice(); }
    bool isPasting() const { return paster_->isRunning(); }
    bool isTrackingActionsMenu() const { return isTrackingActionsMenu_; }
    bool isDraggingContent() const { return isDraggingContent_; }
    // The panel holds the keyboard (automatic paste waits while it does).
    bool panelHasKeyboard() const;

Q_SIGNALS:
    // The panel has its frame for a new presentation; the drawer finished opening.
    void quickPanelDidBecomeVisible();
    void quickPanelDidFinishOpening();

private:
    void installView();
    void installContent();
    // The frame the panel would open with now, on the screen the user works on.
    std::optional<QRect> openingFrame() const;
    void openingStage1(std::int64_t generation, QRectF frame);
    void openingStage2(std::int64_t generation);
    void completeClose(std::int64_t generation);
    void finishDismissal();
    void installDismissalMonitors();
    void removeDismissalMonitors();
    void pointerPressed(QPointF globalPosition);
    void keyboardFocusLost();
    void spaceChanged();
    void menuTrackingChanged(bool tracking);
    void selectionChanged(const ClipboardEntry* entry, std::optional<QRectF> anchor);
    bool reduceMotion() const;

    AppModel& model_;
    QuickPanelServices services_;
    std::unique_ptr<QuickPanelWindow> window_;
    QuickPanelView* view_ = nullptr;
    QuickPanelRootWidget* root_ = nullptr;
    std::unique_ptr<QuickPanelDrawerTransition> drawer_;
    std::unique_ptr<QuickPanelPreviewController> preview_;
    std::optional<platform::RunningApplication> previousApplication_;
    platform::Workspace::Window previousWindow_ = 0;
    std::uint32_t openingEventTime_ = 0;
    std::unique_ptr<QuickPanelPaster> paster_;
    bool hasInstalledContent_ = false;
    std::unique_ptr<QuickPanelOpeningPreparation> preparation_;
    bool isDraggingContent_ = false;
    std::int64_t presentationGeneration_ = 0;
    bool isDismissing_ = false;
    std::vector<std::function<void()>> dismissalCompletions_;
    bool isTrackingActionsMenu_ = false;
    bool dismissAfterActionsMenu_ = false;
    bool monitorsInstalled_ = false;
    platform::Workspace::ActivationObserverToken activationObserver_ = 0;
    std::shared_ptr<QuickPanelController*> self_;
};

} // namespace quillarbor
