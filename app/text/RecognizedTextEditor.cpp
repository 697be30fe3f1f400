#include "app/text/RecognizedTextEditor.h"

#include "app/localization/LocalizedText.h"

#include <QContextMenuEvent>
#include <QFontMetricsF>
#include <QKeyEvent>
#include <QMenu>
#include <QTextDocument>

#include <cmath>

namespace quillarbor {

QFont recognizedTextFont()
{
    QFont font;
    font.setPixelSize(14);
    return font;
}

double recognizedTextHeight(const QString& text, double width, double minimumLines)
{
    const QString measured = text.isEmpty() ? QStringLiteral(" ") : text;
    const double wrapWidth = std::max(width - 18, 40.0);
    QTextDocument document;
    document.setDefaultFont(recognizedTextFont());
    document.setDocumentMargin(0);
    document.setPlainText(measured);
    document.setTextWidth(wrapWidth);
    const double height = std::ceil(document.size().height());
    const double line = std::ceil(QFontMetricsF(recognizedTextFont()).lineSpacing());
    return std::max(height, minimumLines * line) + 8;
}

RecognizedTextEditor::RecognizedTextEditor(QWidget* parent) : QPlainTextEdit(parent)
{
    setFont(recognizedTextFont());
    setFrameShape(QFrame::NoFrame);
    setLineWrapMode(QPlainTextEdit::WidgetWidth);
    setTabChangesFocus(true);
    document()->setDocumentMargin(2);
    setAttribute(Qt::WA_TranslucentBackground);
    viewport()->setAutoFillBackground(false);
    connect(this, &QPlainTextEdit::textChanged, this, [this] { Q_EMIT edited(toPlainText()); });
}

void RecognizedTextEditor::setTextIfChanged(const QString& text)
{
    if (toPlainText() != text) {
        const QSignalBlocker blocker(this);
        setPlainText(text);
    }
}

QString RecognizedTextEditor::selectionOrAll() const
{
    const QString selected = textCursor().selectedText();
    // The selection separates lines with U+2029.
    return selected.isEmpty() ? toPlainText() : QString(selected).replace(QChar(0x2029), QLatin1Char('\n'));
}

namespace {

bool isCopyKey(const QKeyEvent& event)
{
    const Qt::KeyboardModifiers modifiers
        = event.modifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier);
    return modifiers == Qt::ControlModifier
        && (event.key() == Qt::Key_C || event.key() == Qt::Key_Return || event.key() == Qt::Key_Enter);
}

} // namespace

bool RecognizedTextEditor::event(QEvent* event)
{
    // The copy keys belong to the editor that has the focus, before any window shortcut.
    if (event->type() == QEvent::ShortcutOverride && isCopyKey(*static_cast<QKeyEvent*>(event))) {
        event->accept();
        return true;
    }
    return QPlainTextEdit::event(event);
}

void RecognizedTextEditor::keyPressEvent(QKeyEvent* event)
{
    const Qt::KeyboardModifiers modifiers
        = event->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier);
    if (modifiers == Qt::ControlModifier) {
        if (event->key() == Qt::Key_C) {
            const QString text = selectionOrAll();
            if (!text.isEmpty() && onCopy) {
                onCopy(text);
            }
            event->accept();
            return;
        }
        if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
            const QString text = toPlainText();
            if (!text.isEmpty() && onCopy) {
                onCopy(text);
            }
            event->accept();
            return;
        }
    }
    QPlainTextEdit::keyPressEvent(event);
}

void RecognizedTextEditor::contextMenuEvent(QContextMenuEvent* event)
{
    QMenu* menu = createStandardContextMenu(event->pos());
    // The menu's Copy goes through the owner, as the keys do.
    for (QAction* action : menu->actions()) {
        if (action->objectName() == QLatin1String("edit-copy")) {
            disconnect(action, nullptr, nullptr, nullptr);
            action->setEnabled(!toPlainText().isEmpty());
            connect(action, &QAction::triggered, this, [this] {
                const QString text = selectionOrAll();
                if (!text.isEmpty() && onCopy) {
                    onCopy(text);
                }
            });
        }
    }
    menu->exec(event->globalPos());
    delete menu;
}

} // namespace quillarbor

#include "moc_RecognizedTextEditor.cpp"
