#include "app/screenshot/previews/ScreenshotShelfFolding.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

namespace quillarbor {
namespace {

// What a person's fold and an editor each decide, in the order they come.
TEST(ScreenshotShelfFolding, AFoldByHandOutweighsTheEditorsAndOutlastsIt)
{
    using Step = std::function<void(ScreenshotShelfFolding&)>;
    const Step editorOpens = [](ScreenshotShelfFolding& folding) { folding.setEditing(true); };
    const Step editorCloses = [](ScreenshotShelfFolding& folding) { folding.setEditing(false); };
    const Step foldByHand = [](ScreenshotShelfFolding& folding) { folding.setCollapsed(true); };
    const Step unfoldByHand = [](ScreenshotShelfFolding& folding) { folding.setCollapsed(false); };
    struct Case {
        const char* name;
        std::vector<Step> steps;
        bool folded;
    };
    const Case cases[] = {
        { "an editor folds the stack", { editorOpens }, true },
        { "unfolded by hand over the editor", { editorOpens, unfoldByHand }, false },
        { "another editor forgets the hand unfold", { editorOpens, unfoldByHand, editorOpens }, true },
        { "folded by hand, the editor closing keeps it folded", { editorOpens, foldByHand, editorCloses },
            true },
        { "unfolded by hand, the editor closing keeps it open", { editorOpens, unfoldByHand, editorCloses },
            false },
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        ScreenshotShelfFolding folding;
        for (const Step& step : test.steps) {
            step(folding);
        }
        EXPECT_EQ(folding.folded(), test.folded);
    }
}

} // namespace
} // namespace quillarbor
