// The translation catalogues against the code: the extraction (scripts/update-translations.sh)
// is run into a copy of the committed catalogues, so every text the code looks up shows there,
// untranslated where a catalogue lacks it, and every entry no code uses shows as vanished.

#include "tests/support/TemporaryDirectory.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QXmlStreamReader>

#include <algorithm>
#include <cctype>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace quillarbor {
namespace {

// The placeholders of a text, in order: the lookup's printf-style ones ("%lld", "%d", "%s",
// "%@") and Qt's numbered ones ("%1" to "%99").
std::vector<std::string> placeholders(const QString& text)
{
    static const QRegularExpression pattern(QStringLiteral("%(lld|ld|llu|lu|d|u|s|@|[1-9][0-9]?)"));
    std::vector<std::string> found;
    for (const QRegularExpressionMatch& match : pattern.globalMatch(text)) {
        found.push_back(match.captured().toStdString());
    }
    return found;
}

TEST(TranslationPlaceholderTest, PlaceholdersAreTheLookupsAndQtsAlone)
{
    const std::pair<const char*, std::vector<std::string>> cases[] = {
        { "Copied %lld items", { "%lld" } },
        { "%lld × %lld px", { "%lld", "%lld" } },
        { "%llds", { "%lld" } },
        { "Translation failed (%d): %@", { "%d", "%@" } },
        { "Quillarbor %1 is now available—you have %2.", { "%1", "%2" } },
        { "100%", {} },
        { "100 % sûr", {} },
    };
    for (const auto& [text, expected] : cases) {
        EXPECT_EQ(placeholders(QString::fromUtf8(text)), expected) << text;
    }
}

struct Message {
    QString source;
    QString type;
    bool numerus = false;
    std::vector<QString> texts;
};

std::vector<Message> readCatalogue(const std::filesystem::path& path)
{
    QFile file(QString::fromStdString(path.string()));
    if (!file.open(QIODevice::ReadOnly)) {
        ADD_FAILURE() << "cannot read " << path;
        return {};
    }
    std::vector<Message> messages;
    QXmlStreamReader reader(&file);
    while (!reader.atEnd()) {
        if (reader.readNext() != QXmlStreamReader::StartElement) {
            continue;
        }
        if (reader.name() == QStringLiteral("message")) {
            messages.push_back({});
            messages.back().numerus
                = reader.attributes().value(QStringLiteral("numerus")) == QStringLiteral("yes");
        } else if (reader.name() == QStringLiteral("source") && !messages.empty()) {
            messages.back().source = reader.readElementText();
        } else if (reader.name() == QStringLiteral("translation") && !messages.empty()) {
            messages.back().type = reader.attributes().value(QStringLiteral("type")).toString();
            if (!messages.back().numerus) {
                messages.back().texts.push_back(reader.readElementText());
            }
        } else if (reader.name() == QStringLiteral("numerusform") && !messages.empty()) {
            messages.back().texts.push_back(reader.readElementText());
        }
    }
    EXPECT_FALSE(reader.hasError()) << path << ": " << reader.errorString().toStdString();
    return messages;
}

const char* const languages[] = { "zh-Hans", "zh-Hant", "ja", "de", "fr", "ko", "es", "pt-BR" };

// The catalogues as the extraction leaves them, made once for the suite.
class TranslationCatalogueTest : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        folder_ = new testing::TemporaryDirectory;
        QProcess extraction;
        extraction.setProcessChannelMode(QProcess::MergedChannels);
        extraction.start(QStringLiteral("bash"),
            { QStringLiteral(QUILLARBOR_SOURCE_DIR "/scripts/update-translations.sh"),
                QStringLiteral("--into"), QString::fromStdString(folder_->path().string()) });
        // A bound for a loaded machine, not a wait: the extraction takes about a second.
        const bool finished = extraction.waitForFinished(300'000);
        output_ = new std::string(extraction.readAll().toStdString());
        succeeded_
            = finished && extraction.exitStatus() == QProcess::NormalExit && extraction.exitCode() == 0;
    }
    static void TearDownTestSuite()
    {
        delete folder_;
        delete output_;
    }

