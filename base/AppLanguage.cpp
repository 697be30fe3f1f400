#include "base/AppLanguage.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <ranges>
#include <system_error>

namespace quillarbor::base {

namespace {

std::string lowercase(std::string_view text)
{
    std::string result(text);
    std::ranges::transform(
        result, result.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return result;
}

} // namespace

std::string_view rawValue(AppLanguage language)
{
    switch (language) {
    case AppLanguage::system:
        return "system";
    case AppLanguage::english:
        return "en";
    case AppLanguage::simplifiedChinese:
        return "zh-Hans";
    case AppLanguage::traditionalChinese:
        return "zh-Hant";
    case AppLanguage::japanese:
        return "ja";
    case AppLanguage::german:
        return "de";
    case AppLanguage::french:
        return "fr";
    case AppLanguage::korean:
        return "ko";
    case AppLanguage::spanish:
        return "es";
    case AppLanguage::brazilianPortuguese:
        return "pt-BR";
    }
    return "system";
}

std::optional<AppLanguage> appLanguageFromRaw(std::string_view raw)
{
    for (AppLanguage language : allAppLanguages) {
        if (rawValue(language) == raw) {
            return language;
        }
    }
    return std::nullopt;
}

std::optional<AppLanguage> matchingLanguage(std::string_view identifier)
{
    std::string text = lowercase(identifier);
    std::ranges::replace(text, '_', '-');
    // POSIX locale names carry an encoding and a modifier ("de_DE.UTF-8@euro").
    text = text.substr(0, text.find_first_of(".@"));
    std::vector<std::string> pieces;
    for (auto piece : text | std::views::split('-')) {
        if (!piece.empty()) {
            pieces.emplace_back(piece.begin(), piece.end());
        }
    }
    if (pieces.empty()) {
        return std::nullopt;
    }
    auto has = [&](std::string_view wanted) { return std::ranges::find(pieces, wanted) != pieces.end(); };
    if (pieces[0] == "zh") {
        if (has("hans")) {
            return AppLanguage::simplifiedChinese;
        }
        if (has("hant") || has("tw") || has("hk") || has("mo")) {
            return AppLanguage::traditionalChinese;
        }
        return AppLanguage::simplifiedChinese;
    }
    if (pieces[0] == "pt") {
        return AppLanguage::brazilianPortuguese;
    }
    for (AppLanguage language : allAppLanguages) {
        if (language != AppLanguage::system && rawValue(language) == pieces[0]) {
            return language;
        }
    }
    return std::nullopt;
}

AppLanguage preferredSystemLanguage(const std::vector<std::string>& identifiers)
{
    for (const std::string& identifier : identifiers) {
        if (std::optional<AppLanguage> language = matchingLanguage(identifier)) {
            return *language;
        }
    }
    return AppLanguage::english;
}

std::vector<std::string> systemPreferredLanguages()
{
    std::vector<std::string> identifiers;
    if (const char* list = std::getenv("LANGUAGE"); list && *list) {
        for (auto piece : std::string_view(list) | std::views::split(':')) {
            if (!piece.empty()) {
                identifiers.emplace_back(piece.begin(), piece.end());
            }
        }
    }
    for (const char* name : { "LC_ALL", "LC_MESSAGES", "LANG" }) {
        if (const char* value = std::getenv(name); value && *value) {
            identifiers.emplace_back(value);
            break;
        }
    }
    return identifiers;
}

std::size_t pluralFormIndex(AppLanguage language, std::int64_t count)
{
    // The form of a negative count is that of its magnitude.
    const std::uint64_t magnitude = count < 0 ? std::uint64_t(0) - static_cast<std::uint64_t>(count)
                                              : static_cast<std::uint64_t>(count);
    switch (language) {
    case AppLanguage::simplifiedChinese:
    case AppLanguage::traditionalChinese:
    case AppLanguage::japanese:
    case AppLanguage::korean:
        return 0;
    case AppLanguage::french:
    case AppLanguage::brazilianPortuguese:
        return magnitude > 1 ? 1 : 0;
    case AppLanguage::system:
    case AppLanguage::english:
    case AppLanguage::german:
    case AppLanguage::spanish:
        return magnitude != 1 ? 1 : 0;
    }
    return 0;
}

std::filesystem::path defaultTranslationsFolder()
{
    const std::filesystem::path relative = std::filesystem::path("share") / "quillarbor" / "translations";
    std::error_code error;
    const std::filesystem::path executable = std::filesystem::read_symlink("/proc/self/exe", error);
    if (error) {
        return {};
    }
    // The installed program finds <prefix>/share beside its bin (or libexec) folder; a program of
    // the build tree deeper down (a test) finds the build tree's, which mirrors the installed
    // layout.
    for (std::filesystem::path folder = executable.parent_path(); !folder.empty();
         folder = folder.parent_path()) {
        if (std::filesystem::is_directory(folder / relative, error)) {
            return folder / relative;
        }
        if (folder == folder.parent_path()) {
            break;
        }
    }
    return executable.parent_path().parent_path() / relative;
}

} // namespace quillarbor::base
