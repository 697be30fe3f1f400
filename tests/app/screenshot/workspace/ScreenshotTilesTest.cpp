#include "app/screenshot/previews/ScreenshotLargePreview.h"
#include "tests/app/screenshot/workspace/WorkspaceFixture.h"

#include <QApplication>
#include <QKeyEvent>

#include <algorithm>
#include <ostream>
#include <string>
#include <vector>

namespace quillarbor::testing {
namespace {

// A shelf that only records which tiles were handed the keyboard.
class FocusRecordingShelf final : public ScreenshotShelfPort {
public:
    explicit FocusRecordingShelf(std::vector<base::Uuid>& focused) : focused_(focused) { }
    void syncTiles(const std::vector<base::Uuid>&, std::optional<base::Uuid>, bool) override { }
    void setEditing(bool, bool) override { }
    void tick(bool, const std::set<base::Uuid>&, double) override { }
    void retire() override { }
    void relayout(bool) override { }
    bool isPanelVisible() const override { return true; }
    void move(std::string_view) override { }
    void setCollapsed(bool) override { }
    int dockCount() const override { return 0; }
    bool focusTile(const base::Uuid& id) override
    {
        focused_.push_back(id);
        return true;
    }

private:
    std::vector<base::Uuid>& focused_;
};

// How the large preview of the first of two tiles goes.
enum class Ending { escape, toggledOff, replaced, tileDismissedFirst };

struct EndingCase {
    const char* name;
    Ending ending;
    // Whether the first tile gets the keyboard back.
    bool returnsToFirst;
    friend void PrintTo(const EndingCase& ending, std::ostream* out) { *out << ending.name; }
};

class ScreenshotTilesTest : public WorkspaceFixture, public ::testing::WithParamInterface<EndingCase> {
protected:
    void makeTilesWorkspace()
    {
        ScreenshotWorkspace::Services made = services();
        made.makeShelf = [this] { return std::make_unique<FocusRecordingShelf>(focused); };
        workspace = std::make_unique<ScreenshotWorkspace>(std::move(made));
    }

    base::Uuid capture()
    {
        captureRegion();
        settle();
        EXPECT_FALSE(workspace->overlayOrder().empty());
        return workspace->overlayOrder().empty() ? base::Uuid() : workspace->overlayOrder().front();
    }

    void pressEscape()
    {
        ASSERT_NE(workspace->largePreview(), nullptr);
        QKeyEvent event(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
        QApplication::sendEvent(&workspace->largePreview()->panel(), &event);
    }

    std::vector<base::Uuid> focused;
};

// The large preview, once it goes, hands the keyboard back to the tile it was opened from,
// unless another preview took its place or that tile is no longer on the shelf.
TEST_P(ScreenshotTilesTest, TheLargePreviewGivesTheKeyboardBackToItsTileOnlyWhileTheTileShows)
{
    makeTilesWorkspace();
    const base::Uuid first = capture();
    const base::Uuid second = capture();
    workspace->showLargePreview(*workspace->editor(first));
    ASSERT_NE(workspace->largePreview(), nullptr);
    ASSERT_TRUE(workspace->largePreview()->panel().isVisible());

    switch (GetParam().ending) {
    case Ending::escape:
        pressEscape();
        break;
    case Ending::toggledOff:
        workspace->showLargePreview(*workspace->editor(first));
        break;
    case Ending::replaced:
        workspace->showLargePreview(*workspace->editor(second));
        break;
    case Ending::tileDismissedFirst:
        workspace->dismissPreview(*workspace->editor(first), false);
        pressEscape();
        break;
    }
    env.mainThread.runPending();

    EXPECT_EQ(std::ranges::find(focused, first) != focused.end(), GetParam().returnsToFirst);
    EXPECT_EQ(std::ranges::find(focused, second), focused.end());
}

INSTANTIATE_TEST_SUITE_P(Endings, ScreenshotTilesTest,
    ::testing::Values(EndingCase { "escape", Ending::escape, true },
        EndingCase { "toggledOff", Ending::toggledOff, true },
        EndingCase { "replaced", Ending::replaced, false },
        EndingCase { "tileDismissedFirst", Ending::tileDismissedFirst, false }),
    [](const ::testing::TestParamInfo<EndingCase>& info) { return std::string(info.param.name); });

} // namespace
} // namespace quillarbor::testing
