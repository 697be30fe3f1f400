#include "app/screenshot/capture/CaptureOverlayView.h"

#include "app/localization/LocalizedText.h"
#include "app/screenshot/capture/CaptureCoordinator.h"
#include "app/screenshot/capture/CapturePlacement.h"
#include "app/screenshot/capture/CaptureTypes.h"
#include "app/screenshot/capture/ScrollCaptureRegionView.h"
#include "app/screenshot/capture/SelectionGeometry.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QWindow>

#include <algorithm>
#include <cmath>

namespace quillarbor {

CaptureOverlayView::CaptureOverlayView(CaptureCoordinator& coordinator, const platform::DisplayInfo& display,
    QImage bitmap, QRect topLeftGeometry, std::function<bool()> reduceMotion)
    : QWidget(nullptr,
        Qt::Window | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint | Qt::BypassWindowManagerHint
            | Qt::X11BypassWindowManagerHint),
      coordinator_(&coordinator), display_(display), bitmap_(std::move(bitmap)),
      topLeftGeometry_(topLeftGeometry), reduceMotion_(std::move(reduceMotion))
{
    setAttribute(Qt::WA_DeleteOnClose, false);
    setAttribute(Qt::WA_OpaquePaintEvent);
    setMouseTracking(true);
    setCursor(Qt::CrossCursor);
    setFocusPolicy(Qt::StrongFocus);
    setGeometry(topLeftGeometry_);
    setWindowTitle(localizedText("Quillarbor Capture"));
    connect(&maskAnimation_, &QVariantAnimation::valueChanged, this, [this](const QVariant& value) {
        maskOpacity_ = value.toDouble();
        update();
    });
}

void CaptureOverlayView::prepare(const platform::DisplayInfo& display, QImage bitmap, QRect topLeftGeometry)
{
    display_ = display;
    bitmap_ = std::move(bitmap);
    maskAnimation_.stop();
    maskTarget_ = 0;
    maskOpacity_ = 0;
    setWindowOpacity(1);
    if (topLeftGeometry != topLeftGeometry_) {
        topLeftGeometry_ = topLeftGeometry;
        setGeometry(topLeftGeometry_);
    }
}

void CaptureOverlayView::updateMask()
{
    if (!coordinator_) {
        return;
    }
    setCursor(coordinator_->isFinishing() ? Qt::ArrowCursor : Qt::CrossCursor);
    const double target = coordinator_->maskTarget();
    if (target != maskTarget_) {
        maskTarget_ = target;
        maskAnimation_.stop();
        if (reduceMotion_ && reduceMotion_()) {
            maskOpacity_ = target;
        } else {
            maskAnimation_.setStartValue(maskOpacity_);
            maskAnimation_.setEndValue(target);
            maskAnimation_.setDuration(static_cast<int>(maskAnimationDuration(coordinator_->mode()) * 1000));
            maskAnimation_.start();
        }
    }
    update();
}

bool CaptureOverlayView::takeInput()
{
    activateWindow();
    setFocus();
    QWindow* window = windowHandle();
    if (!window) {
        return false;
    }
    const bool keyboard = window->setKeyboardGrabEnabled(true);
    window->setMouseGrabEnabled(true);
    return keyboard;
}

QRectF CaptureOverlayView::toWidget(const QRectF& global) const
{
    const QRectF local = global.translated(-display_.frame.topLeft());
    return QRectF(
        local.x(), display_.frame.height() - (local.y() + local.height()), local.width(), local.height());
}

QPointF CaptureOverlayView::toWidget(const QPointF& global) const
{
    return { global.x() - display_.frame.x(), display_.frame.height() - (global.y() - display_.frame.y()) };
}

QPointF CaptureOverlayView::toGlobal(const QPointF& widgetGlobalTopLeft) const
{
    // Qt's global position, relative to this display's top-left corner, then bottom-up.
    const QPointF local = widgetGlobalTopLeft - QPointF(topLeftGeometry_.topLeft());
    return { display_.frame.x() + local.x(), display_.frame.y() + display_.frame.height() - local.y() };
}

void CaptureOverlayView::mousePressEvent(QMouseEvent* event)
{
    if (!coordinator_ || event->button() != Qt::LeftButton) {
        return;
    }
    pointer_ = toGlobal(event->globalPosition());
    coordinator_->mouseDown(pointer_, event->modifiers().testFlag(Qt::ShiftModifier));
    update();
}

void CaptureOverlayView::mouseMoveEvent(QMouseEvent* event)
{
    if (!coordinator_) {
        return;
    }
    pointer_ = toGlobal(event->globalPosition());
    if (event->buttons().testFlag(Qt::LeftButton)) {
        coordinator_->mouseDragged(pointer_);
    } else {
        coordinator_->mouseMoved(pointer_);
    }
    update();
}

void CaptureOverlayView::mouseReleaseEvent(QMouseEvent* event)
{
    if (!coordinator_ || event->button() != Qt::LeftButton) {
        return;
    }
    pointer_ = toGlobal(event->globalPosition());
    coordinator_->mouseUp(pointer_);
}

void CaptureOverlayView::keyPressEvent(QKeyEvent* event)
{
    if (!coordinator_) {
        QWidget::keyPressEvent(event);
        return;
    }
    CaptureKey key = CaptureKey::other;
    switch (event->key()) {
    case Qt::Key_Escape:
        key = CaptureKey::escape;
        break;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        key = CaptureKey::returnKey;
        break;
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
        key = CaptureKey::tab;
        break;
    case Qt::Key_Space:
        key = CaptureKey::space;
        break;
    case Qt::Key_Left:
        key = CaptureKey::left;
        break;
    case Qt::Key_Right:
        key = CaptureKey::right;
        break;
    case Qt::Key_Down:
        key = CaptureKey::down;
        break;
    case Qt::Key_Up:
        key = CaptureKey::up;
        break;
    default:
        if (!coordinator_->isFinishing()) {
            QWidget::keyPressEvent(event);
        }
        return;
    }
    const bool shift = event->modifiers().testFlag(Qt::ShiftModifier) || event->key() == Qt::Key_Backtab;
    coordinator_->keyPressed(key, shift);
}

void CaptureOverlayView::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    paint(painter);
}

