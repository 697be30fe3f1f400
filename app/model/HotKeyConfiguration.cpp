#include "app/model/HotKeyConfiguration.h"

#include "app/localization/Localization.h"
#include "app/model/ShellNotifications.h"
#include "base/Settings.h"
#include "platform/KeyCodeTable.h"

#include <QString>

#include <algorithm>
#include <array>
#include <cctype>
#include <limits>
#include <utility>

namespace quillarbor {

namespace {

using namespace platform::storedModifiers;
namespace keys = platform::storedKeyCodes;

constexpr std::array<std::pair<std::uint32_t, std::string_view>, 14> namedKeys { {
    { keys::returnKey, "Return" },
    { keys::keypadEnter, "Return" },
    { keys::tab, "Tab" },
    { keys::space, "Space" },
    { keys::deleteKey, "Delete" },
    { keys::forwardDelete, "Delete" },
    { keys::home, "Home" },
    { keys::pageUp, "Page Up" },
    { keys::end, "End" },
    { keys::pageDown, "Page Down" },
    { keys::left, "Left" },
    { keys::right, "Right" },
    { keys::down, "Down" },
    { keys::up, "Up" },
} };

// Keys a shortcut without modifiers may use: Return, Space, Delete, Enter, Forward Delete.
constexpr std::array<std::uint32_t, 5> plainKeys { keys::returnKey, keys::space, keys::deleteKey,
    keys::keypadEnter, keys::forwardDelete };

std::string prefix(ShortcutAction action)
{
    return "shortcut." + std::string(rawValue(action));
}

std::optional<std::uint32_t> storedUnsigned(const base::Settings& settings, const std::string& key)
{
    std::optional<std::int64_t> value = settings.optionalInteger(key);
    if (!value || *value < 0 || *value > std::numeric_limits<std::uint32_t>::max()) {
        return std::nullopt;
    }
    return static_cast<std::uint32_t>(*value);
}

} // namespace

std::uint32_t carbonModifiers(const KeyModifierFlags& flags)
{
    return (flags.control ? control : 0) | (flags.option ? option : 0) | (flags.shift ? shift : 0)
        | (flags.command ? command : 0);
}

HotKeyConfiguration HotKeyConfiguration::load(const base::Settings& settings, ShortcutAction action)
{
    const std::string keyPrefix = prefix(action);
    if (settings.value(keyPrefix + ".keyCode")) {
        std::optional<std::uint32_t> keyCode = storedUnsigned(settings, keyPrefix + ".keyCode");
        const bool hasModifiers = settings.value(keyPrefix + ".modifiers").has_value();
        std::optional<std::uint32_t> modifiers = hasModifiers
            ? storedUnsigned(settings, keyPrefix + ".modifiers")
            : std::optional<std::uint32_t>(0);
        if (!keyCode || !modifiers) {
            return defaultConfiguration(action);
        }
        std::string display
            = functionKeyName(*keyCode).value_or(settings.optionalText(keyPrefix + ".display").value_or("?"));
        return { *keyCode, *modifiers, std::move(display) };
    }
    if (action == ShortcutAction::openQuickPanel && settings.value("quickPanelHotKeyCode")) {
        std::optional<std::uint32_t> keyCode = storedUnsigned(settings, "quickPanelHotKeyCode");
        const bool hasModifiers = settings.value("quickPanelHotKeyModifiers").has_value();
        std::optional<std::uint32_t> modifiers = hasModifiers
            ? storedUnsigned(settings, "quickPanelHotKeyModifiers")
            : std::optional<std::uint32_t>(0);
        if (!keyCode || !modifiers) {
            return defaultConfiguration(action);
        }
        return { *keyCode, *modifiers, settings.optionalText("quickPanelHotKeyDisplay").value_or("?") };
    }
    return defaultConfiguration(action);
}

base::Result<void> HotKeyConfiguration::save(
    base::Settings& settings, const HotKeyConfiguration& configuration, ShortcutAction action)
{
    const std::string keyPrefix = prefix(action);
    if (auto written = settings.setInteger(keyPrefix + ".keyCode", configuration.keyCode); !written) {
        return written;
    }
    if (auto written = settings.setInteger(keyPrefix + ".modifiers", configuration.carbonModifiers);
        !written) {
        return written;
    }
    if (auto written = settings.setText(keyPrefix + ".display", configuration.displayKey); !written) {
        return written;
    }
    ShellNotifications::instance().postShortcutConfigurationChanged(QString::fromUtf8(rawValue(action)));
    return {};
}

std::optional<HotKeyConfiguration> HotKeyConfiguration::record(
    const RecordedKeyPress& press, bool requiresModifier)
{
    if (press.keyCode == keys::escape) {
        return std::nullopt;
    }
    const std::uint32_t mask = quillarbor::carbonModifiers(press.modifiers);
    if (!platform::functionKeyNumber(press.keyCode)) {
        if (requiresModifier) {
            if ((mask & (command | option | control)) == 0) {
                return std::nullopt;
            }
        } else if (mask == 0 && std::ranges::find(plainKeys, press.keyCode) == plainKeys.end()) {
            return std::nullopt;
        }
    }
    return HotKeyConfiguration { press.keyCode, mask, keyName(press) };
}

std::vector<std::string> HotKeyConfiguration::modifierNames(std::uint32_t modifiers)
{
    std::vector<std::string> names;
    for (auto [bit, name] : { std::pair { control, "control" }, std::pair { option, "option" },
             std::pair { shift, "shift" }, std::pair { command, "command" } }) {
        if (modifiers & bit) {
            names.emplace_back(name);
        }
    }
    return names;
}

std::optional<std::string> HotKeyConfiguration::functionKeyName(std::uint32_t keyCode)
{
    if (std::optional<int> number = platform::functionKeyNumber(keyCode)) {
        return "F" + std::to_string(*number);
    }
    return std::nullopt;
}

std::string HotKeyConfiguration::keyName(const RecordedKeyPress& press)
{
    if (std::optional<std::string> name = functionKeyName(press.keyCode)) {
        return *name;
    }
    for (const auto& [code, name] : namedKeys) {
        if (code == press.keyCode) {
            return std::string(name);
        }
    }
    if (press.charactersIgnoringModifiers.empty()) {
        return "?";
    }
    return QString::fromStdString(press.charactersIgnoringModifiers).toUpper().toStdString();
}

std::string HotKeyConfiguration::spokenDescription() const
{
    std::string text;
    for (std::string name : modifierNames(carbonModifiers)) {
        name[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(name[0])));
        text += name + "-";
    }
    return text + displayKey;
}

