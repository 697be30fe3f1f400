#include "app/screenshot/workspace/ShotShareFolder.h"
#include "app/screenshot/workspace/ShotSharePicker.h"
#include "app/ui/AppAppearance.h"
#include "platform/x11/PortalFileSharing.h"
#include "tests/support/TemporaryDirectory.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QDBusConnection>
#include <QDir>
#include <QElapsedTimer>
#include <QPainter>
#include <QThread>
#include <QWidget>

#include <cstdlib>
#include <fstream>
#include <sys/stat.h>

namespace quillarbor {
namespace {

namespace fs = std::filesystem;

mode_t permissionsOf(const fs::path& path)
{
    struct stat status { };
    EXPECT_EQ(::lstat(path.c_str(), &status), 0) << path;
    return status.st_mode & 07777;
}

// Shared files go to an owner-only folder, each in a subfolder of its own; what stands in the
// folder's place and is not the user's own real folder is refused, never written through.
TEST(ShotShareFolder, WritesOnlyIntoThePrivateFolder)
{
    struct Case {
        const char* name;
        std::function<void(const fs::path& folder, const fs::path& elsewhere)> before;
        bool writes;
    };
    const Case cases[] = {
        { "a new folder", [](const fs::path&, const fs::path&) {}, true },
        { "a folder others could read is made private",
            [](const fs::path& folder, const fs::path&) {
                fs::create_directory(folder);
                fs::permissions(folder, fs::perms(0755));
            },
            true },
        { "a link to another folder",
            [](const fs::path& folder, const fs::path& elsewhere) {
                fs::create_directory_symlink(elsewhere, folder);
            },
            false },
        { "a file", [](const fs::path& folder, const fs::path&) { testing::writeFile(folder, "x"); }, false },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        testing::TemporaryDirectory parent;
        fs::create_directory(parent / "elsewhere");
        const fs::path path = parent / std::string(ShotShareFolder::folderName);
        c.before(path, parent / "elsewhere");
        ShotShareFolder folder(path);
        base::Result<fs::path> written = folder.write("png bytes", QStringLiteral("Screenshot 1"));
        EXPECT_EQ(written.has_value(), c.writes);
        EXPECT_TRUE(fs::is_empty(parent / "elsewhere")) << "nothing lands behind a link";
        if (!written) {
            continue;
        }
        EXPECT_EQ(permissionsOf(path), 0700u);
        EXPECT_EQ(permissionsOf(written->parent_path()), 0700u);
        EXPECT_EQ(written->parent_path().parent_path(), path);
        EXPECT_EQ(written->filename(), "Screenshot 1.png");
        EXPECT_EQ(testing::readFile(*written), "png bytes");

        base::Result<fs::path> again = folder.write("other bytes", QStringLiteral("Screenshot 1"));
        ASSERT_TRUE(again.has_value());
        EXPECT_NE(again->parent_path(), written->parent_path())
            << "a later share never replaces an earlier one";
        EXPECT_EQ(testing::readFile(*written), "png bytes");

        folder.empty();
        EXPECT_TRUE(fs::is_directory(path));
        EXPECT_TRUE(fs::is_empty(path));
    }
}

TEST(ShotShareFolder, FileNamesComeFromTheTitle)
{
    struct Case {
        QString title;
        QString name;
    };
    const Case cases[] = {
        { QStringLiteral("Screenshot 2026-12-15 at 10.00.00"),
            QStringLiteral("Screenshot 2026-12-15 at 10.00.00.png") },
        { QStringLiteral("../../etc/passwd"), QStringLiteral("-..-etc-passwd.png") },
        { QStringLiteral(".hidden"), QStringLiteral("hidden.png") },
        { QStringLiteral("   "), QStringLiteral("Screenshot.png") },
        { QStringLiteral("a\nb"), QStringLiteral("a b.png") },
        { QString(300, QLatin1Char('x')), QString(100, QLatin1Char('x')) + QStringLiteral(".png") },
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ShotShareFolder::fileNameOf(c.title), c.name) << c.title.toStdString();
    }
}

TEST(ShotShareFolder, EmptyingLeavesWhatALinkPointsAt)
{
    testing::TemporaryDirectory parent;
    fs::create_directory(parent / "elsewhere");
    testing::writeFile(parent / "elsewhere" / "keep.png", "keep");
    fs::create_directory_symlink(parent / "elsewhere", parent / "share");
    ShotShareFolder(parent / "share").empty();
    EXPECT_EQ(testing::readFile(parent / "elsewhere" / "keep.png"), "keep");
}

// Without a desktop portal on the bus, the freedesktop.org utilities get the file: real
// programs on PATH that write down how they were called.
class PortalFileSharingTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        savedPath = std::getenv("PATH") ? std::getenv("PATH") : "";
        for (const char* tool : { "xdg-open", "xdg-email" }) {
            const fs::path script = tools / tool;
            testing::writeFile(script,
                "#!/bin/sh\nprintf '%s\\n' \"$0\" \"$@\" > \"" + (tools / tool).string()
                    + ".called.tmp\"\n/bin/mv \"" + (tools / tool).string() + ".called.tmp\" \""
                    + (tools / tool).string() + ".called\"\n");
            fs::permissions(script, fs::perms(0700));
        }
        setenv("PATH", tools.path().c_str(), 1);
    }
    void TearDown() override { setenv("PATH", savedPath.c_str(), 1); }

    // The utility's arguments once it has run.
    std::vector<std::string> calledWith(const char* tool)
    {
        const fs::path record = tools / (std::string(tool) + ".called");
        QElapsedTimer waited;
        waited.start();
        while (!fs::exists(record) && waited.elapsed() < 20'000) {
            QThread::msleep(10);
        }
        std::vector<std::string> lines;
        std::ifstream in(record);
        for (std::string line; std::getline(in, line);) {
            lines.push_back(line);
        }
        if (!lines.empty()) {
            lines.front() = fs::path(lines.front()).filename().string();
        }
        return lines;
    }

    testing::TemporaryDirectory tools;
    testing::TemporaryDirectory files;
    std::string savedPath;
};

