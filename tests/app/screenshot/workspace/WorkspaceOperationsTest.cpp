#include "app/entry/EntryPresentation.h"
#include "app/localization/Localization.h"
#include "app/pasteboard/PasteboardTypes.h"
#include "app/screenshot/canvas/ShotExportDialog.h"
#include "app/screenshot/canvas/ShotOutputAccessory.h"
#include "app/screenshot/document/RememberedBackgrounds.h"
#include "app/screenshot/document/ScreenshotRepository.h"
#include "app/screenshot/document/ShotError.h"
#include "app/screenshot/document/ShotPreset.h"
#include "app/screenshot/previews/ShotPinSettings.h"
#include "app/screenshot/workspace/ScreenshotExporter.h"

#include "tests/app/screenshot/workspace/WorkspaceFixture.h"
#include "tests/support/TemporaryDirectory.h"
#include <QApplication>
#include <QDialog>
#include <QFileDialog>
#include <QLabel>
#include <QMenu>
#include <QThreadPool>

#include <filesystem>
#include <thread>

#include <sys/stat.h>

namespace quillarbor::testing {
namespace {

namespace fs = std::filesystem;

std::vector<QString> ownPresetNames(const ScreenshotEditorState& state)
{
    std::vector<QString> names;
    for (const ShotPreset& preset : state.presets()) {
        if (!ScreenshotPresetStore::isBuiltIn(preset.id)) {
            names.push_back(preset.name);
        }
    }
    return names;
}

ScreenshotDocument plainCapture()
{
    ScreenshotDocument document;
    document.isCapture = true;
    document.title = QStringLiteral("Plain");
    document.canvasSize = QSizeF(40, 30);
    document.background.padding = 0;
    return document;
}

// The workspace's operations as the editor calls them, over the real repository and history.
class WorkspaceOperationsTest : public WorkspaceFixture {
protected:
    WorkspaceOperationsTest()
    {
        archiveChooser = [this](QWidget*, bool saving, std::function<void(fs::path)> chosen) {
            archiveRequests.push_back(saving);
            if (archive) {
                chosen(*archive);
            }
        };
    }

    void makeOperationsWorkspace()
    {
        ScreenshotWorkspace::Services made = services();
        made.choosePresetArchive = archiveChooser;
        made.shareFolder = ShotShareFolder(shareFolder());
        made.sharing.sharing = &sharing;
        workspace = std::make_unique<ScreenshotWorkspace>(std::move(made));
        renderer.materials = &workspace->repository().materials();
    }

    fs::path presetsFile() const { return workspace->repository().root() / "presets.json"; }

    // A capture that went only into the history (no tile, editor or copy), and its editor state.
    ScreenshotEditorState& capturedState()
    {
        EXPECT_TRUE(env.settings.setInteger(afterCaptureActionsKey, 0));
        makeOperationsWorkspace();
        captureRegion();
        settle();
        // Captures of earlier cases in the same folder come back behind the new one.
        EXPECT_FALSE(workspace->recentIDs().empty());
        EXPECT_EQ(workspace->openEditorIDs().size(), 0u);
        return *workspace->editor(workspace->recentIDs().front());
    }

    // capturedState(), settled, with its history key and the revision its entry's image shows.
    struct SettledCapture {
        ScreenshotEditorState& state;
        base::Uuid key;
        std::int64_t capturedRevision = -1;
    };
    SettledCapture settledCapture()
    {
        ScreenshotEditorState& state = capturedState();
        const base::Uuid key = ScreenshotWorkspace::historyKey(state.document());
        settle();
        const ClipboardEntry* entry = historyEntry(key);
        EXPECT_TRUE(entry && entry->screenshot) << "the capture's entry has no screenshot record";
        return { state, key, entry && entry->screenshot ? entry->screenshot->currentRevision : -1 };
    }

    QSize clipboardImageSize() const
    {
        std::optional<std::string> png = env.pasteboard.itemData(0, pasteboardTypes::png);
        return png ? QImage::fromData(QByteArray::fromStdString(*png)).size() : QSize();
    }

    static std::vector<QDialog*> openDialogs()
    {
        std::vector<QDialog*> dialogs;
        for (QWidget* widget : QApplication::topLevelWidgets()) {
            if (auto* dialog = qobject_cast<QDialog*>(widget); dialog && dialog->isVisible()) {
                dialogs.push_back(dialog);
            }
        }
        return dialogs;
    }

