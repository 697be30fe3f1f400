#include "app/screenshot/editor/view/ShotHoverChoiceRow.h"

#include "app/localization/LocalizedText.h"

#include <QApplication>
#include <QEvent>
#include <QGraphicsOpacityEffect>
#include <QLabel>
#include <QPointer>
#include <QVBoxLayout>
#include <QVariantAnimation>

namespace quillarbor {

namespace {

constexpr int hoverFadeMilliseconds = 120;

} // namespace

ShotHoverChoiceRow::ShotHoverChoiceRow(std::string_view title, const std::vector<ShotChoice>& choices,
    std::string_view sliderTitle, ShotSliderBinding slider, double lower, double upper, QWidget* parent)
    : QWidget(parent)
{
    auto* stack = new QVBoxLayout(this);
    stack->setContentsMargins(0, 0, 0, 0);
    stack->setSpacing(8);
    auto* label = new QLabel(localizedText(title), this);
    label->setTextFormat(Qt::PlainText);
    stack->addWidget(label);
    chips_ = new ShotChoiceChips(choices, this);
    chips_->setAccessibleName(localizedText(title));
    stack->addWidget(chips_);
    slider_ = new ShotSliderRow(sliderTitle, std::move(slider), lower, upper, this);
    slider_->setVisible(false);
    stack->addWidget(slider_);
    // Hovering, or the keyboard inside the row, shows its fine slider.
    setAttribute(Qt::WA_Hover, true);
    installEventFilter(this);
    for (QWidget* child : findChildren<QWidget*>()) {
        child->installEventFilter(this);
    }
}

void ShotHoverChoiceRow::showSlider(bool shown, bool fade)
{
    if (slider_->isVisibleTo(this) == shown) {
        return;
    }
    slider_->setVisible(shown);
    if (!shown || !fade) {
        slider_->setGraphicsEffect(nullptr);
        return;
    }
    auto* effect = new QGraphicsOpacityEffect(slider_);
    effect->setOpacity(0);
    slider_->setGraphicsEffect(effect);
    auto* animation = new QVariantAnimation(slider_);
    animation->setDuration(hoverFadeMilliseconds);
    animation->setEasingCurve(QEasingCurve::OutCubic);
    animation->setStartValue(0.0);
    animation->setEndValue(1.0);
    QPointer<QGraphicsOpacityEffect> guard(effect);
    connect(animation, &QVariantAnimation::valueChanged, slider_, [guard](const QVariant& value) {
        if (guard) {
            guard->setOpacity(value.toDouble());
        }
    });
    ShotSliderRow* faded = slider_;
    connect(animation, &QVariantAnimation::finished, slider_, [faded] { faded->setGraphicsEffect(nullptr); });
    animation->start(QAbstractAnimation::DeleteWhenStopped);
}

void ShotHoverChoiceRow::report(bool hovered)
{
    if (hoverChanged) {
        hoverChanged(hovered);
    }
}

bool ShotHoverChoiceRow::eventFilter(QObject* watched, QEvent* event)
{
    switch (event->type()) {
    case QEvent::Enter:
        if (watched == this) {
            report(true);
        }
        break;
    case QEvent::Leave:
        if (watched == this && !isAncestorOf(QApplication::focusWidget())) {
            report(false);
        }
        break;
    case QEvent::FocusIn:
        report(true);
        break;
    case QEvent::FocusOut:
        if (!underMouse() && !isAncestorOf(QApplication::focusWidget())) {
            report(false);
        }
        break;
    default:
        break;
    }
    return QWidget::eventFilter(watched, event);
}

} // namespace quillarbor
