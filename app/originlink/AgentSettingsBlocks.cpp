#include "app/originlink/AgentSettingsBlocks.h"

#include "app/core/Localization.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

#include <utility>

namespace quillarbor::agentsui {

namespace {

QFont scaledFont(const QFont& base, double factor, bool bold = false)
{
    QFont font = base;
    font.setPointSizeF(base.pointSizeF() * factor);
    font.setBold(bold);
    return font;
}

// The text colour at reduced opacity, so it follows light and dark palettes and stays legible.
void useSecondaryColour(QWidget* widget)
{
    QPalette palette = widget->palette();
    QColor colour = palette.color(QPalette::Active, QPalette::WindowText);
    colour.setAlphaF(0.68);
    palette.setColor(QPalette::WindowText, colour);
    widget->setPalette(palette);
}

} // namespace

QString text(std::string_view key)
{
    return QString::fromStdString(localized(key));
}

QString buttonText(std::string_view key)
{
    return text(key).replace(QLatin1Char('&'), QStringLiteral("&&"));
}

Section::Section(const QString& title, const QString& footer, QWidget* parent) : QWidget(parent)
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(6);
    if (!title.isEmpty()) {
        auto* titleLabel = new QLabel(title, this);
        titleLabel->setFont(scaledFont(font(), 1.0, true));
        layout->addWidget(titleLabel);
    }
    auto* frame = new QFrame(this);
    frame->setFrameShape(QFrame::StyledPanel);
    frame->setBackgroundRole(QPalette::Base);
    frame->setAutoFillBackground(true);
    content_ = new QVBoxLayout(frame);
    content_->setContentsMargins(12, 8, 12, 8);
    content_->setSpacing(8);
    layout->addWidget(frame);
    if (!footer.isEmpty()) {
        layout->addWidget(secondaryText(footer, TextSize::caption, this));
    }
}

void Section::addRow(QWidget* widget)
{
    if (content_->count() > 0) {
        auto* separator = new QFrame(widget->parentWidget());
        separator->setFrameShape(QFrame::HLine);
        separator->setFrameShadow(QFrame::Sunken);
        content_->addWidget(separator);
    }
    content_->addWidget(widget);
}

QWidget* row(const QString& title, const QString& detail, QWidget* control, QWidget* parent)
{
    auto* widget = new QWidget(parent);
    auto* layout = new QHBoxLayout(widget);
    layout->setContentsMargins(0, 2, 0, 2);
    layout->setSpacing(16);
    auto* texts = new QVBoxLayout;
    texts->setSpacing(2);
    auto* titleLabel = new QLabel(title, widget);
    titleLabel->setObjectName(QStringLiteral("rowTitle"));
    titleLabel->setWordWrap(true);
    texts->addWidget(titleLabel);
    if (!detail.isEmpty()) {
        auto* detailLabel = secondaryText(detail, TextSize::caption, widget);
        detailLabel->setObjectName(QStringLiteral("rowDetail"));
        texts->addWidget(detailLabel);
    }
    layout->addLayout(texts, 1);
    if (control != nullptr) {
        control->setParent(widget);
        layout->addWidget(control, 0, Qt::AlignVCenter);
    }
    return widget;
}

QLabel* secondaryText(const QString& content, TextSize size, QWidget* parent)
{
    auto* label = new QLabel(content, parent);
    label->setWordWrap(true);
    if (size != TextSize::body) {
        label->setFont(scaledFont(label->font(), size == TextSize::callout ? 0.95 : 0.85));
    }
    useSecondaryColour(label);
    return label;
}

QLabel* errorText(QWidget* parent)
{
    auto* label = new QLabel(parent);
    label->setWordWrap(true);
    label->setTextInteractionFlags(Qt::TextSelectableByMouse);
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, QColor(0xc0, 0x1c, 0x28));
    label->setPalette(palette);
    label->hide();
    return label;
}

void setOptionalText(QLabel* label, const QString& content)
{
    label->setText(content);
    label->setVisible(!content.isEmpty());
}

} // namespace quillarbor::agentsui
