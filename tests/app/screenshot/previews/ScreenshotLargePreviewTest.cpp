#include "app/screenshot/previews/ScreenshotLargePreview.h"
#include "app/imagepreview/QuickPanelImagePreview.h"

#include "tests/app/screenshot/editor/EditorFixture.h"
#include "tests/app/screenshot/previews/PreviewHostRecorder.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLabel>

#include <gtest/gtest.h>

#include <deque>

namespace quillarbor {
namespace {

ScreenshotDocument documentOfSize(QSizeF size, int quarterTurns = 0)
{
    ScreenshotDocument document;
    document.canvasSize = size;
    document.quarterTurns = quarterTurns;
    return document;
}

TEST(LargePreviewFrame, FitsTheImageAtMostOnePixelPerScreenPixel)
{
    struct Case {
        std::string name;
        ScreenshotDocument document;
        std::optional<QRect> area;
        double scale;
        QRect expected;
    };
    const std::vector<Case> cases {
        // factor = min(0.5, 1352 / 2880, 747 / 1800) = 0.415: 1235 × 827.
        { "2880 × 1800 at scale 2 on 1440 × 875", documentOfSize({ 2880, 1800 }), QRect(0, 25, 1440, 875),
            2.0, QRect(102, 49, 1235, 827) },
        { "100 × 50 at scale 2", documentOfSize({ 100, 50 }), QRect(0, 0, 1440, 875), 2.0,
            QRect(460, 257, 520, 360) },
        { "a quarter turn exchanges the sides", documentOfSize({ 1800, 2880 }, 1), QRect(0, 25, 1440, 875),
            2.0, QRect(102, 49, 1235, 827) },
        // factor = min(0.5, 1352 / 2880, 772 / 1800) = 0.4289: 1275 × 852.
        { "no screen: 1440 × 900 at scale 2", documentOfSize({ 2880, 1800 }), std::nullopt, 1.0,
            QRect(82, 24, 1275, 852) },
        { "an empty document", documentOfSize({ 0, 0 }), QRect(0, 0, 1440, 875), 1.0,
            QRect(460, 257, 520, 360) },
        { "a screen smaller than the smallest panel", documentOfSize({ 800, 600 }), QRect(0, 0, 400, 300),
            1.0, QRect(24, 24, 352, 252) },
        { "at scale 1 on a wide screen", documentOfSize({ 800, 600 }), QRect(1920, 0, 2560, 1440), 1.0,
            QRect(1944 + 836, 380, 840, 680) },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_EQ(c.document.outputSize(), c.document.canvasSize) << "a transparent backdrop adds no frame";
        EXPECT_EQ(largePreviewFrame(c.document, c.area, c.scale), c.expected);
    }
}

class LargePreviewTest : public testing::EditorFixture {
protected:
    std::unique_ptr<ScreenshotLargePreviewController> makePreview(ScreenshotEditorState& state)
    {
        ScreenshotLargePreviewController::Environment environment;
        environment.mainThread = &mainThread;
        environment.background = [this](std::function<void()> job) { jobs.push_back(std::move(job)); };
        environment.render
            = [this](const ScreenshotDocument& document, std::stop_token) -> std::expected<QImage, QString> {
            if (renderError) {
                return std::unexpected(*renderError);
            }
            QImage image(document.canvasSize.toSize(), QImage::Format_ARGB32_Premultiplied);
            image.fill(Qt::darkBlue);
            return image;
        };
        auto preview
            = std::make_unique<ScreenshotLargePreviewController>(state, host, std::move(environment));
        preview->onClose = [this] { ++closes; };
        return preview;
    }

    void runJobs()
    {
        while (!jobs.empty()) {
            auto job = std::move(jobs.front());
            jobs.pop_front();
            job();
        }
        mainThread.runPending();
    }

    bool key(ScreenshotLargePreviewPanel& panel, int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier,
        bool repeat = false)
    {
        QKeyEvent event(QEvent::KeyPress, key, modifiers, QString(), repeat);
        return panel.handleKey(event);
    }

