#include "app/screenshot/previews/ShotPinHostingView.h"

#include "app/screenshot/previews/ShotPinSettings.h"
#include "app/screenshot/previews/ShotPinView.h"

#include <QEasingCurve>
#include <QGraphicsOpacityEffect>
#include <QRegion>
#include <QVariantAnimation>

namespace quillarbor {

namespace {

constexpr int hoverFadeMilliseconds = 150;

} // namespace

ShotPinHostingView::ShotPinHostingView(
    ShotPinSettings& settings, bool translucent, std::function<bool()> reduceMotion, QWidget* parent)
    : QWidget(parent), settings_(&settings), reduceMotion_(std::move(reduceMotion))
{
    setAttribute(Qt::WA_TranslucentBackground);
    view_ = new ShotPinView(settings, translucent, this);
    auto* effect = new QGraphicsOpacityEffect(view_);
    effect->setOpacity(0.0);
    view_->setGraphicsEffect(effect);
    fade_ = new QVariantAnimation(this);
    fade_->setEasingCurve(QEasingCurve::OutCubic);
    connect(fade_, &QVariantAnimation::valueChanged, this,
        [this](const QVariant& value) { setControlsOpacity(value.toDouble()); });
    connect(fade_, &QVariantAnimation::finished, this, [this] {
        // Faded out, the controls leave the accessibility tree too.
        view_->setVisible(settings_ && settings_->hovered());
    });
    connect(&settings, &ShotPinSettings::hoveredChanged, this, &ShotPinHostingView::syncHover);
    view_->hide();
    setAttribute(Qt::WA_TransparentForMouseEvents, true);
    syncHover();
}

bool ShotPinHostingView::takesPointerAt(QSizeF size, QPointF point)
{
    const bool inClose = point.x() >= size.width() - closeRegion.width() && point.x() < size.width()
        && point.y() >= 0 && point.y() < closeRegion.height();
    const bool inBar = point.x() >= size.width() / 2 - barRegion.width() / 2
        && point.x() < size.width() / 2 + barRegion.width() / 2
        && point.y() >= size.height() - barRegion.height() && point.y() < size.height();
    return inClose || inBar;
}

void ShotPinHostingView::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    view_->setGeometry(rect());
    view_->relayout();
    // The controls' own shapes within the two regions: a press beside a control still moves
    // the pin.
    const QSizeF bounds(size());
    QRegion input;
    for (const QRect& area : view_->controlsRegion()) {
        if (takesPointerAt(bounds, area.topLeft()) && takesPointerAt(bounds, area.bottomRight())) {
            input += area;
        }
    }
    setMask(input.isEmpty() ? QRegion(0, 0, 1, 1) : input);
}

void ShotPinHostingView::syncHover()
{
    const bool hovered = settings_ && settings_->hovered();
    setAttribute(Qt::WA_TransparentForMouseEvents, !hovered);
    const double target = hovered ? 1.0 : 0.0;
    fade_->stop();
    if (hovered) {
        view_->show();
    }
    if ((reduceMotion_ && reduceMotion_()) || controlsOpacity_ == target) {
        setControlsOpacity(target);
        view_->setVisible(hovered);
        return;
    }
    fade_->setDuration(hoverFadeMilliseconds);
    fade_->setStartValue(controlsOpacity_);
    fade_->setEndValue(target);
    fade_->start();
}

void ShotPinHostingView::setControlsOpacity(double opacity)
{
    controlsOpacity_ = opacity;
    if (auto* effect = qobject_cast<QGraphicsOpacityEffect*>(view_->graphicsEffect())) {
        effect->setOpacity(opacity);
    }
}

} // namespace quillarbor

#include "moc_ShotPinHostingView.cpp"
