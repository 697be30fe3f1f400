#include "app/screenshot/canvas/ShotInlineTextEdit.h"

#include <QFocusEvent>
#include <QInputMethodEvent>
#include <QKeyEvent>

#include <utility>

namespace quillarbor {

ShotInlineTextEdit::ShotInlineTextEdit(QWidget* parent) : QTextEdit(parent)
{
    setAcceptRichText(false);
    setLineWrapMode(QTextEdit::NoWrap);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setFrameStyle(QFrame::NoFrame);
    connect(this, &QTextEdit::textChanged, this, [this] {
        if (onChange) {
            onChange();
        }
    });
}

void ShotInlineTextEdit::commit()
{
    if (auto hook = std::exchange(onCommit, nullptr)) {
        hook();
    }
}

void ShotInlineTextEdit::keyPressEvent(QKeyEvent* event)
{
    const bool escape = event->key() == Qt::Key_Escape && !composing_;
    const bool commandReturn = (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter)
        && (event->modifiers() & Qt::ControlModifier);
    if (escape || commandReturn) {
        event->accept();
        if (QWidget* canvas = parentWidget()) {
            canvas->setFocus(Qt::OtherFocusReason);
        }
        // The canvas may already hold the focus in a window that is not active.
        commit();
        return;
    }
    QTextEdit::keyPressEvent(event);
}

void ShotInlineTextEdit::focusOutEvent(QFocusEvent* event)
{
    QTextEdit::focusOutEvent(event);
    // Another window or a menu took the keyboard for a while: the edit goes on when it returns.
    if (event->reason() == Qt::ActiveWindowFocusReason || event->reason() == Qt::PopupFocusReason) {
        return;
    }
    commit();
}

void ShotInlineTextEdit::inputMethodEvent(QInputMethodEvent* event)
{
    composing_ = !event->preeditString().isEmpty();
    QTextEdit::inputMethodEvent(event);
}

} // namespace quillarbor

#include "moc_ShotInlineTextEdit.cpp"