    fs::path runtimeFolder() const
    {
        const fs::path folder = env.folder / "runtime";
        fs::create_directories(folder);
        fs::permissions(folder, fs::perms::owner_all);
        return folder;
    }
    fs::path shareFolder() const { return runtimeFolder() / ShotShareFolder::folderName; }

    // Lets Qt's thread pool and the event loop run as well, for the services that use them.
    void settleWithQt(const std::function<bool()>& until)
    {
        for (int turn = 0; turn < 200 && !until(); ++turn) {
            settle();
            QThreadPool::globalInstance()->waitForDone();
            QApplication::processEvents();
        }
        EXPECT_TRUE(until());
    }

    static std::vector<fs::path> filesIn(const fs::path& folder)
    {
        std::vector<fs::path> files;
        std::error_code error;
        for (auto it = fs::recursive_directory_iterator(folder, error);
             !error && it != fs::recursive_directory_iterator(); it.increment(error)) {
            if (it->is_regular_file()) {
                files.push_back(it->path());
            }
        }
        return files;
    }

    class RecordingSharing final : public platform::FileSharing {
    public:
        void openWith(const fs::path& file, Done done) override
        {
            opened.push_back(file);
            done(true, {});
        }
        void composeEmail(const fs::path& file, Done done) override
        {
            mailed.push_back(file);
            done(true, {});
        }
        std::vector<fs::path> opened;
        std::vector<fs::path> mailed;
    };

