#include "app/shell/StatusItemCaptureFeedback.h"

#include <QPainter>

#include <algorithm>

namespace quillarbor {

StatusItemCaptureFeedback::Frame StatusItemCaptureFeedback::frameAt(bool reduceMotion, double t)
{
    if (reduceMotion) {
        return { 1.0, 1.0 };
    }
    const double p = std::clamp(t / fadeIn, 0.0, 1.0);
    const double q = (t - fadeOutStart) / fadeOut;
    double opacity = p;
    if (q >= 1) {
        opacity = 0;
    } else if (q >= 0) {
        opacity = std::min(p, 1 - q);
    }
    const double eased = 1 - (1 - p) * (1 - p) * (1 - p);
    return { opacity, startScale + (1 - startScale) * eased };
}

StatusItemCaptureFeedback::StatusItemCaptureFeedback(base::Scheduler& scheduler, QImage originalImage,
    QImage successImage, std::function<void(const QImage&)> show)
    : scheduler_(scheduler), originalImage_(std::move(originalImage)),
      successImage_(successImage.isNull() ? originalImage_ : std::move(successImage)), show_(std::move(show))
{ }

StatusItemCaptureFeedback::~StatusItemCaptureFeedback()
{
    scheduler_.cancel(animation_);
}

QImage StatusItemCaptureFeedback::frameImage(bool reduceMotion, double elapsed) const
{
    const Frame frame = frameAt(reduceMotion, elapsed);
    QImage image(originalImage_.size(), QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    image.setDevicePixelRatio(originalImage_.devicePixelRatio());
    const QRectF whole(QPointF(0, 0), originalImage_.deviceIndependentSize());
    QPainter painter(&image);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.setOpacity(1 - frame.opacity);
    painter.drawImage(whole, originalImage_);
    const double insetX = whole.width() * (1 - frame.scale) * 0.5;
    const double insetY = whole.height() * (1 - frame.scale) * 0.5;
    painter.setOpacity(frame.opacity);
    painter.drawImage(whole.adjusted(insetX, insetY, -insetX, -insetY), successImage_);
    painter.end();
    image.setText(QStringLiteral("Description"), QStringLiteral("Clipboard saved"));
    return image;
}

void StatusItemCaptureFeedback::play(bool reduceMotion)
{
    scheduler_.cancel(animation_);
    isAnimating_ = true;
    reduceMotion_ = reduceMotion;
    start_ = scheduler_.now();
    if (show_) {
        show_(frameImage(reduceMotion, 0));
    }
    animation_ = scheduler_.schedule(frameStep, [this] { step(); });
}

void StatusItemCaptureFeedback::step()
{
    const double elapsed = std::chrono::duration<double>(scheduler_.now() - start_).count();
    if (elapsed >= total) {
        finish();
        return;
    }
    if (!reduceMotion_ && show_) {
        show_(frameImage(false, elapsed));
    }
    animation_ = scheduler_.schedule(frameStep, [this] { step(); });
}

void StatusItemCaptureFeedback::finish()
{
    scheduler_.cancel(animation_);
    animation_ = 0;
    isAnimating_ = false;
    if (show_) {
        show_(originalImage_);
    }
}

void StatusItemCaptureFeedback::setOriginalImage(QImage image)
{
    const bool sameSuccess = successImage_.cacheKey() == originalImage_.cacheKey();
    originalImage_ = std::move(image);
    if (sameSuccess) {
        successImage_ = originalImage_;
    }
    if (!isAnimating_ && show_) {
        show_(originalImage_);
    }
}

} // namespace quillarbor
