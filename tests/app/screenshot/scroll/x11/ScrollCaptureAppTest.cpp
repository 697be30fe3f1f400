#include "platform/x11/X11ScreenGrabber.h"
#include "platform/x11/X11Screens.h"
#include "platform/x11/X11WindowList.h"
#include "tests/app/screenshot/scroll/ScrollTestPages.h"
#include "tests/support/CaptureDesktop.h"
#include "tests/support/DesktopApplication.h"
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
#include <functional>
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
// Sideways: a fixed bar down the left side beside a canvas as wide as the vertical one is tall
// that scrolls a page as wide as the vertical one is tall.
constexpr int sideViewHeight = 400;
// What one wheel click scrolls in the page; the application is not told.
constexpr int pixelsPerClick = 43;

// A page of text a reader scrolls, its rows told apart by a coloured band down the right edge
// (each row's colour is its own), so that a stitched image shows exactly which rows it holds.
// Sideways, the same page turned: columns of text over a band along the bottom.
QImage makePage(bool sideways)
{
    if (sideways) {
        QImage page = scrolltest::transposed(scrolltest::renderPage(sideViewHeight, pageHeight))
                          .convertToFormat(QImage::Format_RGB32);
        for (int x = 0; x < page.width(); ++x) {
            const QColor colour((x * 7) % 256, (x / 37) % 256, 255 - (x * 3) % 256);
            for (int y = sideViewHeight - 24; y < sideViewHeight; ++y) {
                page.setPixelColor(x, y, colour);
            }
        }
        return page;
    }
    QImage page = scrolltest::renderPage(viewWidth, pageHeight).convertToFormat(QImage::Format_RGB32);
    for (int y = 0; y < page.height(); ++y) {
        const QColor colour((y * 7) % 256, (y / 37) % 256, 255 - (y * 3) % 256);
        for (int x = viewWidth - 24; x < viewWidth; ++x) {
            page.setPixelColor(x, y, colour);
        }
    }
    return page;
}

// A Tk window: a fixed bar over (sideways: beside) a canvas showing the page, scrolled by wheel
// clicks of `pixelsPerClick` (Tk 8.6 reports the sideways buttons 6 and 7 as Shift with 4 and
// 5). It says where it is, where the page stands after each click and the keys it receives.
constexpr const char* tkScript = R"(import sys
import tkinter as tk
png, step, x, y, width, height, header, sideways = sys.argv[1:]
sideways = sideways == "1"
root = tk.Tk()
root.title("Scrolled page")
root.geometry("%sx%s+%s+%s" % (width, height, x, y))
bar = tk.Frame(root, height=int(header), width=int(header), bg="#283c5a")
bar.pack(side="left" if sideways else "top", fill="y" if sideways else "x")
bar.pack_propagate(False)
tk.Label(bar, text="Nav" if sideways else "Fixed header", bg="#283c5a", fg="white").pack(
    side="top" if sideways else "left", padx=4 if sideways else 12, pady=12 if sideways else 0)
image = tk.PhotoImage(file=png)
canvas = tk.Canvas(root, highlightthickness=0, borderwidth=0, bg="white",
                   xscrollincrement=int(step), yscrollincrement=int(step),
                   width=int(width) - (int(header) if sideways else 0),
                   height=int(height) - (0 if sideways else int(header)))
canvas.pack(side="left" if sideways else "top", fill="both", expand=True)
canvas.create_image(0, 0, anchor="nw", image=image)
canvas.configure(scrollregion=(0, 0, image.width(), image.height()))
def scroll(units, across):
    if across != sideways:
        return
    if sideways:
        canvas.xview_scroll(units, "units")
        print("top %d" % int(canvas.canvasx(0)), flush=True)
    else:
        canvas.yview_scroll(units, "units")
        print("top %d" % int(canvas.canvasy(0)), flush=True)
