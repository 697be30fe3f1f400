#include "app/screenshot/editor/view/ShotEditorFooter.h"

#include "app/entry/EntryPresentation.h"
#include "app/localization/LocalizedText.h"
#include "app/screenshot/editor/ScreenshotEditorState.h"
#include "app/screenshot/editor/view/ScreenshotWorkspaceOperations.h"
#include "app/screenshot/editor/view/ShotControlStyles.h"
#include "app/screenshot/editor/view/ShotCropBar.h"
#include "app/screenshot/editor/view/ShotEditorDragHandle.h"
#include "app/screenshot/editor/view/ShotKeyboardGuideView.h"
#include "app/screenshot/editor/view/ShotSliderRow.h"
#include "app/ui/FloatingChrome.h"
#include "app/ui/SymbolIcons.h"

#include <QAccessible>
#include <QCoreApplication>
#include <QHBoxLayout>
#include <QImageReader>
#include <QLabel>
#include <QPainter>
#include <QThreadPool>
#include <QToolButton>

#include <algorithm>
#include <cmath>

namespace quillarbor {

QString shotOutputSizeText(const ScreenshotDocument& document)
{
    const QSizeF size = document.outputSize();
    long long width = static_cast<long long>(size.width());
    long long height = static_cast<long long>(size.height());
    if (document.quarterTurns % 2 != 0) {
        std::swap(width, height);
    }
    return shotPixelSizeText(width, height);
}

namespace {

bool isDigit(QChar character)
{
    return character >= QLatin1Char('0') && character <= QLatin1Char('9');
}

double widestDigit(const QFontMetricsF& metrics)
{
    double widest = 0;
    for (char digit = '0'; digit <= '9'; ++digit) {
        widest = std::max(widest, metrics.horizontalAdvance(QLatin1Char(digit)));
    }
    return widest;
}

// The text cut into runs of digits and runs of everything else, kept whole so that their
// letters are shaped together.
std::vector<QString> digitRuns(const QString& text)
{
    std::vector<QString> runs;
    for (qsizetype index = 0; index < text.size(); ++index) {
        if (runs.empty() || isDigit(runs.back().back()) != isDigit(text[index])) {
            runs.emplace_back();
        }
        runs.back() += text[index];
    }
    return runs;
}

} // namespace

std::vector<double> ShotTabularDigitsLabel::characterOffsets() const
{
    const QFontMetricsF metrics(font());
    const double cell = widestDigit(metrics);
    std::vector<double> offsets { 0 };
    double x = 0;
    for (const QString& run : digitRuns(text())) {
        if (isDigit(run.front())) {
            for (qsizetype index = 0; index < run.size(); ++index) {
                x += cell;
                offsets.push_back(x);
            }
            continue;
        }
        for (qsizetype index = 1; index <= run.size(); ++index) {
            offsets.push_back(x + metrics.horizontalAdvance(run.left(index)));
        }
        x += metrics.horizontalAdvance(run);
    }
    return offsets;
}

QSize ShotTabularDigitsLabel::sizeHint() const
{
    const QMargins margins = contentsMargins();
    const QFontMetricsF metrics(font());
    return QSize(int(std::ceil(characterOffsets().back())) + margins.left() + margins.right(),
        int(std::ceil(metrics.height())) + margins.top() + margins.bottom());
}

void ShotTabularDigitsLabel::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setFont(font());
    painter.setPen(palette().color(isEnabled() ? QPalette::Active : QPalette::Disabled, foregroundRole()));
    const QFontMetricsF metrics(font());
    const QRectF area = contentsRect();
    const double cell = widestDigit(metrics);
    const double baseline = area.top() + (area.height() - metrics.height()) / 2 + metrics.ascent();
    double x = area.left();
    for (const QString& run : digitRuns(text())) {
        if (!isDigit(run.front())) {
            painter.drawText(QPointF(x, baseline), run);
            x += metrics.horizontalAdvance(run);
            continue;
        }
        for (QChar digit : run) {
            painter.drawText(
                QPointF(x + (cell - metrics.horizontalAdvance(digit)) / 2, baseline), QString(digit));
            x += cell;
        }
    }
}

ShotScaleFadeEffect::ShotScaleFadeEffect(bool anchorsTrailingEdge, QObject* parent)
    : QGraphicsEffect(parent), anchorsTrailingEdge_(anchorsTrailingEdge)
{
    setEnabled(false);
}

