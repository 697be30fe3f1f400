#include "app/localization/LocalizedContent.h"

#include "app/localization/Localization.h"
#include "base/Settings.h"
#include "tests/support/TemporaryDirectory.h"

#include <fmt/format.h>
#include <gtest/gtest.h>

#include <QProcess>
#include <unicode/locid.h>
#include <unicode/numsys.h>
#include <unicode/plurrule.h>
#include <unicode/reldatefmt.h>
#include <unicode/uchar.h>
#include <unicode/ures.h>
#include <unicode/utf8.h>

#include <array>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <map>
#include <memory>
#include <sstream>
#include <vector>

namespace quillarbor {
namespace {

TEST(AppLanguageTest, SystemLanguageIdentifiersMatchTheSupportedLanguages)
{
    struct Case {
        std::string identifier;
        std::optional<AppLanguage> expected;
    };
    const std::vector<Case> cases {
        { "zh-Hant-TW", AppLanguage::traditionalChinese },
        { "zh-TW", AppLanguage::traditionalChinese },
        { "zh_HK", AppLanguage::traditionalChinese },
        { "zh-MO", AppLanguage::traditionalChinese },
        { "zh-CN", AppLanguage::simplifiedChinese },
        { "zh", AppLanguage::simplifiedChinese },
        { "zh-Hans-HK", AppLanguage::simplifiedChinese },
        { "pt-PT", AppLanguage::brazilianPortuguese },
        { "en-GB", AppLanguage::english },
        { "de_DE.UTF-8", AppLanguage::german },
        { "fr_FR@euro", AppLanguage::french },
        { "KO", AppLanguage::korean },
        { "nb-NO", std::nullopt },
        { "C", std::nullopt },
        { "--", std::nullopt },
        { "", std::nullopt },
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.identifier);
        EXPECT_EQ(matchingLanguage(test.identifier), test.expected);
    }
    EXPECT_EQ(preferredSystemLanguage({ "it-IT", "de-DE" }), AppLanguage::german);
    EXPECT_EQ(preferredSystemLanguage({ "nb-NO", "ja-JP" }), AppLanguage::japanese);
    EXPECT_EQ(preferredSystemLanguage({ "it-IT" }), AppLanguage::english);
    EXPECT_EQ(preferredSystemLanguage({}), AppLanguage::english);
}

TEST(AppLanguageTest, TheSettingChoosesTheLanguageAndAnythingElseMeansSystem)
{
    base::Settings settings;
    auto japaneseSystem = [] { return std::vector<std::string> { "ja_JP.UTF-8" }; };
    EXPECT_EQ(resolvedLanguage(settings, japaneseSystem), AppLanguage::japanese) << "absent";
    ASSERT_TRUE(settings.setText(appLanguageKey, "fr"));
    EXPECT_EQ(selectedLanguage(settings), AppLanguage::french);
    EXPECT_EQ(resolvedLanguage(settings, japaneseSystem), AppLanguage::french);
    ASSERT_TRUE(settings.setText(appLanguageKey, "klingon"));
    EXPECT_EQ(selectedLanguage(settings), AppLanguage::system);
    ASSERT_TRUE(settings.setInteger(appLanguageKey, 3));
    EXPECT_EQ(resolvedLanguage(settings, japaneseSystem), AppLanguage::japanese) << "not a text";
    for (AppLanguage language : allAppLanguages) {
        EXPECT_EQ(appLanguageFromRaw(rawValue(language)), language);
    }
    EXPECT_EQ(displayName(AppLanguage::brazilianPortuguese), "Português (Brasil)");
}

TEST(AppLanguageTest, LookupsFollowTheSettingAndFallBackToTheKey)
{
    base::Settings settings;
    installAppLanguage(settings);
    ASSERT_TRUE(settings.setText(appLanguageKey, "de"));
    EXPECT_EQ(localized("Copied"), "Kopiert");
    EXPECT_EQ(localized("A text nobody translated"), "A text nobody translated");
    EXPECT_EQ(displayName(AppLanguage::system), "System");
    ASSERT_TRUE(settings.setText(appLanguageKey, "zh-Hant"));
    EXPECT_EQ(localized("Copied"), "已複製") << "a change counts from the next lookup";
    EXPECT_EQ(formattedByteCount(0), "零 KB");
    ASSERT_TRUE(settings.setText(appLanguageKey, "en"));
    EXPECT_EQ(localized("Copied"), "Copied");
    EXPECT_EQ(localizedFormat("Copied %lld items", { 3 }), "Copied 3 items");
    EXPECT_EQ(formattedByteCount(0), "Zero KB");
    uninstallAppLanguage();
}

TEST(AppLanguageTest, TextPlaceholdersAndKeyNamesAreFilledAfterTheLookup)
{
    const std::map<std::string, std::string, std::less<>> german {
        { "Version %@ replaces %@.", "%@ ersetzt Version %@." },
        { "Ctrl", "Strg" },
        { "Shift", "Umschalt" },
        { "Return", "Eingabe" },
        // A letter is a key of its own, never a word to translate.
        { "Z", "wrong" },
    };
    const auto lookup = [&german](std::string_view key) {
        const auto found = german.find(key);
        return found == german.end() ? std::string(key) : found->second;
    };
    installLocalizer({ .lookup = lookup, .byteCount = englishByteCount, .countedLookup = nullptr });
    EXPECT_EQ(localizedFormat("Version %@ replaces %@.", { "2.0", "1.9" }), "2.0 ersetzt Version 1.9.");
    EXPECT_EQ(localizedFormat("Saved to %@ as %@", { "%@/a" }), "Saved to %@/a as %@")
        << "a filled text is not filled again, and a placeholder without a text stays";
    EXPECT_EQ(localizedKeyChord({ "Shift", "Ctrl", "Z" }), "Umschalt+Strg+Z");
    EXPECT_EQ(localizedKeyChord({ "Ctrl", "+" }), "Strg++");
    EXPECT_EQ(localizedKeyName("Return"), "Eingabe");
    EXPECT_EQ(localizedKeyName("Z"), "Z");
    EXPECT_EQ(localizedKeyName("F5"), "F5");
    installLocalizer({});
    EXPECT_EQ(localizedKeyChord({ "Shift", "Ctrl", "Z" }), "Shift+Ctrl+Z");
}

// The shipped catalogues, as the application reads them from the build tree's share folder.
TEST(AppLanguageTest, EveryLanguageReadsItsOwnCatalogue)
{
    struct Case {
        AppLanguage language;
        const char* system;
        const char* copied;
        const char* pinToScreen;
    };
    const Case cases[] = {
        { AppLanguage::simplifiedChinese, "跟随系统", "已复制", "固定到屏幕" },
        { AppLanguage::traditionalChinese, "跟隨系統", "已複製", "固定到螢幕" },
        { AppLanguage::japanese, "システム", "コピーしました", "画面に固定" },
        { AppLanguage::german, "System", "Kopiert", "Am Bildschirm anheften" },
        { AppLanguage::french, "Système", "Copié", "Épingler à l’écran" },
        { AppLanguage::korean, "시스템", "복사됨", "화면에 고정" },
        { AppLanguage::spanish, "Sistema", "Copiado", "Fijar en pantalla" },
        { AppLanguage::brazilianPortuguese, "Sistema", "Copiado", "Fixar na tela" },
    };
    base::Settings settings;
    installAppLanguage(settings);
    for (const Case& test : cases) {
        SCOPED_TRACE(std::string(rawValue(test.language)));
        ASSERT_TRUE(settings.setText(appLanguageKey, std::string(rawValue(test.language))));
        EXPECT_EQ(localized("System"), test.system);
        EXPECT_EQ(displayName(AppLanguage::system), test.system);
        EXPECT_EQ(localized("Copied"), test.copied);
        EXPECT_EQ(translate(test.language, "Pin to Screen"), test.pinToScreen);
        EXPECT_EQ(displayName(AppLanguage::german), "Deutsch") << "names stay in their own language";
        EXPECT_EQ(displayName(AppLanguage::simplifiedChinese), "简体中文");
    }
    uninstallAppLanguage();
}

// Asking every language for a few phrases, as the launch does for the image-reference lines,
// gives what translate gives and leaves only the catalogues already in use open: the other
// languages' files are not kept mapped for the rest of the run.
TEST(AppLanguageTest, TextsReadWithoutKeepingLeaveNoCatalogueOpen)
{
    testing::TemporaryDirectory folder;
    std::filesystem::copy(defaultTranslationsFolder(), folder.path());
    useTranslationsFolder(folder.path());
    auto mappedCatalogues = [&] {
        std::ifstream maps("/proc/self/maps");
        std::vector<std::string> mapped;
        for (std::string line; std::getline(maps, line);) {
            if (line.find(folder.path().string()) != std::string::npos) {
                mapped.push_back(line.substr(line.rfind('/') + 1));
            }
        }
        return mapped;
    };
    constexpr std::array<std::string_view, 3> keys { "Pin to Screen", "Copied", "A text no catalogue holds" };
    const std::pair<AppLanguage, std::array<const char*, 2>> cases[] = {
        { AppLanguage::english, { "Pin to Screen", "Copied" } },
        { AppLanguage::system, { "Pin to Screen", "Copied" } },
        { AppLanguage::simplifiedChinese, { "固定到屏幕", "已复制" } },
        { AppLanguage::german, { "Am Bildschirm anheften", "Kopiert" } },
        { AppLanguage::korean, { "화면에 고정", "복사됨" } },
        { AppLanguage::brazilianPortuguese, { "Fixar na tela", "Copiado" } },
    };
    for (const auto& [language, expected] : cases) {
        SCOPED_TRACE(std::string(rawValue(language)));
        const std::vector<std::string> texts = translateWithoutKeeping(language, keys);
        ASSERT_EQ(texts.size(), keys.size());
        EXPECT_EQ(texts[0], expected[0]);
        EXPECT_EQ(texts[1], expected[1]);
        EXPECT_EQ(texts[2], keys[2]) << "a text the catalogue lacks stays English";
        EXPECT_EQ(mappedCatalogues(), std::vector<std::string>());
    }
    // A language in use keeps its catalogue, and the texts come from it.
    EXPECT_EQ(translate(AppLanguage::german, "Copied"), "Kopiert");
    EXPECT_EQ(translateWithoutKeeping(AppLanguage::german, keys)[1], "Kopiert");
    EXPECT_EQ(mappedCatalogues(), std::vector<std::string> { "quillarbor_de.qm" });
    useTranslationsFolder(defaultTranslationsFolder());
}

// Counted texts take the plural form of their count in the language, as Qt's rules for the
// catalogue's language choose it. A catalogue of the test's own, compiled with lrelease as the
// build compiles the shipped ones, so the forms are known whatever the translators write.
TEST(AppLanguageTest, CountsTakeThePluralFormOfTheLanguage)
{
    struct Case {
        AppLanguage language;
        const char* qtLanguage;
        std::vector<const char*> forms;
        // The texts for counts 0, 1, 2 and 5.
        std::array<const char*, 4> expected;
    };
    const Case cases[] = {
        { AppLanguage::german, "de", { "%lld Objekt kopiert", "%lld Objekte kopiert" },
            { "0 Objekte kopiert", "1 Objekt kopiert", "2 Objekte kopiert", "5 Objekte kopiert" } },
        { AppLanguage::french, "fr", { "%lld élément copié", "%lld éléments copiés" },
            { "0 élément copié", "1 élément copié", "2 éléments copiés", "5 éléments copiés" } },
        { AppLanguage::spanish, "es", { "%lld elemento copiado", "%lld elementos copiados" },
            { "0 elementos copiados", "1 elemento copiado", "2 elementos copiados",
                "5 elementos copiados" } },
        { AppLanguage::brazilianPortuguese, "pt_BR", { "%lld item copiado", "%lld itens copiados" },
            { "0 item copiado", "1 item copiado", "2 itens copiados", "5 itens copiados" } },
        { AppLanguage::japanese, "ja", { "%lld 項目をコピーしました" },
            { "0 項目をコピーしました", "1 項目をコピーしました", "2 項目をコピーしました",
                "5 項目をコピーしました" } },
        { AppLanguage::korean, "ko", { "항목 %lld개 복사됨" },
            { "항목 0개 복사됨", "항목 1개 복사됨", "항목 2개 복사됨", "항목 5개 복사됨" } },
        { AppLanguage::simplifiedChinese, "zh_Hans", { "已复制 %lld 项" },
            { "已复制 0 项", "已复制 1 项", "已复制 2 项", "已复制 5 项" } },
        { AppLanguage::traditionalChinese, "zh_Hant", { "已拷貝 %lld 個項目" },
            { "已拷貝 0 個項目", "已拷貝 1 個項目", "已拷貝 2 個項目", "已拷貝 5 個項目" } },
    };
    testing::TemporaryDirectory folder;
    for (const Case& test : cases) {
        std::string forms;
        for (const char* form : test.forms) {
            forms += std::string("<numerusform>") + form + "</numerusform>";
        }
        const std::string name = "quillarbor_" + std::string(rawValue(test.language));
        testing::writeFile(folder / (name + ".ts"),
            std::string(
                "<?xml version=\"1.0\" encoding=\"utf-8\"?><!DOCTYPE TS><TS version=\"2.1\" language=\"")
                + test.qtLanguage
                + "\"><context><name>Quillarbor</name>"
                  "<message numerus=\"yes\"><source>Copied %lld items</source><translation>"
                + forms
                + "</translation></message>"
                  "<message><source>%lld × %lld px</source><translation>%lld × %lld "
                  "Pixel</translation></message>"
                  "<message><source>Copied</source><translation>•</translation></message>"
                  "</context></TS>");
        QProcess lrelease;
        lrelease.start(QStringLiteral(QUILLARBOR_LRELEASE),
            { QStringLiteral("-silent"), QString::fromStdString((folder / (name + ".ts")).string()),
                QStringLiteral("-qm"), QString::fromStdString((folder / (name + ".qm")).string()) });
        ASSERT_TRUE(lrelease.waitForFinished(120'000));
        ASSERT_EQ(lrelease.exitCode(), 0) << lrelease.readAllStandardError().toStdString();
    }

    useTranslationsFolder(folder.path());
    base::Settings settings;
    installAppLanguage(settings);
    for (const Case& test : cases) {
        SCOPED_TRACE(std::string(rawValue(test.language)));
        ASSERT_TRUE(settings.setText(appLanguageKey, std::string(rawValue(test.language))));
        const std::int64_t counts[] = { 0, 1, 2, 5 };
        for (std::size_t i = 0; i < std::size(counts); ++i) {
            EXPECT_EQ(localizedFormat("Copied %lld items", { counts[i] }), test.expected[i]) << counts[i];
        }
        EXPECT_EQ(localizedFormat("%lld × %lld px", { 1, 2 }), "1 × 2 Pixel")
            << "a text without plural forms";
        EXPECT_EQ(localized("Copied"), "•");
        EXPECT_EQ(localizedFormat("Copied %lld items as plain text", { 5 }), "Copied 5 items as plain text")
            << "a text the catalogue lacks stays English";
    }
    // English has no catalogue: its keys are its plural forms, and one takes the singular.
    ASSERT_TRUE(settings.setText(appLanguageKey, std::string(rawValue(AppLanguage::english))));
    const std::pair<std::int64_t, const char*> english[] = { { 0, "Copied 0 items" }, { 1, "Copied 1 item" },
        { 2, "Copied 2 items" }, { -1, "Copied -1 item" } };
    for (const auto& [count, expected] : english) {
        EXPECT_EQ(localizedFormat("Copied %lld items", { count }), expected);
    }
    EXPECT_EQ(localizedFormat("%lld times", { 1 }), "1 time");
    EXPECT_EQ(localizedFormat("%lld times", { 3 }), "3 times");
    uninstallAppLanguage();
    useTranslationsFolder(defaultTranslationsFolder());
}

// The inspector's use count, as the shipped catalogues word it: never the English plural for
// one, and the count in every form.
TEST(AppLanguageTest, AUseCountReadsRightInEveryLanguage)
{
    base::Settings settings;
    installAppLanguage(settings);
    for (AppLanguage language : allAppLanguages) {
        if (language == AppLanguage::system) {
            continue;
        }
        SCOPED_TRACE(std::string(rawValue(language)));
        ASSERT_TRUE(settings.setText(appLanguageKey, std::string(rawValue(language))));
        const std::string once = localizedFormat("%lld times", { 1 });
        EXPECT_NE(once, "1 times");
        EXPECT_NE(once.find('1'), std::string::npos) << once;
        const std::string twice = localizedFormat("%lld times", { 2 });
        EXPECT_NE(twice.find('2'), std::string::npos) << twice;
        if (language != AppLanguage::english) {
            EXPECT_NE(twice, "2 times") << "translated";
        }
    }
    uninstallAppLanguage();
}

TEST(AppLanguageTest, SizesAreFormattedInTheLanguage)
{
    struct Case {
        AppLanguage language;
        std::int64_t bytes;
        std::string expected;
    };
    const std::vector<Case> cases {
        { AppLanguage::english, 1'572'864, "1.5 MiB" },
        { AppLanguage::french, 1'572'864, "1,5 MiB" },
        { AppLanguage::german, 1'572'864, "1,5 MiB" },
        { AppLanguage::english, 3'221'225'472, "3 GiB" },
        { AppLanguage::english, 1'073'741'824, "1 GiB" },
        { AppLanguage::english, 1'073'741'823, "1,024 MiB" },
        { AppLanguage::english, 0, "0 MiB" },
        { AppLanguage::english, -2'097'152, "-2 MiB" },
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.expected);
        EXPECT_EQ(megabytesText(test.language, test.bytes), test.expected);
    }
    EXPECT_EQ(byteCountText(AppLanguage::english, 1'500'000), "1.5 MB");
    EXPECT_EQ(byteCountText(AppLanguage::german, 1'500'000), "1,5 MB");
    EXPECT_EQ(byteCountText(AppLanguage::german, 0), "Null KB");
    EXPECT_EQ(byteCountText(AppLanguage::french, 12), "12 octets");
}

TEST(AppLanguageTest, DatesAreWordedInTheLanguage)
{
    const Date now = std::chrono::system_clock::now();
    const Date earlier = now - std::chrono::hours(3);
    const std::string english = relativeDateText(AppLanguage::english, earlier, now);
    const std::string german = relativeDateText(AppLanguage::german, earlier, now);
    EXPECT_NE(english.find('3'), std::string::npos) << english;
    EXPECT_NE(english.find("ago"), std::string::npos) << english;
    EXPECT_NE(german.find("vor"), std::string::npos) << german;

    const Date christmas = std::chrono::sys_days(std::chrono::year(2026) / 12 / 25) + std::chrono::hours(12);
    EXPECT_NE(dateTimeText(AppLanguage::english, christmas).find("Dec"), std::string::npos)
        << dateTimeText(AppLanguage::english, christmas);
    EXPECT_NE(dateTimeText(AppLanguage::german, christmas).find("25.12.2026"), std::string::npos)
        << dateTimeText(AppLanguage::german, christmas);
    EXPECT_NE(dateTimeText(AppLanguage::japanese, christmas).find("2026"), std::string::npos);
}

// The age wording's table, written from ICU's locale data as the formatter reads it: per
// language, the whole amounts below a thousand that take the plural form "one", and per unit
// and direction the "one" and "other" patterns. A language whose amounts take other forms, or
// whose digits are not 0 to 9, is left out (its ages go to the formatter).
std::string relativeAgeWordsTable()
{
    struct Field {
        const char* key;
        const char* unit;
    };
    // In the table's order of units.
    const Field fields[] = { { "second-short", "UDAT_REL_UNIT_SECOND" },
        { "minute-short", "UDAT_REL_UNIT_MINUTE" }, { "hour-short", "UDAT_REL_UNIT_HOUR" },
        { "day-short", "UDAT_REL_UNIT_DAY" }, { "week-short", "UDAT_REL_UNIT_WEEK" },
        { "month-short", "UDAT_REL_UNIT_MONTH" }, { "year-short", "UDAT_REL_UNIT_YEAR" } };
    auto literal = [](const icu::UnicodeString& text) {
        std::string out = "\"";
        for (int32_t i = 0; i < text.length();) {
            const UChar32 c = text.char32At(i);
            i += U16_LENGTH(c);
            if (c == '"' || c == '\\') {
                out += '\\';
                out += char(c);
            } else if (c >= 0x20 && c < 0x7F) {
                out += char(c);
            } else if (c < 0x80 || u_isUWhiteSpace(c) || u_charType(c) == U_FORMAT_CHAR
                || u_charType(c) == U_SPACE_SEPARATOR) {
                // Spaces that look alike, written so that they can be told apart.
                out += c > 0xFFFF ? fmt::format("\\U{:08X}", c) : fmt::format("\\u{:04X}", c);
            } else {
                icu::UnicodeString one(c);
                one.toUTF8String(out);
            }
        }
        return out + "\"";
    };
    auto pattern = [](const icu::Locale& locale, const char* field, bool future, const char* keyword) {
        UErrorCode status = U_ZERO_ERROR;
        std::unique_ptr<UResourceBundle, decltype(&ures_close)> bundle(
            ures_open(nullptr, locale.getName(), &status), &ures_close);
        std::unique_ptr<UResourceBundle, decltype(&ures_close)> fieldsTable(
            ures_getByKey(bundle.get(), "fields", nullptr, &status), &ures_close);
        std::unique_ptr<UResourceBundle, decltype(&ures_close)> unitTable(
            ures_getByKey(fieldsTable.get(), field, nullptr, &status), &ures_close);
        std::unique_ptr<UResourceBundle, decltype(&ures_close)> relative(
            ures_getByKey(unitTable.get(), "relativeTime", nullptr, &status), &ures_close);
        std::unique_ptr<UResourceBundle, decltype(&ures_close)> direction(
            ures_getByKey(relative.get(), future ? "future" : "past", nullptr, &status), &ures_close);
        int32_t length = 0;
        const UChar* text = ures_getStringByKey(direction.get(), keyword, &length, &status);
        if (U_FAILURE(status) || text == nullptr) {
            return icu::UnicodeString();
        }
        icu::UnicodeString result(text, length);
        // One placeholder and nothing quoted: the formatter reads it as it stands.
        const int32_t placeholder = result.indexOf(u'{');
        if (placeholder < 0 || result.indexOf(u'{', placeholder + 1) >= 0 || result.indexOf(u'\'') >= 0
            || result.compare(placeholder, 3, icu::UnicodeString(u"{0}")) != 0) {
            return icu::UnicodeString();
        }
        return result;
    };
    std::ostringstream out;
    out << "// Written by localization_tests from ICU " << U_ICU_VERSION
        << "'s locale data; do not edit. After an ICU\n"
           "// update, when AgesReadAsTheRelativeDateFormatterWordsThem fails, write it anew:\n"
           "//   QUILLARBOR_UPDATE_AGE_WORDS=1 build/release/tests/app/localization/localization_tests\n"
           "// Included by LocalizedContent.cpp.\n\n"
           "constexpr RelativeAgeWords relativeAgeWords[] = {\n";
    for (AppLanguage language : allAppLanguages) {
        if (language == AppLanguage::system) {
            continue;
        }
        UErrorCode status = U_ZERO_ERROR;
        const icu::Locale locale = icu::Locale::forLanguageTag(std::string(rawValue(language)), status);
        std::unique_ptr<icu::NumberingSystem> numbering(icu::NumberingSystem::createInstance(locale, status));
        std::unique_ptr<icu::PluralRules> plurals(icu::PluralRules::forLocale(locale, status));
        if (U_FAILURE(status) || numbering->isAlgorithmic() || numbering->getDescription() != u"0123456789") {
            continue;
        }
        std::vector<int> ones;
        bool otherForms = false;
        for (int amount = 0; amount < 1000; ++amount) {
            const icu::UnicodeString keyword = plurals->select(amount);
            if (keyword == u"one") {
                ones.push_back(amount);
            } else if (keyword != u"other") {
                otherForms = true;
            }
        }
        if (otherForms || ones.size() > 4) {
            continue;
        }
        out << "    { \"" << rawValue(language) << "\", { ";
        for (std::size_t i = 0; i < 4; ++i) {
            out << (i ? ", " : "") << (i < ones.size() ? ones[i] : -1);
        }
        out << " },\n        {\n";
        for (const Field& field : fields) {
            out << "            // " << field.unit << "\n            { ";
            for (bool future : { false, true }) {
                const icu::UnicodeString one
                    = ones.empty() ? icu::UnicodeString() : pattern(locale, field.key, future, "one");
                const icu::UnicodeString other = pattern(locale, field.key, future, "other");
                out << (future ? ", " : "") << "{ " << (one.isEmpty() ? std::string("nullptr") : literal(one))
                    << ", " << (other.isEmpty() ? std::string("nullptr") : literal(other)) << " }";
            }
            out << " },\n";
        }
        out << "        } },\n";
    }
    out << "};\n";
    return out.str();
}

TEST(AppLanguageTest, TheAgeWordsTableIsWrittenWhenAsked)
{
    if (std::getenv("QUILLARBOR_UPDATE_AGE_WORDS") == nullptr) {
        GTEST_SKIP() << "set QUILLARBOR_UPDATE_AGE_WORDS=1 to write the table anew";
    }
    std::ofstream(QUILLARBOR_AGE_WORDS_FILE) << relativeAgeWordsTable();
}

// Ages are worded without ICU's formatter where the locale data allows: every language, unit
// and direction must read exactly as the formatter words them, the plural forms (one, few,
// other...) and a zero among them, and amounts beyond the quick wording too.
TEST(AppLanguageTest, AgesReadAsTheRelativeDateFormatterWordsThem)
{
    struct Unit {
        double seconds;
        URelativeDateTimeUnit unit;
        int largest; // the largest amount the unit is worded in
    };
    const Unit units[] = { { 1, UDAT_REL_UNIT_SECOND, 59 }, { 60, UDAT_REL_UNIT_MINUTE, 59 },
        { 3'600, UDAT_REL_UNIT_HOUR, 23 }, { 86'400, UDAT_REL_UNIT_DAY, 6 },
        { 604'800, UDAT_REL_UNIT_WEEK, 4 }, { 2'629'800, UDAT_REL_UNIT_MONTH, 11 },
        { 31'557'600, UDAT_REL_UNIT_YEAR, 291 } };
    const Date now = std::chrono::sys_days(std::chrono::year(2026) / 6 / 1);
    for (AppLanguage language : allAppLanguages) {
        if (language == AppLanguage::system) {
            continue;
        }
        UErrorCode status = U_ZERO_ERROR;
        const icu::Locale locale = icu::Locale::forLanguageTag(std::string(rawValue(language)), status);
        icu::RelativeDateTimeFormatter formatter(
            locale, nullptr, UDAT_STYLE_SHORT, UDISPCTX_CAPITALIZATION_NONE, status);
        ASSERT_TRUE(U_SUCCESS(status)) << rawValue(language);
        for (const Unit& unit : units) {
            std::vector<int> amounts;
            // Below one of a unit the age is worded in the smaller unit.
            const int smallest = unit.unit == UDAT_REL_UNIT_SECOND ? 0 : 1;
            for (int amount = smallest; amount <= std::min(unit.largest, 130); ++amount) {
                amounts.push_back(amount);
            }
            if (unit.unit == UDAT_REL_UNIT_YEAR) {
                // As far as a date reaches.
                amounts.insert(amounts.end(), { 201, 250, 291 });
            }
            for (int amount : amounts) {
                for (int sign : { -1, 1 }) {
                    // A little into the unit, as real ages are; a zero keeps its direction.
                    const double seconds = sign * (amount * unit.seconds + unit.seconds * 0.25);
                    // A date in nanoseconds reaches 2262 ahead and 1677 back.
                    const double target
                        = std::chrono::duration<double>(now.time_since_epoch()).count() + seconds;
                    if (target >= std::chrono::duration<double>(Date::max().time_since_epoch()).count()
                        || target <= std::chrono::duration<double>(Date::min().time_since_epoch()).count()) {
                        continue;
                    }
                    const Date date = now
                        + std::chrono::duration_cast<Date::duration>(std::chrono::duration<double>(seconds));
                    icu::UnicodeString expected;
                    formatter.formatNumeric(std::trunc(seconds / unit.seconds), unit.unit, expected, status);
                    std::string expectedText;
                    expected.toUTF8String(expectedText);
                    ASSERT_TRUE(U_SUCCESS(status));
                    ASSERT_EQ(relativeDateText(language, date, now), expectedText)
                        << rawValue(language) << " " << sign * amount << " of unit " << int(unit.unit);
                }
            }
        }
    }
}

} // namespace
} // namespace quillarbor
