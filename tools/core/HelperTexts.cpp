#include "tools/core/HelperTexts.h"

#include "base/DocumentReader.h"
#include "base/JsonCoding.h"
#include "base/Settings.h"
#include "base/TextPlaceholders.h"

#include <memory>
#include <mutex>

namespace quillarbor::tools {

namespace fs = std::filesystem;

namespace {

// Every text the application has, in one language, is some hundred kilobytes.
constexpr std::uint64_t maximumCatalogueBytes = 8 * 1024 * 1024;
// The settings file of a person holds a few kilobytes; a larger one is not read for a language.
constexpr std::uint64_t maximumSettingsBytes = 4 * 1024 * 1024;

struct Speaker {
    std::mutex mutex;
    // Unset: English keys.
    std::optional<base::AppLanguage> language;
    // Unset with a language: the settings' language, resolved at the first text.
    bool resolveFromSettings = false;
    fs::path folder;
    bool read = false;
    std::shared_ptr<const HelperCatalogue> catalogue;
};

Speaker& speaker()
{
    // Kept to the end of the process: a failure may be worded in the last moment of a program.
    static auto* all = new Speaker;
    return *all;
}

std::shared_ptr<const HelperCatalogue> currentCatalogue()
{
    Speaker& current = speaker();
    std::lock_guard lock(current.mutex);
    if (!current.read && (current.language || current.resolveFromSettings)) {
        current.read = true;
        if (current.resolveFromSettings) {
            current.language = chosenLanguage(base::Settings::defaultPath());
            current.folder = base::defaultTranslationsFolder();
        }
        if (*current.language != base::AppLanguage::english) {
            if (auto catalogue = HelperCatalogue::read(
                    HelperCatalogue::url(current.folder, *current.language), *current.language)) {
                current.catalogue = std::make_shared<const HelperCatalogue>(std::move(*catalogue));
            }
        }
    }
    return current.catalogue;
}

std::string lookUp(std::string_view key, std::optional<std::int64_t> count = std::nullopt)
{
    const std::shared_ptr<const HelperCatalogue> catalogue = currentCatalogue();
    std::optional<std::string> text = catalogue ? catalogue->text(key, count) : std::nullopt;
    return text ? std::move(*text) : std::string(key);
}

} // namespace

fs::path HelperCatalogue::url(const fs::path& folder, base::AppLanguage language)
{
    return folder / ("quillarbor_" + std::string(base::rawValue(language)) + ".json");
}

std::optional<HelperCatalogue> HelperCatalogue::read(const fs::path& file, base::AppLanguage language)
{
    auto text = base::DocumentReader::read(file, base::DocumentReader::Format::json, maximumCatalogueBytes);
    if (!text) {
        return std::nullopt;
    }
    auto parsed = base::parseJson(*text);
    if (!parsed || !parsed->is_object()) {
        return std::nullopt;
    }
    auto texts = parsed->find("texts");
    if (texts == parsed->end() || !texts->is_object()) {
        return std::nullopt;
    }
    HelperCatalogue catalogue;
    catalogue.language_ = language;
    for (const auto& [key, value] : texts->items()) {
        std::vector<std::string> forms;
        if (value.is_string()) {
            forms.push_back(value.get<std::string>());
        } else if (value.is_array()) {
            for (const base::Json& form : value) {
                // A damaged entry is left out whole, so its key shows in English.
                if (!form.is_string()) {
                    forms.clear();
                    break;
                }
                forms.push_back(form.get<std::string>());
            }
        }
        if (!forms.empty()) {
            catalogue.texts_.emplace(key, std::move(forms));
        }
    }
    return catalogue;
}

std::optional<std::string> HelperCatalogue::text(
    std::string_view key, std::optional<std::int64_t> count) const
{
    auto found = texts_.find(key);
    if (found == texts_.end()) {
        return std::nullopt;
    }
    const std::vector<std::string>& forms = found->second;
    const std::size_t form = count ? base::pluralFormIndex(language_, *count) : 0;
    const std::string& chosen = forms[form < forms.size() ? form : forms.size() - 1];
    // An untranslated form of a counted text is empty; the English key stands in for it.
    if (chosen.empty()) {
        return std::nullopt;
    }
    return chosen;
}

base::AppLanguage chosenLanguage(
    const fs::path& settingsFile, const std::function<std::vector<std::string>()>& systemLanguages)
{
    std::optional<base::AppLanguage> chosen;
    // Read only: a program that merely words its messages never moves a damaged settings file
    // aside or writes it; the application does that when it starts.
    if (auto text = base::DocumentReader::read(
            settingsFile, base::DocumentReader::Format::json, maximumSettingsBytes)) {
        if (auto parsed = base::parseJson(*text); parsed && parsed->is_object()) {
            auto value = parsed->find(base::appLanguageKey);
            if (value != parsed->end() && value->is_string()) {
                chosen = base::appLanguageFromRaw(value->get<std::string>());
            }
        }
    }
    if (!chosen || *chosen == base::AppLanguage::system) {
        return base::preferredSystemLanguage(systemLanguages());
    }
    return *chosen;
}

void speakInterfaceLanguage()
{
    Speaker& current = speaker();
    std::lock_guard lock(current.mutex);
    current.language.reset();
    current.resolveFromSettings = true;
    current.read = false;
    current.catalogue.reset();
}

void speakLanguage(base::AppLanguage language, fs::path translationsFolder)
{
    Speaker& current = speaker();
    std::lock_guard lock(current.mutex);
    current.language = language == base::AppLanguage::system
        ? base::preferredSystemLanguage(base::systemPreferredLanguages())
        : language;
    current.resolveFromSettings = false;
    current.folder = std::move(translationsFolder);
    current.read = false;
    current.catalogue.reset();
}

void speakEnglish()
{
    Speaker& current = speaker();
    std::lock_guard lock(current.mutex);
    current.language.reset();
    current.resolveFromSettings = false;
    current.read = false;
    current.catalogue.reset();
}

std::string localized(std::string_view key)
{
    return lookUp(key);
}

std::string localizedFormat(std::string_view key, std::initializer_list<std::int64_t> arguments)
{
    if (arguments.size() == 0) {
        return lookUp(key);
    }
    const std::optional<std::string> text = [&]() -> std::optional<std::string> {
        const std::shared_ptr<const HelperCatalogue> catalogue = currentCatalogue();
        return catalogue ? catalogue->text(key, *arguments.begin()) : std::nullopt;
    }();
    return base::withCounts(text ? *text : base::englishCountedText(key, *arguments.begin()), arguments);
}

std::string localizedFormat(std::string_view key, std::initializer_list<std::string_view> texts)
{
    return base::withTexts(lookUp(key), texts);
}

} // namespace quillarbor::tools