    RecordingSharing sharing;
    std::function<void(QWidget*, bool, std::function<void(fs::path)>)> archiveChooser;
    std::optional<fs::path> archive;
    std::vector<bool> archiveRequests;
};

// Presets are one list for every editor: a preset saved in one shows in the other and in the
// file, and the next run's editors read it back; the archive commands write and read through
// the chosen file, and importing what was exported adds nothing twice.
TEST_F(WorkspaceOperationsTest, PresetsAreSharedByEveryEditorAndKeptAcrossRuns)
{
    makeOperationsWorkspace();
    EXPECT_TRUE(workspace->supports(ShotWorkspaceOperation::savePreset));
    EXPECT_TRUE(workspace->supports(ShotWorkspaceOperation::presetFiles));
    ScreenshotEditorState& first = workspace->makeEditorState(plainCapture());
    ScreenshotEditorState& second = workspace->makeEditorState(plainCapture());
    settle();
    EXPECT_EQ(first.presets().size(), builtInPresets().size());

    first.adjustDocument([](ScreenshotDocument& document) { document.background.padding = 12; });
    workspace->savePreset(QStringLiteral("Tight"), first);
    settle();
    EXPECT_EQ(ownPresetNames(first), (std::vector<QString> { QStringLiteral("Tight") }));
    EXPECT_EQ(ownPresetNames(second), ownPresetNames(first)) << "the other editor sees it at once";
    ASSERT_TRUE(fs::exists(presetsFile()));

    archive = env.folder / "Exchanged.json";
    workspace->exportPresets(second);
    settle();
    EXPECT_TRUE(fs::exists(*archive));
    workspace->importPresets(first);
    settle();
    EXPECT_EQ(ownPresetNames(second), (std::vector<QString> { QStringLiteral("Tight") }))
        << "an archive of what is listed adds nothing";
    EXPECT_EQ(archiveRequests, (std::vector<bool> { true, false }));

    archive = env.folder / "missing.json";
    workspace->importPresets(second);
    settle();
    EXPECT_TRUE(second.error().has_value()) << "an unreadable archive says why";
    EXPECT_FALSE(first.error().has_value());

    workspace.reset();
    makeOperationsWorkspace();
    ScreenshotEditorState& later = workspace->makeEditorState(plainCapture());
    settle();
    ASSERT_EQ(ownPresetNames(later), (std::vector<QString> { QStringLiteral("Tight") }));
    EXPECT_EQ(later.presets().back().background.padding, 12);
}

// A delete the file cannot take keeps the preset in every editor and shows the error in the one
// that asked; a delete that works removes it everywhere and from the file.
TEST_F(WorkspaceOperationsTest, AFailedPresetDeleteKeepsThePreset)
{
    makeOperationsWorkspace();
    ScreenshotEditorState& first = workspace->makeEditorState(plainCapture());
    ScreenshotEditorState& second = workspace->makeEditorState(plainCapture());
    workspace->savePreset(QStringLiteral("Kept"), first);
    settle();
    const base::Uuid kept = first.presets().back().id;

    const fs::path aside = env.folder / "aside.json";
    fs::rename(presetsFile(), aside);
    fs::create_directory(presetsFile()); // the atomic replacement fails, for root too
    std::optional<std::expected<void, QString>> answer;
    workspace->deletePreset(kept, first, [&answer](std::expected<void, QString> result) { answer = result; });
    settle();
    ASSERT_TRUE(answer.has_value());
    EXPECT_FALSE(answer->has_value());
    EXPECT_TRUE(first.error().has_value());
    EXPECT_FALSE(second.error().has_value());
    EXPECT_EQ(ownPresetNames(first), (std::vector<QString> { QStringLiteral("Kept") }));
    EXPECT_EQ(ownPresetNames(second), (std::vector<QString> { QStringLiteral("Kept") }));

    fs::remove(presetsFile());
    fs::rename(aside, presetsFile());
    answer.reset();
    workspace->deletePreset(
        kept, second, [&answer](std::expected<void, QString> result) { answer = result; });
    settle();
    ASSERT_TRUE(answer.has_value());
    EXPECT_TRUE(answer->has_value());
    EXPECT_TRUE(ownPresetNames(first).empty());
    ScreenshotRepository fresh(workspace->repository().root());
    EXPECT_TRUE(fresh.loadPresets().value_or(std::vector<ShotPreset> { {} }).empty());
}

// The preset new captures get may be one of the user's own, read from the file.
TEST_F(WorkspaceOperationsTest, CapturesGetTheUsersOwnAutomaticPreset)
{
    ShotPreset own { base::Uuid::random(), QStringLiteral("Mine"), ShotBackground() };
    own.background.padding = 21;
    {
        ScreenshotRepository seeded(model->baseURL() / "Screenshots");
        ASSERT_TRUE(seeded.savePresets({ own }));
    }
    ASSERT_TRUE(env.settings.setText(RememberedBackgrounds::autoApplyPresetKey, own.id.upperString()));
    ASSERT_TRUE(env.settings.setInteger(afterCaptureActionsKey, 0));
    makeOperationsWorkspace();
    captureRegion();
    settle();
    ASSERT_EQ(workspace->recentIDs().size(), 1u);
    const ScreenshotEditorState* captured = workspace->editor(workspace->recentIDs().front());
    EXPECT_EQ(captured->document().background, own.background);
    EXPECT_EQ(ownPresetNames(*captured), (std::vector<QString> { QStringLiteral("Mine") }));
}

// Copy brings the history entry up to date with the edited document and copies that entry: the
// clipboard holds the rendering (background included), the record the document's revision and
// its image, and the preview goes unless Alt is held. Copy Original puts the capture as taken
// on the clipboard; the image reference names the fresh rendering's hash.
TEST_F(WorkspaceOperationsTest, CopiesKeepTheHistoryEntryCurrent)
{
    ScreenshotEditorState& state = capturedState();
    const base::Uuid key = ScreenshotWorkspace::historyKey(state.document());
    EXPECT_FALSE(env.pasteboard.itemData(0, pasteboardTypes::png).has_value()) << "actions 0 copy nothing";
    for (const ShotWorkspaceOperation operation :
        { ShotWorkspaceOperation::copy, ShotWorkspaceOperation::copyOriginal,
            ShotWorkspaceOperation::copyImageReference, ShotWorkspaceOperation::saveAs }) {
        EXPECT_TRUE(workspace->supports(operation));
    }

    state.commitDocumentEdit([](ScreenshotDocument& document) {
        document.title = QStringLiteral("Edited");
        document.background = builtInPresets().at(3).background;
    });
    const std::int64_t revision = state.document().revision;
    workspace->presentPreview(state);
    settle();
    ASSERT_EQ(workspace->overlayOrder().size(), 1u);

    workspace->copy(state);
    EXPECT_TRUE(state.isExporting()) << "busy while the image is recorded";
    settle();
    EXPECT_FALSE(state.isExporting());
    EXPECT_FALSE(state.error().has_value());
    const ClipboardEntry* entry = historyEntry(key);
    ASSERT_NE(entry, nullptr);
    ASSERT_TRUE(entry->screenshot && entry->screenshot->currentImage);
    EXPECT_EQ(entry->screenshot->currentRevision, revision);
    EXPECT_EQ(entry->screenshot->documentRevision, revision);
    EXPECT_EQ(entry->screenshot->title, "Edited");
    const QSize rendered = clipboardImageSize();
    const QSize output = state.document().outputSize().toSize();
    EXPECT_EQ(rendered, output) << "the rendering, with its padding";
    EXPECT_TRUE(workspace->overlayOrder().empty()) << "the copy dismisses the preview";

    workspace->copyOriginal(state);
    settle();
    const QSize original = clipboardImageSize();
    EXPECT_FALSE(original.isEmpty());
    EXPECT_LT(original.width(), rendered.width()) << "the capture as taken, without the padding";

    workspace->copyImageReference(state);
    settle();
    entry = historyEntry(key);
    ASSERT_TRUE(entry && entry->screenshot && entry->screenshot->currentImage);
    const std::optional<std::string> text = env.pasteboard.itemString(0, pasteboardTypes::string);
    ASSERT_TRUE(text.has_value());
    EXPECT_NE(text->find("quillarbor://image/" + std::string(*entry->screenshot->currentImage->sha256)),
        std::string::npos);
}

// A saved edit brings the history entry's image up to date a quarter of a second later, and a
// second edit within that time replaces the first's recording: the entry ends at the last one.
TEST_F(WorkspaceOperationsTest, ASavedEditRefreshesTheHistoryImage)
{
    const auto [state, key, capturedRevision] = settledCapture();
    ASSERT_FALSE(HasFailure());
    const ClipboardEntry* entry = nullptr;

    state.commitDocumentEdit(
        [](ScreenshotDocument& document) { document.background = builtInPresets().at(3).background; });
    settle();
    env.scheduler.advance(std::chrono::milliseconds(100));
    settle();
    state.commitDocumentEdit([](ScreenshotDocument& document) { document.title = QStringLiteral("Edited"); });
    settle();
    const std::int64_t revision = state.document().revision;
    env.scheduler.advance(std::chrono::milliseconds(200));
    settle();
    entry = historyEntry(key);
    ASSERT_TRUE(entry && entry->screenshot);
    EXPECT_EQ(entry->screenshot->currentRevision, capturedRevision)
        << "nothing before a quarter second after the last save";

    env.scheduler.advance(std::chrono::milliseconds(50));
    settle();
    entry = historyEntry(key);
    ASSERT_TRUE(entry && entry->screenshot && entry->screenshot->currentImage);
    EXPECT_EQ(entry->screenshot->currentRevision, revision);
    EXPECT_EQ(entry->screenshot->title, "Edited");
    EXPECT_FALSE(state.error().has_value());
}

// The editor's finished image is encoded while the edits settle. A recording whose quarter
// second ends before that encoding waits for it; a save meanwhile supersedes both, and only
// the last edit's image reaches the entry.
TEST_F(WorkspaceOperationsTest, AHistoryImageEncodedWhileEditsSettleIsWaitedForOrSuperseded)
{
    const auto [state, key, capturedRevision] = settledCapture();
    ASSERT_FALSE(HasFailure());
    const ClipboardEntry* entry = nullptr;
    // The edit is saved and rendered, but the background work (the encoding) is held.
    const auto saveAndRenderOnly = [&] {
        for (int turn = 0; turn < 10; ++turn) {
            workspace->repository().waitUntilIdle();
            env.mainThread.runPending();
            renderer.releaseAll();
            env.mainThread.runPending();
        }
    };
    const auto currentRevision = [&] {
        const ClipboardEntry* found = historyEntry(key);
        return found && found->screenshot ? found->screenshot->currentRevision : -1;
    };

    for (const bool superseded : { false, true }) {
        SCOPED_TRACE(superseded ? "superseded" : "waited for");
        const std::int64_t before = currentRevision();
        state.commitDocumentEdit([superseded](ScreenshotDocument& document) {
            document.background = builtInPresets().at(superseded ? 2 : 3).background;
        });
        saveAndRenderOnly();
        ASSERT_FALSE(workers.empty()) << "the encoding waits for a background thread";
        env.scheduler.advance(std::chrono::milliseconds(250));
        saveAndRenderOnly();
        EXPECT_EQ(currentRevision(), before) << "the recording waits for the encoding";
        if (superseded) {
            state.commitDocumentEdit(
                [](ScreenshotDocument& document) { document.title = QStringLiteral("Superseding"); });
            saveAndRenderOnly();
            settle();
            EXPECT_EQ(currentRevision(), before) << "nothing of the superseded save is written";
            env.scheduler.advance(std::chrono::milliseconds(250));
        }
        settle();
        entry = historyEntry(key);
        ASSERT_TRUE(entry && entry->screenshot && entry->screenshot->currentImage);
        EXPECT_EQ(entry->screenshot->currentRevision, state.document().revision);
        EXPECT_NE(entry->screenshot->currentRevision, capturedRevision);
        EXPECT_TRUE(fs::exists(*entry->screenshot->currentImage->storagePath()));
        EXPECT_FALSE(state.error().has_value());
    }
}

// A copy while the editor is busy does nothing; an edit made while the image is recorded fails
// the copy with nothing written; a history entry deleted meanwhile is made anew, holding the
// originals, under the document's history key.
TEST_F(WorkspaceOperationsTest, CopyEdgeCases)
{
    ScreenshotEditorState& state = capturedState();
    const base::Uuid key = ScreenshotWorkspace::historyKey(state.document());
    env.pasteboard.copy({});

    state.setIsExporting(true);
    workspace->copy(state);
    settle();
    EXPECT_FALSE(env.pasteboard.itemData(0, pasteboardTypes::png).has_value());
    EXPECT_TRUE(state.isExporting()) << "the running export still owns the flag";
    state.setIsExporting(false);

    workspace->copy(state);
    state.commitDocumentEdit([](ScreenshotDocument& document) { document.title = QStringLiteral("Later"); });
    settle();
    EXPECT_FALSE(env.pasteboard.itemData(0, pasteboardTypes::png).has_value());
    ASSERT_TRUE(state.error().has_value());
    EXPECT_EQ(*state.error(), QString::fromStdString(localizedDescription(ShotError::interrupted)));
    EXPECT_FALSE(state.isExporting());
    state.setError(std::nullopt);

    model->history().deletePermanently({ key });
    ASSERT_EQ(historyEntry(key), nullptr);
    workspace->copy(state);
    settle();
    EXPECT_FALSE(state.error().has_value());
    const ClipboardEntry* made = historyEntry(key);
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->primaryKind, ClipboardKind::image);
    EXPECT_EQ(made->items.size(), state.document().images.size());
    ASSERT_TRUE(made->screenshot.has_value());
    EXPECT_EQ(made->screenshot->documentID, state.document().id);
    EXPECT_TRUE(env.pasteboard.itemData(0, pasteboardTypes::png).has_value());
}

// Save As opens its dialog over the editor, and nothing while the editor exports.
TEST_F(WorkspaceOperationsTest, SaveAsOpensOneDialogPerEditor)
{
    ScreenshotEditorState& state = capturedState();
    ASSERT_TRUE(openDialogs().empty());
    state.setIsExporting(true);
    workspace->saveAs(state, false);
    EXPECT_TRUE(openDialogs().empty());
    state.setIsExporting(false);
    workspace->saveAs(state, true);
    std::vector<QDialog*> dialogs = openDialogs();
    ASSERT_EQ(dialogs.size(), 1u);
    dialogs.front()->reject();
    QApplication::processEvents();
}

// The image dialog shown by Save As, once it is up.
ShotExportDialog* exportDialog()
{
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        if (auto* dialog = qobject_cast<ShotExportDialog*>(widget); dialog && dialog->isVisible()) {
            return dialog;
        }
    }
    return nullptr;
}

