#include "app/pasteboard/PasteboardPayload.h"
#include "app/screenshot/document/ShotImageCache.h"
#include "tests/app/screenshot/workspace/WorkspaceFixture.h"

#include <QApplication>

#include <filesystem>

namespace quillarbor::testing {
namespace {

namespace fs = std::filesystem;

QImage solidImage(int width, int height, QColor colour = QColor(200, 60, 40))
{
    QImage image(width, height, QImage::Format_ARGB32_Premultiplied);
    image.fill(colour);
    return image;
}

class WorkspaceEditorsTest : public WorkspaceFixture {
protected:
    WorkspaceEditorsTest() { makeWorkspace(); }

    // An image entry in the history, its PNG stored as a real original.
    ClipboardEntry storedImageEntry(int width, int height)
    {
        auto made = makeCaptureEntry(solidImage(width, height), model->assetStore(), model->now());
        EXPECT_TRUE(made && *made);
        ClipboardEntry entry = **made;
        EXPECT_TRUE(model->updateHistoryEntry(entry));
        return entry;
    }

    std::expected<ScreenshotEditorState*, QString> compose(
        std::vector<ClipboardEntry> entries, bool isCapture, QImage image = {})
    {
        std::optional<std::expected<ScreenshotEditorState*, QString>> result;
        workspace->composeDocument(std::move(entries), isCapture, std::move(image),
            [&result](std::expected<ScreenshotEditorState*, QString> composed) { result = composed; });
        settle();
        EXPECT_TRUE(result.has_value()) << "the composition answered";
        return result.value_or(std::unexpected(QStringLiteral("no answer")));
    }
};

// One state per document: asking again for a known id hands out the state that holds the
// edits, moved to the front of the recent list, never a second one.
TEST_F(WorkspaceEditorsTest, TwoEditorsForOneDocumentAreOneState)
{
    ScreenshotDocument document = oneImageDocument(1);
    ASSERT_FALSE(document.historyEntryID.has_value());
    ScreenshotEditorState& first = workspace->makeEditorState(document);
    EXPECT_EQ(first.document().historyEntryID, document.id) << "its own id links it to the history";
    first.commitDocumentEdit([](ScreenshotDocument& edited) { edited.title = QStringLiteral("Edited"); });
    workspace->makeEditorState(oneImageDocument(2));

    ScreenshotEditorState& again = workspace->makeEditorState(document);
    EXPECT_EQ(&again, &first);
    EXPECT_EQ(again.document().title, QStringLiteral("Edited")) << "the edits are not replaced";
    EXPECT_EQ(workspace->editors().size(), 2u);
    EXPECT_EQ(workspace->recentIDs().size(), 2u);
    EXPECT_EQ(workspace->recentIDs().front(), document.id);

    ScreenshotDocument linked = oneImageDocument(3);
    const base::Uuid entryID = base::Uuid::random();
    linked.historyEntryID = entryID;
    EXPECT_EQ(workspace->makeEditorState(linked).document().historyEntryID, entryID);
}

// Past the eight most recent, an editor is released only when nothing shows or needs it.
TEST_F(WorkspaceEditorsTest, NineRecentEditorsReleaseTheOldestOnlyWhenIdle)
{
    struct Case {
        const char* name;
        std::function<void(ScreenshotWorkspace&, ScreenshotEditorState&)> prepare;
        bool released;
    };
    const std::vector<Case> cases {
        { "idle, its window closed",
            [](ScreenshotWorkspace& workspace, ScreenshotEditorState& state) {
                workspace.openEditor(state);
                workspace.window(state.document().id)->close();
            },
            true },
        { "window visible",
            [](ScreenshotWorkspace& workspace, ScreenshotEditorState& state) { workspace.openEditor(state); },
            false },
        { "window minimised",
            [](ScreenshotWorkspace& workspace, ScreenshotEditorState& state) {
                workspace.openEditor(state);
                QWidget* window = workspace.window(state.document().id);
                window->showMinimized();
                window->hide();
                window->setWindowState(Qt::WindowMinimized);
            },
            false },
        { "tile on the shelf",
            [](ScreenshotWorkspace& workspace, ScreenshotEditorState& state) {
                workspace.presentPreview(state);
            },
            false },
        { "rendering", [](ScreenshotWorkspace&, ScreenshotEditorState& state) { state.scheduleRender(); },
            false },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        workspace.reset();
        makeWorkspace();
        ScreenshotEditorState& oldest = workspace->makeEditorState(oneImageDocument(0));
        oldest.primeCanvas(solidImage(40, 30));
        const base::Uuid oldestID = oldest.document().id;
        c.prepare(*workspace, oldest);
        for (int index = 1; index <= 8; ++index) {
            workspace->makeEditorState(oneImageDocument(index)).primeCanvas(solidImage(40, 30));
        }
        EXPECT_EQ(workspace->recentIDs().size(), 9u);
        EXPECT_EQ(workspace->editor(oldestID) == nullptr, c.released);
        EXPECT_EQ(workspace->recentIDs().back(), oldestID) << "the id stays among the recent";
        renderer.jobs.clear();
    }

    // Without a rendered image yet it stays too.
    workspace.reset();
    makeWorkspace();
    const base::Uuid unrendered = workspace->makeEditorState(oneImageDocument(0)).document().id;
    for (int index = 1; index <= 8; ++index) {
        workspace->makeEditorState(oneImageDocument(index)).primeCanvas(solidImage(40, 30));
    }
    EXPECT_NE(workspace->editor(unrendered), nullptr);
}

// Closing one of two editor windows keeps the shelf in its editing state; closing the last
// ends it. A closed window is kept and shown again for its document.
TEST_F(WorkspaceEditorsTest, EditorWindowsTellTheShelfWhetherAnyIsOpen)
{
    editorWindows = true;
    // Side by side: a new window would otherwise take the place of the one before.
    ASSERT_TRUE(env.settings.setBoolean("screenshot.editor.separateWindows", true));
    ScreenshotEditorState& first = workspace->makeEditorState(oneImageDocument(1));
    ScreenshotEditorState& second = workspace->makeEditorState(oneImageDocument(2));
    first.primeCanvas(solidImage(40, 30));
    second.primeCanvas(solidImage(40, 30));
    workspace->presentPreview(first);
    workspace->openEditor(first);
    workspace->openEditor(second);
    ASSERT_NE(workspace->shelf(), nullptr);
    QWidget* firstWindow = workspace->window(first.document().id);
    ASSERT_NE(qobject_cast<ScreenshotEditorWindow*>(firstWindow), nullptr);

    shelfLog.calls.clear();
    firstWindow->close();
    EXPECT_EQ(workspace->openEditorIDs(), std::set { second.document().id });
    EXPECT_TRUE(shelfLog.calls.empty()) << "one editor is still open";
    workspace->window(second.document().id)->close();
    EXPECT_TRUE(workspace->openEditorIDs().empty());
    EXPECT_EQ(shelfLog.calls, std::vector<std::string> { "editing off" });

    workspace->openEditor(first);
    EXPECT_EQ(workspace->window(first.document().id), firstWindow) << "the same window again";
    EXPECT_EQ(presented.back(), firstWindow);
    EXPECT_TRUE(firstWindow->isVisible());

    auto* editorWindow = qobject_cast<ScreenshotEditorWindow*>(firstWindow);
    EXPECT_TRUE(editorWindow->allowsImagePaste());
    first.beginCropDraft();
    EXPECT_FALSE(editorWindow->allowsImagePaste()) << "no paste while a crop is chosen";
    renderer.jobs.clear();
}

// A closed editor keeps its document and its window but gives back the bitmaps made to show
// it, once a render under way at the closing is done (its save and history image still come);
// the finished image stays while a tile shows it. Shown again, the editor renders anew.
TEST_F(WorkspaceEditorsTest, AClosedEditorGivesBackItsRenders)
{
    editorWindows = true;
    ASSERT_TRUE(env.settings.setBoolean("screenshot.editor.separateWindows", true));
    const auto annotated = [](int index) {
        ScreenshotDocument document;
        document.isCapture = true;
        document.title = QStringLiteral("Capture %1").arg(index);
        document.canvasSize = QSizeF(40, 30);
        ShotObject box;
        box.tool = ShotTool::rectangle;
        box.frame = QRectF(5, 5, 20, 10);
        document.objects.push_back(box);
        return document;
    };
    ScreenshotEditorState& opened = workspace->makeEditorState(annotated(1));
    ScreenshotEditorState& tiled = workspace->makeEditorState(annotated(2));
    workspace->presentPreview(tiled);
    workspace->openEditor(opened);
    workspace->openEditor(tiled);
    settle();
    const base::Uuid openedID = opened.document().id;
    QWidget* openedWindow = workspace->window(openedID);
    ASSERT_NE(openedWindow, nullptr);
    for (const ScreenshotEditorState* state : { &opened, &tiled }) {
        ASSERT_FALSE(state->preview().isNull());
        ASSERT_FALSE(state->canvasPreview().isNull());
    }

    opened.scheduleRender();
    ASSERT_TRUE(opened.isRendering());
    openedWindow->close();
    QApplication::processEvents();
    EXPECT_FALSE(opened.canvasPreview().isNull()) << "kept while its last render runs";
    settle();
    QApplication::processEvents();
    EXPECT_TRUE(opened.preview().isNull());
    EXPECT_TRUE(opened.canvasPreview().isNull());
    EXPECT_TRUE(opened.canvasVectorBase().isNull());
    EXPECT_EQ(workspace->editor(openedID), &opened);
    EXPECT_EQ(workspace->window(openedID), openedWindow);

    workspace->window(tiled.document().id)->close();
    QApplication::processEvents();
    EXPECT_TRUE(tiled.canvasPreview().isNull());
    EXPECT_FALSE(tiled.preview().isNull()) << "its tile shows it";

    workspace->openEditor(opened);
    EXPECT_TRUE(opened.isRendering()) << "shown again, it renders anew";
    settle();
    EXPECT_FALSE(opened.preview().isNull());
    EXPECT_FALSE(opened.canvasPreview().isNull());
    EXPECT_EQ(workspace->window(openedID), openedWindow) << "the same window again";
    renderer.jobs.clear();
}

// The decodes an editor made are of no use once none is open, and a 5K picture's stayed tens
// of megabytes: the last close drops them, down to a 2,000-pixel check of an opened file,
// while those at a tile's size stay for the tiles and previews.
TEST_F(WorkspaceEditorsTest, TheLastCloseDropsLargeDecodesButKeepsSmallOnes)
{
    editorWindows = true;
    ASSERT_TRUE(env.settings.setBoolean("screenshot.editor.separateWindows", true));
    ScreenshotDocument firstDocument;
    firstDocument.canvasSize = QSizeF(40, 30);
    ScreenshotDocument secondDocument = firstDocument;
    secondDocument.id = base::Uuid::random();
    ScreenshotEditorState& first = workspace->makeEditorState(firstDocument);
    ScreenshotEditorState& second = workspace->makeEditorState(secondDocument);
    workspace->openEditor(first);
    workspace->openEditor(second);
    settle();

    ShotImageCache& cache = ShotImageCache::shared();
    const std::string fullSize = "WorkspaceEditorsTest|full size";
    const std::string checked = "WorkspaceEditorsTest|2000";
    const std::string tile = "WorkspaceEditorsTest|tile";
    cache.insert(fullSize, solidImage(2880, 1800));
    cache.insert(checked, solidImage(2000, 1125));
    cache.insert(tile, solidImage(400, 225));
    const auto kept = [&cache](const std::string& key) { return cache.value(key).has_value(); };

    workspace->window(first.document().id)->close();
    settle();
    QApplication::processEvents();
    EXPECT_TRUE(kept(fullSize)) << "an editor is still open";
    EXPECT_TRUE(kept(checked));

    workspace->window(second.document().id)->close();
    settle();
    QApplication::processEvents();
    EXPECT_FALSE(kept(fullSize));
    EXPECT_FALSE(kept(checked));
    EXPECT_TRUE(kept(tile));
    renderer.jobs.clear();
}

TEST_F(WorkspaceEditorsTest, RecentEditorsAreTheCapturesStillHeld)
{
    ScreenshotDocument opened = oneImageDocument(1);
    opened.isCapture = false;
    ScreenshotEditorState& file = workspace->makeEditorState(opened);
    ScreenshotEditorState& older = workspace->makeEditorState(oneImageDocument(2));
    ScreenshotEditorState& newer = workspace->makeEditorState(oneImageDocument(3));
    EXPECT_EQ(workspace->recentEditors(), (std::vector<ScreenshotEditorState*> { &newer, &older }));
    (void)file;
}

// A capture of 2880 by 1800 pixels: one image at the origin, linked to its own entry.
TEST_F(WorkspaceEditorsTest, ACaptureBecomesADocumentOfItsImage)
{
    int feedback = 0;
    model->onSuccessfulCapture = [&feedback] { ++feedback; };
    const QImage captured = solidImage(2880, 1800);
    auto made = makeCaptureEntry(captured, model->assetStore(), model->now());
    ASSERT_TRUE(made && *made);
    auto composed = compose({ **made }, true, captured);
    ASSERT_TRUE(composed) << composed.error().toStdString();
    const ScreenshotDocument& document = (*composed)->document();
    EXPECT_EQ(document.canvasSize, QSizeF(2880, 1800));
    ASSERT_EQ(document.images.size(), 1u);
    EXPECT_EQ(document.images[0].frame, QRectF(0, 0, 2880, 1800));
    EXPECT_EQ(document.historyEntryID, (*made)->id);
    EXPECT_TRUE(document.title.startsWith(QStringLiteral("Screenshot ")));
    EXPECT_FALSE((*composed)->preview().isNull()) << "shown before any render";
    EXPECT_TRUE(fs::exists(fs::path(document.images[0].assetPath.toStdString())));
    const ClipboardEntry* entry = historyEntry((*made)->id);
    ASSERT_NE(entry, nullptr);
    EXPECT_EQ(entry->screenshot->documentID, document.id);
    EXPECT_EQ(feedback, 1) << "a new entry sounds the capture feedback";
}

// Several entries lie side by side 24 points apart in a new combined entry.
TEST_F(WorkspaceEditorsTest, SeveralEntriesAreLaidSideBySideInACombinedEntry)
{
    const ClipboardEntry wide = storedImageEntry(100, 50);
    const ClipboardEntry tall = storedImageEntry(80, 120);
    int feedback = 0;
    model->onSuccessfulCapture = [&feedback] { ++feedback; };
    auto composed = compose({ wide, tall }, false);
    ASSERT_TRUE(composed) << composed.error().toStdString();
    const ScreenshotDocument& document = (*composed)->document();
    ASSERT_EQ(document.images.size(), 2u);
    EXPECT_EQ(document.images[0].frame, QRectF(0, 0, 100, 50));
    EXPECT_EQ(document.images[1].frame, QRectF(124, 0, 80, 120));
    EXPECT_EQ(document.canvasSize, QSizeF(204, 120));
    EXPECT_FALSE(document.isCapture);
    ASSERT_TRUE(document.historyEntryID.has_value());
    EXPECT_NE(*document.historyEntryID, wide.id);
    const ClipboardEntry* combined = historyEntry(*document.historyEntryID);
    ASSERT_NE(combined, nullptr);
    EXPECT_EQ(combined->items.size(), 2u);
    EXPECT_EQ(combined->fingerprint, document.id.upperString());
    EXPECT_EQ(feedback, 1);

    // One entry already in the history is updated in place, without the capture feedback.
    auto single = compose({ wide }, false);
    ASSERT_TRUE(single);
    EXPECT_EQ((*single)->document().historyEntryID, wide.id);
    ASSERT_NE(historyEntry(wide.id), nullptr);
    EXPECT_TRUE(historyEntry(wide.id)->screenshot.has_value());
    EXPECT_EQ(feedback, 1);
}

TEST_F(WorkspaceEditorsTest, CapturesKeptOutOfTheHistoryLeaveNoEntryAndNoOriginal)
{
    ASSERT_TRUE(env.settings.setBoolean(saveToHistoryKey, false));
    int feedback = 0;
    model->onSuccessfulCapture = [&feedback] { ++feedback; };
    const QImage captured = solidImage(64, 48);
    auto made = makeCaptureEntry(captured, model->assetStore(), model->now());
    ASSERT_TRUE(made && *made);
    auto composed = compose({ **made }, true, captured);
    ASSERT_TRUE(composed);
    EXPECT_EQ((*composed)->document().savesToHistory, std::optional(false));
    EXPECT_TRUE(
        fs::exists(workspace->repository().root() / ((*composed)->document().id.upperString() + ".json")));
    EXPECT_TRUE(model->history().entries().empty());
    EXPECT_EQ(feedback, 0);
    const ClipboardRepresentation* png = (*made)->representations().front();
    EXPECT_FALSE(fs::exists(fs::path(*png->storagePath()))) << "the entry's original went back";
    EXPECT_TRUE(fs::exists(fs::path((*composed)->document().images[0].assetPath.toStdString())));
}

TEST_F(WorkspaceEditorsTest, AnEntryWhoseImageIsGoneFailsAndSavesNothing)
{
    const ClipboardEntry entry = storedImageEntry(30, 20);
    fs::remove(fs::path(*entry.representations().front()->storagePath()));
    const std::size_t documentsBefore = workspace->editors().size();
    auto composed = compose({ entry }, false);
    EXPECT_FALSE(composed);
    EXPECT_EQ(workspace->editors().size(), documentsBefore);
    EXPECT_FALSE(historyEntry(entry.id)->screenshot.has_value());
    EXPECT_FALSE(compose({}, false)) << "no entries, no document";
}

} // namespace
} // namespace quillarbor::testing
