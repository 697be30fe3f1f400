#pragma once

#include "base/JsonCoding.h"

#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace quillarbor::base {
class Settings;
}

namespace quillarbor {

using base::Date;

// The interface languages. The raw value is the stored setting and, except for `system`,
// the language's locale identifier. Stored raw values: append only.
enum class AppLanguage {
    system,
    english,
    simplifiedChinese,
    traditionalChinese,
    japanese,
    german,
    french,
    korean,
    spanish,
    brazilianPortuguese,
};

inline constexpr AppLanguage allAppLanguages[] = {
    AppLanguage::system,
    AppLanguage::english,
    AppLanguage::simplifiedChinese,
    AppLanguage::traditionalChinese,
    AppLanguage::japanese,
    AppLanguage::german,
    AppLanguage::french,
    AppLanguage::korean,
    AppLanguage::spanish,
    AppLanguage::brazilianPortuguese,
};

// "appLanguage": a raw value; absent, not a text or unknown reads as "system".
inline constexpr std::string_view appLanguageKey = "appLanguage";

std::string_view rawValue(AppLanguage language);
std::optional<AppLanguage> appLanguageFromRaw(std::string_view raw);
// Each language named in its own language; only "System" follows the interface language.
std::string displayName(AppLanguage language);

AppLanguage selectedLanguage(const base::Settings& settings);
// One system language identifier ("zh_TW", "pt-PT", "de-DE") to a concrete language.
std::optional<AppLanguage> matchingLanguage(std::string_view identifier);
// The first identifier that matches; English when none does.
AppLanguage preferredSystemLanguage(const std::vector<std::string>& identifiers);
// The desktop's preferred languages, from LANGUAGE, then LC_ALL, LC_MESSAGES and LANG.
std::vector<std::string> systemPreferredLanguages();

// The concrete language texts and formats use right now: the setting, with "system"
// resolved through the desktop's preferred languages.
AppLanguage resolvedLanguage(const base::Settings& settings,
    const std::function<std::vector<std::string>()>& systemLanguages = systemPreferredLanguages);

// The translation of a key (the English text) in a concrete language, from the language's
// catalogue; the key itself when the catalogue has no text for it (or the language none). A count
// chooses among the plural forms of a counted text.
std::string translate(
    AppLanguage language, std::string_view key, std::optional<std::int64_t> count = std::nullopt);

// Where the compiled catalogues are: <prefix>/share/quillarbor/translations of the running
// program, the nearest such folder above it (so a test program of the build tree finds the build
// tree's).
std::filesystem::path defaultTranslationsFolder();
// Reads the catalogues from another folder from the next lookup on (the default folder until
// told).
void useTranslationsFolder(std::filesystem::path folder);

// Formats in a concrete language.
std::string byteCountText(AppLanguage language, std::int64_t bytes);
// MiB below 1 GiB (and for negative counts), GiB from 1 GiB on, with at most one decimal.
std::string megabytesText(AppLanguage language, std::int64_t bytes);
std::string relativeDateText(AppLanguage language, Date date, Date relativeTo);
// Medium date and medium time, in the process's time zone.
std::string dateTimeText(AppLanguage language, Date date);

// Makes localized() and formattedByteCount() of the whole process follow "appLanguage" of
// these settings, read at every call, so a change takes effect with the next text built.
// The settings must outlive every later lookup.
void installAppLanguage(const base::Settings& settings);
// Back to English keys, before the installed settings go away.
void uninstallAppLanguage();

// The same formats in the installed language (English before installation).
std::string formattedMegabytes(std::int64_t bytes);
std::string relativeDateString(Date date, Date relativeTo);
std::string dateTimeString(Date date);

} // namespace quillarbor