    testing::PreviewHostRecorder host;
    std::deque<std::function<void()>> jobs;
    std::optional<QString> renderError;
    int closes = 0;
};

TEST_F(LargePreviewTest, ShowsThePreviewAtOnceThenTheFullRender)
{
    auto state = makeState();
    state->commitDocumentEdit([](ScreenshotDocument& document) { document.title = QStringLiteral("Shot"); });
    settle();
    ASSERT_FALSE(state->preview().isNull());
    auto preview = makePreview(*state);
    preview->present(QRect(0, 0, 1440, 875), 2.0);
    ScreenshotLargePreviewState& content = preview->content();
    EXPECT_EQ(content.image.cacheKey(), state->preview().cacheKey());
    EXPECT_TRUE(content.isLoading);
    EXPECT_FALSE(preview->panel().loadingIndicator()->isHidden());
    ASSERT_NE(preview->panel().imagePreview(), nullptr);
    EXPECT_FALSE(preview->panel().imagePreview()->showsUploadSlot())
        << "no upload before the document is rendered";

    runJobs();
    EXPECT_FALSE(content.isLoading);
    EXPECT_EQ(content.image.size(), QSize(400, 300));
    ASSERT_TRUE(content.document);
    EXPECT_TRUE(preview->panel().loadingIndicator()->isHidden());
    EXPECT_EQ(preview->panel().windowTitle(), QStringLiteral("Shot"));

    preview->panel().close();
    EXPECT_TRUE(content.image.isNull()) << "the full-size bitmap goes with the window";
    EXPECT_EQ(closes, 1);
}

TEST_F(LargePreviewTest, RenderFailureAndClosingWhileRendering)
{
    auto state = makeState();
    {
        renderError = QStringLiteral("The image could not be rendered.");
        auto preview = makePreview(*state);
        preview->present(std::nullopt, 2.0);
        runJobs();
        EXPECT_FALSE(preview->content().isLoading);
        EXPECT_FALSE(preview->panel().errorLabel()->isHidden());
        EXPECT_EQ(preview->panel().errorLabel()->text(), *renderError);
        EXPECT_TRUE(preview->panel().loadingIndicator()->isHidden());
        EXPECT_TRUE(preview->panel().isVisible()) << "the window stays usable";
    }
    for (const bool restoresFocus : { true, false }) {
        SCOPED_TRACE(restoresFocus);
        renderError.reset();
        closes = 0;
        auto preview = makePreview(*state);
        preview->restoresFocus = restoresFocus;
        preview->present(std::nullopt, 2.0);
        preview->panel().close();
        runJobs();
        EXPECT_TRUE(preview->content().image.isNull()) << "a render finishing after the close shows nothing";
        EXPECT_EQ(closes, restoresFocus ? 1 : 0);
    }
}

TEST_F(LargePreviewTest, KeysCloseOnceAndZoom)
{
    auto state = makeState();
    struct Case {
        std::string name;
        int key;
        Qt::KeyboardModifiers modifiers;
        bool handledAtDispatch;
        bool closes;
        std::optional<ImageZoomCommand> zoom;
    };
    const std::vector<Case> cases {
        { "Space", Qt::Key_Space, Qt::NoModifier, true, true, std::nullopt },
        { "Escape", Qt::Key_Escape, Qt::NoModifier, true, true, std::nullopt },
        { "Shift-Space", Qt::Key_Space, Qt::ShiftModifier, true, true, std::nullopt },
        { "Ctrl-Space takes the normal path first", Qt::Key_Space, Qt::ControlModifier, false, false,
            std::nullopt },
        { "Ctrl-W", Qt::Key_W, Qt::ControlModifier, true, true, std::nullopt },
        { "Ctrl-=", Qt::Key_Equal, Qt::ControlModifier, true, false, ImageZoomCommand::zoomIn },
        { "Ctrl-Shift-=", Qt::Key_Plus, Qt::ControlModifier | Qt::ShiftModifier, true, false,
            ImageZoomCommand::zoomIn },
        { "Ctrl--", Qt::Key_Minus, Qt::ControlModifier, true, false, ImageZoomCommand::zoomOut },
        { "Ctrl-0", Qt::Key_0, Qt::ControlModifier, true, false, ImageZoomCommand::fit },
        { "Ctrl-1", Qt::Key_1, Qt::ControlModifier, true, false, ImageZoomCommand::actualSize },
        { "Alt-1", Qt::Key_1, Qt::AltModifier, false, false, std::nullopt },
        { "W alone", Qt::Key_W, Qt::NoModifier, false, false, std::nullopt },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        closes = 0;
        auto preview = makePreview(*state);
        preview->present(std::nullopt, 2.0);
        const int revision = preview->content().commandRevision;
        EXPECT_EQ(key(preview->panel(), c.key, c.modifiers), c.handledAtDispatch);
        EXPECT_EQ(closes, c.closes ? 1 : 0);
        EXPECT_EQ(preview->panel().isVisible(), !c.closes);
        if (c.zoom) {
            EXPECT_EQ(preview->content().command, *c.zoom);
            EXPECT_EQ(preview->content().commandRevision, revision + 1);
        }
    }

    // Held Space: the first press closes, the repeats do nothing; Ctrl-Space reaching the window
    // unhandled closes it too.
    closes = 0;
    auto held = makePreview(*state);
    held->present(std::nullopt, 2.0);
    key(held->panel(), Qt::Key_Space);
    EXPECT_TRUE(key(held->panel(), Qt::Key_Space, Qt::NoModifier, true));
    EXPECT_EQ(closes, 1);
    auto modified = makePreview(*state);
    modified->present(std::nullopt, 2.0);
    QKeyEvent ctrlSpace(QEvent::KeyPress, Qt::Key_Space, Qt::ControlModifier);
    QApplication::sendEvent(&modified->panel(), &ctrlSpace);
    EXPECT_FALSE(modified->panel().isVisible());

    // The same zoom twice acts twice.
    auto zoom = makePreview(*state);
    zoom->present(std::nullopt, 2.0);
    key(zoom->panel(), Qt::Key_0, Qt::ControlModifier);
    key(zoom->panel(), Qt::Key_0, Qt::ControlModifier);
    EXPECT_EQ(zoom->content().commandRevision, 2);
}

} // namespace
} // namespace quillarbor
