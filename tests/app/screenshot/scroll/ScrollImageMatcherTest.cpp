#include "app/screenshot/scroll/ScrollImageMatcher.h"

#include <QColor>
#include <QImage>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>
#include <limits>
#include <string>
#include <vector>

namespace quillarbor {
namespace {

namespace M = ScrollImageMatcher;

// A profile of `length` rows and `width` columns (vertical scrolling) from a sample rule.
M::Profile makeProfile(int length, int width, const std::function<int(int, int)>& sample)
{
    M::Profile profile;
    profile.length = length;
    profile.width = width;
    profile.pixels.resize(static_cast<std::size_t>(length) * width);
    for (int r = 0; r < length; ++r) {
        for (int j = 0; j < width; ++j) {
            profile.pixels[static_cast<std::size_t>(r) * width + j] = static_cast<std::uint8_t>(sample(r, j));
        }
    }
    return profile;
}

QImage filled(int width, int height, QColor colour)
{
    QImage image(width, height, QImage::Format_ARGB32_Premultiplied);
    image.fill(colour);
    return image;
}

TEST(ScrollMatcherReductions, ThumbnailsAndChangeTest)
{
    QImage noisy(300, 200, QImage::Format_ARGB32_Premultiplied);
    for (int y = 0; y < noisy.height(); ++y) {
        for (int x = 0; x < noisy.width(); ++x) {
            noisy.setPixel(x, y, qRgb((x * 7 + y * 13) % 256, (x * y) % 256, (x + 3 * y) % 256));
        }
    }
    QImage brighter = noisy.copy();
    for (int y = 0; y < brighter.height(); ++y) {
        for (int x = 0; x < 30; ++x) {
            brighter.setPixel(x, y, qRgb(255, 255, 255));
        }
    }
    struct Case {
        std::string name;
        QImage a;
        QImage b;
        int limit;
        bool unchanged;
    };
    const std::vector<Case> cases {
        { "identical, limit 1", noisy, noisy.copy(), 1, true },
        { "identical, limit 0 makes every pair changed", noisy, noisy.copy(), 0, false },
        { "different pixel sizes", noisy, noisy.copy(0, 0, 300, 199), 1 << 30, false },
        { "a changed band", noisy, brighter, 4096, false },
        { "a null image has no thumbnail", QImage(), QImage(), 1 << 30, false },
    };
    for (const Case& c : cases) {
        EXPECT_EQ(M::isUnchanged(c.a, c.b, c.limit), c.unchanged) << c.name;
    }

    // Gray is BT.601 luma, averaged over whole areas: a pure green image and a 1 × 2 pattern
    // squeezed into 64 × 64 give exact, platform-independent levels.
    EXPECT_EQ(M::thumbnail(filled(10, 10, QColor(0, 255, 0)))->front(), 150);
    QImage halves(2, 1, QImage::Format_ARGB32_Premultiplied);
    halves.setPixel(0, 0, qRgb(0, 0, 0));
    halves.setPixel(1, 0, qRgb(255, 255, 255));
    const M::Thumbnail stretched = *M::thumbnail(halves);
    EXPECT_EQ(stretched[0], 0);
    EXPECT_EQ(stretched[63], 255);
    EXPECT_EQ(stretched[64 * 63 + 31], 0);
    EXPECT_EQ(stretched[64 * 63 + 32], 255);
    const M::Thumbnail reduced = *M::thumbnail(filled(640, 64, Qt::white));
    EXPECT_EQ(reduced[100], 255);
}

TEST(ScrollMatcherReductions, ProfilesKeepTheScrollAxisAndReduceTheCrossAxisTo256)
{
    struct Case {
        std::string name;
        QSize size;
        bool horizontal;
        int length;
        int width;
    };
    const std::vector<Case> cases {
        { "narrow vertical keeps its width", { 200, 500 }, false, 500, 200 },
        { "wide vertical has 256 columns", { 1000, 300 }, false, 300, 256 },
        { "horizontal, tall", { 700, 900 }, true, 700, 256 },
        { "horizontal, short", { 700, 90 }, true, 700, 90 },
    };
    for (const Case& c : cases) {
        QImage image(c.size, QImage::Format_ARGB32_Premultiplied);
        for (int y = 0; y < c.size.height(); ++y) {
            for (int x = 0; x < c.size.width(); ++x) {
                image.setPixel(x, y, qRgb(x % 251, y % 241, 0));
            }
        }
        const std::optional<M::Profile> profile = M::profile(image, c.horizontal);
        ASSERT_TRUE(profile) << c.name;
        EXPECT_EQ(profile->length, c.length) << c.name;
        EXPECT_EQ(profile->width, c.width) << c.name;
        EXPECT_EQ(profile->pixels.size(), std::size_t(c.length) * c.width) << c.name;
        // The scroll axis is not resampled: the first and last samples along it are the
        // frame's own rows (or columns) averaged across.
        const QImage line = c.horizontal ? image.copy(c.length - 1, 0, 1, c.size.height())
                                         : image.copy(0, c.length - 1, c.size.width(), 1);
        const std::optional<M::Profile> single = M::profile(line, c.horizontal);
        ASSERT_TRUE(single);
        if (c.width < 256) {
            for (int j = 0; j < c.width; ++j) {
                ASSERT_EQ(profile->at(c.length - 1, j), single->at(0, j)) << c.name << " column " << j;
            }
        }
    }
    EXPECT_FALSE(M::profile(QImage(), false));
}

// The exact area average of BT.601 luma, computed the plain way: every output sample is the
// overlap-weighted sum of the source pixels it covers, rounded once.
std::vector<std::uint8_t> plainAreaAverage(const QImage& image, int outWidth, int outHeight)
{
    const std::int64_t w = image.width();
    const std::int64_t h = image.height();
    const auto overlap = [](std::int64_t source, std::int64_t output, std::int64_t k, std::int64_t i) {
        return std::max<std::int64_t>(
            0, std::min((i + 1) * source, (k + 1) * output) - std::max(i * source, k * output));
    };
    std::vector<std::uint8_t> out(static_cast<std::size_t>(outWidth) * outHeight);
    const std::uint64_t total = std::uint64_t(w) * std::uint64_t(h) * 1000;
    for (int r = 0; r < outHeight; ++r) {
        for (int i = 0; i < outWidth; ++i) {
            std::uint64_t sum = 0;
            // Only the source pixels under the output sample have a share.
            for (std::int64_t y = (r * h) / outHeight; y < h && y * outHeight < (r + 1) * h; ++y) {
                const std::int64_t wy = overlap(h, outHeight, y, r);
                if (wy == 0) {
                    continue;
                }
                const auto* line = reinterpret_cast<const QRgb*>(image.constScanLine(static_cast<int>(y)));
                for (std::int64_t x = (i * w) / outWidth; x < w && x * outWidth < (i + 1) * w; ++x) {
                    const std::int64_t wx = overlap(w, outWidth, x, i);
                    const QRgb p = line[x];
                    sum += std::uint64_t(wx * wy) * (299u * qRed(p) + 587u * qGreen(p) + 114u * qBlue(p));
                }
            }
            out[static_cast<std::size_t>(r) * outWidth + i]
                = static_cast<std::uint8_t>((sum + total / 2) / total);
        }
    }
    return out;
}

// Profiles are exactly the plain area average, whatever the sizes: cross sizes that divide
// into 256 samples and that do not, under 256, a long run per sample, translucent pixels, lines
// that end part way into a vector, and lines too long for running sums of 32 bits.
TEST(ScrollMatcherReductions, ProfilesAreTheExactAreaAverage)
{
    struct Case {
        int width;
        int height;
        bool horizontal;
    };
    for (const Case test : { Case { 3840, 6, false }, Case { 300, 9, false }, Case { 1000, 5, false },
             Case { 70, 40, false }, Case { 9000, 3, false }, Case { 7, 300, true }, Case { 12, 777, true },
             Case { 40, 60, true }, Case { 3845, 3, false }, Case { 263, 5, false }, Case { 17001, 2, false },
             Case { 17003, 3, true } }) {
        SCOPED_TRACE(std::to_string(test.width) + "x" + std::to_string(test.height));
        QImage image(test.width, test.height, QImage::Format_ARGB32_Premultiplied);
        std::uint32_t state = 12345u + static_cast<std::uint32_t>(test.width);
        for (int y = 0; y < image.height(); ++y) {
            auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
            for (int x = 0; x < image.width(); ++x) {
                state = state * 1664525u + 1013904223u;
                line[x] = state;
            }
        }
        const auto found = M::profile(image, test.horizontal);
        ASSERT_TRUE(found.has_value());
        const std::vector<std::uint8_t> expected = test.horizontal
            ? plainAreaAverage(image, found->length, found->width)
            : plainAreaAverage(image, found->width, found->length);
        EXPECT_EQ(found->pixels, expected);
    }
}

TEST(ScrollMatcherScores, AlignmentModes)
{
    // No trimmed overlap: one mode 0 per cell; no rows: no cells.
    const M::Profile flat = makeProfile(40, 32, [](int, int) { return 100; });
    EXPECT_EQ(M::alignmentModes(flat, flat, 39), std::vector<int>(3 * 8, 0));
    EXPECT_TRUE(M::alignmentModes(M::Profile {}, M::Profile {}, 0).empty());

    // B is A moved by one row: in every cell reading A one row further costs nothing.
    const auto stripes = [](int shift) {
        return makeProfile(
            64, 16, [shift](int r, int j) { return ((r + shift) / 2 + j / 4) % 2 == 0 ? 40 : 200; });
    };
    const M::Profile a = stripes(0);
    const M::Profile b = stripes(1);
    EXPECT_EQ(M::alignmentModes(a, b, 0), std::vector<int>(32, 4));
    EXPECT_EQ(M::difference(a, b, 21, 21, 3, 4), 0);
    EXPECT_EQ(M::difference(a, b, 21, 21, 3, 0), 160);
    // Without moving samples every cell keeps mode 0.
    EXPECT_EQ(M::alignmentModes(a, a, 0), std::vector<int>(32, 0));
    // Rows alternating every row: A one row back, A one row on and B one row back all fit
    // exactly; the lowest of the tied modes wins.
    const M::Profile alternating = makeProfile(64, 16, [](int r, int) { return r % 2 == 0 ? 40 : 200; });
    const M::Profile opposite = makeProfile(64, 16, [](int r, int) { return r % 2 == 0 ? 200 : 40; });
    EXPECT_EQ(M::alignmentModes(alternating, opposite, 0), std::vector<int>(32, 3));
    // A mode outside 0 … 8 reads as mode 0.
    EXPECT_EQ(M::difference(a, b, 20, 20, 3, 42), M::difference(a, b, 20, 20, 3, 0));
}

TEST(ScrollMatcherScores, LocalResidualAndResiduals)
{
    const M::Profile ramp = makeProfile(10, 8, [](int r, int j) { return 50 + 10 * r + 3 * j; });
    const M::Profile brighter = makeProfile(10, 8, [](int r, int j) { return 60 + 12 * r + 3 * j; });
    const M::Profile flat = makeProfile(10, 8, [](int, int) { return 100; });
    struct Case {
        std::string name;
        const M::Profile& a;
        const M::Profile& b;
        int rowA;
        int rowB;
        int column;
        std::pair<int, int> expected;
    };
    const std::vector<Case> cases {
        { "same neighbourhood", ramp, ramp, 5, 5, 4, { 0, 0 } },
        // Corners read clamped neighbours: a repeated sample counts as a zero step.
        { "first row and column", ramp, ramp, 0, 0, 0, { 0, 0 } },
        { "last row and column", ramp, ramp, 9, 9, 7, { 0, 0 } },
        // A contrast change that keeps the structure is absorbed by the gain.
        { "contrast change", ramp, brighter, 4, 3, 4, { 0, 0 } },
        // A flat B has no energy: gain 1, and A's steps remain as residuals.
        { "flat neighbourhood uses gain 1", ramp, flat, 5, 5, 4, { 11, 20 } },
        { "centres apart", ramp, flat, 9, 9, 7, { 61, 255 } },
    };
    for (const Case& c : cases) {
        EXPECT_EQ(M::localResidual(c.a, c.b, c.rowA, c.rowB, c.column), c.expected) << c.name;
    }
    const std::vector<double> a { 1, 2, 3 };
    const std::vector<double> b { 2, 2 };
    EXPECT_EQ(M::residuals(a, b, 0.5), (std::vector<double> { 0, 1 }));
}

TEST(ScrollMatcherScores, FineErrorAndHalfRowRefinement)
{
    const M::Profile a
        = makeProfile(64, 64, [](int r, int j) { return (r / 3 + j / 5) % 2 == 0 ? 30 : 220; });
    EXPECT_EQ(M::fineError(a, a, 0, 4), 0.0);
    // Too few textured samples is "not measurable", never a perfect 0.
    const M::Profile plain = makeProfile(64, 64, [](int, int) { return 90; });
    EXPECT_EQ(M::fineError(plain, plain, 0, 4), std::numeric_limits<double>::infinity());
    EXPECT_EQ(M::fineError(a, a, 32, 16), std::numeric_limits<double>::infinity());

    // B lies exactly half a row before A: the first pass (A read one row back) fits with
    // fraction 0.5, and o − 0.5 rounds away from zero.
    struct Case {
        std::string name;
        int offset;
        int expected;
    };
    const std::vector<Case> cases {
        { "4.5 rounds to 5", 5, 5 },
        { "-5.5 rounds to -6", -5, -6 },
        { "2.5 rounds to 3", 3, 3 },
        { "-2.5 rounds to -3", -2, -3 },
    };
    for (const Case& c : cases) {
        const M::Profile ramp = makeProfile(14, 64, [](int r, int j) { return 60 + 10 * r + (j % 2); });
        const M::Profile shifted = makeProfile(14, 64, [&](int r, int j) {
            // B(rB) = A(rA) − 5 where rA − rB = offset.
            return 60 + 10 * (r + c.offset) + (j % 2) - 5;
        });
        const M::Match refined = M::subPixelRefine(ramp, shifted, c.offset, 0);
        EXPECT_EQ(refined.offset, c.expected) << c.name;
        EXPECT_EQ(refined.error, 0.0) << c.name;
        EXPECT_FALSE(refined.region) << c.name;
    }
    const M::Match none = M::subPixelRefine(plain, plain, 3, 4);
    EXPECT_EQ(none.offset, 3);
    EXPECT_EQ(none.error, std::numeric_limits<double>::infinity());
}

TEST(ScrollMatcherSearch, GroupByOffset)
{
    const auto offsets = [](const std::vector<std::vector<M::Match>>& groups) {
        std::vector<std::vector<int>> result;
        for (const auto& group : groups) {
            result.emplace_back();
            for (const M::Match& m : group) {
                result.back().push_back(m.offset);
            }
        }
        return result;
    };
    const auto matches = [](std::vector<int> values) {
        std::vector<M::Match> result;
        for (int v : values) {
            result.push_back({ v, 1.0, std::nullopt });
        }
        return result;
    };
    struct Case {
        std::string name;
        std::vector<int> input;
        std::vector<std::vector<int>> groups;
    };
    const std::vector<Case> cases {
        { "empty", {}, {} },
        { "within 2 of the first member", { 10, 12, 13, 8 }, { { 10, 12, 8 }, { 13 } } },
        { "largest first, ties in creation order", { 50, -20, 51, -21, 90, 7 },
            { { 50, 51 }, { -20, -21 }, { 90 }, { 7 } } },
    };
    for (const Case& c : cases) {
        EXPECT_EQ(offsets(M::groupByOffset(matches(c.input))), c.groups) << c.name;
    }
}

} // namespace
} // namespace quillarbor
