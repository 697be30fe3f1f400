#include "tools/core/HelperTexts.h"

#include "tests/support/TemporaryDirectory.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace quillarbor::tools {
namespace {

namespace fs = std::filesystem;
using base::AppLanguage;
using quillarbor::testing::readFile;
using quillarbor::testing::writeFile;

// The catalogues the build wrote from data/translations, as the installed programs find them.
const fs::path builtCatalogues = QUILLARBOR_TRANSLATIONS_DIR;

class HelperTexts : public ::testing::Test {
protected:
    void TearDown() override { speakEnglish(); }

    quillarbor::testing::TemporaryDirectory folder;
};

TEST_F(HelperTexts, TextsPlaceholdersAndCountsComeFromTheBuiltCatalogues)
{
    struct Case {
        AppLanguage language;
        std::string commands;
        std::string unknownCommand;
        // "%lld files" for 0, 1, 2 and -1.
        std::vector<std::string> files;
    };
    const Case cases[] = {
        { AppLanguage::german, "Befehle:", "Unbekannter Befehl frob.",
            { "0 Dateien", "1 Datei", "2 Dateien", "-1 Datei" } },
        // One form for every count.
        { AppLanguage::japanese, "コマンド:", "不明なコマンド frob です。",
            { "0 個のファイル", "1 個のファイル", "2 個のファイル", "-1 個のファイル" } },
        // French words 0 like 1.
        { AppLanguage::french, "Commandes\u00a0:", "Commande inconnue frob.",
            { "0 fichier", "1 fichier", "2 fichiers", "-1 fichier" } },
        // English has no catalogue: its keys are plurals, with the singular for one.
        { AppLanguage::english, "Commands:", "Unknown command frob.",
            { "0 files", "1 file", "2 files", "-1 file" } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(base::rawValue(c.language)));
        speakLanguage(c.language, builtCatalogues);
        EXPECT_EQ(localized("Commands:"), c.commands);
        EXPECT_EQ(localizedFormat("Unknown command %@.", { "frob" }), c.unknownCommand);
        std::vector<std::string> files;
        for (std::int64_t count : { 0, 1, 2, -1 }) {
            files.push_back(localizedFormat("%lld files", { count }));
        }
        EXPECT_EQ(files, c.files);
        EXPECT_EQ(localized("A text no catalogue has"), "A text no catalogue has");
        EXPECT_EQ(localizedFormat("Nobody's %@ either", { "text" }), "Nobody's text either");
    }
}

TEST_F(HelperTexts, AMissingOrDamagedCatalogueFallsBackToEnglish)
{
    const fs::path german = HelperCatalogue::url(folder.path(), AppLanguage::german);
    const std::optional<std::string> damaged[] = {
        std::nullopt,
        "",
        "{\"language\": \"de\", \"texts\": {\"Commands:\": \"Befe",
        "[\"Commands:\"]",
        "{\"language\": \"de\", \"texts\": [\"Befehle:\"]}",
        "{\"language\": \"de\", \"texts\": {\"Commands:\": 3, \"%lld files\": [\"%lld Datei\", 2]}}",
        "{\"language\": \"de\", \"texts\": {\"Commands:\": \"\", \"%lld files\": []}}",
        std::string(9 * 1024 * 1024, '['),
    };
    for (const std::optional<std::string>& contents : damaged) {
        SCOPED_TRACE(contents ? contents->substr(0, 60) : "no file");
        std::error_code ignored;
        fs::remove(german, ignored);
        if (contents) {
            writeFile(german, *contents);
        }
        speakLanguage(AppLanguage::german, folder.path());
        EXPECT_EQ(localized("Commands:"), "Commands:");
        EXPECT_EQ(localizedFormat("%lld files", { 2 }), "2 files");
        EXPECT_EQ(localizedFormat("Unknown command %@.", { "frob" }), "Unknown command frob.");
    }
    // An untranslated form of a counted text shows the key, the translated one its text.
    writeFile(german, "{\"texts\": {\"%lld files\": [\"%lld Datei\", \"\"]}}");
    speakLanguage(AppLanguage::german, folder.path());
    EXPECT_EQ(localizedFormat("%lld files", { 1 }), "1 Datei");
    EXPECT_EQ(localizedFormat("%lld files", { 2 }), "2 files");
}

TEST_F(HelperTexts, TheLanguageIsTheSettingsOrElseTheSystems)
{
    const fs::path settings = folder.path() / "Quillarbor" / "settings.json";
    struct Case {
        const char* name;
        std::optional<std::string> contents;
        std::vector<std::string> system;
        AppLanguage expected;
    };
    const Case cases[] = {
        { "the setting wins", "{\"appLanguage\": \"de\"}", { "ja_JP.UTF-8" }, AppLanguage::german },
        { "a language with a region", "{\"appLanguage\": \"pt-BR\"}", {}, AppLanguage::brazilianPortuguese },
        { "system", "{\"appLanguage\": \"system\"}", { "ja_JP.UTF-8" }, AppLanguage::japanese },
        { "unknown value", "{\"appLanguage\": \"xx\"}", { "zh_TW.UTF-8" }, AppLanguage::traditionalChinese },
        { "not a text", "{\"appLanguage\": 5}", { "de_DE" }, AppLanguage::german },
        { "no setting", "{\"captureEnabled\": true}", { "it_IT", "fr_FR" }, AppLanguage::french },
        { "no file", std::nullopt, { "ko_KR.UTF-8" }, AppLanguage::korean },
        { "no file, no system language that matches", std::nullopt, { "C.UTF-8" }, AppLanguage::english },
        { "damaged file", "{\"appLanguage\": \"de\"", { "es_ES" }, AppLanguage::spanish },
        { "not an object", "[\"appLanguage\", \"de\"]", {}, AppLanguage::english },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::error_code ignored;
        fs::remove_all(settings.parent_path(), ignored);
        if (c.contents) {
            writeFile(settings, *c.contents);
        }
        EXPECT_EQ(chosenLanguage(settings, [&] { return c.system; }), c.expected);
        // Only read: a damaged file stays where and as it was, for the application to handle.
        if (c.contents) {
            EXPECT_EQ(readFile(settings), *c.contents);
            EXPECT_EQ(
                std::distance(fs::directory_iterator(settings.parent_path()), fs::directory_iterator()), 1);
        }
    }
}

} // namespace
} // namespace quillarbor::tools