root.bind_all("<Button-4>", lambda event: scroll(-1, False))
root.bind_all("<Button-5>", lambda event: scroll(1, False))
root.bind_all("<Shift-Button-4>", lambda event: scroll(-1, True))
root.bind_all("<Shift-Button-5>", lambda event: scroll(1, True))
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
    explicit ScrollCaptureAppTest(bool sideways = false, QPoint windowAt = QPoint(300, 200))
        : sideways(sideways), windowAt(windowAt)
    { }

    // The page's canvas in the window, and the fixed bar beside it.
    QRect canvasArea() const
    {
        return sideways ? QRect(view.x() + headerHeight, view.y(), viewHeight + 100, sideViewHeight)
                        : QRect(view.x(), view.y() + headerHeight, viewWidth, viewHeight);
    }
    QRect barArea() const
    {
        return sideways ? QRect(view.topLeft(), QSize(headerHeight, sideViewHeight))
                        : QRect(view.topLeft(), QSize(viewWidth, headerHeight));
    }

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
        page = makePage(sideways);
        ASSERT_TRUE(page.save(QString::fromStdString(pagePath.string()), "PNG"));
        const std::filesystem::path scriptPath = folder / "page.py";
        std::ofstream(scriptPath) << tkScript;
        tk.setProcessChannelMode(QProcess::SeparateChannels);
        tk.start(QStringLiteral("python3"),
            { QString::fromStdString(scriptPath.string()), QString::fromStdString(pagePath.string()),
                QString::number(pixelsPerClick), QString::number(windowAt.x()), QString::number(windowAt.y()),
                QString::number(sideways ? headerHeight + viewHeight + 100 : viewWidth),
                QString::number(sideways ? sideViewHeight : headerHeight + viewHeight),
                QString::number(headerHeight), sideways ? QStringLiteral("1") : QStringLiteral("0") });
        ASSERT_TRUE(tk.waitForStarted(5000));
        QRegularExpressionMatch shown;
        ASSERT_TRUE(waitFor(
            [&] {
                tkOutput += QString::fromUtf8(tk.readAllStandardOutput());
                shown = QRegularExpression(QStringLiteral("shown (\\d+) (\\d+)")).match(tkOutput);
                return shown.hasMatch();
            },
            30000));
        view = sideways ? QRect(shown.captured(1).toInt(), shown.captured(2).toInt(),
                   headerHeight + viewHeight + 100, sideViewHeight)
                        : QRect(shown.captured(1).toInt(), shown.captured(2).toInt(), viewWidth,
                            headerHeight + viewHeight);
        // Mapped and painted: the page's first row (sideways, column) shows beside the bar.
        ASSERT_TRUE(waitFor(
            [&] {
                const QRect canvas = canvasArea();
                const QImage shot = screen(canvas);
                return !shot.isNull()
                    && shot.pixel(canvas.width() - 5, canvas.height() - 5)
                    == page.pixel(canvas.width() - 5, canvas.height() - 5);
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
        // Without a tray the library window comes once the wait for a late tray is over.
        waitForOutput("Window presentation finished", 15000);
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

    // The shortcut, then a drag over the page window (or `area`) from corner to corner; the
    // panel's controls by name, once it shows.
    void selectTheWindow() { selectRegion(view); }
    void selectRegion(const QRect& area)
    {
        ASSERT_EQ(
            xdotool({ QStringLiteral("mousemove"), QString::number(area.x()), QString::number(area.y()) }),
            0);
        ASSERT_EQ(xdotool({ QStringLiteral("key"),
                      sideways ? QStringLiteral("super+alt+shift+r") : QStringLiteral("super+alt+r") }),
            0);
        // The keyboard and the pointer are held from before the screens are frozen; a press sent
        // before the overlay takes them over may land where the pointer is by then. The overlay
        // is the application's window over the whole screen, with the keyboard.
        ASSERT_TRUE(waitFor([] { return platform::capturetest::keyboardAndPointerFree() == false; }, 30000));
        std::optional<std::uint32_t> overlay;
        ASSERT_TRUE(waitFor(
            [&] {
                for (const platform::WindowInfo& info : platform::X11WindowList().onScreenWindows().value_or(
                         std::vector<platform::WindowInfo> {})) {
                    if (info.ownerPID == app.processId() && info.bounds == QRectF(0, 0, 3840, 2160)) {
                        overlay = info.number;
                        return true;
                    }
                }
                return false;
            },
            30000));
        ASSERT_TRUE(waitFor([&] { return platform::capturetest::focusedWindow() == overlay; }, 30000));
        ASSERT_EQ(xdotool({ QStringLiteral("mousedown"), QStringLiteral("1") }), 0);
        ASSERT_EQ(xdotool({ QStringLiteral("mousemove"), QString::number(area.center().x()),
                      QString::number(area.center().y()) }),
            0);
        ASSERT_EQ(xdotool({ QStringLiteral("mousemove"), QString::number(area.x() + area.width()),
                      QString::number(area.y() + area.height()) }),
            0);
        ASSERT_EQ(xdotool({ QStringLiteral("mouseup"), QStringLiteral("1") }), 0);
        ASSERT_TRUE(waitForOutput("Scroll panel:", 30000)) << output.toStdString();
        const qsizetype start = output.indexOf(QStringLiteral("Scroll panel:"));
        const QString line = output.mid(start, output.indexOf(QLatin1Char('\n'), start) - start);
        const QRegularExpression control(QStringLiteral(" ([^;:=]+)=(-?\\d+),(-?\\d+);"));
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
        for (const char* name : { "Start", "Finish", "Preview", "Cancel", "Auto Scroll" }) {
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

    // The image on the clipboard once Finish was clicked: the bar once, then exactly the page's
    // rows (sideways, columns) from the first frame's start to the last frame's end. The canvas
    // rounds its last scroll up to a whole click, showing a few rows of its own white past the
    // page.
    void expectStitchedPage(const std::string& name)
    {
        const int top = lastTop();
        QImage copied;
        ASSERT_TRUE(waitFor([&] { return !(copied = clipboardPng()).isNull(); }, 60000))
            << output.toStdString();
        const QImage bar = screen(barArea());
        const QRect canvas = canvasArea();
        QImage expected(sideways ? bar.width() + top + canvas.width() : canvas.width(),
            sideways ? canvas.height() : bar.height() + top + canvas.height(), QImage::Format_RGB32);
        expected.fill(Qt::white);
        {
            QPainter painter(&expected);
            painter.drawImage(0, 0, bar);
            if (sideways) {
                painter.drawImage(bar.width(), 0, page, 0, 0, std::min(top + canvas.width(), page.width()),
                    canvas.height());
            } else {
                painter.drawImage(0, bar.height(), page, 0, 0, canvas.width(),
                    std::min(top + canvas.height(), page.height()));
            }
        }
        save(copied, name);
        ASSERT_EQ(copied.size(), expected.size()) << output.toStdString();
        copied = copied.convertToFormat(QImage::Format_RGB32);
        int mismatched = 0;
        std::optional<QPoint> first;
        for (int y = 0; y < expected.height(); ++y) {
            for (int x = 0; x < expected.width(); x += 3) {
                if (copied.pixel(x, y) != expected.pixel(x, y)) {
                    ++mismatched;
                    first = first.value_or(QPoint(x, y));
                }
            }
        }
        EXPECT_EQ(mismatched, 0) << "first at " << first.value_or(QPoint(-1, -1)).x() << ","
                                 << first.value_or(QPoint(-1, -1)).y();
    }

    const bool sideways;
    // Where the page window asks to be placed.
    const QPoint windowAt;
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
    selectTheWindow();
    save(panelShot(), "scroll-app-panel-fresh");
    ASSERT_TRUE(click(controls.at("Start")));
    ASSERT_TRUE(waitForOutput("Scroll status: running", 10000)) << output.toStdString();
    ASSERT_TRUE(waitFor([&] { return lastTop() > 200; }, 30000)) << output.toStdString();
    save(panelShot(), "scroll-app-panel-running");
    ASSERT_TRUE(waitForOutput("Scroll status: stopped", 120000)) << output.toStdString();
    EXPECT_GE(lastTop(), pageHeight - viewHeight) << "the capture scrolled to the end";
    save(panelShot(), "scroll-app-panel-stopped");

    ASSERT_TRUE(click(controls.at("Preview")));
    save(panelShot(360), "scroll-app-panel-preview");
    // A click on the panel's corner, outside the preview, closes it; the capture stays.
    ASSERT_TRUE(click(panel.topLeft() + QPoint(18, 18)));
    waitFor([] { return false; }, 500);

    ASSERT_TRUE(click(controls.at("Finish")));
    expectStitchedPage("scroll-app-result");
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

// The user scrolls: with Auto Scroll off, Start only watches while wheel clicks over the page
// move it, and Finish stitches what was shown.
TEST_F(ScrollCaptureAppTest, AManualCaptureStitchesWhatTheUserScrolled)
{
    selectTheWindow();
    ASSERT_TRUE(click(controls.at("Auto Scroll")));
    ASSERT_TRUE(click(controls.at("Start")));
    ASSERT_TRUE(waitForOutput("Scroll status: running", 10000)) << output.toStdString();
    const QPoint centre = canvasArea().center();
    ASSERT_EQ(
        xdotool({ QStringLiteral("mousemove"), QString::number(centre.x()), QString::number(centre.y()) }),
        0);
    // Nothing scrolls by itself.
    waitFor([] { return false; }, 1500);
    EXPECT_EQ(lastTop(), 0) << "a manual capture posts no wheel clicks";
    // A reader's pace: two clicks, then a look, to about two thirds of the page.
    for (int step = 0; step < 18; ++step) {
        ASSERT_EQ(xdotool({ QStringLiteral("click"), QStringLiteral("--repeat"), QStringLiteral("2"),
                      QStringLiteral("--delay"), QStringLiteral("60"), QStringLiteral("5") }),
            0);
        waitFor([] { return false; }, 350);
    }
    const int top = lastTop();
    EXPECT_EQ(top, 36 * pixelsPerClick);
    waitFor([] { return false; }, 1000);
    save(panelShot(), "scroll-app-panel-manual");
    ASSERT_TRUE(click(controls.at("Finish")));
    expectStitchedPage("scroll-app-result-manual");
}

// Sideways: the shortcut with Shift starts a capture that scrolls the page to its end with the
// sideways wheel buttons and stitches its columns beside the fixed bar.
class ScrollCaptureAppSidewaysTest : public ScrollCaptureAppTest {
protected:
    ScrollCaptureAppSidewaysTest() : ScrollCaptureAppTest(true) { }
};

TEST_F(ScrollCaptureAppSidewaysTest, AnAutomaticSidewaysCaptureStitchesThePageOntoTheClipboard)
{
    selectTheWindow();
    ASSERT_TRUE(click(controls.at("Start")));
    ASSERT_TRUE(waitForOutput("Scroll status: running", 10000)) << output.toStdString();
    ASSERT_TRUE(waitForOutput("Scroll status: stopped", 120000)) << output.toStdString();
    EXPECT_GE(lastTop(), pageHeight - canvasArea().width()) << "the capture scrolled to the end";
    save(panelShot(), "scroll-app-panel-sideways");
    ASSERT_TRUE(click(controls.at("Finish")));
    expectStitchedPage("scroll-app-result-sideways");
}

// The whole screen as the region, with the page window in its middle where the wheel goes: the
// panel sits inside the region, yet the frames leave it out. The result is the screen as it was
// before the capture, the page's canvas holding every row from its top to the last frame's bottom.
class ScrollCaptureAppFullScreenTest : public ScrollCaptureAppTest {
protected:
    ScrollCaptureAppFullScreenTest()
        : ScrollCaptureAppTest(false, QPoint(1920 - viewWidth / 2, 1080 - (headerHeight + viewHeight) / 2))
    { }
};

TEST_F(ScrollCaptureAppFullScreenTest, AFullScreenCaptureLeavesThePanelOut)
{
    platform::X11Screens screens;
    const QRect display = screens.displays().at(0).frame.toAlignedRect();
    // The library window the launch showed is left out of the frames as well: it goes first, so
    // that the screen before the capture is what the frames show.
    ASSERT_EQ(xdotool({ QStringLiteral("search"), QStringLiteral("--onlyvisible"), QStringLiteral("--name"),
                  QStringLiteral("Manage History"), QStringLiteral("windowminimize"), QStringLiteral("%@") }),
        0);
    // Settled: two looks a moment apart agree.
    QImage before = screen(display);
    ASSERT_TRUE(waitFor(
        [&] {
            waitFor([] { return false; }, 300);
            const QImage now = screen(display);
            return !now.isNull() && std::exchange(before, now) == now;
        },
        10000));
    selectRegion(display);
    ASSERT_TRUE(display.contains(panel)) << "the panel lies inside the region";
    ASSERT_FALSE(panel.intersects(canvasArea()));
    ASSERT_TRUE(click(controls.at("Start")));
    ASSERT_TRUE(waitForOutput("Scroll status: running", 10000)) << output.toStdString();
    ASSERT_TRUE(waitForOutput("Scroll status: stopped", 180000)) << output.toStdString();
    save(panelShot(), "scroll-app-panel-full-screen");
    const int top = lastTop();
    EXPECT_GE(top, pageHeight - viewHeight) << "the capture scrolled to the end";
    ASSERT_TRUE(click(controls.at("Finish")));
    QImage copied;
    ASSERT_TRUE(waitFor([&] { return !(copied = clipboardPng()).isNull(); }, 60000)) << output.toStdString();
    save(copied.scaled(copied.size() / 4, Qt::KeepAspectRatio, Qt::SmoothTransformation),
        "scroll-app-result-full-screen");
    copied = copied.convertToFormat(QImage::Format_RGB32);
    // The region's drag ends a pixel short of the far edges at most; the result is the region
    // grown by the scrolled rows.
    ASSERT_GE(copied.width(), display.width() - 1);
    ASSERT_GE(copied.height() - top, display.height() - 1) << output.toStdString();
    ASSERT_LE(copied.height() - top, display.height()) << output.toStdString();

    // What stays in place: above the canvas from the first frame, below it from the last, both
    // as the screen showed them before the panel came.
    const QRect canvas = canvasArea();
    const auto mismatches = [&](const QRect& area, int shift, const std::function<QRgb(int, int)>& wanted) {
        int count = 0;
        for (int y = area.top(); y <= area.bottom() && y + shift < copied.height(); ++y) {
            for (int x = area.left(); x <= area.right() && x < copied.width(); x += 3) {
                count += copied.pixel(x, y + shift) != wanted(x, y) ? 1 : 0;
            }
        }
        return count;
    };
    const auto asBefore = [&](int x, int y) { return before.pixel(x, y); };
    EXPECT_EQ(mismatches(QRect(0, 0, display.width(), canvas.top()), 0, asBefore), 0) << "above the canvas";
    EXPECT_EQ(mismatches(panel.adjusted(-8, -8, 8, 8), top, asBefore), 0) << "where the panel was";
    EXPECT_EQ(
        mismatches(QRect(0, canvas.bottom() + 1, display.width(), display.height() - canvas.bottom() - 1),
            top, asBefore),
        0)
        << "below the canvas";
    // The canvas: every row of the page from the first frame's top to the last frame's bottom.
    EXPECT_EQ(mismatches(QRect(canvas.left(), canvas.top(), canvas.width(), top + canvas.height()), 0,
                  [&](int x, int y) {
                      const int row = y - canvas.top();
                      return row < page.height() ? page.pixel(x - canvas.left(), row) : qRgb(255, 255, 255);
                  }),
        0)
        << "the page's rows";
}

} // namespace
} // namespace quillarbor
