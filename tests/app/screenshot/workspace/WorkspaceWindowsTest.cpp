#include "app/screenshot/ScreenshotSettings.h"
#include "app/screenshot/canvas/ScreenshotImagePasteQueue.h"
#include "platform/fake/FakeDesktopServices.h"
#include "tests/app/screenshot/workspace/PendingUploads.h"
#include "tests/app/screenshot/workspace/WorkspaceFixture.h"

#include <QApplication>
#include <QBuffer>
#include <QDeadlineTimer>
#include <QDialog>
#include <QMessageBox>

#include <thread>

namespace quillarbor::testing {
namespace {

using platform::PasteboardFlavour;

QImage canvasImage(int width, int height, QColor colour = QColor(200, 60, 40))
{
    QImage image(width, height, QImage::Format_ARGB32_Premultiplied);
    image.fill(colour);
    return image;
}

std::string pngOf(int width, int height, QColor colour)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    canvasImage(width, height, colour).save(&buffer, "PNG");
    return bytes.toStdString();
}

// Editor windows of the editor's own class, on fake desktops, with uploads that run until the
// test cancels them; presentations the test may hold back and answer itself.
class WorkspaceWindowsTest : public WorkspaceFixture {
public:
    WorkspaceWindowsTest()
    {
        editorWindows = true;
        makeWindowsWorkspace();
    }

    ~WorkspaceWindowsTest() override
    {
        workspace.reset();
        uploads.reset();
    }

    // `ownAlerts`: the workspace shows its alerts itself instead of the fixture's recorder.
    void makeWindowsWorkspace(bool ownAlerts = false)
    {
        workspace.reset();
        ScreenshotWorkspace::Services made = services();
        if (ownAlerts) {
            made.alert = {};
        }
        made.desktops = &desktopHints;
        made.uploads = uploads.coordinator.get();
        made.presentWindow = [this](QWidget* window, std::function<void(bool)> done) {
            presented.push_back(window);
            window->show();
            if (holdsPresentation) {
                heldPresentations.push_back(std::move(done));
            } else {
                done(true);
            }
        };
        workspace = std::make_unique<ScreenshotWorkspace>(std::move(made));
    }

    ScreenshotEditorState& openEditor(int index)
    {
        ScreenshotEditorState& state = workspace->makeEditorState(oneImageDocument(index));
        state.primeCanvas(canvasImage(40, 30));
        workspace->openEditor(state);
        return state;
    }

    ScreenshotEditorWindow* editorWindow(const ScreenshotEditorState& state) const
    {
        return qobject_cast<ScreenshotEditorWindow*>(workspace->window(state.document().id));
    }

    void setSeparateWindows(bool separate)
    {
        ASSERT_TRUE(env.settings.setBoolean(screenshotSettings::separateEditorWindows, separate));
    }

