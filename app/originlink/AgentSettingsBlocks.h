#pragma once

#include <QString>
#include <QWidget>

#include <string_view>

class QLabel;
class QVBoxLayout;

namespace quillarbor::agentsui {

// The settings building blocks of the agents pages that the shell's settings components do
// not cover yet: sections and rows over already-localized texts (agent names, live statuses),
// and the secondary and error texts. Styling is left to the desktop's style and palette;
// nothing here sets colours except the error text.

// localized(key) as a QString.
QString text(std::string_view key);
// The same for a button or other text where "&" would mark a mnemonic.
QString buttonText(std::string_view key);

// A group with an optional title above and an optional footer below its framed content.
class Section final : public QWidget {
public:
    Section(const QString& title, const QString& footer, QWidget* parent = nullptr);
    // Rows are added here.
    QVBoxLayout* content() const { return content_; }
    void addRow(QWidget* row);

private:
    QVBoxLayout* content_ = nullptr;
};

// Title with a detail line under it on the leading side, the control on the trailing side.
QWidget* row(const QString& title, const QString& detail, QWidget* control, QWidget* parent = nullptr);

enum class TextSize { body, callout, caption };
// Secondary-coloured text, word-wrapped.
QLabel* secondaryText(const QString& text, TextSize size, QWidget* parent = nullptr);
// Red, word-wrapped, selectable text of a failure.
QLabel* errorText(QWidget* parent = nullptr);
// Shows or hides a label with the text, hiding it when there is none.
void setOptionalText(QLabel* label, const QString& text);

} // namespace quillarbor::agentsui
