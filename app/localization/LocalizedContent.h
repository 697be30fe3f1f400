#pragma once

#include "base/AppLanguage.h"
#include "base/JsonCoding.h"

#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace quillarbor::base {
class Settings;
}

namespace quillarbor {

using base::Date;

// The interface languages and how the system's language maps onto them, one list for the
// application and the command-line programs.
using base::allAppLanguages;
using base::AppLanguage;
using base::appLanguageFromRaw;
using base::appLanguageKey;
using base::matchingLanguage;
using base::preferredSystemLanguage;
using base::rawValue;
using base::systemPreferredLanguages;

// Each language named in its own language; only "System" follows the interface language.
std::string displayName(AppLanguage language);

AppLanguage selectedLanguage(const base::Settings& settings);
// The concrete language texts and formats use right now: the setting, with "system"
// resolved through the desktop's preferred languages.
AppLanguage resolvedLanguage(const base::Settings& settings,
    const std::function<std::vector<std::string>()>& systemLanguages = systemPreferredLanguages);

// The translation of a key (the English text) in a concrete language, from the language's
// catalogue; the key itself when the catalogue has no text for it (or the language none). A count
// chooses among the plural forms of a counted text.
std::string translate(
    AppLanguage language, std::string_view key, std::optional<std::int64_t> count = std::nullopt);
// The translations of a few keys (without counts), as translate gives them, for a language
// that may not be in use: a catalogue not read yet is read for them and let go again, so
// that asking every language for one phrase does not keep every catalogue in memory.
std::vector<std::string> translateWithoutKeeping(
    AppLanguage language, std::span<const std::string_view> keys);

using base::defaultTranslationsFolder;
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
