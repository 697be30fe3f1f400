#pragma once

#include "base/ClaimedTemporaryFolder.h"
#include "base/Error.h"
#include "base/FileDescriptor.h"
#include "base/Files.h"
#include "base/Uuid.h"

#include <QByteArray>

#include <chrono>
#include <expected>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <stop_token>
#include <string>
#include <string_view>

namespace quillarbor {

struct ScreenshotDocument;

// The prepared drag file and its bytes, which a drop hands over together.
struct ShotDragPayload {
    std::filesystem::path file;
    QByteArray png;
};

// Why a payload could not be made. A render that failed is told apart from a folder or file
// that could not be written, and a cancelled preparation writes nothing.
struct ShotPayloadFailure {
    enum class Kind { folder, render, write, cancelled };
    Kind kind = Kind::render;
    std::string message;
};

// Renders a document and encodes it as PNG; runs on any thread.
using ShotPngRenderer = std::function<std::expected<QByteArray, ShotPayloadFailure>(
    const ScreenshotDocument&, std::stop_token)>;

// The per-user drag cache: "Quillarbor-Image-Drag-<uid>" in the temporary folder. Receivers of
// a drop read its files, so it must be ours alone: before each use the folder is checked with
// lstat (a folder, not a link, owned by us, mode 0700). When that fails (another user or a
// planted link holds the name) this run uses a fresh private folder instead, removed at exit.
// Safe from any thread.
class ShotDragFolder {
public:
    using Clock = std::function<std::chrono::steady_clock::time_point()>;

    // `temporaryRoot` is the system temporary folder in the application; tests give their own,
    // and their own clock for how long a dragged revision is kept.
    explicit ShotDragFolder(
        std::filesystem::path temporaryRoot, Clock clock = std::chrono::steady_clock::now);
    ~ShotDragFolder();
    ShotDragFolder(const ShotDragFolder&) = delete;
    ShotDragFolder& operator=(const ShotDragFolder&) = delete;

    // The folder to use now, created when missing.
    base::Result<std::filesystem::path> current();
    // The shared folder's path, whether or not it passes the check.
    const std::filesystem::path& sharedPath() const { return shared_; }

    // Renders the document into "<key>/Screenshot.png" unless a complete file is already
    // there (then it is only read), writing it owner-only and atomically, so a reader sees the
    // whole PNG or none. Blocks; never call it on the main thread. Defined with the renderer
    // in quillarbor_screenshot_previews: the folder's own target stays free of it.
    std::expected<ShotDragPayload, ShotPayloadFailure> preparePayload(
        const ScreenshotDocument& document, const ShotPngRenderer& render, std::stop_token stop);

    // Removes the cached revisions of the document other than `keep`: one cached revision per
    // document, so a long edit does not leave a file for every state it went through. A revision
    // held for a drag stays.
    void removeOtherRevisions(const base::Uuid& document, const std::string& keep);

    // Keeps a revision while a drag of it runs (`dragging`) and for `dragGrace` after it ends:
    // a receiver may copy a dropped file some time after the drop. A revision that was dragged
    // is marked as handed out (`handedOutFileName`), so that later runs keep it for receivers
    // for the whole `shotDragFileLifetime`.
    void holdForDrag(const std::string& key, bool dragging);

    // Ownership, so that a later launch knows what no running instance holds. Each object holds
    // an exclusive lock on its own file ".instance-<UUID>" in the folder from its first
    // revision on, and names that UUID in the `ownerFileName` of every revision it writes or
    // reads: a revision whose owner's lock is free was left by a crash, a kill or a quit.
    static constexpr const char* ownerFileName = ".owner";
    static constexpr const char* handedOutFileName = ".handed-out";
    static constexpr std::string_view instanceFilePrefix = ".instance-";
    static constexpr std::chrono::minutes dragGrace { 2 };

    // Removes the entries created more than 48 hours before `now` (by their birth time where
    // the file system records one, else their modification time), never following a link.
    // Sooner, it removes the revisions of owners that no longer run which were never handed out
    // (no receiver can want them), the incomplete files of writes cut short in those that were,
    // and the lock files of owners that no longer run.
    void purgeStale(std::chrono::system_clock::time_point now);
    // The purge of a run: the first call purges, later ones do nothing and answer false.
    // Blocks; not on the main thread.
    bool purgeStaleOnce(std::chrono::system_clock::time_point now);

private:
    std::mutex mutex_;
    std::filesystem::path shared_;
    Clock clock_;
    std::map<std::string, std::chrono::steady_clock::time_point> held_; // guarded by mutex_
    std::optional<base::ClaimedTemporaryFolder> fallback_; // guarded by mutex_
    const std::string instance_;
    base::FileDescriptor instanceLock_; // guarded by mutex_

    // Names this object the revision's owner; a failure only leaves the revision to the age
    // rule.
    void claim(const std::filesystem::path& folder, const std::filesystem::path& revisionFolder);
    static void markHandedOut(const std::filesystem::path& revisionFolder);
    std::once_flag purged_;
};

// What the workspace does as it is created: hands the run's purge of `folder` to `background`
// (a worker: listing and removing files blocks), so that drag files of earlier runs older than
// 48 hours go.
void startStaleDragFilePurge(std::shared_ptr<ShotDragFolder> folder,
    const std::function<void(std::function<void()>)>& background,
    std::function<std::chrono::system_clock::time_point()> now = std::chrono::system_clock::now);

inline constexpr std::chrono::hours shotDragFileLifetime { 48 };

} // namespace quillarbor