QImage CaptureOverlayView::render()
{
    QImage image(topLeftGeometry_.size(), QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::black);
    QPainter painter(&image);
    paint(painter);
    painter.end();
    return image;
}

void CaptureOverlayView::paint(QPainter& painter)
{
    // Without a compositing manager nothing of ours can be translucent, so the overlay shows
    // the frozen image even when the final pixels will be taken live.
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawImage(QRectF(QPointF(0, 0), QSizeF(topLeftGeometry_.size())), bitmap_);
    drawFeedback(painter);
}

void CaptureOverlayView::drawLabel(QPainter& painter, const QString& label, const QRectF& anchor)
{
    drawRegionLabel(painter, label, anchor, QRectF(0, 0, display_.frame.width(), display_.frame.height()));
}

void CaptureOverlayView::drawPointerCross(QPainter& painter)
{
    const QPointF p = toWidget(pointer_);
    if (!rect().contains(p.toPoint())) {
        return;
    }
    for (auto [colour, width] :
        { std::pair { QColor(Qt::white), 3.0 }, std::pair { QColor(Qt::black), 1.0 } }) {
        painter.setPen(QPen(colour, width));
        painter.drawLine(QPointF(p.x() - 10, p.y()), QPointF(p.x() + 10, p.y()));
        painter.drawLine(QPointF(p.x(), p.y() - 10), QPointF(p.x(), p.y() + 10));
    }
}

