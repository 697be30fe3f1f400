#pragma once

#ifndef Q_MOC_RUN
#include "app/screenshot/workspace/ScreenshotShelfFollower.h"
#include "app/screenshot/workspace/ScreenshotShelfPort.h"
#include "base/Uuid.h"

#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>
#endif

#include <QMetaObject>

namespace quillarbor::platform {
class SessionState;
class Screens;
class Workspace;
} // namespace quillarbor::platform

namespace quillarbor {

class AppModel;
class ScreenshotEditorState;
class ScreenshotLargePreviewController;
class ScreenshotPreviewHost;
class ShotMaterials;

// The documents shown as tiles on the corner shelf, newest first, the shelf itself (made with
// the first tile), its follow loop, and the one large preview. A document leaves the tiles only
// when it is dismissed or its state is released. Main thread.
class ScreenshotTiles {
public:
    struct Services {
        // The shelf's corner and the follow loop's clock; the Quick Panel it steps aside for.
        AppModel& model;
        // What the large preview renders its document with.
        const ShotMaterials& materials;
        // Where the large preview's buttons go.
        ScreenshotPreviewHost& host;
        std::function<void(std::function<void()>)> background;
        // The shelf, made with the first tile; without it no tile shows.
        std::function<std::unique_ptr<ScreenshotShelfPort>()> makeShelf;
        // The follow loop's desktop; each may be absent (see ScreenshotShelfFollower).
        platform::SessionState* session = nullptr;
        platform::Screens* screens = nullptr;
        platform::Workspace* desktop = nullptr;
        std::function<double()> uptime;
        std::function<ScreenshotEditorState*(const base::Uuid&)> editor;
        // The documents whose editors are open: their tiles never hide.
        std::function<const std::set<base::Uuid>&()> openEditorIDs;
        // Whether an upload of the document still runs: its tile never hides either.
        std::function<bool(const base::Uuid&)> isUploading;
        // While a capture runs the keyboard stays with it, not with a tile.
        std::function<bool()> isCapturing;
        // A capture, a hand-off or a scrolling capture under way: the stack stays where it is,
        // and (a scrolling capture only while it scrolls) the countdowns wait.
        std::function<bool()> holdsStack;
        std::function<bool()> holdsCountdowns;
    };

    explicit ScreenshotTiles(Services services);
    ~ScreenshotTiles();
    ScreenshotTiles(const ScreenshotTiles&) = delete;
    ScreenshotTiles& operator=(const ScreenshotTiles&) = delete;

    ScreenshotShelfPort* shelf() const { return shelf_.get(); }
    const std::vector<base::Uuid>& order() const { return order_; }
    ScreenshotLargePreviewController* largePreview() const { return largePreview_.get(); }
    ScreenshotShelfFollower& follower() { return follower_; }
    const ScreenshotShelfFollower& follower() const { return follower_; }

    bool showsTile(const base::Uuid& id) const;
    // A tile or the visible large preview shows the document's finished image.
    bool showsImage(const base::Uuid& id) const;
    // The tiles that must not hide now: open editors, the large preview's document, and tiles
    // whose export or upload runs.
    std::set<base::Uuid> protectedIDs() const;

    // The state's tile first on the shelf (made with the first tile); `arriving`: it comes
    // with the capture card's flight and shows when the flight lands.
    void show(ScreenshotEditorState& state, bool arriving);
    // Shown again, rendered first when its image was given back, with the stack unfolded.
    void present(ScreenshotEditorState& state);
    void dismiss(const base::Uuid& id);
    // A released state's tile goes without the shelf being told: the state is gone.
    void forget(const base::Uuid& id);
    // The large preview of the state, over the shelf's screen; asked again for the same
    // document while it shows, it closes.
    void showLarge(ScreenshotEditorState& state);
    // Whether any editor is open now (`force`: said again even when unchanged).
    void setEditing(bool editing, bool force);
    void unfold();

private:
    void sync(std::optional<base::Uuid> arrivalID);
    void returnFocus(const base::Uuid& id);

    Services services_;
    std::unique_ptr<ScreenshotShelfPort> shelf_;
    std::vector<base::Uuid> order_;
    std::unique_ptr<ScreenshotLargePreviewController> largePreview_;
    // Goes first: its loop reads the shelf and the tiles.
    ScreenshotShelfFollower follower_;
    QMetaObject::Connection quickPanel_;
    // The large preview's closing checks it: none reaches tiles that are gone.
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

} // namespace quillarbor
