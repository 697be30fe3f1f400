#include "platform/x11/X11ScreenGrabber.h"
#include "platform/x11/X11Screens.h"
#include "tests/app/screenshot/scroll/ScrollTestPages.h"
#include "tests/platform/capture/CaptureDesktop.h"
#include "tests/support/TemporaryDirectory.h"

#include <QColor>
#include <QDir>
#include <QImage>
#include <QPainter>
#include <QProcess>
#include <QProcessEnvironment>
#include <QRegularExpression>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <set>

namespace quillarbor {
namespace {

using platform::capturetest::waitFor;

constexpr int headerHeight = 40;
constexpr int viewWidth = 600;
constexpr int viewHeight = 500;
constexpr int pageHeight = 2600;
// What one wheel click scrolls in the page; the application is not told.
constexpr int pixelsPerClick = 43;

// A page of text a reader scrolls, its rows told apart by a coloured band down the left edge
// (each row's colour is its own), so that a stitched image shows exactly which rows it holds.
QImage makePage()
{
    QImage page = scrolltest::renderPage(viewWidth, pageHeight).convertToFormat(QImage::Format_RGB32);
    for (int y = 0; y < page.height(); ++y) {
        const QColor colour((y * 7) % 256, (y / 37) % 256, 255 - (y * 3) % 256);
        for (int x = viewWidth - 24; x < viewWidth; ++x) {
            page.setPixelColor(x, y, colour);
        }
    }
    return page;
}

// A Tk window: a fixed header over a canvas showing the page, scrolled by wheel clicks of
// `pixelsPerClick`. It says where it is, where the page stands after each click and the keys
// it receives.
constexpr const char* tkScript = R"(import sys
import tkinter as tk
png, step, x, y, width, height, header = sys.argv[1:]
root = tk.Tk()
root.title("Scrolled page")
root.geometry("%sx%s+%s+%s" % (width, height, x, y))
bar = tk.Frame(root, height=int(header), bg="#283c5a")
bar.pack(fill="x")
bar.pack_propagate(False)
tk.Label(bar, text="Fixed header", bg="#283c5a", fg="white").pack(side="left", padx=12)
image = tk.PhotoImage(file=png)
canvas = tk.Canvas(root, highlightthickness=0, borderwidth=0, yscrollincrement=int(step), bg="white",
                   width=int(width), height=int(height) - int(header))
canvas.pack(fill="both", expand=True)
canvas.create_image(0, 0, anchor="nw", image=image)
canvas.configure(scrollregion=(0, 0, image.width(), image.height()))
def scroll(units):
    canvas.yview_scroll(units, "units")
    print("top %d" % int(canvas.canvasy(0)), flush=True)
root.bind_all("<Button-4>", lambda event: scroll(-1))
root.bind_all("<Button-5>", lambda event: scroll(1))
root.bind_all("<Key>", lambda event: print("key %s" % event.keysym, flush=True))
def shown():
    print("shown %d %d" % (root.winfo_rootx(), root.winfo_rooty()), flush=True)
root.after(300, shown)
root.mainloop()
)";

int xdotool(const QStringList& arguments)
{
    return QProcess::execute(QStringLiteral("xdotool"), arguments);
}

bool click(QPoint point)
{
    return xdotool({ QStringLiteral("mousemove"), QString::number(point.x()), QString::number(point.y()) })
        == 0
        && xdotool({ QStringLiteral("click"), QStringLiteral("1") }) == 0;
}

QImage clipboardPng()
{
    QProcess xclip;
    xclip.start(QStringLiteral("xclip"),
        { QStringLiteral("-selection"), QStringLiteral("clipboard"), QStringLiteral("-t"),
            QStringLiteral("image/png"), QStringLiteral("-o") });
    if (!waitFor([&] { return xclip.state() == QProcess::NotRunning; }, 10000) || xclip.exitCode() != 0) {
        xclip.kill();
        xclip.waitForFinished(1000);
        return {};
    }
    return QImage::fromData(xclip.readAllStandardOutput(), "PNG");
}

QImage screen(const QRect& area)
{
    platform::X11ScreenGrabber grabber;
    platform::X11Screens screens;
    auto image = grabber.grab(platform::ContentFilter::display(screens.displays().at(0).displayID), {});
    return image ? image->copy(area) : QImage();
}

void save(const QImage& image, const std::string& name)
{
    const QString folder = QStringLiteral(QUILLARBOR_SCREENSHOT_DIR);
    QDir().mkpath(folder);
    const QString variant = platform::capturetest::composited() ? QStringLiteral("-composited") : QString();
    image.save(
        folder + QStringLiteral("/") + QString::fromStdString(name) + variant + QStringLiteral(".png"));
}

std::set<std::filesystem::path> scrollFolders()
{
    std::set<std::filesystem::path> folders;
    std::error_code error;
    for (const auto& entry :
        std::filesystem::directory_iterator(std::filesystem::temp_directory_path(), error)) {
        if (entry.path().filename().string().starts_with("Quillarbor-Scroll-")) {
            folders.insert(entry.path());
        }
    }
    return folders;
}

// The application as a user starts it, beside a Tk window showing a long page.
class ScrollCaptureAppTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (auto reason = platform::capturetest::desktopSkipReason()) {
            GTEST_SKIP() << *reason;
        }
        if (QProcess::execute(
                QStringLiteral("python3"), { QStringLiteral("-c"), QStringLiteral("import tkinter") })
            != 0) {
            GTEST_SKIP() << "python3 with tkinter is needed (package python3-tk)";
        }
        const std::filesystem::path pagePath = folder / "page.png";
        page = makePage();
        ASSERT_TRUE(page.save(QString::fromStdString(pagePath.string()), "PNG"));
        const std::filesystem::path scriptPath = folder / "page.py";
        std::ofstream(scriptPath) << tkScript;
        tk.setProcessChannelMode(QProcess::SeparateChannels);
        tk.start(QStringLiteral("python3"),
            { QString::fromStdString(scriptPath.string()), QString::fromStdString(pagePath.string()),
                QString::number(pixelsPerClick), QStringLiteral("300"), QStringLiteral("200"),
                QString::number(viewWidth), QString::number(headerHeight + viewHeight),
                QString::number(headerHeight) });
        ASSERT_TRUE(tk.waitForStarted(5000));
        QRegularExpressionMatch shown;
        ASSERT_TRUE(waitFor(
            [&] {
                tkOutput += QString::fromUtf8(tk.readAllStandardOutput());
                shown = QRegularExpression(QStringLiteral("shown (\\d+) (\\d+)")).match(tkOutput);
                return shown.hasMatch();
            },
            30000));
        view = QRect(
            shown.captured(1).toInt(), shown.captured(2).toInt(), viewWidth, headerHeight + viewHeight);
        // Mapped and painted: the page's first row shows under the header.
        ASSERT_TRUE(waitFor(
            [&] {
                const QImage shot = screen(QRect(view.x(), view.y() + headerHeight, viewWidth, 1));
                return !shot.isNull() && shot.pixel(viewWidth - 5, 0) == page.pixel(viewWidth - 5, 0);
            },
            30000));

