#include "platform/x11/X11WindowList.h"
#include "tests/support/ApplicationHistory.h"
#include "tests/support/CaptureDesktop.h"
#include "tests/support/DesktopApplication.h"
#include "tests/support/ProcessMemory.h"
#include "tests/support/TemporaryDirectory.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QPainter>
#include <QProcess>
#include <QProcessEnvironment>
#include <QThread>

#include <gtest/gtest.h>

#include <fstream>
#include <iostream>
#include <map>
#include <optional>
#include <set>
#include <utility>

namespace quillarbor {
namespace {

using platform::capturetest::DesktopApplication;
using platform::capturetest::OnScreenWindow;
using platform::capturetest::waitFor;
using platform::capturetest::windowsOfProcess;
using platform::capturetest::xdotool;

int pointerTo(QPoint at)
{
    return xdotool({ QStringLiteral("mousemove"), QString::number(at.x()), QString::number(at.y()) });
}

int pressKey(const char* key)
{
    return xdotool({ QStringLiteral("key"), QString::fromLatin1(key) });
}

// The application as a user starts it, its appearance and settings chosen; later command lines
// hand their files and requests to it as a user's second `quillarbor` does.
class EditorDesktopTest : public ::testing::Test {
protected:
    virtual const char* appearance() const { return "light"; }
    // Settings besides the appearance, as JSON members (`"key": value, …`).
    virtual std::string settings() const { return {}; }

    void SetUp() override
    {
        if (auto reason = platform::capturetest::desktopSkipReason()) {
            GTEST_SKIP() << *reason;
        }
        const std::filesystem::path config = folder.path() / "config" / "Quillarbor";
        std::filesystem::create_directories(config);
        const std::string more = settings();
        std::ofstream(config / "settings.json")
            << "{\"appAppearance\": \"" << appearance() << "\"" << (more.empty() ? "" : ", ") << more << "}";
        ASSERT_TRUE(app.start(QStringLiteral(QUILLARBOR_APPLICATION_PATH), folder.path()))
            << app.output().toStdString();
    }
    void TearDown() override { app.stop(); }

    // `quillarbor` with these arguments in the running application's environment; its status.
    int command(const QStringList& arguments)
    {
        QProcess process;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("QUILLARBOR_TESTING"), QStringLiteral("1"));
        environment.insert(QStringLiteral("QUILLARBOR_APP_SUPPORT"),
            QString::fromStdString((folder.path() / "Support").string()));
        environment.insert(
            QStringLiteral("XDG_CONFIG_HOME"), QString::fromStdString((folder.path() / "config").string()));
        process.setProcessEnvironment(environment);
        process.setProcessChannelMode(QProcess::MergedChannels);
        process.start(QStringLiteral(QUILLARBOR_APPLICATION_PATH), arguments);
        if (!process.waitForFinished(30000)) {
            process.kill();
            process.waitForFinished(2000);
            return -1;
        }
        return process.exitCode();
    }

    std::set<std::uint32_t> shownWindows() const
    {
        std::set<std::uint32_t> numbers;
        for (const OnScreenWindow& window : windowsOfProcess(app.processID())) {
            numbers.insert(window.number);
        }
        return numbers;
    }

    // The largest window of the application that was not among `before`, once one shows.
    std::optional<OnScreenWindow> newWindow(const std::set<std::uint32_t>& before, int minimumWidth) const
    {
        std::optional<OnScreenWindow> found;
        waitFor(
            [&] {
                for (const OnScreenWindow& window : windowsOfProcess(app.processID())) {
                    if (!before.contains(window.number) && window.frame.width() >= minimumWidth
                        && (!found || window.frame.width() > found->frame.width())) {
                        found = window;
                    }
                }
                return found.has_value();
            },
            30000);
        return found;
    }

    static QImage grab(const QRect& area) { return platform::capturetest::screenArea(area); }

    // Waits until `area` no longer shows `shown`: the application, busy on a loaded machine,
    // may not have drawn a click's result by the first look.
    ::testing::AssertionResult changed(const QRect& area, const QImage& shown) const
    {
        if (waitFor([&] { return grab(area) != shown; }, 15000)) {
            return ::testing::AssertionSuccess();
        }
        return ::testing::AssertionFailure() << "the screen did not change";
    }

    // The area once it stopped changing, saved for a look.
    QImage picture(const QRect& area, const QString& name)
    {
        return platform::capturetest::saveStillScreenArea(area,
            QStringLiteral(QUILLARBOR_SCREENSHOT_FOLDER "/workspace/") + name + QStringLiteral("-")
                + QString::fromLatin1(appearance()) + QStringLiteral(".png"));
    }

    // R, then a drag from 150 x 100 above and left of `centre` to as far below and right of it,
    // by way of a point inside: a rectangle drawn as a user draws one.
    ::testing::AssertionResult drawRectangle(QPoint centre)
    {
        const bool drawn = pointerTo(centre) == 0 && pressKey("r") == 0
            && pointerTo(centre - QPoint(150, 100)) == 0
            && xdotool({ QStringLiteral("mousedown"), QStringLiteral("1") }) == 0
            && pointerTo(centre - QPoint(40, 20)) == 0 && pointerTo(centre + QPoint(150, 100)) == 0
            && xdotool({ QStringLiteral("mouseup"), QStringLiteral("1") }) == 0;
        return drawn ? ::testing::AssertionSuccess() : ::testing::AssertionFailure() << "xdotool failed";
    }

    // Opens the editor's image menu (the ellipsis left of Copy and Export in the top bar),
    // walks up from its end `steps` entries and picks that one; the window it opens.
    std::optional<OnScreenWindow> pickFromImageMenu(const QRect& editor, int steps, int minimumWidth)
    {
        const std::set<std::uint32_t> before = shownWindows();
        EXPECT_EQ(pointerTo(moreButton(editor)), 0);
        EXPECT_EQ(xdotool({ QStringLiteral("click"), QStringLiteral("1") }), 0);
        std::optional<OnScreenWindow> menu = newWindow(before, 100);
        if (!menu) {
            return std::nullopt;
        }
        for (int step = 0; step < steps; ++step) {
            EXPECT_EQ(pressKey("Up"), 0);
        }
        EXPECT_EQ(pressKey("Return"), 0);
        EXPECT_TRUE(waitFor([&] { return !shownWindows().contains(menu->number); }, 10000));
        // Counted against the windows before the menu: what the entry opens may already show
        // by the time the menu is seen gone.
        std::set<std::uint32_t> known = before;
        known.insert(menu->number);
        return newWindow(known, minimumWidth);
    }

