#include "app/screenshot/capture/CaptureSession.h"

#include "base/Log.h"
#include "platform/HotKeys.h"

namespace quillarbor {

CaptureSession::CaptureSession(base::Scheduler& scheduler, platform::HotKeys& hotKeys,
    CapturePresenter& presenter, std::function<void()> end)
    : scheduler_(scheduler), hotKeys_(hotKeys), presenter_(presenter), end_(std::move(end))
{ }

CaptureSession::~CaptureSession()
{
    input_.reset();
    cancelAll();
    releaseEscapeHotKey();
}

QUuid CaptureSession::renew()
{
    const QUuid ended = generation_;
    generation_ = QUuid::createUuid();
    return ended;
}

void CaptureSession::schedule(
    base::Scheduler::Duration delay, std::function<void()> work, base::Scheduler::Token* token)
{
    auto holder = std::make_shared<base::Scheduler::Token>(0);
    const base::Scheduler::Token scheduled
        = scheduler_.schedule(delay, [this, holder, work = std::move(work)] {
              pending_.erase(*holder);
              work();
          });
    *holder = scheduled;
    pending_.insert(scheduled);
    if (token) {
        *token = scheduled;
    }
}

void CaptureSession::cancel(base::Scheduler::Token& token)
{
    if (token) {
        scheduler_.cancel(token);
        pending_.erase(token);
        token = 0;
    }
}

void CaptureSession::cancelAll()
{
    for (base::Scheduler::Token token : pending_) {
        scheduler_.cancel(token);
    }
    pending_.clear();
}

void CaptureSession::holdInput()
{
    if (input_) {
        return;
    }
    input_ = presenter_.holdInput();
    noteInput();
    watchIdleInput(generation_, idleLimit);
}

void CaptureSession::watchIdleInput(QUuid sessionID, base::Scheduler::Duration delay)
{
    schedule(delay, [this, sessionID] {
        if (generation_ != sessionID || !input_) {
            return;
        }
        const auto idle
            = std::chrono::duration_cast<base::Scheduler::Duration>(scheduler_.now() - lastInput_);
        if (idle < idleLimit) {
            watchIdleInput(sessionID, idleLimit - idle);
            return;
        }
        base::log::notice(base::LogCategory::Capture, "Capture ended after {} s without input",
            std::chrono::duration_cast<std::chrono::seconds>(idle).count());
        end_();
    });
}

void CaptureSession::noteInput()
{
    lastInput_ = scheduler_.now();
}

bool CaptureSession::registerEscapeHotKey()
{
    if (escapeKeyRegistered_) {
        return true;
    }
    const auto failure
        = hotKeys_.registerHotKey(escapeHotKeyIdentifier, escapeKeyCode, 0, [this] { end_(); });
    escapeKeyRegistered_ = !failure.has_value();
    return escapeKeyRegistered_;
}

void CaptureSession::releaseEscapeHotKey()
{
    if (escapeKeyRegistered_) {
        hotKeys_.unregisterHotKey(escapeHotKeyIdentifier);
        escapeKeyRegistered_ = false;
    }
}

void CaptureSession::countDown(Countdown countdown)
{
    const int seconds = countdown.seconds;
    schedule(base::Scheduler::Duration(0),
        [this, sessionID = generation_, seconds,
            shared = std::make_shared<const Countdown>(std::move(countdown))] {
            countDown(sessionID, seconds, shared);
        });
}

void CaptureSession::countDown(QUuid sessionID, int secondsLeft, std::shared_ptr<const Countdown> countdown)
{
    if (generation_ != sessionID) {
        return;
    }
    if (secondsLeft >= 1) {
        if (secondsLeft == countdown->seconds && !presenter_.hasControl()) {
            if (const std::optional<QRectF> frame = countdown->panelFrame()) {
                presenter_.showCountdown(*frame);
                registerEscapeHotKey();
            }
        }
        countdown->tick(secondsLeft);
        schedule(std::chrono::seconds(1),
            [this, sessionID, secondsLeft, countdown] { countDown(sessionID, secondsLeft - 1, countdown); });
        return;
    }
    presenter_.closeControl();
    releaseEscapeHotKey();
    if (countdown->conceal && !concealed_) {
        // Keys and clicks must not reach a window of ours while it is off the screen.
        holdInput();
        concealed_ = countdown->conceal();
        concealedAt_ = scheduler_.now();
    }
    // The countdown panel must be off the screen before the screen is frozen; give the
    // server a turn to unmap it when one was shown.
    schedule(base::Scheduler::Duration(countdown->seconds >= 1 ? 50 : 0),
        [this, sessionID, countdown] { readyWhenConcealed(sessionID, countdown); });
}

void CaptureSession::readyWhenConcealed(QUuid sessionID, std::shared_ptr<const Countdown> countdown)
{
    if (generation_ != sessionID) {
        return;
    }
    if (concealed_ && !concealed_->settled()) {
        schedule(concealmentPoll, [this, sessionID, countdown] { readyWhenConcealed(sessionID, countdown); });
        return;
    }
    if (concealed_) {
        base::log::debug(base::LogCategory::Capture,
            "Own windows off the screen; repainted beneath after {} ms",
            std::chrono::duration_cast<std::chrono::milliseconds>(scheduler_.now() - concealedAt_).count());
    }
    countdown->ready();
}

} // namespace quillarbor
