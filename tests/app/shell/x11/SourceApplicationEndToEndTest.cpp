#include "app/entry/EntryPresentation.h"
#include "tests/support/ApplicationHistory.h"
#include "tests/support/CaptureDesktop.h"
#include "tests/support/DesktopApplication.h"
#include "tests/support/TemporaryDirectory.h"

#include <QProcess>
#include <QWidget>

#include <gtest/gtest.h>

#include <unistd.h>

#include <optional>
#include <string>

namespace quillarbor {
namespace {

using platform::capturetest::DesktopApplication;
using platform::capturetest::waitFor;
using platform::capturetest::xdotool;

// Copies with xclip, which owns the clipboard without a window of its own, and waits until the
// application has recorded them; the newest entry.
std::optional<ClipboardEntry> copiedWithXclip(const std::filesystem::path& folder, const std::string& text)
{
    QProcess xclip;
    xclip.start(QStringLiteral("xclip"), { QStringLiteral("-selection"), QStringLiteral("clipboard") });
    if (!xclip.waitForStarted(5000)) {
        return std::nullopt;
    }
    xclip.write(text.c_str());
    xclip.closeWriteChannel();
    // It goes on in the background holding the selection, as after a user's copy.
    xclip.waitForFinished(5000);
    std::optional<ClipboardEntry> newest;
    waitFor(
        [&] {
            const auto entries = platform::capturetest::applicationHistory(folder);
            for (const ClipboardEntry& entry : entries) {
                if (entryTitle(entry) == text) {
                    newest = entry;
                }
            }
            return newest.has_value();
        },
        30000);
    return newest;
}

// A program without a window of its own (xclip, a script, a clipboard daemon) copies while the
// focus is on some window: the window's application is the best guess for its source, except
// when that window is one of Quillarbor's own, whose copies never reach its history.
TEST(SourceApplicationEndToEndTest, ACopyMadeWhileQuillarborHasTheFocusIsNeverCreditedToIt)
{
    if (auto reason = platform::capturetest::desktopSkipReason()) {
        GTEST_SKIP() << *reason;
    }
    testing::TemporaryDirectory folder;
    DesktopApplication app;
    ASSERT_TRUE(app.start(QStringLiteral(QUILLARBOR_APPLICATION_PATH), folder.path()))
        << app.output().toStdString();

    // Another application's window in front: its application is taken for the source.
    QWidget other;
    other.setWindowTitle(QStringLiteral("Another Application"));
    other.resize(400, 300);
    other.show();
    ASSERT_EQ(xdotool({ QStringLiteral("search"), QStringLiteral("--sync"), QStringLiteral("--name"),
                  QStringLiteral("^Another Application$"), QStringLiteral("windowactivate"),
                  QStringLiteral("--sync") }),
        0);
    std::optional<ClipboardEntry> guessed = copiedWithXclip(folder.path(), "copied over another window");
    ASSERT_TRUE(guessed) << app.output().toStdString();
    ASSERT_TRUE(guessed->sourceApplication);
    EXPECT_EQ((*guessed->sourceApplication).processIdentifier, static_cast<std::int32_t>(::getpid()));

    // Quillarbor's settings window in front: no source rather than Quillarbor.
    ASSERT_EQ(app.runAgain({ QStringLiteral("--settings=general") }), 0);
    ASSERT_TRUE(app.windowFocused(QStringLiteral("General"))) << app.output().toStdString();
    std::optional<ClipboardEntry> recorded = copiedWithXclip(folder.path(), "copied over the settings");
    ASSERT_TRUE(recorded) << app.output().toStdString();
    if (recorded->sourceApplication) {
        EXPECT_NE((*recorded->sourceApplication).processIdentifier, std::optional(app.processID()));
        EXPECT_NE((*recorded->sourceApplication).name, "Quillarbor");
    }
}

} // namespace
} // namespace quillarbor
