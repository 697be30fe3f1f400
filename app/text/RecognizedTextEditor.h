#pragma once

#include <QPlainTextEdit>

#include <functional>

namespace quillarbor {

// The editable plain text of a recognition or a translation. Its copy keys hand the text to
// `onCopy` instead of writing the clipboard themselves, so the owner copies (and records) it:
// Ctrl+C the selection, or the whole text when nothing is selected; Ctrl+Return the whole
// text. Only while it has the keyboard focus (several may be shown at once).
class RecognizedTextEditor : public QPlainTextEdit {
    Q_OBJECT

public:
    explicit RecognizedTextEditor(QWidget* parent = nullptr);

    std::function<void(const QString&)> onCopy;

    // Replaces the text only when it differs, so the selection survives a republish.
    void setTextIfChanged(const QString& text);
    // The selection, or the whole text; what Ctrl+C hands over.
    QString selectionOrAll() const;

Q_SIGNALS:
    // The user edited the text.
    void edited(const QString& text);

protected:
    bool event(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
};

// The font of the editor: the desktop's interface font at 14 pixels.
QFont recognizedTextFont();

// The height a text needs in the editor at `width`: at least `minimumLines` lines, plus the
// insets. An empty text measures as one space.
double recognizedTextHeight(const QString& text, double width, double minimumLines);

} // namespace quillarbor
