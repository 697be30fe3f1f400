#include "app/localization/Localization.h"

#include "base/TextPlaceholders.h"

#include <fmt/format.h>

#include <array>
#include <cmath>
#include <mutex>
#include <utility>

namespace quillarbor {

namespace {

std::mutex localizerMutex;
Localizer& currentLocalizer()
{
    static Localizer localizer;
    return localizer;
}

Localizer snapshot()
{
    std::lock_guard lock(localizerMutex);
    return currentLocalizer();
}

std::string trimZeros(std::string number)
{
    if (number.find('.') == std::string::npos) {
        return number;
    }
    while (number.back() == '0') {
        number.pop_back();
    }
    if (number.back() == '.') {
        number.pop_back();
    }
    return number;
}

} // namespace

std::string englishCountedText(std::string_view key, std::int64_t count)
{
    return base::englishCountedText(key, count);
}

void installLocalizer(Localizer localizer)
{
    std::lock_guard lock(localizerMutex);
    currentLocalizer() = std::move(localizer);
}

std::string localized(std::string_view key)
{
    Localizer localizer = snapshot();
    return localizer.lookup ? localizer.lookup(key) : std::string(key);
}

std::string localizedFormat(std::string_view key, std::initializer_list<std::int64_t> arguments)
{
    Localizer localizer = snapshot();
    std::string format = localizer.countedLookup && arguments.size() > 0
        ? localizer.countedLookup(key, *arguments.begin())
        : localizer.lookup     ? localizer.lookup(key)
        : arguments.size() > 0 ? englishCountedText(key, *arguments.begin())
                               : std::string(key);
    return base::withCounts(format, arguments);
}

std::string localizedFormat(std::string_view key, std::initializer_list<std::string_view> texts)
{
    return base::withTexts(localized(key), texts);
}

std::string localizedKeyName(std::string_view key)
{
    // The names a shortcut shows; a letter or symbol is never looked up, so that no translation
    // of a like-sounding text reaches a keycap. Delete, Left and Right stay as they are: their
    // texts are also the verb and the alignments, whose translations would stand on the key.
    static constexpr std::string_view named[] = {
        localizable("Ctrl"),
        localizable("Shift"),
        localizable("Alt"),
        localizable("Super"),
        localizable("Return"),
        localizable("Enter"),
        localizable("Tab"),
        localizable("Space"),
        localizable("Backspace"),
        localizable("Esc"),
        localizable("Home"),
        localizable("End"),
        localizable("Page Up"),
        localizable("Page Down"),
        localizable("Up"),
        localizable("Down"),
    };
    for (std::string_view name : named) {
        if (name == key) {
            return localized(key);
        }
    }
    return std::string(key);
}

std::string localizedKeyChord(std::initializer_list<std::string_view> keys)
{
    std::string chord;
    for (std::string_view key : keys) {
        if (!chord.empty()) {
            chord += '+';
        }
        chord += localizedKeyName(key);
    }
    return chord;
}

std::string formattedByteCount(std::int64_t bytes)
{
    Localizer localizer = snapshot();
    return localizer.byteCount ? localizer.byteCount(bytes) : englishByteCount(bytes);
}

std::string englishByteCount(std::int64_t bytes)
{
    if (bytes == 0) {
        return "Zero KB";
    }
    std::int64_t magnitude = bytes < 0 ? -bytes : bytes;
    if (magnitude < 1000) {
        return fmt::format("{} {}", bytes, magnitude == 1 ? "byte" : "bytes");
    }
    static constexpr std::array<const char*, 6> units = { "KB", "MB", "GB", "TB", "PB", "EB" };
    double value = static_cast<double>(bytes);
    std::size_t unit = 0;
    value /= 1000.0;
    while (std::fabs(value) >= 999.5 && unit + 1 < units.size()) {
        value /= 1000.0;
        ++unit;
    }
    int decimals = unit == 0 ? 0 : unit == 1 ? 1 : 2;
    return fmt::format("{} {}", trimZeros(fmt::format("{:.{}f}", value, decimals)), units[unit]);
}

} // namespace quillarbor
