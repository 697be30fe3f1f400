#include "app/screenshot/scroll/ScrollImageMatcher_p.h"

#include <cmath>

namespace quillarbor::ScrollImageMatcher {

using namespace detail;

namespace {

// The per-position state of one span computation.
struct SpanState {
    const Profile& a;
    std::vector<bool> changed;
    int y0;
    int y1;
};

bool isTexturedRange(const SpanState& state, int from, int to)
{
    int count = 0;
    for (int i = from; i < to; ++i) {
        if (state.changed[static_cast<std::size_t>(i)]) {
            continue;
        }
        int sum = 0;
        for (int y = state.y0 + 1; y < state.y1; ++y) {
            sum += std::abs(state.a.at(i, y) - state.a.at(i, y - 1));
        }
        if (sum > 2 * (state.y1 - state.y0)) {
            ++count;
        }
    }
    return count >= 8;
}

std::optional<std::vector<bool>> motionFilter(Frames& frames, bool horizontal, int expected)
{
    const ProfilePair* pair = frames.profiles(horizontal);
    if (pair == nullptr || std::abs(expected) >= pair->first->length / 2) {
        return std::nullopt;
    }
    const Profile& qa = *pair->first;
    const Profile& qb = *pair->second;
    const std::vector<int> modes = alignmentModesOnRows(qa, qb, expected);
    const int overlap = qa.length - std::abs(expected);
    const int trim = trimOf(overlap);
    std::vector<std::int64_t> shifted(static_cast<std::size_t>(qa.width), 0);
    std::vector<std::int64_t> still(static_cast<std::size_t>(qa.width), 0);
    std::vector<int> count(static_cast<std::size_t>(qa.width), 0);
    for (int u = trim; u < overlap - trim; ++u) {
        const int rowA = rowInA(u, expected);
        const int rowB = rowInB(u, expected);
        for (int x = 0; x < qa.width; ++x) {
            const int inPlace = std::min(
                std::abs(qa.at(rowA, x) - qb.at(rowA, x)), std::abs(qa.at(rowB, x) - qb.at(rowB, x)));
            if (inPlace >= 7) {
                const auto column = static_cast<std::size_t>(x);
                shifted[column] += difference(
                    qa, qb, rowA, rowB, x, modes[static_cast<std::size_t>(cellOf(u, x, qa.width))]);
                still[column] += inPlace;
                ++count[column];
            }
        }
    }
    std::vector<bool> moving(static_cast<std::size_t>(qa.width));
    for (std::size_t x = 0; x < moving.size(); ++x) {
        moving[x] = count[x] >= 4 && shifted[x] * 10 < still[x] * 7;
    }
    return moving;
}

} // namespace

std::optional<Span> detail::movingSpanOn(
    Frames& frames, bool horizontal, bool bordered, bool extendPlainEdges, std::optional<int> expectedOffset)
{
    const ProfilePair* pair = frames.profiles(!horizontal);
    if (pair == nullptr) {
        return std::nullopt;
    }
    const Profile& pa = *pair->first;
    const Profile& pb = *pair->second;
    const int length = pa.length;
    const int width = pa.width;

    std::optional<std::vector<bool>> moving;
    if (expectedOffset && std::abs(*expectedOffset) >= 2) {
        moving = motionFilter(frames, horizontal, *expectedOffset);
    }

    SpanState state { pa, std::vector<bool>(static_cast<std::size_t>(length)), width / 4, (3 * width) / 4 };
    if (state.y0 + 8 >= state.y1) {
        return std::nullopt;
    }
    std::vector<std::int64_t> texture(static_cast<std::size_t>(length), 0);
    for (int i = 0; i < length; ++i) {
        int total = 0;
        int strong = 0;
        for (int y = state.y0; y < state.y1; ++y) {
            const int d = std::abs(pa.at(i, y) - pb.at(i, y));
            total += d;
            strong += d >= 7 ? 1 : 0;
        }
        bool changed = total > 2 * (state.y1 - state.y0) && strong >= 4;
        for (int y = 0; y + 1 < width; ++y) {
            texture[static_cast<std::size_t>(i)] += std::abs(pa.at(i, y + 1) - pa.at(i, y));
        }
        if (changed && moving) {
            const int n = static_cast<int>(moving->size());
            changed = (*moving)[static_cast<std::size_t>(std::min((i * n) / length, n - 1))];
        }
        state.changed[static_cast<std::size_t>(i)] = changed;
    }
    const auto firstChanged = std::find(state.changed.begin(), state.changed.end(), true);
    if (firstChanged == state.changed.end()) {
        return std::nullopt;
    }
    const int first = static_cast<int>(firstChanged - state.changed.begin());
    const int last = length - 1
        - static_cast<int>(
            std::find(state.changed.rbegin(), state.changed.rend(), true) - state.changed.rbegin());
    if (first >= last) {
        return std::nullopt;
    }
    const int end = last + 1;

    if (!bordered) {
        if (!extendPlainEdges) {
            return Span { first, end };
        }
        return Span { isTexturedRange(state, 0, first) ? first : 0,
            isTexturedRange(state, end, length) ? end : length };
    }

    int bandFrom = 0;
    int bandTo = width;
    const int otherSize = horizontal ? frames.size().width() : frames.size().height();
    if (const std::optional<Span> cross = movingSpanOn(frames, !horizontal, false, false, std::nullopt)) {
        const int b0 = static_cast<int>((std::int64_t(cross->start) * width) / otherSize);
        const int b1 = static_cast<int>(
            std::min<std::int64_t>((std::int64_t(cross->end) * width + otherSize - 1) / otherSize, width));
        if (!(b1 - b0 < width / 4 || b1 - b0 >= (3 * width) / 4)) {
            bandFrom = b0;
            bandTo = b1;
        }
    }
    const auto sumTexture = [&](int from, int to) {
        std::int64_t sum = 0;
        for (int i = from; i < to; ++i) {
            sum += texture[static_cast<std::size_t>(i)];
        }
        return sum;
    };
    const auto borderAt = [&](int i, bool inward) {
        if (state.changed[static_cast<std::size_t>(i)] || state.changed[static_cast<std::size_t>(i - 1)]) {
            const int from = inward ? std::max(i - 96, 0) : i;
            const int to = inward ? i : std::min(i + 96, length);
            int steady = 0;
            for (int j = from; j < to; ++j) {
                if (!state.changed[static_cast<std::size_t>(j)]
                    && texture[static_cast<std::size_t>(j)] > 2 * width) {
                    ++steady;
                }
            }
            if (steady < 8) {
                return false;
            }
        }
        int steps = 0;
        for (int y = bandFrom; y < bandTo; ++y) {
            steps += std::abs(pa.at(i, y) - pa.at(i - 1, y)) >= 4 ? 1 : 0;
        }
        return 4 * steps >= 3 * (bandTo - bandFrom);
    };
    std::optional<int> leftBorder;
    if (first >= 32 && sumTexture(0, first) > std::int64_t(24) * first) {
        for (int i = first; i >= std::max(first, 192) - 160; --i) {
            if (borderAt(i, i <= first)) {
                leftBorder = i;
                break;
            }
        }
    }
    std::optional<int> rightBorder;
    if (length - end >= 32 && sumTexture(end, length) > std::int64_t(24) * (length - end)) {
        for (int i = end; i <= std::min(end + 159, length - 1); ++i) {
            if (borderAt(i, false)) {
                rightBorder = i;
                break;
            }
        }
    }
    const int start = leftBorder.value_or(0);
    const int stop = rightBorder.value_or(length);
    if ((!leftBorder && !rightBorder) || stop - start < 64) {
        return std::nullopt;
    }
    return Span { start, stop };
}

std::optional<Span> movingSpan(const QImage& a, const QImage& b, bool horizontal, bool bordered,
    bool extendPlainEdges, std::optional<int> expectedOffset)
{
    Frames frames(a, b);
    return movingSpanOn(frames, horizontal, bordered, extendPlainEdges, expectedOffset);
}

} // namespace quillarbor::ScrollImageMatcher
