#include "platform/KeyCharacters.h"

namespace quillarbor::platform {

std::string keySymbolCharacters(std::uint32_t keySymbol)
{
    // Latin-1 key symbols below 0x7f are their ASCII characters.
    if (keySymbol < 0x20 || keySymbol >= 0x7f) {
        return {};
    }
    char character = static_cast<char>(keySymbol);
    if (character >= 'A' && character <= 'Z') {
        character = static_cast<char>(character - 'A' + 'a');
    }
    return std::string(1, character);
}

std::string charactersIgnoringModifiers(
    std::uint32_t keycode, std::optional<std::uint32_t> toolkitSymbol, const FirstGroupKeySymbol& firstGroup)
{
    if (keycode != 0 && firstGroup) {
        if (std::optional<std::uint32_t> symbol = firstGroup(keycode)) {
            if (std::string characters = keySymbolCharacters(*symbol); !characters.empty()) {
                return characters;
            }
        }
    }
    return toolkitSymbol ? keySymbolCharacters(*toolkitSymbol) : std::string();
}

} // namespace quillarbor::platform
