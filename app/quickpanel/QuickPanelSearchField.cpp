#include "app/quickpanel/QuickPanelSearchField.h"

#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QPainter>

namespace quillarbor {

QuickPanelSearchField::QuickPanelSearchField(QWidget* parent) : QLineEdit(parent)
{
    setObjectName(QStringLiteral("QuickPanelSearchField"));
    setFrame(false);
    setClearButtonEnabled(false);
    setTextMargins(22, 0, 4, 0);
    setAttribute(Qt::WA_MacShowFocusRect, false);
    setAutoFillBackground(false);
    applyTransparentBase();
}

void QuickPanelSearchField::focusSelectingAll(bool selectAll)
{
    setFocus(Qt::OtherFocusReason);
    if (selectAll) {
        this->selectAll();
    } else {
        deselect();
        setCursorPosition(int(text().size()));
    }
}

bool QuickPanelSearchField::routes(const QKeyEvent& event) const
{
    if (composing_) {
        return false;
    }
    const Qt::KeyboardModifiers modifiers
        = event.modifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier);
    switch (event.key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
    case Qt::Key_Escape:
    case Qt::Key_Down:
        return true;
    case Qt::Key_F:
        return modifiers == Qt::ControlModifier;
    default:
        return false;
    }
}

void QuickPanelSearchField::applyTransparentBase()
{
    // The field sits in the bar's capsule, which draws its background; the text keeps the
    // palette's colour as the appearance changes.
    QPalette colors = palette();
    if (colors.color(QPalette::Base) != Qt::transparent) {
        colors.setColor(QPalette::Base, Qt::transparent);
        setPalette(colors);
    }
}

bool QuickPanelSearchField::event(QEvent* event)
{
    if (event->type() == QEvent::ApplicationPaletteChange) {
        setPalette(QPalette());
        applyTransparentBase();
    }
    // Tab would otherwise move the focus before keyPressEvent sees it.
    if (event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        if ((key->key() == Qt::Key_Tab || key->key() == Qt::Key_Backtab) && routes(*key) && onKeyEvent
            && onKeyEvent(key)) {
            return true;
        }
    }
    if (event->type() == QEvent::ShortcutOverride) {
        auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() == Qt::Key_F && routes(*key)) {
            event->accept();
            return true;
        }
    }
    return QLineEdit::event(event);
}

void QuickPanelSearchField::keyPressEvent(QKeyEvent* event)
{
    if (routes(*event) && onKeyEvent && onKeyEvent(event)) {
        event->accept();
        return;
    }
    QLineEdit::keyPressEvent(event);
}

void QuickPanelSearchField::inputMethodEvent(QInputMethodEvent* event)
{
    composing_ = !event->preeditString().isEmpty();
    QLineEdit::inputMethodEvent(event);
}

void QuickPanelSearchField::paintEvent(QPaintEvent* event)
{
    QLineEdit::paintEvent(event);
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(palette().color(QPalette::PlaceholderText), 1.5, Qt::SolidLine, Qt::RoundCap));
    const QPointF centre(10, height() / 2.0 - 1.5);
    painter.drawEllipse(centre, 4.5, 4.5);
    painter.drawLine(centre + QPointF(3.3, 3.3), centre + QPointF(7, 7));
}

} // namespace quillarbor

#include "moc_QuickPanelSearchField.cpp"