void ShotScaleFadeEffect::setProgress(double progress)
{
    progress_ = std::clamp(progress, 0.0, 1.0);
    // Fully in, the widget paints as it would without an effect.
    setEnabled(progress_ < 1);
    update();
}

void ShotScaleFadeEffect::draw(QPainter* painter)
{
    QPoint offset;
    const QPixmap pixmap = sourcePixmap(Qt::LogicalCoordinates, &offset, QGraphicsEffect::NoPad);
    if (pixmap.isNull()) {
        return;
    }
    const QRectF bounds(offset, pixmap.deviceIndependentSize());
    const auto* widget = qobject_cast<const QWidget*>(parent());
    const bool rightToLeft = widget && widget->layoutDirection() == Qt::RightToLeft;
    const double anchorX = anchorsTrailingEdge_ != rightToLeft ? bounds.right() : bounds.left();
    painter->save();
    painter->setOpacity(painter->opacity() * progress_);
    painter->translate(anchorX, bounds.center().y());
    painter->scale(scale(), scale());
    painter->translate(-anchorX, -bounds.center().y());
    painter->setRenderHint(QPainter::SmoothPixmapTransform);
    painter->drawPixmap(offset, pixmap);
    painter->restore();
}

ShotEditorFooter::ShotEditorFooter(ScreenshotEditorState& state, ShotImageDragSource* dragSource,
    base::Scheduler& scheduler, QWidget* parent)
    : QWidget(parent), state_(&state), scheduler_(scheduler)
{
    setAttribute(Qt::WA_TranslucentBackground);
    setAttribute(Qt::WA_Hover);
    QFont footerFont = font();
    footerFont.setPixelSize(11);
    setFont(footerFont);
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(4, 4, 4, 4);
    row->setSpacing(4);
    row->setSizeConstraint(QLayout::SetFixedSize);

    zoom_ = new QWidget(this);
    auto* zoomRow = new QHBoxLayout(zoom_);
    zoomRow->setContentsMargins(0, 0, 0, 0);
    zoomRow->setSpacing(4);
    fit_ = makeTextButton(localizable("Fit"), itemSize, zoom_);
    actualSize_ = makeTextButton(localizable("100%"), itemSize, zoom_);
    outputSize_ = new ShotTabularDigitsLabel(zoom_);
    outputSize_->setTextFormat(Qt::PlainText);
    outputSize_->setForegroundRole(QPalette::PlaceholderText);
    outputSize_->setContentsMargins(6, 0, 6, 0);
    zoomRow->addWidget(fit_);
    zoomRow->addWidget(actualSize_);
    zoomRow->addWidget(outputSize_);
    row->addWidget(zoom_);

    handle_ = new ShotEditorDragHandle(state, dragSource, this);
    row->addWidget(handle_);
    recent_ = makeSymbolButton("clock", itemSize, localizedText("Recent Images"), this);
    row->addWidget(recent_);
    keyboard_ = makeSymbolButton("keyboard", itemSize, localizedText("Keyboard Shortcuts"), this);
    keyboard_->setToolTip(localizedText("Keyboard Shortcuts") + QStringLiteral("  ·  ")
        + QString::fromStdString(localizedKeyChord({ "Shift", "Ctrl", "/" })));
    row->addWidget(keyboard_);
    // The zoom controls grow out of the handle's side of them, the keyboard button likewise.
    zoomEffect_ = new ShotScaleFadeEffect(true, zoom_);
    zoom_->setGraphicsEffect(zoomEffect_);
    keyboardEffect_ = new ShotScaleFadeEffect(false, keyboard_);
    keyboard_->setGraphicsEffect(keyboardEffect_);

    connect(fit_, &QToolButton::clicked, this, [this] {
        if (state_) {
            state_->fitToWindow();
        }
    });
    connect(actualSize_, &QToolButton::clicked, this, &ShotEditorFooter::resetZoom);
    connect(recent_, &QToolButton::clicked, this, [this] {
        if (state_) {
            toggleStateFlag(
                *state_, &ScreenshotEditorState::showsRecent, &ScreenshotEditorState::setShowsRecent);
        }
    });
    connect(keyboard_, &QToolButton::clicked, this, [this] {
        if (state_) {
            toggleStateFlag(*state_, &ScreenshotEditorState::showsKeyboardShortcuts,
                &ScreenshotEditorState::setShowsKeyboardShortcuts);
        }
    });

    guide_ = new ShotKeyboardGuideView(
        [this] {
            if (state_ && state_->showsKeyboardShortcuts()) {
                state_->setShowsKeyboardShortcuts(false);
            }
        },
        this);

    auto updateToggle
        = [this] { recent_->setToggleStyle(ShotToggleStyle { state_ && state_->showsRecent() }); };
    auto updateSize = [this] {
        if (state_) {
            outputSize_->setText(shotOutputSizeText(state_->document()));
        }
    };
    connect(&state, &ScreenshotEditorState::showsRecentChanged, this, updateToggle);
    connect(&state, &ScreenshotEditorState::documentChanged, this, updateSize);
    connect(
        &state, &ScreenshotEditorState::showsKeyboardShortcutsChanged, this, &ShotEditorFooter::followGuide);
    updateToggle();
    updateSize();
    // A window that opens with them (an assistive technology running) shows them at once.
    hoverControlsShown_ = showsHoverControls();
    zoom_->setVisible(hoverControlsShown_);
    keyboard_->setVisible(hoverControlsShown_);
    setTransitionProgress(hoverControlsShown_ ? 1 : 0);
}

