#include "tests/support/ApplicationHistory.h"
#include "tests/support/CaptureDesktop.h"
#include "tests/support/DesktopApplication.h"
#include "tests/support/TemporaryDirectory.h"

#include <QFile>
#include <QProcess>

#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <map>

namespace quillarbor {
namespace {

using platform::capturetest::DesktopApplication;
using platform::capturetest::saveSteadyScreenArea;
using platform::capturetest::waitFor;
using platform::capturetest::xdotool;

int keys(const QStringList& names)
{
    QStringList arguments { QStringLiteral("key"), QStringLiteral("--delay"), QStringLiteral("60") };
    arguments += names;
    return xdotool(arguments);
}

// The program as root sees it: the program itself when the test runs as root; otherwise in a
// user namespace of its own where the user is root, which the web engine refuses alike.
std::optional<QString> programAsRoot(const testing::TemporaryDirectory& folder)
{
    const QString program = QStringLiteral(QUILLARBOR_APPLICATION_PATH);
    if (::geteuid() == 0) {
        return program;
    }
    if (QProcess::execute(QStringLiteral("unshare"), { QStringLiteral("-Ur"), QStringLiteral("true") })
        != 0) {
        return std::nullopt;
    }
    const std::filesystem::path wrapper = folder / "as-root.sh";
    std::ofstream(wrapper) << "#!/bin/sh\nexec unshare -Ur '" << program.toStdString() << "' \"$@\"\n";
    std::filesystem::permissions(wrapper, std::filesystem::perms::owner_all);
    return QString::fromStdString(wrapper.string());
}

// Run as root (or where user namespaces are off), the web engine would end the whole
// application at its first start rather than run without its sandbox. A Markdown entry's
// preview then shows its text plainly under a one-line note, and the application stays.
class PreviewSandboxEndToEndTest : public ::testing::TestWithParam<const char*> {
protected:
    testing::TemporaryDirectory folder;
    DesktopApplication app;
};

TEST_P(PreviewSandboxEndToEndTest, AMarkdownPreviewFallsBackToPlainTextAndTheApplicationStays)
{
    if (auto reason = platform::capturetest::desktopSkipReason()) {
        GTEST_SKIP() << *reason;
    }
    const std::optional<QString> program = programAsRoot(folder);
    if (!program) {
        GTEST_SKIP() << "neither root nor user namespaces to be root in";
    }
    // Exactly as a root user starts it: the sandbox left on.
    ::unsetenv("QTWEBENGINE_DISABLE_SANDBOX");
    const std::filesystem::path config = folder / "config" / "Quillarbor";
    std::filesystem::create_directories(config);
    std::ofstream(config / "settings.json") << "{\"appAppearance\": \"" << GetParam() << "\"}";
    ASSERT_TRUE(app.start(*program, folder.path(),
        { { QStringLiteral("QTWEBENGINE_CHROMIUM_FLAGS"),
            QStringLiteral("--disable-gpu --disable-dev-shm-usage") } }))
        << app.output().toStdString();

    QProcess xclip;
    xclip.start(QStringLiteral("xclip"), { QStringLiteral("-selection"), QStringLiteral("clipboard") });
    ASSERT_TRUE(xclip.waitForStarted(5000));
    xclip.write("# Release notes\n\nThe **preview** renders Markdown:\n\n- `lists`\n- "
                "[links](https://example.com)\n");
    xclip.closeWriteChannel();
    // It goes on in the background holding the selection, as after a user's copy.
    xclip.waitForFinished(5000);
    ASSERT_TRUE(waitFor(
        [&] {
            const auto entries = platform::capturetest::applicationHistory(folder.path());
            return !entries.empty();
        },
        30000))
        << app.output().toStdString();

    // The Quick Panel, and the preview of its first card (Space).
    ASSERT_EQ(keys({ QStringLiteral("super+alt+v") }), 0);
    const std::optional<QRect> panel = app.windowFocused(QStringLiteral("Quick Panel"));
    ASSERT_TRUE(panel) << app.output().toStdString();
    ASSERT_EQ(keys({ QStringLiteral("space") }), 0);
    ASSERT_TRUE(waitFor([&] { return app.window(QStringLiteral("Quick Panel Preview")).has_value(); }, 10000))
        << app.output().toStdString();
    // Long enough for the engine to have started, and ended the process, had it been loaded.
    waitFor([] { return false; }, 3000);
    ASSERT_EQ(app.process().state(), QProcess::Running) << app.output().toStdString();
    EXPECT_TRUE(app.output().contains("documents are previewed as plain text")) << app.output().toStdString();
    EXPECT_FALSE(app.output().contains("preview engine is loaded")) << "the engine is not even loaded";

    const std::optional<QRect> preview = app.window(QStringLiteral("Quick Panel Preview"));
    ASSERT_TRUE(preview);
    EXPECT_TRUE(saveSteadyScreenArea(*preview,
        QStringLiteral(QUILLARBOR_SCREENSHOT_FOLDER) + QStringLiteral("/preview-sandbox/plain-text-")
            + QString::fromLatin1(GetParam()) + QStringLiteral(".png")));

    ASSERT_EQ(keys({ QStringLiteral("Escape") }), 0);
    waitFor([] { return false; }, 500);
    EXPECT_EQ(app.process().state(), QProcess::Running);
}

INSTANTIATE_TEST_SUITE_P(Appearances, PreviewSandboxEndToEndTest, ::testing::Values("light", "dark"));

} // namespace
} // namespace quillarbor
