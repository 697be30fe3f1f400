#include "app/screenshot/workspace/ScreenshotEditorWindows.h"
#include "tests/app/screenshot/workspace/WorkspaceFixture.h"

#include <QGuiApplication>
#include <QScreen>

#include <map>
#include <memory>
#include <vector>

namespace quillarbor::testing {
namespace {

// The windows on their own over Qt's offscreen screen: plain windows of a fixed size, shown at
// once; the states made by the editor fixture.
class ScreenshotEditorWindowsTest : public EditorFixture {
protected:
    static constexpr QSize madeSize { 300, 200 };

    ScreenshotEditorWindows windows { { .settings = settings,
        .make =
            [](ScreenshotEditorState&) {
                auto made = std::make_unique<QWidget>();
                made->resize(madeSize);
                return made;
            },
        .present =
            [this](QWidget* window, std::function<void(bool)> done) {
                // Where the window is placed; the platform may still shift it by its frame.
                presentedAt = window->geometry();
                window->show();
                done(true);
            },
        .editor = [this](const base::Uuid& id) -> ScreenshotEditorState* {
            auto found = states.find(id);
            return found == states.end() ? nullptr : found->second.get();
        },
        .isUploading = [](const base::Uuid&) { return false; },
        .canPasteImages = [] { return false; },
        .editing = [](bool, bool) {},
        .replacementsChanged = [] {},
        .shownElsewhere = [](const base::Uuid&) { return false; },
        .releaseDrag = [](const base::Uuid&) {},
        .background = [](std::function<void()> work) { work(); } } };

    ScreenshotEditorState& open(int index)
    {
        auto state = makeState(oneImageDocument(index));
        ScreenshotEditorState& opened = *state;
        states[state->document().id] = std::move(state);
        windows.open(opened, false, {});
        return opened;
    }

    QWidget* windowOf(const ScreenshotEditorState& state) const
    {
        return windows.window(state.document().id);
    }

    std::map<base::Uuid, std::unique_ptr<ScreenshotEditorState>> states;
    QRect presentedAt;
};

// A new window lands centred over the one it replaces, moved only as far as it takes to lie
// inside the screen's visible area; a replaced window off every screen leaves it where it is.
TEST_F(ScreenshotEditorWindowsTest, ANewWindowLandsOverTheOneItReplacesInsideTheScreen)
{
    const QRect visible = QGuiApplication::primaryScreen()->availableGeometry();
    ASSERT_GT(visible.width(), madeSize.width() * 2);
    ASSERT_GT(visible.height(), madeSize.height() * 2);
    const auto centredOn = [](QSize size, QPoint centre) {
        QRect rect(QPoint(), size);
        rect.moveCenter(centre);
        return rect;
    };
    struct Case {
        const char* name;
        QRect old;
        // Where the new window lands; none: anywhere but over the old one.
        std::optional<QRect> landed;
    };
    const std::vector<Case> cases {
        { "in the middle", centredOn({ 200, 100 }, visible.center()), centredOn(madeSize, visible.center()) },
        { "at the bottom right corner", QRect(visible.bottomRight() - QPoint(99, 49), QSize(100, 50)),
            QRect(visible.bottomRight() + QPoint(1, 1) - QPoint(madeSize.width(), madeSize.height()),
                madeSize) },
        { "at the top left corner", QRect(visible.topLeft(), QSize(100, 50)),
            QRect(visible.topLeft(), madeSize) },
        { "off every screen", QRect(visible.right() + 500, visible.bottom() + 500, 100, 50), std::nullopt },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        windows.clear();
        states.clear();
        ScreenshotEditorState& older = open(1);
        windowOf(older)->setGeometry(c.old);

        ScreenshotEditorState& newer = open(2);
        const QRect landed = presentedAt;
        if (c.landed) {
            EXPECT_EQ(landed, *c.landed);
        } else {
            EXPECT_EQ(landed.size(), madeSize);
            EXPECT_FALSE(landed.intersects(c.old));
        }
        EXPECT_FALSE(windowOf(older)->isVisible()) << "the older window gave its place";
        EXPECT_FALSE(windows.openIDs().contains(older.document().id));
        EXPECT_TRUE(windows.openIDs().contains(newer.document().id));
    }
}

} // namespace
} // namespace quillarbor::testing
