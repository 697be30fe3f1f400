#include "tests/support/DesktopApplication.h"

#include "platform/x11/X11ScreenGrabber.h"
#include "platform/x11/X11Screens.h"
#include "platform/x11/X11WindowList.h"
#include "tests/support/CaptureDesktop.h"

#include <QDir>
#include <QFileInfo>
#include <QPainter>
#include <QProcessEnvironment>

#include <gtest/gtest.h>

#include <QElapsedTimer>

#include <poll.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <utility>

namespace quillarbor::platform::capturetest {

DesktopApplication::~DesktopApplication()
{
    stop();
}

bool DesktopApplication::start(
    const QString& path, const std::filesystem::path& folder, const std::map<QString, QString>& variables)
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("QUILLARBOR_TESTING"), QStringLiteral("1"));
    environment.insert(
        QStringLiteral("QUILLARBOR_APP_SUPPORT"), QString::fromStdString((folder / "Support").string()));
    environment.insert(
        QStringLiteral("XDG_CONFIG_HOME"), QString::fromStdString((folder / "config").string()));
    for (const auto& [name, value] : variables) {
        environment.insert(name, value);
    }
    process_.setProgram(path);
    process_.setProcessEnvironment(environment);
    process_.setProcessChannelMode(QProcess::MergedChannels);
    process_.start();
    if (!process_.waitForStarted(5000)) {
        return false;
    }
    if (!waitFor([&] { return output().contains("is running"); }, 20000)) {
        return false;
    }
    // Without a tray the library window comes at launch.
    waitFor([&] { return output().contains("Window presentation finished"); }, 15000);
    return true;
}

void DesktopApplication::stop()
{
    if (process_.state() == QProcess::NotRunning) {
        return;
    }
    process_.terminate();
    if (!process_.waitForFinished(5000)) {
        process_.kill();
        process_.waitForFinished(2000);
    }
}

const QByteArray& DesktopApplication::output()
{
    output_ += process_.readAll();
    return output_;
}

std::optional<std::uint32_t> DesktopApplication::overlay() const
{
    const std::int32_t pid = processID();
    const auto windows = X11WindowList().onScreenWindows();
    if (!windows) {
        return std::nullopt;
    }
    const auto found = std::ranges::find_if(*windows, [&](const WindowInfo& info) {
        return info.ownerPID == pid && info.bounds == QRectF(0, 0, 3840, 2160);
    });
    return found != windows->end() ? std::optional<std::uint32_t>(found->number) : std::nullopt;
}

bool DesktopApplication::overlayShown() const
{
    std::optional<std::uint32_t> shown;
    return waitFor([&] { return (shown = overlay()).has_value(); }, 30000)
        && waitFor([&] { return focusedWindow() == *shown; }, 30000);
}

std::optional<QRect> DesktopApplication::window(const QString& title) const
{
    const std::int32_t pid = processID();
    const auto windows = X11WindowList().onScreenWindows();
    if (!windows) {
        return std::nullopt;
    }
    for (const WindowInfo& info : *windows) {
        if (info.ownerPID == pid && info.name == title && info.bounds) {
            return info.bounds->toRect();
        }
    }
    return std::nullopt;
}

namespace {

// The window and each of its ancestors up to the root.
bool isWithin(xcb_window_t window, std::uint32_t top)
{
    xcb_connection_t* connection = xcb_connect(nullptr, nullptr);
    bool within = false;
    for (int depth = 0; depth < 32 && window != XCB_NONE && xcb_connection_has_error(connection) == 0;
         ++depth) {
        if (window == top) {
            within = true;
            break;
        }
        xcb_query_tree_reply_t* tree
            = xcb_query_tree_reply(connection, xcb_query_tree(connection, window), nullptr);
        if (!tree) {
            break;
        }
        window = tree->parent == tree->root ? XCB_NONE : tree->parent;
        std::free(tree);
    }
    xcb_disconnect(connection);
    return within;
}

} // namespace

std::optional<QRect> DesktopApplication::windowFocused(const QString& title) const
{
    std::optional<QRect> frame;
    const bool focused = waitFor(
        [&] {
            const std::int32_t pid = processID();
            const auto windows = X11WindowList().onScreenWindows();
            if (!windows) {
                return false;
            }
            for (const WindowInfo& info : *windows) {
                if (info.ownerPID == pid && info.name == title && info.bounds && info.number
                    && isWithin(focusedWindow(), *info.number)) {
                    frame = info.bounds->toRect();
                    return true;
                }
            }
            return false;
        },
        30000);
    return focused ? frame : std::nullopt;
}

int DesktopApplication::runAgain(const QStringList& arguments)
{
    QProcess again;
    again.setProcessEnvironment(process_.processEnvironment());
    again.setProcessChannelMode(QProcess::MergedChannels);
    again.start(process_.program(), arguments);
    if (!again.waitForStarted(5000)
        || !waitFor([&] { return again.state() == QProcess::NotRunning; }, 20000)) {
        again.kill();
        again.waitForFinished(2000);
        return -1;
    }
    return again.exitCode();
}