        QProcessEnvironment variables = QProcessEnvironment::systemEnvironment();
        variables.insert(QStringLiteral("QUILLARBOR_TESTING"), QStringLiteral("1"));
        variables.insert(
            QStringLiteral("QUILLARBOR_APP_SUPPORT"), QString::fromStdString((folder / "Support").string()));
        variables.insert(
            QStringLiteral("XDG_CONFIG_HOME"), QString::fromStdString((folder / "config").string()));
        app.setProgram(QStringLiteral(QUILLARBOR_APPLICATION_PATH));
        app.setProcessEnvironment(variables);
        app.setProcessChannelMode(QProcess::MergedChannels);
        app.start();
        ASSERT_TRUE(app.waitForStarted(5000));
        ASSERT_TRUE(waitForOutput("is running", 20000));
        waitForOutput("Window presentation finished", 5000);
        // The launch showed the library window; the page is the window the user works in.
        xdotool({ QStringLiteral("search"), QStringLiteral("--name"), QStringLiteral("Scrolled page"),
            QStringLiteral("windowactivate"), QStringLiteral("--sync") });
    }
    void TearDown() override
    {
        for (QProcess* process : { &app, &tk }) {
            if (process->state() != QProcess::NotRunning) {
                process->terminate();
                if (!process->waitForFinished(5000)) {
                    process->kill();
                    process->waitForFinished(2000);
                }
            }
        }
    }

    bool waitForOutput(const QString& text, int milliseconds)
    {
        return waitFor(
            [&] {
                output += QString::fromUtf8(app.readAll());
                return output.contains(text);
            },
            milliseconds);
    }
    bool waitForOutput(const char* text, int milliseconds)
    {
        return waitForOutput(QString::fromUtf8(text), milliseconds);
    }

    // The shortcut, then a drag over the page window from corner to corner; the panel's
    // controls by name, once it shows.
    void selectTheWindow()
    {
        ASSERT_EQ(
            xdotool({ QStringLiteral("mousemove"), QString::number(view.x()), QString::number(view.y()) }),
            0);
        ASSERT_EQ(xdotool({ QStringLiteral("key"), QStringLiteral("super+alt+r") }), 0);
        // The overlay takes the keyboard once it shows.
        ASSERT_TRUE(waitFor([] { return platform::capturetest::keyboardAndPointerFree() == false; }, 30000));
        ASSERT_EQ(xdotool({ QStringLiteral("mousedown"), QStringLiteral("1") }), 0);
        ASSERT_EQ(xdotool({ QStringLiteral("mousemove"), QString::number(view.center().x()),
                      QString::number(view.center().y()) }),
            0);
        ASSERT_EQ(xdotool({ QStringLiteral("mousemove"), QString::number(view.x() + view.width()),
                      QString::number(view.y() + view.height()) }),
            0);
        ASSERT_EQ(xdotool({ QStringLiteral("mouseup"), QStringLiteral("1") }), 0);
        ASSERT_TRUE(waitForOutput("Scroll panel:", 30000)) << output.toStdString();
        const qsizetype start = output.indexOf(QStringLiteral("Scroll panel:"));
        const QString line = output.mid(start, output.indexOf(QLatin1Char('\n'), start) - start);
        const QRegularExpression control(QStringLiteral(" ([^;=]+)=(-?\\d+),(-?\\d+);"));
        for (auto it = control.globalMatch(line); it.hasNext();) {
            const QRegularExpressionMatch match = it.next();
            controls[match.captured(1).toStdString()]
                = QPoint(match.captured(2).toInt(), match.captured(3).toInt());
        }
        const QRegularExpressionMatch frame
            = QRegularExpression(QStringLiteral("Scroll panel frame: (-?\\d+) (-?\\d+) (\\d+) (\\d+)"))
                  .match(output);
        ASSERT_TRUE(frame.hasMatch());
        panel = QRect(frame.captured(1).toInt(), frame.captured(2).toInt(), frame.captured(3).toInt(),
            frame.captured(4).toInt());
        for (const char* name : { "Start", "Finish", "Preview", "Cancel" }) {
            ASSERT_TRUE(controls.contains(name)) << name << " in " << line.toStdString();
        }
    }

    // The panel and what lies around it, for a look at it, once it has had the time to
    // paint its latest state.
    QImage panelShot(int below = 0)
    {
        waitFor([] { return false; }, 800);
        return screen(panel.adjusted(-20, -20, 20, 20 + below));
    }

    int lastTop()
    {
        tkOutput += QString::fromUtf8(tk.readAllStandardOutput());
        const qsizetype at = tkOutput.lastIndexOf(QStringLiteral("top "));
        return at < 0 ? 0 : tkOutput.mid(at + 4, tkOutput.indexOf(QLatin1Char('\n'), at) - at - 4).toInt();
    }

    quillarbor::testing::TemporaryDirectory folder;
    QImage page;
    QRect view;
    QProcess tk;
    QString tkOutput;
    QProcess app;
    QString output;
    std::map<std::string, QPoint> controls;
    QRect panel;
};