    // Steps the main thread until `until` holds; the paste's import runs on a thread of its own.
    void waitFor(const std::function<bool()>& until)
    {
        QDeadlineTimer deadline(10'000);
        while (!until() && !deadline.hasExpired()) {
            env.mainThread.runPending();
            workspace->repository().waitUntilIdle();
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        ASSERT_TRUE(until());
    }

    // The upload case drives these from the table.
    void startUpload(ScreenshotEditorState& state)
    {
        workspace->upload(state, std::optional<QUuid>());
        env.mainThread.runPending();
        const auto job = uploads.coordinator->job(state.document().id.upperString());
        ASSERT_TRUE(job && job->running());
    }

    PendingUploads uploads { env };
    platform::FakeTaskbarHints desktopHints;
    bool holdsPresentation = false;
    std::vector<std::function<void(bool)>> heldPresentations;
};

// Which open editors a new editor window takes the place of: only those the user sees here
// and could close now. A replaced editor's crop being chosen becomes its crop first.
TEST_F(WorkspaceWindowsTest, ANewEditorReplacesOnlyTheEditorsShownHereAndIdle)
{
    struct Case {
        const char* name;
        std::function<void(WorkspaceWindowsTest&, ScreenshotEditorState& older, QWidget& window)> prepare;
        bool replaced;
    };
    const std::vector<Case> cases {
        { "shown on this desktop", [](auto&, auto&, auto&) {}, true },
        { "shown on every desktop",
            [](WorkspaceWindowsTest& test, auto&, QWidget& window) {
                test.desktopHints.desktops[window.internalWinId()] = platform::TaskbarHints::allDesktops;
            },
            true },
        { "with a crop being chosen",
            [](auto&, ScreenshotEditorState& older, auto&) { older.beginCropDraft(); }, true },
        { "separate windows chosen",
            [](WorkspaceWindowsTest& test, auto&, auto&) { test.setSeparateWindows(true); }, false },
        { "on another desktop",
            [](WorkspaceWindowsTest& test, auto&, QWidget& window) {
                test.desktopHints.desktops[window.internalWinId()] = 3;
            },
            false },
        { "minimised", [](auto&, auto&, QWidget& window) { window.setWindowState(Qt::WindowMinimized); },
            false },
        { "closed", [](auto&, auto&, QWidget& window) { window.close(); }, false },
        { "a dialog over it",
            [](auto&, auto&, QWidget& window) {
                auto* dialog = new QDialog(&window);
                dialog->setWindowModality(Qt::WindowModal);
                dialog->show();
            },
            false },
        { "hidden by an export drag",
            [](auto&, auto&, QWidget& window) {
                window.setAttribute(Qt::WA_TransparentForMouseEvents, true);
            },
            false },
        { "exporting", [](auto&, ScreenshotEditorState& older, auto&) { older.setIsExporting(true); },
            false },
        { "uploading",
            [](WorkspaceWindowsTest& test, ScreenshotEditorState& older, auto&) { test.startUpload(older); },
            false },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        setSeparateWindows(false);
        desktopHints.desktops.clear();
        makeWindowsWorkspace();
        ScreenshotEditorState& older = openEditor(1);
        const base::Uuid olderID = older.document().id;
        QWidget* olderWindow = workspace->window(olderID);
        ASSERT_NE(olderWindow, nullptr);
        c.prepare(*this, older, *olderWindow);
        const bool wasOpen = workspace->openEditorIDs().contains(olderID);

        ScreenshotEditorState& newer = openEditor(2);
        EXPECT_TRUE(workspace->pendingReplacements().empty()) << "the plan ends with the presentation";
        EXPECT_TRUE(editorWindow(newer)->isVisible());
        EXPECT_EQ(!olderWindow->isVisible() && !olderWindow->isMinimized(), c.replaced || !wasOpen);
        EXPECT_EQ(workspace->openEditorIDs().contains(olderID), !c.replaced && wasOpen);
        EXPECT_FALSE(older.cropDraft().has_value()) << "no crop is left half chosen";
        if (c.replaced) {
            EXPECT_NE(workspace->editor(olderID), nullptr) << "its editor stays among the recent";
        }
        workspace.reset();
        renderer.jobs.clear();
    }
}

// The plan is made when the new window is, and checked again once it shows: an editor that
// became busy meanwhile stays, one that failed to show replaces nothing.
TEST_F(WorkspaceWindowsTest, ReplacementIsDecidedAgainWhenTheNewWindowShows)
{
    holdsPresentation = true;
    ScreenshotEditorState& first = openEditor(1);
    ScreenshotEditorState& second = openEditor(2);
    ASSERT_EQ(heldPresentations.size(), 2u);
    heldPresentations[0](true);
    heldPresentations[1](true);
    EXPECT_FALSE(editorWindow(first)->isVisible());

    std::vector<int> changes;
    QObject::connect(workspace.get(), &ScreenshotWorkspace::pendingReplacementsChanged,
        [&] { changes.push_back(static_cast<int>(workspace->pendingReplacements().size())); });
    editorWindow(second)->move(editorWindow(second)->pos() + QPoint(37, 23));
    ScreenshotEditorState& third = openEditor(3);
    EXPECT_EQ(workspace->pendingReplacements().at(third.document().id),
        std::vector<base::Uuid> { second.document().id });
    // Dropped onto the new window's place: centred over the window it replaces.
    EXPECT_EQ(editorWindow(third)->geometry().center(), editorWindow(second)->geometry().center());
    EXPECT_NE(editorWindow(third)->geometry().center(), editorWindow(first)->geometry().center());
    second.setIsExporting(true);
    heldPresentations[2](true);
    EXPECT_TRUE(editorWindow(second)->isVisible()) << "an export under way keeps its window";
    EXPECT_TRUE(workspace->pendingReplacements().empty());
    EXPECT_EQ(changes, (std::vector<int> { 1, 0 }));
    second.setIsExporting(false);

    ScreenshotEditorState& fourth = openEditor(4);
    EXPECT_EQ(workspace->pendingReplacements().at(fourth.document().id).size(), 2u);
    heldPresentations[3](false);
    EXPECT_TRUE(editorWindow(second)->isVisible()) << "a window that never showed replaces nothing";
    EXPECT_TRUE(editorWindow(third)->isVisible());
    EXPECT_TRUE(workspace->pendingReplacements().empty());
    workspace->finishPendingReplacement(fourth.document().id, true);
    EXPECT_TRUE(editorWindow(second)->isVisible()) << "a later call for the same window does nothing";
    renderer.jobs.clear();
}

// The editor a capture opens takes the older editor's place (once its card is down).
TEST_F(WorkspaceWindowsTest, ACapturesEditorTakesTheOlderEditorsPlace)
{
    ScreenshotEditorState& older = openEditor(1);
    ASSERT_TRUE(env.settings.setInteger(afterCaptureActionsKey, ScreenshotAfterCaptureActions::editor));
    captureRegion();
    settle();
    EXPECT_FALSE(editorWindow(older)->isVisible());
    EXPECT_EQ(workspace->openEditorIDs().size(), 1u);
    EXPECT_FALSE(workspace->openEditorIDs().contains(older.document().id));
    EXPECT_TRUE(workspace->pendingReplacements().empty());
}

// Ctrl+V's command: the clipboard's images become one edit of the document once stored;
// what cannot be pasted says why, and nothing reaches an editor closed meanwhile.
TEST_F(WorkspaceWindowsTest, PastedImagesAreStoredAndAddedAsOneEdit)
{
    ScreenshotEditorState& state = openEditor(1);
    ScreenshotEditorWindow* window = editorWindow(state);
    ASSERT_NE(window, nullptr);
    ASSERT_NE(state.imagePasteQueue, nullptr);

    ASSERT_TRUE(env.pasteboard.write({ { { PasteboardFlavour::text("public.utf8-plain-text", "words") } } }));
    window->pasteImagesIfAllowed();
    EXPECT_EQ(state.error(), std::optional(QStringLiteral("The clipboard does not contain an image.")));
    EXPECT_EQ(state.imagePasteQueue->pendingCount(), 0);
    state.setError(std::nullopt);

    ASSERT_TRUE(env.pasteboard.write({ { { PasteboardFlavour::data("public.png", pngOf(12, 9, Qt::green)) } },
        { { PasteboardFlavour::data("public.png", pngOf(5, 7, Qt::blue)) } } }));
    ASSERT_TRUE(window->canPaste());
    state.beginCropDraft();
    window->pasteImagesIfAllowed();
    EXPECT_EQ(state.imagePasteQueue->pendingCount(), 0) << "no paste while a crop is chosen";
    state.setTool(ShotTool::select);

    const std::size_t before = state.document().images.size();
    window->pasteImagesIfAllowed();
    EXPECT_EQ(state.imagePasteQueue->pendingCount(), 1);
    waitFor([&] { return state.imagePasteQueue->pendingCount() == 0; });
    ASSERT_EQ(state.document().images.size(), before + 2);
    EXPECT_EQ(state.document().images[before].frame.size(), QSizeF(12, 9));
    EXPECT_EQ(state.document().images[before + 1].frame.size(), QSizeF(5, 7));
    EXPECT_FALSE(state.document().images[before].sha256.isEmpty()) << "stored as a material";
    EXPECT_FALSE(state.error().has_value());
    state.undo();
    EXPECT_EQ(state.document().images.size(), before) << "one undo takes both away";

    // Closed while the images are stored: nothing is added, nothing is said.
    window->pasteImagesIfAllowed();
    window->close();
    waitFor([&] { return state.imagePasteQueue->pendingCount() == 0; });
    EXPECT_EQ(state.document().images.size(), before);
    EXPECT_FALSE(state.error().has_value());

    // Over the limit of 100 images.
    workspace->openEditor(state);
    state.commitDocumentEdit([](ScreenshotDocument& document) {
        while (document.images.size() < 99) {
            ShotImage copy = document.images.front();
            copy.id = base::Uuid::random();
            document.images.push_back(copy);
        }
    });
    window->pasteImagesIfAllowed();
    EXPECT_EQ(
        state.error(), std::optional(QString::fromStdString(localizedDescription(ShotError::tooLarge))));
    EXPECT_EQ(state.document().images.size(), 99u);
    renderer.jobs.clear();
}

// An alert attaches to the window the user works in when it is on the desktop they look at;
// otherwise it shows on its own on every desktop, so a switch never hides what the application
// waits for.
TEST_F(WorkspaceWindowsTest, AlertsShowWhereTheUserIs)
{
    enum class Active { editorHere, editorElsewhere, none };
    struct Case {
        const char* name;
        Active active;
        bool attached;
    };
    const std::vector<Case> cases {
        { "the active editor is on this desktop", Active::editorHere, true },
        { "the active editor is on another desktop", Active::editorElsewhere, false },
        { "no window is active", Active::none, false },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        desktopHints.desktops.clear();
        makeWindowsWorkspace(true);
        ScreenshotEditorState& state = openEditor(1);
        QWidget* window = workspace->window(state.document().id);
        if (c.active == Active::none) {
            window->close();
        } else {
            // Qt's offscreen platform has no window manager to hand out the activation.
            QApplication::setActiveWindow(window);
            ASSERT_EQ(QApplication::activeWindow(), window);
        }
        if (c.active == Active::editorElsewhere) {
            desktopHints.desktops[window->internalWinId()] = 2;
        }

        workspace->presentError(QStringLiteral("The picture could not be saved."));
        QMessageBox* box = nullptr;
        for (QWidget* shown : QApplication::topLevelWidgets()) {
            if (auto* found = qobject_cast<QMessageBox*>(shown); found && found->isVisible()) {
                box = found;
            }
        }
        ASSERT_NE(box, nullptr) << "an alert shows";
        EXPECT_EQ(box->text(), QStringLiteral("The picture could not be saved."));
        EXPECT_EQ(box->parentWidget() == window, c.attached);
        EXPECT_EQ(box->windowModality(), Qt::WindowModal) << "open(), never a nested event loop";
        const auto sticky = desktopHints.desktops.find(box->internalWinId());
        EXPECT_EQ(
            sticky != desktopHints.desktops.end() && sticky->second == platform::TaskbarHints::allDesktops,
            !c.attached);
        delete box;
        workspace.reset();
        renderer.jobs.clear();
    }
}

} // namespace
} // namespace quillarbor::testing
