#include "app/ui/SettingsComponents.h"

#include "app/localization/LocalizedText.h"
#include "app/ui/SymbolIcons.h"

#include <QApplication>
#include <QEasingCurve>
#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QStyle>
#include <QVBoxLayout>
#include <QVariantAnimation>

#include <algorithm>

namespace quillarbor {

namespace {

// Keeps its widget's text colour at the inherited window text's colour at a lower opacity.
// The widget's own palette holds the result, so the colour to start from is the parent's.
class SecondaryTextColor final : public QObject {
public:
    SecondaryTextColor(QWidget* widget, qreal opacity) : QObject(widget), widget_(widget), opacity_(opacity)
    {
        widget->installEventFilter(this);
        apply();
    }

    void setOpacity(qreal opacity)
    {
        opacity_ = opacity;
        apply();
    }

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched == widget_
            && (event->type() == QEvent::PaletteChange || event->type() == QEvent::ParentChange)) {
            apply();
        }
        return false;
    }

private:
    void apply()
    {
        const QWidget* parent = widget_->parentWidget();
        const QPalette inherited = parent ? parent->palette() : QApplication::palette(widget_);
        QColor color = inherited.color(QPalette::Active, QPalette::WindowText);
        color.setAlphaF(float(opacity_));
        // Setting the palette sends another change: an unchanged colour ends the round.
        if (widget_->palette().color(QPalette::Active, QPalette::WindowText) == color) {
            return;
        }
        QPalette palette = widget_->palette();
        palette.setColor(QPalette::WindowText, color);
        widget_->setPalette(palette);
    }

    QWidget* widget_;
    qreal opacity_;
};

// The grouped box: the base colour with a hairline, rounded.
class SectionBox final : public QWidget {
public:
    using QWidget::QWidget;

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
        QColor border = palette().color(QPalette::WindowText);
        border.setAlphaF(0.12f);
        painter.setPen(QPen(border, 1));
        painter.setBrush(palette().color(QPalette::Base));
        painter.drawRoundedRect(box, 8, 8);
    }
};

// A hairline between rows of a box.
class RowSeparator final : public QWidget {
public:
    RowSeparator() { setFixedHeight(1); }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        QColor line = palette().color(QPalette::WindowText);
        line.setAlphaF(0.08f);
        painter.fillRect(rect().adjusted(12, 0, 0, 0), line);
    }
};

class DisclosureHeader final : public QAbstractButton {
public:
    DisclosureHeader(QWidget* label, const qreal* angle, QWidget* parent)
        : QAbstractButton(parent), angle_(angle)
    {
        setCursor(Qt::PointingHandCursor);
        setFocusPolicy(Qt::StrongFocus);
        auto* layout = new QHBoxLayout(this);
        layout->setContentsMargins(4, 6, 4, 6);
        layout->setSpacing(8);
        layout->addSpacing(12);
        label->setAttribute(Qt::WA_TransparentForMouseEvents);
        layout->addWidget(label);
        layout->addStretch(1);
        setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    }
    QSize sizeHint() const override { return layout()->sizeHint(); }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        QColor color = palette().color(QPalette::WindowText);
        color.setAlphaF(0.45f);
        const QImage chevron = symbolImage("chevron.right", 12 * 2, color);
        painter.translate(4 + 6, height() / 2.0);
        painter.rotate(*angle_);
        painter.drawImage(QRectF(-5, -5, 10, 10), chevron);
        if (hasFocus()) {
            painter.resetTransform();
            QColor focus = palette().color(QPalette::Highlight);
            painter.setPen(QPen(focus, 1.5));
            painter.setBrush(Qt::NoBrush);
            painter.drawRoundedRect(QRectF(rect()).adjusted(1, 1, -1, -1), 5, 5);
        }
    }

private:
    const qreal* angle_;
};

} // namespace

void setSecondaryTextColor(QWidget* widget, qreal opacity)
{
    for (QObject* child : widget->children()) {
        if (auto* follower = dynamic_cast<SecondaryTextColor*>(child)) {
            follower->setOpacity(opacity);
            return;
        }
    }
    new SecondaryTextColor(widget, opacity);
}

void makeSecondaryLabel(QLabel* label, qreal scale)
{
    QFont font = label->font();
    font.setPointSizeF(font.pointSizeF() * scale);
    label->setFont(font);
    setSecondaryTextColor(label);
}

SettingsPage::SettingsPage(QWidget* parent) : QWidget(parent), layout_(new QVBoxLayout(this))
{
    layout_->setContentsMargins(0, 0, 0, 0);
    layout_->setSpacing(20);
    layout_->addStretch(1);
}

void SettingsPage::add(QWidget* block)
{
    layout_->insertWidget(layout_->count() - 1, block);
}

