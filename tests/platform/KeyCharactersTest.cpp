#include "platform/KeyCharacters.h"

#include <gtest/gtest.h>

#include <map>

namespace quillarbor::platform {
namespace {

// Key codes of an X server with a US first group and a Russian second one: the core keymap
// lists the first group's symbols first, whatever group is active.
std::optional<std::uint32_t> usThenRussian(std::uint32_t keycode)
{
    static const std::map<std::uint32_t, std::uint32_t> first { { 27, 'r' }, { 52, 'z' }, { 21, '=' },
        { 86, 0xffab /* KP_Add */ }, { 67, 0xffbe /* F1 */ } };
    auto found = first.find(keycode);
    return found == first.end() ? std::nullopt : std::optional(found->second);
}

std::optional<std::uint32_t> russianOnly(std::uint32_t keycode)
{
    return keycode == 27 ? std::optional<std::uint32_t>(0x6ca /* Cyrillic_ka */) : std::nullopt;
}

TEST(KeyCharacters, ShortcutsFollowTheKeyOnTheFirstLayoutGroup)
{
    struct Case {
        const char* name;
        std::uint32_t keycode;
        std::optional<std::uint32_t> toolkitSymbol;
        FirstGroupKeySymbol firstGroup;
        std::string expected;
    };
    const Case cases[] = {
        { "Latin key under a Cyrillic layout", 27, 0x6ca, usThenRussian, "r" },
        { "Shift and Caps Lock fold to the key", 52, 'Z', usThenRussian, "z" },
        { "shifted punctuation reads its key", 21, '+', usThenRussian, "=" },
        { "keypad plus keeps the toolkit's symbol", 86, '+', usThenRussian, "+" },
        { "function key names nothing", 67, std::nullopt, usThenRussian, "" },
        { "no key code: the toolkit's symbol", 0, 'R', usThenRussian, "r" },
        { "no layout reader: the toolkit's symbol", 27, 'T', {}, "t" },
        { "Cyrillic-only layout names no letter", 27, 0x6ca, russianOnly, "" },
    };
    for (const Case& c : cases) {
        EXPECT_EQ(charactersIgnoringModifiers(c.keycode, c.toolkitSymbol, c.firstGroup), c.expected)
            << c.name;
    }
}

} // namespace
} // namespace quillarbor::platform
