#include "platform/x11/X11WindowList.h"
#include "tests/support/AgentStatusPoller.h"
#include "tests/support/BackgroundProgram.h"
#include "tests/support/CaptureDesktop.h"
#include "tests/support/DesktopApplication.h"
#include "tests/support/TemporaryDirectory.h"

#include <QImage>
#include <QProcess>
#include <QProcessEnvironment>

#include <gtest/gtest.h>

#include <signal.h>
#include <sys/stat.h>

#include <chrono>
#include <fstream>
#include <iostream>
#include <optional>
#include <random>
#include <set>
#include <string>

namespace quillarbor {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;
using platform::capturetest::DesktopApplication;
using platform::capturetest::waitFor;
using platform::capturetest::xdotool;

constexpr std::string_view credential = "export-crash-credential";

std::set<std::uint32_t> windowsOf(std::int32_t pid)
{
    std::set<std::uint32_t> found;
    if (const auto windows = platform::X11WindowList().onScreenWindows()) {
        for (const platform::WindowInfo& info : *windows) {
            if (info.ownerPID == pid && info.number) {
                found.insert(*info.number);
            }
        }
    }
    return found;
}

// Whether one of the application's windows that were not there `before` has the keyboard: keys a
// script sends before that reach the window that had it, which a person's keys never outrun.
bool newWindowFocused(std::int32_t pid, const std::set<std::uint32_t>& before)
{
    return waitFor(
        [&] {
            const xcb_window_t focused = platform::capturetest::focusedWindow();
            for (std::uint32_t window : windowsOf(pid)) {
                if (!before.contains(window) && window == focused) {
                    return true;
                }
            }
            return false;
        },
        30000);
}

std::vector<std::string> names(const fs::path& folder)
{
    std::vector<std::string> list;
    std::error_code error;
    for (const auto& entry : fs::directory_iterator(folder, error)) {
        list.push_back(entry.path().filename().string());
    }
    return list;
}

std::string readAll(const fs::path& file)
{
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// What an export leaves once it writes its file: the file staged in a private export folder, or
// a hidden file beside the destination. Empty while there is none.
std::string writeUnderWay(const fs::path& temporary, const fs::path& pictures)
{
    for (const std::string& name : names(temporary)) {
        if (name.starts_with("Quillarbor-Export-")) {
            for (const std::string& file : names(temporary / name)) {
                if (file.starts_with("export-")) {
                    return "staged in the export folder";
                }
            }
        }
    }
    for (const std::string& name : names(pictures)) {
        if (name.starts_with('.')) {
            return "beside the destination";
        }
    }
    return {};
}

// Everything of ours in the temporary folder and beside the destination that outlived the
// run which made it: export folders, files beside the destination, drag copies.
std::vector<std::string> leftovers(const fs::path& temporary, const fs::path& pictures)
{
    std::vector<std::string> found;
    for (const std::string& name : names(temporary)) {
        if (name.starts_with("Quillarbor-Export-")) {
            found.push_back(name);
        } else if (name.starts_with("Quillarbor-Image-Drag-")) {
            // The shared drag folder itself stays, with the lock files of running instances.
            for (const std::string& copy : names(temporary / name)) {
                if (!copy.starts_with(".instance-")) {
                    found.push_back(name + "/" + copy);
                }
            }
        }
    }
    for (const std::string& name : names(pictures)) {
        if (name != "holiday.png") {
            found.push_back(name);
        }
    }
    return found;
}

// The application as a user runs it, its temporary folder on the same file system as the
// pictures folder or on another; killed (-9) while it exports over a picture the user already
// has, then started again. A paired agent asks for its status throughout.
class ExportCrashX11Test : public ::testing::TestWithParam<bool> {
protected:
    void SetUp() override
    {
        if (auto reason = platform::capturetest::desktopSkipReason()) {
            GTEST_SKIP() << *reason;
        }
        if (GetParam()) {
            struct stat here { };
            struct stat shm { };
            std::string made = "/dev/shm/quillarbor-export-crash-XXXXXX";
            if (::stat(folder.path().c_str(), &here) != 0 || ::stat("/dev/shm", &shm) != 0
                || here.st_dev == shm.st_dev || !::mkdtemp(made.data())) {
                GTEST_SKIP() << "no second file system for the temporary folder";
            }
            temporary = made;
        } else {
            temporary = folder / "tmp";
            fs::create_directories(temporary);
        }
        fs::create_directories(pictures);
        QImage earlier(64, 48, QImage::Format_RGB32);
        earlier.fill(QColor(200, 120, 40));
        ASSERT_TRUE(earlier.save(QString::fromStdString((pictures / "holiday.png").string())));
        ::chmod((pictures / "holiday.png").c_str(), 0640);
        earlierBytes = readAll(pictures / "holiday.png");
    }
    void TearDown() override
    {
        if (GetParam() && !temporary.empty()) {
            std::error_code ignored;
            fs::remove_all(temporary, ignored);
        }
    }

    bool launch(DesktopApplication& app)
    {
        testing::pairAgent(folder / "Support", credential);
        return app.start(QStringLiteral(QUILLARBOR_APPLICATION_PATH), folder.path(),
            { { QStringLiteral("TMPDIR"), QString::fromStdString(temporary.string()) } });
    }

    // `quillarbor <file>` as a user types it while the application runs.
    int open(const fs::path& file)
    {
        QProcess process;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("QUILLARBOR_TESTING"), QStringLiteral("1"));
        environment.insert(
            QStringLiteral("QUILLARBOR_APP_SUPPORT"), QString::fromStdString((folder / "Support").string()));
        environment.insert(
            QStringLiteral("XDG_CONFIG_HOME"), QString::fromStdString((folder / "config").string()));
        process.setProcessEnvironment(environment);
        process.start(QStringLiteral(QUILLARBOR_APPLICATION_PATH), { QString::fromStdString(file.string()) });
        if (!process.waitForFinished(30000)) {
            process.kill();
            process.waitForFinished(2000);
            return -1;
        }
        return process.exitCode();
    }

    testing::TemporaryDirectory folder;
    fs::path temporary;
    const fs::path pictures = folder / "Pictures";
    std::string earlierBytes;
};

TEST_P(ExportCrashX11Test, AKillDuringAnExportLeavesNothingOfOursAfterTheNextLaunch)
{
    // 4000 x 3000 of noise: a PNG of some 36 MB, as large as a screenshot of a big display gets.
    const fs::path big = folder / "big.png";
    {
        QImage noise(4000, 3000, QImage::Format_RGB32);
        std::mt19937 random(7);
        for (int y = 0; y < noise.height(); ++y) {
            auto* line = reinterpret_cast<std::uint32_t*>(noise.scanLine(y));
            for (int x = 0; x < noise.width(); ++x) {
                line[x] = 0xff000000u | (random() & 0xffffffu);
            }
        }
        ASSERT_TRUE(noise.save(QString::fromStdString(big.string()), "PNG", 0));
    }

    DesktopApplication first;
    ASSERT_TRUE(launch(first)) << first.output().toStdString();
    const fs::path socket = folder / "Support" / "Runtime" / "quillarbor.sock";
    std::optional<testing::AgentStatusPoller> poller;
    poller.emplace(socket, std::string(credential));
    ASSERT_TRUE(waitFor([&] { return poller->answered() >= 10; }, 20000))
        << "the paired agent is not answered";

    std::set<std::uint32_t> before = windowsOf(first.processID());
    ASSERT_EQ(open(big), 0);
    ASSERT_TRUE(newWindowFocused(first.processID(), before)) << "no editor opened";
    // The editor keeps a copy of its image ready for a drag out.
    waitFor([&] { return !leftovers(temporary, pictures).empty(); }, 20000);

    before = windowsOf(first.processID());
    ASSERT_EQ(xdotool({ QStringLiteral("key"), QStringLiteral("ctrl+s") }), 0);
    ASSERT_TRUE(newWindowFocused(first.processID(), before)) << "no save dialog";
    const fs::path destination = pictures / "holiday.png";
    ASSERT_EQ(xdotool({ QStringLiteral("key"), QStringLiteral("ctrl+a") }), 0);
    // Typed at a person's pace: keys sent a few milliseconds apart to a loaded X server and a
    // dialog completing the path as it is typed can come out as another name, which the
    // dialog then saves under without asking; 25 ms apart still did on two busy cores.
    ASSERT_EQ(xdotool({ QStringLiteral("type"), QStringLiteral("--delay"), QStringLiteral("60"),
                  QString::fromStdString(destination.string()) }),
        0);
    // The dialog's size estimate writes a trial file the same way; the export is told apart by
    // starting once the trial is done.
    const auto trialRuns = [&] {
        for (const std::string& name : names(temporary)) {
            if (name.starts_with("Quillarbor-Export-")) {
                return true;
            }
        }
        return false;
    };
    waitFor(trialRuns, 10000);
    ASSERT_TRUE(waitFor([&] { return !trialRuns(); }, 60000));
    before = windowsOf(first.processID());
    const Clock::time_point exported = Clock::now();
    ASSERT_EQ(xdotool({ QStringLiteral("key"), QStringLiteral("Return") }), 0);
    // The dialog asks before it replaces the user's file; the answer waits for the question to
    // have the keyboard, or it reaches the dialog under it.
    ASSERT_TRUE(newWindowFocused(first.processID(), before)) << "no question before replacing";
    ASSERT_EQ(xdotool({ QStringLiteral("key"), QStringLiteral("alt+y") }), 0);

    std::string phase;
    while ((phase = writeUnderWay(temporary, pictures)).empty() && readAll(destination) == earlierBytes
        && Clock::now() - exported < 120s) {
        std::this_thread::sleep_for(200us);
    }
    const std::int64_t peak = testing::processStatusKibibytes(first.processID(), "VmHWM");
    ::kill(first.processID(), SIGKILL);
    first.process().waitForFinished(10000);
    ASSERT_FALSE(phase.empty()) << "the export ended before it could be cut short";
    const std::chrono::milliseconds exportGap = poller->longestGapSince(exported);
    const std::vector<std::string> left = leftovers(temporary, pictures);
    std::cout << "[ figures ] killed "
              << std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - exported).count()
              << " ms into the export, its file " << phase << "; peak resident " << peak / 1024 << " MiB; "
              << left.size() << " items of ours left\n";
    EXPECT_FALSE(left.empty()) << "the kill left nothing to clear";
    for (const std::string& name : names(pictures)) {
        if (name.starts_with('.')) {
            struct stat info { };
            ASSERT_EQ(::stat((pictures / name).c_str(), &info), 0);
            EXPECT_EQ(info.st_mode & 077, 0u) << name << ": an incomplete file is the user's alone";
        }
    }
    poller.reset();

