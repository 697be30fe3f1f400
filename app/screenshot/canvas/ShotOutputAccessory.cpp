#include "app/screenshot/canvas/ShotOutputAccessory.h"

#include "app/localization/LocalizedText.h"

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QSignalBlocker>
#include <QSlider>
#include <QStyle>
#include <QVBoxLayout>

#include <cmath>

namespace quillarbor {

namespace {

// The slider works in thousandths, fine enough to feel continuous.
constexpr int qualitySteps = 1000;

QFont captionFont(const QWidget* widget)
{
    QFont font = widget->font();
    font.setPointSizeF(font.pointSizeF() > 0 ? font.pointSizeF() * 0.9 : 9);
    return font;
}

void useSmallControl(QWidget* widget)
{
    widget->setAttribute(Qt::WA_MacSmallSize);
    QFont font = widget->font();
    if (font.pointSizeF() > 0) {
        font.setPointSizeF(font.pointSizeF() * 0.95);
    }
    widget->setFont(font);
}

void dim(QLabel* label)
{
    QPalette palette = label->palette();
    QColor text = palette.color(QPalette::WindowText);
    text.setAlphaF(0.62);
    palette.setColor(QPalette::WindowText, text);
    label->setPalette(palette);
}

} // namespace

ShotOutputAccessory::ShotOutputAccessory(ShotOutputOptions& options, QWidget* parent)
    : QWidget(parent), options_(options)
{
    // 440 wide, and wider where a language's words need more than its rows hold: a slider
    // squeezed under its fixed width loses its handle.
    setMinimumWidth(440);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Preferred);
    auto* rows = new QVBoxLayout(this);
    rows->setContentsMargins(16, 16, 16, 16);
    rows->setSpacing(12);

    auto* formatRow = new QHBoxLayout;
    format_ = new QComboBox(this);
    for (ShotOutputFormat format : shotOutputFormats) {
        format_->addItem(displayName(format), QString::fromUtf8(rawValue(format).data()));
    }
    format_->setFixedWidth(150);
    format_->setAccessibleName(localizedText("Format"));
    widthTitle_ = new QLabel(this);
    width_ = new QLineEdit(this);
    width_->setFixedWidth(80);
    width_->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    pixels_ = new QLabel(this);
    dim(pixels_);
    widthTitle_->setBuddy(width_);
    formatRow->addWidget(format_);
    formatRow->addStretch(1);
    formatRow->addWidget(widthTitle_);
    formatRow->addWidget(width_);
    formatRow->addWidget(pixels_);
    rows->addLayout(formatRow);

    auto* sizeRow = new QHBoxLayout;
    original_ = new QPushButton(this);
    half_ = new QPushButton(this);
    lossless_ = new QCheckBox(this);
    qualityGroup_ = new QWidget(this);
    auto* qualityLayout = new QHBoxLayout(qualityGroup_);
    qualityLayout->setContentsMargins(0, 0, 0, 0);
    qualityTitle_ = new QLabel(qualityGroup_);
    quality_ = new QSlider(Qt::Horizontal, qualityGroup_);
    quality_->setRange(qualitySteps / 10, qualitySteps);
    quality_->setFixedWidth(110);
    qualityTitle_->setBuddy(quality_);
    qualityLayout->addWidget(qualityTitle_);
    qualityLayout->addWidget(quality_);
    sizeRow->addWidget(original_);
    sizeRow->addWidget(half_);
    sizeRow->addStretch(1);
    sizeRow->addWidget(lossless_);
    sizeRow->addWidget(qualityGroup_);
    rows->addLayout(sizeRow);

    warningRow_ = new QWidget(this);
    auto* warningLayout = new QHBoxLayout(warningRow_);
    warningLayout->setContentsMargins(0, 0, 0, 0);
    warningIcon_ = new QLabel(warningRow_);
    const int iconSize = style()->pixelMetric(QStyle::PM_SmallIconSize);
    warningIcon_->setPixmap(style()->standardIcon(QStyle::SP_MessageBoxWarning).pixmap(iconSize, iconSize));
    warningText_ = new QLabel(warningRow_);
    warningText_->setFont(captionFont(this));
    warningText_->setWordWrap(true);
    dim(warningText_);
    usePng_ = new QPushButton(warningRow_);
    warningLayout->addWidget(warningIcon_);
    warningLayout->addWidget(warningText_, 1);
    warningLayout->addWidget(usePng_);
    rows->addWidget(warningRow_);

