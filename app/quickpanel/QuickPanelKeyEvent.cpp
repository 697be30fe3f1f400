#include "app/quickpanel/QuickPanelKeyEvent.h"

#include "platform/KeyCodeTable.h"

#include <QKeyEvent>

namespace quillarbor {

std::uint32_t QuickPanelKeyEvent::carbonModifiers() const
{
    return (command ? platform::storedModifiers::command : 0u)
        | (shift ? platform::storedModifiers::shift : 0u) | (option ? platform::storedModifiers::option : 0u)
        | (control ? platform::storedModifiers::control : 0u);
}

namespace {

// The X key symbol of Qt's key, for events that carry no hardware code: Qt names letters by
// their upper case, folded back to the first level; other keys are taken as Qt reports them.
std::optional<std::uint32_t> keySymbolOfQtKey(const QKeyEvent& event)
{
    const int key = event.key();
    if (key >= Qt::Key_A && key <= Qt::Key_Z) {
        return std::uint32_t('a' + (key - Qt::Key_A));
    }
    if (key >= Qt::Key_Space && key <= Qt::Key_AsciiTilde) {
        return std::uint32_t(key);
    }
    switch (key) {
    case Qt::Key_Return:
        return 0xff0d;
    case Qt::Key_Enter:
        return 0xff8d;
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
        return 0xff09;
    case Qt::Key_Backspace:
        return 0xff08;
    case Qt::Key_Escape:
        return 0xff1b;
    case Qt::Key_Delete:
        return 0xffff;
    case Qt::Key_PageUp:
        return 0xff55;
    case Qt::Key_PageDown:
        return 0xff56;
    case Qt::Key_Left:
        return 0xff51;
    case Qt::Key_Up:
        return 0xff52;
    case Qt::Key_Right:
        return 0xff53;
    case Qt::Key_Down:
        return 0xff54;
    case Qt::Key_Home:
        return 0xff50;
    case Qt::Key_End:
        return 0xff57;
    default:
        break;
    }
    if (key >= Qt::Key_F1 && key <= Qt::Key_F20) {
        return std::uint32_t(0xffbe + (key - Qt::Key_F1));
    }
    return std::nullopt;
}

} // namespace

QuickPanelKeyEvent quickPanelKeyEvent(const QKeyEvent& event, const KeySymbolLookup& lookup)
{
    QuickPanelKeyEvent result;
    const Qt::KeyboardModifiers modifiers = event.modifiers();
    result.command = modifiers & Qt::ControlModifier;
    result.shift = modifiers & Qt::ShiftModifier;
    result.option = modifiers & Qt::AltModifier;
    result.control = modifiers & Qt::MetaModifier;
    std::optional<std::uint32_t> symbol;
    if (lookup && event.nativeScanCode() != 0) {
        symbol = lookup(event.nativeScanCode());
    }
    if (!symbol) {
        symbol = keySymbolOfQtKey(event);
    }
    if (symbol) {
        result.keyCode = platform::storedKeyCode(*symbol).value_or(QuickPanelKeyEvent::unknownKeyCode);
        if (*symbol >= 0x20 && *symbol < 0x7f) {
            result.charactersIgnoringModifiers = std::string(1, char(*symbol));
        }
    }
    result.characters = event.text().toStdString();
    result.native = &event;
    return result;
}

} // namespace quillarbor