// The shortcut and a drag start a capture whose Start scrolls the page to its end by itself;
// Finish puts on the clipboard the header once, then exactly the page's rows from the first
// frame's top to the last frame's bottom.
TEST_F(ScrollCaptureAppTest, AnAutomaticCaptureStitchesThePageOntoTheClipboard)
{
    const QImage header = screen(QRect(view.topLeft(), QSize(viewWidth, headerHeight)));
    selectTheWindow();
    save(panelShot(), "scroll-app-panel-fresh");
    ASSERT_TRUE(click(controls.at("Start")));
    ASSERT_TRUE(waitForOutput("Scroll status: running", 10000)) << output.toStdString();
    ASSERT_TRUE(waitFor([&] { return lastTop() > 200; }, 30000)) << output.toStdString();
    save(panelShot(), "scroll-app-panel-running");
    ASSERT_TRUE(waitForOutput("Scroll status: stopped", 120000)) << output.toStdString();
    // The page's end: the canvas rounds its last scroll up to a whole click, showing a few rows of
    // its own white below the page.
    const int top = lastTop();
    EXPECT_GE(top, pageHeight - viewHeight) << "the capture scrolled to the end";
    save(panelShot(), "scroll-app-panel-stopped");

    ASSERT_TRUE(click(controls.at("Preview")));
    save(panelShot(360), "scroll-app-panel-preview");
    // A click on the panel's corner, outside the preview, closes it; the capture stays.
    ASSERT_TRUE(click(panel.topLeft() + QPoint(18, 18)));
    waitFor([] { return false; }, 500);

    ASSERT_TRUE(click(controls.at("Finish")));
    QImage copied;
    ASSERT_TRUE(waitFor([&] { return !(copied = clipboardPng()).isNull(); }, 60000)) << output.toStdString();

    QImage expected(viewWidth, headerHeight + top + viewHeight, QImage::Format_RGB32);
    expected.fill(Qt::white);
    {
        QPainter painter(&expected);
        painter.drawImage(0, 0, header);
        painter.drawImage(0, headerHeight, page, 0, 0, viewWidth, std::min(top + viewHeight, pageHeight));
    }
    save(copied, "scroll-app-result");
    ASSERT_EQ(copied.size(), expected.size()) << output.toStdString();
    copied = copied.convertToFormat(QImage::Format_RGB32);
    int mismatched = 0;
    std::optional<int> firstRow;
    for (int y = 0; y < expected.height(); ++y) {
        for (int x = 0; x < expected.width(); x += 3) {
            if (copied.pixel(x, y) != expected.pixel(x, y)) {
                ++mismatched;
                firstRow = firstRow.value_or(y);
            }
        }
    }
    EXPECT_EQ(mismatched, 0) << "first at row " << firstRow.value_or(-1);
}

