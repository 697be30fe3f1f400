#include "app/screenshot/workspace/ScreenshotTiles.h"

#include "app/localization/LocalizedText.h"
#include "app/model/AppModel.h"
#include "app/screenshot/ScreenshotSettings.h"
#include "app/screenshot/document/ScreenshotRenderer.h"
#include "app/screenshot/document/ShotMaterials.h"
#include "app/screenshot/editor/ScreenshotEditorState.h"
#include "app/screenshot/previews/ScreenshotLargePreview.h"
#include "base/Settings.h"

#include <QGuiApplication>
#include <QScreen>

#include <algorithm>
#include <utility>

namespace quillarbor {

ScreenshotTiles::ScreenshotTiles(Services services)
    : services_(std::move(services)),
      follower_(ScreenshotShelfFollower::Services { .model = services_.model,
          .session = services_.session,
          .screens = services_.screens,
          .desktop = services_.desktop,
          .uptime = services_.uptime,
          .shelf = [this] { return shelf_.get(); },
          .hasTiles = [this] { return !order_.empty(); },
          .holdsStack = [this] { return services_.holdsStack(); },
          .holdsCountdowns
          = [this] { return services_.holdsCountdowns() || services_.model.isQuickPanelVisible(); },
          .protectedIDs = [this] { return protectedIDs(); } })
{
    quickPanel_ = QObject::connect(&services_.model, &AppModel::quickPanelVisibleChanged,
        [this] { follower_.quickPanelVisibilityChanged(services_.model.isQuickPanelVisible()); });
}

ScreenshotTiles::~ScreenshotTiles()
{
    QObject::disconnect(quickPanel_);
}

bool ScreenshotTiles::showsTile(const base::Uuid& id) const
{
    return std::ranges::find(order_, id) != order_.end();
}

bool ScreenshotTiles::showsImage(const base::Uuid& id) const
{
    return showsTile(id)
        || (largePreview_ && largePreview_->documentID == id && largePreview_->panel().isVisible());
}

std::set<base::Uuid> ScreenshotTiles::protectedIDs() const
{
    std::set<base::Uuid> ids = services_.openEditorIDs();
    if (largePreview_ && largePreview_->panel().isVisible()) {
        ids.insert(largePreview_->documentID);
    }
    // A tile never goes while its export or upload runs: its controls show the progress.
    for (const base::Uuid& id : order_) {
        const ScreenshotEditorState* state = services_.editor(id);
        if ((state && state->isExporting()) || services_.isUploading(id)) {
            ids.insert(id);
        }
    }
    return ids;
}

void ScreenshotTiles::show(ScreenshotEditorState& state, bool arriving)
{
    if (!shelf_) {
        if (!services_.makeShelf) {
            return;
        }
        shelf_ = services_.makeShelf();
        if (!shelf_) {
            return;
        }
    }
    const base::Uuid id = state.document().id;
    std::erase(order_, id);
    order_.insert(order_.begin(), id);
    shelf_->move(
        services_.model.settings().text(screenshotSettings::corner, screenshotSettings::defaultCorner));
    sync(arriving ? std::optional(id) : std::nullopt);
}

void ScreenshotTiles::present(ScreenshotEditorState& state)
{
    if (state.preview().isNull()) {
        state.scheduleRender();
    }
    show(state, false);
    unfold();
}

void ScreenshotTiles::dismiss(const base::Uuid& id)
{
    if (!showsTile(id)) {
        return;
    }
    std::erase(order_, id);
    sync(std::nullopt);
}

void ScreenshotTiles::forget(const base::Uuid& id)
{
    std::erase(order_, id);
}

void ScreenshotTiles::setEditing(bool editing, bool force)
{
    if (shelf_) {
        shelf_->setEditing(editing, force);
    }
}

void ScreenshotTiles::unfold()
{
    if (shelf_) {
        shelf_->setCollapsed(false);
    }
}

void ScreenshotTiles::sync(std::optional<base::Uuid> arrivalID)
{
    if (shelf_) {
        shelf_->syncTiles(order_, arrivalID, !services_.openEditorIDs().empty());
    }
    follower_.update();
}

// ---- The large preview

void ScreenshotTiles::showLarge(ScreenshotEditorState& state)
{
    const base::Uuid id = state.document().id;
    if (largePreview_) {
        std::unique_ptr<ScreenshotLargePreviewController> previous = std::move(largePreview_);
        const bool toggled = previous->documentID == id && previous->panel().isVisible();
        previous->restoresFocus = toggled;
        if (!toggled) {
            // Replaced, not dismissed: the new preview keeps the keyboard.
            previous->onClose = nullptr;
        }
        previous->panel().close();
        if (toggled) {
            return;
        }
    }
    auto materials = std::make_shared<const ShotMaterials>(services_.materials);
    ScreenshotLargePreviewController::Environment environment {
        .mainThread = &services_.model.mainThread(),
        .background = services_.background,
        .render = [materials](const ScreenshotDocument& document,
                      std::stop_token stop) -> std::expected<QImage, QString> {
            ShotRenderOptions options;
            options.materials = materials.get();
            options.stopToken = stop;
            auto image = renderScreenshotDocument(document, std::nullopt, true, options);
            if (!image) {
                return std::unexpected(localizedText("The screenshot could not be rendered."));
            }
            return *image;
        },
    };
    largePreview_
        = std::make_unique<ScreenshotLargePreviewController>(state, services_.host, std::move(environment));
    std::weak_ptr<bool> alive = alive_;
    largePreview_->onClose = [this, alive, id] {
        if (alive.lock()) {
            returnFocus(id);
        }
    };
    QScreen* screen = shelf_ ? shelf_->panelScreen() : nullptr;
    if (!screen) {
        screen = QGuiApplication::primaryScreen();
    }
    largePreview_->present(screen ? std::optional(screen->availableGeometry()) : std::nullopt,
        screen ? screen->devicePixelRatio() : 1.0);
}

void ScreenshotTiles::returnFocus(const base::Uuid& id)
{
    if (!shelf_ || services_.isCapturing() || !showsTile(id)) {
        return;
    }
    shelf_->focusTile(id);
}

} // namespace quillarbor