// Save As tells what the file will weigh: once the settings rest, the size of the very file
// the export writes with them, and again after every change of format, quality or width. The
// next Save As opens in the folder the last export went to, also after a restart.
TEST_F(WorkspaceOperationsTest, SaveAsEstimatesTheFileAndOpensWhereTheLastWent)
{
    // Noise: every setting below gives a file of a size of its own.
    QImage desktop(2000, 1000, QImage::Format_RGB32);
    std::uint32_t seed = 7;
    for (int y = 0; y < desktop.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(desktop.scanLine(y));
        for (int x = 0; x < desktop.width(); ++x) {
            seed = seed * 1664525u + 1013904223u;
            line[x] = 0xFF000000u | (seed >> 8);
        }
    }
    grabber.displayImages[1] = desktop;
    ScreenshotEditorState& state = capturedState();
    workspace->saveAs(state, false);
    ShotExportDialog* dialog = exportDialog();
    ASSERT_NE(dialog, nullptr);
    const QString startFolder = dialog->directory().absolutePath();
    QLabel* size = dialog->accessory()->estimatedSizeLabel();
    const QString calculating = QStringLiteral("Calculating\u2026");
    // The trial runs on a thread of its own and answers on the main thread.
    const auto estimated = [&]() -> QString {
        env.scheduler.advance(ShotOutputEstimate::restDelay);
        for (int waited = 0; size->text() == calculating && waited < 20'000; ++waited) {
            if (env.mainThread.runPending() == 0) {
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
            }
        }
        return size->text();
    };

    ShotOutputOptions& options = dialog->options();
    const double natural = options.width();
    struct Step {
        const char* change;
        std::function<void()> apply;
    };
    const Step steps[] = {
        { "opened as PNG", [] {} },
        { "JPEG", [&] { options.setFormat(ShotOutputFormat::jpeg); } },
        { "quality 0.3", [&] { options.setQuality(0.3); } },
        { "half the width", [&] { options.setWidth(natural / 2); } },
    };
    std::vector<QString> shown;
    for (const Step& step : steps) {
        SCOPED_TRACE(step.change);
        step.apply();
        EXPECT_EQ(size->text(), calculating);
        const QString text = estimated();
        EXPECT_NE(text, calculating) << "no estimate arrived";
        EXPECT_EQ(std::ranges::find(shown, text), shown.end())
            << "the same size as before: " << text.toStdString();
        shown.push_back(text);
    }

    const TemporaryDirectory chosen;
    const fs::path file = chosen / "noise.jpeg";
    dialog->selectFile(QString::fromStdString(file.string()));
    static_cast<QDialog*>(dialog)->accept();
    settleWithQt([&] { return fs::exists(file) && !state.isExporting(); });
    ASSERT_TRUE(fs::exists(file));
    EXPECT_EQ(QString::fromStdString(formattedByteCount(static_cast<std::int64_t>(fs::file_size(file)))),
        shown.back())
        << "the estimate is the size of the file written with the same settings";
    EXPECT_EQ(QImage(QString::fromStdString(file.string())).width(), std::lround(natural / 2));

    workspace->saveAs(state, false);
    dialog = exportDialog();
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->directory().absolutePath(), QString::fromStdString(chosen.path().string()));
    EXPECT_EQ(dialog->options().format(), ShotOutputFormat::png) << "each dialog starts as PNG";
    dialog->reject();
    QApplication::processEvents();

    // A restarted application remembers it; a folder gone since is not offered.
    workspace->repository().waitUntilIdle();
    makeOperationsWorkspace();
    ScreenshotEditorState& again = workspace->makeEditorState(plainCapture());
    workspace->saveAs(again, true);
    std::vector<QDialog*> dialogs = openDialogs();
    ASSERT_EQ(dialogs.size(), 1u);
    auto* project = qobject_cast<QFileDialog*>(dialogs.front());
    ASSERT_NE(project, nullptr);
    EXPECT_EQ(project->directory().absolutePath(), QString::fromStdString(chosen.path().string()));
    project->reject();
    QApplication::processEvents();
    fs::remove_all(chosen.path());
    workspace->saveAs(again, false);
    dialog = exportDialog();
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->directory().absolutePath(), startFolder);
    dialog->reject();
    QApplication::processEvents();
}

