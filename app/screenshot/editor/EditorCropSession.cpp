#include "app/screenshot/editor/EditorCropSession.h"

#include "app/screenshot/editor/ChangeNotifying.h"
#include "app/screenshot/editor/EditorRenderer.h"
#include "platform/MainThread.h"

#include <QPointer>

#include <cmath>
#include <memory>
#include <utility>

namespace quillarbor {

EditorCropSession::EditorCropSession(
    Inputs inputs, platform::MainThread& mainThread, EditorRenderer& renderer, QObject* parent)
    : QObject(parent), inputs_(inputs), mainThread_(mainThread), renderer_(renderer)
{ }

EditorCropSession::~EditorCropSession() = default;

void EditorCropSession::setDraft(const std::optional<QRectF>& draft)
{
    storeNotifying(*this, draft_, draft, &EditorCropSession::draftChanged);
}

void EditorCropSession::setPreview(const QImage& image)
{
    if (preview_.cacheKey() == image.cacheKey()) {
        return;
    }
    preview_ = image;
    Q_EMIT previewChanged();
}

bool EditorCropSession::begin()
{
    if (draft_) {
        return false;
    }
    const ScreenshotDocument& document = inputs_.document;
    setDraft(document.crop.value_or(QRectF(QPointF(0, 0), document.canvasSize)));
    ScreenshotDocument uncropped = document;
    uncropped.crop.reset();
    const std::int64_t revision = uncropped.revision;
    stop_.emplace();
    renderer_.render(std::make_shared<const EditorRenderRequest>(
                         EditorRenderRequest { std::move(uncropped), std::nullopt, std::nullopt }),
        stop_->get_token(),
        [self = QPointer(this), stop = stop_->get_token(), main = &mainThread_, revision](
            EditorRenderOutcome outcome) {
            main->post([self, stop, revision, outcome = std::move(outcome)] {
                if (stop.stop_requested() || !self) {
                    return;
                }
                if (!outcome) {
                    if (!outcome.error().cancelled) {
                        Q_EMIT self->failed(
                            QString::fromStdString(localizedDescription(outcome.error().error)));
                    }
                    return;
                }
                if (!self->draft_ || self->inputs_.document.revision != revision) {
                    return;
                }
                self->setPreview(outcome->content);
                if (auto published = self->inputs_.published) {
                    published();
                }
            });
        });
    return true;
}

void EditorCropSession::discard()
{
    if (stop_) {
        stop_->request_stop();
        stop_.reset();
    }
    setDraft(std::nullopt);
    setPreview(QImage());
}

void EditorCropSession::reset()
{
    if (draft_) {
        setDraft(QRectF(QPointF(0, 0), inputs_.document.canvasSize));
    }
}

std::optional<QRectF> EditorCropSession::committedCrop() const
{
    if (!draft_) {
        return std::nullopt;
    }
    const QRectF draft = draft_->normalized();
    const QRectF rounded(QPointF(std::floor(draft.left()), std::floor(draft.top())),
        QPointF(std::ceil(draft.right()), std::ceil(draft.bottom())));
    return rounded.intersected(QRectF(QPointF(0, 0), inputs_.document.canvasSize));
}

} // namespace quillarbor

#include "moc_EditorCropSession.cpp"
