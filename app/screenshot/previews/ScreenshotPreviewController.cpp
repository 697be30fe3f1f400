#include "app/screenshot/previews/ScreenshotPreviewController.h"

#include "app/screenshot/editor/ScreenshotEditorState.h"
#include "app/screenshot/previews/ScreenshotPreviewHost.h"
#include "app/screenshot/previews/ShotFloatingImageContainer.h"
#include "platform/PanelFocus.h"

namespace quillarbor {

ScreenshotPreviewController::ScreenshotPreviewController(ScreenshotEditorState& state,
    ScreenshotPreviewHost& host, ScreenshotPreviewEnvironment environment, std::uint32_t displayID,
    const QString& corner)
    : displayID(displayID), id(state.document().id), corner(corner),
      content_(std::make_unique<ShotFloatingImageContainer>())
{
    const bool translucent = environment.translucent;
    auto reduceMotion = environment.drag.reduceMotion;
    dragView_ = new ShotImageDragView(std::move(environment.drag), content_.get());
    dragView_->setCorner(corner);
    dragView_->setEmbedded(true);
    content_->setInteraction(dragView_);
    content_->resize(tileSize);

    // The callbacks hold the editor state weakly: a tile outliving its editor does nothing.
    QPointer<ScreenshotEditorState> weakState(&state);
    dragView_->onOpen = [&host, weakState] {
        if (weakState) {
            host.openEditor(*weakState);
        }
    };
    dragView_->onPreview = [&host, weakState] {
        if (weakState) {
            host.showLargePreview(*weakState);
        }
    };
    dragView_->onDismiss = [&host, weakState] {
        if (weakState) {
            host.dismissPreview(*weakState, false);
        }
    };
    dragView_->applyLayer = [container = content_.get()](double translationX, double opacity) {
        container->applyLayer(translationX, opacity);
    };
    if (platform::PanelFocus* focus = environment.focus) {
        dragView_->takeKeyFocus = [focus, container = content_.get()](std::uint32_t eventTime) {
            const auto window = static_cast<platform::PanelFocus::Window>(container->window()->winId());
            // The server may refuse a take without a time; the press's own time then settles it.
            if (!focus->takeFocus(window, 0)) {
                focus->takeFocus(window, eventTime);
            }
        };
    }
    overlay_ = new ScreenshotOverlayView(
        state, host, *dragView_, countdown, *content_, { translucent, std::move(reduceMotion) });
}

ScreenshotPreviewController::~ScreenshotPreviewController() = default;

QWidget& ScreenshotPreviewController::shelfContent()
{
    return *content_;
}

bool ScreenshotPreviewController::hasImage() const
{
    return dragView_->hasImage();
}

void ScreenshotPreviewController::setShelfCorner(const QString& newCorner)
{
    corner = newCorner;
    dragView_->setCorner(newCorner);
}

void ScreenshotPreviewController::tearDown()
{
    dragView_->resetMotion();
    dragView_->cancelPreparation();
    content_->hide();
    content_->setParent(nullptr);
}

void ScreenshotPreviewController::setShelfGestures(ScreenshotShelfTileGestures gestures)
{
    dragView_->canCollapse = std::move(gestures.canCollapse);
    dragView_->onCollapseFeedback = std::move(gestures.onCollapseFeedback);
    dragView_->onEdgeMotion = std::move(gestures.onEdgeMotion);
}

} // namespace quillarbor
