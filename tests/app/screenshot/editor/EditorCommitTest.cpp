#include "tests/app/screenshot/editor/EditorFixture.h"

#include "app/screenshot/document/ShotText.h"

#include <QSignalSpy>

#include <functional>
#include <string>
#include <vector>

namespace quillarbor::testing {
namespace {

using namespace std::chrono_literals;

class EditorCommitTest : public EditorFixture { };

struct CommitCase {
    std::string name;
    std::function<void(ScreenshotEditorState&)> prepare;
    std::function<void(ScreenshotDocument&)> edit;
    bool publishes;
    bool refused;
};

TEST_F(EditorCommitTest, CommitOutcomes)
{
    const std::vector<CommitCase> cases = {
        { "unchanged edit", {}, [](ScreenshotDocument& document) { document.crop.reset(); }, false, false },
        { "flip", {}, [](ScreenshotDocument& document) { document.flipHorizontal = true; }, true, false },
        { "crop narrower than a point", {},
            [](ScreenshotDocument& document) { document.crop = QRectF(0, 0, 0.5, 10); }, false, true },
        { "edit taken back by the edit", {},
            [](ScreenshotDocument& document) {
                document.title = QStringLiteral("x");
                document.title.clear();
            },
            false, false },
        { "commit after undo",
            [](ScreenshotEditorState& state) {
                state.rotateRight();
                state.undo();
            },
            [](ScreenshotDocument& document) { document.flipVertical = true; }, true, false },
    };
    for (const CommitCase& row : cases) {
        SCOPED_TRACE(row.name);
        auto state = makeState();
        if (row.prepare) {
            row.prepare(*state);
        }
        mainThread.runPending();
        const auto revision = state->document().revision;
        const auto historySize = state->history().size();
        const bool canUndo = state->canUndo();
        QSignalSpy documents(state.get(), &ScreenshotEditorState::documentChanged);
        QSignalSpy errors(state.get(), &ScreenshotEditorState::errorChanged);

        state->commitDocumentEdit(row.edit);

        EXPECT_EQ(documents.count(), row.publishes ? 2 : 0);
        EXPECT_EQ(state->document().revision, revision + (row.publishes ? 1 : 0));
        EXPECT_EQ(state->history().size(), historySize + (row.publishes ? 1 : 0));
        EXPECT_EQ(state->canUndo(), row.publishes || canUndo);
        EXPECT_EQ(mainThread.pendingCount(), row.publishes ? 1u : 0u) << "one render per published commit";
        EXPECT_EQ(errors.count(), row.refused ? 1 : 0);
        EXPECT_EQ(state->error().has_value(), row.refused);
        if (row.refused) {
            EXPECT_EQ(state->error(), QStringLiteral("This image project is invalid or too large."));
        }
        if (row.publishes) {
            EXPECT_TRUE(state->future().empty());
            EXPECT_FALSE(state->canRedo());
        }
        mainThread.runPending();
    }
}

TEST_F(EditorCommitTest, EqualWritesNotifyNobodyButIncrementsAlways)
{
    auto state = makeState();
    QSignalSpy tools(state.get(), &ScreenshotEditorState::toolChanged);
    QSignalSpy widths(state.get(), &ScreenshotEditorState::lineWidthChanged);
    QSignalSpy resets(state.get(), &ScreenshotEditorState::viewportResetChanged);
    QSignalSpy fits(state.get(), &ScreenshotEditorState::fitCanvasChanged);
    QSignalSpy translations(state.get(), &ScreenshotEditorState::canvasTranslationChanged);
    QSignalSpy documents(state.get(), &ScreenshotEditorState::documentChanged);

    state->setTool(ShotTool::select);
    state->setLineWidth(state->lineWidth());
    state->setCanvasTranslation(state->canvasTranslation());
    state->setTool(ShotTool::arrow);
    state->fitToWindow();
    // A commit moves the pan by the normalisation offset, twice, even when it is zero.
    state->flipVertically();

    EXPECT_EQ(tools.count(), 1);
    EXPECT_EQ(widths.count(), 0);
    EXPECT_EQ(fits.count(), 0);
    EXPECT_EQ(resets.count(), 1);
    EXPECT_EQ(translations.count(), 2);
    EXPECT_EQ(documents.count(), 2);
}

TEST_F(EditorCommitTest, HistoryKeepsTheLastHundredDocuments)
{
    auto state = makeState();
    for (int step = 0; step < 101; ++step) {
        state->commitDocumentEdit(
            [step](ScreenshotDocument& document) { document.title = QString::number(step); });
    }
    ASSERT_EQ(state->history().size(), 100u);
    // The document before the second edit is now the oldest one left.
    EXPECT_EQ(state->history().front().document().title, QStringLiteral("0"));
    for (int step = 0; step < 100; ++step) {
        state->undo();
    }
    EXPECT_FALSE(state->canUndo());
    EXPECT_EQ(state->document().title, QStringLiteral("0"));
    EXPECT_EQ(state->future().size(), 100u);
}

TEST_F(EditorCommitTest, PublishedCommitClearsAnEarlierError)
{
    auto state = makeState();
    state->applyCrop(QRectF(0, 0, 0.5, 10));
    ASSERT_TRUE(state->error().has_value());
    state->resetCrop(); // changes nothing: the message stays
    EXPECT_TRUE(state->error().has_value());
    state->rotateRight();
    EXPECT_FALSE(state->error().has_value());
}

TEST_F(EditorCommitTest, TextAndCounterLayout)
{
    ScreenshotDocument document = plainDocument(0);
    ShotObject counter;
    counter.tool = ShotTool::counter;
    counter.text = QStringLiteral("1");
    counter.fontSize = 20;
    counter.frame = QRectF(100, 100, 34, 34);
    document.objects.push_back(counter);
    auto state = makeState(document);

    state->setSelectedIDs({ counter.id });
    state->updateSelectedObjects([](ShotObject& object) { object.fontSize = 30; });
    const QRectF badge = state->document().objects.front().frame;
    EXPECT_EQ(badge.height(), 51);
    EXPECT_GE(badge.width(), 51);
    EXPECT_EQ(badge.center(), QRectF(100, 100, 34, 34).center());

    ShotObject text;
    text.tool = ShotTool::text;
    text.text = QStringLiteral("Hello");
    text.fontSize = 28;
    text.frame = QRectF(50, 60, 1, 1);
    state->addObject(text);
    const ShotObject& added = state->document().objects.back();
    EXPECT_EQ(added.frame.topLeft(), QPointF(50, 60));
    EXPECT_EQ(added.frame.size(), measureShotText(QStringLiteral("Hello"), 28));

    ShotObject newCounter = counter;
    newCounter.id = base::Uuid::random();
    newCounter.frame = QRectF(200, 200, 10, 10);
    state->addObject(newCounter);
    EXPECT_EQ(state->document().objects.back().frame, QRectF(200, 200, 10, 10))
        << "a new counter keeps its frame";
}

TEST_F(EditorCommitTest, RecognizedTextLastsUntilTheNextOtherEdit)
{
    auto state = makeState();
    state->setRecognizedText(QStringLiteral("Invoice 42"));
    EXPECT_EQ(state->document().ocrText, QStringLiteral("Invoice 42"));
    state->flipHorizontally();
    EXPECT_TRUE(state->document().ocrText.isEmpty());
    state->undo();
    EXPECT_EQ(state->document().ocrText, QStringLiteral("Invoice 42"));
}

TEST_F(EditorCommitTest, ViewportCountersFollowNormalizationAndCrop)
{
    auto state = makeState();
    QSignalSpy expansions(state.get(), &ScreenshotEditorState::canvasExpansionRevisionChanged);
    QSignalSpy resets(state.get(), &ScreenshotEditorState::viewportResetChanged);

    ShotObject outside;
    outside.frame = QRectF(-10, -20, 30, 30);
    state->addObject(outside);
    const QPointF offset = state->canvasTranslation();
    EXPECT_GT(offset.x(), 0);
    EXPECT_GT(offset.y(), 0);
    const double left = state->document().objects.back().bounds().left();
    EXPECT_GE(left, 0);
    EXPECT_LT(left, 1) << "the content starts at the canvas origin";
    EXPECT_EQ(expansions.count(), 1);
    EXPECT_EQ(resets.count(), 0);

    state->applyCrop(QRectF(10, 10, 100, 50));
    EXPECT_EQ(resets.count(), 1);
    EXPECT_EQ(expansions.count(), 1);
    EXPECT_EQ(state->document().crop, QRectF(10, 10, 100, 50));
    state->applyCrop(QRectF(QPointF(0, 0), state->document().canvasSize));
    EXPECT_FALSE(state->document().crop.has_value()) << "the whole canvas is no crop";
}

TEST_F(EditorCommitTest, UndoAndRedo)
{
    auto state = makeState();
    state->rotateRight();
    state->flipHorizontally();
    state->setSelectedIDs({ state->document().objects.front().id });
    const auto revision = state->document().revision;
    QSignalSpy selections(state.get(), &ScreenshotEditorState::selectedIDsChanged);

    state->undo();
    EXPECT_EQ(state->document().quarterTurns, 1);
    EXPECT_FALSE(state->document().flipHorizontal);
    EXPECT_EQ(state->document().revision, revision + 1);
    EXPECT_TRUE(state->selectedIDs().empty());
    EXPECT_EQ(selections.count(), 1);
    EXPECT_TRUE(state->canRedo());

    state->redo();
    EXPECT_TRUE(state->document().flipHorizontal);
    EXPECT_EQ(state->document().revision, revision + 2);
    EXPECT_FALSE(state->canRedo());

    // While a crop is being dragged, undo only ends the draft.
    state->setTool(ShotTool::crop);
    state->setCropDraft(QRectF(5, 5, 50, 50));
    state->undo();
    EXPECT_FALSE(state->cropDraft().has_value());
    EXPECT_EQ(state->tool(), ShotTool::select);
    EXPECT_TRUE(state->document().flipHorizontal);
    state->undo();
    EXPECT_FALSE(state->document().flipHorizontal);

    auto empty = makeState();
    QSignalSpy documents(empty.get(), &ScreenshotEditorState::documentChanged);
    empty->undo();
    EXPECT_EQ(documents.count(), 0);
    EXPECT_FALSE(empty->canUndo());
}

TEST_F(EditorCommitTest, HistorySharesUntouchedAnnotations)
{
    auto state = makeState(plainDocument(3));
    const base::Uuid moved = state->document().objects[1].id;
    state->setSelectedIDs({ moved });
    state->moveSelection(5, 0);
    state->moveSelection(5, 0);
    ASSERT_EQ(state->history().size(), 2u);
    const auto& older = state->history()[0].objects();
    const auto& newer = state->history()[1].objects();
    EXPECT_EQ(older[0], newer[0]);
    EXPECT_EQ(older[2], newer[2]);
    EXPECT_NE(older[1], newer[1]);
    EXPECT_EQ(newer[1]->frame.left(), older[1]->frame.left() + 5);
}

TEST_F(EditorCommitTest, SliderDragIsOneUndoStep)
{
    auto state = makeState();
    state->rotateRight();
    int hookCalls = 0;
    state->backgroundCommitHook = [&hookCalls](const ScreenshotDocument&) { ++hookCalls; };
    settle();
    const int rendersBefore = renderer.started;
    const ScreenshotDocument beforeDrag = state->document();

    state->beginCoalescedEdit(QStringLiteral("background.padding"));
    for (int tick = 1; tick <= 40; ++tick) {
        state->commitDocumentEdit(
            [tick](ScreenshotDocument& document) { document.background.padding = tick; });
        scheduler.advance(16ms);
        settle();
    }
    state->endCoalescedEdit();
    settle();

    EXPECT_EQ(state->history().size(), 2u);
    EXPECT_EQ(state->document().background.padding, 40);
    EXPECT_EQ(hookCalls, 1);
    EXPECT_LE(renderer.started - rendersBefore, 9) << "renders throttled to one per 100 ms";
    EXPECT_FALSE(state->isRendering());

    state->undo();
    EXPECT_EQ(state->document().background.padding, beforeDrag.background.padding);
    EXPECT_EQ(state->document().quarterTurns, 1);
}

TEST_F(EditorCommitTest, QuickCommitsOfOneCommandCoalesce)
{
    auto state = makeState();
    const QString command = QStringLiteral("background.shadow");
    state->commitDocumentEdit(
        [](ScreenshotDocument& document) { document.background.shadow = 0.3; }, command);
    scheduler.advance(300ms);
    state->commitDocumentEdit(
        [](ScreenshotDocument& document) { document.background.shadow = 0.4; }, command);
    EXPECT_EQ(state->history().size(), 1u);
    scheduler.advance(700ms);
    state->commitDocumentEdit(
        [](ScreenshotDocument& document) { document.background.shadow = 0.5; }, command);
    EXPECT_EQ(state->history().size(), 2u);
    state->commitDocumentEdit([](ScreenshotDocument& document) { document.background.radius = 3; });
    EXPECT_EQ(state->history().size(), 3u) << "a commit without a command never coalesces";
    state->undo();
    state->undo();
    EXPECT_EQ(state->document().background.shadow, 0.4);
}

TEST_F(EditorCommitTest, SelectionCommands)
{
    ScreenshotDocument document = plainDocument(4); // W X Y Z
    auto ids = [](const ScreenshotDocument& document) {
        std::vector<base::Uuid> order;
        for (const ShotObject& object : document.objects) {
            order.push_back(object.id);
        }
        return order;
    };
    const auto wxyz = ids(document);
    auto state = makeState(document);
    state->setSelectedIDs({ wxyz[1], wxyz[3] });
    state->arrangeSelection(true);
    EXPECT_EQ(ids(state->document()), (std::vector { wxyz[0], wxyz[2], wxyz[1], wxyz[3] }));
    const auto steps = state->history().size();
    state->arrangeSelection(true);
    EXPECT_EQ(state->history().size(), steps) << "already in front: no undo step";
    state->arrangeSelection(false);
    EXPECT_EQ(ids(state->document()), (std::vector { wxyz[1], wxyz[3], wxyz[0], wxyz[2] }));

    state->setSelectionLocked(true);
    state->moveSelection(10, 10);
    state->deleteSelection();
    EXPECT_EQ(state->document().objects.size(), 4u) << "locked annotations stay";
    state->setSelectionLocked(false);
    state->applyArrowStyleToSelection(ShotArrowStyle::open, state->selectedIDs());
    EXPECT_FALSE(state->document().objects.front().arrowStyle.has_value()) << "rectangles get no arrow style";
    state->deleteSelection();
    EXPECT_EQ(ids(state->document()), (std::vector { wxyz[0], wxyz[2] }));
    EXPECT_EQ(state->selectedIDs().size(), 2u) << "the caller empties the selection";
}

} // namespace
} // namespace quillarbor::testing

namespace quillarbor::testing {
namespace {

using namespace std::chrono_literals;

TEST_F(EditorCommitTest, NotificationsClearAfterTwoSeconds)
{
    auto state = makeState();
    QSignalSpy notices(state.get(), &ScreenshotEditorState::notificationChanged);
    state->showNotification(u"Copied"_qs);
    scheduler.advance(1500ms);
    state->showNotification(u"Copied"_qs); // same text: no signal, but the time restarts
    scheduler.advance(1500ms);
    EXPECT_EQ(state->notification(), u"Copied"_qs);
    EXPECT_EQ(notices.count(), 1);
    scheduler.advance(500ms);
    EXPECT_FALSE(state->notification().has_value());
    EXPECT_EQ(notices.count(), 2);
}

} // namespace
} // namespace quillarbor::testing
