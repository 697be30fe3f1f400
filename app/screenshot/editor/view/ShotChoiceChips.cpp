#include "app/screenshot/editor/view/ShotChoiceChips.h"

#include "app/localization/LocalizedText.h"
#include "app/ui/AppAppearance.h"
#include "app/ui/FloatingChrome.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>

#include <algorithm>
#include <cmath>

namespace quillarbor {

namespace {

QPainterPath chipCapsule(const QRectF& rect)
{
    QPainterPath path;
    path.addRoundedRect(rect, rect.height() / 2, rect.height() / 2);
    return path;
}

} // namespace

double shotNearestChoice(const std::vector<ShotChoice>& choices, double value)
{
    double best = choices.empty() ? value : choices.front().value;
    for (const ShotChoice& choice : choices) {
        if (std::abs(choice.value - value) < std::abs(best - value)) {
            best = choice.value;
        }
    }
    return best;
}

ShotChoiceChips::ShotChoiceChips(const std::vector<ShotChoice>& choices, QWidget* parent)
    : QWidget(parent), choices_(choices)
{
    setFocusPolicy(Qt::StrongFocus);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

void ShotChoiceChips::setValue(double value)
{
    // Set again after every edit of the document; only a new value repaints.
    if (value == value_ && hasValue_) {
        return;
    }
    hasValue_ = true;
    value_ = value;
    const double shown = shotNearestChoice(choices_, value);
    for (const ShotChoice& choice : choices_) {
        if (choice.value == shown) {
            setAccessibleDescription(localizedText(choice.title));
        }
    }
    update();
}

QRect ShotChoiceChips::chipRect(int index) const
{
    const int count = int(choices_.size());
    const double inner = width() - 6 - (count - 1) * 2;
    const double chip = inner / std::max(count, 1);
    const int left = int(std::lround(3 + index * (chip + 2)));
    const int right = int(std::lround(3 + index * (chip + 2) + chip));
    return { left, 3, right - left, 26 };
}

void ShotChoiceChips::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QColor primary = palette().color(QPalette::WindowText);
    QColor track = primary;
    track.setAlphaF(0.05);
    painter.fillPath(chipCapsule(QRectF(rect())), track);
    const double selected = shotNearestChoice(choices_, value_);
    for (int index = 0; index < int(choices_.size()); ++index) {
        const QRectF chip = chipRect(index);
        const bool on = choices_[std::size_t(index)].value == selected;
        FloatingSelectedChip::paint(painter, chipCapsule(chip), isDarkAppearance(), on);
        QColor text = primary;
        if (!on) {
            text.setAlphaF(0.6);
        }
        painter.setPen(text);
        painter.drawText(chip, Qt::AlignCenter, localizedText(choices_[std::size_t(index)].title));
        if (on && hasFocus()) {
            painter.setPen(QPen(palette().color(QPalette::Highlight), 2));
            painter.setBrush(Qt::NoBrush);
            painter.drawPath(chipCapsule(chip.adjusted(1, 1, -1, -1)));
        }
    }
}

void ShotChoiceChips::mousePressEvent(QMouseEvent* event)
{
    for (int index = 0; index < int(choices_.size()); ++index) {
        if (chipRect(index).contains(event->position().toPoint()) && chosen) {
            chosen(choices_[std::size_t(index)].value);
            return;
        }
    }
    QWidget::mousePressEvent(event);
}

void ShotChoiceChips::keyPressEvent(QKeyEvent* event)
{
    const double selected = shotNearestChoice(choices_, value_);
    const auto at = std::ranges::find_if(
        choices_, [selected](const ShotChoice& choice) { return choice.value == selected; });
    int index = int(at - choices_.begin());
    if (event->key() == Qt::Key_Left) {
        index -= 1;
    } else if (event->key() == Qt::Key_Right) {
        index += 1;
    } else {
        QWidget::keyPressEvent(event);
        return;
    }
    if (index >= 0 && index < int(choices_.size()) && chosen) {
        chosen(choices_[std::size_t(index)].value);
    }
    event->accept();
}

} // namespace quillarbor

#include "moc_ShotChoiceChips.cpp"
