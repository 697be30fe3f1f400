#include "app/screenshot/editor/view/ShotOriginalImageOverlay.h"

#include "app/screenshot/document/ShotImageCache.h"
#include "app/screenshot/editor/view/ScreenshotEditorView.h"
#include "platform/MainThread.h"

#include <QPainter>
#include <QPointer>

namespace quillarbor {

namespace {

constexpr int originalLongestSide = 2400;

} // namespace

ShotOriginalImageOverlay::ShotOriginalImageOverlay(QWidget& editor) : QWidget(&editor)
{
    setAttribute(Qt::WA_TransparentForMouseEvents, false);
}

void ShotOriginalImageOverlay::load(const QString& path,
    const std::function<void(std::function<void()>)>& background, platform::MainThread& mainThread,
    std::function<void()> loaded)
{
    QPointer<ShotOriginalImageOverlay> overlay(this);
    platform::MainThread* main = &mainThread;
    background([overlay, main, path, loaded = std::move(loaded)] {
        std::expected<QImage, ShotError> decoded = loadScreenshotThumbnail(path, originalLongestSide);
        if (!decoded) {
            return;
        }
        main->post([overlay, loaded, image = std::move(*decoded)] {
            if (!overlay) {
                return;
            }
            overlay->image_ = image;
            loaded();
        });
    });
}

void ShotOriginalImageOverlay::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(rect(), palette().color(QPalette::AlternateBase));
    if (image_.isNull()) {
        return;
    }
    const QRectF box = QRectF(rect()).adjusted(
        24, ScreenshotEditorView::topBarHeight + 24, -24, -(ScreenshotEditorView::bottomInset + 24));
    if (box.width() <= 0 || box.height() <= 0) {
        return;
    }
    const QSizeF size = QSizeF(image_.size()).scaled(box.size(), Qt::KeepAspectRatio);
    const QRectF target(box.center() - QPointF(size.width(), size.height()) / 2, size);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawImage(target, image_);
}

} // namespace quillarbor
