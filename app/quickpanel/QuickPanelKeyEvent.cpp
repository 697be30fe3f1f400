#include "app/quickpanel/QuickPanelKeyEvent.h"

#include "platform/KeyCodeTable.h"

#include <QKeyEvent>

#include <array>
#include <optional>

namespace quillarbor {

std::uint32_t QuickPanelKeyEvent::carbonModifiers() const
{
    return (command ? platform::storedModifiers::command : 0u)
        | (shift ? platform::storedModifiers::shift : 0u) | (option ? platform::storedModifiers::option : 0u)
        | (control ? platform::storedModifiers::control : 0u);
}

namespace {

// The unshifted X key symbol of a Qt key: Qt names letters by their upper case and shifted
// digits by their own symbol, so both are folded back to the key's first level.
std::optional<std::uint32_t> unshiftedKeySymbol(const QKeyEvent& event)
{
    const int key = event.key();
    if (key >= Qt::Key_A && key <= Qt::Key_Z) {
        return std::uint32_t('a' + (key - Qt::Key_A));
    }
    if (key >= Qt::Key_Space && key <= Qt::Key_AsciiTilde) {
        // A shifted US-layout symbol belongs to the key of its digit or punctuation.
        static constexpr std::array<std::pair<char, char>, 21> shifted { { { '!', '1' }, { '@', '2' },
            { '#', '3' }, { '$', '4' }, { '%', '5' }, { '^', '6' }, { '&', '7' }, { '*', '8' }, { '(', '9' },
            { ')', '0' }, { '_', '-' }, { '+', '=' }, { '{', '[' }, { '}', ']' }, { '|', '\\' }, { ':', ';' },
            { '"', '\'' }, { '<', ',' }, { '>', '.' }, { '?', '/' }, { '~', '`' } } };
        for (const auto& [symbol, base] : shifted) {
            if (key == symbol && (event.modifiers() & Qt::ShiftModifier)) {
                return std::uint32_t(base);
            }
        }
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

std::uint32_t storedKeyCode(std::uint32_t keySymbol)
{
    // Keypad Enter has a code of its own; everything else is looked up in the one table.
    static const std::array<std::uint32_t, 65536> table = [] {
        std::array<std::uint32_t, 65536> codes {};
        codes.fill(QuickPanelKeyEvent::unknownKeyCode);
        for (std::uint32_t code = 0; code < 128; ++code) {
            if (std::optional<std::uint32_t> symbol = platform::x11KeySymbol(code);
                symbol && *symbol < codes.size() && codes[*symbol] == QuickPanelKeyEvent::unknownKeyCode) {
                codes[*symbol] = code;
            }
        }
        return codes;
    }();
    return keySymbol < table.size() ? table[keySymbol] : QuickPanelKeyEvent::unknownKeyCode;
}

} // namespace

QuickPanelKeyEvent quickPanelKeyEvent(const QKeyEvent& event)
{
    QuickPanelKeyEvent result;
    const Qt::KeyboardModifiers modifiers = event.modifiers();
    result.command = modifiers & Qt::ControlModifier;
    result.shift = modifiers & Qt::ShiftModifier;
    result.option = modifiers & Qt::AltModifier;
    result.control = modifiers & Qt::MetaModifier;
    if (std::optional<std::uint32_t> symbol = unshiftedKeySymbol(event)) {
        result.keyCode = event.key() == Qt::Key_Enter ? std::uint32_t(QuickPanelKeyEvent::keypadEnter)
                                                      : storedKeyCode(*symbol);
        if (*symbol >= 0x20 && *symbol < 0x7f) {
            result.charactersIgnoringModifiers = std::string(1, char(*symbol));
        }
    }
    result.characters = event.text().toStdString();
    result.native = &event;
    return result;
}

} // namespace quillarbor
