#include "app/quickpanel/QuickPanelController.h"

#include "app/history/HistoryStore.h"
#include "app/model/AppModel.h"
#include "app/quickpanel/QuickPanelCarousel.h"
#include "app/quickpanel/QuickPanelDrawerTransition.h"
#include "app/quickpanel/QuickPanelOpeningPreparation.h"
#include "app/quickpanel/QuickPanelPaster.h"
#include "app/quickpanel/QuickPanelPreviewController.h"
#include "app/quickpanel/QuickPanelRootWidget.h"
#include "app/quickpanel/QuickPanelScreenSelection.h"
#include "app/quickpanel/QuickPanelView.h"
#include "app/quickpanel/QuickPanelWindow.h"
#include "app/update/AppUpdater.h"
#include "base/Log.h"
#include "platform/DesktopPreferences.h"
#include "platform/PanelFocus.h"
#include "platform/Pasteboard.h"
#include "platform/Screens.h"

#include <QApplication>
#include <QKeyEvent>
#include <QVBoxLayout>

namespace quillarbor {

QuickPanelController::QuickPanelController(AppModel& model, QuickPanelServices services)
    : model_(model), services_(std::move(services)), self_(std::make_shared<QuickPanelController*>(this))
{
    window_ = std::make_unique<QuickPanelWindow>(services_.focus);
    if (services_.compositing) {
        window_->setAttribute(Qt::WA_TranslucentBackground);
    }
    window_->onContentDragBegan = [this] { isDraggingContent_ = true; };
    window_->onContentDragEnded = [this](Qt::DropAction action) {
        isDraggingContent_ = false;
        if (action != Qt::IgnoreAction && model_.isQuickPanelVisible() && !isDismissing_) {
            dismiss(true);
        }
    };
    window_->onKeyboardFocusLost = [this] { keyboardFocusLost(); };
    preparation_ = std::make_unique<QuickPanelOpeningPreparation>(
        QuickPanelOpeningPreparation::Steps { .scheduler = services_.scheduler,
            .window = *window_,
            .panelShown = [this] { return model_.isQuickPanelVisible(); },
            .historyRead = [this] { return model_.history().hasEntries(); },
            .installView =
                [this] {
                    installView();
                    return view_ != nullptr;
                },
            .installContent =
                [this] {
                    installContent();
                    return root_;
                },
            .openingFrame = [this] { return openingFrame(); } });
    paster_ = std::make_unique<QuickPanelPaster>(model_,
        QuickPanelPaster::Services { .scheduler = services_.scheduler,
            .workspace = services_.workspace,
            .automaticPaste = services_.automaticPaste,
            .presentPermissionGuide = services_.presentPermissionGuide,
            .compositing = services_.compositing,
            .presentationGeneration = [this] { return presentationGeneration_; },
            .fallbackScreen = [this] { return window_ ? window_->geometry() : QRect(); } });
    if (services_.makePreview) {
        preview_ = services_.makePreview();
    }
    if (preview_) {
        std::weak_ptr<QuickPanelController*> weak = self_;
        preview_->onUpload = [weak](const ClipboardEntry& entry, std::optional<base::Uuid> profileID) {
            if (auto self = weak.lock()) {
                if (ScreenshotWorkspaceHandle* workspace = (*self)->model_.screenshots()) {
                    workspace->upload(entry, profileID);
                }
            }
        };
    }
}

QuickPanelController::~QuickPanelController()
{
    preparation_.reset();
    removeDismissalMonitors();
    *self_ = nullptr;
    paster_.reset();
    drawer_.reset();
    // The window deletes its children in the order they were made, the view before the root
    // widget, whose carousel and search field still reach the view while they come down.
    delete root_;
    root_ = nullptr;
    window_.reset();
}

bool QuickPanelController::reduceMotion() const
{
    return services_.preferences && services_.preferences->reduceMotion();
}

bool QuickPanelController::panelHasKeyboard() const
{
    return window_ && window_->hasKeyboard();
}

void QuickPanelController::installView()
{
    if (view_ || !window_) {
        return;
    }
    QuickPanelView::Callbacks callbacks;
    callbacks.onChoose = [this](const std::vector<ClipboardEntry>& entries, bool plainText, bool paste) {
        commitSelection(entries, plainText, paste);
    };
    callbacks.onPreview = [this](const ClipboardEntry& entry, std::optional<QRectF> anchor) {
        if (preview_ && window_) {
            preview_->toggle(entry, anchor, window_.get());
        }
    };
    callbacks.onPreviewKeyEvent = [this](const QuickPanelKeyEvent& event) {
        return preview_ && event.native && preview_->handleZoomKey(*event.native);
    };
    callbacks.onSelectionChange = [this](const ClipboardEntry* entry, std::optional<QRectF> anchor) {
        selectionChanged(entry, anchor);
    };
    callbacks.onClose = [this] { dismiss(true); };
    callbacks.onShowUpdate = [this] {
        dismiss(true, [this] {
            if (services_.checkForUpdates) {
                services_.checkForUpdates();
            }
        });
    };
    callbacks.onMenuTrackingChange = [this](bool tracking) { menuTrackingChanged(tracking); };
    callbacks.revealInFileManager = services_.revealInFileManager;
    callbacks.keySymbols = services_.keySymbols;
    callbacks.uploadHosts = services_.uploadHosts;
    view_ = new QuickPanelView(model_, std::move(callbacks), window_.get());
}

void QuickPanelController::installContent()
{
    installView();
    if (hasInstalledContent_ || !view_) {
        return;
    }
    root_ = new QuickPanelRootWidget(*view_, services_.compositing, services_.updater, window_.get());
    // Without a compositor nothing shows through the window where the drawer has not reached:
    // the window itself takes the drawer's outline, frame after frame.
    root_->setShapesWindow(!services_.compositing);
    root_->carousel().setReduceMotion([this] { return reduceMotion(); });
    auto* layout = new QVBoxLayout(window_.get());
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(root_);
    drawer_ = std::make_unique<QuickPanelDrawerTransition>(*root_, services_.scheduler);

    window_->onPanelKeyEvent = [this](QKeyEvent* event) { return view_->handleKey(view_->readKey(*event)); };

    hasInstalledContent_ = true;
}

void QuickPanelController::prepareFirstOpening(
    base::Scheduler::Duration delay, std::function<void(bool opening)> ended)
{
    if (preparation_->hasStarted() || presentationGeneration_ != 0 || !window_) {
        return;
    }
    preparation_->start(delay, std::move(ended));
}

bool QuickPanelController::isPreparedForFirstOpening() const
{
    return preparation_->isDone();
}

std::optional<QRect> QuickPanelController::openingFrame() const
{
    const std::optional<platform::DisplayInfo> screen
        = preferredScreen(services_.workspace.frontmostApplication(), services_.ownProcessIdentifier,
            services_.screens, services_.windows);
    if (!screen) {
        return std::nullopt;
    }
    return services_.screens.geometry().toTopLeft(quickPanelTargetFrame(screen->frame)).toAlignedRect();
}

void QuickPanelController::show()
{
    // What is left of the preparation would only slow this opening down.
    preparation_->stop(true);
    std::optional<platform::RunningApplication> frontmost = services_.workspace.frontmostApplication();
    const std::optional<platform::DisplayInfo> screen
        = preferredScreen(frontmost, services_.ownProcessIdentifier, services_.screens, services_.windows);
    paster_->cancel();
    dismissalCompletions_.clear();
    // The synchronous part of the opening, up to the scheduling of its first stage, on every
    // way out of this function.
    base::LogInterval presentation("Quick Panel Presentation", base::LogCategory::QuickPanel,
        [&scheduler = services_.scheduler] { return scheduler.now(); });
    base::log::info(base::LogCategory::QuickPanel, "Quick Panel opening");
    installContent();
    if (preview_) {
        preview_->close(false, true);
        preview_->setSessionState(QuickPanelPreviewSessionState::suppressing());
        preview_->setHoldsAutomaticPreview(true);
    }
    previousApplication_ = frontmost;
    openingEventTime_ = services_.userEventTime ? services_.userEventTime() : 0;
    if (!panelHasKeyboard()) {
        // The window itself, so that a paste finds its way back to programs that do not name
        // their process.
        previousWindow_ = services_.workspace.activeWindow();
        if (services_.focus) {
            services_.focus->rememberFocus();
        }
    }
    paster_->withdrawNotice();
    model_.setQuickSearchQuery("");
    if (model_.quickFilter() != LibraryFilter::all) {
        model_.setQuickFilter(LibraryFilter::all);
    }
    model_.setQuickPanelVisible(true);
    if (!window_) {
        return;
    }
    window_->setAllowsKeyboardFocus(true);
    const std::int64_t generation = ++presentationGeneration_;
    isDismissing_ = false;
    QRectF frame = window_->geometry();
    if (screen) {
        frame = services_.screens.geometry().toTopLeft(quickPanelTargetFrame(screen->frame));
        paster_->setScreen(services_.screens.geometry().toTopLeft(screen->frame).toAlignedRect());
    }
    std::weak_ptr<QuickPanelController*> weak = self_;
    services_.scheduler.schedule(base::Scheduler::Duration(0), [weak, generation, frame] {
        if (auto self = weak.lock(); self && *self) {
            (*self)->openingStage1(generation, frame);
        }
    });
}

void QuickPanelController::openingStage1(std::int64_t generation, QRectF frame)
{
    if (!window_ || !model_.isQuickPanelVisible() || presentationGeneration_ != generation) {
        return;
    }
    window_->applyFrame(frame.toAlignedRect());
    if (drawer_ && !reduceMotion() && !window_->isVisible()) {
        drawer_->reset(false);
    }
    if (services_.updater) {
        services_.updater->refreshPanelUpdate();
    }
    if (root_) {
        root_->carousel().resetDragState();
        // The desktop's contrast wish as it stands at this opening.
        root_->setHighContrast(services_.preferences && services_.preferences->highContrast());
    }
    if (view_) {
        view_->panelDidBecomeVisible();
    }
    Q_EMIT quickPanelDidBecomeVisible();
    std::weak_ptr<QuickPanelController*> weak = self_;
    services_.scheduler.schedule(base::Scheduler::Duration(0), [weak, generation] {
        if (auto self = weak.lock(); self && *self) {
            (*self)->openingStage2(generation);
        }
    });
}

void QuickPanelController::openingStage2(std::int64_t generation)
{
    if (!window_ || !model_.isQuickPanelVisible() || presentationGeneration_ != generation) {
        return;
    }
    const bool reduced = reduceMotion();
    auto finishOpening = [this] {
        if (view_) {
            view_->panelDidFinishOpening();
        }
        // The first preview of the run should not wait for the document engine to start.
        if (preview_) {
            preview_->prepare();
        }
        Q_EMIT quickPanelDidFinishOpening();
    };
    if (drawer_) {
        if (reduced) {
            drawer_->reset(true);
            finishOpening();
        } else {
            drawer_->animate(true, [this, generation, finishOpening] {
                if (presentationGeneration_ == generation) {
                    finishOpening();
                    if (preview_) {
                        preview_->releaseHeldAutomaticPreview();
                    }
                }
            });
        }
    }
    window_->show();
    window_->raise();
    window_->takeKeyboardFocus(openingEventTime_);
    if (drawer_) {
        drawer_->focusContent();
    }
    installDismissalMonitors();
    if (reduced && preview_) {
        preview_->releaseHeldAutomaticPreview();
    }
}

void QuickPanelController::dismiss(bool animated, std::function<void()> completion)
{
    if (completion) {
        dismissalCompletions_.push_back(std::move(completion));
    }
    removeDismissalMonitors();
    isDraggingContent_ = false;
    dismissAfterActionsMenu_ = false;
    if (isDismissing_ && animated) {
        return;
    }
    if (!window_) {
        model_.setQuickPanelVisible(false);
        finishDismissal();
        return;
    }
    if (window_->isVisible()) {
        base::log::info(base::LogCategory::QuickPanel, "Quick Panel closing");
    }
    model_.setQuickPanelVisible(false);
    if (preview_) {
        preview_->close(false, true);
    }
    if (!window_->isVisible()) {
        window_->relinquishKeyboardFocus();
        finishDismissal();
        return;
    }
    const std::int64_t generation = ++presentationGeneration_;
    isDismissing_ = true;
    window_->relinquishKeyboardFocus();
    if (animated && !reduceMotion() && drawer_) {
        drawer_->animate(false, [this, generation] { completeClose(generation); });
    } else {
        completeClose(generation);
    }
}

void QuickPanelController::completeClose(std::int64_t generation)
{
    if (!window_ || presentationGeneration_ != generation) {
        return;
    }
    window_->hide();
    if (drawer_) {
        drawer_->reset(false);
    }
    finishDismissal();
}

void QuickPanelController::finishDismissal()
{
    isDismissing_ = false;
    std::vector<std::function<void()>> completions = std::move(dismissalCompletions_);
    dismissalCompletions_.clear();
    for (std::function<void()>& completion : completions) {
        completion();
    }
}

void QuickPanelController::selectionChanged(const ClipboardEntry* entry, std::optional<QRectF> anchor)
{
    if (!model_.isQuickPanelVisible() || isDismissing_ || !preview_) {
        return;
    }
    if (!entry) {
        preview_->close(false, true);
        preview_->setSessionState(QuickPanelPreviewSessionState::suppressing());
        return;
    }
    if (!view_) {
        return;
    }
    for (const ClipboardEntry* listed : view_->entries()) {
        if (listed->id == entry->id) {
            preview_->selectionDidChange(
                *entry, anchor, window_.get(), wantsAutomaticPreview(*entry, model_.settings()));
            return;
        }
    }
}

// Automatic dismissal.

void QuickPanelController::installDismissalMonitors()
{
    removeDismissalMonitors();
    std::weak_ptr<QuickPanelController*> weak = self_;
    if (services_.focus) {
        services_.focus->setPressObserver([weak](QPointF position) {
            if (auto self = weak.lock(); self && *self) {
                (*self)->pointerPressed(position);
            }
        });
    }
    activationObserver_
        = services_.workspace.addActivationObserver([weak](const platform::RunningApplication& app) {
              if (auto self = weak.lock(); self && *self) {
                  if (app.processIdentifier != (*self)->services_.ownProcessIdentifier) {
                      (*self)->dismissIfNeeded();
                  }
              }
          });
    services_.screens.setObservers(nullptr, [weak] {
        if (auto self = weak.lock(); self && *self) {
            (*self)->spaceChanged();
        }
    });
    monitorsInstalled_ = true;
}

void QuickPanelController::removeDismissalMonitors()
{
    if (!monitorsInstalled_) {
        return;
    }
    if (services_.focus) {
        services_.focus->setPressObserver(nullptr);
    }
    services_.workspace.removeActivationObserver(activationObserver_);
    activationObserver_ = 0;
    monitorsInstalled_ = false;
    // The virtual-desktop observer stays while the panel closes: a change then still ends it.
}

void QuickPanelController::pointerPressed(QPointF globalPosition)
{
    // Presses on the panel, its preview or an open menu of ours are the user working with it.
    const QPoint point = globalPosition.toPoint();
    if (window_ && window_->isVisible() && window_->frameGeometry().contains(point)) {
        return;
    }
    if (preview_ && preview_->panel() && preview_->panel()->isVisible()
        && preview_->panel()->frameGeometry().contains(point)) {
        return;
    }
    if (QWidget* popup = QApplication::activePopupWidget(); popup && popup->frameGeometry().contains(point)) {
        return;
    }
    if (services_.pressIsOnStatusItem && services_.pressIsOnStatusItem(globalPosition)) {
        return;
    }
    dismissIfNeeded();
}

void QuickPanelController::dismissIfNeeded()
{
    if (!model_.isQuickPanelVisible() || isDismissing_ || isDraggingContent_) {
        return;
    }
    if (isTrackingActionsMenu_) {
        dismissAfterActionsMenu_ = true;
        return;
    }
    dismiss(false);
}

void QuickPanelController::keyboardFocusLost()
{
    if (isTrackingActionsMenu_ || isDraggingContent_ || isDismissing_ || !window_ || !window_->isVisible()
        || !model_.isQuickPanelVisible()) {
        return;
    }
    const std::int64_t generation = presentationGeneration_;
    std::weak_ptr<QuickPanelController*> weak = self_;
    services_.scheduler.schedule(base::Scheduler::Duration(0), [weak, generation] {
        auto self = weak.lock();
        if (!self || !*self) {
            return;
        }
        QuickPanelController& controller = **self;
        if (controller.presentationGeneration_ != generation || !controller.model_.isQuickPanelVisible()
            || controller.isDismissing_ || controller.isDraggingContent_
            || controller.isTrackingActionsMenu_) {
            return;
        }
        QWindow* focused = QGuiApplication::focusWindow();
        if (focused && controller.window_ && focused == controller.window_->windowHandle()) {
            return; // the focus came back
        }
        if (controller.preview_ && controller.preview_->panel() && focused
            && focused == controller.preview_->panel()->windowHandle()) {
            return;
        }
        // A menu of the panel takes the focus while it is open; that is no leaving.
        if (QApplication::activePopupWidget()) {
            return;
        }
        controller.dismiss(false);
    });
}

void QuickPanelController::spaceChanged()
{
    if (model_.isQuickPanelVisible() || isDismissing_ || (window_ && window_->isVisible())) {
        paster_->cancel();
        dismiss(false);
    }
}

void QuickPanelController::menuTrackingChanged(bool tracking)
{
    isTrackingActionsMenu_ = tracking;
    if (tracking) {
        return;
    }
    const std::int64_t generation = presentationGeneration_;
    std::weak_ptr<QuickPanelController*> weak = self_;
    services_.scheduler.schedule(base::Scheduler::Duration(0), [weak, generation] {
        auto self = weak.lock();
        if (!self || !*self) {
            return;
        }
        QuickPanelController& controller = **self;
        if (controller.isTrackingActionsMenu_ || controller.presentationGeneration_ != generation
            || !controller.model_.isQuickPanelVisible()) {
            return;
        }
        if (controller.dismissAfterActionsMenu_) {
            controller.dismiss(true);
            return;
        }
        if (controller.window_ && controller.services_.focus && !controller.window_->hasKeyboard()
            && QGuiApplication::focusWindow() != nullptr
            && QGuiApplication::focusWindow() != controller.window_->windowHandle()) {
            controller.dismiss(true);
        }
    });
}

// Copy and paste.

void QuickPanelController::commitSelection(
    const std::vector<ClipboardEntry>& entries, bool plainText, bool paste)
{
    if (entries.empty() || isDismissing_) {
        return;
    }
    base::log::info(base::LogCategory::QuickPanel, "Quick Panel selection count={} plainText={} paste={}",
        entries.size(), plainText, paste);
    if (!paste) {
        // Written as soon as it is prepared, not after the closing motion: reopening the panel
        // meanwhile must not lose the copy.
        dismiss(true);
        paster_->copy(entries, plainText);
        return;
    }
    const std::int64_t changeCount = model_.pasteboard().changeCount();
    std::optional<std::string> marker = QuickPanelPaster::operationMarker(model_.pasteboard());
    dismiss(true);
    paster_->paste(entries, plainText, PasteTarget { previousApplication_, previousWindow_ },
        presentationGeneration_, changeCount, std::move(marker));
}

} // namespace quillarbor

#include "moc_QuickPanelController.cpp"
