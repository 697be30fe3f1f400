#include "app/library/EntryImageCache.h"

#include "app/entry/EntryPresentation.h"
#include "app/ui/SymbolIcons.h"

#include <QCoreApplication>
#include <QImageReader>
#include <QMimeDatabase>
#include <QPointer>
#include <QThreadPool>

#include <algorithm>
#include <condition_variable>
#include <deque>
#include <mutex>

namespace quillarbor {

namespace {

constexpr std::string_view thumbnailPrefix = "thumbnail:";
constexpr std::string_view fileIconPrefix = "file-icon:";

QImage decodeThumbnail(const QString& path)
{
    QImageReader reader(path);
    reader.setAutoTransform(true);
    QImage image = reader.read();
    if (image.isNull()) {
        return image;
    }
    // The painter's native format, so painting a row converts nothing on the main thread.
    return image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
}

} // namespace

// The queue the workers and the main thread share.
struct EntryImageCache::Shared {
    std::mutex mutex;
    std::condition_variable idle;
    // Newest request first: the rows painted last are the ones on screen now.
    std::deque<std::pair<std::string, std::string>> queue;
    int running = 0;
    // Decoded but not yet handed to the main thread.
    int undelivered = 0;
    bool closing = false;
    Decoder decoder;
};

EntryImageCache::EntryImageCache(Decoder decoder, Limits limits, QObject* parent)
    : QObject(parent), limits_(limits), shared_(std::make_shared<Shared>()),
      pool_(std::make_unique<QThreadPool>())
{
    shared_->decoder = decoder ? std::move(decoder) : Decoder(decodeThumbnail);
    pool_->setMaxThreadCount(std::max(1, limits_.threads));
    pool_->setObjectName(QStringLiteral("EntryImageDecoder"));
}

EntryImageCache::~EntryImageCache()
{
    {
        std::lock_guard lock(shared_->mutex);
        shared_->closing = true;
        shared_->queue.clear();
    }
    pool_->waitForDone();
}

EntryImageCache& EntryImageCache::shared()
{
    // Owned by the application object so it goes before Qt's own teardown.
    static QPointer<EntryImageCache> instance;
    if (!instance) {
        instance = new EntryImageCache({}, {}, QCoreApplication::instance());
    }
    return *instance;
}

std::optional<std::string> EntryImageCache::thumbnailKey(const ClipboardEntry& entry)
{
    if (std::optional<std::string> path = thumbnailPath(entry); path && !path->empty()) {
        return std::string(thumbnailPrefix) + *path;
    }
    return std::nullopt;
}

QString EntryImageCache::mimeTypeName(const std::string& path)
{
    if (path.ends_with('/')) {
        return QStringLiteral("inode/directory");
    }
    static const QMimeDatabase database;
    return database.mimeTypeForFile(QString::fromStdString(path), QMimeDatabase::MatchExtension).name();
}

std::optional<std::string> EntryImageCache::fileIconKey(const ClipboardEntry& entry)
{
    std::optional<std::string> path = firstFilePath(entry);
    if (!path) {
        return std::nullopt;
    }
    return std::string(fileIconPrefix) + mimeTypeName(*path).toStdString();
}

QIcon EntryImageCache::fileIcon(const std::string& path)
{
    QString mime = mimeTypeName(path);
    std::string key = std::string(fileIconPrefix) + mime.toStdString();
    if (auto found = icons_.find(key); found != icons_.end()) {
        return found->second;
    }
    static const QMimeDatabase database;
    QMimeType type = database.mimeTypeForName(mime);
    QIcon icon = QIcon::fromTheme(type.iconName());
    if (icon.isNull()) {
        icon = QIcon::fromTheme(type.genericIconName());
    }
    if (icon.isNull()) {
        // Themes without MIME icons (a bare X server has only hicolor): our own drawings.
        icon = symbolIcon(mime == QStringLiteral("inode/directory") ? "folder"
                : mime.startsWith(QStringLiteral("image/"))         ? "photo"
                                                                    : "doc");
        if (icon.isNull()) {
            icon = symbolIcon("doc");
        }
    }
    icons_.emplace(key, icon);
    return icon;
}

std::optional<EntryImage> EntryImageCache::fileIconImage(const ClipboardEntry& entry)
{
    std::optional<std::string> path = firstFilePath(entry);
    if (!path) {
        return std::nullopt;
    }
    QIcon icon = fileIcon(*path);
    return EntryImage { std::string(fileIconPrefix) + mimeTypeName(*path).toStdString(), {}, icon };
}

std::optional<EntryImage> EntryImageCache::image(const ClipboardEntry& entry)
{
    if (std::optional<std::string> key = thumbnailKey(entry)) {
        if (auto found = thumbnails_.find(*key); found != thumbnails_.end()) {
            lru_.splice(lru_.begin(), lru_, found->second);
            return EntryImage { *key, found->second->image, {} };
        }
        if (!misses_.contains(*key)) {
            enqueue(*key, key->substr(thumbnailPrefix.size()));
            return std::nullopt;
        }
    }
    return fileIconImage(entry);
}

std::optional<EntryImage> EntryImageCache::cachedImage(const ClipboardEntry& entry) const
{
    std::optional<std::string> key = thumbnailKey(entry);
    if (key) {
        if (auto found = thumbnails_.find(*key); found != thumbnails_.end()) {
            return EntryImage { *key, found->second->image, {} };
        }
        if (!misses_.contains(*key)) {
            return std::nullopt;
        }
    }
    if (std::optional<std::string> iconKey = fileIconKey(entry)) {
        if (auto found = icons_.find(*iconKey); found != icons_.end()) {
            return EntryImage { *iconKey, {}, found->second };
        }
    }
    return std::nullopt;
}

void EntryImageCache::request(const ClipboardEntry& entry)
{
    std::optional<std::string> key = thumbnailKey(entry);
    if (key && !thumbnails_.contains(*key) && !misses_.contains(*key)) {
        enqueue(*key, key->substr(thumbnailPrefix.size()));
    }
}

void EntryImageCache::enqueue(const std::string& key, const std::string& path)
{
    if (!inFlight_.insert(key).second) {
        return;
    }
    bool startWorker = false;
    {
        std::lock_guard lock(shared_->mutex);
        shared_->queue.emplace_front(key, path);
        if (shared_->running < pool_->maxThreadCount()) {
            ++shared_->running;
            startWorker = true;
        }
    }
    if (!startWorker) {
        return;
    }
    std::shared_ptr<Shared> shared = shared_;
    // The pool belongs to this object and is drained before it goes, so `this` outlives
    // every worker; a result posted to it after it has gone is dropped with its events.
    pool_->start([this, shared] {
        for (;;) {
            std::pair<std::string, std::string> job;
            {
                std::lock_guard lock(shared->mutex);
                if (shared->closing || shared->queue.empty()) {
                    --shared->running;
                    shared->idle.notify_all();
                    return;
                }
                job = std::move(shared->queue.front());
                shared->queue.pop_front();
                ++shared->undelivered;
            }
            QImage image = shared->decoder(QString::fromStdString(job.second));
            QMetaObject::invokeMethod(
                this,
                [this, key = std::move(job.first), image = std::move(image)]() mutable {
                    finish(key, std::move(image));
                },
                Qt::QueuedConnection);
        }
    });
}

void EntryImageCache::retainRequests(const std::set<std::string>& keys)
{
    std::lock_guard lock(shared_->mutex);
    auto& queue = shared_->queue;
    for (auto it = queue.begin(); it != queue.end();) {
        if (keys.contains(it->first)) {
            ++it;
        } else {
            inFlight_.erase(it->first);
            it = queue.erase(it);
        }
    }
}

std::size_t EntryImageCache::pendingCount() const
{
    std::lock_guard lock(shared_->mutex);
    return shared_->queue.size() + static_cast<std::size_t>(shared_->undelivered);
}

void EntryImageCache::finish(const std::string& key, QImage image)
{
    {
        std::lock_guard lock(shared_->mutex);
        --shared_->undelivered;
    }
    // Dropped by clear() while decoding: the answer may be out of date.
    if (inFlight_.erase(key) == 0) {
        return;
    }
    if (image.isNull()) {
        misses_.insert(key);
    } else {
        insert(key, std::move(image));
    }
    Q_EMIT imageReady(QString::fromStdString(key));
}

void EntryImageCache::insert(const std::string& key, QImage image)
{
    if (auto found = thumbnails_.find(key); found != thumbnails_.end()) {
        bytes_ -= found->second->image.sizeInBytes();
        lru_.erase(found->second);
        thumbnails_.erase(found);
    }
    bytes_ += image.sizeInBytes();
    lru_.push_front(Thumbnail { key, std::move(image) });
    thumbnails_[key] = lru_.begin();
    // Weighed as well as counted: a few large screenshots' thumbnails must not pin hundreds
    // of megabytes. The newest always stays.
    while (lru_.size() > 1 && (lru_.size() > limits_.count || bytes_ > limits_.bytes)) {
        bytes_ -= lru_.back().image.sizeInBytes();
        thumbnails_.erase(lru_.back().key);
        lru_.pop_back();
    }
}

void EntryImageCache::forgetMisses()
{
    misses_.clear();
}

void EntryImageCache::clearIcons()
{
    icons_.clear();
}

void EntryImageCache::clear()
{
    {
        std::lock_guard lock(shared_->mutex);
        shared_->queue.clear();
    }
    inFlight_.clear();
    lru_.clear();
    thumbnails_.clear();
    bytes_ = 0;
    misses_.clear();
    icons_.clear();
}

void EntryImageCache::waitForIdle()
{
    {
        std::unique_lock lock(shared_->mutex);
        shared_->idle.wait(lock, [&] { return shared_->queue.empty() && shared_->running == 0; });
    }
    QCoreApplication::sendPostedEvents(this);
}

} // namespace quillarbor

#include "moc_EntryImageCache.cpp"
