// The editor's analyses of its document: each renders a snapshot away from the main thread,
// analyses it there, and applies the result only while the document is still at the
// snapshot's revision. The work holds the state weakly: a closed editor receives nothing.

#include "app/screenshot/document/ScreenshotImageAnalysis.h"
#include "app/screenshot/document/ScreenshotRenderer.h"
#include "app/screenshot/editor/ScreenshotEditorState.h"
#include "platform/MainThread.h"

#include <QPointer>

#include <utility>

namespace quillarbor {

void ScreenshotEditorState::refreshTextGuides()
{
    if (!snapHighlightToText_ || !services_.recognizer) {
        return;
    }
    services_.renderer.analyze(
        [self = QPointer(this), snapshot = document_, recognizer = services_.recognizer,
            main = &services_.mainThread](const ShotMaterials* materials) {
            std::optional<ShotTextGuides> guides;
            auto image = renderScreenshotDocument(snapshot,
                static_cast<int>(ScreenshotImageAnalysis::textGuidePixelLimit), false,
                { .materials = materials, .stopToken = {} });
            if (image) {
                if (auto lines = ScreenshotImageAnalysis::recognizeTextLines(*image, false, *recognizer)) {
                    const std::vector<QRectF> mapped = ScreenshotImageAnalysis::textGuides(*lines, snapshot);
                    guides = ShotTextGuides(mapped.begin(), mapped.end());
                }
            }
            main->post([self, revision = snapshot.revision, guides = std::move(guides)] {
                if (self && guides && self->document_.revision == revision) {
                    self->setTextGuides(*guides);
                }
            });
        });
}

} // namespace quillarbor
