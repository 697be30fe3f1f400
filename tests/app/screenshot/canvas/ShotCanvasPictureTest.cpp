#include "app/screenshot/canvas/EditorBackgroundColor.h"
#include "app/ui/AppAppearance.h"
#include "tests/app/screenshot/canvas/CanvasFixture.h"

#include <QDir>
#include <QTextCursor>

#include <gtest/gtest.h>

#include <cstdlib>

namespace quillarbor::testing {
namespace {

// The canvas's pictures in both appearances: a selected arrow's handles beside a selected
// shape's outline, the crop overlay, and text typed in place. With QUILLARBOR_CANVAS_PICTURES
// naming a folder, each is also saved there to be looked at.
class ShotCanvasPicture : public CanvasFixture {
protected:
    void TearDown() override { applyAppAppearance("light"); }

    QImage take(const char* name)
    {
        QCoreApplication::processEvents();
        const QImage picture = view->grab().toImage();
        if (const char* folder = std::getenv("QUILLARBOR_CANVAS_PICTURES")) {
            picture.save(
                QDir(QString::fromUtf8(folder)).filePath(QString::fromUtf8(name) + QStringLiteral(".png")));
        }
        return picture;
    }
};

TEST_F(ShotCanvasPicture, HandlesCropAndInlineTextInLightAndDark)
{
    ScreenshotDocument document = plainDocument(1);
    ShotObject arrow;
    arrow.tool = ShotTool::curvedArrow;
    arrow.frame = QRectF(150, 120, 180, 100);
    arrow.points = { { 150, 220 }, { 330, 120 } };
    arrow.lineWidth = 6;
    document.objects.push_back(arrow);
    for (const char* appearance : { "light", "dark" }) {
        applyAppAppearance(appearance);
        open(document);
        view->show();
        state->setZoom(2);
        state->setSelectedIDs({ object(0).id, object(1).id });
        const QImage handles = take((std::string("canvas-handles-") + appearance).c_str());
        const bool dark = std::string_view(appearance) == "dark";
        EXPECT_EQ(handles.pixelColor(2, 2).rgb(), editorBackgroundColor(dark).rgb()) << appearance;

        state->selectTool(ShotTool::crop);
        state->setCropDraft(QRectF(40, 30, 250, 180));
        const QImage crop = take((std::string("canvas-crop-") + appearance).c_str());
        // Outside the crop the canvas is dimmed, inside it is not.
        const QPointF outside = view->viewPoint({ 10, 10 });
        const QPointF inside = view->viewPoint({ 200, 150 });
        EXPECT_LT(
            crop.pixelColor(outside.toPoint()).lightness(), crop.pixelColor(inside.toPoint()).lightness());
        state->setTool(ShotTool::select);

        state->selectTool(ShotTool::text);
        mouse(QEvent::MouseButtonPress, { 60, 150 });
        mouse(QEvent::MouseButtonRelease, { 60, 150 });
        ASSERT_TRUE(view->inlineText());
        view->inlineText()->insertPlainText(QStringLiteral("Typed in place"));
        take((std::string("canvas-inline-") + appearance).c_str());
        view->finishInlineEditing();
        EXPECT_EQ(state->document().objects.back().text, QStringLiteral("Typed in place"));
    }
}

} // namespace
} // namespace quillarbor::testing