    void SetUp() override { ASSERT_TRUE(succeeded_) << "the extraction failed:\n" << *output_; }

    static std::map<std::string, std::vector<Message>> catalogues()
    {
        std::map<std::string, std::vector<Message>> result;
        for (const char* language : languages) {
            result[language]
                = readCatalogue(folder_->path() / (std::string("quillarbor_") + language + ".ts"));
        }
        return result;
    }

    // One line per text with the catalogues it concerns, so a report lists each text once.
    static std::string report(const std::map<std::string, std::set<std::string>>& found)
    {
        std::string text;
        for (const auto& [key, where] : found) {
            text += "  \"" + key + "\" in";
            for (const std::string& language : where) {
                text += " " + language;
            }
            text += "\n";
        }
        return text;
    }

    static inline testing::TemporaryDirectory* folder_ = nullptr;
    static inline std::string* output_ = nullptr;
    static inline bool succeeded_ = false;
};

TEST_F(TranslationCatalogueTest, EveryTextTheCodeUsesIsTranslatedInEveryLanguage)
{
    std::map<std::string, std::set<std::string>> missing;
    std::size_t used = 0;
    for (const auto& [language, messages] : catalogues()) {
        for (const Message& message : messages) {
            if (message.type == QStringLiteral("vanished") || message.type == QStringLiteral("obsolete")) {
                continue;
            }
            ++used;
            const bool empty = message.texts.empty() || std::ranges::any_of(message.texts, &QString::isEmpty);
            if (message.type == QStringLiteral("unfinished") || empty) {
                missing[message.source.toStdString()].insert(language);
            }
        }
    }
    EXPECT_GT(used, 0u) << "the extraction found no texts";
    EXPECT_TRUE(missing.empty()) << missing.size()
                                 << " texts the code uses lack a finished translation (translate them in "
                                    "data/translations with Qt Linguist or any .ts editor):\n"
                                 << report(missing);
}

TEST_F(TranslationCatalogueTest, TranslationsKeepThePlaceholdersOfTheirText)
{
    std::map<std::string, std::set<std::string>> broken;
    for (const auto& [language, messages] : catalogues()) {
        for (const Message& message : messages) {
            std::vector<std::string> wanted = placeholders(message.source);
            for (const QString& text : message.texts) {
                if (text.isEmpty()) {
                    continue;
                }
                std::vector<std::string> given = placeholders(text);
                // Numbered placeholders may move within the sentence; the lookup's own ones are
                // filled in order, so theirs stays.
                auto numbered
                    = [](const std::string& placeholder) { return std::isdigit(placeholder[1]) != 0; };
                std::vector<std::string> wantedNumbered;
                std::vector<std::string> givenNumbered;
                std::ranges::copy_if(wanted, std::back_inserter(wantedNumbered), numbered);
                std::ranges::copy_if(given, std::back_inserter(givenNumbered), numbered);
                std::ranges::sort(wantedNumbered);
                std::ranges::sort(givenNumbered);
                std::erase_if(given, numbered);
                std::vector<std::string> wantedInOrder = wanted;
                std::erase_if(wantedInOrder, numbered);
                if (given != wantedInOrder || givenNumbered != wantedNumbered) {
                    broken[message.source.toStdString() + "\" → \"" + text.toStdString()].insert(language);
                }
            }
        }
    }
    EXPECT_TRUE(broken.empty()) << "translations that drop, add or reorder a placeholder:\n"
                                << report(broken);
}

TEST_F(TranslationCatalogueTest, NoCatalogueHoldsATextTheCodeNoLongerUses)
{
    std::map<std::string, std::set<std::string>> unused;
    for (const auto& [language, messages] : catalogues()) {
        for (const Message& message : messages) {
            if (message.type == QStringLiteral("vanished") || message.type == QStringLiteral("obsolete")) {
                unused[message.source.toStdString()].insert(language);
            }
        }
    }
    EXPECT_TRUE(unused.empty()) << "entries no code uses (scripts/update-translations.sh --no-obsolete drops "
                                   "them):\n"
                                << report(unused);
}

} // namespace
} // namespace quillarbor