ShotEditorFooter::~ShotEditorFooter()
{
    scheduler_.cancel(hoverTimer_);
    scheduler_.cancel(transitionTimer_);
}

bool ShotEditorFooter::showsHoverControls() const
{
    return footerHovered_ || (state_ && state_->showsKeyboardShortcuts()) || QAccessible::isActive();
}

void ShotEditorFooter::footerHoverChanged(bool hovered)
{
    scheduler_.cancel(hoverTimer_);
    hoverTimer_ = 0;
    if (hovered) {
        setFooterHovered(true);
        return;
    }
    // A short grace, so that moving out and back in does not flicker.
    hoverTimer_ = scheduler_.schedule(hoverExitDelay, [this] {
        hoverTimer_ = 0;
        setFooterHovered(false);
    });
}

void ShotEditorFooter::setFooterHovered(bool hovered)
{
    footerHovered_ = hovered;
    updateHoverControls();
}

void ShotEditorFooter::updateHoverControls()
{
    const bool shown = showsHoverControls();
    if (shown == hoverControlsShown_) {
        return;
    }
    hoverControlsShown_ = shown;
    // Coming in they take their room at once; going out they keep it until they are gone.
    if (shown) {
        zoom_->setVisible(true);
        keyboard_->setVisible(true);
    }
    scheduler_.cancel(std::exchange(transitionTimer_, 0));
    const double target = shown ? 1 : 0;
    if (editorReducesMotion()) {
        setTransitionProgress(target);
        return;
    }
    stepHoverTransition(transitionProgress_, target, scheduler_.now());
}

void ShotEditorFooter::stepHoverTransition(double from, double to, base::Scheduler::TimePoint started)
{
    const double elapsed = std::chrono::duration<double>(scheduler_.now() - started).count();
    const double t = std::min(elapsed / std::chrono::duration<double>(hoverTransition).count(), 1.0);
    // Eased out: quick at first, settling without overshoot, like a well-damped spring.
    setTransitionProgress(from + (to - from) * (1 - std::pow(1 - t, 3)));
    if (t >= 1) {
        transitionTimer_ = 0;
        return;
    }
    // Frames of about 60 a second, the last one when the time is up.
    const auto remaining
        = std::chrono::ceil<base::Scheduler::Duration>(hoverTransition - (scheduler_.now() - started));
    const base::Scheduler::Duration frame
        = std::clamp(remaining, base::Scheduler::Duration(1), base::Scheduler::Duration(16));
    transitionTimer_
        = scheduler_.schedule(frame, [this, from, to, started] { stepHoverTransition(from, to, started); });
}

void ShotEditorFooter::setTransitionProgress(double progress)
{
    transitionProgress_ = progress;
    zoomEffect_->setProgress(progress);
    keyboardEffect_->setProgress(progress);
    if (progress <= 0 && !hoverControlsShown_) {
        zoom_->setVisible(false);
        keyboard_->setVisible(false);
    }
}

void ShotEditorFooter::resetZoom()
{
    if (!state_) {
        return;
    }
    state_->setFitCanvas(false);
    state_->setZoom(1.0);
}

void ShotEditorFooter::followGuide()
{
    updateHoverControls();
    if (!state_) {
        return;
    }
    if (state_->showsKeyboardShortcuts()) {
        if (!guide_->isVisible() && keyboard_->isVisible() && isVisible()) {
            guide_->showAbove(keyboard_);
        }
    } else if (guide_->isVisible()) {
        guide_->hide();
    }
}