// Print and share render the document and open over its editor window: the print dialog
// window-modal on it, the share menu with the PNG written to the private share folder. From an
// editor closed meanwhile neither opens.
TEST_F(WorkspaceOperationsTest, PrintAndShareOpenOverTheEditorWindow)
{
    ScreenshotEditorState& state = capturedState();
    const base::Uuid id = state.document().id;
    workspace->openEditor(state);
    settle();
    QWidget* editorWindow = workspace->window(id);
    ASSERT_NE(editorWindow, nullptr);
    EXPECT_TRUE(workspace->supports(ShotWorkspaceOperation::print));
    EXPECT_TRUE(workspace->supports(ShotWorkspaceOperation::share));

    workspace->printImage(state);
    settleWithQt([] { return !openDialogs().empty(); });
    std::vector<QDialog*> dialogs = openDialogs();
    ASSERT_EQ(dialogs.size(), 1u);
    EXPECT_EQ(dialogs.front()->parentWidget(), editorWindow);
    EXPECT_EQ(dialogs.front()->windowModality(), Qt::WindowModal);
    dialogs.front()->reject();
    QApplication::processEvents();

    workspace->shareImage(state);
    settleWithQt([this] { return filesIn(shareFolder()).size() == 1; });
    const std::vector<fs::path> shared = filesIn(shareFolder());
    ASSERT_EQ(shared.size(), 1u);
    EXPECT_EQ(QImage(QString::fromStdString(shared.front().string())).size(),
        state.document().outputSize().toSize());
    auto* picker = editorWindow->findChild<ShotSharePicker*>();
    ASSERT_NE(picker, nullptr);
    EXPECT_EQ(picker->file(), shared.front());
    picker->actions().front()->trigger();
    EXPECT_EQ(sharing.opened, shared) << "Open With… hands the shared file over";
    picker->close();

    editorWindow->hide();
    workspace->printImage(state);
    workspace->shareImage(state);
    settle();
    QThreadPool::globalInstance()->waitForDone();
    QApplication::processEvents();
    EXPECT_TRUE(openDialogs().empty());
    EXPECT_EQ(filesIn(shareFolder()).size(), 1u) << "nothing more was shared";
    EXPECT_FALSE(state.error().has_value());
}

