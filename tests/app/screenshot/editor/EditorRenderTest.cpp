#include "tests/app/screenshot/editor/EditorFixture.h"

#include <QSignalSpy>

#include <optional>
#include <vector>

namespace quillarbor::testing {
namespace {

using Completion = ScreenshotEditorState::Completion;

class EditorRenderTest : public EditorFixture {
protected:
    // Records each hook call; completes at once unless told to hold the completion.
    void installHooks(ScreenshotEditorState& state)
    {
        state.saveDocument = [this](const ScreenshotDocument& document, Completion done) {
            saved.push_back(document.revision);
            done(saveResult);
        };
        state.didSave = [this](const ScreenshotDocument& document, const QImage& image, Completion done) {
            didSaveRevisions.push_back(document.revision);
            lastImage = image;
            if (holdDidSave) {
                heldDidSave = std::move(done);
            } else {
                done({});
            }
        };
        state.onRenderPublished = [this] { ++published; };
    }

    std::vector<std::int64_t> saved;
    std::vector<std::int64_t> didSaveRevisions;
    std::expected<void, QString> saveResult;
    bool holdDidSave = false;
    Completion heldDidSave;
    QImage lastImage;
    int published = 0;
};

TEST_F(EditorRenderTest, TwoQuickEditsPublishOnce)
{
    auto state = makeState();
    installHooks(*state);
    QSignalSpy previews(state.get(), &ScreenshotEditorState::previewChanged);

    state->rotateRight();
    mainThread.runPending(); // the first render is saved and waits for the worker
    state->flipHorizontally();
    EXPECT_TRUE(state->isRendering());
    settle();

    EXPECT_EQ(previews.count(), 1);
    EXPECT_EQ(didSaveRevisions, std::vector<std::int64_t> { state->document().revision });
    EXPECT_EQ(saved.size(), 2u);
    EXPECT_FALSE(state->isRendering());
    EXPECT_EQ(published, 2);
    // Rotated a quarter turn: the preview is as many points wide as the output is high.
    const QSizeF output = state->document().outputSize();
    EXPECT_DOUBLE_EQ(state->preview().deviceIndependentSize().width(), output.height());
    EXPECT_EQ(state->canvasRenderedRect(), state->document().effectiveCrop());
    EXPECT_FALSE(state->canvasPreview().isNull());
}

TEST_F(EditorRenderTest, FailingSaveRendersNothing)
{
    auto state = makeState();
    installHooks(*state);
    saveResult = std::unexpected(QStringLiteral("The disk is full."));
    QSignalSpy previews(state.get(), &ScreenshotEditorState::previewChanged);

    state->flipVertically();
    settle();

    EXPECT_EQ(renderer.started, 0);
    EXPECT_EQ(previews.count(), 0);
    EXPECT_EQ(state->error(), QStringLiteral("The disk is full."));
    EXPECT_FALSE(state->isRendering());
    EXPECT_EQ(published, 1);
    EXPECT_TRUE(didSaveRevisions.empty());
}

TEST_F(EditorRenderTest, DocumentChangedDuringDidSaveLeavesTheCycleToTheNewerRender)
{
    auto state = makeState();
    installHooks(*state);
    holdDidSave = true;
    state->rotateRight();
    settle();
    ASSERT_TRUE(heldDidSave);
    EXPECT_EQ(published, 1);

    holdDidSave = false;
    state->flipHorizontally();
    std::exchange(heldDidSave, {})({});
    EXPECT_TRUE(state->isRendering());
    EXPECT_EQ(published, 1);

    settle();
    EXPECT_FALSE(state->isRendering());
    EXPECT_EQ(published, 3);
}

TEST_F(EditorRenderTest, ReleasedStateStillSavesItsLastEdit)
{
    auto state = makeState();
    installHooks(*state);
    state->rotateRight();
    const auto revision = state->document().revision;
    mainThread.runPending(); // saved; the render waits for the worker
    ASSERT_EQ(renderer.jobs.size(), 1u);

    state.reset();
    settle();

    EXPECT_EQ(saved, std::vector<std::int64_t> { revision });
    EXPECT_EQ(didSaveRevisions, std::vector<std::int64_t> { revision });
    EXPECT_FALSE(lastImage.isNull());
    EXPECT_EQ(published, 0);
}

TEST_F(EditorRenderTest, StateReleasedBeforeTheRenderStartsStillSaves)
{
    auto state = makeState();
    installHooks(*state);
    state->flipVertically();
    state.reset();
    settle();
    EXPECT_EQ(saved.size(), 1u);
    EXPECT_EQ(didSaveRevisions.size(), 1u);
}

} // namespace
} // namespace quillarbor::testing
