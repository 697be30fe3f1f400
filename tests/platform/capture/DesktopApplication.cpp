#include "tests/platform/capture/DesktopApplication.h"

#include "platform/x11/X11WindowList.h"
#include "tests/platform/capture/CaptureDesktop.h"

#include <QProcessEnvironment>

#include <algorithm>
#include <cstdlib>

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
    waitFor([&] { return output().contains("Window presentation finished"); }, 5000);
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
