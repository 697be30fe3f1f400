#include "app/entry/EntryPresentation.h"
#include "app/history/AssetStore.h"
#include "app/screenshot/document/RememberedBackgrounds.h"
#include "app/screenshot/document/ShotPreset.h"
#include "base/Files.h"
#include "tests/app/screenshot/workspace/WorkspaceFixture.h"

#include <filesystem>

namespace quillarbor::testing {
namespace {

namespace fs = std::filesystem;

// What a stitched scrolling capture delivers: no session, no actions, no target.
CaptureResult scrollResult(const QImage& image)
{
    CaptureResult result;
    result.image = image;
    result.displayFrame = QRectF(0, 0, 1000, 500);
    return result;
}

std::size_t filesUnder(const fs::path& folder)
{
    std::size_t count = 0;
    std::error_code error;
    for (auto it = fs::recursive_directory_iterator(folder, error);
         !error && it != fs::recursive_directory_iterator(); it.increment(error)) {
        count += it->is_regular_file() ? 1 : 0;
    }
    return count;
}

std::vector<std::string> handoffLines(const base::ScopedLogCapture& log)
{
    std::vector<std::string> lines;
    for (const auto& record : log.records()) {
        if (record.category == base::LogCategory::Capture && record.message.starts_with("Capture handoff")) {
            lines.push_back(record.message);
        }
    }
    return lines;
}

class WorkspacePipelineTest : public WorkspaceFixture {
protected:
    // The editor of the capture just made: the newest document. The captures of earlier cases,
    // in the same folder, come back behind it as a later launch brings them back.
    ScreenshotEditorState* onlyEditor() const
    {
        if (workspace->recentIDs().empty()) {
            return nullptr;
        }
        ScreenshotEditorState* newest = workspace->editor(workspace->recentIDs().front());
        return newest && newest->document().createdAt >= launched ? newest : nullptr;
    }
    // When the case's workspace was made; captures before it are earlier cases'.
    base::Date launched = shotDateNow();
    bool clipboardHasImage() const { return env.pasteboard.itemData(0, "public.png").has_value(); }
};

// A capture's entry is made from the pixels in hand, not from its PNG read back: the facts
// and pixel hash it records must be exactly those the PNG gives when decoded (agents match
// their attachments by them), and the thumbnail must be a real, bounded picture.
TEST_F(WorkspacePipelineTest, ACaptureEntryStatesWhatItsPngGivesWhenDecoded)
{
    const auto detailed = [](int width, int height, QImage::Format format) {
        QImage image(width, height, format);
        for (int y = 0; y < height; ++y) {
            auto* row = reinterpret_cast<QRgb*>(image.scanLine(y));
            for (int x = 0; x < width; ++x) {
                row[x] = qRgb((x * 7 + y) & 0xff, (y * 3) & 0xff, (x ^ y) & 0xff);
            }
        }
        return image;
    };
    QImage translucent = detailed(300, 200, QImage::Format_ARGB32);
    translucent.setPixel(10, 10, qRgba(200, 100, 50, 128));
    // As a framed rendering comes: premultiplied, clear corners and a soft shadow of every alpha.
    QImage framed(256, 300, QImage::Format_ARGB32_Premultiplied);
    for (int y = 0; y < framed.height(); ++y) {
        for (int x = 0; x < framed.width(); ++x) {
            const int alpha = (x + y) % 256;
            framed.setPixelColor(x, y, QColor((x * 5) & 0xff, (y * 7) & 0xff, (x * y) & 0xff, alpha));
        }
    }
    QImage grey = detailed(64, 64, QImage::Format_RGB32).convertToFormat(QImage::Format_Grayscale8);
    struct Case {
        const char* name;
        QImage image;
    };
    const Case cases[] = {
        { "a screen capture", detailed(1280, 720, QImage::Format_RGB32) },
        { "an opaque rendering", detailed(600, 900, QImage::Format_ARGB32_Premultiplied) },
        { "a picture with a translucent pixel", translucent },
        { "a premultiplied picture of every alpha", framed },
        // The renderer's own format, in which an edited document's history image comes.
        { "an opaque rendering in byte order",
            detailed(600, 900, QImage::Format_RGB32).convertToFormat(QImage::Format_RGBA8888_Premultiplied) },
        { "a rendering of every alpha in byte order",
            framed.convertToFormat(QImage::Format_RGBA8888_Premultiplied) },
        { "a straight picture in byte order", translucent.convertToFormat(QImage::Format_RGBA8888) },
        { "a picture of another format", grey },
        { "one pixel", detailed(1, 1, QImage::Format_RGB32) },
    };
    for (const Case& c : cases) {
        auto made = makeCaptureEntry(c.image, model->assetStore(), model->now());
        ASSERT_TRUE(made && *made) << c.name;
        const ClipboardRepresentation* png = preferredRepresentation(**made);
        ASSERT_TRUE(png && png->storagePath() && png->imageMetadata()) << c.name;
        auto bytes = base::readFileBounded(*png->storagePath(), 1 << 30);
        ASSERT_TRUE(bytes) << c.name;
        const std::optional<ImageMetadata> decoded
            = model->assetStore().imageMetadata(*bytes, "public.png", false);
        ASSERT_TRUE(decoded) << c.name;
        EXPECT_EQ(*png->imageMetadata(), *decoded) << c.name;
        EXPECT_TRUE(png->imageMetadata()->pixelHash) << c.name;

        ASSERT_TRUE(png->thumbnailPath()) << c.name;
        const QImage thumbnail(QString::fromStdString(*png->thumbnailPath()));
        ASSERT_FALSE(thumbnail.isNull()) << c.name;
        EXPECT_EQ(std::max(thumbnail.width(), thumbnail.height()),
            std::min(512, std::max(c.image.width(), c.image.height())))
            << c.name;
        EXPECT_EQ(fs::status(*png->thumbnailPath()).permissions() & fs::perms::all,
            fs::perms::owner_read | fs::perms::owner_write)
            << c.name;
    }
}

// Each set of actions runs its members in the order shelf, editor, copy, pin; an editor that
// cannot be shown is skipped and the actions after it still run. The document and the history
// entry exist in every case, and the capture session is over at the end.
TEST_F(WorkspacePipelineTest, AfterCaptureActionsRunInOrderAndGoOnPastAnEditorThatFailsToAppear)
{
    struct Case {
        const char* name;
        std::int64_t actions;
        bool windowAppears;
        bool tile;
        bool tileArrives;
        bool window;
        bool copied;
        bool pinned;
    };
    const std::vector<Case> cases {
        { "nothing", 0, true, false, false, false, false, false },
        { "shelf and copy (the default)", 3, true, true, true, false, true, false },
        { "shelf and editor: the card lands in the editor", 5, true, true, false, true, false, false },
        { "editor, copy and pin", 14, true, false, false, true, true, true },
        { "editor, copy and pin without a window", 14, false, false, false, false, true, true },
        { "editor and pin without a window", 12, false, false, false, false, false, true },
        { "everything without a window", 15, false, true, false, false, true, true },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        shelfLog = {};
        presented.clear();
        windowsAppear = c.windowAppears;
        env.pasteboard.copy({});
        ASSERT_TRUE(env.settings.setInteger(afterCaptureActionsKey, c.actions));
        launched = shotDateNow();
        makeWorkspace();
        captureRegion();
        settle();

        ScreenshotEditorState* state = onlyEditor();
        ASSERT_NE(state, nullptr);
        const ScreenshotDocument& document = state->document();
        EXPECT_TRUE(document.isCapture);
        EXPECT_TRUE(fs::exists(workspace->repository().root() / (document.id.upperString() + ".json")));
        const ClipboardEntry* entry = historyEntry(*document.historyEntryID);
        ASSERT_NE(entry, nullptr) << "the capture is in the history";
        ASSERT_TRUE(entry->screenshot);
        EXPECT_EQ(entry->screenshot->documentID, document.id);

        EXPECT_EQ(!shelfLog.order.empty(), c.tile);
        EXPECT_EQ(shelfLog.arrival.has_value(), c.tileArrives);
        EXPECT_EQ(!presented.empty(), c.window);
        EXPECT_EQ(workspace->openEditorIDs().contains(document.id), c.window);
        EXPECT_EQ(clipboardHasImage(), c.copied);
        if (c.copied) {
            EXPECT_EQ(model->transientMessage(), std::optional<std::string>("Copied"));
        }
        EXPECT_EQ(workspace->pins().contains(document.id), c.pinned);
        EXPECT_FALSE(coordinator.isFinishing()) << "the session ended";
        EXPECT_NE(animator.phase(), CaptureHandoffAnimator::Phase::lifted) << "the card nobody took fades";
        EXPECT_TRUE(alerts.empty());
        workspace.reset();
        animator.setPhase(CaptureHandoffAnimator::Phase::idle);
    }
}

// With copying among its actions the capture is on the clipboard before its PNG is encoded, so a
// paste target sees it offered at the release; the PNG it then reads is the very file the
// history keeps as the original. A copy made while the capture is on its way is left alone:
// it is what the user has on the clipboard now, so nothing is announced or written over it.
TEST_F(WorkspacePipelineTest, TheClipboardIsTakenAtTheReleaseAndGivesTheHistorysPng)
{
    // The case that must not announce comes first: the model keeps its last message.
    for (const bool copiedMeanwhile : { true, false }) {
        SCOPED_TRACE(copiedMeanwhile ? "another copy before the encoding ends" : "nothing copied meanwhile");
        env.pasteboard.copy({});
        launched = shotDateNow();
        makeWorkspace();
        const std::int64_t before = env.pasteboard.changeCount();
        captureRegion();
        ASSERT_FALSE(workers.empty()) << "the encoding has not run yet";
        // Taken once: the claim made at the commit of the frozen pixels is the capture's own.
        EXPECT_EQ(env.pasteboard.changeCount(), before + 1);
        const std::vector<std::string> offered = env.pasteboard.itemTypes(0);
        EXPECT_NE(std::ranges::find(offered, "public.png"), offered.end());
        if (copiedMeanwhile) {
            env.pasteboard.copy(
                { { { platform::PasteboardFlavour::text("public.utf8-plain-text", "later") } } });
        }
        settle();

        ScreenshotEditorState* state = onlyEditor();
        ASSERT_NE(state, nullptr);
        const ClipboardEntry* entry = historyEntry(*state->document().historyEntryID);
        ASSERT_NE(entry, nullptr);
        const ClipboardRepresentation* original = preferredRepresentation(*entry);
        ASSERT_TRUE(original != nullptr && original->storagePath());
        const base::Result<std::string> stored = base::readFileBounded(*original->storagePath(), 1 << 28);
        ASSERT_TRUE(stored.has_value());
        if (copiedMeanwhile) {
            EXPECT_EQ(
                env.pasteboard.itemString(0, "public.utf8-plain-text"), std::optional<std::string>("later"));
            EXPECT_FALSE(clipboardHasImage());
            EXPECT_NE(model->transientMessage(), std::optional<std::string>("Copied"));
        } else {
            EXPECT_TRUE(env.pasteboard.itemData(0, "public.png") == std::optional<std::string>(*stored))
                << "the clipboard's PNG is the history's original";
            EXPECT_EQ(model->transientMessage(), std::optional<std::string>("Copied"));
        }
        workspace.reset();
        animator.setPhase(CaptureHandoffAnimator::Phase::idle);
    }
}

// A stored value that is no whole number means the default, not "nothing": the capture still
// reaches the shelf and the clipboard.
TEST_F(WorkspacePipelineTest, StoredActionsThatAreNoNumberMeanShelfAndCopy)
{
    ASSERT_TRUE(env.settings.setText(afterCaptureActionsKey, "abc"));
    makeWorkspace();
    captureRegion();
    settle();
    EXPECT_EQ(shelfLog.order.size(), 1u);
    EXPECT_TRUE(clipboardHasImage());
}

// A capture whose session the user left (a new capture, Escape) is dropped without a word:
// before the document, its stored originals go back; after the save, the document and entry
// stay.
TEST_F(WorkspacePipelineTest, StaleCapturesAreDroppedSilently)
{
    for (const bool afterSave : { false, true }) {
        SCOPED_TRACE(afterSave ? "stage 8" : "stage 3");
        ASSERT_TRUE(env.settings.setInteger(afterCaptureActionsKey, 4 | 2));
        makeWorkspace();
        base::ScopedLogCapture log(base::LogLevel::info);
        captureRegion();
        ASSERT_TRUE(coordinator.isFinishing());
        if (afterSave) {
            settleUntil([&] {
                const auto lines = handoffLines(log);
                return std::ranges::any_of(lines,
                    [](const std::string& line) { return line.find("state ready") != std::string::npos; });
            });
        }
        ASSERT_EQ(workspace->editorHandoffs().size(), 1u) << "the result arrived inside its session";
        ASSERT_EQ(animator.phase(), CaptureHandoffAnimator::Phase::lifted);
        coordinator.endSession();
        EXPECT_TRUE(workspace->editorHandoffs().empty());
        EXPECT_NE(animator.phase(), CaptureHandoffAnimator::Phase::lifted) << "the lifted card fades at once";
        settle();

        EXPECT_TRUE(presented.empty());
        EXPECT_TRUE(alerts.empty());
        EXPECT_TRUE(env.pasteboard.itemData(0, "public.png") == std::nullopt);
        const fs::path originals = model->assetStore().rootURL() / "originals";
        if (afterSave) {
            ASSERT_NE(onlyEditor(), nullptr);
            EXPECT_NE(historyEntry(*onlyEditor()->document().historyEntryID), nullptr);
            EXPECT_GT(filesUnder(originals), 0u);
        } else {
            EXPECT_TRUE(workspace->editors().empty());
            EXPECT_TRUE(model->history().entries().empty());
            EXPECT_EQ(filesUnder(originals), 0u) << "the unkept entry's original was removed";
            EXPECT_EQ(filesUnder(model->assetStore().rootURL() / "Thumbnails"), 0u);
        }
        workspace.reset();
    }
}

// Shift at the commit keeps the automatic preset off that one capture; the next one gets it.
TEST_F(WorkspacePipelineTest, ShiftAtCommitSkipsTheAutomaticPresetOnce)
{
    const ShotPreset preset = builtInPresets().at(3);
    ASSERT_TRUE(env.settings.setText(RememberedBackgrounds::autoApplyPresetKey, preset.id.upperString()));
    ASSERT_TRUE(env.settings.setInteger(afterCaptureActionsKey, 0));
    makeWorkspace();

    modifiers = Qt::ShiftModifier;
    captureRegion();
    modifiers = Qt::NoModifier; // released before the pipeline reads anything
    EXPECT_TRUE(workspace->captureSkipsAutoStyle());
    settle();
    EXPECT_FALSE(workspace->captureSkipsAutoStyle());
    ASSERT_EQ(workspace->recentIDs().size(), 1u);
    const ScreenshotEditorState* shifted = workspace->editor(workspace->recentIDs().front());
    EXPECT_EQ(shifted->document().background, ShotBackground());

    captureRegion();
    settle();
    ASSERT_EQ(workspace->recentIDs().size(), 2u);
    const ScreenshotEditorState* styled = workspace->editor(workspace->recentIDs().front());
    EXPECT_EQ(styled->document().background, preset.background);
    EXPECT_FALSE(styled->canUndo()) << "the preset is no edit of the user's";
}

// A stitched scrolling capture comes without session, actions or target: the stored actions
// apply, it is never stale, and its failures are always shown.
TEST_F(WorkspacePipelineTest, ScrollingCaptureResultsUseTheStoredActions)
{
    ASSERT_TRUE(env.settings.setInteger(afterCaptureActionsKey, 4));
    makeWorkspace();
    QImage strip(300, 2400, QImage::Format_ARGB32_Premultiplied);
    strip.fill(Qt::darkGreen);
    workspace->handleCaptureResult(scrollResult(strip));
    settle();
    ScreenshotEditorState* state = onlyEditor();
    ASSERT_NE(state, nullptr);
    EXPECT_EQ(state->document().canvasSize, QSizeF(300, 2400));
    EXPECT_FALSE(state->document().targetApplication.has_value());
    EXPECT_EQ(presented.size(), 1u);
    EXPECT_TRUE(workspace->editorHandoffs().empty());

    workspace->handleCaptureResult(scrollResult(QImage()));
    settle();
    EXPECT_EQ(alerts.size(), 1u) << "an empty strip cannot be stored, and says so";
    EXPECT_EQ(workspace->error(), std::optional(alerts.front()));
}

// Every stage is logged in whole milliseconds since the commit: 1.9 ms is 1.
TEST_F(WorkspacePipelineTest, HandoffStagesAreLoggedInWholeMillisecondsSinceTheCommit)
{
    ASSERT_TRUE(env.settings.setInteger(afterCaptureActionsKey, 0));
    makeWorkspace();
    base::ScopedLogCapture log(base::LogLevel::info);
    uptime = 500;
    captureRegion();
    uptime = 500.0019;
    settle();
    EXPECT_EQ(handoffLines(log),
        (std::vector<std::string> { "Capture handoff received: 0 ms", "Capture handoff stored: 1 ms",
            "Capture handoff state ready: 1 ms", "Capture handoff saved: 1 ms",
            "Capture handoff after-capture actions done: 1 ms" }));
}

TEST_F(WorkspacePipelineTest, BeforeAnyCommitStagesAreMeasuredFromThePipelineStart)
{
    ASSERT_TRUE(env.settings.setInteger(afterCaptureActionsKey, 0));
    makeWorkspace();
    base::ScopedLogCapture log(base::LogLevel::info);
    QImage strip(40, 400, QImage::Format_ARGB32_Premultiplied);
    strip.fill(Qt::red);
    uptime = 20;
    workspace->handleCaptureResult(scrollResult(strip));
    uptime = 20.0125;
    settle();
    const auto lines = handoffLines(log);
    ASSERT_EQ(lines.size(), 5u);
    EXPECT_EQ(lines.front(), "Capture handoff received: 0 ms");
    EXPECT_EQ(lines.back(), "Capture handoff after-capture actions done: 12 ms");
}

} // namespace
} // namespace quillarbor::testing