    // A 900 x 600 green picture opened as `quillarbor shot.png` opens it: its editor window, once
    // a window has the keyboard.
    std::optional<OnScreenWindow> openPicture()
    {
        QImage shot(900, 600, QImage::Format_RGB32);
        shot.fill(QColor(60, 160, 90));
        const std::filesystem::path shotFile = folder.path() / "shot.png";
        if (!shot.save(QString::fromStdString(shotFile.string()))) {
            ADD_FAILURE() << "the picture was not written";
            return std::nullopt;
        }
        const std::set<std::uint32_t> before = shownWindows();
        EXPECT_EQ(command({ QString::fromStdString(shotFile.string()) }), 0);
        std::optional<OnScreenWindow> editor = newWindow(before, 600);
        if (!editor) {
            ADD_FAILURE() << "no editor opened" << app.output().toStdString();
            return std::nullopt;
        }
        EXPECT_TRUE(waitFor([&] { return platform::capturetest::focusedWindow() != XCB_NONE; }, 10000));
        return editor;
    }

    // A white 900 x 600 picture with `words` in large black type, opened as `quillarbor
    // words.png` opens it: its editor, once a window has the keyboard.
    std::optional<OnScreenWindow> openPictureOf(const QString& words)
    {
        QImage page(900, 600, QImage::Format_RGB32);
        page.fill(Qt::white);
        {
            QPainter painter(&page);
            QFont font(QStringLiteral("DejaVu Sans"));
            font.setPixelSize(56);
            painter.setFont(font);
            painter.setPen(Qt::black);
            painter.drawText(QRect(20, 220, 860, 160), Qt::AlignCenter, words);
        }
        const std::filesystem::path file = folder.path() / "words.png";
        if (!page.save(QString::fromStdString(file.string()))) {
            ADD_FAILURE() << "the picture was not written";
            return std::nullopt;
        }
        const std::set<std::uint32_t> before = shownWindows();
        EXPECT_EQ(command({ QString::fromStdString(file.string()) }), 0);
        std::optional<OnScreenWindow> editor = newWindow(before, 600);
        if (!editor) {
            ADD_FAILURE() << "no editor opened" << app.output().toStdString();
            return std::nullopt;
        }
        EXPECT_TRUE(waitFor([&] { return platform::capturetest::focusedWindow() != XCB_NONE; }, 10000));
        return editor;
    }

    // Opens the image menu and picks its entry `downs` rows from the top.
    ::testing::AssertionResult pickFromTopOfImageMenu(const QRect& editor, int downs)
    {
        const std::set<std::uint32_t> before = shownWindows();
        if (pointerTo(moreButton(editor)) != 0
            || xdotool({ QStringLiteral("click"), QStringLiteral("1") }) != 0) {
            return ::testing::AssertionFailure() << "xdotool failed";
        }
        std::optional<OnScreenWindow> menu = newWindow(before, 100);
        if (!menu) {
            return ::testing::AssertionFailure() << "no image menu";
        }
        for (int step = 0; step < downs; ++step) {
            if (pressKey("Down") != 0) {
                return ::testing::AssertionFailure() << "xdotool failed";
            }
        }
        if (pressKey("Return") != 0
            || !waitFor([&] { return !shownWindows().contains(menu->number); }, 10000)) {
            return ::testing::AssertionFailure() << "the menu stayed";
        }
        return ::testing::AssertionSuccess();
    }

    QPoint moreButton(const QRect& editor) const { return { editor.right() - 108, editor.top() + 48 }; }

    // The window manager's title bar above an editor's content.
    static constexpr int titleBar = 20;
    // In the side panel, from its top left corner: the background panel's Solid tab, and the
    // eyedropper of the Solid fill's Color row.
    static constexpr QPoint solidTab { 176, 70 };
    static constexpr QPoint eyedropper { 226, 405 };

    std::vector<std::filesystem::path> documentFiles() const
    {
        std::vector<std::filesystem::path> files;
        std::error_code error;
        for (const auto& file :
            std::filesystem::directory_iterator(folder.path() / "Support" / "Screenshots", error)) {
            if (file.path().extension() == ".json" && file.path().filename() != "presets.json") {
                files.push_back(file.path());
            }
        }
        return files;
    }

    std::vector<ClipboardEntry> historyEntries() const
    {
        return platform::capturetest::applicationHistory(folder.path());
    }

