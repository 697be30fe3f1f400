#include "app/history/HistoryDatabase.h"
#include "tests/platform/x11/X11TestEnvironment.h"
#include "tests/support/TemporaryDirectory.h"
#include "tests/support/TestImages.h"

#include <QProcess>
#include <QProcessEnvironment>

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <iostream>

namespace quillarbor {
namespace {

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

// An SVG whose entities expand to 10^9 copies of a word.
std::string svgEntityBomb()
{
    std::string svg = "<?xml version=\"1.0\"?>\n<!DOCTYPE svg [\n<!ENTITY e0 \"lol\">\n";
    for (int level = 1; level <= 9; ++level) {
        svg += "<!ENTITY e" + std::to_string(level) + " \"";
        for (int i = 0; i < 10; ++i) {
            svg += "&e" + std::to_string(level - 1) + ";";
        }
        svg += "\">\n";
    }
    svg += "]>\n<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"64\" "
           "height=\"64\"><text>&e9;</text></svg>\n";
    return svg;
}

// 200 blocks, each nested 200 levels deep.
std::string deeplyNestedHtml()
{
    std::string html = "<html><body>";
    for (int block = 0; block < 200; ++block) {
        for (int level = 0; level < 200; ++level) {
            html += "<div><span>";
        }
        html += "deep " + std::to_string(block);
        for (int level = 0; level < 200; ++level) {
            html += "</span></div>";
        }
    }
    return html + "</body></html>";
}

std::vector<ClipboardEntry> recordedEntries(const std::filesystem::path& database)
{
    auto opened = HistoryDatabase::open(database);
    if (!opened) {
        return {};
    }
    auto entries = opened->loadEntries();
    return entries ? std::move(*entries) : std::vector<ClipboardEntry> {};
}

bool holdsText(const ClipboardEntry& entry, std::string_view text)
{
    for (const ClipboardItem& item : entry.items) {
        for (const ClipboardRepresentation& representation : item.representations) {
            if (representation.inlineText.has_value() && representation.inlineText.value() == text) {
                return true;
            }
        }
    }
    return false;
}

bool isFileEntryNaming(const ClipboardEntry& entry, const std::string& fileName)
{
    for (const ClipboardItem& item : entry.items) {
        for (const ClipboardRepresentation& representation : item.representations) {
            if (representation.originalFilename() && *representation.originalFilename() == fileName) {
                return true;
            }
        }
    }
    return false;
}

// The program as the user starts it; a crafted copy is followed by a plain text, whose delay
// until it is in the history file is printed beside that of a text copied on a quiet history.
class HostileCopiesX11Test : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (std::optional<std::string> reason = platform::x11test::displaySkipReason()) {
            GTEST_SKIP() << *reason;
        }
        auto found = platform::x11test::runProgram("which", { "xclip" });
        if (!found || found->exitCode != 0) {
            GTEST_SKIP() << "xclip is not installed";
        }
        QProcessEnvironment variables = QProcessEnvironment::systemEnvironment();
        variables.insert(QStringLiteral("QUILLARBOR_TESTING"), QStringLiteral("1"));
        variables.insert(QStringLiteral("QUILLARBOR_APP_SUPPORT"), QString::fromStdString(base().string()));
        variables.insert(
            QStringLiteral("XDG_CONFIG_HOME"), QString::fromStdString((folder / "config").string()));
        running.setProgram(QStringLiteral(QUILLARBOR_APPLICATION_PATH));
        running.setProcessEnvironment(variables);
        running.setProcessChannelMode(QProcess::MergedChannels);
        running.start();
        ASSERT_TRUE(running.waitForStarted(5000));
        ASSERT_TRUE(platform::x11test::waitUntil(
            [&] { return std::filesystem::exists(base() / "Runtime/instance.sock"); }, 10s))
            << running.readAll().toStdString();
    }

    void TearDown() override
    {
        if (running.state() != QProcess::NotRunning) {
            running.terminate();
            if (!running.waitForFinished(5000)) {
                running.kill();
                running.waitForFinished(2000);
            }
        }
    }

    std::filesystem::path base() const { return folder / "Support"; }
    std::filesystem::path database() const { return base() / "Database/history.sqlite"; }

    bool copy(const std::string& bytes, const std::string& type = "UTF8_STRING")
    {
        auto result
            = platform::x11test::runProgram("xclip", { "-selection", "clipboard", "-t", type, "-i" }, bytes);
        return result && result->exitCode == 0;
    }

    // Copies a text and gives how long it took to reach the history file.
    std::optional<std::chrono::milliseconds> copyTextAndTime(const std::string& text)
    {
        const Clock::time_point copied = Clock::now();
        if (!copy(text)) {
            return std::nullopt;
        }
        const bool recorded = platform::x11test::waitUntil(
            [&] {
                for (const ClipboardEntry& entry : recordedEntries(database())) {
                    if (holdsText(entry, text)) {
                        return true;
                    }
                }
                return false;
            },
            30s);
        if (!recorded) {
            return std::nullopt;
        }
        return std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - copied);
    }

    testing::TemporaryDirectory folder;
    QProcess running;
};

