#include "tests/app/screenshot/editor/EditorFixture.h"

#include <cmath>
#include <functional>
#include <vector>

namespace quillarbor::testing {
namespace {

using EditorArrangeTest = EditorFixture;

ScreenshotDocument imagesOfSizes(const std::vector<QSizeF>& sizes, std::optional<QRectF> crop = std::nullopt)
{
    ScreenshotDocument document;
    double x = 0;
    double height = 0;
    for (const QSizeF& size : sizes) {
        ShotImage image;
        image.frame = QRectF(QPointF(x, 0), size);
        x += size.width() + 10;
        height = std::max(height, size.height());
        document.images.push_back(image);
    }
    document.canvasSize = QSizeF(std::max(x - 10, 100.0), std::max(height, 100.0));
    document.crop = crop;
    return document;
}

TEST_F(EditorArrangeTest, LayoutsAfterNormalisation)
{
    using Command = void (ScreenshotEditorState::*)();
    const std::vector<QSizeF> three { { 400, 300 }, { 200, 100 }, { 300, 300 } };
    struct Case {
        const char* name;
        std::vector<QSizeF> sizes;
        Command command;
        std::vector<QPointF> origins;
        QSizeF canvas;
    };
    const Case cases[] = {
        { "grid of three", three, &ScreenshotEditorState::tileImages, { { 0, 0 }, { 524, 100 }, { 50, 324 } },
            { 724, 624 } },
        { "row of three", three, &ScreenshotEditorState::arrangeImagesHorizontally,
            { { 0, 0 }, { 424, 0 }, { 648, 0 } }, { 948, 300 } },
        { "column of three", three, &ScreenshotEditorState::arrangeImagesVertically,
            { { 0, 0 }, { 0, 324 }, { 0, 448 } }, { 400, 748 } },
        { "grid of two moved left", { { 200, 100 }, { 400, 300 } }, &ScreenshotEditorState::tileImages,
            { { 0, 100 }, { 324, 0 } }, { 724, 300 } },
    };
    for (const Case& row : cases) {
        auto state = makeState(imagesOfSizes(row.sizes, QRectF(0, 0, 50, 50)));
        std::invoke(row.command, *state);
        const ScreenshotDocument& document = state->document();
        ASSERT_EQ(document.images.size(), row.origins.size()) << row.name;
        for (std::size_t index = 0; index < row.origins.size(); ++index) {
            EXPECT_EQ(document.images[index].frame.topLeft(), row.origins[index])
                << row.name << " image " << index;
            EXPECT_EQ(document.images[index].frame.size(), row.sizes[index]) << row.name;
        }
        EXPECT_EQ(document.canvasSize, row.canvas) << row.name;
        EXPECT_FALSE(document.crop) << row.name;
        EXPECT_EQ(state->history().size(), 1u) << row.name;
        EXPECT_FALSE(state->error()) << row.name;
    }
}

TEST_F(EditorArrangeTest, WithoutImagesNothingChangesAndNothingIsReported)
{
    for (auto command :
        { &ScreenshotEditorState::tileImages, &ScreenshotEditorState::arrangeImagesHorizontally,
            &ScreenshotEditorState::arrangeImagesVertically }) {
        auto state = makeState();
        const ScreenshotDocument before = state->document();
        std::invoke(command, *state);
        EXPECT_EQ(state->document(), before);
        EXPECT_FALSE(state->error());
        EXPECT_FALSE(state->canUndo());
    }
}

TEST_F(EditorArrangeTest, AnAnnotationOutsideTheLayoutWidensTheCanvas)
{
    ScreenshotDocument document = imagesOfSizes({ { 100, 100 }, { 100, 100 } });
    ShotObject note;
    note.tool = ShotTool::rectangle;
    note.frame = QRectF(150, 150, 120, 40);
    document.objects.push_back(note);
    auto state = makeState(document);
    state->arrangeImagesVertically();
    EXPECT_EQ(state->document().objects[0].frame, QRectF(150, 150, 120, 40)) << "annotations stay";
    EXPECT_EQ(state->document().canvasSize, QSizeF(std::ceil(note.bounds().right()), 224));
}

} // namespace
} // namespace quillarbor::testing
