#include "app/screenshot/editor/view/ShotControlStyles.h"

#include "app/localization/LocalizedText.h"
#include "app/ui/AppAppearance.h"
#include "app/ui/FloatingChrome.h"
#include "app/ui/SymbolIcons.h"
#include "platform/DesktopPreferences.h"

#include <QEnterEvent>
#include <QPainter>
#include <QPalette>
#include <QVariantAnimation>

namespace quillarbor {

namespace {

QVariantAnimation* makePressAnimation(QObject* owner, std::function<void(double)> apply)
{
    auto* animation = new QVariantAnimation(owner);
    animation->setDuration(shotPressMilliseconds);
    animation->setEasingCurve(QEasingCurve::OutCubic);
    QObject::connect(animation, &QVariantAnimation::valueChanged, owner,
        [apply = std::move(apply)](const QVariant& value) { apply(value.toDouble()); });
    return animation;
}

// Moves `progress` towards the pressed or released end: at once with reduced motion.
void runPress(QVariantAnimation& animation, double& progress, bool pressed, QWidget& widget)
{
    const double target = pressed ? 1.0 : 0.0;
    animation.stop();
    if (editorReducesMotion() || progress == target) {
        progress = target;
        widget.update();
        return;
    }
    animation.setStartValue(progress);
    animation.setEndValue(target);
    animation.start();
}

void scaleAboutCentre(QPainter& painter, const QRectF& rect, double scale)
{
    if (scale == 1.0) {
        return;
    }
    painter.translate(rect.center());
    painter.scale(scale, scale);
    painter.translate(-rect.center());
}

QColor withAlpha(QColor color, double alpha)
{
    color.setAlphaF(static_cast<float>(alpha * color.alphaF()));
    return color;
}

} // namespace

double ShotToolbarButtonStyle::backgroundOpacity(bool pressed, bool hovered, bool highlightsHover, bool dark)
{
    if (pressed) {
        return dark ? 0.16 : 0.1;
    }
    if (hovered && highlightsHover) {
        return dark ? 0.1 : 0.055;
    }
    return 0;
}

double shotPressScale(double progress, bool reduceMotion)
{
    return reduceMotion ? 1.0 : 1.0 - (1.0 - shotPressedScale) * progress;
}

double ShotProminentIconButtonStyle::fillOpacity(bool pressed, bool hovered)
{
    return pressed ? 0.8 : hovered ? 0.9 : 1.0;
}

double ShotProminentIconButtonStyle::buttonOpacity(bool enabled)
{
    return enabled ? 1.0 : 0.5;
}

QColor ShotProminentIconButtonStyle::baseColor(bool windowActive, const QPalette& palette)
{
    if (windowActive) {
        return palette.color(QPalette::Active, QPalette::Highlight);
    }
    return withAlpha(palette.color(QPalette::Active, QPalette::WindowText), 0.26);
}

QString ShotToolFeedbackStyle::accessibilityValue() const
{
    switch (feedback) {
    case ShotToolFeedback::active:
        return localizedText("Active tool");
    case ShotToolFeedback::selection:
        return localizedText("Selected annotation");
    case ShotToolFeedback::inactive:
        break;
    }
    return {};
}

bool editorReducesMotion()
{
    const platform::DesktopPreferences* preferences = desktopPreferences();
    return preferences && preferences->reduceMotion();
}

bool editorIsDark()
{
    return isDarkAppearance();
}

ShotToolbarButton::ShotToolbarButton(ShotToolbarButtonStyle style, QWidget* parent)
    : QToolButton(parent), style_(style)
{
    setAutoRaise(true);
    setFocusPolicy(Qt::TabFocus);
    setAttribute(Qt::WA_Hover);
    pressAnimation_ = makePressAnimation(this, [this](double value) {
        pressProgress_ = value;
        update();
    });
}

ShotToolbarButton::~ShotToolbarButton() = default;

void ShotToolbarButton::setButtonStyle(ShotToolbarButtonStyle style)
{
    style_ = style;
    update();
}

void ShotToolbarButton::setToggleStyle(std::optional<ShotToggleStyle> toggle)
{
    // Checkable makes assistive technologies announce the on state; the click itself only
    // runs the caller's action, which sets the style again from the model.
    const bool same = toggle_.has_value() == toggle.has_value() && (!toggle || toggle_->isOn == toggle->isOn);
    toggle_ = toggle;
    setCheckable(toggle.has_value());
    setChecked(toggle && toggle->isOn);
    // The toolbar sets every style again after each edit; only a change repaints.
    if (!same) {
        update();
    }
}

void ShotToolbarButton::setToolFeedbackStyle(std::optional<ShotToolFeedbackStyle> feedback)
{
    if (feedback_.has_value() == feedback.has_value()
        && (!feedback || feedback_->feedback == feedback->feedback)) {
        return;
    }
    feedback_ = feedback;
    setAccessibleDescription(feedback ? feedback->accessibilityValue() : QString());
    update();
}

void ShotToolbarButton::setSymbol(std::string_view symbol, int pointSize)
{
    symbol_ = std::string(symbol);
    symbolSize_ = pointSize;
    updateGeometry();
    update();
}

double ShotToolbarButton::currentBackgroundOpacity() const
{
    const bool dark = editorIsDark();
    const double released = style_.backgroundOpacity(false, hovered_, dark);
    const double pressed = style_.backgroundOpacity(true, hovered_, dark);
    return released + (pressed - released) * pressProgress_;
}

QSize ShotToolbarButton::sizeHint() const
{
    if (!symbol_.empty()) {
        const int side = symbolSize_ * 7 / 4;
        return { side, side };
    }
    const QSize base = QToolButton::sizeHint();
    return { fontMetrics().horizontalAdvance(text()) + 20, base.height() };
}

void ShotToolbarButton::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF bounds = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    const bool dark = editorIsDark();
    const QColor text
        = palette().color(isEnabled() ? QPalette::Active : QPalette::Disabled, QPalette::ButtonText);

