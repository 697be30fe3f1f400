#pragma once

#include <QByteArray>
#include <QImage>
#include <QProcess>
#include <QRect>
#include <QString>
#include <QStringList>

#include <xcb/xcb.h>

#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
#include <vector>

namespace quillarbor::platform::capturetest {

// The application as a user starts it on the private desktop, its settings and history in a
// folder of the test's. It waits until the application says it runs and the launch's window
// presentation has finished: without a tray the launch shows the library window, which takes
// the focus once mapped, and a shortcut pressed before would lose its window's focus to it.
// Ended (terminated, then killed) when the object goes.
class DesktopApplication {
public:
    DesktopApplication() = default;
    DesktopApplication(const DesktopApplication&) = delete;
    DesktopApplication& operator=(const DesktopApplication&) = delete;
    ~DesktopApplication();

    // Starts the program at `path` with its support and configuration folders under `folder`
    // and the extra variables given; false when it did not come up within 20 s.
    bool start(const QString& path, const std::filesystem::path& folder,
        const std::map<QString, QString>& variables = {});
    void stop();

    // Everything the application printed so far (standard output and error).
    const QByteArray& output();
    std::int32_t processID() const { return static_cast<std::int32_t>(process_.processId()); }
    QProcess& process() { return process_; }

    // The application's window that covers the whole 3840 x 2160 screen, while one does: the
    // capture overlay.
    std::optional<std::uint32_t> overlay() const;
    // Waits until the overlay shows and has the keyboard: it takes the focus just after it
    // shows, and a key sent before would reach the window below.
    bool overlayShown() const;
    // The frame of the application's window of that title, while one is on screen.
    std::optional<QRect> window(const QString& title) const;
    // Waits until a window of that title shows and has the keyboard (it may get it through a
    // child of its own); its frame.
    std::optional<QRect> windowFocused(const QString& title) const;
    // Runs the program again with the same folders and variables, as a user typing the
    // command while it runs: the request goes to this instance. Its exit status.
    int runAgain(const QStringList& arguments);

private:
    QProcess process_;
    QByteArray output_;
};

// One window of a process on screen: its number, frame (top-down points) and title.
struct OnScreenWindow {
    std::uint32_t number = 0;
    QRect frame;
    QString name;
};

// The windows of the process on screen now.
std::vector<OnScreenWindow> windowsOfProcess(std::int32_t pid);

// xdotool with these arguments, its exit status.
int xdotool(const QStringList& arguments);
// The clipboard's data of one type as another client (xclip) reads it; empty while there is
// none.
QByteArray clipboardData(const QString& mimeType);
// A paste target on the private desktop, with a connection and window of its own. It takes the
// clipboard when made, so that the next owner is seen as new.
class ClipboardClient {
public:
    ClipboardClient();
    ~ClipboardClient();
    ClipboardClient(const ClipboardClient&) = delete;
    ClipboardClient& operator=(const ClipboardClient&) = delete;

    // Waits, up to `limitMs`, until another client owns the clipboard and lists `mimeType`
    // among its TARGETS, then asks for that type once and waits for the whole value, through
    // INCR when it is large, as a program pasting it does. Nothing when it was not offered in
    // time, or the owner refused or broke off the transfer.
    std::optional<QByteArray> readWhenOffered(const QString& mimeType, int limitMs);

private:
    std::optional<QByteArray> convert(xcb_atom_t target, std::int64_t deadlineMs);
    xcb_atom_t atom(const char* name);

    xcb_connection_t* connection_ = nullptr;
    xcb_window_t window_ = XCB_NONE;
    xcb_atom_t clipboard_ = XCB_NONE;
    xcb_atom_t property_ = XCB_NONE;
    xcb_atom_t incr_ = XCB_NONE;
};

// The window that has the keyboard focus.
xcb_window_t focusedWindow();
// The screen's pixels in `area` now.
QImage screenArea(const QRect& area);
// The screen's pixels in `area` once they stopped changing (a fade, a layout settling), but
// for a blinking caret; null when they kept changing for twenty seconds.
QImage steadyScreenArea(const QRect& area);
// The same, saved as `file`; false when there was none or it could not be written.
bool saveSteadyScreenArea(const QRect& area, const QString& file);
// The screen's pixels in `area` once two grabs in a row agree to the pixel (a flight or a fade
// has ended), saved as `file` for a look; the test fails when they kept changing for ten
// seconds or the file could not be written. The last grab either way.
QImage saveStillScreenArea(const QRect& area, const QString& file);
// The screen's pixels in `area` as they are now, mid-motion as they may be, saved as `file`.
void saveScreenAreaNow(const QRect& area, const QString& file);

} // namespace quillarbor::platform::capturetest