TEST_F(PortalFileSharingTest, WithoutAPortalTheUtilitiesOpenOrMailTheFile)
{
    testing::writeFile(files / "Shot.png", "png");
    // A bus that is not connected: no portal can answer.
    platform::PortalFileSharing sharing(QDBusConnection(QStringLiteral("quillarbor-no-bus")));
    struct Case {
        const char* tool;
        std::function<void(platform::FileSharing::Done)> ask;
        std::vector<std::string> arguments;
    };
    const std::string file = (files / "Shot.png").string();
    const Case cases[] = {
        { "xdg-open", [&](platform::FileSharing::Done done) { sharing.openWith(files / "Shot.png", done); },
            { "xdg-open", file } },
        { "xdg-email",
            [&](platform::FileSharing::Done done) { sharing.composeEmail(files / "Shot.png", done); },
            { "xdg-email", "--attach", file } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.tool);
        std::optional<bool> handedOver;
        c.ask([&handedOver](bool result, const std::string&) { handedOver = result; });
        EXPECT_EQ(handedOver, true);
        EXPECT_EQ(calledWith(c.tool), c.arguments);
    }

    std::optional<bool> missing;
    sharing.openWith(files / "absent.png", [&missing](bool result, const std::string&) { missing = result; });
    EXPECT_EQ(missing, false) << "a file that is not there is not handed over";
    setenv("PATH", "/nonexistent", 1);
    std::string problem;
    sharing.composeEmail(files / "Shot.png", [&](bool result, const std::string& why) {
        missing = result;
        problem = why;
    });
    EXPECT_EQ(missing, false);
    EXPECT_FALSE(problem.empty());
}

struct RecordingFileSharing final : platform::FileSharing {
    void openWith(const fs::path& file, Done done) override
    {
        calls.push_back("open with " + file.filename().string());
        done(answer, "no application");
    }
    void composeEmail(const fs::path& attachment, Done done) override
    {
        calls.push_back("email " + attachment.filename().string());
        done(answer, "no mail program");
    }
    std::vector<std::string> calls;
    bool answer = true;
};