// Escape typed into the page window, which keeps the keyboard all along, cancels the capture:
// its panel goes and its folder of sections with it.
TEST_F(ScrollCaptureAppTest, EscapeTypedIntoThePageCancelsAndRemovesTheFolder)
{
    const std::set<std::filesystem::path> before = scrollFolders();
    selectTheWindow();
    ASSERT_TRUE(click(controls.at("Start")));
    ASSERT_TRUE(waitForOutput("Scroll status: running", 10000)) << output.toStdString();
    std::set<std::filesystem::path> ours;
    ASSERT_TRUE(waitFor(
        [&] {
            ours.clear();
            for (const auto& path : scrollFolders()) {
                if (!before.contains(path)) {
                    ours.insert(path);
                }
            }
            return !ours.empty() && lastTop() > 0;
        },
        30000));
    ASSERT_EQ(ours.size(), 1u);
    ASSERT_EQ(xdotool({ QStringLiteral("key"), QStringLiteral("Escape") }), 0);
    EXPECT_TRUE(waitFor(
        [&] {
            tkOutput += QString::fromUtf8(tk.readAllStandardOutput());
            return tkOutput.contains(QStringLiteral("key Escape"));
        },
        10000))
        << "the page window had the keyboard";
    EXPECT_TRUE(waitFor([&] { return !std::filesystem::exists(*ours.begin()); }, 10000));
    EXPECT_TRUE(waitForOutput("Scroll status: stopped", 10000));
    // The panel is gone: where its Start button was, the screen no longer shows it.
    save(panelShot(), "scroll-app-after-escape");
}

} // namespace
} // namespace quillarbor