QImage screenArea(const QRect& area)
{
    // Only the area is read: a grabber of its own gets a fresh shared segment, and the whole
    // 3840 x 2160 screen in one keeps the X server faulting in and copying 33 MB. A test
    // polling the screen that way every few milliseconds held up the application's own
    // requests to the server, and every paint waiting on them, by a tenth of a second.
    X11Screens screens;
    const DisplayInfo display = screens.displays().at(0);
    const QRect read = area & QRect(QPoint(), display.frame.size().toSize());
    QImage image(area.size(), QImage::Format_RGB32);
    image.fill(0);
    if (read.isEmpty()) {
        return image;
    }
    X11ScreenGrabber grabber;
    ScreenGrabOptions options;
    options.sourceRect = QRectF(read);
    options.width = read.width();
    options.height = read.height();
    auto part = grabber.grab(ContentFilter::display(display.displayID), options);
    if (!part) {
        return QImage();
    }
    if (read == area) {
        return part->copy();
    }
    QPainter painter(&image);
    painter.drawImage(read.topLeft() - area.topLeft(), *part);
    painter.end();
    return image;
}

QImage steadyScreenArea(const QRect& area)
{
    const auto grab = [&area] { return screenArea(area); };
    // A text caret blinks on its own: a few pixels may change between two grabs, which on a
    // loaded machine lie far apart.
    const auto nearlyEqual = [](const QImage& a, const QImage& b) {
        if (a.isNull() || a.size() != b.size()) {
            return false;
        }
        const QImage first = a.convertToFormat(QImage::Format_RGB32);
        const QImage second = b.convertToFormat(QImage::Format_RGB32);
        qsizetype differing = 0;
        for (int y = 0; y < first.height(); ++y) {
            const auto* left = reinterpret_cast<const QRgb*>(first.constScanLine(y));
            const auto* right = reinterpret_cast<const QRgb*>(second.constScanLine(y));
            for (int x = 0; x < first.width(); ++x) {
                differing += left[x] != right[x] ? 1 : 0;
            }
        }
        return differing <= 64;
    };
    QImage previous;
    QImage image;
    const bool steady = waitFor(
        [&] {
            previous = std::exchange(image, grab());
            return nearlyEqual(image, previous);
        },
        20000);
    return steady ? image : QImage();
}

bool saveSteadyScreenArea(const QRect& area, const QString& file)
{
    const QImage image = steadyScreenArea(area);
    if (image.isNull()) {
        return false;
    }
    QDir().mkpath(QFileInfo(file).absolutePath());
    return image.save(file);
}

namespace {

void savePicture(const QImage& image, const QString& file)
{
    QDir().mkpath(QFileInfo(file).absolutePath());
    EXPECT_TRUE(image.save(file)) << file.toStdString() << " was not written";
}

} // namespace

QImage saveStillScreenArea(const QRect& area, const QString& file)
{
    QImage previous;
    QImage image;
    EXPECT_TRUE(waitFor(
        [&] {
            previous = std::exchange(image, screenArea(area));
            return !image.isNull() && image == previous;
        },
        10000))
        << QFileInfo(file).fileName().toStdString() << " kept changing";
    savePicture(image, file);
    return image;
}

void saveScreenAreaNow(const QRect& area, const QString& file)
{
    savePicture(screenArea(area), file);
}

std::vector<OnScreenWindow> windowsOfProcess(std::int32_t pid)
{
    std::vector<OnScreenWindow> found;
    const auto windows = X11WindowList().onScreenWindows();
    if (!windows) {
        return found;
    }
    for (const WindowInfo& info : *windows) {
        if (info.ownerPID == pid && info.number && info.bounds) {
            found.push_back({ *info.number, info.bounds->toRect(), info.name.value_or(QString()) });
        }
    }
    return found;
}

int xdotool(const QStringList& arguments)
{
    return QProcess::execute(QStringLiteral("xdotool"), arguments);
}

QByteArray clipboardData(const QString& mimeType)
{
    QProcess xclip;
    xclip.start(QStringLiteral("xclip"),
        { QStringLiteral("-selection"), QStringLiteral("clipboard"), QStringLiteral("-t"), mimeType,
            QStringLiteral("-o") });
    if (!waitFor([&] { return xclip.state() == QProcess::NotRunning; }, 5000) || xclip.exitCode() != 0) {
        xclip.kill();
        xclip.waitForFinished(1000);
        return {};
    }
    return xclip.readAllStandardOutput();
}

ClipboardClient::ClipboardClient() : connection_(xcb_connect(nullptr, nullptr))
{
    if (xcb_connection_has_error(connection_) != 0) {
        return;
    }
    const xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(connection_)).data;
    window_ = xcb_generate_id(connection_);
    // Property changes carry the chunks of an INCR transfer.
    const std::uint32_t events = XCB_EVENT_MASK_PROPERTY_CHANGE;
    xcb_create_window(connection_, XCB_COPY_FROM_PARENT, window_, screen->root, 0, 0, 1, 1, 0,
        XCB_WINDOW_CLASS_INPUT_ONLY, XCB_COPY_FROM_PARENT, XCB_CW_EVENT_MASK, &events);
    clipboard_ = atom("CLIPBOARD");
    property_ = atom("QUILLARBOR_TEST_PASTE");
    incr_ = atom("INCR");
    xcb_set_selection_owner(connection_, window_, clipboard_, XCB_CURRENT_TIME);
    std::free(xcb_get_input_focus_reply(connection_, xcb_get_input_focus(connection_), nullptr));
}