void CaptureOverlayView::drawFeedback(QPainter& painter)
{
    if (!coordinator_ || coordinator_->isFinishing() || bitmap_.isNull()) {
        return;
    }
    const CaptureCoordinator& c = *coordinator_;
    const QRectF bounds(QPointF(0, 0), QSizeF(topLeftGeometry_.size()));
    const QRectF selection = c.selection().isEmpty() ? QRectF() : toWidget(c.selection());
    if (c.mode() == ScreenshotCaptureMode::text) {
        drawTextFeedback(painter, selection);
        return;
    }
    if (c.windowMode() && c.windowPreview()) {
        painter.save();
        painter.setClipRect(selection);
        painter.drawImage(toWidget(c.windowPreviewFrame()), *c.windowPreview());
        painter.restore();
    }
    QPainterPath mask;
    mask.setFillRule(Qt::OddEvenFill);
    mask.addRect(bounds);
    if (!selection.isEmpty()) {
        mask.addRect(selection);
    }
    painter.fillPath(mask, QColor::fromRgbF(0, 0, 0, static_cast<float>(maskOpacity_)));
    if (!selection.isEmpty()) {
        painter.setPen(QPen(regionAccentColour(), 1.5));
        painter.setBrush(Qt::NoBrush);
        painter.drawRect(selection);
        const QRectF localSelection = c.selection().translated(-display_.frame.topLeft());
        drawLabel(painter,
            selectionSizeLabel(c.selection(), display_.scale, c.windowMode(), c.selectedWindowName()),
            localSelection);
        if (c.windowMode()) {
            drawLabel(painter,
                localizedText(
                    "Move to choose \u00B7 Tab switches windows \u00B7 Click to capture \u00B7 Esc cancels"),
                bottomHintAnchor(QRectF(0, 0, display_.frame.width(), display_.frame.height())));
        }
    }
    drawPointerCross(painter);
    if (c.options().magnifier && c.isPressing()) {
        const QPointF local = pointer_ - display_.frame.topLeft();
        auto layout = magnifierLayout(local, display_.frame.size(), bitmap_.size());
        if (layout) {
            const QImage crop = bitmap_.copy(layout->source);
            const QRectF square(layout->square.x(),
                bounds.height() - layout->square.y() - layout->square.height(), layout->square.width(),
                layout->square.height());
            painter.save();
            painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
            painter.drawImage(square, crop);
            painter.setPen(QPen(Qt::white, 1));
            painter.setBrush(Qt::NoBrush);
            painter.drawRect(square);
            painter.drawLine(
                QPointF(square.center().x(), square.top()), QPointF(square.center().x(), square.bottom()));
            painter.drawLine(
                QPointF(square.left(), square.center().y()), QPointF(square.right(), square.center().y()));
            const QColor colour = crop.pixelColor(crop.width() / 2, crop.height() / 2);
            const QString readout
                = QString::asprintf("#%02X%02X%02X", colour.red(), colour.green(), colour.blue());
            painter.setFont(regionLabelFont(true));
            painter.drawText(
                QPointF(layout->readoutOrigin.x(), bounds.height() - layout->readoutOrigin.y()), readout);
            painter.restore();
        }
    }
}

