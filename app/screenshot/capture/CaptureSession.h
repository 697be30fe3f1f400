#pragma once

#include "app/screenshot/capture/CapturePresenter.h"
#include "base/Scheduler.h"
#include "platform/ConcealedWindows.h"
#include "platform/HotKeyIdentifiers.h"
#include "platform/KeyCodeTable.h"

#include <QRectF>
#include <QUuid>

#include <functional>
#include <memory>
#include <optional>
#include <set>

namespace quillarbor::platform {
class HotKeys;
}

namespace quillarbor {

// The life of one capture session: its identifier, the work it scheduled, the countdown
// before the screens freeze, the hold on the keyboard and the pointer, the Escape hot key that
// ends it while no overlay has the keyboard, and our own windows taken off the screen for it.
//
// The identifier, `generation`, is renewed at every start and end; delayed work remembers the
// one it started with and does nothing once it changed. Every way out of a session goes
// through the `end` callback given at construction (Escape, idleLimit), which must release
// what this holds.
//
// Main thread; the scheduler, hot keys and presenter must outlive it.
class CaptureSession {
public:
    static constexpr std::uint32_t escapeHotKeyIdentifier = platform::hotKeyIdentifiers::captureEscape;
    static constexpr std::uint32_t escapeKeyCode = platform::storedKeyCodes::escape;
    // A session that holds the keyboard and the pointer ends after this long without a key,
    // click or pointer move reaching it: input that goes astray must not leave the desktop
    // captured.
    static constexpr base::Scheduler::Duration idleLimit { 60'000 };
    // How often the preparation looks whether the screen beneath our own windows is repainted.
    static constexpr base::Scheduler::Duration concealmentPoll { 10 };

    // The way from the start of a session to the freezing of its screens.
    struct Countdown {
        int seconds = 0;
        // Where the countdown panel shows, asked when the count begins; none: no panel.
        std::function<std::optional<QRectF>()> panelFrame;
        // Each second left.
        std::function<void(int)> tick;
        // Takes our own windows off the screen once the count is over; empty: they stay.
        std::function<std::unique_ptr<platform::ConcealedWindows>()> conceal;
        // The screens may freeze: no panel of ours is on them any more.
        std::function<void()> ready;
    };

    CaptureSession(base::Scheduler& scheduler, platform::HotKeys& hotKeys, CapturePresenter& presenter,
        std::function<void()> end);
    ~CaptureSession();
    CaptureSession(const CaptureSession&) = delete;
    CaptureSession& operator=(const CaptureSession&) = delete;

    const QUuid& generation() const { return generation_; }
    bool isCurrent(const QUuid& sessionID) const { return generation_ == sessionID; }
    // A new identifier; returns the one it replaces.
    QUuid renew();

    // Runs `work` after `delay` unless cancelAll() comes first; `token`, if given, names it
    // for cancel().
    void schedule(
        base::Scheduler::Duration delay, std::function<void()> work, base::Scheduler::Token* token = nullptr);
    // Cancels the work `token` names, if any, and clears it.
    void cancel(base::Scheduler::Token& token);
    void cancelAll();

    // Counts down on the next turn, then calls `countdown.ready`, unless the session changed
    // meanwhile.
    void countDown(Countdown countdown);

    // Takes the keyboard and the pointer, once per session, and starts watching for idleness.
    void holdInput();
    void releaseInput() { input_.reset(); }
    CaptureInputHold* input() const { return input_.get(); }
    // A key, click or pointer move reached the session.
    void noteInput();

    bool registerEscapeHotKey();
    void releaseEscapeHotKey();

    // Puts our own windows back on the screen.
    void reveal() { concealed_.reset(); }

private:
    void countDown(QUuid sessionID, int secondsLeft, std::shared_ptr<const Countdown> countdown);
    void readyWhenConcealed(QUuid sessionID, std::shared_ptr<const Countdown> countdown);
    void watchIdleInput(QUuid sessionID, base::Scheduler::Duration delay);

    base::Scheduler& scheduler_;
    platform::HotKeys& hotKeys_;
    CapturePresenter& presenter_;
    std::function<void()> end_;
    QUuid generation_ = QUuid::createUuid();
    // Scheduled work of the session; cancelled by cancelAll().
    std::set<base::Scheduler::Token> pending_;
    // From the freezing of the screens to the session's end (or to a commit that leaves the
    // screens). Every way out of a session (result, Escape, failure, idleLimit, a change of
    // screens or desktop) lets go of it first.
    std::unique_ptr<CaptureInputHold> input_;
    base::Scheduler::TimePoint lastInput_ {};
    bool escapeKeyRegistered_ = false;
    // Our own windows, off the screen from before the screens are frozen to the session's end,
    // so that neither the frozen nor the live grabs show them or what they covered as black.
    std::unique_ptr<platform::ConcealedWindows> concealed_;
    base::Scheduler::TimePoint concealedAt_ {};
};

} // namespace quillarbor
