#pragma once

#include <QObject>

#ifndef Q_MOC_RUN
#include "platform/x11/XcbConnection.h"

#include <chrono>
#include <functional>
#include <string>
#endif

class QTimer;

namespace quillarbor::platform {

// Whether a desktop panel is there to show tray icons: a StatusNotifierWatcher with a host on
// the session bus, or an XEmbed tray owning its selection on the X server. At login the panel
// often starts after the applications it lists, so an application waits a moment for it.
// Nothing here blocks: the bus is asked asynchronously, the X server with one short request.
// Main thread.
class X11TrayPresence final : public QObject {
    Q_OBJECT

public:
    explicit X11TrayPresence(QObject* parent = nullptr);
    ~X11TrayPresence() override;

    // Reports true as soon as a tray is there (at once when it already is), or false once
    // `within` has passed without one and the bus has answered once. A second call replaces the first, whose
    // callback is then never called.
    void await(std::chrono::milliseconds within, std::function<void(bool present)> done);

    // The XEmbed tray's selection on the default screen has an owner.
    bool hasXEmbedTray() const;

private:
    void check();
    void askStatusNotifierWatcher();
    void finish(bool present);

    XcbConnection connection_;
    std::string selection_;
    QTimer* poll_ = nullptr;
    std::chrono::steady_clock::time_point deadline_;
    std::function<void(bool)> done_;
    bool asking_ = false;
    // The bus answered (or failed to) at least once during this wait.
    bool busAnswered_ = false;
    // Tells the answers of an earlier wait apart from the current one's.
    int generation_ = 0;
};

} // namespace quillarbor::platform
