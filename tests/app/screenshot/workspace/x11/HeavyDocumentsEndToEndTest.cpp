#include "platform/x11/X11WindowList.h"
#include "tests/support/AgentStatusPoller.h"
#include "tests/support/BackgroundProgram.h"
#include "tests/support/CaptureDesktop.h"
#include "tests/support/DesktopApplication.h"
#include "tests/support/TemporaryDirectory.h"

#include <QImage>
#include <QProcess>

#include <gtest/gtest.h>

#include <sys/resource.h>
#include <sys/wait.h>

#include <spawn.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <functional>
#include <iostream>
#include <optional>
#include <set>
#include <string>

extern char** environ;

namespace quillarbor {
namespace {

using platform::capturetest::DesktopApplication;
using platform::capturetest::waitFor;
using platform::capturetest::xdotool;
using Clock = std::chrono::steady_clock;

constexpr std::string_view heavyCredential = "heavy-documents-credential";

#if defined(__SANITIZE_ADDRESS__)
constexpr bool limitsAddressSpace = false;
#else
constexpr bool limitsAddressSpace = true;
#endif

std::int64_t mebibytes(std::int64_t kibibytes)
{
    return kibibytes / 1024;
}

std::chrono::milliseconds since(Clock::time_point start)
{
    return std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - start);
}

// The generator script writes the heavy file; none is kept in the repository.
bool makeHeavyFile(const char* kind, const std::filesystem::path& destination)
{
    QProcess script;
    script.start(QStringLiteral("python3"),
        { QStringLiteral(QUILLARBOR_HEAVY_FILES_SCRIPT), QString::fromLatin1(kind),
            QString::fromStdString(destination.string()) });
    return script.waitForFinished(60000) && script.exitStatus() == QProcess::NormalExit
        && script.exitCode() == 0;
}

using HeavyWindow = platform::capturetest::OnScreenWindow;
using platform::capturetest::windowsOfProcess;

// What one heavy file cost the application, for the output and the checks.
struct Figures {
    std::chrono::milliseconds window { -1 };
    std::chrono::milliseconds longestWait { 0 };
    std::int64_t idleMiB = 0;
    std::int64_t peakMiB = 0;
    std::int64_t settledMiB = 0;
};

std::ostream& operator<<(std::ostream& out, const Figures& figures)
{
    return out << "editor window after " << figures.window.count() << " ms, longest status wait "
               << figures.longestWait.count() << " ms, resident " << figures.idleMiB << " MiB idle, "
               << figures.peakMiB << " MiB at the peak, " << figures.settledMiB << " MiB settled";
}

// The application as a user starts it, with a paired agent asking "status" every 20 ms while a
// heavy file opens with `quillarbor FILE`: how long the agent waited at most tells how long
// the main thread was held.
class HeavyDocumentsEndToEndTest : public ::testing::TestWithParam<const char*> {
protected:
    const char* appearance() const { return GetParam(); }

    void SetUp() override
    {
        if (auto reason = platform::capturetest::desktopSkipReason()) {
            GTEST_SKIP() << *reason;
        }
        const std::filesystem::path config = folder.path() / "config" / "Quillarbor";
        std::filesystem::create_directories(config);
        std::ofstream(config / "settings.json") << "{\"appAppearance\": \"" << appearance() << "\"}";
        ASSERT_TRUE(app.start(QStringLiteral(QUILLARBOR_APPLICATION_PATH), folder.path()))
            << app.output().toStdString();
        testing::pairAgent(support(), heavyCredential);
        poller.emplace(support() / "Runtime/quillarbor.sock", std::string(heavyCredential));
        ASSERT_TRUE(waitFor([&] { return poller->answered() >= 10; }, 10000))
            << "the paired agent is answered; " << poller->unanswered() << " requests were not";
    }

    void TearDown() override
    {
        poller.reset();
        app.stop();
    }

    std::filesystem::path support() const { return folder.path() / "Support"; }

    std::int64_t residentMiB(std::string_view field) const
    {
        return mebibytes(testing::processStatusKibibytes(app.processID(), field));
    }

    std::set<std::uint32_t> shownWindows() const
    {
        std::set<std::uint32_t> numbers;
        for (const HeavyWindow& window : windowsOfProcess(app.processID())) {
            numbers.insert(window.number);
        }
        return numbers;
    }

