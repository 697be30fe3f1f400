#include "app/screenshot/document/ScreenshotAfterCaptureActions.h"
#include "base/Settings.h"

#include <gtest/gtest.h>

namespace quillarbor {
namespace {

using A = ScreenshotAfterCaptureActions;

TEST(AfterCaptureActions, StoredChoiceAndOrder)
{
    base::Settings settings;
    EXPECT_EQ(A::stored(settings).rawValue, 3);
    EXPECT_TRUE(saveToHistoryEnabled(settings));
    struct Case {
        std::int64_t stored;
        std::vector<std::int64_t> list;
    };
    for (const Case& c : { Case { 0, {} }, Case { 15, { A::preview, A::editor, A::copy, A::pin } },
             Case { 6, { A::editor, A::copy } }, Case { 16, {} }, Case { 3, { A::preview, A::copy } } }) {
        ASSERT_TRUE(settings.setInteger(afterCaptureActionsKey, c.stored));
        EXPECT_EQ(A::stored(settings).rawValue, c.stored);
        EXPECT_EQ(afterCaptureActionList(A::stored(settings)), c.list) << c.stored;
    }
    ASSERT_TRUE(settings.setText(saveToHistoryKey, "no"));
    EXPECT_TRUE(saveToHistoryEnabled(settings));
    ASSERT_TRUE(settings.setBoolean(saveToHistoryKey, false));
    EXPECT_FALSE(saveToHistoryEnabled(settings));
}

} // namespace
} // namespace quillarbor
