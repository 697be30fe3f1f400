#pragma once

#include "app/screenshot/scroll/ScrollTileFolder.h"
#include "base/Scheduler.h"
#include "platform/MainThread.h"

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <type_traits>
#include <utility>
#include <vector>

namespace quillarbor {

// The callbacks of a scrolling capture's runs: work scheduled later on the main thread, work
// sent to a worker, and the checks that keep a late one from acting. A run starts and stops
// here; callbacks made for a run do nothing once it stopped, and answers from a worker do
// nothing once the owner ended (before it is destroyed). Main thread.
class ScrollRunTasks final {
public:
    // Runs `work` on a worker thread.
    using Background = std::function<void(std::function<void()>)>;

    ScrollRunTasks(base::Scheduler* scheduler, platform::MainThread* mainThread, Background background)
        : scheduler_(scheduler), mainThread_(mainThread), background_(std::move(background))
    { }
    ~ScrollRunTasks() { end(); }
    ScrollRunTasks(const ScrollRunTasks&) = delete;
    ScrollRunTasks& operator=(const ScrollRunTasks&) = delete;

    bool running() const { return running_; }
    std::uint64_t run() const { return run_; }
    // Whether `run` is the run under way.
    bool current(std::uint64_t run) const { return running_ && run == run_; }
    void startRun();
    // Cancels the run's scheduled callbacks; its answers still to come find it over.
    void stopRun();
    // From now on nothing scheduled or answered here runs: the owner is going away.
    void end() { life_->alive = false; }

    // Runs `work` after `delay` on the scheduler, as part of the current run.
    void later(base::Scheduler::Duration delay, std::function<void()> work);
    // `work` guarded to run only while the current run lasts, for a callback someone else
    // calls (a frame source's answer).
    template<typename... Args>
    std::function<void(Args...)> duringRun(std::type_identity_t<std::function<void(Args...)>> work)
    {
        return [this, run = run_, life = std::weak_ptr<Life>(life_), work = std::move(work)](Args... args) {
            if (const auto alive = life.lock(); alive && alive->alive && current(run)) {
                work(std::move(args)...);
            }
        };
    }
    // `work` guarded to run only while the owner lives, whatever the run.
    std::function<void()> whileAlive(std::function<void()> work) const
    {
        return [life = std::weak_ptr<Life>(life_), work = std::move(work)] {
            if (const auto alive = life.lock(); alive && alive->alive) {
                work();
            }
        };
    }
    // Runs `work` on a worker; `answer` runs on the main thread with its result while the
    // owner lives, `discard` instead when it is gone.
    template<typename Result>
    void offMain(std::function<Result()> work, std::function<void(Result)> answer,
        std::function<void(Result)> discard = {}) const;
    // Removes `files` and, last, `folder` with whatever a late write left in it, on a worker:
    // unlinking a long capture's strips is disk work the event loop must not wait on. Work
    // that a worker never runs still removes the folder as it is dropped.
    void remove(std::vector<std::filesystem::path> files, std::optional<ScrollTileFolder> folder = {}) const;
    void remove(const std::filesystem::path& file) const { remove(std::vector { file }); }

private:
    struct Life {
        bool alive = true;
    };

    base::Scheduler* scheduler_;
    platform::MainThread* mainThread_;
    Background background_;
    bool running_ = false;
    std::uint64_t run_ = 1;
    std::vector<base::Scheduler::Token> tokens_;
    std::shared_ptr<Life> life_ = std::make_shared<Life>();
};

template<typename Result>
void ScrollRunTasks::offMain(std::function<Result()> work, std::function<void(Result)> answer,
    std::function<void(Result)> discard) const
{
    std::weak_ptr<Life> life = life_;
    platform::MainThread* mainThread = mainThread_;
    background_([work = std::move(work), answer = std::move(answer), discard = std::move(discard), life,
                    mainThread]() mutable {
        auto result = std::make_shared<Result>(work());
        mainThread->post([answer = std::move(answer), discard = std::move(discard), life, result] {
            const auto alive = life.lock();
            if (alive && alive->alive) {
                answer(std::move(*result));
            } else if (discard) {
                discard(std::move(*result));
            }
        });
    });
}

} // namespace quillarbor