std::vector<std::string> HotKeyConfiguration::displayParts(std::uint32_t modifiers, std::string_view key)
{
    std::vector<std::string> parts;
    for (auto [bit, name] :
        { std::pair { control, localizable("Super") }, std::pair { command, localizable("Ctrl") },
            std::pair { option, localizable("Alt") }, std::pair { shift, localizable("Shift") } }) {
        if (modifiers & bit) {
            parts.push_back(localized(name));
        }
    }
    // The stored name is English ("Return"); it shows in the interface language.
    parts.push_back(localizedKeyName(key));
    return parts;
}

std::string HotKeyConfiguration::displayText(std::uint32_t modifiers, std::string_view key)
{
    std::string text;
    for (const std::string& part : displayParts(modifiers, key)) {
        text += text.empty() ? part : "+" + part;
    }
    return text;
}

std::optional<std::u32string> HotKeyConfiguration::menuKeyEquivalent() const
{
    if (std::optional<int> number = platform::functionKeyNumber(keyCode)) {
        // The toolkit's private-use code points for F1 to F20.
        return std::u32string(1, static_cast<char32_t>(0xF704 + *number - 1));
    }
    if (displayKey == "Space") {
        return U" ";
    }
    const QString display = QString::fromStdString(displayKey);
    const QList<uint> codePoints = display.toUcs4();
    if (codePoints.size() == 1) {
        return QString::fromUcs4(reinterpret_cast<const char32_t*>(codePoints.constData()), 1)
            .toLower()
            .toStdU32String();
    }
    return std::nullopt;
}

} // namespace quillarbor
