#include "app/screenshot/editor/view/ShotSliderRow.h"

#include "app/localization/LocalizedText.h"
#include "app/screenshot/editor/ScreenshotEditorState.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QSlider>
#include <QVBoxLayout>

#include <QPointer>

#include <algorithm>
#include <cmath>

namespace quillarbor {

namespace {

constexpr int fractionSteps = 1000;

} // namespace

double shotWholeNumber(double value)
{
    return std::round(value);
}

bool shotRangeRoundsToWholeNumbers(double lower, double upper)
{
    return upper - lower > 2;
}

ShotSliderBinding wholeNumberBinding(ShotSliderBinding binding)
{
    return { binding.get, [set = binding.set](double value) { set(shotWholeNumber(value)); } };
}

QString formatShotSliderNumber(double value, const QLocale& locale)
{
    QLocale plain = locale;
    plain.setNumberOptions(QLocale::OmitGroupSeparator);
    QString text = plain.toString(value, 'f', 2);
    const QString point = plain.decimalPoint();
    if (text.contains(point)) {
        while (text.endsWith(plain.zeroDigit())) {
            text.chop(1);
        }
        if (text.endsWith(point)) {
            text.chop(point.size());
        }
    }
    if (text == QStringLiteral("-0")) {
        text = plain.toString(0);
    }
    return text;
}

std::optional<double> parseShotSliderNumber(const QString& text, const QLocale& locale)
{
    bool ok = false;
    const double value = locale.toDouble(text.trimmed(), &ok);
    if (!ok || !std::isfinite(value)) {
        return std::nullopt;
    }
    return value;
}

ShotSliderRow::ShotSliderRow(
    std::string_view title, ShotSliderBinding value, double lower, double upper, QWidget* parent)
    : QWidget(parent), lower_(lower), upper_(upper), whole_(shotRangeRoundsToWholeNumbers(lower, upper))
{
    binding_ = whole_ ? wholeNumberBinding(std::move(value)) : std::move(value);

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(6);
    auto* header = new QHBoxLayout;
    header->setContentsMargins(0, 0, 0, 0);
    title_ = new QLabel(localizedText(title), this);
    title_->setTextFormat(Qt::PlainText);
    field_ = new QLineEdit(this);
    field_->setFixedWidth(48);
    field_->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    field_->setFrame(false);
    field_->setAccessibleName(title_->text());
    header->addWidget(title_);
    header->addStretch(1);
    header->addWidget(field_);
    column->addLayout(header);

    slider_ = new QSlider(Qt::Horizontal, this);
    slider_->setAccessibleName(title_->text());
    if (whole_) {
        slider_->setRange(static_cast<int>(std::ceil(lower)), static_cast<int>(std::floor(upper)));
    } else {
        slider_->setRange(0, fractionSteps);
    }
    slider_->setSingleStep(1);
    slider_->setPageStep(
        whole_ ? std::max(1, (slider_->maximum() - slider_->minimum()) / 10) : fractionSteps / 10);
    column->addWidget(slider_);

    connect(slider_, &QSlider::valueChanged, this, [this](int position) {
        if (updating_) {
            return;
        }
        binding_.set(valueAt(position));
        refresh();
    });
    connect(field_, &QLineEdit::editingFinished, this, &ShotSliderRow::commitField);
    refresh();
}

void ShotSliderRow::coalesceDragsIn(ScreenshotEditorState& state, const QString& key)
{
    QPointer<ScreenshotEditorState> target(&state);
    connect(slider_, &QSlider::sliderPressed, this, [target, key] {
        if (target) {
            target->beginCoalescedEdit(key);
        }
    });
    connect(slider_, &QSlider::sliderReleased, this, [target] {
        if (target) {
            target->endCoalescedEdit();
        }
    });
}

int ShotSliderRow::positionFor(double value) const
{
    if (whole_) {
        return static_cast<int>(std::clamp(shotWholeNumber(value), std::ceil(lower_), std::floor(upper_)));
    }
    const double span = upper_ - lower_;
    if (span <= 0) {
        return 0;
    }
    return static_cast<int>(std::lround(std::clamp((value - lower_) / span, 0.0, 1.0) * fractionSteps));
}

double ShotSliderRow::valueAt(int position) const
{
    if (whole_) {
        return position;
    }
    return lower_ + (upper_ - lower_) * position / fractionSteps;
}

void ShotSliderRow::setNumberLocale(const QLocale& locale)
{
    locale_ = locale;
    refresh();
}

void ShotSliderRow::refresh()
{
    const double value = binding_.get();
    updating_ = true;
    if (!slider_->isSliderDown()) {
        slider_->setValue(positionFor(value));
    }
    updating_ = false;
    if (!field_->hasFocus() || !field_->isModified()) {
        field_->setText(formatShotSliderNumber(value, locale_));
        field_->setModified(false);
    }
}

void ShotSliderRow::commitField()
{
    if (field_->isModified()) {
        if (const auto typed = parseShotSliderNumber(field_->text(), locale_)) {
            binding_.set(*typed);
        }
    }
    field_->setModified(false);
    // Shows what the model kept: the rounded value, or the old one after text that is not a
    // number.
    field_->setText(formatShotSliderNumber(binding_.get(), locale_));
    refresh();
}

void toggleStateFlag(ScreenshotEditorState& state, bool (ScreenshotEditorState::*get)() const,
    void (ScreenshotEditorState::*set)(bool))
{
    (state.*set)(!(state.*get)());
}

} // namespace quillarbor

#include "moc_ShotSliderRow.cpp"
