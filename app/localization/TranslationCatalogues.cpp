#include "app/localization/TranslationCatalogues.h"

#include "app/localization/LocalizedContent.h"
#include "base/Log.h"

#include <QString>
#include <QTranslator>

#include <algorithm>
#include <array>
#include <climits>
#include <memory>
#include <mutex>
#include <system_error>

namespace quillarbor {

namespace {

// One place for each language the picker offers; the system's and English have no catalogue.
constexpr std::size_t languageCount = std::size(allAppLanguages);

struct Catalogues {
    std::mutex mutex;
    std::optional<std::filesystem::path> folder;
    std::array<bool, languageCount> read {};
    std::array<std::shared_ptr<const QTranslator>, languageCount> translators;
};

Catalogues& catalogues()
{
    // Kept to the end of the process: texts are looked up up to its last moment, from any thread.
    static auto* all = new Catalogues;
    return *all;
}

// Where a language sits in the lists; none for the system's and English, which have no catalogue.
std::optional<std::size_t> catalogueIndex(AppLanguage language)
{
    const auto* found = std::ranges::find(allAppLanguages, language);
    if (found == std::end(allAppLanguages) || language == AppLanguage::system
        || language == AppLanguage::english) {
        return std::nullopt;
    }
    return static_cast<std::size_t>(found - std::begin(allAppLanguages));
}

// Reads a language's catalogue from the folder; none, after saying so, when it cannot be read.
std::shared_ptr<QTranslator> readCatalogue(const std::filesystem::path& folder, AppLanguage language)
{
    const std::filesystem::path file = folder / ("quillarbor_" + std::string(rawValue(language)) + ".qm");
    auto translator = std::make_shared<QTranslator>();
    if (translator->load(QString::fromStdString(file.string()))) {
        return translator;
    }
    base::log::error(base::LogCategory::Lifecycle,
        "The translations at {} could not be read; their texts show in English", file.string());
    return nullptr;
}

std::shared_ptr<const QTranslator> catalogue(AppLanguage language)
{
    const std::optional<std::size_t> index = catalogueIndex(language);
    if (!index) {
        return nullptr;
    }
    Catalogues& all = catalogues();
    std::lock_guard lock(all.mutex);
    if (!all.read[*index]) {
        all.read[*index] = true;
        if (!all.folder) {
            all.folder = defaultTranslationsFolder();
        }
        all.translators[*index] = readCatalogue(*all.folder, language);
    }
    return all.translators[*index];
}

// Qt chooses the plural form by an int; the form of a count beyond its range is that of the
// largest count it holds.
int pluralCount(std::int64_t count)
{
    const std::uint64_t magnitude = count < 0 ? std::uint64_t(0) - static_cast<std::uint64_t>(count)
                                              : static_cast<std::uint64_t>(count);
    return static_cast<int>(std::min<std::uint64_t>(magnitude, INT_MAX));
}

std::optional<std::string> textIn(
    const QTranslator& translator, std::string_view key, std::optional<std::int64_t> count = std::nullopt)
{
    const std::string source(key);
    QString text;
    if (count) {
        text = translator.translate(translationContext, source.c_str(), nullptr, pluralCount(*count));
    }
    // A text without plural forms is found only when asked without a count.
    if (text.isNull()) {
        text = translator.translate(translationContext, source.c_str(), nullptr, -1);
    }
    if (text.isNull()) {
        return std::nullopt;
    }
    return text.toStdString();
}

} // namespace

void useTranslationsFolder(std::filesystem::path folder)
{
    Catalogues& all = catalogues();
    std::lock_guard lock(all.mutex);
    all.folder = std::move(folder);
    all.read = {};
    all.translators = {};
}

std::optional<std::string> catalogueText(
    AppLanguage language, std::string_view key, std::optional<std::int64_t> count)
{
    const std::shared_ptr<const QTranslator> translator = catalogue(language);
    if (!translator) {
        return std::nullopt;
    }
    return textIn(*translator, key, count);
}

std::vector<std::string> translateWithoutKeeping(AppLanguage language, std::span<const std::string_view> keys)
{
    std::shared_ptr<const QTranslator> translator;
    if (const std::optional<std::size_t> index = catalogueIndex(language)) {
        Catalogues& all = catalogues();
        std::unique_lock lock(all.mutex);
        if (all.read[*index]) {
            translator = all.translators[*index];
        } else {
            const std::filesystem::path folder = all.folder.value_or(defaultTranslationsFolder());
            lock.unlock();
            // Not kept: its mapping of the file goes when the texts are out.
            translator = readCatalogue(folder, language);
        }
    }
    std::vector<std::string> texts;
    texts.reserve(keys.size());
    for (std::string_view key : keys) {
        std::optional<std::string> text = translator ? textIn(*translator, key) : std::nullopt;
        texts.push_back(text ? std::move(*text) : std::string(key));
    }
    return texts;
}

} // namespace quillarbor