    auto* estimateRow = new QHBoxLayout;
    estimateTitle_ = new QLabel(this);
    estimate_ = new QLabel(this);
    for (QLabel* label : { estimateTitle_, estimate_ }) {
        label->setFont(captionFont(this));
        dim(label);
    }
    estimateRow->addWidget(estimateTitle_);
    estimateRow->addStretch(1);
    estimateRow->addWidget(estimate_);
    rows->addLayout(estimateRow);

    for (QWidget* control :
        std::initializer_list<QWidget*> { format_, width_, original_, half_, lossless_, quality_, usePng_ }) {
        useSmallControl(control);
    }

    connect(format_, &QComboBox::activated, this, [this](int index) {
        if (index >= 0 && index < int(std::size(shotOutputFormats))) {
            options_.setFormat(shotOutputFormats[index]);
        }
    });
    connect(width_, &QLineEdit::editingFinished, this, &ShotOutputAccessory::commitWidth);
    connect(original_, &QPushButton::clicked, this, [this] { options_.setWidth(options_.nativeWidth()); });
    connect(half_, &QPushButton::clicked, this, [this] { options_.setWidth(options_.nativeWidth() * 0.5); });
    connect(lossless_, &QCheckBox::toggled, this, [this](bool on) { options_.setLossless(on); });
    connect(quality_, &QSlider::valueChanged, this,
        [this](int value) { options_.setQuality(double(value) / qualitySteps); });
    connect(usePng_, &QPushButton::clicked, this, [this] { options_.setFormat(ShotOutputFormat::png); });

    for (auto signal : { &ShotOutputOptions::formatChanged, &ShotOutputOptions::widthChanged,
             &ShotOutputOptions::qualityChanged, &ShotOutputOptions::losslessChanged,
             &ShotOutputOptions::estimatedSizeChanged }) {
        connect(&options_, signal, this, &ShotOutputAccessory::sync);
    }
    QWidget* previous = format_;
    for (QWidget* next :
        std::initializer_list<QWidget*> { width_, original_, half_, lossless_, quality_, usePng_ }) {
        setTabOrder(previous, next);
        previous = next;
    }
    sync();
}

bool ShotOutputAccessory::qualityShown() const
{
    return !qualityGroup_->isHidden();
}

QString ShotOutputAccessory::widthText(double width)
{
    QLocale locale = QLocale::system();
    if (std::isfinite(width) && width == std::trunc(width) && std::abs(width) < 1e15) {
        return locale.toString(static_cast<qlonglong>(width));
    }
    return locale.toString(width, 'f', QLocale::FloatingPointShortest);
}

void ShotOutputAccessory::commitWidth()
{
    bool ok = false;
    double width = QLocale::system().toDouble(width_->text().trimmed(), &ok);
    if (ok) {
        options_.setWidth(width);
    }
    // Whatever was typed, the field shows the width in force.
    width_->setText(widthText(options_.width()));
}

void ShotOutputAccessory::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::LanguageChange) {
        sync();
    }
    QWidget::changeEvent(event);
}

void ShotOutputAccessory::sync()
{
    widthTitle_->setText(localizedText("Width"));
    width_->setPlaceholderText(localizedText("Pixels"));
    width_->setAccessibleName(localizedText("Pixels"));
    pixels_->setText(localizedText("px"));
    original_->setText(localizedText("Original Size"));
    half_->setText(localizedText("Half Size"));
    lossless_->setText(localizedText("Lossless"));
    qualityTitle_->setText(localizedText("Quality"));
    warningText_->setText(
        localizedText("JPEG doesn\u2019t keep transparency. Transparent areas become white."));
    usePng_->setText(localizedText("Use PNG"));
    estimateTitle_->setText(localizedText("Estimated Size"));

    const ShotOutputFormat format = options_.format();
    {
        QSignalBlocker blocker(format_);
        format_->setCurrentIndex(int(format));
    }
    if (!width_->hasFocus()) {
        width_->setText(widthText(options_.width()));
    }
    {
        QSignalBlocker blocker(lossless_);
        lossless_->setChecked(options_.lossless());
    }
    {
        QSignalBlocker blocker(quality_);
        quality_->setValue(int(std::lround(options_.quality() * qualitySteps)));
    }
    lossless_->setVisible(format == ShotOutputFormat::webp);
    qualityGroup_->setVisible(qualityApplies(format, options_.lossless()));
    warningRow_->setVisible(format == ShotOutputFormat::jpeg && options_.jpegLosesTransparency());
    estimate_->setText(
        options_.estimatedSize().isEmpty() ? localizedText("Calculating\u2026") : options_.estimatedSize());
}

} // namespace quillarbor

#include "moc_ShotOutputAccessory.cpp"