    quillarbor::testing::TemporaryDirectory folder;
    DesktopApplication app;
};

class EditorEndToEndTest : public EditorDesktopTest, public ::testing::WithParamInterface<const char*> {
protected:
    const char* appearance() const override { return GetParam(); }
};

// `quillarbor shot.png` opens the picture in an editor; R and a drag draw a rectangle; a file
// that is no picture is refused with an alert over the editor; the image menu's Share… and
// Print… open over it; `quillarbor --quit` saves the document with the rectangle, and the
// history's image of it is the edited one.
TEST_P(EditorEndToEndTest, AnOpenedPictureIsEditedAndSavedAtQuit)
{
    std::optional<OnScreenWindow> editor = openPicture();
    ASSERT_TRUE(editor);
    picture(editor->frame, QStringLiteral("editor"));

    ASSERT_TRUE(drawRectangle(editor->frame.center()));
    picture(editor->frame, QStringLiteral("editor-rectangle"));

    // A file that only claims to be a picture.
    const std::filesystem::path notes = folder.path() / "notes.png";
    std::ofstream(notes) << "not a picture";
    std::set<std::uint32_t> before = shownWindows();
    ASSERT_EQ(command({ QString::fromStdString(notes.string()) }), 0);
    std::optional<OnScreenWindow> alert = newWindow(before, 150);
    ASSERT_TRUE(alert) << "no alert for a file that is no picture";
    picture(alert->frame.adjusted(-20, -20, 20, 20), QStringLiteral("alert"));
    ASSERT_EQ(pressKey("Return"), 0);
    ASSERT_TRUE(waitFor([&] { return !shownWindows().contains(alert->number); }, 10000));

    // Share… is the fourth entry of the image menu, Print… the third from its end.
    {
        const std::set<std::uint32_t> menuBefore = shownWindows();
        ASSERT_EQ(pointerTo(moreButton(editor->frame)), 0);
        ASSERT_EQ(xdotool({ QStringLiteral("click"), QStringLiteral("1") }), 0);
        std::optional<OnScreenWindow> menu = newWindow(menuBefore, 100);
        ASSERT_TRUE(menu) << "the image menu did not open";
        picture(menu->frame, QStringLiteral("image-menu"));
        for (int step = 0; step < 4; ++step) {
            ASSERT_EQ(pressKey("Down"), 0);
        }
        ASSERT_EQ(pressKey("Return"), 0);
        ASSERT_TRUE(waitFor([&] { return !shownWindows().contains(menu->number); }, 10000));
        std::set<std::uint32_t> known = menuBefore;
        known.insert(menu->number);
        std::optional<OnScreenWindow> share = newWindow(known, 100);
        ASSERT_TRUE(share) << "Share… opened nothing";
        picture(share->frame, QStringLiteral("share-menu"));
        ASSERT_EQ(pressKey("Escape"), 0);
        ASSERT_TRUE(waitFor([&] { return !shownWindows().contains(share->number); }, 10000));
    }
    std::optional<OnScreenWindow> print = pickFromImageMenu(editor->frame, 3, 300);
    ASSERT_TRUE(print) << "Print… opened nothing";
    picture(print->frame, QStringLiteral("print-dialog"));
    ASSERT_EQ(pressKey("Escape"), 0);
    ASSERT_TRUE(waitFor([&] { return !shownWindows().contains(print->number); }, 10000));

    ASSERT_EQ(command({ QStringLiteral("--quit") }), 0);
    ASSERT_TRUE(app.process().waitForFinished(30000)) << "the application did not quit";
    EXPECT_EQ(app.process().exitCode(), 0) << app.output().toStdString();

    const std::vector<std::filesystem::path> documents = documentFiles();
    ASSERT_EQ(documents.size(), 1u) << "one document, the refused file made none";
    QFile file(QString::fromStdString(documents.front().string()));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QJsonObject document = QJsonDocument::fromJson(file.readAll()).object();
    EXPECT_EQ(document.value(QStringLiteral("objects")).toArray().size(), 1) << "the rectangle was saved";
    const qint64 revision = document.value(QStringLiteral("revision")).toInteger();
    EXPECT_GT(revision, 0);

    const std::vector<ClipboardEntry> entries = historyEntries();
    ASSERT_EQ(entries.size(), 1u);
    ASSERT_TRUE(entries[0].screenshot.has_value());
    const ScreenshotRecord& record = *entries[0].screenshot;
    EXPECT_EQ(record.documentID.upperString() + ".json", documents.front().filename().string());
    EXPECT_EQ(record.documentRevision, revision);
    EXPECT_EQ(record.currentRevision, revision) << "the history's image is the edited one";
    ASSERT_TRUE(record.currentImage && record.currentImage->storagePath());
    const QImage current(QString::fromStdString(*record.currentImage->storagePath()));
    ASSERT_FALSE(current.isNull());
    bool drawn = false;
    for (int x = 0; x < current.width() && !drawn; x += 2) {
        const QColor colour = current.pixelColor(x, current.height() / 2);
        drawn = colour.alpha() == 255 && std::abs(colour.green() - 160) > 40;
    }
    EXPECT_TRUE(drawn) << "the rectangle's edge crosses the middle row of the history image";
}

// The edit-recent key, Super+Alt+E, asks for a file while the history holds no image, as
// "Open Image or Project…" does; once two pictures are copied it opens the newer one in an
// editor.
// Recognize Text from the image menu copies the picture's words and says so in the window: its
// toast shows while the text is on the clipboard.
TEST_P(EditorEndToEndTest, RecognizeTextConfirmsInTheWindow)
{
    std::optional<OnScreenWindow> editor = openPictureOf(QStringLiteral("Quillarbor 2026"));
    ASSERT_TRUE(editor);
    ASSERT_EQ(pointerTo(editor->frame.bottomRight() + QPoint(40, 40)), 0);
    const QImage idle = picture(editor->frame, QStringLiteral("recognize-before"));

    // The second entry, below Find Sensitive Text.
    ASSERT_TRUE(pickFromTopOfImageMenu(editor->frame, 2));
    ASSERT_EQ(pointerTo(editor->frame.bottomRight() + QPoint(40, 40)), 0);
    QString copied;
    ASSERT_TRUE(waitFor(
        [&] {
            copied = QString::fromUtf8(
                platform::capturetest::clipboardData(QStringLiteral("text/plain;charset=utf-8")));
            return copied.contains(QStringLiteral("2026"));
        },
        30000))
        << "no text copied: " << copied.toStdString() << app.output().toStdString();
    // The toast: above the footer, in the middle of the area left of the side panel, a row the
    // window did not show before.
    const QRect band(editor->frame.left() + 100, editor->frame.bottom() - 160, 520, 90);
    const QImage quiet = idle.copy(band.translated(-editor->frame.topLeft()));
    QImage toast;
    EXPECT_TRUE(waitFor(
        [&] {
            toast = grab(band);
            int changed = 0;
            for (int y = 0; y < toast.height(); ++y) {
                for (int x = 0; x < toast.width(); ++x) {
                    changed += std::abs(qGray(toast.pixel(x, y)) - qGray(quiet.pixel(x, y))) > 40 ? 1 : 0;
                }
            }
            return changed > 200;
        },
        10000))
        << "nothing in the window says the text was copied";
    platform::capturetest::saveStillScreenArea(editor->frame,
        QStringLiteral(QUILLARBOR_SCREENSHOT_FOLDER "/workspace/recognize-toast-")
            + QString::fromLatin1(appearance()) + QStringLiteral(".png"));
}

// Find Sensitive Text opens its review beside the editor window, so the picture it reviews,
// with its suggestions marked, stays in sight.
TEST_P(EditorEndToEndTest, TheRedactionReviewStandsBesideThePicture)
{
    std::optional<OnScreenWindow> editor = openPictureOf(QStringLiteral("alice@example.com"));
    ASSERT_TRUE(editor);
    const std::set<std::uint32_t> before = shownWindows();
    ASSERT_TRUE(pickFromTopOfImageMenu(editor->frame, 1));
    std::optional<OnScreenWindow> review = newWindow(before, 300);
    ASSERT_TRUE(review) << "no review opened" << app.output().toStdString();
    // Once the window manager has placed it.
    waitFor(
        [&] {
            for (const OnScreenWindow& window : windowsOfProcess(app.processID())) {
                if (window.number == review->number && window.frame == review->frame) {
                    return false;
                }
            }
            return true;
        },
        1000);
    for (const OnScreenWindow& window : windowsOfProcess(app.processID())) {
        if (window.number == review->number) {
            review = window;
        }
    }
    EXPECT_FALSE(review->frame.intersects(editor->frame))
        << "the review covers the editor: " << review->frame.x() << "," << review->frame.y();
    EXPECT_LE(std::abs(review->frame.top() - editor->frame.top()), 40) << "their tops in line";
    picture(
        editor->frame.united(review->frame).adjusted(-20, -20, 20, 20), QStringLiteral("redaction-review"));
    ASSERT_EQ(pressKey("Escape"), 0);
}

TEST_P(EditorEndToEndTest, TheEditRecentImageKeyOpensTheNewestImage)
{
    std::set<std::uint32_t> before = shownWindows();
    ASSERT_EQ(pressKey("super+alt+e"), 0);
    std::optional<OnScreenWindow> dialog = newWindow(before, 300);
    ASSERT_TRUE(dialog) << "the key opened nothing with no image in the history"
                        << app.output().toStdString();
    picture(dialog->frame, QStringLiteral("edit-recent-open-dialog"));
    ASSERT_TRUE(waitFor([&] { return platform::capturetest::focusedWindow() != XCB_NONE; }, 10000));
    ASSERT_EQ(pressKey("Escape"), 0);
    ASSERT_TRUE(waitFor([&] { return !shownWindows().contains(dialog->number); }, 10000));

    const std::vector<std::pair<const char*, QColor>> copies { { "older.png", QColor(210, 50, 40) },
        { "newer.png", QColor(40, 90, 220) } };
    for (std::size_t index = 0; index < copies.size(); ++index) {
        QImage copied(640, 400, QImage::Format_RGB32);
        copied.fill(copies[index].second);
        const std::filesystem::path file = folder.path() / copies[index].first;
        ASSERT_TRUE(copied.save(QString::fromStdString(file.string())));
        ASSERT_EQ(QProcess::execute(QStringLiteral("xclip"),
                      { QStringLiteral("-selection"), QStringLiteral("clipboard"), QStringLiteral("-t"),
                          QStringLiteral("image/png"), QStringLiteral("-i"),
                          QString::fromStdString(file.string()) }),
            0);
        ASSERT_TRUE(waitFor([&] { return historyEntries().size() == index + 1; }, 30000))
            << "the copy was not recorded" << app.output().toStdString();
    }

    before = shownWindows();
    ASSERT_EQ(pressKey("super+alt+e"), 0);
    std::optional<OnScreenWindow> editor = newWindow(before, 600);
    ASSERT_TRUE(editor) << "the key opened no editor" << app.output().toStdString();
    // The window shows at once; its canvas draws the picture once it is decoded.
    int newer = 0;
    int older = 0;
    int sampled = 0;
    const auto count = [&] {
        const QImage shown = picture(editor->frame, QStringLiteral("edit-recent-editor"));
        newer = older = sampled = 0;
        for (int y = 0; y < shown.height(); y += 4) {
            for (int x = 0; x < shown.width(); x += 4) {
                const QColor colour = shown.pixelColor(x, y);
                newer += colour.blue() > 180 && colour.red() < 90 ? 1 : 0;
                older += colour.red() > 180 && colour.blue() < 90 ? 1 : 0;
                ++sampled;
            }
        }
        return older > 0 || newer > sampled / 10;
    };
    waitFor(count, 10000);
    EXPECT_GT(newer, sampled / 10) << "the newer copy is edited";
    EXPECT_EQ(older, 0) << "the older copy is not";
}

// Text typed in place with T and committed with Escape shows on the editor's canvas; Ctrl+S
// opens the export dialog, whose estimated size has arrived two seconds later. Pictures of
// both to be looked at.
TEST_P(EditorEndToEndTest, CommittedTextAndTheExportDialogsEstimate)
{
    std::optional<OnScreenWindow> editor = openPicture();
    ASSERT_TRUE(editor);
    const QImage plain = picture(editor->frame, QStringLiteral("editor-before-text"));
    const QPoint at = editor->frame.center() - QPoint(120, 0);
    ASSERT_EQ(pointerTo(at), 0);
    ASSERT_EQ(pressKey("t"), 0);
    ASSERT_EQ(xdotool({ QStringLiteral("click"), QStringLiteral("1") }), 0);
    ASSERT_EQ(xdotool({ QStringLiteral("type"), QStringLiteral("--delay"), QStringLiteral("40"),
                  QStringLiteral("Check this") }),
        0);
    ASSERT_EQ(pressKey("Escape"), 0);
    // Away from the text, so the pointer's shape is no part of the picture.
    ASSERT_EQ(pointerTo(editor->frame.bottomRight() + QPoint(40, 40)), 0);
    ASSERT_TRUE(changed(editor->frame, plain));
    const QImage committed = picture(editor->frame, QStringLiteral("editor-text"));

    // The text's ink, the annotation colour over the green picture, lies right of the click.
    bool inked = false;
    for (int x = at.x() - editor->frame.left(); x < committed.width() && !inked; ++x) {
        for (int y = at.y() - editor->frame.top() - 10; y < at.y() - editor->frame.top() + 40 && !inked;
             ++y) {
            const QColor now = committed.pixelColor(x, y);
            inked = std::abs(now.red() - plain.pixelColor(x, y).red()) > 100;
        }
    }
    EXPECT_TRUE(inked) << "no text on the canvas";

    const std::set<std::uint32_t> before = shownWindows();
    ASSERT_EQ(pressKey("ctrl+s"), 0);
    std::optional<OnScreenWindow> dialog = newWindow(before, 400);
    ASSERT_TRUE(dialog) << "Ctrl+S opened no dialog";
    // "Calculating…" gives way to a size once the estimate comes back: the picture is taken when
    // the dialog has stopped changing for a while, however long a loaded machine takes.
    QImage last = grab(dialog->frame);
    QElapsedTimer still;
    still.start();
    waitFor(
        [&] {
            const QImage now = grab(dialog->frame);
            if (now != last) {
                last = now;
                still.restart();
            }
            return still.elapsed() >= 800;
        },
        20000);
    picture(dialog->frame, QStringLiteral("export-dialog-estimate"));
    ASSERT_EQ(pressKey("Escape"), 0);
    EXPECT_TRUE(waitFor([&] { return !shownWindows().contains(dialog->number); }, 10000));
}

// A rectangle drawn and left selected shows its colour in the inspector, and a swatch there
// recolours it; the Background button's panel frames the picture with a fill, padding and
// corners, which the history's image of it shows; the framing saved as a named preset and set to
// apply after capture frames the next region capture. Pictures of the inspector, the background
// panel and its presets menu, light and dark.
TEST_P(EditorEndToEndTest, AShapeIsStyledAndTheFramingBecomesAPresetForTheNextCapture)
{
    std::optional<OnScreenWindow> editor = openPicture();
    ASSERT_TRUE(editor);
    const QRect frame = editor->frame;

    ASSERT_TRUE(drawRectangle(frame.center() - QPoint(134, 0)));
    // The side panel, 256 wide, 12 in from the right, under the title bar and the 56-high top bar.
    const QPoint content = frame.topLeft() + QPoint(0, titleBar);
    const QRect panel(
        frame.right() - 12 - 256, content.y() + 56, 256, frame.bottom() - content.y() - 56 - 12);
    QImage shown = picture(panel, QStringLiteral("inspector-rectangle"));

    // The fourth colour swatch, blue, under the Color row.
    ASSERT_EQ(pointerTo(QPoint(panel.left() + 125, panel.top() + 99)), 0);
    ASSERT_EQ(xdotool({ QStringLiteral("click"), QStringLiteral("1") }), 0);
    ASSERT_TRUE(changed(panel, shown));
    shown = picture(panel, QStringLiteral("inspector-rectangle-blue"));

    // The Background button, left of the inspector button at the tool strip's end.
    ASSERT_EQ(pointerTo(content + QPoint(463, 28)), 0);
    ASSERT_EQ(xdotool({ QStringLiteral("click"), QStringLiteral("1") }), 0);
    ASSERT_TRUE(changed(panel, shown));
    shown = picture(panel, QStringLiteral("background-panel"));

    // The first Vibrant gradient frames the picture: the canvas shows the output with its
    // padding and corners.
    const QImage editorBefore = grab(frame);
    ASSERT_EQ(pointerTo(panel.topLeft() + QPoint(42, 384)), 0);
    ASSERT_EQ(xdotool({ QStringLiteral("click"), QStringLiteral("1") }), 0);
    ASSERT_TRUE(changed(frame, editorBefore));
    shown = picture(frame, QStringLiteral("editor-background"));

    // Manage Presets (the ellipsis in the panel's header), Save Preset…, a name and Return.
    const QPoint presetsButton = panel.topLeft() + QPoint(187, 29);
    const auto openPresetsMenu = [&]() -> std::optional<OnScreenWindow> {
        const std::set<std::uint32_t> menuBefore = shownWindows();
        EXPECT_EQ(pointerTo(presetsButton), 0);
        EXPECT_EQ(xdotool({ QStringLiteral("click"), QStringLiteral("1") }), 0);
        return newWindow(menuBefore, 100);
    };
    std::optional<OnScreenWindow> menu = openPresetsMenu();
    ASSERT_TRUE(menu) << "the presets menu did not open";
    picture(menu->frame, QStringLiteral("presets-menu-empty"));
    ASSERT_EQ(pressKey("Down"), 0);
    std::set<std::uint32_t> before = shownWindows();
    ASSERT_EQ(pressKey("Return"), 0);
    ASSERT_TRUE(waitFor([&] { return !shownWindows().contains(menu->number); }, 10000));
    std::optional<OnScreenWindow> prompt = newWindow(before, 150);
    ASSERT_TRUE(prompt) << "Save Preset… asked for no name";
    ASSERT_EQ(xdotool({ QStringLiteral("type"), QStringLiteral("Team <b>Blue</b>") }), 0);
    picture(prompt->frame.adjusted(-20, -20, 20, 20), QStringLiteral("preset-name"));
    ASSERT_EQ(pressKey("Return"), 0);
    ASSERT_TRUE(waitFor([&] { return !shownWindows().contains(prompt->number); }, 10000));
    // A preset is listed once it is written; on a busy machine the write can take longer than
    // the menu takes to open again.
    const std::filesystem::path presetsFile = folder.path() / "Support" / "Screenshots" / "presets.json";
    ASSERT_TRUE(waitFor(
        [&] {
            QFile file(QString::fromStdString(presetsFile.string()));
            return file.open(QIODevice::ReadOnly) && file.readAll().contains("Blue");
        },
        10000))
        << "the preset was not saved";

    // The saved preset is listed under Styles and chosen under Apply After Capture.
    menu = openPresetsMenu();
    ASSERT_TRUE(menu) << "the presets menu did not open again";
    picture(menu->frame, QStringLiteral("presets-menu"));
    for (const char* key : { "Down", "Down", "Down", "Right", "Down", "Return" }) {
        ASSERT_EQ(pressKey(key), 0) << key;
    }
    ASSERT_TRUE(waitFor([&] { return !shownWindows().contains(menu->number); }, 10000));
    const std::filesystem::path settingsFile = folder.path() / "config" / "Quillarbor" / "settings.json";
    const auto autoApplyPreset = [&] {
        QFile file(QString::fromStdString(settingsFile.string()));
        if (!file.open(QIODevice::ReadOnly)) {
            return QString();
        }
        return QJsonDocument::fromJson(file.readAll())
            .object()
            .value(QStringLiteral("screenshot.background.autoApplyPreset"))
            .toString();
    };
    ASSERT_TRUE(waitFor([&] { return !autoApplyPreset().isEmpty(); }, 10000))
        << "no preset is applied after capture";

    // The next region capture is framed as the preset frames.
    ASSERT_EQ(pointerTo({ 100, 100 }), 0);
    ASSERT_EQ(pressKey("super+alt+s"), 0);
    ASSERT_TRUE(app.overlayShown());
    ASSERT_EQ(xdotool({ QStringLiteral("mousedown"), QStringLiteral("1") }), 0);
    ASSERT_EQ(pointerTo({ 300, 250 }), 0);
    ASSERT_EQ(pointerTo({ 500, 400 }), 0);
    ASSERT_EQ(xdotool({ QStringLiteral("mouseup"), QStringLiteral("1") }), 0);
    ASSERT_TRUE(waitFor([&] { return documentFiles().size() == 2; }, 30000)) << app.output().toStdString();

    ASSERT_EQ(command({ QStringLiteral("--quit") }), 0);
    ASSERT_TRUE(app.process().waitForFinished(30000)) << "the application did not quit";

    std::map<QString, QJsonObject> documents;
    for (const std::filesystem::path& path : documentFiles()) {
        QFile file(QString::fromStdString(path.string()));
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        const QJsonObject document = QJsonDocument::fromJson(file.readAll()).object();
        documents[document.value(QStringLiteral("title")).toString()] = document;
    }
    ASSERT_EQ(documents.size(), 2u);
    const QJsonObject& edited = documents.at(QStringLiteral("Image 900 x 600"));
    const QJsonArray objects = edited.value(QStringLiteral("objects")).toArray();
    ASSERT_EQ(objects.size(), 1);
    const QJsonObject colour = objects[0].toObject().value(QStringLiteral("color")).toObject();
    EXPECT_GT(
        colour.value(QStringLiteral("b")).toDouble(), colour.value(QStringLiteral("r")).toDouble() + 0.3)
        << "the swatch made the rectangle blue";
    const QJsonObject framing = edited.value(QStringLiteral("background")).toObject();
    EXPECT_EQ(framing.value(QStringLiteral("kind")).toString(), QStringLiteral("gradient"));
    EXPECT_GT(framing.value(QStringLiteral("padding")).toDouble(), 0);
    EXPECT_GT(framing.value(QStringLiteral("radius")).toDouble(), 0);

    documents.erase(QStringLiteral("Image 900 x 600"));
    const QJsonObject captured = documents.begin()->second.value(QStringLiteral("background")).toObject();
    for (const char* key : { "kind", "color", "secondary", "padding", "radius", "shadow" }) {
        EXPECT_EQ(captured.value(QLatin1String(key)), framing.value(QLatin1String(key))) << key;
    }

    // The history's image of the edited picture is the framed one: larger by the padding, its
    // corner the gradient's or clear, not the picture's green.
    for (const ClipboardEntry& entry : historyEntries()) {
        if (!entry.screenshot || entry.screenshot->title != "Image 900 x 600") {
            continue;
        }
        ASSERT_TRUE(entry.screenshot->currentImage && entry.screenshot->currentImage->storagePath());
        const QImage current(QString::fromStdString(*entry.screenshot->currentImage->storagePath()));
        ASSERT_FALSE(current.isNull());
        const double padding = framing.value(QStringLiteral("padding")).toDouble();
        EXPECT_GE(current.width(), 900 + 2 * padding - 2);
        EXPECT_GE(current.height(), 600 + 2 * padding - 2);
        const QColor corner = current.pixelColor(2, 2);
        EXPECT_FALSE(corner.alpha() == 255 && corner.green() > 140 && corner.red() < 80) << "framed";
        const QColor middle = current.pixelColor(current.width() / 2, current.height() / 2);
        EXPECT_NEAR(middle.green(), 160, 20) << "the picture itself inside the frame";
    }
}

// A text, an arrow and a blur, each left selected, show their own rows in the inspector (Text
// Size and Text Background, Stroke, Blur Strength); the Solid fill's eyedropper shows the
// screen colour loupe over the desktop until Escape. Pictures of each, light and dark.
TEST_P(EditorEndToEndTest, TheInspectorFollowsEachToolAndTheEyedropperShowsItsLoupe)
{
    std::optional<OnScreenWindow> editor = openPicture();
    ASSERT_TRUE(editor);
    const QRect frame = editor->frame;
    const QPoint content = frame.topLeft() + QPoint(0, titleBar);
    const QRect panel(
        frame.right() - 12 - 256, content.y() + 56, 256, frame.bottom() - content.y() - 56 - 12);
    const QPoint centre = frame.center() - QPoint(134, 0);
    QImage shown = grab(panel);

    // T and a click start a text; what is typed goes into it; Escape ends the editing and the
    // select tool's click selects it.
    ASSERT_EQ(pointerTo(centre - QPoint(120, 120)), 0);
    ASSERT_EQ(pressKey("t"), 0);
    ASSERT_EQ(xdotool({ QStringLiteral("click"), QStringLiteral("1") }), 0);
    ASSERT_EQ(xdotool({ QStringLiteral("type"), QStringLiteral("Quillarbor") }), 0);
    ASSERT_EQ(pressKey("Escape"), 0);
    ASSERT_EQ(pressKey("v"), 0);
    ASSERT_EQ(pointerTo(centre - QPoint(100, 112)), 0);
    ASSERT_EQ(xdotool({ QStringLiteral("click"), QStringLiteral("1") }), 0);
    ASSERT_TRUE(changed(panel, shown));
    shown = picture(panel, QStringLiteral("inspector-text"));

    const auto drag = [](const char* key, QPoint from, QPoint to) {
        return pointerTo(from) == 0 && pressKey(key) == 0
            && xdotool({ QStringLiteral("mousedown"), QStringLiteral("1") }) == 0
            && pointerTo((from + to) / 2) == 0 && pointerTo(to) == 0
            && xdotool({ QStringLiteral("mouseup"), QStringLiteral("1") }) == 0;
    };
    ASSERT_TRUE(drag("a", centre + QPoint(-150, 20), centre + QPoint(60, 120)));
    ASSERT_TRUE(changed(panel, shown));
    shown = picture(panel, QStringLiteral("inspector-arrow"));

    ASSERT_TRUE(drag("b", centre + QPoint(40, -100), centre + QPoint(180, -20)));
    ASSERT_TRUE(changed(panel, shown));
    shown = picture(panel, QStringLiteral("inspector-blur"));

    // The Background button, then the Solid tab (the fourth of five in the tab bar).
    ASSERT_EQ(pressKey("Escape"), 0);
    ASSERT_EQ(pointerTo(content + QPoint(463, 28)), 0);
    ASSERT_EQ(xdotool({ QStringLiteral("click"), QStringLiteral("1") }), 0);
    ASSERT_TRUE(changed(panel, shown));
    shown = grab(panel);
    ASSERT_EQ(pointerTo(panel.topLeft() + QPoint(solidTab.x(), solidTab.y())), 0);
    ASSERT_EQ(xdotool({ QStringLiteral("click"), QStringLiteral("1") }), 0);
    ASSERT_TRUE(changed(panel, shown));
    shown = picture(panel, QStringLiteral("background-solid"));

    // The eyedropper beside the Color well: the loupe follows the pointer over the picture. Its
    // windows bypass the window manager, so they are seen on the screen, not in its window list.
    const QRect around(centre + QPoint(-40, 80) - QPoint(160, 160), QSize(320, 320));
    const QImage plain = grab(around);
    ASSERT_EQ(pointerTo(panel.topLeft() + QPoint(eyedropper.x(), eyedropper.y())), 0);
    ASSERT_EQ(xdotool({ QStringLiteral("click"), QStringLiteral("1") }), 0);
    ASSERT_EQ(pointerTo(centre + QPoint(-60, 60)), 0);
    ASSERT_EQ(pointerTo(centre + QPoint(-40, 80)), 0);
    ASSERT_TRUE(changed(around, plain)) << "no loupe showed";
    picture(around, QStringLiteral("loupe"));
    ASSERT_EQ(pressKey("Escape"), 0);
    EXPECT_TRUE(waitFor([&] { return grab(around) == plain; }, 15000)) << "Escape left the loupe";
}

// A picture another program copied (xclip, as a browser's "Copy Image") goes into the editor
// with Ctrl+V beside the picture being edited, and is saved with the document at quit.
TEST_F(EditorDesktopTest, AnImageCopiedElsewherePastesIntoTheEditor)
{
    std::optional<OnScreenWindow> editor = openPicture();
    ASSERT_TRUE(editor);
    const QImage before = picture(editor->frame, QStringLiteral("editor-before-paste"));

    QImage copied(300, 200, QImage::Format_RGB32);
    copied.fill(QColor(210, 40, 50));
    const std::filesystem::path copiedFile = folder.path() / "copied.png";
    ASSERT_TRUE(copied.save(QString::fromStdString(copiedFile.string())));
    ASSERT_EQ(QProcess::execute(QStringLiteral("xclip"),
                  { QStringLiteral("-selection"), QStringLiteral("clipboard"), QStringLiteral("-t"),
                      QStringLiteral("image/png"), QStringLiteral("-i"),
                      QString::fromStdString(copiedFile.string()) }),
        0);
    ASSERT_TRUE(waitFor(
        [] { return !platform::capturetest::clipboardData(QStringLiteral("image/png")).isEmpty(); }, 10000));

    ASSERT_EQ(pressKey("ctrl+v"), 0);
    ASSERT_TRUE(changed(editor->frame, before)) << "Ctrl+V added nothing" << app.output().toStdString();
    picture(editor->frame, QStringLiteral("editor-pasted"));

    ASSERT_EQ(command({ QStringLiteral("--quit") }), 0);
    ASSERT_TRUE(app.process().waitForFinished(30000)) << "the application did not quit";
    const std::vector<std::filesystem::path> documents = documentFiles();
    ASSERT_EQ(documents.size(), 1u);
    QFile file(QString::fromStdString(documents.front().string()));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QJsonArray images
        = QJsonDocument::fromJson(file.readAll()).object().value(QStringLiteral("images")).toArray();
    ASSERT_EQ(images.size(), 2) << "the pasted picture joined the document";
    // [[x, y], [width, height]]
    const QJsonArray size = images[1].toObject().value(QStringLiteral("frame")).toArray().at(1).toArray();
    EXPECT_EQ(size.at(0).toDouble(), 300);
    EXPECT_EQ(size.at(1).toDouble(), 200);
}

// The resident set of the application once it stops moving: a closed editor's last render and
// what it releases after take a moment.
std::int64_t settledResident(std::int32_t pid)
{
    std::int64_t last = quillarbor::testing::processStatusBytes(pid, "VmRSS");
    for (int step = 0; step < 40; ++step) {
        QThread::msleep(500);
        const std::int64_t now = quillarbor::testing::processStatusBytes(pid, "VmRSS");
        if (std::abs(now - last) < 1024 * 1024) {
            return now;
        }
        last = now;
    }
    return last;
}

// A 5K picture opened from the command line and its editor closed with Ctrl+W, four times:
// after the first round the application gives back what each editor took (its bitmaps, renders
// and caches), as read from outside in /proc. The rounds' figures are printed; the target for
// the growth is the editor memory benchmark's.
TEST_F(EditorDesktopTest, ClosedEditorsGiveTheirMemoryBack)
{
    QImage shot(5120, 2880, QImage::Format_RGB32);
    for (int y = 0; y < shot.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(shot.scanLine(y));
        for (int x = 0; x < shot.width(); ++x) {
            line[x] = qRgb((x / 7) % 256, (y / 5) % 256, ((x ^ y) / 3) % 256);
        }
    }
    const std::filesystem::path shotFile = folder.path() / "large.png";
    ASSERT_TRUE(shot.save(QString::fromStdString(shotFile.string())));
    const std::int32_t pid = app.processID();
    constexpr int rounds = 4;
    std::vector<std::int64_t> resident;
    for (int round = 0; round < rounds; ++round) {
        const std::set<std::uint32_t> before = shownWindows();
        ASSERT_EQ(command({ QString::fromStdString(shotFile.string()) }), 0);
        std::optional<OnScreenWindow> editor = newWindow(before, 600);
        ASSERT_TRUE(editor) << "round " << round + 1 << " opened no editor" << app.output().toStdString();
        ASSERT_TRUE(waitFor([] { return platform::capturetest::focusedWindow() != XCB_NONE; }, 10000));
        // Its renders done, as a user who looked at it.
        settledResident(pid);
        ASSERT_EQ(pressKey("ctrl+w"), 0);
        ASSERT_TRUE(waitFor([&] { return !shownWindows().contains(editor->number); }, 10000))
            << "Ctrl+W left the editor open";
        resident.push_back(settledResident(pid));
    }
    const double mebibyte = 1024.0 * 1024.0;
    std::string figures;
    for (std::size_t round = 0; round < resident.size(); ++round) {
        figures += std::to_string(std::lround(static_cast<double>(resident[round]) / mebibyte)) + " MiB ";
    }
    const double growth = static_cast<double>(resident.back() - resident.front()) / (rounds - 1) / mebibyte;
    std::cout << "resident after each close: " << figures << "; growth per further round " << growth
              << " MiB\n";
    // One 5K bitmap is 56 MiB: a closed editor that kept its own would show here in each round.
    EXPECT_LT(growth, 56.0) << figures;
}

// An alert that comes while the user works on another desktop shows there, and stays with them
// when they go back to the editor's desktop, until it is answered.
TEST_F(EditorDesktopTest, AnAlertFollowsTheUserAcrossDesktops)
{
    std::optional<OnScreenWindow> editor = openPicture();
    ASSERT_TRUE(editor);
    struct BackToFirstDesktop {
        ~BackToFirstDesktop() { xdotool({ QStringLiteral("set_desktop"), QStringLiteral("0") }); }
    } restore;
    // A new editor goes along with a desktop switch for its first two seconds, counted by the
    // application's clock from before the window showed; this one is to stay behind. A lower
    // bound: a loaded machine only lengthens it.
    QThread::msleep(2500);
    ASSERT_EQ(xdotool({ QStringLiteral("set_desktop"), QStringLiteral("1") }), 0);
    ASSERT_TRUE(waitFor([&] { return !shownWindows().contains(editor->number); }, 10000))
        << "the editor went along to the other desktop";

    const std::filesystem::path notes = folder.path() / "notes.png";
    std::ofstream(notes) << "not a picture";
    const std::set<std::uint32_t> before = shownWindows();
    ASSERT_EQ(command({ QString::fromStdString(notes.string()) }), 0);
    std::optional<OnScreenWindow> alert = newWindow(before, 150);
    ASSERT_TRUE(alert) << "no alert on the desktop the user is on";
    // The window manager's note of the desktop switch goes before the picture is taken.
    EXPECT_TRUE(waitFor(
        [&] {
            const auto windows = platform::X11WindowList().onScreenWindows();
            return windows && std::ranges::none_of(*windows, [&](const platform::WindowInfo& info) {
                return info.ownerPID != app.processID() && info.bounds
                    && info.bounds->toRect().intersects(alert->frame);
            });
        },
        10000));
    picture(alert->frame.adjusted(-20, -20, 20, 20), QStringLiteral("alert-other-desktop"));

    ASSERT_EQ(xdotool({ QStringLiteral("set_desktop"), QStringLiteral("0") }), 0);
    ASSERT_TRUE(waitFor([&] { return shownWindows().contains(editor->number); }, 10000));
    EXPECT_TRUE(shownWindows().contains(alert->number)) << "the alert stayed behind";
    ASSERT_EQ(xdotool({ QStringLiteral("windowactivate"), QString::number(alert->number) }), 0);
    ASSERT_EQ(pressKey("Return"), 0);
    EXPECT_TRUE(waitFor([&] { return !shownWindows().contains(alert->number); }, 10000));
}

// Region captures set to open the editor: the second capture's editor takes the first one's
// place, or, with separate windows chosen, opens beside it. Frames of the first capture's card
// on its way into the editor are kept for a look.
class EditorWindowsEndToEndTest : public EditorDesktopTest, public ::testing::WithParamInterface<bool> {
protected:
    std::string settings() const override
    {
        return std::string("\"screenshot.afterCaptureActions\": 4")
            + (GetParam() ? ", \"screenshot.editor.separateWindows\": true" : "");
    }

