#include "app/screenshot/scroll/ScrollRegistration.h"

#include <algorithm>
#include <cstdlib>
#include <vector>

namespace quillarbor::ScrollRegistration {

namespace M = ScrollImageMatcher;

namespace {

constexpr std::int64_t resultPixelLimit = 99'999'999;
constexpr int sectionLimit = 499;

int alongSize(const QImage& image, bool horizontal)
{
    return horizontal ? image.width() : image.height();
}

std::optional<ScrollCrossRange> toCrossRange(const std::optional<M::Span>& span)
{
    if (!span) {
        return std::nullopt;
    }
    return ScrollCrossRange { span->start, span->end };
}

} // namespace

M::OffsetRange wideRange(int expected, int frameLength)
{
    const int magnitude = std::abs(expected);
    const int limit = std::min(magnitude + std::max(magnitude, 96) / 4, (2 * frameLength) / 5);
    if (expected >= 1) {
        return { 0, std::max(limit, 2) };
    }
    return { std::min(-limit, -2), 0 };
}

std::optional<M::Match> matchFrame(const QImage& previous, const QImage& frame,
    std::optional<ScrollCrossRange> crossRange, bool horizontal, std::optional<QRect> region,
    std::optional<int> expected)
{
    if (previous.size() != frame.size() || previous.isNull()) {
        return std::nullopt;
    }
    QRect crop = previous.rect();
    if (crossRange) {
        const int extent = crossRange->upper - crossRange->lower;
        crop = horizontal ? QRect(0, crossRange->lower, previous.width(), extent)
                          : QRect(crossRange->lower, 0, extent, previous.height());
    }
    if (crop.isEmpty() || !previous.rect().contains(crop)) {
        return std::nullopt;
    }
    std::vector<std::optional<M::OffsetRange>> ranges;
    if (!expected) {
        ranges.push_back(std::nullopt);
    } else {
        ranges.push_back(M::OffsetRange { *expected - 2, *expected + 2 });
        ranges.push_back(wideRange(*expected, alongSize(previous, horizontal)));
        // Last, anywhere: a busy application can take clicks of an earlier step (or of a
        // retry) after its frame was looked at, and carry the content well past this step.
        ranges.push_back(std::nullopt);
    }

    if (region) {
        const QImage p = previous.copy(crop);
        const QImage f = frame.copy(crop);
        const QRect r = region->translated(-crop.topLeft()).intersected(p.rect());
        const QRect stretched
            = horizontal ? QRect(0, r.y(), p.width(), r.height()) : QRect(r.x(), 0, r.width(), p.height());
        const bool moved = !M::isUnchanged(p, f, 64) && !M::agrees(p, f, horizontal, 0);
        if (moved && !r.isEmpty() && !stretched.isEmpty()) {
            const QImage pr = p.copy(r);
            const QImage fr = f.copy(r);
            const QImage pb = p.copy(stretched);
            const QImage fb = f.copy(stretched);
            for (const auto& range : ranges) {
                const std::optional<M::Match> found = M::searchOffset(pr, fr, horizontal, range);
                if (!found) {
                    continue;
                }
                const int o = found->offset;
                if ((M::verify(pb, fb, horizontal, o) || M::verify(pr, fr, horizontal, o))
                    && M::agrees(p, f, horizontal, o)) {
                    return M::Match { o, found->error, r.translated(crop.topLeft()) };
                }
            }
        }
    }

    // The crop is read in place: the matcher then knows each frame again when it comes back as
    // the earlier one.
    std::optional<M::Match> found;
    if (!expected || std::abs(*expected) < 2) {
        found = M::match(previous, frame, crop, horizontal, true, std::nullopt);
    } else {
        for (const auto& range : ranges) {
            found = M::match(previous, frame, crop, horizontal, true, range);
            if (found) {
                break;
            }
        }
    }
    if (!found) {
        return std::nullopt;
    }
    found->region = found->region ? found->region->translated(crop.topLeft()) : crop;
    return found;
}

ContentSpans contentSpans(const QImage& previous, const QImage& frame, bool horizontal, int offset)
{
    return {
        toCrossRange(M::movingSpan(previous, frame, horizontal, true, true, offset)),
        toCrossRange(M::movingSpan(previous, frame, horizontal, false, true, offset)),
    };
}

std::optional<SeamCut> seamCut(
    const QRectF& edge, int offset, const QRect& band, const QSize& frameSize, bool horizontal)
{
    const int length = horizontal ? frameSize.width() : frameSize.height();
    const int m = std::abs(offset);
    const int b0 = horizontal ? band.left() : band.top();
    const int b1 = b0 + (horizontal ? band.width() : band.height());
    const int e0 = static_cast<int>(horizontal ? edge.left() : edge.top());
    const int e1 = static_cast<int>(horizontal ? edge.left() + edge.width() : edge.top() + edge.height());
    const int cut = offset > 0 ? std::max((b0 + m + b1) / 2, e0 + 1) : std::min((b0 + b1 - m) / 2, e1 - 1);
    const int n = cut - offset;
    if (!(e0 < cut && cut < e1 && 0 < n && n < length)) {
        return std::nullopt;
    }
    const auto along = [&](int from, int to) {
        return horizontal ? QRectF(from, 0, to - from, frameSize.height())
                          : QRectF(0, from, frameSize.width(), to - from);
    };
    if (offset > 0) {
        return SeamCut { along(e0, cut), along(n, length) };
    }
    return SeamCut { along(cut, e1), along(0, n) };
}

bool exceedsLimits(std::int64_t length, int offset, int crossSize, int frameCount)
{
    return (length + std::abs(offset)) * std::int64_t(crossSize) > resultPixelLimit
        || frameCount > sectionLimit;
}

} // namespace quillarbor::ScrollRegistration
