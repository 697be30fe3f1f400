#pragma once

#include <QImage>
#include <QString>

#include <cstdint>
#include <list>
#include <optional>
#include <unordered_map>

namespace quillarbor {

// Decoded originals by the path of their file, so moving back and forth between a few large
// images decodes each once: at most 24 images and 96 MiB of pixels, the least recently used
// going first. One for the run. Main thread.
class QuickPanelPreviewImageCache {
public:
    static constexpr std::size_t countLimit = 24;
    static constexpr std::int64_t costLimit = 100'663'296;

    static QuickPanelPreviewImageCache& shared();

    std::optional<QImage> image(const QString& path);
    // Cost: width × height × 4. An image over the whole limit is not kept.
    void insert(const QString& path, const QImage& image);
    void clear();
    std::size_t count() const { return entries_.size(); }
    std::int64_t cost() const { return cost_; }

private:
    struct Entry {
        QString path;
        QImage image;
        std::int64_t cost = 0;
    };
    void evict();

    std::list<Entry> entries_;
    std::unordered_map<QString, std::list<Entry>::iterator> index_;
    std::int64_t cost_ = 0;
};

} // namespace quillarbor