// Quitting waits for every editor's document to be written and empties the share folder; a
// document that cannot be written is the failure the quit reports.
TEST_F(WorkspaceOperationsTest, PreparingToQuitSavesEditorsAndEmptiesTheShareFolder)
{
    struct Case {
        const char* name;
        bool unwritable;
    };
    for (const Case c : { Case { "every document written", false }, Case { "one cannot be", true } }) {
        SCOPED_TRACE(c.name);
        ScreenshotEditorState& state = capturedState();
        ASSERT_TRUE(ShotShareFolder(shareFolder()).write("png bytes", QStringLiteral("Shared")));
        ASSERT_EQ(filesIn(shareFolder()).size(), 1u);
        state.adjustDocument(
            [](ScreenshotDocument& document) { document.title = QStringLiteral("Unsaved"); });
        const fs::path file = workspace->repository().root() / (state.document().id.upperString() + ".json");
        if (c.unwritable) {
            fs::remove(file);
            fs::create_directory(file);
        }
        std::optional<std::optional<std::string>> answer;
        workspace->prepareForTermination([&answer](std::optional<std::string> failure) { answer = failure; });
        settle();
        ASSERT_TRUE(answer.has_value());
        EXPECT_EQ(answer->has_value(), c.unwritable);
        EXPECT_TRUE(filesIn(shareFolder()).empty());
        if (!c.unwritable) {
            ScreenshotRepository fresh(workspace->repository().root());
            auto loaded = fresh.recentCaptures();
            ASSERT_TRUE(loaded.has_value());
            ASSERT_EQ(loaded->size(), 1u);
            EXPECT_EQ(loaded->front().title, QStringLiteral("Unsaved"));
        } else {
            fs::remove(file);
        }
        workspace.reset();
    }
}

