#include "tests/app/screenshot/editor/EditorFixture.h"

#include <QSignalSpy>

namespace quillarbor::testing {
namespace {

class EditorCropTest : public EditorFixture { };

TEST_F(EditorCropTest, CommitRoundsOutwardAndClipsToTheCanvas)
{
    auto state = makeState();
    int inlineEnds = 0;
    state->finishInlineEditing = [&inlineEnds] { ++inlineEnds; };
    state->setTool(ShotTool::crop);
    state->beginCropDraft();
    EXPECT_EQ(state->cropDraft(), QRectF(0, 0, 400, 300));
    state->setCropDraft(QRectF(10.4, 20.6, 100.2, 50.1));

    state->commitCropDraft();

    EXPECT_EQ(inlineEnds, 1);
    EXPECT_EQ(state->document().crop, QRectF(10, 20, 101, 51));
    EXPECT_EQ(state->tool(), ShotTool::select);
    EXPECT_FALSE(state->cropDraft().has_value());
    EXPECT_EQ(state->history().size(), 1u);

    state->setTool(ShotTool::crop);
    state->beginCropDraft();
    state->setCropDraft(QRectF(380.5, 280.5, 40, 40));
    state->commitCropDraft();
    EXPECT_EQ(state->document().crop, QRectF(380, 280, 20, 20)) << "clipped after rounding";
}

TEST_F(EditorCropTest, ResetDraftCommitsNoCrop)
{
    ScreenshotDocument document = plainDocument();
    document.crop = QRectF(10, 10, 100, 100);
    auto state = makeState(document);
    state->setTool(ShotTool::crop);
    state->beginCropDraft();
    EXPECT_EQ(state->cropDraft(), QRectF(10, 10, 100, 100));
    state->resetCropDraft();
    state->commitCropDraft();
    EXPECT_FALSE(state->document().crop.has_value());
}

TEST_F(EditorCropTest, PreviewArrivesOnceAndLateOnesAreDropped)
{
    auto state = makeState();
    QSignalSpy previews(state.get(), &ScreenshotEditorState::cropPreviewChanged);
    state->setTool(ShotTool::crop);
    state->beginCropDraft();
    settle();
    EXPECT_FALSE(state->cropPreview().isNull());
    EXPECT_EQ(previews.count(), 1);

    // A session that ends before its preview arrives drops it.
    state->setTool(ShotTool::select);
    EXPECT_TRUE(state->cropPreview().isNull());
    state->setTool(ShotTool::crop);
    state->beginCropDraft();
    state->setTool(ShotTool::select);
    settle();
    EXPECT_TRUE(state->cropPreview().isNull());
    EXPECT_EQ(previews.count(), 2);
}

} // namespace
} // namespace quillarbor::testing
