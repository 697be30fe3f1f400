#include "app/quickpanel/QuickPanelPrimaryFollow.h"

#include "app/quickpanel/QuickPanelCardLayout.h"
#include "app/quickpanel/QuickPanelView.h"

#include "tests/app/quickpanel/QuickPanelTestSupport.h"

#include <QWidget>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace quillarbor {
namespace {

// A strip 600 points wide over twelve cards, scrolled by hand: what the following asks of it
// is recorded, and a scroll it asks for lands at once.
class QuickPanelPrimaryFollowTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        std::vector<std::string> texts;
        for (int i = 0; i < 12; ++i) {
            texts.push_back("note " + std::to_string(i));
        }
        fixture = std::make_unique<testing::QuickPanelModelFixture>(texts);
        view = std::make_unique<QuickPanelView>(*fixture->model, QuickPanelView::Callbacks {});
        view->reloadEntries();
        ASSERT_EQ(view->entries().size(), 12u);
        strip.resize(600, 200);
        follow = std::make_unique<QuickPanelPrimaryFollow>(strip, *view,
            QuickPanelPrimaryFollow::Strip { .holdsChanges = [this] { return holdsChanges; },
                .mayGlide = [this] { return mayGlide; },
                .maximumScroll = [] { return 5000.0; },
                .cardRect
                = [this](int index) { return QuickPanelCardLayout(strip.size()).cardRect(index, offset); },
                .scrollTarget = [this] { return offset; },
                .jumpTo =
                    [this](double to) {
                        moves.push_back("jump");
                        offset = to;
                    },
                .glideTo =
                    [this](double to) {
                        moves.push_back("glide");
                        offset = to;
                    } });
    }

    bool primaryInside(int index) const
    {
        const QRect card = QuickPanelCardLayout(strip.size()).cardRect(index, offset);
        return card.left() >= 0 && card.right() < strip.width();
    }

    std::unique_ptr<testing::QuickPanelModelFixture> fixture;
    std::unique_ptr<QuickPanelView> view;
    QWidget strip;
    std::unique_ptr<QuickPanelPrimaryFollow> follow;
    bool holdsChanges = false;
    bool mayGlide = true;
    double offset = 0;
    std::vector<std::string> moves;
};

// A card out of view is brought in once per change of the primary card, gliding when the strip
// may, at once otherwise; a card already inside, or the same card told again after the user
// scrolled away, moves nothing, until the strip forgets (a reload, a hiding).
TEST_F(QuickPanelPrimaryFollowTest, EachNewPrimaryCardIsBroughtInOnce)
{
    struct Case {
        const char* name;
        bool mayGlide;
        const char* move;
    };
    for (const Case& c :
        { Case { "shown", true, "glide" }, Case { "reduced motion or hidden", false, "jump" } }) {
        SCOPED_TRACE(c.name);
        mayGlide = c.mayGlide;
        offset = 0;
        follow->forget();
        view->select(0, false, false);
        follow->followSelection();
        EXPECT_TRUE(moves.empty()) << "the first card is inside already";

        view->select(7, false, false);
        follow->followSelection();
        EXPECT_EQ(moves, std::vector<std::string> { c.move });
        EXPECT_TRUE(primaryInside(7));

        offset = 0;
        follow->followSelection();
        EXPECT_EQ(moves.size(), 1u) << "the user's own scroll away from the same card stands";

        follow->forget();
        follow->followSelection();
        EXPECT_EQ(moves.size(), 2u) << "once forgotten, the same card is brought in again";
        EXPECT_TRUE(primaryInside(7));
        moves.clear();
    }
}

// While the strip holds back a change of the list its cards are not the listed ones: nothing
// scrolls and no frame is told, until the change is shown.
TEST_F(QuickPanelPrimaryFollowTest, AHeldChangeNeitherScrollsNorReports)
{
    strip.show();
    follow->report();
    const std::optional<QRectF> before = view->primaryCardFrame();
    ASSERT_TRUE(before.has_value());

    holdsChanges = true;
    offset = 100;
    follow->report();
    EXPECT_EQ(view->primaryCardFrame(), before) << "the cards drawn have not moved";
    view->select(9, false, false);
    follow->followSelection();
    follow->bringIn(false);
    follow->report();
    EXPECT_TRUE(moves.empty());
    EXPECT_FALSE(view->primaryCardFrame().has_value());

    holdsChanges = false;
    follow->bringIn(false);
    EXPECT_EQ(moves, std::vector<std::string> { "jump" });
    EXPECT_TRUE(primaryInside(9));
    EXPECT_TRUE(view->primaryCardFrame().has_value()) << "brought in at once, the card's frame is told";
}

// The view learns the card's frame, a card wide, while the strip shows, and that there is none
// once it is hidden.
TEST_F(QuickPanelPrimaryFollowTest, TheFrameIsToldOnlyWhileTheStripShows)
{
    follow->report();
    EXPECT_FALSE(view->primaryCardFrame().has_value());
    strip.show();
    follow->report();
    ASSERT_TRUE(view->primaryCardFrame().has_value());
    EXPECT_NEAR(view->primaryCardFrame()->width(), QuickPanelCardLayout::cardWidth, 0.5);
    strip.hide();
    follow->report();
    EXPECT_FALSE(view->primaryCardFrame().has_value());
}

} // namespace
} // namespace quillarbor
