#include "app/quickpanel/preview/QuickPanelPreviewImageCache.h"

namespace quillarbor {

QuickPanelPreviewImageCache& QuickPanelPreviewImageCache::shared()
{
    static QuickPanelPreviewImageCache cache;
    return cache;
}

std::optional<QImage> QuickPanelPreviewImageCache::image(const QString& path)
{
    auto found = index_.find(path);
    if (found == index_.end()) {
        return std::nullopt;
    }
    entries_.splice(entries_.begin(), entries_, found->second);
    return found->second->image;
}

void QuickPanelPreviewImageCache::insert(const QString& path, const QImage& image)
{
    const std::int64_t cost = std::int64_t(image.width()) * image.height() * 4;
    if (auto found = index_.find(path); found != index_.end()) {
        cost_ -= found->second->cost;
        entries_.erase(found->second);
        index_.erase(found);
    }
    if (cost > costLimit) {
        return;
    }
    entries_.push_front({ path, image, cost });
    index_[path] = entries_.begin();
    cost_ += cost;
    evict();
}

void QuickPanelPreviewImageCache::evict()
{
    while (!entries_.empty() && (entries_.size() > countLimit || cost_ > costLimit)) {
        cost_ -= entries_.back().cost;
        index_.erase(entries_.back().path);
        entries_.pop_back();
    }
}

void QuickPanelPreviewImageCache::clear()
{
    entries_.clear();
    index_.clear();
    cost_ = 0;
}

} // namespace quillarbor
