#include "app/screenshot/editor/view/ScreenshotEditorFeedback.h"

#include "app/localization/LocalizedText.h"
#include "app/screenshot/canvas/ScreenshotImagePasteQueue.h"
#include "app/screenshot/editor/ScreenshotEditorState.h"
#include "app/screenshot/editor/view/ShotControlStyles.h"
#include "app/ui/FloatingChrome.h"
#include "app/ui/SymbolIcons.h"

#include <QGraphicsOpacityEffect>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QVariantAnimation>

#include <algorithm>

namespace quillarbor {

std::optional<QString> ShotFeedbackSnapshot::progressMessage() const
{
    if (isExporting) {
        return localizedText("Preparing output…");
    }
    if (pendingPastes >= 1) {
        return localizedText("Pasting images…");
    }
    if (!status.isEmpty()) {
        return status;
    }
    if (showsRenderFailure()) {
        return renderFailure;
    }
    if (!hasPreview) {
        return localizedText("Preparing image…");
    }
    if (isRendering) {
        return localizedText("Updating image…");
    }
    return std::nullopt;
}

std::optional<QString> ShotFeedbackSnapshot::message(bool showsProgress) const
{
    if (hasError) {
        return std::nullopt;
    }
    if (!isExporting && pendingPastes < 1 && status.isEmpty() && notification) {
        return notification;
    }
    if (showsProgress) {
        return progressMessage();
    }
    return std::nullopt;
}

bool ShotFeedbackSnapshot::isWorking() const
{
    if (isExporting || pendingPastes > 0 || !status.isEmpty()) {
        return true;
    }
    return !notification && !showsRenderFailure();
}

bool ShotFeedbackSnapshot::showsRenderFailure() const
{
    return !hasPreview && !isRendering && !renderFailure.isEmpty();
}

bool ShotFeedbackSnapshot::canCancel() const
{
    return isExporting ? hasExportTask : isRecognizingText;
}

ScreenshotEditorFeedback::ScreenshotEditorFeedback(
    ScreenshotEditorState& state, base::Scheduler& scheduler, QWidget* parent)
    : QWidget(parent), state_(state), scheduler_(scheduler)
{
    setAttribute(Qt::WA_TranslucentBackground);
    QFont toastFont = font();
    toastFont.setPixelSize(12);
    setFont(toastFont);

    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(12, 8, 12, 8);
    row->setSpacing(8);
    spinner_ = new ShotBusyIndicator(this);
    check_ = new QLabel(this);
    check_->setFixedSize(14, 14);
    text_ = new QLabel(this);
    text_->setTextFormat(Qt::PlainText);
    text_->setWordWrap(true);
    text_->setAlignment(Qt::AlignCenter);
    text_->setMaximumWidth(420);
    text_->setMaximumHeight(text_->fontMetrics().lineSpacing() * 2 + 2);
    cancel_ = new QPushButton(localizedText("Cancel"), this);
    cancel_->setFlat(true);
    cancel_->setFocusPolicy(Qt::NoFocus);
    cancel_->setCursor(Qt::PointingHandCursor);
    row->addWidget(spinner_);
    row->addWidget(check_);
    row->addWidget(text_, 1);
    row->addWidget(cancel_);
    connect(cancel_, &QPushButton::clicked, this, &ScreenshotEditorFeedback::cancel);

    fade_ = new QGraphicsOpacityEffect(this);
    fade_->setOpacity(0);
    setGraphicsEffect(fade_);
    fadeAnimation_ = new QVariantAnimation(this);
    fadeAnimation_->setDuration(fadeMilliseconds);
    fadeAnimation_->setEasingCurve(QEasingCurve::InOutCubic);
    connect(fadeAnimation_, &QVariantAnimation::valueChanged, this,
        [this](const QVariant& value) { fade_->setOpacity(value.toDouble()); });
    connect(fadeAnimation_, &QVariantAnimation::finished, this, [this] {
        if (!shown_) {
            hide();
        }
    });

    for (auto signal : { &ScreenshotEditorState::isExportingChanged, &ScreenshotEditorState::statusChanged,
             &ScreenshotEditorState::previewChanged, &ScreenshotEditorState::isRenderingChanged,
             &ScreenshotEditorState::errorChanged, &ScreenshotEditorState::notificationChanged,
             &ScreenshotEditorState::isRecognizingTextChanged }) {
        connect(&state_, signal, this, &ScreenshotEditorFeedback::refresh);
    }
    hide();
    refresh();
}

ScreenshotEditorFeedback::~ScreenshotEditorFeedback()
{
    scheduler_.cancel(progressTimer_);
}

void ScreenshotEditorFeedback::setExportCanceller(std::function<void()> cancelExport)
{
    cancelExport_ = std::move(cancelExport);
}

ShotFeedbackSnapshot ScreenshotEditorFeedback::snapshot() const
{
    return ShotFeedbackSnapshot {
        .isExporting = state_.isExporting(),
        .hasExportTask = state_.exportTask != nullptr,
        .pendingPastes = state_.imagePasteQueue ? state_.imagePasteQueue->pendingCount() : 0,
        .status = state_.status(),
        .hasPreview = !state_.preview().isNull(),
        .isRendering = state_.isRendering(),
        .hasError = state_.error().has_value(),
        .notification = state_.notification(),
        .isRecognizingText = state_.isRecognizingText(),
        .renderFailure = state_.renderFailure(),
    };
}

void ScreenshotEditorFeedback::cancel()
{
    if (state_.isExporting()) {
        if (state_.exportTask && cancelExport_) {
            cancelExport_();
        }
        return;
    }
    state_.cancelTextRecognition();
}

void ScreenshotEditorFeedback::watchPasteQueue()
{
    ScreenshotImagePasteQueue* queue = state_.imagePasteQueue.get();
    if (queue == watchedQueue_) {
        return;
    }
    disconnect(queueConnection_);
    watchedQueue_ = queue;
    if (queue) {
        queueConnection_ = connect(
            queue, &ScreenshotImagePasteQueue::pendingCountChanged, this, &ScreenshotEditorFeedback::refresh);
    }
}

void ScreenshotEditorFeedback::refresh()
{
    watchPasteQueue();
    const ShotFeedbackSnapshot now = snapshot();
    // The delay restarts only when the editor goes from idle to busy or back: one piece of work
    // following another keeps the toast up without a new wait.
    const bool busy = now.progressMessage().has_value();
    if (busyKey_ != busy) {
        busyKey_ = busy;
        scheduler_.cancel(progressTimer_);
        progressTimer_ = 0;
        showsProgress_ = false;
        if (busy) {
            progressTimer_ = scheduler_.schedule(progressDelay, [this] {
                progressTimer_ = 0;
                showsProgress_ = true;
                refresh();
            });
        }
    }

    const std::optional<QString> shown = now.message(showsProgress_);
    if (shown) {
        const bool working = now.isWorking();
        spinner_->setVisible(working);
        check_->setVisible(!working);
        if (!working) {
            const QColor secondary = palette().color(QPalette::PlaceholderText);
            const bool failed = now.notification ? state_.notificationIsFailure() : now.showsRenderFailure();
            const char* symbol = failed ? "exclamationmark.triangle" : "checkmark.circle";
            check_->setPixmap(symbolPixmap(symbol, 14, secondary, devicePixelRatioF()));
        }
        text_->setText(*shown);
        // A wrapping label asks for a narrow width and broke even "Preparing image…" over two
        // lines; a message that fits on one line keeps it.
        text_->setMinimumWidth(
            std::min(text_->fontMetrics().horizontalAdvance(*shown) + 2, text_->maximumWidth()));
        cancel_->setVisible(now.canCancel());
        setAccessibleName(*shown);
        adjustSize();
    }
    setShown(shown.has_value());
}

void ScreenshotEditorFeedback::setShown(bool shown)
{
    if (shown == shown_) {
        return;
    }
    shown_ = shown;
    fadeAnimation_->stop();
    if (shown) {
        show();
    }
    if (editorReducesMotion()) {
        fade_->setOpacity(shown ? 1.0 : 0.0);
        if (!shown) {
            hide();
        }
        return;
    }
    fadeAnimation_->setStartValue(fade_->opacity());
    fadeAnimation_->setEndValue(shown ? 1.0 : 0.0);
    fadeAnimation_->start();
}

void ScreenshotEditorFeedback::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const bool dark = editorIsDark();
    const QRectF bounds = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    const QPainterPath shape = continuousRoundedRect(bounds, 10);
    painter.fillPath(shape, FloatingPanelStyle { .cornerRadius = 10, .dark = dark }.background(false));
    QColor border = palette().color(QPalette::WindowText);
    border.setAlphaF(0.06f);
    painter.setPen(QPen(border, 1));
    painter.drawPath(shape);
}