    scaleAboutCentre(painter, bounds, shotPressScale(pressProgress_, editorReducesMotion()));
    const QPainterPath capsule = continuousCapsule(bounds);
    const bool chip = (toggle_ && toggle_->isOn) || (feedback_ && feedback_->showsChip());
    FloatingSelectedChip::paint(painter, capsule, dark, chip);
    if (const double opacity = currentBackgroundOpacity(); opacity > 0) {
        painter.fillPath(capsule, withAlpha(text, opacity));
    }

    if (!symbol_.empty()) {
        const QPixmap pixmap = symbolPixmap(symbol_, symbolSize_, text, devicePixelRatioF());
        const QSizeF size(symbolSize_, symbolSize_);
        painter.drawPixmap(QRectF(bounds.center() - QPointF(size.width() / 2, size.height() / 2), size),
            pixmap, QRectF(pixmap.rect()));
    } else if (!icon().isNull() && QToolButton::text().isEmpty()) {
        icon().paint(&painter, rect(), Qt::AlignCenter, isEnabled() ? QIcon::Normal : QIcon::Disabled);
    } else {
        painter.setPen(text);
        painter.setFont(font());
        painter.drawText(rect(), Qt::AlignCenter | Qt::TextSingleLine, QToolButton::text());
    }

    if (hasFocus()) {
        QPen ring(palette().color(QPalette::Active, QPalette::Highlight), 1.5);
        painter.setPen(ring);
        painter.setBrush(Qt::NoBrush);
        painter.drawPath(continuousCapsule(bounds.adjusted(0.75, 0.75, -0.75, -0.75)));
    }
}

void ShotToolbarButton::enterEvent(QEnterEvent* event)
{
    hovered_ = true;
    update();
    QToolButton::enterEvent(event);
}

void ShotToolbarButton::leaveEvent(QEvent* event)
{
    hovered_ = false;
    update();
    QToolButton::leaveEvent(event);
}

bool ShotToolbarButton::event(QEvent* event)
{
    const bool handled = QToolButton::event(event);
    if (!pressAnimation_) {
        return handled; // still being built
    }
    // The down state changes on presses, on dragging out and back, and on keyboard presses;
    // following it after every event catches them all.
    const double target = isDown() ? 1.0 : 0.0;
    const double heading = pressAnimation_->state() == QAbstractAnimation::Running
        ? pressAnimation_->endValue().toDouble()
        : pressProgress_;
    if (heading != target) {
        pressChanged(isDown());
    }
    return handled;
}

