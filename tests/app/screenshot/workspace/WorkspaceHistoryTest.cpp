#include "app/entry/EntryPresentation.h"
#include "app/imagehosting/ImageUploadCoordinator.h"
#include "app/screenshot/document/ScreenshotRepository.h"
#include "app/screenshot/document/ShotJson.h"
#include "app/screenshot/document/ShotPreset.h"
#include "app/screenshot/previews/ShotPinSettings.h"
#include "app/screenshot/workspace/ShotOpenedFiles.h"
#include "platform/fake/FakeKeychain.h"

#include "tests/app/screenshot/workspace/PendingUploads.h"
#include "tests/app/screenshot/workspace/WorkspaceFixture.h"

#include <QApplication>

#include <filesystem>
#include <fstream>

namespace quillarbor::testing {
namespace {

namespace fs = std::filesystem;

QImage filledImage(int width, int height, QColor colour)
{
    QImage image(width, height, QImage::Format_ARGB32_Premultiplied);
    image.fill(colour);
    return image;
}

void writeText(const fs::path& file, const std::string& text)
{
    std::ofstream(file, std::ios::binary | std::ios::trunc) << text;
}

// History entries reopened, pinned and uploaded through the workspace: a real history
// database, real PNG originals, the saved documents in the real screenshot folder, and the
// application's upload coordinator whose preparation the test never answers, so a started
// upload stays running.
class WorkspaceHistoryTest : public WorkspaceFixture {
protected:
    WorkspaceHistoryTest()
    {
        EXPECT_TRUE(env.settings.setInteger(afterCaptureActionsKey, 0));
        makeHistoryWorkspace();
    }

    ~WorkspaceHistoryTest() override
    {
        if (workspace) {
            workspace->repository().waitUntilIdle();
        }
        workspace.reset();
        pending.reset();
    }

    void makeHistoryWorkspace()
    {
        ScreenshotWorkspace::Services made = services();
        made.uploads = uploads.get();
        workspace = std::make_unique<ScreenshotWorkspace>(std::move(made));
        renderer.materials = &workspace->repository().materials();
    }

    // A later run of the application: no editor is held, the files and the history stay.
    void restart()
    {
        settle();
        workspace->repository().waitUntilIdle();
        workspace.reset();
        makeHistoryWorkspace();
    }

    // A capture that went only into the history: its entry, with the document saved.
    ClipboardEntry capturedEntry()
    {
        captureRegion();
        settle();
        EXPECT_FALSE(workspace->recentIDs().empty());
        const ScreenshotEditorState& state = *workspace->editor(workspace->recentIDs().front());
        const ClipboardEntry* entry = historyEntry(ScreenshotWorkspace::historyKey(state.document()));
        EXPECT_TRUE(entry && entry->screenshot);
        return *entry;
    }

    // A copied image in the history (no screenshot record), its PNG a real original.
    ClipboardEntry imageEntry(int width, int height, QColor colour = QColor(200, 60, 40))
    {
        auto made = makeCaptureEntry(filledImage(width, height, colour), model->assetStore(), model->now());
        EXPECT_TRUE(made && *made);
        ClipboardEntry entry = **made;
        entry.screenshot.reset();
        EXPECT_TRUE(model->updateHistoryEntry(entry));
        return entry;
    }

    fs::path documentFile(const base::Uuid& id) const
    {
        return workspace->repository().root() / (id.upperString() + ".json");
    }

    static QSize imageSize(const ScreenshotDocument& document, std::size_t index)
    {
        return document.images.at(index).frame.size().toSize();
    }