void ShotEditorFooter::enterEvent(QEnterEvent* event)
{
    footerHoverChanged(true);
    QWidget::enterEvent(event);
}

void ShotEditorFooter::leaveEvent(QEvent* event)
{
    footerHoverChanged(false);
    QWidget::leaveEvent(event);
}

void ShotEditorFooter::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const FloatingPanelStyle style { .cornerRadius = 18, .dark = editorIsDark() };
    style.paint(painter, QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), false);
}

ShotRecentImagesStrip::ShotRecentImagesStrip(
    ScreenshotEditorState& state, ScreenshotWorkspaceOperations& operations, QWidget* parent)
    : QScrollArea(parent), state_(&state), operations_(operations)
{
    setFrameShape(QFrame::NoFrame);
    setWidgetResizable(true);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    row_ = new QWidget(this);
    layout_ = new QHBoxLayout(row_);
    layout_->setContentsMargins(12, 12, 12, 12);
    layout_->setSpacing(12);
    layout_->addStretch(1);
    setWidget(row_);
    setFixedHeight(thumbnailSize.height() + 24 + 8);
}

int ShotRecentImagesStrip::buttonCount() const
{
    return static_cast<int>(buttons_.size());
}

QToolButton* ShotRecentImagesStrip::button(int index) const
{
    return buttons_.at(static_cast<std::size_t>(index));
}

void ShotRecentImagesStrip::showEvent(QShowEvent* event)
{
    reload();
    QScrollArea::showEvent(event);
}

void ShotRecentImagesStrip::reload()
{
    for (QToolButton* old : buttons_) {
        delete old;
    }
    buttons_.clear();
    pending_ = 0;
    const int generation = ++generation_;
    const qreal ratio = devicePixelRatioF();
    const QColor placeholder = palette().color(QPalette::PlaceholderText);
    const bool supported = operations_.supports(ShotWorkspaceOperation::recentImages);
    const std::vector<ClipboardEntry> entries
        = supported ? operations_.recentImageEntries() : std::vector<ClipboardEntry> {};
    for (const ClipboardEntry& entry : entries) {
        auto* button = new QToolButton(row_);
        button->setAutoRaise(true);
        button->setFixedSize(thumbnailSize);
        button->setIconSize(thumbnailSize);
        button->setIcon(QIcon(symbolPixmap("photo", 28, placeholder, ratio)));
        button->setToolTip(localizedText("Add to canvas"));
        button->setAccessibleName(localizedText("Add to canvas"));
        layout_->insertWidget(layout_->count() - 1, button);
        buttons_.push_back(button);
        connect(button, &QToolButton::clicked, this, [this, entry] { addImage(entry); });

        const std::optional<std::string> path = thumbnailPath(entry);
        if (!path || path->empty()) {
            continue;
        }
        ++pending_;
        QPointer<QToolButton> target(button);
        QPointer<ShotRecentImagesStrip> self(this);
        const QString file = QString::fromStdString(*path);
        const QSize pixels = (QSizeF(thumbnailSize) * ratio).toSize();
        QThreadPool::globalInstance()->start([self, target, file, pixels, ratio, generation] {
            QImageReader reader(file);
            reader.setAutoTransform(true);
            QImage image;
            const QSize source = reader.size();
            if (source.isValid()) {
                reader.setScaledSize(source.scaled(pixels, Qt::KeepAspectRatio));
                image = reader.read();
            }
            QMetaObject::invokeMethod(
                QCoreApplication::instance(),
                [self, target, image = std::move(image), ratio, generation]() mutable {
                    if (!self || self->generation_ != generation) {
                        return;
                    }
                    if (target && !image.isNull()) {
                        image.setDevicePixelRatio(ratio);
                        target->setIcon(QIcon(QPixmap::fromImage(image)));
                    }
                    if (--self->pending_ == 0) {
                        Q_EMIT self->thumbnailsSettled();
                    }
                },
                Qt::QueuedConnection);
        });
    }
    if (pending_ == 0) {
        Q_EMIT thumbnailsSettled();
    }
}

void ShotRecentImagesStrip::addImage(const ClipboardEntry& entry)
{
    if (!state_) {
        return;
    }
    QPointer<ScreenshotEditorState> target = state_;
    operations_.insertImage(entry, *state_, [target](std::expected<void, QString> result) {
        if (target && !result) {
            target->setError(result.error());
        }
    });
}

} // namespace quillarbor

#include "moc_ShotEditorFooter.cpp"