TEST_F(HostileCopiesX11Test, ACraftedCopyNeverHoldsUpTheTextCopiedAfterIt)
{
    struct Case {
        const char* name;
        std::string fileName; // a file named in a file list; empty: the bytes are copied as `type`
        std::string bytes;
        std::string type;
    };
    // 100 MB of drawing operators: well over a minute of rendering without bounds.
    const std::string pdf = testing::pdfWithHugeContent(100u * 1024 * 1024);
    std::cout << "[ figures ] crafted PDF: " << pdf.size() << " bytes\n";
    ASSERT_LT(pdf.size(), 1024u * 1024);
    const std::vector<Case> cases {
        { "crafted PDF", "crafted.pdf", pdf, "text/uri-list" },
        { "SVG entity bomb", "bomb.svg", svgEntityBomb(), "text/uri-list" },
        { "200 x 200 nested HTML", "", deeplyNestedHtml(), "text/html" },
    };

    std::optional<std::chrono::milliseconds> quiet = copyTextAndTime("a text on a quiet history");
    ASSERT_TRUE(quiet);
    std::cout << "[ figures ] text copy on a quiet history recorded after " << quiet->count() << " ms\n";

    int round = 0;
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        std::string bytes = test.bytes;
        if (!test.fileName.empty()) {
            const std::filesystem::path file = folder / test.fileName;
            std::ofstream(file, std::ios::binary) << test.bytes;
            bytes = "file://" + file.string() + "\r\n";
        }
        const std::size_t before = recordedEntries(database()).size();
        ASSERT_TRUE(copy(bytes, test.type));
        // The crafted copy is recorded first, however long reading its file takes.
        const Clock::time_point copied = Clock::now();
        EXPECT_TRUE(
            platform::x11test::waitUntil([&] { return recordedEntries(database()).size() > before; }, 10s));
        std::cout << "[ figures ] " << test.name << " recorded after "
                  << std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - copied).count()
                  << " ms\n";
        if (!test.fileName.empty()) {
            const std::vector<ClipboardEntry> entries = recordedEntries(database());
            EXPECT_TRUE(std::ranges::any_of(entries,
                [&](const ClipboardEntry& entry) { return isFileEntryNaming(entry, test.fileName); }));
        }

        const std::string text = "copied after the " + std::string(test.name) + " " + std::to_string(++round);
        std::optional<std::chrono::milliseconds> delay = copyTextAndTime(text);
        ASSERT_TRUE(delay) << "the text copied after it never reached the history";
        std::cout << "[ figures ] text copied after the " << test.name << " recorded after " << delay->count()
                  << " ms\n";
    }

    // The PDF's reading was cut short and said why; its entry keeps a generic icon.
    EXPECT_TRUE(platform::x11test::waitUntil(
        [&] { return recordedEntries(database()).size() >= 1 + 2 * cases.size(); }, 10s));
    const std::string output = [&] {
        std::string all;
        platform::x11test::waitUntil(
            [&] {
                all += running.readAll().toStdString();
                return all.find("crafted.pdf") != std::string::npos;
            },
            10s);
        return all;
    }();
    EXPECT_NE(output.find("Image of a copied file not read, so its entry keeps a generic icon: crafted.pdf"),
        std::string::npos)
        << output;
    for (const ClipboardEntry& entry : recordedEntries(database())) {
        if (isFileEntryNaming(entry, "crafted.pdf")) {
            for (const ClipboardItem& item : entry.items) {
                for (const ClipboardRepresentation& representation : item.representations) {
                    EXPECT_FALSE(representation.thumbnailPath()) << representation.uti.str();
                }
            }
        }
    }
}

// A sound picture named in a file list is recorded first and gains its facts and thumbnail
// once the worker has read it.
TEST_F(HostileCopiesX11Test, APictureInAFileListGainsItsThumbnailAfterItsEntryIsRecorded)
{
    const std::filesystem::path file = folder / "holiday.png";
    std::ofstream(file, std::ios::binary)
        << testing::encodeImage(testing::patternPixels(1200, 800, 3), testing::TestImageFormat::png);
    ASSERT_TRUE(copy("file://" + file.string() + "\r\n", "text/uri-list"));
    const ClipboardRepresentation* picture = nullptr;
    std::vector<ClipboardEntry> entries;
    EXPECT_TRUE(platform::x11test::waitUntil(
        [&] {
            entries = recordedEntries(database());
            for (const ClipboardEntry& entry : entries) {
                for (const ClipboardItem& item : entry.items) {
                    for (const ClipboardRepresentation& representation : item.representations) {
                        if (representation.originalFilename().value_or("") == "holiday.png"
                            && representation.imageMetadata()) {
                            picture = &representation;
                            return true;
                        }
                    }
                }
            }
            return false;
        },
        15s));
    ASSERT_NE(picture, nullptr);
    EXPECT_EQ(picture->imageMetadata()->pixelWidth, 1200);
    EXPECT_TRUE(picture->imageMetadata()->pixelHash);
    EXPECT_TRUE(picture->imageMetadata()->isOriginalFile);
    ASSERT_TRUE(picture->thumbnailPath());
    EXPECT_TRUE(std::filesystem::is_regular_file(picture->thumbnailPath().value()));
    EXPECT_EQ(entries.size(), 1u) << "the facts are added to the entry, not recorded as another";
}

} // namespace
} // namespace quillarbor
