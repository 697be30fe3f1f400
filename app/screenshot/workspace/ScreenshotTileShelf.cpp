#include "app/screenshot/workspace/ScreenshotTileShelf.h"

#include "app/model/ShellNotifications.h"
#include "app/screenshot/ScreenshotSettings.h"
#include "app/screenshot/editor/ScreenshotEditorState.h"
#include "app/screenshot/previews/ScreenshotPreviewHost.h"
#include "app/screenshot/previews/ScreenshotShelfPanel.h"
#include "app/screenshot/previews/ShotFloatingImageContainer.h"
#include "base/Settings.h"
#include "platform/PanelFocus.h"

#include <QObject>
#include <QTimer>
#include <QWidget>

#include <algorithm>

namespace quillarbor {

namespace {

QString shelfCornerSetting(const base::Settings* settings)
{
    if (!settings) {
        return QStringLiteral("bottomRight");
    }
    return ScreenshotShelfController::validCorner(QString::fromStdString(
        settings->text(screenshotSettings::corner, screenshotSettings::defaultCorner)));
}

} // namespace

ScreenshotTileShelf::ScreenshotTileShelf(Services services) : services_(std::move(services))
{
    controller_ = std::make_unique<ScreenshotShelfController>(
        services_.shelf, workingScreen(), shelfCornerSetting(services_.shelf.settings));
    controller_->onCloseAll = [this] { closeAll(); };
    QObject::connect(controller_.get(), &ScreenshotShelfController::dockCountChanged, controller_.get(),
        [this](int count) {
            dockCount_ = count;
            // The tray's menu shows how many previews wait in the dock.
            ShellNotifications::instance().postScreenshotShelfDockDidChange(count);
        });
}

ScreenshotTileShelf::~ScreenshotTileShelf()
{
    // The shelf lets go of the tiles' views before the tiles go.
    controller_.reset();
    for (auto& [id, tile] : tiles_) {
        tile->tearDown();
    }
}

platform::DisplayInfo ScreenshotTileShelf::workingScreen() const
{
    platform::Screens* screens = services_.shelf.screens;
    if (!screens) {
        return {};
    }
    const std::vector<platform::DisplayInfo> displays = screens->displays();
    if (displays.empty()) {
        return {};
    }
    if (std::optional<QPointF> pointer = screens->pointerLocation()) {
        for (const platform::DisplayInfo& display : displays) {
            if (display.frame.contains(*pointer)) {
                return display;
            }
        }
    }
    return displays.front();
}

ScreenshotPreviewController* ScreenshotTileShelf::tile(const base::Uuid& id) const
{
    auto found = tiles_.find(id);
    return found == tiles_.end() ? nullptr : found->second.get();
}

std::unique_ptr<ScreenshotPreviewController> ScreenshotTileShelf::makeTile(ScreenshotEditorState& state)
{
    return std::make_unique<ScreenshotPreviewController>(state, services_.host, services_.tile,
        workingScreen().displayID, shelfCornerSetting(services_.shelf.settings));
}

void ScreenshotTileShelf::syncTiles(
    const std::vector<base::Uuid>& order, std::optional<base::Uuid> arrivalID, bool editing)
{
    bool added = false;
    std::vector<ScreenshotShelfTile*> shown;
    std::set<base::Uuid> listed;
    for (const base::Uuid& id : order) {
        if (!listed.insert(id).second) {
            continue;
        }
        auto found = tiles_.find(id);
        if (found == tiles_.end()) {
            ScreenshotEditorState* state = services_.editorState ? services_.editorState(id) : nullptr;
            if (!state) {
                continue;
            }
            found = tiles_.emplace(id, makeTile(*state)).first;
            added = true;
        }
        found->second->isPresented = true;
        shown.push_back(found->second.get());
    }
    // A tile the workspace took away leaves the shelf now; it is deleted once the event that
    // removed it (its own close button, often) has returned.
    std::vector<std::unique_ptr<ScreenshotPreviewController>> leaving;
    for (auto it = tiles_.begin(); it != tiles_.end();) {
        if (listed.contains(it->first)) {
            ++it;
            continue;
        }
        leaving.push_back(std::move(it->second));
        it = tiles_.erase(it);
    }
    if (added) {
        controller_->setScreen(workingScreen());
    }
    controller_->setEditing(editing, false);
    if (arrivalID && tiles_.contains(*arrivalID)) {
        controller_->beginArrival(*arrivalID);
    }
    controller_->syncTiles(shown, added || arrivalID.has_value());
    for (auto& tile : leaving) {
        tile->isPresented = false;
        tile->tearDown();
    }
    if (!leaving.empty()) {
        auto held
            = std::make_shared<std::vector<std::unique_ptr<ScreenshotPreviewController>>>(std::move(leaving));
        QTimer::singleShot(0, controller_.get(), [held] { held->clear(); });
    }
}

void ScreenshotTileShelf::setEditing(bool editing, bool force)
{
    controller_->setEditing(editing, force);
}

void ScreenshotTileShelf::tick(bool suspended, const std::set<base::Uuid>& protectedIDs, double now)
{
    controller_->tick(suspended, protectedIDs, now);
}

void ScreenshotTileShelf::retire()
{
    controller_->retire();
}

void ScreenshotTileShelf::relayout(bool animated)
{
    controller_->relayout(animated);
}

bool ScreenshotTileShelf::isPanelVisible() const
{
    return controller_->panel().isVisible();
}

void ScreenshotTileShelf::move(std::string_view corner)
{
    controller_->move(QString::fromUtf8(corner.data(), static_cast<qsizetype>(corner.size())));
}

void ScreenshotTileShelf::setCollapsed(bool collapsed)
{
    controller_->setCollapsed(collapsed);
}

std::optional<std::pair<QRectF, bool>> ScreenshotTileShelf::landingFrame()
{
    if (!isPanelVisible()) {
        return std::nullopt;
    }
    return controller_->landingFrame();
}

void ScreenshotTileShelf::revealArrival(bool animated)
{
    controller_->revealArrival(animated);
}

bool ScreenshotTileShelf::focusTile(const base::Uuid& id)
{
    ScreenshotPreviewController* shown = tile(id);
    if (!shown || !isPanelVisible() || !shown->content().isVisible()) {
        return false;
    }
    QWidget* window = controller_->panel().window();
    if (platform::PanelFocus* focus = services_.tile.focus) {
        focus->takeFocus(static_cast<platform::PanelFocus::Window>(window->winId()), 0);
    } else {
        window->activateWindow();
    }
    shown->dragView().setFocus(Qt::OtherFocusReason);
    return true;
}

QScreen* ScreenshotTileShelf::panelScreen() const
{
    const QWidget& panel = controller_->panel();
    return panel.isVisible() ? panel.screen() : nullptr;
}

void ScreenshotTileShelf::setScreen(const platform::DisplayInfo& display)
{
    controller_->setScreen(display);
}

std::optional<platform::DisplayInfo> ScreenshotTileShelf::screen() const
{
    const platform::DisplayInfo& display = controller_->screen();
    if (display.frame.isEmpty()) {
        return std::nullopt;
    }
    return display;
}

bool ScreenshotTileShelf::isBusy() const
{
    return controller_->isLayoutAnimating() || controller_->busy();
}

void ScreenshotTileShelf::closeAll()
{
    controller_->panel().hide();
    std::vector<ScreenshotEditorState*> states;
    for (const ScreenshotShelfTile* shown : controller_->pendingTiles()) {
        if (ScreenshotEditorState* state
            = services_.editorState ? services_.editorState(shown->shelfID()) : nullptr) {
            states.push_back(state);
        }
    }
    // Each dismissal syncs the shelf again; the states outlive it, the workspace holds them.
    for (ScreenshotEditorState* state : states) {
        services_.host.dismissPreview(*state, false);
    }
}

} // namespace quillarbor
