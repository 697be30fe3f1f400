#pragma once

#include "base/AppLanguage.h"

#include <cstdint>
#include <filesystem>
#include <functional>
#include <initializer_list>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace quillarbor::tools {

// The command-line programs' side of the application's one lookup: the same keys (the English
// texts), placeholders and fallback, read from the application's own translation catalogues in
// the plain form the build writes beside the compiled ones (quillarbor_<language>.json in
// <prefix>/share/quillarbor/translations, see scripts/compile-tool-catalogue.py), so no XML
// reader and no Qt is needed.
//
// A program speaks the person's language only once it asks to (speakInterfaceLanguage(), at the
// start of a program whose words a person reads); until then, and in the code the application
// shares, every text comes back as its English key. quillarbor-mcp never asks: everything it
// writes is read by an agent.

// One language's texts.
class HelperCatalogue {
public:
    // quillarbor_<language>.json in a translations folder.
    static std::filesystem::path url(const std::filesystem::path& folder, base::AppLanguage language);
    // Nothing when the file is missing, unreadable, too large or not a catalogue.
    static std::optional<HelperCatalogue> read(const std::filesystem::path& file, base::AppLanguage language);

    // The text of a key; with a count, a counted text's form for that count in the language.
    // Nothing where the catalogue has no text for the key.
    std::optional<std::string> text(
        std::string_view key, std::optional<std::int64_t> count = std::nullopt) const;

private:
    base::AppLanguage language_ = base::AppLanguage::english;
    // One text, or a counted text's forms in the catalogue's order.
    std::map<std::string, std::vector<std::string>, std::less<>> texts_;
};

// The language the person chose: "appLanguage" in the settings file (read only, as the settings
// store reads it: anything but a known raw value is "system"), with "system", like a missing or
// damaged file, resolved through the system's languages.
base::AppLanguage chosenLanguage(const std::filesystem::path& settingsFile,
    const std::function<std::vector<std::string>()>& systemLanguages = base::systemPreferredLanguages);

// From the next text on, speaks the chosen language of the settings the application uses, from
// the catalogues beside the running program. The catalogue is read at the first text.
void speakInterfaceLanguage();
// The same with a given language and translations folder.
void speakLanguage(base::AppLanguage language, std::filesystem::path translationsFolder);
// Back to the English keys.
void speakEnglish();

std::string localized(std::string_view key);
// Fills each "%lld" of the looked-up text with the next argument, in order; the first chooses
// among the text's plural forms.
std::string localizedFormat(std::string_view key, std::initializer_list<std::int64_t> arguments);
// Fills each "%@" of the looked-up text with the next of `texts`, in order.
std::string localizedFormat(std::string_view key, std::initializer_list<std::string_view> texts);

// Marks an English text that reaches localized() later (through a variable or a failure's
// payload), so the extraction of the catalogues (scripts/update-translations.sh) finds it.
template<std::size_t size> consteval const char (&localizable(const char (&text)[size]))[size]
{
    return text;
}

} // namespace quillarbor::tools
