// The command-line programs' copies of the catalogues against the application's: the same
// texts come out of both lookups, plural forms included, so a program and the application
// word the same message alike.

#include "app/localization/LocalizedContent.h"
#include "app/localization/TranslationCatalogues.h"
#include "base/DocumentReader.h"
#include "base/JsonCoding.h"
#include "tools/core/HelperTexts.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace quillarbor {
namespace {

TEST(HelperCatalogueTest, EveryProgramTextIsTheApplicationsInEveryLanguageAndCount)
{
    const std::filesystem::path folder = defaultTranslationsFolder();
    const std::optional<std::int64_t> counts[] = { std::nullopt, 0, 1, 2, 5, 11, 21, 101, -1, -2 };
    for (AppLanguage language : allAppLanguages) {
        if (language == AppLanguage::system || language == AppLanguage::english) {
            continue;
        }
        SCOPED_TRACE(std::string(rawValue(language)));
        const std::filesystem::path file = tools::HelperCatalogue::url(folder, language);
        const std::optional<tools::HelperCatalogue> catalogue = tools::HelperCatalogue::read(file, language);
        ASSERT_TRUE(catalogue.has_value()) << file;
        auto text = base::DocumentReader::read(file, base::DocumentReader::Format::json, 8 * 1024 * 1024);
        ASSERT_TRUE(text.has_value());
        const base::Json keys = base::parseJson(*text).value().at("texts");
        ASSERT_GT(keys.size(), 1000U);
        std::size_t differing = 0;
        for (const auto& [key, value] : keys.items()) {
            for (const std::optional<std::int64_t>& count : counts) {
                // A text without plural forms is looked up without a count, as localizedFormat does.
                if (count && !value.is_array()) {
                    continue;
                }
                const std::optional<std::string> program = catalogue->text(key, count);
                const std::optional<std::string> application = catalogueText(language, key, count);
                if (program != application && ++differing <= 10) {
                    ADD_FAILURE() << "\"" << key << "\" with "
                                  << (count ? std::to_string(*count) : "no count") << ": the programs' \""
                                  << program.value_or("(none)") << "\", the application's \""
                                  << application.value_or("(none)") << "\"";
                }
            }
        }
        EXPECT_EQ(differing, 0U);
    }
}

} // namespace
} // namespace quillarbor
