#include "app/screenshot/previews/ShotPinContainer.h"

#include "app/screenshot/previews/ShotPinHostingView.h"
#include "app/screenshot/previews/ShotPinMoveView.h"
#include "app/screenshot/previews/ShotPinSettings.h"
#include "platform/MainThread.h"

#include <QCursor>
#include <QPainter>

#include <algorithm>
#include <cmath>

namespace quillarbor {

ShotPinContainer::ShotPinContainer(
    ShotPinSettings& settings, const ShotPinEnvironment& environment, bool translucent, QWidget* parent)
    : QWidget(parent), settings_(&settings), environment_(environment), translucent_(translucent)
{
    if (translucent) {
        setAttribute(Qt::WA_TranslucentBackground);
    }
    interaction_ = new ShotPinMoveView(settings, this);
    host_ = new ShotPinHostingView(settings, translucent, environment.reduceMotion, this);
    connect(&settings, &ShotPinSettings::imageChanged, this, [this] {
        rescale();
        update();
    });
    connect(&settings, &ShotPinSettings::opacityChanged, this, qOverload<>(&QWidget::update));
}

ShotPinContainer::~ShotPinContainer() = default;

void ShotPinContainer::updateHover()
{
    if (!settings_) {
        return;
    }
    QWidget* panel = window();
    const bool over
        = panel != nullptr && panel->isVisible() && rect().contains(mapFromGlobal(QCursor::pos()));
    settings_->setHovered(over);
}

void ShotPinContainer::rescale()
{
    const QImage image = settings_ ? settings_->image() : QImage();
    if (image.isNull()) {
        scaled_ = {};
        scaledSource_ = 0;
        return;
    }
    const double ratio = devicePixelRatioF();
    const QSize target(std::max(1, static_cast<int>(std::lround(width() * ratio))),
        std::max(1, static_cast<int>(std::lround(height() * ratio))));
    const qint64 source = image.cacheKey();
    if ((source == scaledSource_ && scaled_.size() == target)
        || (source == pendingSource_ && target == pendingSize_)) {
        return;
    }
    if (!environment_.background || environment_.mainThread == nullptr) {
        scaled_ = image.scaled(target, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
        scaled_.setDevicePixelRatio(ratio);
        scaledSource_ = source;
        return;
    }
    if (source != scaledSource_ || scaled_.isNull()) {
        // A quick sample to show at once; the smooth copy replaces it when the worker is done.
        scaled_ = image.scaled(target, Qt::IgnoreAspectRatio, Qt::FastTransformation);
        scaled_.setDevicePixelRatio(ratio);
        scaledSource_ = source;
    }
    pendingSource_ = source;
    pendingSize_ = target;
    environment_.background([image, target, ratio, source, alive = std::weak_ptr<bool>(alive_), this,
                                mainThread = environment_.mainThread] {
        QImage smooth = image.scaled(target, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
        smooth.setDevicePixelRatio(ratio);
        mainThread->post([smooth = std::move(smooth), target, source, alive, this] {
            if (alive.expired() || source != pendingSource_ || target != pendingSize_) {
                return;
            }
            scaled_ = smooth;
            scaledSource_ = source;
            pendingSource_ = 0;
            pendingSize_ = {};
            update();
        });
    });
}

void ShotPinContainer::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    if (!translucent_) {
        // Without a compositor nothing behind the window can show; the window colour stands in.
        painter.fillRect(rect(), palette().color(QPalette::Window));
    }
    rescale();
    if (scaled_.isNull() || !settings_) {
        return;
    }
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    // Without a compositor a faded image would only show the window colour: the setting waits
    // for one.
    painter.setOpacity(translucent_ ? settings_->opacity() : 1.0);
    painter.drawImage(QRectF(rect()), scaled_);
}

void ShotPinContainer::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    interaction_->setGeometry(rect());
    host_->setGeometry(rect());
    rescale();
}

void ShotPinContainer::enterEvent(QEnterEvent* event)
{
    QWidget::enterEvent(event);
    if (settings_) {
        settings_->setHovered(true);
    }
}

void ShotPinContainer::leaveEvent(QEvent* event)
{
    QWidget::leaveEvent(event);
    if (settings_) {
        settings_->setHovered(false);
    }
}

} // namespace quillarbor

#include "moc_ShotPinContainer.cpp"