    std::optional<HeavyWindow> newWindow(const std::set<std::uint32_t>& before, int minimumWidth, int timeout)
    {
        std::optional<HeavyWindow> found;
        waitFor(
            [&] {
                for (const HeavyWindow& window : windowsOfProcess(app.processID())) {
                    if (!before.contains(window.number) && window.frame.width() >= minimumWidth
                        && (!found || window.frame.width() > found->frame.width())) {
                        found = window;
                    }
                }
                return found.has_value();
            },
            timeout);
        return found;
    }

    // Opens the file as `quillarbor FILE`; the editor window once it shows. The figures run
    // from the command.
    // `meanwhile` runs once the command has handed the file over, before the editor is
    // looked for, with the windows shown before.
    std::optional<HeavyWindow> open(const std::filesystem::path& file, Figures& figures,
        const std::function<void(const std::set<std::uint32_t>&)>& meanwhile = {})
    {
        figures.idleMiB = residentMiB("VmRSS");
        // The peak from here on: the kernel sets it back to the resident set.
        std::ofstream("/proc/" + std::to_string(app.processID()) + "/clear_refs") << "5";
        started = Clock::now();
        const std::set<std::uint32_t> before = shownWindows();
        EXPECT_EQ(app.runAgain({ QString::fromStdString(file.string()) }), 0);
        if (meanwhile) {
            meanwhile(before);
        }
        std::optional<HeavyWindow> editor = newWindow(before, 600, 30000);
        if (editor) {
            figures.window = since(started);
        }
        return editor;
    }

    void settle(Figures& figures, std::chrono::milliseconds quiet)
    {
        waitFor([] { return false; }, static_cast<int>(quiet.count()));
        figures.longestWait = poller->longestGapSince(started);
        figures.peakMiB = residentMiB("VmHWM");
        figures.settledMiB = residentMiB("VmRSS");
    }

    // Waits until the middle of the editor's canvas shows something besides its empty
    // backdrop: the document's first render has arrived. How long after the command, when it did.
    std::optional<std::chrono::milliseconds> drawn(const QRect& editor, int timeout)
    {
        const QRect middle(editor.center() - QPoint(150, 150), QSize(300, 300));
        const QImage empty = platform::capturetest::screenArea(middle);
        const QRgb backdrop = empty.pixel(empty.width() / 2, empty.height() / 2);
        // A look every tenth of a second: each one is a connection and a read from the X
        // server the application paints through, which would share in the waits measured.
        Clock::time_point lastLook = Clock::now();
        const bool arrived = waitFor(
            [&] {
                if (Clock::now() - lastLook < std::chrono::milliseconds(100)) {
                    return false;
                }
                lastLook = Clock::now();
                const QImage now = platform::capturetest::screenArea(middle);
                for (int y = 0; y < now.height(); y += 5) {
                    for (int x = 0; x < now.width(); x += 5) {
                        if (now.pixel(x, y) != backdrop) {
                            return true;
                        }
                    }
                }
                return false;
            },
            timeout);
        return arrived ? std::optional(since(started)) : std::nullopt;
    }

    QImage picture(const QRect& area, const QString& name)
    {
        const QString file = QStringLiteral(QUILLARBOR_SCREENSHOT_FOLDER "/workspace/heavy-") + name
            + QStringLiteral("-") + QString::fromLatin1(appearance()) + QStringLiteral(".png");
        platform::capturetest::saveScreenAreaNow(area, file);
        return QImage(file);
    }

