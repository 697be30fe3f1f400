#include "app/screenshot/scroll/ScrollImageMatcher_p.h"

#include <mutex>

namespace quillarbor::ScrollImageMatcher {

using namespace detail;

namespace {

// What `known` lacks of the profile along `horizontal` when given, and of the thumbnail when
// it is not or `withThumbnail` asks for it too; one pass over the pixels makes both.
Reduced completed(const View& view, std::optional<bool> horizontal, Reduced known, bool withThumbnail)
{
    const bool thumbnailDue = (withThumbnail || !horizontal) && !known.thumbnail;
    if (horizontal && !known.rows) {
        if (thumbnailDue) {
            Thumbnail thumbnail;
            known.rows = std::make_shared<const Profile>(inRows(profileOf(view, *horizontal, &thumbnail)));
            known.thumbnail = std::make_shared<const Thumbnail>(thumbnail);
        } else {
            known.rows = std::make_shared<const Profile>(inRows(profileOf(view, *horizontal)));
        }
    }
    if (thumbnailDue && !known.thumbnail) {
        known.thumbnail = std::make_shared<const Thumbnail>(thumbnailOf(view));
    }
    return known;
}

// The reductions of the last few frames a registration compared, by the frame's cacheKey (which
// any change to its pixels renews) and the part compared. During a capture every frame is
// matched twice, first as the later frame and then as the earlier one, so each is reduced once.
class Reductions {
public:
    static Reductions& shared()
    {
        static Reductions reductions;
        return reductions;
    }

    Reduced reduced(const View& view, std::optional<bool> horizontal)
    {
        const qint64 key = view.image.cacheKey();
        Reduced known;
        {
            const std::lock_guard lock(mutex_);
            if (Entry* entry = find(key, view.area)) {
                known = { entry->thumbnail, horizontal ? entry->rows[*horizontal ? 1 : 0] : nullptr };
            }
        }
        if (known.thumbnail && (!horizontal || known.rows)) {
            return known;
        }
        // Made outside the lock: another thread's frames need not wait for this one's.
        const Reduced made = completed(view, horizontal, known, true);
        const std::lock_guard lock(mutex_);
        Entry* entry = find(key, view.area);
        if (entry == nullptr) {
            if (entries_.size() == capacity) {
                entries_.pop_back();
            }
            entries_.insert(entries_.begin(), Entry { key, view.area, {}, {} });
            entry = &entries_.front();
        }
        entry->thumbnail = made.thumbnail;
        if (horizontal) {
            entry->rows[*horizontal ? 1 : 0] = made.rows;
        }
        return made;
    }

    void clear()
    {
        const std::lock_guard lock(mutex_);
        entries_.clear();
    }

private:
    // Two frames, each whole and cropped to the moving content, and one to spare.
    static constexpr std::size_t capacity = 6;

    struct Entry {
        qint64 key = 0;
        QRect area;
        std::shared_ptr<const Thumbnail> thumbnail;
        std::array<std::shared_ptr<const Profile>, 2> rows; // scrolling vertically, horizontally
    };

    Entry* find(qint64 key, const QRect& area)
    {
        const auto found = std::find_if(entries_.begin(), entries_.end(),
            [&](const Entry& entry) { return entry.key == key && entry.area == area; });
        if (found == entries_.end()) {
            return nullptr;
        }
        // The most recent first, so the frame matched next is the last to go.
        std::rotate(entries_.begin(), found, found + 1);
        return &entries_.front();
    }

    std::mutex mutex_;
    std::vector<Entry> entries_;
};

} // namespace

namespace detail {

const Reduced& Frames::reduced(int frame, std::optional<bool> horizontal)
{
    Reduced& known = known_[static_cast<std::size_t>(frame)][horizontal && *horizontal ? 1 : 0];
    Reduced& other = known_[static_cast<std::size_t>(frame)][horizontal && *horizontal ? 0 : 1];
    if (!known.thumbnail) {
        known.thumbnail = other.thumbnail;
    }
    if (horizontal ? !known.rows : !known.thumbnail) {
        // The caller's frames are remembered with both made at once, as a match reads both;
        // crops made within one call are asked for their profiles alone.
        const View& view = views_[static_cast<std::size_t>(frame)];
        known = remember_ ? Reductions::shared().reduced(view, horizontal)
                          : completed(view, horizontal, known, false);
    }
    return known;
}

} // namespace detail

bool isUnchanged(const QImage& a, const QImage& b, int limit)
{
    Frames frames(wholeView(a), wholeView(b), true);
    return frames.unchanged(limit);
}

void forgetFrames()
{
    Reductions::shared().clear();
}

} // namespace quillarbor::ScrollImageMatcher
