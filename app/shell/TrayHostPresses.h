#pragma once

#include <QDBusServiceWatcher>
#include <QObject>
#include <QPointF>

#include <cstdint>
#include <optional>

namespace quillarbor::platform {
class WindowList;
}

namespace quillarbor {

// Tells a press on the desktop's tray host, the panel that shows our tray icon, from a press
// elsewhere: the panel draws the icon in a window of its own, so a press on our icon is, to
// us, a press in another program. The host is the program that keeps the StatusNotifier
// watcher on the session bus; its process is asked once, without waiting, and again whenever
// the watcher changes hands. Main thread.
class TrayHostPresses final : public QObject {
    Q_OBJECT
public:
    explicit TrayHostPresses(const platform::WindowList& windows, QObject* parent = nullptr);

    // Whether the frontmost window at `globalPosition` (Qt's global top-left coordinates)
    // belongs to the tray host; false while the host is unknown.
    bool landsOnTrayHost(QPointF globalPosition) const;
    std::optional<std::int32_t> hostProcess() const { return hostProcess_; }

private:
    void readHostProcess();

    const platform::WindowList& windows_;
    QDBusServiceWatcher watcher_;
    std::optional<std::int32_t> hostProcess_;
};

} // namespace quillarbor
