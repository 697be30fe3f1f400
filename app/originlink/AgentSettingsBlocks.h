#pragma once

#include "app/localization/LocalizedText.h"

#include <QString>
#include <QWidget>

#include <string_view>

class QLabel;

namespace quillarbor::agentsui {

// The texts of the agents pages beside the shell's settings sections and rows: button
// texts, and the secondary and error texts. Styling is left to the desktop's style and
// palette; nothing here sets colours except the error text.

// localizedText(key) for a button or other text where "&" would mark a mnemonic.
QString buttonText(std::string_view key);

enum class TextSize { body, callout, caption };
// Secondary-coloured text, word-wrapped.
QLabel* secondaryText(const QString& text, TextSize size, QWidget* parent = nullptr);
// Red, word-wrapped, selectable text of a failure.
QLabel* errorText(QWidget* parent = nullptr);
// Shows or hides a label with the text, hiding it when there is none.
void setOptionalText(QLabel* label, const QString& text);

} // namespace quillarbor::agentsui
