#include "app/screenshot/editor/view/ScreenshotWorkspaceOperations.h"
#include "app/screenshot/editor/view/ShotControlStyles.h"
#include "app/screenshot/editor/view/ShotCropBar.h"
#include "app/screenshot/editor/view/ShotEditorFooter.h"
#include "app/screenshot/editor/view/ShotKeyboardGuideView.h"
#include "tests/app/screenshot/editor/EditorFixture.h"
#include "tests/support/TemporaryDirectory.h"

#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

namespace quillarbor {
namespace {

using namespace std::chrono_literals;

TEST(EditorCropBar, LabelRoundsTheDraftOutward)
{
    struct Case {
        QRectF draft;
        QString label;
    };
    const Case cases[] = {
        { QRectF(10.4, 20.6, 99.2, 50.1), QStringLiteral("100 × 51 px") },
        { QRectF(0, 0, 1200, 800), QStringLiteral("1200 × 800 px") },
        { QRectF(5, 5, 0.2, 0.2), QStringLiteral("1 × 1 px") },
    };
    for (const Case& c : cases) {
        EXPECT_EQ(shotCropSizeText(c.draft), c.label);
    }
    // Done keeps only what lies on the canvas.
    EXPECT_EQ(shotCropCommitRect(QRectF(-10.5, 300.2, 100, 200), QSizeF(400, 300)), QRectF());
    EXPECT_EQ(shotCropCommitRect(QRectF(-10.5, 100.2, 500, 500), QSizeF(400, 300)), QRectF(0, 100, 400, 200));
}

class EditorCropBarState : public testing::EditorFixture { };

TEST_F(EditorCropBarState, ResetCancelAndDone)
{
    auto state = makeState();
    ShotCropBar bar(*state);
    EXPECT_TRUE(bar.isHidden());
    state->setTool(ShotTool::crop);
    state->beginCropDraft();
    settle();
    ASSERT_TRUE(state->cropDraft());
    EXPECT_FALSE(bar.isHidden());
    state->setCropDraft(QRectF(10.4, 20.6, 99.2, 50.1));
    EXPECT_EQ(bar.sizeLabel()->text(), QStringLiteral("100 × 51 px"));

    const std::size_t undoSteps = state->history().size();
    bar.resetButton()->click();
    EXPECT_EQ(bar.sizeLabel()->text(), QStringLiteral("400 × 300 px"));
    EXPECT_EQ(state->history().size(), undoSteps);

    bar.cancelButton()->click();
    EXPECT_FALSE(state->cropDraft());
    EXPECT_TRUE(bar.isHidden());
    EXPECT_FALSE(state->document().crop);

    state->setTool(ShotTool::crop);
    state->beginCropDraft();
    state->setCropDraft(QRectF(10.4, 20.6, 500, 50.1));
    bar.doneButton()->click();
    settle();
    EXPECT_FALSE(state->cropDraft());
    ASSERT_TRUE(state->document().crop);
    EXPECT_EQ(*state->document().crop, QRectF(10, 20, 390, 51));
    EXPECT_EQ(state->history().size(), undoSteps + 1);
    state->undo();
    EXPECT_FALSE(state->document().crop);
}

TEST(EditorFooterSize, OutputSizeFollowsQuarterTurns)
{
    ScreenshotDocument document;
    document.canvasSize = QSizeF(1200.7, 800.2);
    EXPECT_EQ(shotOutputSizeText(document), QStringLiteral("1200 × 800 px"));
    for (int turns : { 1, 3 }) {
        document.quarterTurns = turns;
        EXPECT_EQ(shotOutputSizeText(document), QStringLiteral("800 × 1200 px"));
    }
}

// What the workspace hands the editor, recorded; the images are real files on disk.
class RecordingOperations final : public ScreenshotWorkspaceOperations {
public:
    bool supports(ShotWorkspaceOperation) const override { return true; }
    void copy(ScreenshotEditorState&) override { }
    void saveAs(ScreenshotEditorState&, bool) override { }
    void upload(ScreenshotEditorState&, std::optional<QUuid>) override { }
    void shareImage(ScreenshotEditorState&) override { }
    void printImage(ScreenshotEditorState&) override { }
    void pin(ScreenshotEditorState&) override { }
    void copyImageReference(ScreenshotEditorState&) override { }
    void copyOriginal(ScreenshotEditorState&) override { }
    void makeIndependentCopy(ScreenshotEditorState&) override { }
    void open(const std::vector<std::filesystem::path>&, ScreenshotEditorState&) override { }
    std::vector<ClipboardEntry> recentImageEntries() override { return entries; }
    void insertImage(const ClipboardEntry& entry, ScreenshotEditorState&, Completion completion) override
    {
        inserted.push_back(entry.id);
        completion(result);
    }
    void savePreset(const QString& name, ScreenshotEditorState&) override { presets.push_back(name); }
    void setBackgroundImage(const std::filesystem::path&, ScreenshotEditorState&) override { }
    void openImageHostingSettings() override { }