// Files opened with the application: image files become one new document in a new editor, or
// go into a given editor's document; one project package opens as its document whatever editor
// asked; a list with any file that cannot be opened opens nothing and says why once.
TEST_F(WorkspaceOperationsTest, OpenedFilesBecomeDocumentsAndEditors)
{
    ScreenshotEditorState& target = capturedState();
    const std::size_t targetImages = target.document().images.size();
    const fs::path files = env.folder / "files";
    fs::create_directories(files);
    const auto writeImage = [&files](const char* name, int width, int height) {
        QImage image(width, height, QImage::Format_RGB32);
        image.fill(Qt::darkCyan);
        EXPECT_TRUE(image.save(QString::fromStdString((files / name).string()), "PNG"));
        return files / name;
    };
    const fs::path wide = writeImage("wide.png", 120, 40);
    const fs::path tall = writeImage("tall.png", 30, 90);
    testing::writeFile(files / "notes.png", "plain text, not an image");
    const fs::path upper = files / "Upper.QUILLARBORSHOT";
    fs::create_directory(upper);
    const fs::path fifo = files / "pipe.png";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    const fs::path project = files / "Meeting.quillarborshot";
    {
        ScreenshotRepository exporting(workspace->repository().root());
        ASSERT_TRUE(exporting.exportProject(target.document(), project));
    }
    EXPECT_TRUE(workspace->opensFiles());

    struct Case {
        const char* name;
        std::vector<fs::path> files;
        bool intoTarget;
        std::size_t newEditors;
        std::size_t newImages; // in the new document, or added to the target's
        bool alert;
    };
    const std::vector<Case> cases {
        { "two images", { wide, tall }, false, 1, 2, false },
        { "two images into an editor", { wide, tall }, true, 0, 2, false },
        { "a project, even for an editor", { project }, true, 1, targetImages, false },
        { "a text file named .png", { wide, files / "notes.png" }, false, 0, 0, true },
        { "a package name in capitals is no package", { upper }, false, 0, 0, true },
        { "a FIFO is never read", { fifo }, true, 0, 0, true },
        { "the third of five failing", { wide, tall, files / "missing.png", wide, tall }, false, 0, 0, true },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        alerts.clear();
        presented.clear();
        const std::size_t editorsBefore = workspace->editors().size();
        const std::size_t imagesBefore = target.document().images.size();
        if (c.intoTarget) {
            workspace->open(c.files, target);
        } else {
            workspace->open(c.files);
        }
        settle();
        EXPECT_EQ(alerts.size(), c.alert ? 1u : 0u);
        EXPECT_EQ(workspace->editors().size() - editorsBefore, c.newEditors);
        EXPECT_EQ(presented.size(), c.newEditors) << "each new document opens its editor";
        if (c.newEditors == 1) {
            const ScreenshotEditorState* opened = workspace->editor(workspace->recentIDs().front());
            ASSERT_NE(opened, nullptr);
            EXPECT_EQ(opened->document().images.size(), c.newImages);
            EXPECT_EQ(target.document().images.size(), imagesBefore);
        } else if (c.intoTarget) {
            ASSERT_EQ(target.document().images.size() - imagesBefore, c.newImages);
            if (c.newImages == 2) {
                EXPECT_EQ(target.document().images[imagesBefore].frame.size(), QSizeF(120, 40));
                EXPECT_EQ(target.document().images[imagesBefore + 1].frame.size(), QSizeF(30, 90));
            }
        }
    }
}