// The picker's three entries each do their one thing with the shared file, and it opens at
// the editor's bottom right; pictures light and dark.
TEST(ShotSharePicker, EntriesHandTheFileOnAndOpenNearTheBottomRight)
{
    testing::TemporaryDirectory folder;
    RecordingFileSharing sharing;
    std::vector<std::string> revealed;
    std::vector<QString> failures;
    ShotSharePicker::Services services { &sharing,
        [&revealed](const std::vector<std::string>& paths) { revealed = paths; },
        [&failures](const QString& problem) { failures.push_back(problem); } };

    QWidget editor;
    editor.resize(640, 420);
    editor.show();
    EXPECT_EQ(ShotSharePicker::anchor(editor), QPoint(540, 370));

    const fs::path file = folder / "Shot.png";
    ShotSharePicker picker(file, services, &editor);
    std::vector<QString> texts;
    std::vector<QAction*> entries;
    for (QAction* action : picker.actions()) {
        if (!action->isSeparator()) {
            texts.push_back(action->text());
            entries.push_back(action);
        }
    }
    ASSERT_EQ(texts,
        (std::vector<QString> { QStringLiteral("Open With…"), QStringLiteral("Send by Email…"),
            QStringLiteral("Show in File Manager") }));
    entries[0]->trigger();
    entries[1]->trigger();
    entries[2]->trigger();
    EXPECT_EQ(sharing.calls, (std::vector<std::string> { "open with Shot.png", "email Shot.png" }));
    EXPECT_EQ(revealed, (std::vector<std::string> { file.string() }));
    EXPECT_TRUE(failures.empty());
    sharing.answer = false;
    entries[1]->trigger();
    ASSERT_EQ(failures.size(), 1u);
    EXPECT_TRUE(failures.front().contains(QStringLiteral("no mail program")));

    const QString pictures = QStringLiteral(QUILLARBOR_SCREENSHOT_FOLDER);
    QDir().mkpath(pictures);
    for (const char* appearance : { "light", "dark" }) {
        applyAppAppearance(appearance);
        ShotSharePicker* shown = ShotSharePicker::popUp(file, services, editor);
        QApplication::processEvents();
        EXPECT_NEAR(shown->pos().x(), editor.mapToGlobal(QPoint(540, 370)).x(), 1);
        EXPECT_TRUE(shown->grab().save(
            pictures + QStringLiteral("/share-menu-%1.png").arg(QLatin1String(appearance))));
        shown->close();
        QApplication::processEvents();
    }
    applyAppAppearance("system");
}

// The whole way: the rendered image becomes a PNG in the share folder off the main thread,
// and the picker opens over the editor for it.
TEST(ShotSharePicker, SharingWritesThePngAndOpensThePicker)
{
    testing::TemporaryDirectory parent;
    RecordingFileSharing sharing;
    QWidget editor;
    editor.resize(500, 300);
    editor.show();
    QImage bitmap(40, 30, QImage::Format_RGBA8888_Premultiplied);
    bitmap.fill(QColor(20, 120, 220));
    std::optional<std::expected<fs::path, QString>> shared;
    shareScreenshot(bitmap, QStringLiteral("Shot"), editor, ShotShareFolder(parent / "Quillarbor-Share"),
        { &sharing, {}, {} },
        [&shared](std::expected<fs::path, QString> result) { shared = std::move(result); });
    QElapsedTimer waited;
    waited.start();
    while (!shared && waited.elapsed() < 20'000) {
        QApplication::processEvents(QEventLoop::AllEvents, 10);
    }
    ASSERT_TRUE(shared.has_value());
    ASSERT_TRUE(shared->has_value()) << shared->error().toStdString();
    const QImage written(QString::fromStdString((*shared)->string()));
    EXPECT_EQ(written.size(), QSize(40, 30));
    EXPECT_EQ(written.pixelColor(5, 5), QColor(20, 120, 220));
    ShotSharePicker* picker = editor.findChild<ShotSharePicker*>();
    ASSERT_NE(picker, nullptr);
    EXPECT_EQ(picker->file(), **shared);
    picker->close();
}

} // namespace
} // namespace quillarbor
