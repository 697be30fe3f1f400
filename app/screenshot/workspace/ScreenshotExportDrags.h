#pragma once

#ifndef Q_MOC_RUN
#include "app/screenshot/previews/ShotImageDragView.h"
#include "base/Uuid.h"

#include <functional>
#include <map>
#include <memory>
#include <optional>
#endif

class QWidget;

namespace quillarbor {

class ScreenshotEditorState;
class ShotMaterials;

// The export drags of the editors' images, one per document, made with its editor's window:
// the window hides while the image is dragged, comes back when the drag is cancelled and closes
// once the application that took the image is active. Main thread.
class ScreenshotExportDrags {
public:
    struct Services {
        // What each drag drags the image out with; without it there are no export drags.
        std::optional<ShotImageDragEnvironment> environment;
        // The materials a drag renders the document from when the environment brings no renderer.
        const ShotMaterials& materials;
        // The window of a document's editor; null when it has none.
        std::function<QWidget*(const base::Uuid&)> window;
        // Whether the document's editor is open (a cancelled drag shows only such a window again).
        std::function<bool(const base::Uuid&)> isEditorOpen;
        // The image was taken: the document's tile goes; false when its editor state is gone.
        std::function<bool(const base::Uuid&)> taken;
        std::function<void(const base::Uuid&, QWidget&)> closeWindow;
        // Stops a window's showing under way; may be absent.
        std::function<void(QWidget*)> cancelPresentation;
    };

    explicit ScreenshotExportDrags(Services services);
    ~ScreenshotExportDrags();
    ScreenshotExportDrags(const ScreenshotExportDrags&) = delete;
    ScreenshotExportDrags& operator=(const ScreenshotExportDrags&) = delete;

    // The drag of the editor's image, made once per document.
    void make(ScreenshotEditorState& state);
    // The drag view of a document; null when there is none.
    ShotImageDragView* view(const base::Uuid& id) const;
    void forget(const base::Uuid& id) { drags_.erase(id); }

private:
    void hideForDrag(const base::Uuid& id);
    void cancelled(const base::Uuid& id);
    void accepted(const base::Uuid& id);
    void closeWindowIfHidden(const base::Uuid& id);

    Services services_;
    std::map<base::Uuid, std::unique_ptr<ShotImageDragView>> drags_;
    // Replies of work handed elsewhere check it: none reaches drags that are gone.
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

} // namespace quillarbor
