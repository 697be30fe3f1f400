#include "app/quickpanel/QuickPanelPreviewController.h"
#include "app/quickpanel/QuickPanelPreviewSessionState.h"
#include "base/Settings.h"

#include <gtest/gtest.h>

namespace quillarbor {
namespace {

TEST(QuickPanelPreviewSessionStateTest, SuppressionHoldsTheFirstSelectionBackUntilTheUserMoves)
{
    const base::Uuid a = base::Uuid::random();
    const base::Uuid b = base::Uuid::random();
    QuickPanelPreviewSessionState state = QuickPanelPreviewSessionState::suppressing();
    EXPECT_FALSE(state.allowsPreview(a)) << "the card selected for the user";
    EXPECT_FALSE(state.allowsPreview(a)) << "still the same card";
    EXPECT_TRUE(state.allowsPreview(b)) << "the user moved on";
    EXPECT_EQ(state, QuickPanelPreviewSessionState {});
    EXPECT_TRUE(state.allowsPreview(a));

    QuickPanelPreviewSessionState fresh;
    for (int i = 0; i < 3; ++i) {
        EXPECT_TRUE(fresh.allowsPreview(a));
    }
    EXPECT_EQ(fresh, QuickPanelPreviewSessionState {});
}

TEST(QuickPanelRangeSelectionTest, ShiftMovesExtendFromTheKeptAnchor)
{
    struct Step {
        int target;
        bool extending;
        int current;
        std::set<int> expected;
        std::optional<int> anchor;
    };
    const std::vector<Step> steps {
        { 5, false, 5, { 5 }, std::nullopt },
        { 2, true, 5, { 2, 3, 4, 5 }, 5 },
        { 8, true, 2, { 5, 6, 7, 8 }, 5 },
        { 5, true, 8, { 5 }, 5 },
        { 3, false, 5, { 3 }, std::nullopt },
        { 3, true, 3, { 3 }, 3 },
    };
    QuickPanelRangeSelection selection;
    for (std::size_t i = 0; i < steps.size(); ++i) {
        const Step& step = steps[i];
        EXPECT_EQ(selection.indices(step.target, step.extending, step.current), step.expected)
            << "step " << i;
        EXPECT_EQ(selection.anchor, step.anchor) << "step " << i;
    }
}

TEST(QuickPanelAutomaticPreviewTest, LargeImagesOnlyAndOnlyWhileTheSettingIsOn)
{
    auto imageEntry = [](std::int64_t width, std::int64_t height) {
        ClipboardEntry entry;
        entry.primaryKind = ClipboardKind::image;
        ClipboardRepresentation representation;
        representation.uti = "public.png";
        ImageMetadata metadata;
        metadata.pixelWidth = width;
        metadata.pixelHeight = height;
        representation.setImageMetadata(metadata);
        ClipboardItem item;
        item.representations.push_back(representation);
        entry.items.push_back(item);
        return entry;
    };
    struct Case {
        const char* name;
        std::int64_t width;
        std::int64_t height;
        bool expected;
    };
    const std::vector<Case> cases {
        { "long side 2400", 2400, 10, true },
        { "long side 2399, small", 2399, 10, false },
        { "4,000,000 pixels", 2000, 2000, true },
        { "3,999,999 pixels", 3999999, 1, true },
        { "just under", 1999, 2000, false },
        { "zero height", 5000, 0, false },
    };
    base::Settings settings;
    for (const Case& c : cases) {
        EXPECT_EQ(wantsAutomaticPreview(imageEntry(c.width, c.height), settings), c.expected) << c.name;
    }
    ASSERT_TRUE(settings.setBoolean("quickPanelAutoPreviewLargeImages", false));
    EXPECT_FALSE(wantsAutomaticPreview(imageEntry(4000, 4000), settings));
    EXPECT_FALSE(wantsAutomaticPreview(ClipboardEntry {}, base::Settings {}));
}

} // namespace
} // namespace quillarbor