    // Super+Alt+S and a drag from `from` to `to`; the editor window it opens. While
    // `flightFrames` is set, the screen is recorded (at half size) from the release until a
    // second after the editor shows.
    std::optional<OnScreenWindow> captureIntoEditor(QPoint from, QPoint to, std::vector<QImage>* flightFrames)
    {
        const std::set<std::uint32_t> before = shownWindows();
        EXPECT_EQ(pointerTo(from), 0);
        EXPECT_EQ(pressKey("super+alt+s"), 0);
        if (!app.overlayShown()) {
            ADD_FAILURE() << "no capture overlay";
            return std::nullopt;
        }
        EXPECT_EQ(xdotool({ QStringLiteral("mousedown"), QStringLiteral("1") }), 0);
        EXPECT_EQ(pointerTo((from + to) / 2), 0);
        EXPECT_EQ(pointerTo(to), 0);
        EXPECT_EQ(xdotool({ QStringLiteral("mouseup"), QStringLiteral("1") }), 0);
        // The capture is over once its overlay has gone: its card has landed by then.
        const auto editorShown = [&]() -> std::optional<OnScreenWindow> {
            if (app.overlay()) {
                return std::nullopt;
            }
            // Named after the capture, unlike the card that may still be fading out.
            for (const OnScreenWindow& window : windowsOfProcess(app.processID())) {
                if (!before.contains(window.number) && window.name.startsWith(QStringLiteral("Screenshot"))) {
                    return window;
                }
            }
            return std::nullopt;
        };
        if (flightFrames) {
            QDeadlineTimer until(30000);
            std::optional<QDeadlineTimer> after;
            while (!until.hasExpired() && !(after && after->hasExpired())) {
                QImage frame = grab(QRect(0, 0, 3840, 2160)).scaled(1920, 1080);
                if (flightFrames->empty() || frame != flightFrames->back()) {
                    flightFrames->push_back(std::move(frame));
                }
                if (!after && editorShown()) {
                    after = QDeadlineTimer(500);
                }
            }
        }
        std::optional<OnScreenWindow> editor;
        EXPECT_TRUE(waitFor([&] { return (editor = editorShown()).has_value(); }, 30000));
        return editor;
    }
};

TEST_P(EditorWindowsEndToEndTest, ASecondCapturesEditorTakesTheFirstOnesPlace)
{
    const bool separate = GetParam();
    // Something to capture: an orange window with a blue patch under both regions.
    platform::capturetest::PaintedWindows painted;
    const xcb_window_t backdrop
        = painted.create(QRect(100, 100, 1500, 900), QColor(240, 150, 40), "backdrop");
    painted.addPatch(backdrop, QRect(400, 250, 500, 300), QColor(40, 90, 220));
    painted.map(backdrop);
    ASSERT_TRUE(painted.waitManaged(backdrop));
    std::vector<QImage> frames;
    std::optional<OnScreenWindow> first
        = captureIntoEditor({ 200, 150 }, { 1400, 900 }, separate ? nullptr : &frames);
    ASSERT_TRUE(first) << "the first capture opened no editor" << app.output().toStdString();
    if (!frames.empty()) {
        // The frames that differ from both the first and the last are the flight; three of them,
        // spread over it, are kept.
        std::vector<const QImage*> flight;
        for (const QImage& frame : frames) {
            if (frame != frames.front() && frame != frames.back()) {
                flight.push_back(&frame);
            }
        }
        const QString directory = QStringLiteral(QUILLARBOR_SCREENSHOT_FOLDER) + QStringLiteral("/workspace");
        QDir().mkpath(directory);
        for (std::size_t index = 0; index < std::min<std::size_t>(3, flight.size()); ++index) {
            const QImage* frame = flight[(index * 2 + 1) * flight.size() / 6];
            EXPECT_TRUE(frame->save(directory + QStringLiteral("/card-flight-%1.png").arg(index + 1)));
        }
        EXPECT_FALSE(flight.empty()) << "no frame between the release and the editor";
    }
    ASSERT_TRUE(waitFor([] { return platform::capturetest::focusedWindow() != XCB_NONE; }, 10000));

    std::optional<OnScreenWindow> second = captureIntoEditor({ 600, 400 }, { 1000, 700 }, nullptr);
    ASSERT_TRUE(second) << "the second capture opened no editor" << app.output().toStdString();
    if (separate) {
        EXPECT_TRUE(shownWindows().contains(first->number)) << "separate windows keep the first editor";

    } else {
        EXPECT_TRUE(waitFor([&] { return !shownWindows().contains(first->number); }, 15000))
            << "the first editor is still open";
    }
    EXPECT_TRUE(shownWindows().contains(second->number));
    picture(
        second->frame, separate ? QStringLiteral("second-editor-beside") : QStringLiteral("second-editor"));
}

INSTANTIATE_TEST_SUITE_P(Windows, EditorWindowsEndToEndTest, ::testing::Values(false, true),
    [](const ::testing::TestParamInfo<bool>& info) { return info.param ? "Separate" : "Replacing"; });

INSTANTIATE_TEST_SUITE_P(Appearances, EditorEndToEndTest, ::testing::Values("light", "dark"),
    [](const ::testing::TestParamInfo<const char*>& info) { return std::string(info.param); });

} // namespace
} // namespace quillarbor
