#include "app/originlink/AgentSettingsBlocks.h"

#include "app/localization/LocalizedText.h"
#include "app/ui/SettingsComponents.h"

#include <QLabel>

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

} // namespace

QString buttonText(std::string_view key)
{
    return localizedText(key).replace(QLatin1Char('&'), QStringLiteral("&&"));
}

QLabel* secondaryText(const QString& content, TextSize size, QWidget* parent)
{
    auto* label = new QLabel(content, parent);
    label->setWordWrap(true);
    if (size != TextSize::body) {
        label->setFont(scaledFont(label->font(), size == TextSize::callout ? 0.95 : 0.85));
    }
    setSecondaryTextColor(label, 0.68);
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