SettingsSection::SettingsSection(
    std::optional<std::string> titleKey, std::optional<std::string> footerKey, QWidget* parent)
    : QWidget(parent), titleKey_(std::move(titleKey)), footerKey_(std::move(footerKey))
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(6);
    if (titleKey_) {
        header_ = new QLabel(this);
        QFont font = header_->font();
        font.setBold(true);
        header_->setFont(font);
        header_->setContentsMargins(4, 0, 0, 0);
        layout->addWidget(header_);
    }
    box_ = new SectionBox(this);
    rows_ = new QVBoxLayout(box_);
    rows_->setContentsMargins(0, 2, 0, 2);
    rows_->setSpacing(0);
    layout->addWidget(box_);
    if (footerKey_) {
        footer_ = new QLabel(this);
        footer_->setWordWrap(true);
        footer_->setContentsMargins(4, 0, 4, 0);
        makeSecondaryLabel(footer_, 0.92);
        layout->addWidget(footer_);
    }
    retranslate();
}

void SettingsSection::addRow(QWidget* row)
{
    QWidget* separator = nullptr;
    if (!rowsAndSeparators_.empty()) {
        separator = new RowSeparator;
        rows_->addWidget(separator);
    }
    row->setContentsMargins(12, 8, 12, 8);
    rows_->addWidget(row);
    rowsAndSeparators_.emplace_back(row, separator);
    row->installEventFilter(this);
    updateSeparators();
}

bool SettingsSection::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::ShowToParent || event->type() == QEvent::HideToParent) {
        updateSeparators();
    }
    return QWidget::eventFilter(watched, event);
}

void SettingsSection::updateSeparators()
{
    bool rowAbove = false;
    for (const auto& [row, separator] : rowsAndSeparators_) {
        const bool shown = !row->isHidden();
        if (separator) {
            separator->setVisible(shown && rowAbove);
        }
        rowAbove = rowAbove || shown;
    }
}

int SettingsSection::visibleSeparatorCount() const
{
    return static_cast<int>(std::ranges::count_if(rowsAndSeparators_,
        [](const auto& entry) { return entry.second != nullptr && !entry.second->isHidden(); }));
}

void SettingsSection::retranslate()
{
    if (header_) {
        header_->setText(localizedText(*titleKey_));
    }
    if (footer_) {
        footer_->setText(localizedText(*footerKey_));
    }
}

void SettingsSection::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::LanguageChange) {
        retranslate();
    }
    QWidget::changeEvent(event);
}

SettingsRow::SettingsRow(
    std::string titleKey, std::optional<std::string> detailKey, QWidget* control, QWidget* parent)
    : QWidget(parent), titleKey_(std::move(titleKey)), detailKey_(std::move(detailKey)), control_(control)
{
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(16);
    auto* labels = new QVBoxLayout;
    labels->setSpacing(2);
    title_ = new QLabel(this);
    title_->setWordWrap(true);
    labels->addWidget(title_);
    if (detailKey_) {
        detail_ = new QLabel(this);
        detail_->setWordWrap(true);
        makeSecondaryLabel(detail_, 0.92);
        labels->addWidget(detail_);
    }
    layout->addLayout(labels, 1);
    if (control) {
        layout->addWidget(control, 0, Qt::AlignRight | Qt::AlignVCenter);
        title_->setBuddy(control);
    }
    SettingsRow::retranslate();
}

void SettingsRow::retranslate()
{
    title_->setText(localizedText(titleKey_));
    if (detail_) {
        detail_->setText(localizedText(*detailKey_));
    }
}

void SettingsRow::setDetailKey(std::string detailKey)
{
    if (detail_) {
        detailKey_ = std::move(detailKey);
        detail_->setText(localizedText(*detailKey_));
    }
}

void SettingsRow::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::LanguageChange) {
        retranslate();
    }
    QWidget::changeEvent(event);
}

SettingsSwitch::SettingsSwitch(QWidget* parent) : QAbstractButton(parent)
{
    setCheckable(true);
    setFocusPolicy(Qt::StrongFocus);
    setCursor(Qt::PointingHandCursor);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

QSize SettingsSwitch::sizeHint() const
{
    return { 38, 22 };
}

void SettingsSwitch::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF track = QRectF(rect()).adjusted(2, 2, -2, -2);
    QColor off = palette().color(QPalette::WindowText);
    off.setAlphaF(0.18f);
    QColor fill = isChecked() ? palette().color(QPalette::Highlight) : off;
    if (!isEnabled()) {
        fill.setAlphaF(fill.alphaF() * 0.5f);
    }
    painter.setPen(Qt::NoPen);
    painter.setBrush(fill);
    painter.drawRoundedRect(track, track.height() / 2, track.height() / 2);
    const qreal knob = track.height() - 4;
    const qreal x = isChecked() ? track.right() - 2 - knob : track.left() + 2;
    painter.setBrush(Qt::white);
    painter.setPen(QPen(QColor(0, 0, 0, 40), 0.5));
    painter.drawEllipse(QRectF(x, track.top() + 2, knob, knob));
    if (hasFocus()) {
        painter.setBrush(Qt::NoBrush);
        painter.setPen(QPen(palette().color(QPalette::Highlight), 1.5));
        painter.drawRoundedRect(
            QRectF(rect()).adjusted(0.75, 0.75, -0.75, -0.75), height() / 2.0, height() / 2.0);
    }
}