    DesktopApplication second;
    const Clock::time_point relaunched = Clock::now();
    ASSERT_TRUE(launch(second)) << second.output().toStdString();
    poller.emplace(socket, std::string(credential));
    EXPECT_TRUE(waitFor([&] { return leftovers(temporary, pictures).empty(); }, 20000))
        << "still there: " << [&] {
               std::string all;
               for (const std::string& name : leftovers(temporary, pictures)) {
                   all += name + " ";
               }
               return all;
           }();
    const auto cleared = Clock::now() - relaunched;
    ASSERT_TRUE(waitFor([&] { return poller->answered() >= 25; }, 20000));
    std::cout << "[ figures ] relaunch cleared what was left after "
              << std::chrono::duration_cast<std::chrono::milliseconds>(cleared).count()
              << " ms; longest wait of the agent's status: " << exportGap.count() << " ms during the export, "
              << poller->longestGapSince(relaunched).count() << " ms after the relaunch ("
              << poller->unanswered() << " unanswered); resident "
              << testing::processStatusKibibytes(second.processID(), "VmRSS") / 1024 << " MiB\n";

    EXPECT_EQ(readAll(destination), earlierBytes) << "the user's earlier file changed";
    struct stat info { };
    ASSERT_EQ(::stat(destination.c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0640u);
}

INSTANTIATE_TEST_SUITE_P(TemporaryFolder, ExportCrashX11Test, ::testing::Values(false, true),
    [](const ::testing::TestParamInfo<bool>& info) {
        return info.param ? "OnAnotherFileSystem" : "BesideThePictures";
    });

} // namespace
} // namespace quillarbor
