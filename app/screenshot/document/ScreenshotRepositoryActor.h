#pragma once

#include "app/screenshot/document/ScreenshotRepository.h"
#include "base/SerialQueue.h"
#include "platform/MainThread.h"

#include <functional>
#include <memory>
#include <type_traits>
#include <utility>

namespace quillarbor {

// The one repository object of the application, with its own serial worker: operations run
// one at a time, off the main thread, in the order they were asked for, so a save never
// interleaves with a prune. Each reply comes back on the main thread; the main thread never
// waits on the disk.
//
// Destroying the actor finishes every operation already asked for (nothing asked to be
// written is lost) but delivers no further replies, so a reply never reaches an owner that
// is gone.
class ScreenshotRepositoryActor {
public:
    template<typename T> using Reply = std::function<void(ScreenshotRepository::Result<T>)>;

    ScreenshotRepositoryActor(
        std::filesystem::path root, platform::MainThread& mainThread, ScreenshotRepository::Clock clock = {});
    ~ScreenshotRepositoryActor();
    ScreenshotRepositoryActor(const ScreenshotRepositoryActor&) = delete;
    ScreenshotRepositoryActor& operator=(const ScreenshotRepositoryActor&) = delete;

    // Never changes, so it is read without a hop.
    const std::filesystem::path& root() const { return repository_.root(); }
    const ShotMaterials& materials() const { return repository_.materials(); }

    void save(ScreenshotDocument document, Reply<void> reply = {});
    // A document shared with its other readers (a render of it, say) is written without a copy.
    void save(std::shared_ptr<const ScreenshotDocument> document, Reply<void> reply = {});
    void document(base::Uuid id, Reply<ScreenshotDocument> reply);
    void recentCaptures(Reply<std::vector<ScreenshotDocument>> reply);
    void storeAsset(std::string bytes, Reply<ScreenshotRepository::StoredAsset> reply);
    void savePresets(std::vector<ShotPreset> presets, Reply<void> reply = {});
    void loadPresets(Reply<std::vector<ShotPreset>> reply);
    void prune(std::unordered_set<base::Uuid> keeping, Reply<void> reply = {});
    void exportProject(ScreenshotDocument document, std::filesystem::path destination, Reply<void> reply);
    void importProject(std::filesystem::path package, Reply<ScreenshotDocument> reply);
    void exportPresets(std::vector<ShotPreset> presets, std::filesystem::path destination, Reply<void> reply);
    void importPresets(std::filesystem::path archive, Reply<std::vector<ShotPreset>> reply);

    // Runs `work` with the repository on the worker and posts what it returns to `reply` on
    // the main thread.
    template<typename Work, typename Result = std::invoke_result_t<Work&, ScreenshotRepository&>>
    void perform(Work work, std::function<void(Result)> reply)
    {
        queue_.async([this, work = std::move(work), reply = std::move(reply),
                         alive = std::weak_ptr(alive_)]() mutable {
            Result result = work(repository_);
            if (!reply) {
                return;
            }
            mainThread_.post([reply = std::move(reply), result = std::move(result), alive]() mutable {
                if (alive.lock()) {
                    reply(std::move(result));
                }
            });
        });
    }

    // For background tasks (never the main thread): runs `work` on the worker after what was
    // asked before and waits for its result.
    template<typename Work>
    auto performAndWait(Work work) -> std::invoke_result_t<Work&, ScreenshotRepository&>
    {
        return queue_.sync([&] { return work(repository_); });
    }

    // Returns once every operation asked for so far has finished (their replies may still be
    // waiting on the main thread). For quitting and tests.
    void waitUntilIdle() { queue_.waitUntilIdle(); }

private:
    ScreenshotRepository repository_;
    platform::MainThread& mainThread_;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
    // Last, so it is destroyed first: its pending jobs still use the repository.
    base::SerialQueue queue_ { "com.quillarbor.screenshot-repository" };
};

} // namespace quillarbor