ShotBusyIndicator::ShotBusyIndicator(QWidget* parent) : QWidget(parent)
{
    setFixedSize(14, 14);
    rotation_ = new QVariantAnimation(this);
    rotation_->setStartValue(0.0);
    rotation_->setEndValue(360.0);
    rotation_->setDuration(900);
    rotation_->setLoopCount(-1);
    connect(rotation_, &QVariantAnimation::valueChanged, this, [this](const QVariant& value) {
        angle_ = value.toDouble();
        update();
    });
}

void ShotBusyIndicator::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF ring = QRectF(rect()).adjusted(1.5, 1.5, -1.5, -1.5);
    QColor track = palette().color(QPalette::WindowText);
    track.setAlphaF(0.15f);
    painter.setPen(QPen(track, 2));
    painter.drawEllipse(ring);
    QPen arc(palette().color(QPalette::WindowText), 2);
    arc.setCapStyle(Qt::RoundCap);
    painter.setPen(arc);
    painter.drawArc(ring, static_cast<int>(-angle_ * 16), 100 * 16);
}

void ShotBusyIndicator::showEvent(QShowEvent* event)
{
    if (!editorReducesMotion()) {
        rotation_->start();
    }
    QWidget::showEvent(event);
}

void ShotBusyIndicator::hideEvent(QHideEvent* event)
{
    rotation_->stop();
    QWidget::hideEvent(event);
}

} // namespace quillarbor

#include "moc_ScreenshotEditorFeedback.cpp"
