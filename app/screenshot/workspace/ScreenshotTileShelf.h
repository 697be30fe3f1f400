#pragma once

#include "app/screenshot/previews/ScreenshotPreviewController.h"
#include "app/screenshot/previews/ScreenshotShelfController.h"
#include "app/screenshot/workspace/ScreenshotShelfPort.h"
#include "base/Uuid.h"

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <vector>

namespace quillarbor {

namespace base {
class Settings;
}

class ScreenshotEditorState;
class ScreenshotPreviewHost;

// The workspace's shelf on screen: one tile (`ScreenshotPreviewController`) per document the
// workspace lists, stacked by one `ScreenshotShelfController`. The tiles' buttons and gestures
// reach the workspace through its `ScreenshotPreviewHost`; the workspace's lists reach the
// tiles through the port. Main thread.
class ScreenshotTileShelf final : public ScreenshotShelfPort {
public:
    struct Services {
        ScreenshotPreviewHost& host;
        // The editor state the workspace holds for a document; null once it let it go.
        std::function<ScreenshotEditorState*(const base::Uuid&)> editorState;
        // The shelf's clock, settings (the corner), screens and motion setting.
        ScreenshotShelfEnvironment shelf;
        // What every tile is made with; each gets a copy.
        ScreenshotPreviewEnvironment tile;
    };

    explicit ScreenshotTileShelf(Services services);
    ~ScreenshotTileShelf() override;
    ScreenshotTileShelf(const ScreenshotTileShelf&) = delete;
    ScreenshotTileShelf& operator=(const ScreenshotTileShelf&) = delete;

    // ScreenshotShelfPort
    void syncTiles(
        const std::vector<base::Uuid>& order, std::optional<base::Uuid> arrivalID, bool editing) override;
    void setEditing(bool editing, bool force) override;
    void tick(bool suspended, const std::set<base::Uuid>& protectedIDs, double now) override;
    void retire() override;
    void relayout(bool animated) override;
    bool isPanelVisible() const override;
    void move(std::string_view corner) override;
    void setCollapsed(bool collapsed) override;
    int dockCount() const override { return dockCount_; }
    std::optional<std::pair<QRectF, bool>> landingFrame() override;
    void revealArrival(bool animated) override;
    bool focusTile(const base::Uuid& id) override;
    QScreen* panelScreen() const override;
    void setScreen(const platform::DisplayInfo& display) override;
    std::optional<platform::DisplayInfo> screen() const override;
    bool isBusy() const override;

    ScreenshotShelfController& controller() { return *controller_; }
    // The tile shown for a document; null when it has none.
    ScreenshotPreviewController* tile(const base::Uuid& id) const;

private:
    // The display the user works on: the one under the pointer, else the first.
    platform::DisplayInfo workingScreen() const;
    std::unique_ptr<ScreenshotPreviewController> makeTile(ScreenshotEditorState& state);
    void closeAll();

    Services services_;
    std::unique_ptr<ScreenshotShelfController> controller_;
    std::map<base::Uuid, std::unique_ptr<ScreenshotPreviewController>> tiles_;
    int dockCount_ = 0;
};

} // namespace quillarbor