    std::vector<ClipboardEntry> entries;
    std::vector<Uuid> inserted;
    std::vector<QString> presets;
    std::expected<void, QString> result;
};

ClipboardEntry imageEntry(const std::string& thumbnail)
{
    ClipboardEntry entry;
    entry.id = Uuid::random();
    entry.primaryKind = ClipboardKind::image;
    ClipboardItem item;
    ClipboardRepresentation representation;
    representation.uti = base::TypeIdentifierText("public.png");
    representation.setThumbnailPath(thumbnail);
    item.representations.push_back(representation);
    entry.items.push_back(item);
    return entry;
}

class EditorFooterState : public testing::EditorFixture {
protected:
    std::unique_ptr<ScreenshotEditorState> state = makeState();
};

TEST_F(EditorFooterState, HoverControlsStayForTheGraceAfterLeaving)
{
    ShotEditorFooter footer(*state, nullptr, scheduler);
    EXPECT_FALSE(footer.showsHoverControls());
    EXPECT_TRUE(footer.zoomControls()->isHidden());
    footer.footerHoverChanged(true);
    EXPECT_FALSE(footer.zoomControls()->isHidden());
    EXPECT_FALSE(footer.keyboardButton()->isHidden());
    footer.footerHoverChanged(false);
    scheduler.advance(349ms);
    EXPECT_TRUE(footer.showsHoverControls());
    // Back in within the grace: no flicker, and the old exit never lands.
    footer.footerHoverChanged(true);
    scheduler.advance(1s);
    EXPECT_TRUE(footer.showsHoverControls());
    footer.footerHoverChanged(false);
    scheduler.advance(350ms);
    EXPECT_FALSE(footer.showsHoverControls());
    // They fade and shrink away before they give up their room.
    EXPECT_FALSE(footer.keyboardButton()->isHidden());
    scheduler.advance(ShotEditorFooter::hoverTransition);
    EXPECT_TRUE(footer.keyboardButton()->isHidden());
    EXPECT_TRUE(footer.zoomControls()->isHidden());
    // The guide keeps them whatever the pointer does.
    state->setShowsKeyboardShortcuts(true);
    EXPECT_FALSE(footer.keyboardButton()->isHidden());
    state->setShowsKeyboardShortcuts(false);
    scheduler.advance(ShotEditorFooter::hoverTransition);
    EXPECT_TRUE(footer.keyboardButton()->isHidden());
}

// The hover-only controls scale from 90 % and fade in, and back out the same way; leaving in
// the middle of the way in turns back from where they are.
TEST_F(EditorFooterState, HoverControlsScaleAndFadeInAndOut)
{
    ShotEditorFooter footer(*state, nullptr, scheduler);
    const auto* zoomEffect = dynamic_cast<ShotScaleFadeEffect*>(footer.zoomControls()->graphicsEffect());
    const auto* keyboardEffect
        = dynamic_cast<ShotScaleFadeEffect*>(footer.keyboardButton()->graphicsEffect());
    ASSERT_NE(zoomEffect, nullptr);
    ASSERT_NE(keyboardEffect, nullptr);
    EXPECT_DOUBLE_EQ(footer.hoverTransitionProgress(), 0);

    footer.footerHoverChanged(true);
    EXPECT_DOUBLE_EQ(zoomEffect->scale(), 0.9);
    EXPECT_TRUE(zoomEffect->isEnabled());
    scheduler.advance(ShotEditorFooter::hoverTransition / 2);
    const double halfway = footer.hoverTransitionProgress();
    EXPECT_GT(halfway, 0.5); // eased out: most of the way after half the time
    EXPECT_LT(halfway, 1);
    EXPECT_GT(zoomEffect->scale(), 0.9);
    EXPECT_LT(zoomEffect->scale(), 1);
    EXPECT_DOUBLE_EQ(keyboardEffect->progress(), zoomEffect->progress());
    scheduler.advance(ShotEditorFooter::hoverTransition);
    EXPECT_DOUBLE_EQ(footer.hoverTransitionProgress(), 1);
    // Fully in, nothing stands between the controls and the screen.
    EXPECT_FALSE(zoomEffect->isEnabled());

    footer.footerHoverChanged(false);
    scheduler.advance(ShotEditorFooter::hoverExitDelay);
    scheduler.advance(ShotEditorFooter::hoverTransition / 4);
    const double leaving = footer.hoverTransitionProgress();
    EXPECT_LT(leaving, 1);
    EXPECT_GT(leaving, 0);
    footer.footerHoverChanged(true);
    EXPECT_DOUBLE_EQ(footer.hoverTransitionProgress(), leaving);
    scheduler.advance(16ms);
    EXPECT_GT(footer.hoverTransitionProgress(), leaving);
    scheduler.advance(ShotEditorFooter::hoverTransition);
    EXPECT_DOUBLE_EQ(footer.hoverTransitionProgress(), 1);
}

// Digits take one width each, so a size that changes keeps its words in place.
TEST_F(EditorFooterState, OutputSizeDigitsAreMonospaced)
{
    ShotEditorFooter footer(*state, nullptr, scheduler);
    ShotTabularDigitsLabel* label = footer.outputSizeLabel();
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->text(), QStringLiteral("400 × 300 px"));
    label->setText(QStringLiteral("1111 × 1111 px"));
    const std::vector<double> ones = label->characterOffsets();
    const int onesWidth = label->sizeHint().width();
    label->setText(QStringLiteral("8888 × 8888 px"));
    const std::vector<double> eights = label->characterOffsets();
    EXPECT_EQ(label->sizeHint().width(), onesWidth);
    ASSERT_EQ(ones.size(), eights.size());
    for (std::size_t index = 0; index < ones.size(); ++index) {
        EXPECT_DOUBLE_EQ(ones[index], eights[index]) << index;
    }
    // The digits' cells are equal; the letters keep their own widths.
    EXPECT_DOUBLE_EQ(ones[1] - ones[0], ones[4] - ones[3]);
    const QFontMetricsF metrics(label->font());
    EXPECT_NEAR(ones.back() - ones[ones.size() - 3], metrics.horizontalAdvance(QStringLiteral("px")), 0.01);
}

TEST_F(EditorFooterState, ButtonsToggleFlagsAndZoom)
{
    ShotEditorFooter footer(*state, nullptr, scheduler);
    footer.footerHoverChanged(true);
    footer.recentButton()->click();
    EXPECT_TRUE(state->showsRecent());
    EXPECT_TRUE(footer.recentButton()->isChecked());
    footer.recentButton()->click();
    EXPECT_FALSE(state->showsRecent());
    EXPECT_FALSE(footer.recentButton()->isChecked());

    int zoomSignals = 0;
    QObject::connect(state.get(), &ScreenshotEditorState::zoomChanged, [&] { ++zoomSignals; });
    QObject::connect(state.get(), &ScreenshotEditorState::fitCanvasChanged, [&] { ++zoomSignals; });
    state->setZoom(2.5);
    footer.actualSizeButton()->click();
    EXPECT_FALSE(state->fitCanvas());
    EXPECT_DOUBLE_EQ(state->zoom(), 1.0);
    zoomSignals = 0;
    footer.actualSizeButton()->click(); // already at 100%: nothing to tell
    EXPECT_EQ(zoomSignals, 0);
    const auto resets = state->viewportReset();
    footer.fitButton()->click();
    EXPECT_TRUE(state->fitCanvas());
    footer.fitButton()->click(); // refits also when it already fits
    EXPECT_GT(state->viewportReset(), resets + 1);
}

TEST_F(EditorFooterState, RecentStripDecodesThumbnailsOffTheMainThreadAndInserts)
{
    testing::TemporaryDirectory folder;
    const std::string good = (folder.path() / "good.png").string();
    QImage picture(168, 128, QImage::Format_RGB32);
    picture.fill(QColor(200, 30, 40));
    ASSERT_TRUE(picture.save(QString::fromStdString(good)));
    const std::string broken = (folder.path() / "broken.png").string();
    {
        QFile file(QString::fromStdString(broken));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("not a picture");
    }
    RecordingOperations operations;
    operations.entries = { imageEntry(good), imageEntry(broken), imageEntry("") };
    ShotRecentImagesStrip strip(*state, operations);
    strip.reload();
    ASSERT_EQ(strip.buttonCount(), 3);
    // Nothing was read on the way: every button starts with the stand-in.
    const qint64 standIn = strip.button(0)->icon().cacheKey();
    EXPECT_EQ(strip.pendingThumbnails(), 2);
    ASSERT_TRUE(QTest::qWaitFor([&] { return strip.pendingThumbnails() == 0; }, 5000));
    EXPECT_NE(strip.button(0)->icon().cacheKey(), standIn);
    const QImage shown = strip.button(0)->icon().pixmap(QSize(84, 64)).toImage();
    EXPECT_EQ(QColor(shown.pixel(shown.width() / 2, shown.height() / 2)), QColor(200, 30, 40));

    strip.button(1)->click();
    ASSERT_EQ(operations.inserted.size(), 1u);
    EXPECT_EQ(operations.inserted[0], operations.entries[1].id);
    EXPECT_FALSE(state->error());
    operations.result = std::unexpected(QStringLiteral("The image could not be read."));
    strip.button(2)->click();
    EXPECT_EQ(state->error(), QStringLiteral("The image could not be read."));
}

TEST(EditorKeyboardGuide, ColumnsUseTheToolTableAndThisDesktopsKeys)
{
    const auto columns = ShotKeyboardGuideView::columns();
    ASSERT_EQ(columns.size(), 3u);
    EXPECT_EQ(columns[0].width, 156);
    EXPECT_EQ(columns[1].width, 184);
    EXPECT_EQ(columns[2].width, 180);
    ASSERT_EQ(columns[0].rows.size(), 11u);
    EXPECT_EQ(columns[0].rows[0].keys, QStringLiteral("V"));
    EXPECT_EQ(columns[0].rows[7].title, QStringLiteral("Step Counter"));
    EXPECT_EQ(columns[0].rows[7].keys, QStringLiteral("N"));
    auto keysOf = [&](const ShotKeyboardGuideView::Column& column, const QString& title) {
        for (const auto& row : column.rows) {
            if (row.title == title) {
                return row.keys;
            }
        }
        return QString();
    };
    EXPECT_EQ(keysOf(columns[1], QStringLiteral("Undo")), QStringLiteral("Ctrl+Z"));
    EXPECT_EQ(keysOf(columns[1], QStringLiteral("Redo")), QStringLiteral("Shift+Ctrl+Z"));
    EXPECT_EQ(keysOf(columns[1], QStringLiteral("Delete Selection")), QStringLiteral("Backspace"));
    EXPECT_EQ(keysOf(columns[2], QStringLiteral("Drag Image")), QStringLiteral("Ctrl + Drag"));
    EXPECT_EQ(keysOf(columns[2], QStringLiteral("Zoom Out Canvas")), QStringLiteral("Ctrl+\u2212"));
}

// The guide's close reaches the state through the footer, also when it closes by itself.
TEST_F(EditorFooterState, ClosingTheGuideClearsTheFlag)
{
    ShotEditorFooter footer(*state, nullptr, scheduler);
    footer.show();
    state->setShowsKeyboardShortcuts(true);
    EXPECT_TRUE(footer.guide()->isVisible());
    footer.guide()->hide();
    EXPECT_FALSE(state->showsKeyboardShortcuts());
    state->setShowsKeyboardShortcuts(true);
    EXPECT_TRUE(footer.guide()->isVisible());
    state->setShowsKeyboardShortcuts(false);
    EXPECT_FALSE(footer.guide()->isVisible());
}

} // namespace
} // namespace quillarbor
