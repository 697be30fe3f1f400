#include "app/screenshot/workspace/ScreenshotEditorRegistry.h"
#include "tests/app/screenshot/workspace/WorkspaceFixture.h"

#include <functional>
#include <set>
#include <vector>

namespace quillarbor::testing {
namespace {

QImage canvasOf(int width, int height)
{
    QImage image(width, height, QImage::Format_ARGB32_Premultiplied);
    image.fill(QColor(40, 160, 90));
    return image;
}

// The registry on its own: states made by the editor fixture, what else holds a document
// given by the test.
class ScreenshotEditorRegistryTest : public EditorFixture {
public:
    ScreenshotEditorRegistry registry { { .make =
                                              [this](ScreenshotDocument document) {
                                                  ++made;
                                                  return makeState(std::move(document));
                                              },
        .heldElsewhere = [this](const base::Uuid& id) { return held.contains(id); },
        .releasing =
            [this](const base::Uuid& id) {
                EXPECT_NE(registry.find(id), nullptr) << "its window and tile go while the state is there";
                released.push_back(id);
            },
        .statesChanged = [this] { ++statesChanged; },
        .recentChanged = [this] { ++recentChanged; } } };

    // A state whose canvas shows its image, so nothing waits for a render.
    ScreenshotEditorState& shown(int index)
    {
        ScreenshotEditorState& state = registry.make(oneImageDocument(index));
        state.primeCanvas(canvasOf(40, 30));
        return state;
    }

    std::set<base::Uuid> held;
    std::vector<base::Uuid> released;
    int made = 0;
    int statesChanged = 0;
    int recentChanged = 0;
};

// Past the most recent few, a state goes only when nothing shows it, renders it, or waits on
// it; its id stays among the recent either way.
TEST_F(ScreenshotEditorRegistryTest, TheOldestStateGoesOnlyWhenNothingHoldsIt)
{
    struct Case {
        const char* name;
        std::function<void(ScreenshotEditorRegistryTest&, ScreenshotEditorState&)> prepare;
        bool released;
    };
    const std::vector<Case> cases {
        { "idle", [](auto&, auto&) {}, true },
        { "its renders given back at its closing",
            [](auto&, ScreenshotEditorState& state) { ASSERT_TRUE(state.releaseRenders(false)); }, true },
        { "shown or uploading elsewhere",
            [](ScreenshotEditorRegistryTest& test, ScreenshotEditorState& state) {
                test.held.insert(state.document().id);
            },
            false },
        { "exporting", [](auto&, ScreenshotEditorState& state) { state.setIsExporting(true); }, false },
        { "rendering", [](auto&, ScreenshotEditorState& state) { state.scheduleRender(); }, false },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        registry.clear();
        registry.setRecentIDs({});
        held.clear();
        released.clear();
        statesChanged = 0;
        renderer.jobs.clear();

        ScreenshotEditorState& oldest = shown(0);
        const base::Uuid oldestID = oldest.document().id;
        c.prepare(*this, oldest);
        for (int index = 1; index < static_cast<int>(ScreenshotEditorRegistry::keptRecent); ++index) {
            shown(index);
        }
        EXPECT_TRUE(released.empty()) << "the most recent are all kept";
        shown(99);

        EXPECT_EQ(registry.find(oldestID) == nullptr, c.released);
        EXPECT_EQ(released, c.released ? std::vector { oldestID } : std::vector<base::Uuid> {});
        EXPECT_EQ(registry.recentIDs().size(), ScreenshotEditorRegistry::keptRecent + 1);
        EXPECT_EQ(registry.recentIDs().back(), oldestID);
        EXPECT_EQ(
            statesChanged, static_cast<int>(ScreenshotEditorRegistry::keptRecent) + 1 + (c.released ? 1 : 0))
            << "one change per state made, one for the release";
    }
}

// Asking again for a known document, or setting the order it already has, publishes nothing.
TEST_F(ScreenshotEditorRegistryTest, OnlyRealChangesArePublished)
{
    ScreenshotDocument first = oneImageDocument(1);
    shown(0);
    registry.make(first);
    ASSERT_EQ(recentChanged, 2);
    ASSERT_EQ(statesChanged, 2);

    registry.make(first);
    registry.setRecentIDs(registry.recentIDs());
    EXPECT_EQ(recentChanged, 2);
    EXPECT_EQ(statesChanged, 2);
    EXPECT_EQ(made, 2);

    registry.setRecentIDs({ first.id });
    EXPECT_EQ(recentChanged, 3);
    EXPECT_EQ(statesChanged, 2) << "the order alone releases nothing";
}

} // namespace
} // namespace quillarbor::testing