SettingsToggleRow::SettingsToggleRow(std::string titleKey, std::optional<std::string> detailKey, bool isOn,
    std::function<void(bool)> changed, QWidget* parent)
    : SettingsRow(std::move(titleKey), std::move(detailKey), new SettingsSwitch, parent),
      switch_(static_cast<SettingsSwitch*>(control()))
{
    switch_->setChecked(isOn);
    connect(switch_, &QAbstractButton::toggled, this, [changed = std::move(changed)](bool on) {
        if (changed) {
            changed(on);
        }
    });
    SettingsToggleRow::retranslate();
}

void SettingsToggleRow::retranslate()
{
    SettingsRow::retranslate();
    if (switch_) {
        switch_->setAccessibleName(localizedText(titleKey_));
        switch_->setAccessibleDescription(detailKey_ ? localizedText(*detailKey_) : QString());
    }
}

SettingsNotice::SettingsNotice(
    std::string symbol, std::string titleKey, std::string messageKey, QWidget* action, QWidget* parent)
    : QWidget(parent), titleKey_(std::move(titleKey)), messageKey_(std::move(messageKey)),
      title_(new QLabel(this)), message_(new QLabel(this))
{
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(16);
    auto* column = new QVBoxLayout;
    column->setSpacing(4);
    auto* titleRow = new QHBoxLayout;
    titleRow->setSpacing(6);
    auto* icon = new QLabel(this);
    icon->setPixmap(symbolIcon(symbol).pixmap(16, 16));
    titleRow->addWidget(icon);
    titleRow->addWidget(title_, 1);
    column->addLayout(titleRow);
    message_->setWordWrap(true);
    makeSecondaryLabel(message_, 0.92);
    column->addWidget(message_);
    layout->addLayout(column, 1);
    if (action) {
        layout->addWidget(action, 0, Qt::AlignRight | Qt::AlignVCenter);
    }
    title_->setText(localizedText(titleKey_));
    message_->setText(localizedText(messageKey_));
}

void SettingsNotice::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::LanguageChange) {
        title_->setText(localizedText(titleKey_));
        message_->setText(localizedText(messageKey_));
    }
    QWidget::changeEvent(event);
}

SettingsPageHeading::SettingsPageHeading(const QString& title, const QString& subtitle, QWidget* parent)
    : QWidget(parent)
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(4);
    auto* titleLabel = new QLabel(title, this);
    QFont font = titleLabel->font();
    font.setBold(true);
    font.setPointSizeF(font.pointSizeF() * 1.15);
    titleLabel->setFont(font);
    auto* subtitleLabel = new QLabel(subtitle, this);
    subtitleLabel->setWordWrap(true);
    makeSecondaryLabel(subtitleLabel, 1.0);
    layout->addWidget(titleLabel);
    layout->addWidget(subtitleLabel);
}

FullRowDisclosure::FullRowDisclosure(QWidget* label, QWidget* content, QWidget* parent)
    : QWidget(parent), header_(new DisclosureHeader(label, &angle_, this)), content_(content)
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(header_);
    if (content_) {
        content_->setParent(this);
        content_->hide();
        layout->addWidget(content_);
    }
    rotation_ = new QVariantAnimation(this);
    rotation_->setDuration(rotationMs);
    rotation_->setEasingCurve(QEasingCurve::InOutQuad);
    connect(rotation_, &QVariantAnimation::valueChanged, this, [this](const QVariant& value) {
        angle_ = value.toReal();
        header_->update();
    });
    connect(header_, &QAbstractButton::clicked, this, [this] { setExpanded(!expanded_); });
    updateAccessibility();
}

void FullRowDisclosure::setExpanded(bool expanded)
{
    if (expanded == expanded_) {
        return;
    }
    expanded_ = expanded;
    rotation_->stop();
    rotation_->setStartValue(angle_);
    rotation_->setEndValue(expanded ? 90.0 : 0.0);
    rotation_->start();
    if (content_) {
        content_->setVisible(expanded);
    }
    updateAccessibility();
    Q_EMIT expandedChanged(expanded);
}

void FullRowDisclosure::updateAccessibility()
{
    header_->setAccessibleDescription(expanded_ ? localizedText("Expanded") : localizedText("Collapsed"));
}

void FullRowDisclosure::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::LanguageChange) {
        updateAccessibility();
    }
    QWidget::changeEvent(event);
}

} // namespace quillarbor

#include "moc_SettingsComponents.cpp"