    PendingUploads pending { env };
    std::unique_ptr<imagehosting::ImageUploadCoordinator>& uploads = pending.coordinator;
    std::vector<imagehosting::ImageUploadSource>& prepared = pending.prepared;
};

// A screenshot entry goes back to its own document: the open editor when there is one (its
// file is not even read), else the saved file; a missing, damaged or foreign file ends in one
// alert and opens nothing.
TEST_F(WorkspaceHistoryTest, AScreenshotEntryReopensItsDocument)
{
    EXPECT_TRUE(workspace->canEdit());
    EXPECT_TRUE(workspace->acceptsHistoryImages());
    struct Case {
        const char* name;
        bool restarts;
        std::function<void(const fs::path& file)> damage;
        bool opens;
    };
    const std::vector<Case> cases {
        { "editor held", false, [](const fs::path& file) { fs::remove(file); }, true },
        { "saved file", true, nullptr, true },
        { "file gone", true, [](const fs::path& file) { fs::remove(file); }, false },
        { "not JSON", true, [](const fs::path& file) { writeText(file, "{\"id\": "); }, false },
        { "another document's file", true,
            [](const fs::path& file) {
                ScreenshotDocument other;
                other.canvasSize = QSizeF(10, 10);
                writeText(file, screenshotDocumentToJson(other).value());
            },
            false },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        workspace.reset();
        alerts.clear();
        presented.clear();
        makeHistoryWorkspace();
        const ClipboardEntry entry = capturedEntry();
        const base::Uuid documentID = entry.screenshot->documentID;
        ScreenshotEditorState& captured = *workspace->editor(documentID);
        captured.commitDocumentEdit(
            [](ScreenshotDocument& document) { document.title = QStringLiteral("Edited"); });
        settle();
        if (c.restarts) {
            restart();
        }
        if (c.damage) {
            c.damage(documentFile(documentID));
        }

        workspace->edit({ entry });
        settle();
        if (!c.opens) {
            EXPECT_EQ(alerts.size(), 1u);
            EXPECT_EQ(workspace->editor(documentID), nullptr);
            EXPECT_TRUE(presented.empty());
            continue;
        }
        EXPECT_TRUE(alerts.empty());
        ASSERT_EQ(workspace->editors().size(), 1u);
        const ScreenshotEditorState* opened = workspace->editor(documentID);
        ASSERT_NE(opened, nullptr);
        EXPECT_EQ(opened->document().title, QStringLiteral("Edited"))
            << "the edits, not the capture as taken";
        EXPECT_EQ(presented.size(), 1u);
        EXPECT_TRUE(workspace->openEditorIDs().contains(documentID));
    }
}

// Two requests for the same saved document before it is read open one editor, raised twice.
TEST_F(WorkspaceHistoryTest, EditingOneEntryTwiceBeforeItLoadsOpensOneEditor)
{
    const ClipboardEntry entry = capturedEntry();
    restart();
    workspace->edit({ entry });
    workspace->edit({ entry });
    settle();
    EXPECT_EQ(workspace->editors().size(), 1u);
    EXPECT_EQ(presented.size(), 2u);
    EXPECT_EQ(presented.front(), presented.back());
}

// "Edit Recent Image…" opens the newest image of the history that is not in the trash: a
// plain image as a new document of its original, a capture as its own document; without one
// it asks for a file as "Open Image or Project…" does.
TEST_F(WorkspaceHistoryTest, EditRecentImageOpensTheNewestLiveImageElseTheOpenDialog)
{
    EXPECT_TRUE(workspace->performs(ShortcutAction::editRecentImage));
    enum class Opens { dialog, older, newer, capture };
    struct Case {
        const char* name;
        bool images;
        bool trashNewer;
        bool captureLast;
        Opens opens;
    };
    const std::vector<Case> cases {
        { "an empty history", false, false, false, Opens::dialog },
        { "two images", true, false, false, Opens::newer },
        { "the newer image in the trash", true, true, false, Opens::older },
        { "a capture after the images", true, false, true, Opens::capture },
    };
    const auto openDialogs = [] {
        std::vector<ShotOpenDialog*> dialogs;
        for (QWidget* widget : QApplication::topLevelWidgets()) {
            if (auto* dialog = qobject_cast<ShotOpenDialog*>(widget); dialog && dialog->isVisible()) {
                dialogs.push_back(dialog);
            }
        }
        return dialogs;
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::optional<ClipboardEntry> older;
        std::optional<ClipboardEntry> newer;
        std::optional<ClipboardEntry> captured;
        if (c.images) {
            older = imageEntry(30, 20, QColor(200, 40, 40));
            older->createdAt = model->now() - std::chrono::minutes(2);
            ASSERT_TRUE(model->updateHistoryEntry(*older));
            newer = imageEntry(50, 40, QColor(40, 40, 200));
            newer->createdAt = model->now() - std::chrono::minutes(1);
            if (c.trashNewer) {
                newer->deletedAt = model->now();
            }
            ASSERT_TRUE(model->updateHistoryEntry(*newer));
        }
        if (c.captureLast) {
            captured = capturedEntry();
            workspace->editor(captured->screenshot->documentID)
                ->commitDocumentEdit(
                    [](ScreenshotDocument& document) { document.title = QStringLiteral("Captured"); });
        }
        settle();
        presented.clear();

        workspace->perform(ShortcutAction::editRecentImage);
        settle();
        QApplication::processEvents();
        const std::vector<ShotOpenDialog*> dialogs = openDialogs();
        EXPECT_EQ(dialogs.size(), c.opens == Opens::dialog ? 1u : 0u);
        for (ShotOpenDialog* dialog : dialogs) {
            dialog->close();
        }
        if (c.opens == Opens::dialog) {
            EXPECT_TRUE(presented.empty());
        } else {
            ASSERT_EQ(presented.size(), 1u);
            const ScreenshotEditorState* opened = nullptr;
            for (const auto& [id, state] : workspace->editors()) {
                if (workspace->window(id) == presented.front()) {
                    opened = state.get();
                }
            }
            ASSERT_NE(opened, nullptr);
            if (c.opens == Opens::capture) {
                EXPECT_EQ(opened->document().id, captured->screenshot->documentID);
                EXPECT_EQ(opened->document().title, QStringLiteral("Captured"));
            } else {
                ASSERT_EQ(opened->document().images.size(), 1u);
                EXPECT_EQ(opened->document().images.front().sourceEntryID,
                    (c.opens == Opens::newer ? newer : older)->id);
            }
        }
        HistoryStore::IdSet everything;
        for (const ClipboardEntry& entry : model->history().entries()) {
            everything.insert(entry.id);
        }
        model->history().deletePermanently(everything);
        restart();
        presented.clear();
    }
}

// Plain images, or several entries of any kind, become one new document of their originals
// side by side; an entry whose original is gone opens nothing.
TEST_F(WorkspaceHistoryTest, PlainImagesAndSeveralEntriesBecomeOneNewDocument)
{
    const ClipboardEntry wide = imageEntry(64, 48);
    workspace->edit({ wide });
    settle();
    ASSERT_EQ(workspace->editors().size(), 1u);
    const ScreenshotDocument& single = workspace->editors().begin()->second->document();
    EXPECT_FALSE(single.isCapture);
    ASSERT_EQ(single.images.size(), 1u);
    EXPECT_EQ(imageSize(single, 0), QSize(64, 48));
    EXPECT_EQ(single.images.front().sourceEntryID, wide.id);
    EXPECT_EQ(presented.size(), 1u);

    const ClipboardEntry capture = capturedEntry();
    const std::size_t before = workspace->editors().size();
    workspace->edit({ capture, imageEntry(20, 30) });
    settle();
    ASSERT_EQ(workspace->editors().size(), before + 1) << "one new document, not the capture's own";
    const ScreenshotEditorState* combined = workspace->editor(workspace->recentIDs().front());
    ASSERT_NE(combined, nullptr);
    ASSERT_EQ(combined->document().images.size(), 2u);
    EXPECT_EQ(imageSize(combined->document(), 1), QSize(20, 30));

    ClipboardEntry gone = imageEntry(10, 10);
    fs::remove(*preferredRepresentation(gone)->storagePath());
    const std::size_t held = workspace->editors().size();
    workspace->edit({ gone });
    settle();
    EXPECT_EQ(alerts.size(), 1u);
    EXPECT_EQ(workspace->editors().size(), held);
}

// Pins of history entries: trashed entries and text are passed over, each image gets one pin
// by its key (the document of a capture, else the entry), a capture open in an editor shows
// its edits in that same pin, and closing every pin while images are read leaves none.
TEST_F(WorkspaceHistoryTest, HistoryEntriesArePinnedOncePerKey)
{
    const ClipboardEntry capture = capturedEntry();
    const base::Uuid documentID = capture.screenshot->documentID;
    const ClipboardEntry plain = imageEntry(64, 48);
    ClipboardEntry trashed = imageEntry(30, 30);
    trashed.deletedAt = model->now();
    ClipboardEntry text;
    text.primaryKind = ClipboardKind::text;
    text.items.push_back(ClipboardItem {});

    workspace->pin({ trashed, text, plain, capture });
    settle();
    EXPECT_TRUE(alerts.empty());
    ASSERT_EQ(workspace->pins().size(), 2u);
    ASSERT_TRUE(workspace->pins().contains(plain.id));
    ASSERT_TRUE(workspace->pins().contains(documentID));
    EXPECT_EQ(workspace->pins().at(plain.id)->settings().image().size(), QSize(64, 48));
    ShotPinController& capturePin = *workspace->pins().at(documentID);
    const QSize taken = capturePin.settings().image().size();

    // The editor's unsaved padding shows in the same pin, brought back when hidden.
    ScreenshotEditorState& state = *workspace->editor(documentID);
    state.commitDocumentEdit(
        [](ScreenshotDocument& document) { document.background = builtInPresets().at(3).background; });
    workspace->togglePinnedImages();
    workspace->pin({ capture });
    settle();
    EXPECT_EQ(workspace->pins().size(), 2u);
    EXPECT_TRUE(capturePin.isVisible());
    EXPECT_GT(capturePin.settings().image().width(), taken.width());
    EXPECT_EQ(capturePin.settings().image().size(), state.document().outputSize().toSize());

    // A missing original is reported and the list goes on.
    workspace->closePinnedImages();
    ClipboardEntry gone = imageEntry(10, 10);
    fs::remove(*preferredRepresentation(gone)->storagePath());
    workspace->pin({ gone, plain });
    settle();
    EXPECT_EQ(alerts.size(), 1u);
    EXPECT_EQ(workspace->pins().size(), 1u);

    workspace->closePinnedImages();
    workspace->pin({ plain, capture });
    workspace->closePinnedImages();
    settle();
    EXPECT_TRUE(workspace->pins().empty()) << "closed while the images were read";
}

// Uploads of history entries: a capture uploads its document under the document's id (the
// open editor's edits, else the saved file), a plain image its original under the entry's id;
// an unreadable document says so and uploads nothing.
TEST_F(WorkspaceHistoryTest, HistoryEntriesUploadUnderTheKeysTheControlsFollow)
{
    const ClipboardEntry plain = imageEntry(64, 48);
    workspace->upload(plain, std::nullopt);
    env.mainThread.runPending();
    ASSERT_EQ(prepared.size(), 1u);
    const auto* file = std::get_if<imagehosting::ImageUploadSource::File>(&prepared.back().value);
    ASSERT_NE(file, nullptr);
    EXPECT_EQ(file->path, fs::path(*preferredRepresentation(plain)->storagePath()));
    ASSERT_NE(uploads->job(plain.id.upperString()), nullptr);
    EXPECT_EQ(uploads->job(plain.id.upperString())->title, "Image");

    const ClipboardEntry capture = capturedEntry();
    const base::Uuid documentID = capture.screenshot->documentID;
    workspace->editor(documentID)->commitDocumentEdit([](ScreenshotDocument& document) {
        document.title = QStringLiteral("Open edits");
    });
    workspace->upload(capture, std::nullopt);
    env.mainThread.runPending();
    ASSERT_EQ(prepared.size(), 2u);
    const auto* open = std::get_if<imagehosting::ImageUploadSource::Document>(&prepared.back().value);
    ASSERT_NE(open, nullptr);
    EXPECT_EQ(open->document.title, QStringLiteral("Open edits"));
    EXPECT_TRUE(fs::exists(open->materials / open->document.images.at(0).assetPath.toStdString()))
        << "the captured picture is found where the upload looks for it";
    ASSERT_NE(uploads->job(documentID.upperString()), nullptr);
    uploads->job(documentID.upperString())->cancel();

    restart();
    workspace->upload(capture, std::nullopt);
    settle();
    ASSERT_EQ(prepared.size(), 3u);
    const auto* saved = std::get_if<imagehosting::ImageUploadSource::Document>(&prepared.back().value);
    ASSERT_NE(saved, nullptr);
    EXPECT_EQ(saved->document.id, documentID);
    EXPECT_EQ(saved->document.title, QStringLiteral("Open edits"));
    EXPECT_TRUE(fs::exists(saved->materials / saved->document.images.at(0).assetPath.toStdString()));
    uploads->job(documentID.upperString())->cancel();

    // Gone before the next launch, it comes back in no editor either.
    fs::remove(documentFile(documentID));
    restart();
    workspace->upload(capture, std::nullopt);
    settle();
    EXPECT_EQ(prepared.size(), 3u);
    EXPECT_EQ(
        model->transientMessage(), std::optional<std::string>("The full-resolution image is unavailable."));
}

// The copy keeps everything drawn under a new id, history key and title, opens in a window of
// its own, and edits to it leave the source alone.
TEST_F(WorkspaceHistoryTest, AnIndependentCopyIsANewDocumentWithTheSameContent)
{
    capturedEntry();
    ScreenshotEditorState& source = *workspace->editor(workspace->recentIDs().front());
    source.commitDocumentEdit([](ScreenshotDocument& document) {
        document.title = QStringLiteral("Screenshot 2025-01-01");
        document.background = builtInPresets().at(3).background;
    });
    EXPECT_TRUE(workspace->supports(ShotWorkspaceOperation::makeIndependentCopy));
    const ScreenshotDocument before = source.document();
    ASSERT_GT(before.revision, 0);
    source.setCropDraft(QRectF(QPointF(0, 0), before.canvasSize / 2));

    workspace->makeIndependentCopy(source);
    settle();
    EXPECT_FALSE(source.cropDraft()) << "the pending crop is committed first";
    ASSERT_EQ(workspace->editors().size(), 2u);
    const base::Uuid copyID = workspace->recentIDs().front();
    ASSERT_NE(copyID, before.id);
    ScreenshotEditorState& copy = *workspace->editor(copyID);
    EXPECT_EQ(copy.document().title, QStringLiteral("Screenshot 2025-01-01 \u2014 Copy"));
    EXPECT_EQ(copy.document().revision, 0);
    EXPECT_EQ(copy.document().historyEntryID, copyID);
    EXPECT_EQ(copy.document().images.size(), before.images.size());
    EXPECT_EQ(copy.document().images.front().assetPath, before.images.front().assetPath);
    EXPECT_EQ(copy.document().background, before.background);
    EXPECT_EQ(copy.document().crop, source.document().crop);
    EXPECT_TRUE(workspace->openEditorIDs().contains(copyID));

    copy.commitDocumentEdit([](ScreenshotDocument& document) { document.title = QStringLiteral("Changed"); });
    settle();
    EXPECT_EQ(source.document().title, QStringLiteral("Screenshot 2025-01-01"));
}

// A picked image file becomes a stored material (once per content) and the backdrop; anything
// that is not a readable picture of at most 200 MiB leaves the backdrop and the materials alone.
TEST_F(WorkspaceHistoryTest, ABackgroundImageIsStoredOnceAndOnlyWhenItIsAPicture)
{
    capturedEntry();
    ScreenshotEditorState& state = *workspace->editor(workspace->recentIDs().front());
    EXPECT_TRUE(workspace->supports(ShotWorkspaceOperation::backgroundImage));
    const fs::path folder = env.folder / "picked";
    fs::create_directories(folder);
    ASSERT_TRUE(
        filledImage(30, 20, Qt::darkCyan).save(QString::fromStdString((folder / "sky.png").string())));
    fs::copy_file(folder / "sky.png", folder / "sky again.png");
    writeText(folder / "notes.png", "not a picture at all");
    {
        std::ofstream huge(folder / "huge.png", std::ios::binary);
        huge.seekp(static_cast<std::streamoff>(ScreenshotRepository::maximumAssetBytes));
        huge.put('x');
    }
    const fs::path materials = workspace->repository().root() / "Materials";
    auto materialCount = [&materials] {
        std::size_t count = 0;
        for (const auto& file : fs::directory_iterator(materials)) {
            count += file.is_regular_file() ? 1 : 0;
        }
        return count;
    };
    const std::size_t capturedMaterials = materialCount();

    struct Case {
        const char* file;
        bool taken;
    };
    const std::vector<Case> cases {
        { "notes.png", false },
        { "huge.png", false },
        { "missing.png", false },
        { "sky.png", true },
        { "sky again.png", true },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        state.setError(std::nullopt);
        const ShotBackground before = state.document().background;
        workspace->setBackgroundImage(folder / c.file, state);
        settle();
        if (!c.taken) {
            EXPECT_TRUE(state.error().has_value());
            EXPECT_EQ(state.document().background, before);
            EXPECT_EQ(materialCount(), capturedMaterials);
            continue;
        }
        EXPECT_FALSE(state.error().has_value());
        EXPECT_EQ(state.document().background.kind, ShotBackground::Kind::image);
        ASSERT_TRUE(state.document().background.imagePath.has_value());
        const fs::path stored = state.document().background.imagePath->toStdString();
        EXPECT_EQ(stored.parent_path(), materials);
        EXPECT_EQ(materialCount(), capturedMaterials + 1) << "one material for the same picture";
    }
}

// Past the eight most recent, an editor whose upload or export still runs, or whose image is
// pinned, is kept; once the upload ends the next trim releases it.
TEST_F(WorkspaceHistoryTest, RecentEditorsInUseByAnUploadAnExportOrAPinAreKept)
{
    struct Case {
        const char* name;
        std::function<void(ScreenshotWorkspace&, ScreenshotEditorState&)> use;
        std::function<void(ScreenshotWorkspace&, ScreenshotEditorState&)> end;
    };
    const std::vector<Case> cases {
        { "uploading",
            [](ScreenshotWorkspace& workspace, ScreenshotEditorState& state) {
                workspace.upload(state, std::optional<QUuid>());
            },
            [this](ScreenshotWorkspace&, ScreenshotEditorState& state) {
                uploads->job(state.document().id.upperString())->cancel();
            } },
        { "exporting", [](ScreenshotWorkspace&, ScreenshotEditorState& state) { state.setIsExporting(true); },
            [](ScreenshotWorkspace&, ScreenshotEditorState& state) { state.setIsExporting(false); } },
        { "pinned",
            [](ScreenshotWorkspace& workspace, ScreenshotEditorState& state) { workspace.pin(state); },
            [](ScreenshotWorkspace& workspace, ScreenshotEditorState&) { workspace.closePinnedImages(); } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        workspace.reset();
        makeHistoryWorkspace();
        ScreenshotEditorState& oldest = workspace->makeEditorState(oneImageDocument(0));
        oldest.primeCanvas(filledImage(40, 30, Qt::red));
        const base::Uuid oldestID = oldest.document().id;
        c.use(*workspace, oldest);
        env.mainThread.runPending();
        for (int index = 1; index <= 8; ++index) {
            workspace->makeEditorState(oneImageDocument(index)).primeCanvas(filledImage(40, 30, Qt::red));
        }
        ASSERT_NE(workspace->editor(oldestID), nullptr);

        c.end(*workspace, oldest);
        workspace->makeEditorState(oneImageDocument(9)).primeCanvas(filledImage(40, 30, Qt::red));
        EXPECT_EQ(workspace->editor(oldestID), nullptr);
        renderer.jobs.clear();
    }
}

// Quitting straight after an edit does not leave the history showing the image before it:
// the recording the save asked for runs before the quit completes, and an entry already
// current is not rendered again.
TEST_F(WorkspaceHistoryTest, QuittingRightAfterAnEditBringsTheHistoryImageUpToDate)
{
    const ClipboardEntry captured = capturedEntry();
    ScreenshotEditorState& state = *workspace->editor(captured.screenshot->documentID);
    const base::Uuid key = ScreenshotWorkspace::historyKey(state.document());
    // A fresh capture's entry shows its item; a rendering recorded later replaces it.
    const std::optional<std::string> takenImage
        = (captured.screenshot->currentImage ? captured.screenshot->currentImage->sha256
                                             : preferredRepresentation(captured)->sha256)
              .optional();
    state.commitDocumentEdit(
        [](ScreenshotDocument& document) { document.background = builtInPresets().at(3).background; });
    settle();
    const std::int64_t revision = state.document().revision;
    ASSERT_NE(historyEntry(key)->screenshot->currentRevision, revision)
        << "still waiting for its quarter second";

    std::optional<std::optional<std::string>> quit;
    workspace->prepareForTermination([&quit](std::optional<std::string> failure) { quit = failure; });
    settleUntil([&quit] { return quit.has_value(); });
    EXPECT_EQ(*quit, std::nullopt);
    const ClipboardEntry* entry = historyEntry(key);
    ASSERT_TRUE(entry && entry->screenshot && entry->screenshot->currentImage);
    EXPECT_EQ(entry->screenshot->currentRevision, revision);
    EXPECT_EQ(entry->screenshot->documentRevision, revision);
    EXPECT_NE(entry->screenshot->currentImage->sha256, takenImage);

    // Nothing behind: the quit renders nothing.
    quit.reset();
    workspace->prepareForTermination([&quit](std::optional<std::string> failure) { quit = failure; });
    EXPECT_TRUE(workers.empty()) << "no rendering for an entry already current";
    settleUntil([&quit] { return quit.has_value(); });
}

} // namespace
} // namespace quillarbor::testing
