#include "app/screenshot/scroll/ScrollImageMatcher.h"
#include "tests/app/screenshot/scroll/ScrollTestPages.h"

#include <QFont>
#include <QImage>
#include <QPainter>
#include <QString>

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

namespace quillarbor {
namespace {

namespace M = ScrollImageMatcher;
using namespace scrolltest;

TEST(ScrollMatcherPages, FindsTheExactScrollOnBothAxes)
{
    const QImage page = renderPage(frameWidth, 2000);
    struct Variant {
        std::string name;
        Decoration decoration;
    };
    const std::vector<Variant> variants {
        { "text", Decoration::none },
        { "sticky header", Decoration::stickyHeader },
        { "fixed sidebar", Decoration::fixedSidebar },
        { "blinking caret", Decoration::blinkingCaret },
    };
    // From the smallest scroll the search accepts to 0.4 of the frame, forwards and back.
    const std::vector<int> shifts { 2, 9, 37, frameHeight / 5, (2 * frameHeight) / 5, -23,
        -(frameHeight / 4) };
    for (const bool horizontal : { false, true }) {
        for (const Variant& variant : variants) {
            for (const int shift : shifts) {
                const int top = 600;
                QImage a = frameAt(page, top, variant.decoration, true);
                QImage b = frameAt(page, top + shift, variant.decoration, false);
                if (horizontal) {
                    a = transposed(a);
                    b = transposed(b);
                }
                const std::string name = variant.name + (horizontal ? ", sideways" : ", down") + ", shift "
                    + std::to_string(shift);
                const std::optional<M::Match> found = M::match(a, b, horizontal, true, std::nullopt);
                ASSERT_TRUE(found) << name;
                EXPECT_EQ(found->offset, shift) << name;
                EXPECT_LT(found->error, 3.0) << name;
            }
        }
    }
}

TEST(ScrollMatcherPages, RefusesWhatItCannotPlace)
{
    const QImage page = renderPage(frameWidth, 2000);
    const QImage a = frameAt(page, 300, Decoration::none, false);

    // Unchanged frames, also with the caret blinking alone.
    EXPECT_FALSE(M::match(a, a.copy(), false, true, std::nullopt));
    EXPECT_FALSE(M::match(frameAt(page, 300, Decoration::blinkingCaret, true),
        frameAt(page, 300, Decoration::blinkingCaret, false), false, true, std::nullopt));

    // A scroll of one row is never reported: it cannot be told from noise.
    EXPECT_FALSE(M::searchOffset(a, frameAt(page, 301, Decoration::none, false), false, std::nullopt));

    // A pattern repeating every 20 rows fits several offsets equally well.
    QImage stripes(frameWidth, frameHeight, QImage::Format_ARGB32_Premultiplied);
    for (int y = 0; y < frameHeight; ++y) {
        for (int x = 0; x < frameWidth; ++x) {
            stripes.setPixel(
                x, y, ((y % 20) < 6) != ((x / 40) % 2 == 0) ? qRgb(20, 20, 20) : qRgb(240, 240, 240));
        }
    }
    QImage moved = stripes.copy(0, 7, frameWidth, frameHeight - 7);
    moved = moved.copy(0, 0, frameWidth, frameHeight);
    QPainter(&moved).drawImage(0, frameHeight - 7, stripes.copy(0, 0, frameWidth, 7));
    EXPECT_FALSE(M::searchOffset(stripes, moved, false, std::nullopt));
    EXPECT_FALSE(M::match(stripes, moved, false, true, std::nullopt));

    // Outside the range the true offset is never returned.
    const QImage b = frameAt(page, 360, Decoration::none, false);
    ASSERT_EQ(M::searchOffset(a, b, false, std::nullopt)->offset, 60);
    const std::optional<M::Match> ranged = M::searchOffset(a, b, false, M::OffsetRange { 2, 40 });
    EXPECT_TRUE(!ranged || ranged->offset <= 40);
    EXPECT_FALSE(M::searchOffset(a, b, false, M::OffsetRange { 40, 2 }));

    // Too short along the scroll axis, or too narrow across it.
    EXPECT_FALSE(
        M::searchOffset(a.copy(0, 0, frameWidth, 31), b.copy(0, 0, frameWidth, 31), false, std::nullopt));
    EXPECT_FALSE(
        M::searchOffset(a.copy(0, 0, 15, frameHeight), b.copy(0, 0, 15, frameHeight), false, std::nullopt));

    // Frames of different sizes are never compared.
    EXPECT_FALSE(M::match(a, b.copy(0, 0, frameWidth, frameHeight - 1), false, true, std::nullopt));
}

// Rows that repeat every 20 rows fit every multiple of 20 alike in the coarse search; only a
// few rows of their own (a heading among the stripes) tell the true offset from its neighbours.
// Frames 256 pixels or more across are searched on band totals, narrower ones on band means.
TEST(ScrollMatcherPages, RepeatingRowsArePlacedByWhatSetsThemApart)
{
    const auto stripes = [](int width, int height, bool marked) {
        QImage page(width, height, QImage::Format_ARGB32_Premultiplied);
        for (int y = 0; y < height; ++y) {
            for (int x = 0; x < width; ++x) {
                page.setPixel(
                    x, y, ((y % 20) < 6) != ((x / 40) % 2 == 0) ? qRgb(20, 20, 20) : qRgb(240, 240, 240));
            }
        }
        if (marked) {
            // A shaded block, every row of it a grey of its own.
            QPainter painter(&page);
            for (int y = 420; y < 480; ++y) {
                painter.fillRect(
                    width / 4, y, width / 2, 1, QColor::fromRgb(qGray(40 + (y - 420) * 3, 0, 0)));
            }
        }
        return page;
    };
    struct Case {
        int width;
        bool marked;
    };
    for (const Case c :
        { Case { 480, true }, Case { 480, false }, Case { 200, true }, Case { 200, false } }) {
        const QImage page = stripes(c.width, 1200, c.marked);
        const QImage a = page.copy(0, 300, c.width, frameHeight);
        const QImage b = page.copy(0, 347, c.width, frameHeight);
        const std::string name
            = std::to_string(c.width) + (c.marked ? " wide, marked" : " wide, stripes alone");
        const std::optional<M::Match> found = M::match(a, b, false, true, std::nullopt);
        if (c.marked) {
            ASSERT_TRUE(found) << name;
            EXPECT_EQ(found->offset, 47) << name;
        } else {
            EXPECT_FALSE(found) << name;
        }
    }
}

TEST(ScrollMatcherPages, VerificationAndAgreement)
{
    const QImage page = renderPage(frameWidth, 2000);
    const QImage a = frameAt(page, 500, Decoration::none, false);
    const QImage b = frameAt(page, 540, Decoration::none, false);
    EXPECT_TRUE(M::verify(a, b, false, 40));
    EXPECT_FALSE(M::verify(a, b, false, 52));
    // An offset that leaves fewer than 48 middle rows is not verified.
    EXPECT_FALSE(M::verify(a.copy(0, 0, frameWidth, 110), b.copy(0, 0, frameWidth, 110), false, 40));
    // Frames that match without any shift are not "explained" by one.
    EXPECT_FALSE(M::verify(a, a, false, 40));

    EXPECT_TRUE(M::agrees(a, b, false, 40));
    EXPECT_FALSE(M::agrees(a, b, false, 0));
    EXPECT_FALSE(M::agrees(a, b, false, 46));
    // A caret blinking in one strip is a small change the agreement tolerates.
    EXPECT_TRUE(M::agrees(frameAt(page, 500, Decoration::blinkingCaret, true),
        frameAt(page, 540, Decoration::blinkingCaret, false), false, 40));
    // A block of new content over a tenth of the overlap is not.
    QImage covered = b.copy();
    QPainter(&covered).fillRect(200, 100, 60, 120, QColor(200, 30, 30));
    EXPECT_FALSE(M::agrees(a, covered, false, 40));
}

// A crop read in place answers as a copy of it does, in the crop's coordinates.
TEST(ScrollMatcherPages, ACropReadInPlaceAnswersAsItsCopy)
{
    const QImage page = renderPage(frameWidth, 2000);
    struct Case {
        std::string name;
        Decoration decoration;
        int shift;
        // Across the scroll axis.
        int from;
        int to;
    };
    const std::vector<Case> cases {
        { "whole frame", Decoration::none, 37, 0, frameWidth },
        { "sidebar left out", Decoration::fixedSidebar, 60, 120, frameWidth },
        { "sidebar and a margin left out", Decoration::fixedSidebar, -45, 130, frameWidth - 17 },
        { "header kept, a narrow middle", Decoration::stickyHeader, 80, 150, 330 },
        { "too narrow to place", Decoration::none, 50, 200, 240 },
    };
    for (const bool horizontal : { false, true }) {
        for (const Case& test : cases) {
            const std::string name = test.name + (horizontal ? ", sideways" : ", down");
            QImage a = frameAt(page, 700, test.decoration, false);
            QImage b = frameAt(page, 700 + test.shift, test.decoration, false);
            QRect area(test.from, 0, test.to - test.from, frameHeight);
            if (horizontal) {
                a = transposed(a);
                b = transposed(b);
                area = QRect(0, test.from, frameHeight, test.to - test.from);
            }
            const std::optional<M::Match> copied
                = M::match(a.copy(area), b.copy(area), horizontal, true, std::nullopt);
            EXPECT_EQ(M::match(a, b, area, horizontal, true, std::nullopt), copied) << name;
            if (test.to - test.from >= 100) {
                ASSERT_TRUE(copied) << name;
                EXPECT_EQ(copied->offset, test.shift) << name;
            }
        }
    }
    const QImage a = frameAt(page, 700, Decoration::none, false);
    EXPECT_FALSE(M::match(a, a, QRect(10, 0, frameWidth, frameHeight), false, true, std::nullopt));
    EXPECT_FALSE(M::match(a, a, QRect(), false, true, std::nullopt));
}

// The matcher keeps what it reduced of recent frames; a frame changed in place since is read
// again, and the change test reads the same thumbnails whether or not a match made them.
TEST(ScrollMatcherPages, KeptFramesAreReadAgainWhenTheirPixelsChange)
{
    const QImage page = renderPage(frameWidth, 2000);
    const QImage a = frameAt(page, 400, Decoration::none, false);
    QImage b = frameAt(page, 437, Decoration::none, false);
    ASSERT_EQ(M::match(a, b, false, true, std::nullopt).value_or(M::Match {}).offset, 37);

    // Drawn over with the earlier frame's pixels: nothing moved.
    QPainter(&b).drawImage(0, 0, a);
    EXPECT_TRUE(M::isUnchanged(a, b, 64));
    EXPECT_FALSE(M::match(a, b, false, true, std::nullopt));

    // And then with a frame further down.
    QPainter(&b).drawImage(0, 0, frameAt(page, 460, Decoration::none, false));
    EXPECT_EQ(M::match(a, b, false, true, std::nullopt).value_or(M::Match {}).offset, 60);
    M::forgetFrames();
    EXPECT_EQ(M::match(a, b, false, true, std::nullopt).value_or(M::Match {}).offset, 60);

    // The thumbnails a match made in its pass over the pixels are the thumbnails themselves: the
    // change test turns exactly at their distance.
    const QImage c = frameAt(page, 402, Decoration::blinkingCaret, true);
    const QImage d = frameAt(page, 402, Decoration::blinkingCaret, false);
    const M::Thumbnail first = *M::thumbnail(c);
    const M::Thumbnail second = *M::thumbnail(d);
    int distance = 0;
    for (std::size_t i = 0; i < M::thumbnailBytes; ++i) {
        distance += std::abs(int(first[i]) - int(second[i]));
    }
    ASSERT_GT(distance, 0);
    M::match(c, d, false, true, std::nullopt);
    EXPECT_FALSE(M::isUnchanged(c, d, distance));
    EXPECT_TRUE(M::isUnchanged(c, d, distance + 1));
}

TEST(ScrollMatcherPages, MovingSpanLeavesFixedPartsOut)
{
    const QImage page = renderPage(frameWidth, 2000);
    const QImage sidebarA = frameAt(page, 500, Decoration::fixedSidebar, false);
    const QImage sidebarB = frameAt(page, 560, Decoration::fixedSidebar, false);
    // Across vertical scrolling: the columns that change start after the sidebar.
    const std::optional<M::Span> columns
        = M::movingSpan(sidebarA, sidebarB, false, false, false, std::nullopt);
    ASSERT_TRUE(columns);
    EXPECT_GE(columns->start, 120);
    // A textured sidebar keeps the boundary with plain edges extended; the bordered form
    // finds the sidebar's edge line.
    EXPECT_GE(M::movingSpan(sidebarA, sidebarB, false, false, true, 60)->start, 120);
    const std::optional<M::Span> bordered = M::movingSpan(sidebarA, sidebarB, false, true, false, 60);
    ASSERT_TRUE(bordered);
    EXPECT_EQ(bordered->start, 120);

    // Along it: the rows that change leave the sticky header out.
    const std::optional<M::Span> rows = M::movingSpan(frameAt(page, 500, Decoration::stickyHeader, false),
        frameAt(page, 560, Decoration::stickyHeader, false), true, false, false, std::nullopt);
    ASSERT_TRUE(rows);
    EXPECT_GE(rows->start, 56);

    // Plain text on a white page: a blank margin beside the text extends to the frame edge.
    const QImage a = frameAt(page, 500, Decoration::none, false);
    const QImage b = frameAt(page, 560, Decoration::none, false);
    const std::optional<M::Span> plain = M::movingSpan(a, b, false, false, false, std::nullopt);
    ASSERT_TRUE(plain);
    EXPECT_GT(plain->start, 0);
    EXPECT_EQ(M::movingSpan(a, b, false, false, true, 60)->start, 0);
    // Without any border line, the bordered form finds nothing.
    EXPECT_FALSE(M::movingSpan(a, b, false, true, false, 60));

    // Two frames that differ at one column only give no span.
    QImage single = a.copy();
    for (int y = 0; y < frameHeight; ++y) {
        single.setPixel(250, y, qRgb(255, 0, 0));
    }
    EXPECT_FALSE(M::movingSpan(a, single, false, false, false, std::nullopt));

    // The middle band must hold more than 8 cross positions: 17 rows across are too few, 18
    // are enough.
    for (const int cross : { 17, 18 }) {
        QImage thin(frameWidth, cross, QImage::Format_ARGB32_Premultiplied);
        thin.fill(Qt::white);
        QImage changed = thin.copy();
        QPainter(&changed).fillRect(100, 0, 200, cross, Qt::black);
        EXPECT_EQ(M::movingSpan(thin, changed, false, false, false, std::nullopt).has_value(), cross == 18)
            << cross;
    }
}

} // namespace
} // namespace quillarbor
