#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace quillarbor::base {

// The interface languages, shared by the application and the command-line programs so that
// both speak the language the person chose. The raw value is the stored setting and, except for
// `system`, the language's locale identifier. Stored raw values: append only.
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

// One system language identifier ("zh_TW", "pt-PT", "de-DE") to a concrete language.
std::optional<AppLanguage> matchingLanguage(std::string_view identifier);
// The first identifier that matches; English when none does.
AppLanguage preferredSystemLanguage(const std::vector<std::string>& identifiers);
// The desktop's preferred languages, from LANGUAGE, then LC_ALL, LC_MESSAGES and LANG.
std::vector<std::string> systemPreferredLanguages();

// Which of a counted text's forms a count takes in a concrete language, in the order of the
// catalogues' numerus forms (as Qt Linguist numbers them): one form in Chinese, Japanese and
// Korean; "one" and "other" elsewhere, French and Brazilian Portuguese taking 0 as "one".
std::size_t pluralFormIndex(AppLanguage language, std::int64_t count);

// Where the compiled translation catalogues are: <prefix>/share/quillarbor/translations of the
// running program, the nearest such folder above it (so a test program of the build tree finds
// the build tree's, which mirrors the installed layout).
std::filesystem::path defaultTranslationsFolder();

} // namespace quillarbor::base
