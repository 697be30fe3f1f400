#include "tests/app/screenshot/editor/EditorFixture.h"

#include <QSignalSpy>
#include <QThreadPool>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <future>
#include <optional>
#include <vector>

namespace quillarbor::testing {
namespace {

using Completion = ScreenshotEditorState::Completion;
using namespace std::chrono_literals;

class EditorRenderTest : public EditorFixture {
protected:
    // Records each hook call; completes at once unless told to hold the completion.
    void installHooks(ScreenshotEditorState& state)
    {
        state.saveDocument = [this](std::shared_ptr<const ScreenshotDocument> document, Completion done) {
            saved.push_back(document->revision);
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

// The did-save hook is handed an image only when it is the finished image, pixel for pixel: a
// framed or turned output, or the content of a document without frame, rotation or flip, which
// is then that image itself (the history would otherwise render the document again).
TEST_F(EditorRenderTest, DidSaveIsHandedOnlyTheFinishedImage)
{
    struct Case {
        const char* name;
        std::function<void(ScreenshotEditorState&)> edit;
        bool finished;
    };
    const std::vector<Case> cases {
        { "an annotation moved, no frame",
            [](ScreenshotEditorState& state) {
                state.commitDocumentEdit(
                    [](ScreenshotDocument& document) { document.objects.front().frame.translate(4, 0); });
            },
            true },
        { "a crop of part pixels, no frame",
            [](ScreenshotEditorState& state) {
                state.commitDocumentEdit([](ScreenshotDocument& document) {
                    document.crop = QRectF(QPointF(0, 0), document.canvasSize - QSizeF(0.5, 0.5));
                });
            },
            false },
        { "a solid frame",
            [](ScreenshotEditorState& state) {
                state.commitDocumentEdit([](ScreenshotDocument& document) {
                    document.background.kind = ShotBackground::Kind::solid;
                    document.background.color = ShotColor { 0.2, 0.4, 0.8, 1 };
                });
            },
            true },
        { "a quarter turn", [](ScreenshotEditorState& state) { state.rotateRight(); }, true },
    };
    for (const Case& each : cases) {
        SCOPED_TRACE(each.name);
        auto state = makeState();
        installHooks(*state);
        lastImage = QImage(1, 1, QImage::Format_ARGB32);
        each.edit(*state);
        settle();
        ASSERT_FALSE(didSaveRevisions.empty());
        EXPECT_EQ(didSaveRevisions.back(), state->document().revision);
        if (!each.finished) {
            EXPECT_TRUE(lastImage.isNull());
            continue;
        }
        auto expected = renderScreenshotDocument(state->document(), std::nullopt, true, {});
        ASSERT_TRUE(expected.has_value());
        EXPECT_EQ(lastImage.size(), expected->size());
        EXPECT_EQ(lastImage.convertToFormat(QImage::Format_ARGB32_Premultiplied),
            expected->convertToFormat(QImage::Format_ARGB32_Premultiplied));
    }
}

// While a drag moves the frame, renders make the output at the canvas's size and hand no image
// to the history; when the drag ends, or the editor goes away during it, the exact image is
// rendered, shown and handed on.
TEST_F(EditorRenderTest, FrameDragShowsOutputsAtTheCanvasSizeAndEndsWithTheExactImage)
{
    struct Case {
        const char* name;
        int displayPixels;
        bool releaseDuringDrag;
        bool reduced;
    };
    const std::vector<Case> cases {
        { "drag ends", 128, false, true },
        { "editor released during the drag", 128, true, true },
        { "canvas larger than the output", 4096, false, false },
        { "canvas size unknown", 0, false, false },
    };
    for (const Case& each : cases) {
        SCOPED_TRACE(each.name);
        saved.clear();
        didSaveRevisions.clear();
        auto state = makeState();
        installHooks(*state);
        state->commitDocumentEdit([](ScreenshotDocument& document) {
            document.background.kind = ShotBackground::Kind::solid;
            document.background.color = ShotColor { 0.2, 0.4, 0.8, 1 };
            document.background.padding = 40;
        });
        settle();
        state->setDisplayPixelSize(each.displayPixels);
        didSaveRevisions.clear();
        const int rendersBefore = renderer.started;

        state->beginCoalescedEdit(QStringLiteral("background.padding"));
        for (int tick = 1; tick <= 12; ++tick) {
            state->commitDocumentEdit(
                [tick](ScreenshotDocument& document) { document.background.padding = 40 + 4 * tick; });
            for (const auto& job : renderer.jobs) {
                EXPECT_EQ(job.request->outputPixelLimit.has_value(), each.reduced);
            }
            scheduler.advance(40ms);
            settle();
        }
        // The throttled render of the last step, the drag held still.
        scheduler.advance(200ms);
        settle();
        const QSize outputSize = state->document().outputSize().toSize();
        const QImage shown = state->preview();
        ASSERT_FALSE(shown.isNull());
        if (each.reduced) {
            EXPECT_EQ(std::max(shown.width(), shown.height()), each.displayPixels);
            EXPECT_TRUE(didSaveRevisions.empty()) << "no reduced image reaches the history";
            // Shown at the document's size all the same, to a pixel of the reduced image.
            const double pixel
                = double(std::max(outputSize.width(), outputSize.height())) / each.displayPixels;
            EXPECT_NEAR(shown.deviceIndependentSize().width(), outputSize.width(), pixel);
            EXPECT_NEAR(shown.deviceIndependentSize().height(), outputSize.height(), pixel);
        } else {
            EXPECT_EQ(shown.size(), outputSize);
        }
        const int rendersInDrag = renderer.started - rendersBefore;

        const std::int64_t revision = state->document().revision;
        const ScreenshotDocument last = state->document();
        if (each.releaseDuringDrag) {
            state.reset();
        } else {
            state->endCoalescedEdit();
        }
        settle();

        auto exact = renderScreenshotDocument(last, std::nullopt, true, {});
        ASSERT_TRUE(exact.has_value());
        const auto same = [&exact](const QImage& image) {
            return image.size() == exact->size()
                && image.convertToFormat(QImage::Format_ARGB32_Premultiplied)
                == exact->convertToFormat(QImage::Format_ARGB32_Premultiplied);
        };
        ASSERT_FALSE(didSaveRevisions.empty());
        EXPECT_EQ(didSaveRevisions.back(), revision);
        EXPECT_TRUE(same(lastImage)) << "the history gets the exact image";
        // Only an exact render is owed: none after a drag whose outputs were exact already.
        EXPECT_EQ(renderer.started - rendersBefore - rendersInDrag, each.reduced ? 1 : 0);
        if (state) {
            EXPECT_TRUE(same(state->preview())) << "the canvas shows the exact image";
            EXPECT_FALSE(state->isRendering());
        }
    }
}

// The editor's reduced output: at most the limit on its longer side, never the finished
// image; a limit the output fits in, or a document whose output is its content, leaves it exact.
TEST_F(EditorRenderTest, OutputLimitReducesOnlyAFramedOutputLargerThanIt)
{
    ScreenshotDocument framed = plainDocument();
    framed.background.kind = ShotBackground::Kind::solid;
    framed.background.padding = 50; // 500 × 400
    struct Case {
        const char* name;
        ScreenshotDocument document;
        std::optional<int> limit;
        QSize output;
        bool reduced;
    };
    const std::vector<Case> cases {
        { "framed, limit 250", framed, 250, QSize(250, 200), true },
        { "framed, limit at its size", framed, 500, QSize(500, 400), false },
        { "framed, no limit", framed, std::nullopt, QSize(500, 400), false },
        { "no frame", plainDocument(), 100, QSize(400, 300), false },
    };
    for (const Case& each : cases) {
        SCOPED_TRACE(each.name);
        EditorCanvasLayers layers;
        layers.baseDocument = std::make_shared<const ScreenshotDocument>(each.document);
        layers.splitPoint = each.document.objects.size();
        const EditorRenderRequest request { each.document, layers, each.limit };
        EditorRenderOutcome outcome = renderEditorDocument(request, {});
        ASSERT_TRUE(outcome.has_value());
        EXPECT_EQ(outcome->output.size(), each.output);
        EXPECT_EQ(outcome->outputIsReduced, each.reduced);
        EXPECT_EQ(outcome->content.size(), QSize(400, 300)) << "the canvas's content stays full size";
        EXPECT_EQ(reducedOutputLimit(each.document, each.limit).has_value(), each.reduced);
    }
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

ShotObject annotation(ShotTool tool, QRectF frame)
{
    ShotObject object;
    object.tool = tool;
    object.frame = frame;
    if (usesArrowGeometry(tool)) {
        object.points = { frame.topLeft(), frame.bottomRight() };
    }
    if (tool == ShotTool::text) {
        object.text = QStringLiteral("Label");
    }
    return object;
}

// Arrow, blur, arrow, text: the base holds the first two and survives edits above them.
TEST_F(EditorRenderTest, VectorBaseIsReusedOnlyWhileEverythingBelowTheSplitStays)
{
    ScreenshotDocument document;
    document.canvasSize = QSizeF(400, 300);
    document.objects = { annotation(ShotTool::arrow, QRectF(20, 20, 80, 60)),
        annotation(ShotTool::blur, QRectF(120, 40, 100, 60)),
        annotation(ShotTool::arrow, QRectF(40, 150, 90, 50)),
        annotation(ShotTool::text, QRectF(200, 180, 80, 30)) };
    const auto objects = document.objects;
    auto state = makeState(document);
    state->scheduleRender();
    settle();
    ASSERT_EQ(state->canvasVectorStart(), 2);
    ASSERT_FALSE(state->canvasVectorBase().isNull());
    EXPECT_NE(state->canvasVectorBase().cacheKey(), state->canvasPreview().cacheKey());
    ASSERT_TRUE(state->vectorBaseDocument());
    EXPECT_EQ(state->vectorBaseDocument()->objects.size(), 2u);

    struct Case {
        const char* name;
        base::Uuid moved;
        bool reused;
    };
    const Case cases[] = {
        { "the text", objects[3].id, true },
        { "the second arrow", objects[2].id, true },
        { "the first arrow", objects[0].id, false },
        { "the blur", objects[1].id, false },
    };
    for (const Case& row : cases) {
        const qint64 before = state->canvasVectorBase().cacheKey();
        const qint64 content = state->canvasPreview().cacheKey();
        state->setSelectedIDs({ row.moved });
        state->moveSelection(5, 0);
        settle();
        EXPECT_EQ(state->canvasVectorBase().cacheKey() == before, row.reused) << row.name;
        EXPECT_NE(state->canvasPreview().cacheKey(), content) << row.name << ": the content shows every move";
        EXPECT_EQ(state->canvasVectorStart(), 2) << row.name;
    }

    // `ocrText` and `revision` say nothing about pixels.
    const qint64 before = state->canvasVectorBase().cacheKey();
    state->setRecognizedText(QStringLiteral("words"));
    settle();
    EXPECT_EQ(state->canvasVectorBase().cacheKey(), before);

    // Neither shows the frame: a new padding renders the framed output alone.
    const qint64 content = state->canvasPreview().cacheKey();
    state->commitDocumentEdit([](ScreenshotDocument& edited) {
        edited.background.kind = ShotBackground::Kind::solid;
        edited.background.padding = 40;
    });
    settle();
    EXPECT_EQ(state->canvasVectorBase().cacheKey(), before);
    EXPECT_EQ(state->canvasPreview().cacheKey(), content);
    EXPECT_EQ(state->preview().width(), state->canvasPreview().width() + 80) << "the output has its frame";

    // A pixelate on top flattens everything: the base is the content itself.
    state->addObject(annotation(ShotTool::pixelate, QRectF(10, 200, 60, 60)));
    settle();
    EXPECT_EQ(state->canvasVectorStart(), 5);
    EXPECT_EQ(state->canvasVectorBase().cacheKey(), state->canvasPreview().cacheKey());
}

TEST_F(EditorRenderTest, WithoutFiltersTheBaseHoldsNoAnnotationAndOutlivesTheirEdits)
{
    auto state = makeState();
    state->scheduleRender();
    settle();
    EXPECT_EQ(state->canvasVectorStart(), 0);
    const qint64 base = state->canvasVectorBase().cacheKey();
    state->setSelectedIDs({ state->document().objects[1].id });
    state->deleteSelection();
    settle();
    EXPECT_EQ(state->canvasVectorBase().cacheKey(), base);
    state->flipHorizontally(); // any field but the annotations makes a new base
    settle();
    EXPECT_NE(state->canvasVectorBase().cacheKey(), base);

    // Without annotations the base is the content.
    auto empty = makeState(plainDocument(0));
    empty->scheduleRender();
    settle();
    EXPECT_EQ(empty->canvasVectorBase().cacheKey(), empty->canvasPreview().cacheKey());
}

// More annotations than one paint may draw: the older ones go into the base, rendered off
// the main thread in the same pass as the content, and only the newest stay vectors.
// A new base more than twice as large as the canvas shows it comes with a copy fitted to the
// canvas, in its colours, for the canvas to draw at once; a base near the canvas's size, one
// reused from an earlier render, or an unknown canvas size comes with none.
TEST_F(EditorRenderTest, ABaseFarLargerThanTheCanvasComesWithACopyForIt)
{
    ScreenshotDocument document = plainDocument(0); // 400 x 300
    ShotObject fill = annotation(ShotTool::rectangle, QRectF(-10, -10, 420, 320));
    fill.filled = true;
    fill.color = ShotColor::fromHex(0xD02010);
    document.objects.push_back(fill);
    struct Case {
        const char* name;
        int displayPixels;
        bool reused;
        QSize copy;
    };
    const std::vector<Case> cases {
        { "a canvas of 100 pixels", 100, false, QSize(100, 75) },
        { "half the size", 200, false, QSize(0, 0) },
        { "unknown", 0, false, QSize(0, 0) },
        { "a reused base", 100, true, QSize(0, 0) },
    };
    for (const Case& each : cases) {
        SCOPED_TRACE(each.name);
        EditorCanvasLayers layers;
        layers.baseDocument = std::make_shared<const ScreenshotDocument>(document);
        layers.splitPoint = document.objects.size();
        if (each.reused) {
            QImage earlier(400, 300, QImage::Format_RGBA8888_Premultiplied);
            earlier.fill(Qt::blue);
            layers.reusableBase = earlier;
        }
        const EditorRenderRequest request { document, layers, std::nullopt, each.displayPixels };
        EditorRenderOutcome outcome = renderEditorDocument(request, {});
        ASSERT_TRUE(outcome.has_value());
        EXPECT_EQ(outcome->vectorBaseForDisplay.size(), each.copy);
        if (!each.copy.isEmpty()) {
            EXPECT_EQ(outcome->vectorBaseForDisplay.pixelColor(50, 37).rgb(),
                outcome->vectorBase.pixelColor(200, 150).rgb());
            EXPECT_EQ(outcome->vectorBaseForDisplay.pixelColor(50, 37).rgb(), QColor(0xD0, 0x20, 0x10).rgb());
        }
    }
}

TEST_F(EditorRenderTest, NotesPastTheLiveBudgetAreDrawnIntoTheBase)
{
    ScreenshotDocument document;
    document.canvasSize = QSizeF(600, 400);
    const QString paragraph
        = QStringLiteral("A note of a paragraph, as long as a busy project has them. ").repeated(8);
    for (int i = 0; i < 60; ++i) {
        ShotObject note = annotation(ShotTool::text, QRectF(10 + (i % 6) * 90, 10 + (i / 6) * 35, 80, 30));
        note.text = paragraph;
        document.objects.push_back(note);
    }
    ShotObject arrow = annotation(ShotTool::arrow, QRectF(20, 20, 80, 60));
    document.objects.push_back(arrow);
    const std::size_t split = vectorSplitPoint(document);
    ASSERT_GT(split, 0u);
    ASSERT_LT(split, document.objects.size());
    double live = 0;
    for (std::size_t index = split; index < document.objects.size(); ++index) {
        live += liveDrawingCost(document.objects[index]);
    }
    EXPECT_LE(live, liveDrawingBudget);
    EXPECT_GT(live + liveDrawingCost(document.objects[split - 1]), liveDrawingBudget);

    auto state = makeState(document);
    state->scheduleRender();
    settle();
    ASSERT_EQ(state->canvasVectorStart(), static_cast<std::int64_t>(split));
    ASSERT_FALSE(state->canvasVectorBase().isNull());
    EXPECT_NE(state->canvasVectorBase().cacheKey(), state->canvasPreview().cacheKey());
    // The base taken on the way is what rendering the document cut at the split gives.
    ScreenshotDocument cut = state->document();
    cut.objects.resize(split);
    std::expected<QImage, ShotRenderFailure> separate = renderScreenshotDocument(cut, std::nullopt, false);
    ASSERT_TRUE(separate.has_value());
    EXPECT_EQ(state->canvasVectorBase(), *separate);

    // A few short annotations are all drawn live, as before.
    EXPECT_EQ(vectorSplitPoint(plainDocument(3)), 0u);
}

TEST_F(EditorRenderTest, PrimeCanvasShowsACaptureAtOnceAndOnlyForOneImage)
{
    ScreenshotDocument document;
    document.canvasSize = QSizeF(200, 100);
    ShotImage image;
    image.frame = QRectF(0, 0, 200, 100);
    document.images.push_back(image);
    QImage capture(400, 200, QImage::Format_ARGB32_Premultiplied);
    capture.fill(Qt::darkCyan);

    auto state = makeState(document);
    QSignalSpy previews(state.get(), &ScreenshotEditorState::previewChanged);
    state->primeCanvas(capture);
    EXPECT_EQ(previews.count(), 1);
    EXPECT_EQ(state->canvasPreview().cacheKey(), capture.cacheKey());
    EXPECT_EQ(state->canvasVectorBase().cacheKey(), capture.cacheKey());
    EXPECT_EQ(state->canvasImages().at(image.id).cacheKey(), capture.cacheKey());
    EXPECT_EQ(state->canvasRenderedRect(), QRectF(0, 0, 200, 100));
    EXPECT_DOUBLE_EQ(state->preview().deviceIndependentSize().width(), 200);
    EXPECT_FALSE(state->isRendering());
    EXPECT_EQ(renderer.started, 0);
    ASSERT_TRUE(state->vectorBaseDocument());
    EXPECT_EQ(state->vectorBaseDocument()->revision, 0);

    document.objects.push_back(annotation(ShotTool::arrow, QRectF(10, 10, 50, 50)));
    auto annotated = makeState(document);
    annotated->primeCanvas(capture);
    EXPECT_TRUE(annotated->canvasPreview().isNull());
    EXPECT_TRUE(annotated->preview().isNull());
}

// As on a machine with one core, where Qt's global pool has one thread: the render draws the
// framed output and the vector base on helpers beside it, and Qt shares the helpers' tall
// fills among the global pool's threads. The render must end, not hold that one thread while
// it waits for fills queued behind itself.
TEST(ThreadPoolEditorRendererTest, ARenderWithHelpersEndsWhenQtsPoolHasOneThread)
{
    QThreadPool& global = *QThreadPool::globalInstance();
    const int threads = global.maxThreadCount();
    global.setMaxThreadCount(1);
    ScreenshotDocument document = plainDocument();
    document.canvasSize = QSizeF(2600, 1800);
    document.background.kind = ShotBackground::Kind::solid;
    document.background.color = ShotColor { 0.2, 0.4, 0.8, 1 };
    auto request = std::make_shared<EditorRenderRequest>();
    request->document = document;
    request->layers = EditorCanvasLayers { .splitPoint = 0,
        .baseDocument = std::make_shared<const ScreenshotDocument>(document),
        .reusableBase = std::nullopt,
        .reusableContent = std::nullopt };
    std::promise<EditorRenderOutcome> finished;
    std::future<EditorRenderOutcome> outcome = finished.get_future();
    auto renderer = std::make_unique<ThreadPoolEditorRenderer>();
    renderer->render(std::move(request), {},
        [&finished](EditorRenderOutcome result) { finished.set_value(std::move(result)); });
    if (outcome.wait_for(std::chrono::seconds(120)) != std::future_status::ready) {
        ADD_FAILURE() << "the render never ended";
        std::fflush(stdout);
        // Its threads wait for ever: nothing could end the program in order.
        std::_Exit(1);
    }
    global.setMaxThreadCount(threads);
    const EditorRenderOutcome result = outcome.get();
    ASSERT_TRUE(result.has_value());
    EXPECT_FALSE(result->output.isNull());
    EXPECT_FALSE(result->vectorBase.isNull());
}

} // namespace
} // namespace quillarbor::testing