// The pin after-capture action pins the capture; pinning it again brings back the same pin;
// the status menu's commands hide and show, unlock and close every pin.
TEST_F(WorkspaceOperationsTest, PinsShowOneImagePerDocument)
{
    ASSERT_TRUE(env.settings.setInteger(afterCaptureActionsKey, 8));
    makeOperationsWorkspace();
    EXPECT_TRUE(workspace->pinsImages());
    EXPECT_TRUE(workspace->supports(ShotWorkspaceOperation::pin));
    captureRegion();
    settle();
    ASSERT_EQ(workspace->recentIDs().size(), 1u);
    ScreenshotEditorState& state = *workspace->editor(workspace->recentIDs().front());
    ASSERT_EQ(workspace->pins().size(), 1u);
    ShotPinController& pin = *workspace->pins().at(state.document().id);
    EXPECT_TRUE(pin.isVisible());
    EXPECT_FALSE(pin.settings().image().isNull());

    workspace->togglePinnedImages();
    EXPECT_FALSE(pin.isVisible());
    workspace->pin(state);
    EXPECT_EQ(workspace->pins().size(), 1u);
    EXPECT_TRUE(pin.isVisible()) << "pinned again: the same pin, shown";

    pin.settings().setLocked(true);
    workspace->togglePinnedImages();
    workspace->unlockPinnedImages();
    EXPECT_FALSE(pin.settings().locked());
    EXPECT_TRUE(pin.isVisible()) << "unlocking shows hidden pins";

    workspace->closePinnedImages();
    EXPECT_TRUE(workspace->pins().empty());
}

} // namespace
} // namespace quillarbor::testing