void ShotToolbarButton::pressChanged(bool pressed)
{
    runPress(*pressAnimation_, pressProgress_, pressed, *this);
}

ShotProminentIconButton::ShotProminentIconButton(std::string_view symbol, int symbolSize, QWidget* parent)
    : QToolButton(parent), symbol_(symbol), symbolSize_(symbolSize)
{
    setAutoRaise(true);
    setFocusPolicy(Qt::TabFocus);
    setAttribute(Qt::WA_Hover);
    pressAnimation_ = makePressAnimation(this, [this](double value) {
        pressProgress_ = value;
        update();
    });
    connect(this, &QAbstractButton::pressed, this, [this] { pressChanged(true); });
    connect(this, &QAbstractButton::released, this, [this] { pressChanged(false); });
}

ShotProminentIconButton::~ShotProminentIconButton() = default;

void ShotProminentIconButton::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF bounds = QRectF(rect());
    const double side = std::min(bounds.width(), bounds.height());
    const QRectF circle(bounds.center() - QPointF(side / 2, side / 2), QSizeF(side, side));

    painter.setOpacity(ShotProminentIconButtonStyle::buttonOpacity(isEnabled()));
    scaleAboutCentre(painter, bounds, shotPressScale(pressProgress_, editorReducesMotion()));
    const bool pressed = isDown();
    const QColor base = ShotProminentIconButtonStyle::baseColor(isActiveWindow(), palette());
    painter.setPen(Qt::NoPen);
    painter.setBrush(withAlpha(base, ShotProminentIconButtonStyle::fillOpacity(pressed, hovered_)));
    painter.drawEllipse(circle.adjusted(0.5, 0.5, -0.5, -0.5));

    const QPixmap pixmap = symbolPixmap(symbol_, symbolSize_, Qt::white, devicePixelRatioF());
    const QSizeF size(symbolSize_, symbolSize_);
    painter.drawPixmap(QRectF(bounds.center() - QPointF(size.width() / 2, size.height() / 2), size), pixmap,
        QRectF(pixmap.rect()));

    if (hasFocus()) {
        painter.setPen(QPen(palette().color(QPalette::Active, QPalette::Highlight).darker(130), 1.5));
        painter.setBrush(Qt::NoBrush);
        painter.drawEllipse(circle.adjusted(0.75, 0.75, -0.75, -0.75));
    }
}

void ShotProminentIconButton::enterEvent(QEnterEvent* event)
{
    hovered_ = true;
    update();
    QToolButton::enterEvent(event);
}

void ShotProminentIconButton::leaveEvent(QEvent* event)
{
    hovered_ = false;
    update();
    QToolButton::leaveEvent(event);
}

void ShotProminentIconButton::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::ActivationChange || event->type() == QEvent::EnabledChange) {
        update();
    }
    QToolButton::changeEvent(event);
}

void ShotProminentIconButton::pressChanged(bool pressed)
{
    runPress(*pressAnimation_, pressProgress_, pressed, *this);
}

ShotToolbarButton* makeSymbolButton(std::string_view symbol, int size, const QString& help, QWidget* parent)
{
    auto* button = new ShotToolbarButton(ShotToolbarButtonStyle { .highlightsHover = true }, parent);
    // Our drawings fill their box edge to edge; a glyph of four sevenths of the button reads
    // like the desktop's own toolbar icons.
    button->setSymbol(symbol, (size * 4 + 3) / 7);
    button->setFixedSize(size, size);
    button->setToolTip(help);
    button->setAccessibleName(help);
    return button;
}

ShotToolbarButton* makeTextButton(std::string_view key, int height, QWidget* parent)
{
    auto* button = new ShotToolbarButton(ShotToolbarButtonStyle { .highlightsHover = true }, parent);
    button->setText(localizedText(key));
    button->setFixedHeight(height);
    return button;
}

} // namespace quillarbor

#include "moc_ShotControlStyles.cpp"