void CaptureOverlayView::drawTextFeedback(QPainter& painter, const QRectF& selection)
{
    const CaptureCoordinator& c = *coordinator_;
    const QRectF bounds(QPointF(0, 0), QSizeF(topLeftGeometry_.size()));
    std::optional<QRectF> focus;
    if (!selection.isEmpty()) {
        focus = selection;
    } else if (c.hoveredTextBlock()) {
        focus = toWidget(*c.hoveredTextBlock());
    }
    auto radius = [](const QRectF& r, double limit) {
        return std::min({ limit, r.width() / 2, r.height() / 2 });
    };
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath mask;
    mask.setFillRule(Qt::OddEvenFill);
    mask.addRect(bounds);
    if (focus) {
        mask.addRoundedRect(*focus, radius(*focus, 6), radius(*focus, 6));
    }
    painter.fillPath(mask, QColor::fromRgbF(0, 0, 0, static_cast<float>(maskOpacity_)));
    if (selection.isEmpty()) {
        painter.setPen(QPen(QColor::fromRgbF(1, 1, 1, 0.28f), 1));
        painter.setBrush(Qt::NoBrush);
        for (const QRectF& block : c.textBlocks()) {
            const QRectF local = toWidget(block);
            if (local.intersects(bounds) && local != focus) {
                painter.drawRoundedRect(local, radius(local, 6), radius(local, 6));
            }
        }
    }
    const QRectF hintAnchor = bottomHintAnchor(QRectF(0, 0, display_.frame.width(), display_.frame.height()));
    if (!focus) {
        painter.restore();
        drawLabel(painter,
            c.textBlocks().empty() ? localizedText("Drag over text to recognize \u00B7 Esc cancels")
                                   : localizedText("Click a text block or drag over text \u00B7 Esc cancels"),
            hintAnchor);
    } else {
        QPainterPath highlight;
        for (const QRectF& line : c.textLines()) {
            const QRectF local = toWidget(line);
            if (local.intersects(*focus)) {
                const QRectF grown = local.adjusted(-2, -1, 2, 1);
                highlight.addRoundedRect(grown, radius(grown, 3), radius(grown, 3));
            }
        }
        QPainterPath clip;
        clip.addRoundedRect(*focus, radius(*focus, 6), radius(*focus, 6));
        painter.save();
        painter.setClipPath(clip);
        QColor fill = regionAccentColour();
        fill.setAlphaF(0.2f);
        painter.fillPath(highlight, fill);
        painter.restore();
        const QRectF ring = focus->adjusted(-0.5, -0.5, 0.5, 0.5);
        painter.setPen(QPen(QColor::fromRgbF(1, 1, 1, 0.85f), 1));
        painter.setBrush(Qt::NoBrush);
        painter.drawRoundedRect(ring, radius(ring, 6), radius(ring, 6));
        const double length = std::min({ 18.0, focus->width() / 3, focus->height() / 3 });
        const double arc = std::min(length / 2, 6.0);
        QPen bracket(regionAccentColour(), 3);
        bracket.setCapStyle(Qt::RoundCap);
        painter.setPen(bracket);
        const QRectF& f = *focus;
        for (int corner = 0; corner < 4; ++corner) {
            const bool right = corner % 2 == 1;
            const bool bottom = corner >= 2;
            const double x = right ? f.right() : f.left();
            const double y = bottom ? f.bottom() : f.top();
            const double sx = right ? -1 : 1;
            const double sy = bottom ? -1 : 1;
            QPainterPath path(QPointF(x, y + sy * length));
            path.lineTo(x, y + sy * arc);
            path.quadTo(QPointF(x, y), QPointF(x + sx * arc, y));
            path.lineTo(x + sx * length, y);
            painter.drawPath(path);
        }
        painter.restore();
        const QRectF anchor = selection.isEmpty()
            ? c.hoveredTextBlock()->translated(-display_.frame.topLeft())
            : c.selection().translated(-display_.frame.topLeft());
        drawLabel(painter,
            selection.isEmpty() ? localizedText("Click to recognize this text")
                                : localizedText("Release to recognize text"),
            anchor);
    }
    drawPointerCross(painter);
    const QPointF p = toWidget(pointer_);
    if (rect().contains(p.toPoint())) {
        painter.save();
        painter.setRenderHint(QPainter::Antialiasing);
        const QRectF badge(p.x() + 8, p.y() + 8, 22, 22);
        painter.setBrush(regionAccentColour());
        painter.setPen(QPen(QColor::fromRgbF(1, 1, 1, 0.9f), 1.5));
        painter.drawEllipse(badge.adjusted(0.75, 0.75, -0.75, -0.75));
        QFont font = regionLabelFont(false);
        font.setBold(true);
        painter.setFont(font);
        painter.setPen(Qt::white);
        painter.drawText(badge, Qt::AlignCenter, QStringLiteral("T"));
        painter.restore();
    }
}

} // namespace quillarbor

#include "moc_CaptureOverlayView.cpp"
