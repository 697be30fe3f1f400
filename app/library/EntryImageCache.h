#pragma once

#ifndef Q_MOC_RUN
#include "app/entry/ClipboardEntry.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <list>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <unordered_map>
#include <vector>
#endif

#include <QIcon>
#include <QImage>
#include <QObject>
#include <QString>

class QThreadPool;

namespace quillarbor {

// The picture a row or card shows for an entry: a decoded thumbnail, or the icon of its
// file's type.
struct EntryImage {
    // "thumbnail:<path>" or "file-icon:<MIME type>".
    std::string key;
    QImage thumbnail;
    QIcon icon;

    bool isThumbnail() const { return !thumbnail.isNull(); }
};

struct EntryImageCacheLimits {
    std::size_t count = 512;
    std::int64_t bytes = 64 * 1024 * 1024;
    int threads = 2;
};

// The one cache of entry pictures that the library rows, its inspector and the Quick Panel
// cards share. Thumbnails are decoded on a small worker pool, never on the calling thread:
// image() answers from memory at once and, for a thumbnail not decoded yet, queues it and
// returns nothing until imageReady() names its key. A thumbnail that cannot be read is
// remembered as a miss (and the file icon shown instead) until forgetMisses(), which the
// owner calls when the history changes, so scrolling never retries it at every paint.
//
// File icons are keyed by MIME type, found from the file name alone (no disk read, so a
// missing file gets one too); a path ending in a slash is a folder.
//
// Bound to the main thread.
class EntryImageCache final : public QObject {
    Q_OBJECT
public:
    // Reads one thumbnail file; runs on a worker thread. A null image is a miss.
    using Decoder = std::function<QImage(const QString& path)>;
    using Limits = EntryImageCacheLimits;

    explicit EntryImageCache(Decoder decoder = {}, Limits limits = {}, QObject* parent = nullptr);
    ~EntryImageCache() override;
    EntryImageCache(const EntryImageCache&) = delete;
    EntryImageCache& operator=(const EntryImageCache&) = delete;

    // The instance of the process, created on first use.
    static EntryImageCache& shared();

    // The entry's thumbnail when decoded; while it is being decoded, nothing (the decode is
    // queued if it is not yet); when it is unreadable or the entry has none, the icon of the
    // first file's type; nothing for an entry without either.
    std::optional<EntryImage> image(const ClipboardEntry& entry);
    // Only what memory holds: never queues a decode.
    std::optional<EntryImage> cachedImage(const ClipboardEntry& entry) const;
    // Queues the thumbnail decode without answering (prefetch for rows about to show).
    void request(const ClipboardEntry& entry);
    // Drops every queued decode whose key is not among these (rows scrolled away); decodes
    // already running finish and are kept.
    void retainRequests(const std::set<std::string>& keys);

    // "thumbnail:" and the thumbnail path, when the entry has a thumbnail file.
    static std::optional<std::string> thumbnailKey(const ClipboardEntry& entry);
    // "file-icon:" and the MIME type of the entry's first file, when it has a file URL.
    static std::optional<std::string> fileIconKey(const ClipboardEntry& entry);
    // The MIME type name a file name is shown as.
    static QString mimeTypeName(const std::string& path);
    // The theme icon of a file by its name (cached by MIME type).
    QIcon fileIcon(const std::string& path);

    // The history changed: unreadable thumbnails may have been written since.
    void forgetMisses();
    // The icon theme changed: icons are looked up again.
    void clearIcons();
    // Everything: thumbnails, icons, misses and queued decodes.
    void clear();

    // For tests and benchmarks.
    std::size_t thumbnailCount() const { return lru_.size(); }
    std::int64_t thumbnailBytes() const { return bytes_; }
    std::size_t pendingCount() const;
    bool isMiss(const std::string& key) const { return misses_.contains(key); }
    // Blocks until the queue is empty and every decode handed back (tests only).
    void waitForIdle();

Q_SIGNALS:
    // A thumbnail was decoded, or found unreadable (its rows now show the file icon).
    void imageReady(const QString& key);

private:
    struct Shared;
    struct Thumbnail {
        std::string key;
        QImage image;
    };
    void enqueue(const std::string& key, const std::string& path);
    void finish(const std::string& key, QImage image);
    void insert(const std::string& key, QImage image);
    std::optional<EntryImage> fileIconImage(const ClipboardEntry& entry);

    Limits limits_;
    std::shared_ptr<Shared> shared_;
    std::unique_ptr<QThreadPool> pool_;
    std::list<Thumbnail> lru_;
    std::unordered_map<std::string, std::list<Thumbnail>::iterator> thumbnails_;
    std::int64_t bytes_ = 0;
    std::set<std::string> misses_;
    std::set<std::string> inFlight_;
    std::unordered_map<std::string, QIcon> icons_;
};

} // namespace quillarbor