ClipboardClient::~ClipboardClient()
{
    xcb_disconnect(connection_);
}

xcb_atom_t ClipboardClient::atom(const char* name)
{
    xcb_intern_atom_reply_t* reply = xcb_intern_atom_reply(connection_,
        xcb_intern_atom(connection_, 0, static_cast<std::uint16_t>(std::strlen(name)), name), nullptr);
    const xcb_atom_t value = reply != nullptr ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
    std::free(reply);
    return value;
}

std::optional<QByteArray> ClipboardClient::readWhenOffered(const QString& mimeType, int limitMs)
{
    if (window_ == XCB_NONE) {
        return std::nullopt;
    }
    QElapsedTimer clock;
    clock.start();
    const xcb_atom_t wanted = atom(mimeType.toUtf8().constData());
    const xcb_atom_t targets = atom("TARGETS");
    while (clock.elapsed() < limitMs) {
        xcb_get_selection_owner_reply_t* owner = xcb_get_selection_owner_reply(
            connection_, xcb_get_selection_owner(connection_, clipboard_), nullptr);
        const bool other = owner != nullptr && owner->owner != XCB_NONE && owner->owner != window_;
        std::free(owner);
        if (other) {
            const std::optional<QByteArray> list = convert(targets, limitMs - clock.elapsed());
            if (list && list->size() % 4 == 0) {
                std::vector<xcb_atom_t> atoms(static_cast<std::size_t>(list->size() / 4));
                std::memcpy(atoms.data(), list->constData(), static_cast<std::size_t>(list->size()));
                if (std::ranges::find(atoms, wanted) != atoms.end()) {
                    return convert(wanted, limitMs - clock.elapsed());
                }
            }
        }
        // Asked again as the new owner's claim comes in: each turn is a round trip to the server.
        ::poll(nullptr, 0, 2);
    }
    return std::nullopt;
}

std::optional<QByteArray> ClipboardClient::convert(xcb_atom_t target, std::int64_t limitMs)
{
    xcb_convert_selection(connection_, window_, clipboard_, target, property_, XCB_CURRENT_TIME);
    xcb_flush(connection_);
    QElapsedTimer clock;
    clock.start();
    bool notified = false;
    bool incremental = false;
    QByteArray value;
    while (clock.elapsed() < limitMs) {
        xcb_generic_event_t* event = xcb_poll_for_event(connection_);
        if (event == nullptr) {
            if (xcb_connection_has_error(connection_) != 0) {
                return std::nullopt;
            }
            pollfd descriptor { xcb_get_file_descriptor(connection_), POLLIN, 0 };
            ::poll(&descriptor, 1, 50);
            continue;
        }
        const int type = event->response_type & 0x7f;
        bool read = false;
        if (type == XCB_SELECTION_NOTIFY && !notified) {
            if (reinterpret_cast<xcb_selection_notify_event_t*>(event)->property == XCB_NONE) {
                std::free(event);
                return std::nullopt;
            }
            notified = true;
            read = true;
        } else if (type == XCB_PROPERTY_NOTIFY && incremental) {
            const auto* change = reinterpret_cast<xcb_property_notify_event_t*>(event);
            read = change->atom == property_ && change->state == XCB_PROPERTY_NEW_VALUE;
        }
        std::free(event);
        if (!read) {
            continue;
        }
        // Deleting the property as it is read asks the owner for the next chunk.
        xcb_get_property_reply_t* reply = xcb_get_property_reply(connection_,
            xcb_get_property(connection_, 1, window_, property_, XCB_GET_PROPERTY_TYPE_ANY, 0, 1u << 28),
            nullptr);
        xcb_flush(connection_);
        if (reply == nullptr) {
            return std::nullopt;
        }
        const QByteArray chunk(
            static_cast<const char*>(xcb_get_property_value(reply)), xcb_get_property_value_length(reply));
        const bool startsIncrement = !incremental && reply->type == incr_;
        std::free(reply);
        if (startsIncrement) {
            incremental = true;
        } else if (!incremental) {
            return chunk;
        } else if (chunk.isEmpty()) {
            return value;
        } else {
            value += chunk;
        }
    }
    return std::nullopt;
}

xcb_window_t focusedWindow()
{
    xcb_connection_t* connection = xcb_connect(nullptr, nullptr);
    xcb_window_t focus = XCB_NONE;
    if (xcb_connection_has_error(connection) == 0) {
        if (xcb_get_input_focus_reply_t* reply
            = xcb_get_input_focus_reply(connection, xcb_get_input_focus(connection), nullptr)) {
            focus = reply->focus;
            std::free(reply);
        }
    }
    xcb_disconnect(connection);
    return focus;
}

} // namespace quillarbor::platform::capturetest