    quillarbor::testing::TemporaryDirectory folder;
    DesktopApplication app;
    std::optional<testing::AgentStatusPoller> poller;
    Clock::time_point started;
};

// A project of 10,000 notes of a paragraph each (15 MB): the editor shows at once and says it
// is preparing the image; the notes are laid out and drawn off the main thread, then shown.
// Drawing them all takes tens of seconds: the light run waits for the picture and the paints
// that show it, the dark one only looks at the first seconds, where opening and laying out
// happen.
TEST_P(HeavyDocumentsEndToEndTest, TenThousandNotesOpenWithoutHoldingTheApplication)
{
    const std::filesystem::path project = folder.path() / "notes.quillarborshot";
    ASSERT_TRUE(makeHeavyFile("texts", project));
    Figures figures;
    std::optional<HeavyWindow> editor = open(project, figures);
    ASSERT_TRUE(editor) << "no editor opened" << app.output().toStdString();
    waitFor([] { return false; }, 1000);
    picture(editor->frame, QStringLiteral("notes-opening"));
    // The render takes 20 s on two quiet processors, a minute on two shared with four busy
    // programs and over 90 s on fifteen shared with builds and busy loops; it never ended while
    // our background jobs held the threads its fills wait for. What the machine's load does to
    // it cannot be told from its processor count, so one bound for all, within CTest's limit.
    const bool whole = std::string_view(appearance()) == "light";
    const std::optional<std::chrono::milliseconds> shown
        = whole ? drawn(editor->frame, 200000) : std::optional<std::chrono::milliseconds>();
    EXPECT_TRUE(shown || !whole) << "the notes never showed";
    settle(figures, std::chrono::seconds(whole ? 2 : 5));
    if (whole) {
        picture(editor->frame, QStringLiteral("notes-shown"));
    }
    std::cout << "[ figures ] 10,000 notes (" << std::filesystem::file_size(project / "document.json")
              << " bytes): " << figures << ", drawn after " << (shown ? shown->count() : -1) << " ms\n";

    EXPECT_EQ(poller->unanswered(), 0u) << "every status request gets its answer";
    // A frozen application left the agent waiting for many seconds. The longest turns are the
    // editor window's first paint and the paints after the render: 70 to 90 ms on a quiet
    // machine, up to 210 ms on two processors shared with four busy programs.
    EXPECT_LT(figures.longestWait, std::chrono::seconds(1));
    // The canvas's two 474 MiB layers (the base below the newest notes and the content) and the
    // notes' layouts, about 1.3 GB above the idle application settled and up to 1.7 GB for a
    // moment: the drag file's and the history's own renders held two more bitmaps each beside
    // them (2.7 GB and more).
    EXPECT_LT(figures.peakMiB - figures.idleMiB, 2100);
}

// A project of 10,000 blurs over a 12,600 x 12,600 canvas: the editor refuses to render it
// with the renderer's message in an alert, and keeps saying why after the alert is closed,
// instead of preparing for ever with gigabytes held.
TEST_P(HeavyDocumentsEndToEndTest, TenThousandFullCanvasBlursAreRefusedWithAMessage)
{
    const std::filesystem::path project = folder.path() / "blurs.quillarborshot";
    ASSERT_TRUE(makeHeavyFile("blurs", project));
    Figures figures;
    const std::set<std::uint32_t> before = shownWindows();
    std::optional<HeavyWindow> editor = open(project, figures);
    ASSERT_TRUE(editor) << "no editor opened" << app.output().toStdString();
    std::set<std::uint32_t> known = before;
    known.insert(editor->number);
    std::optional<HeavyWindow> alert = newWindow(known, 150, 30000);
    ASSERT_TRUE(alert) << "no alert says why the image is not shown";
    picture(editor->frame, QStringLiteral("blurs-alert"));
    ASSERT_EQ(xdotool({ QStringLiteral("key"), QStringLiteral("Return") }), 0);
    ASSERT_TRUE(waitFor([&] { return !shownWindows().contains(alert->number); }, 10000));
    settle(figures, std::chrono::seconds(2));
    picture(editor->frame, QStringLiteral("blurs-refused"));
    std::cout << "[ figures ] 10,000 blurs on 12,600 x 12,600: " << figures << "\n";

    EXPECT_EQ(poller->unanswered(), 0u);
    EXPECT_LT(figures.longestWait, std::chrono::seconds(5));
    // One full-size bitmap of the canvas alone is 606 MiB: none was made.
    EXPECT_LT(figures.peakMiB - figures.idleMiB, 600);
}

// A 158.8-megapixel PNG opened as `quillarbor FILE`: the editor shows soon and renders it.
TEST_P(HeavyDocumentsEndToEndTest, AHugePictureOpensInTheEditor)
{
    const std::filesystem::path file = folder.path() / "huge.png";
    ASSERT_TRUE(makeHeavyFile("png", file));
    Figures figures;
    // Reading, storing and measuring the picture takes seconds: a panel says so meanwhile.
    std::optional<HeavyWindow> progress;
    std::optional<HeavyWindow> editor = open(file, figures, [&](const std::set<std::uint32_t>& before) {
        progress = newWindow(before, 100, 10000);
        if (progress) {
            picture(progress->frame.adjusted(-40, -40, 40, 40), QStringLiteral("picture-progress"));
        }
    });
    ASSERT_TRUE(progress) << "nothing showed while the picture opened";
    ASSERT_TRUE(editor) << "no editor opened" << app.output().toStdString();
    EXPECT_TRUE(waitFor([&] { return !shownWindows().contains(progress->number); }, 5000))
        << "the panel goes once the editor shows";
    picture(editor->frame, QStringLiteral("picture-opening"));
    const std::optional<std::chrono::milliseconds> shown = drawn(editor->frame, 90000);
    EXPECT_TRUE(shown) << "the picture never showed";
    settle(figures, std::chrono::seconds(2));
    picture(editor->frame, QStringLiteral("picture-shown"));
    std::cout << "[ figures ] 12,600 x 12,600 PNG (" << std::filesystem::file_size(file)
              << " bytes): " << figures << ", drawn after " << (shown ? shown->count() : -1) << " ms\n";

    EXPECT_EQ(poller->unanswered(), 0u);
    EXPECT_LT(figures.longestWait, std::chrono::seconds(5));
    // The picture itself is 606 MiB: its decode becomes the editor's content, and opening it
    // takes less than two copies' worth at its peak (three copies were held at once).
    EXPECT_LT(figures.peakMiB - figures.idleMiB, 2 * 606);
}

INSTANTIATE_TEST_SUITE_P(Appearances, HeavyDocumentsEndToEndTest, ::testing::Values("light", "dark"));

// The WebP helper, started as the export starts it, on the 158.8-megapixel picture: it holds
// the image worker's 2 GiB address-space limit on itself, and a lossy encoding fits in it.
TEST(HeavyPictureWebPTest, TheEncoderHoldsTheWorkersLimitsOnItself)
{
    quillarbor::testing::TemporaryDirectory folder;
    const std::filesystem::path input = folder.path() / "huge.png";
    ASSERT_TRUE(makeHeavyFile("png", input));
    const std::string encoder = QUILLARBOR_HELPERS_DIR "/quillarbor-webp";
    for (const bool lossless : { false, true }) {
        SCOPED_TRACE(lossless ? "lossless" : "lossy");
        const std::string output = (folder.path() / (lossless ? "lossless.webp" : "lossy.webp")).string();
        // The fastest method: the memory is the pictures', the time is not what is measured.
        std::vector<std::string> arguments { encoder, "-quiet", "-m", "0" };
        if (lossless) {
            arguments.insert(arguments.end(), { "-lossless", "-z", "0" });
        }
        arguments.insert(arguments.end(), { input.string(), "-o", output });
        std::vector<char*> argv;
        for (std::string& argument : arguments) {
            argv.push_back(argument.data());
        }
        argv.push_back(nullptr);
        const Clock::time_point start = Clock::now();
        pid_t pid = -1;
        ASSERT_EQ(::posix_spawn(&pid, encoder.c_str(), nullptr, nullptr, argv.data(), environ), 0);
        // Its limits as the kernel holds them, once it has set them.
        std::string limits;
        waitFor(
            [&] {
                std::ifstream file("/proc/" + std::to_string(pid) + "/limits");
                std::string line;
                while (std::getline(file, line)) {
                    if (line.starts_with("Max address space")) {
                        limits = line;
                    }
                }
                return limits.find("2147483648") != std::string::npos
                    || (!limitsAddressSpace && !limits.empty());
            },
            10000);
        int status = 0;
        rusage usage {};
        ASSERT_EQ(::wait4(pid, &status, 0, &usage), pid);
        std::cout << "[ figures ] quillarbor-webp " << (lossless ? "lossless" : "lossy")
                  << " on 12,600 x 12,600: " << since(start).count() << " ms, peak resident "
                  << usage.ru_maxrss / 1024 << " MiB\n";
        // The sanitizer's shadow memory needs terabytes of address space: its builds leave the
        // limit out, as the image worker's do.
        EXPECT_TRUE(limits.find("2147483648") != std::string::npos || !limitsAddressSpace) << limits;
        EXPECT_LT(usage.ru_maxrss / 1024, 2048);
        if (lossless) {
            // Lossless encoding keeps several copies of the pixels: at this size it may need
            // more than the limit, and then it ends with its message, not by a signal.
            EXPECT_TRUE(WIFEXITED(status)) << status;
            continue;
        }
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
        EXPECT_GT(std::filesystem::file_size(output), 0u);
    }
}

} // namespace
} // namespace quillarbor
