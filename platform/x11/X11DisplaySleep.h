#pragma once

#include "platform/x11/XcbConnection.h"

#include <QObject>

#include <cstdint>
#include <functional>
#include <optional>

class QSocketNotifier;

namespace quillarbor::platform {

// Whether what the X server shows is asleep: the screen saver running (MIT-SCREEN-SAVER) or
// the monitors put in standby, suspend or off by power management (DPMS). A screen saver
// starting or stopping is an event the server sends; a change of the power level is not, so
// check() reads it again and callers ask for that while they care. Without a display or an
// extension that part simply never reports sleep. Main thread.
class X11DisplaySleep final : public QObject {
    Q_OBJECT

public:
    // `changed` hears each change of the answer, with the new one.
    explicit X11DisplaySleep(std::function<void(bool asleep)> changed, QObject* parent = nullptr);
    ~X11DisplaySleep() override;

    bool watchesScreenSaver() const { return screenSaver_; }
    bool readsPowerLevel() const { return powerLevel_; }
    bool asleep() const { return asleep_; }
    // Reads the screen saver's state and the power level now and reports a change.
    void check();

    // Asleep for a screen saver that is on, or for power management that is enabled and has
    // left the On level (standby, suspend, off).
    static bool displayAsleep(bool screenSaverOn, bool powerManaged, std::uint16_t powerLevel);

private:
    bool read();
    void readEvents();

    XcbConnection connection_;
    std::function<void(bool)> changed_;
    QSocketNotifier* notifier_ = nullptr;
    std::uint8_t screenSaverEvent_ = 0;
    bool screenSaver_ = false;
    bool powerLevel_ = false;
    bool asleep_ = false;
};

} // namespace quillarbor::platform
