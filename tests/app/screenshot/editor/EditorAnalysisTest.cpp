#include "tests/app/screenshot/editor/EditorFixture.h"

#include <QSignalSpy>

namespace quillarbor::testing {
namespace {

using EditorAnalysisTest = EditorFixture;

ShotBackground fill(ShotColor color)
{
    ShotBackground background;
    background.kind = ShotBackground::Kind::solid;
    background.color = color;
    background.padding = 80;
    return background;
}

TEST_F(EditorAnalysisTest, SensitiveTextIsProposedAndAppliedWithoutItsText)
{
    recognizer.setLines(
        { { "mail me at ada@example.org", 10, 20, 200, 30 }, { "nothing here", 0, 60, 90, 20 } });
    ScreenshotDocument document = plainDocument(0);
    document.crop = QRectF(100, 50, 200, 200);
    auto state = makeState(document);
    state->findSensitiveText();
    EXPECT_EQ(state->status(), QStringLiteral("Finding sensitive text…"));
    settle();
    EXPECT_TRUE(state->status().isEmpty());
    ASSERT_TRUE(state->sensitiveRegions());
    ASSERT_EQ(state->sensitiveRegions()->size(), 1u);
    const ShotObject suggestion = state->sensitiveRegions()->front();
    EXPECT_EQ(suggestion.frame, QRectF(107, 67, 206, 36));
    EXPECT_EQ(suggestion.text, QStringLiteral("mail me at ada@example.org")) << "shown in the review";

    state->applySuggestedRedactions(*state->sensitiveRegions());
    ASSERT_EQ(state->document().objects.size(), 1u);
    EXPECT_EQ(state->document().objects[0].tool, ShotTool::redact);
    EXPECT_TRUE(state->document().objects[0].text.isEmpty()) << "the hidden line never enters the document";

    // A result for an edited document is dropped; the status still clears.
    state->setSensitiveRegions(std::nullopt);
    state->findSensitiveText();
    state->rotateRight();
    settle();
    EXPECT_FALSE(state->sensitiveRegions());
    EXPECT_TRUE(state->status().isEmpty());

    recognizer.setError(platform::TextRecognitionError::failed);
    state->findSensitiveText();
    settle();
    EXPECT_TRUE(state->error());
    EXPECT_TRUE(state->status().isEmpty());
}

TEST_F(EditorAnalysisTest, BalanceAndSuggestApplyOnlyToTheirRevision)
{
    auto state = makeState();
    state->balanceSpacing();
    EXPECT_EQ(state->status(), QStringLiteral("Balancing content…"));
    settle();
    EXPECT_TRUE(state->status().isEmpty());
    ASSERT_TRUE(state->document().crop);
    EXPECT_EQ(state->history().size(), 1u);

    state->suggestBackgroundColor();
    settle();
    EXPECT_EQ(state->document().background.kind, ShotBackground::Kind::gradient);

    const ShotBackground before = state->document().background;
    state->balanceSpacing();
    state->suggestBackgroundColor();
    state->flipHorizontally();
    const auto steps = state->history().size();
    settle();
    EXPECT_EQ(state->history().size(), steps) << "stale results change nothing";
    EXPECT_TRUE(state->status().isEmpty());
}

TEST_F(EditorAnalysisTest, AlignmentMovesTheSelectionInOneStep)
{
    ScreenshotDocument document = plainDocument(0);
    for (QRectF frame : { QRectF(10, 10, 50, 20), QRectF(100, 40, 30, 30) }) {
        ShotObject object;
        object.frame = frame;
        document.objects.push_back(object);
    }
    auto state = makeState(document);
    state->setSelectedIDs({ document.objects[0].id, document.objects[1].id });
    state->alignSelection(QStringLiteral("left"));
    EXPECT_EQ(state->document().objects[1].frame.topLeft(), QPointF(10, 40));
    EXPECT_EQ(state->history().size(), 1u);
    state->alignSelection(QStringLiteral("diagonal"));
    EXPECT_EQ(state->history().size(), 1u) << "an unknown mode changes nothing";
}

TEST_F(EditorAnalysisTest, RecentFillsAndTheLastStyle)
{
    auto state = makeState();
    for (int index = 0; index < 9; ++index) {
        state->chooseBackground(fill(ShotColor { index / 10.0, 0.2, 0.3, 1 }));
    }
    state->chooseBackground(ShotBackground {}); // transparent: committed, not remembered
    EXPECT_EQ(state->document().background.kind, ShotBackground::Kind::transparent);
    const std::vector<ShotBackground> recent = state->recentBackgrounds();
    ASSERT_EQ(recent.size(), 8u);
    EXPECT_EQ(recent.front().color, (ShotColor { 0.8, 0.2, 0.3, 1 }));
    EXPECT_EQ(recent.back().color, (ShotColor { 0.1, 0.2, 0.3, 1 })) << "the first fill dropped out";
    EXPECT_EQ(recent.front().padding, 64) << "stored on the default frame";

    // The frame of the last background comes back for a document without one.
    state->chooseBackground(fill(ShotColor { 0.5, 0.5, 0.5, 1 }));
    state->commitDocumentEdit([](ScreenshotDocument& edited) { edited.background.padding = 80; });
    auto fresh = makeState();
    ShotBackground gradient;
    gradient.kind = ShotBackground::Kind::gradient;
    fresh->chooseBackground(gradient);
    EXPECT_EQ(fresh->document().background.padding, 80);
}

TEST_F(EditorAnalysisTest, AutomaticInsetColourFollowsContentChanges)
{
    ScreenshotDocument document = plainDocument(2);
    document.background.kind = ShotBackground::Kind::solid;
    document.background.inset = 12;
    auto state = makeState(document);

    state->setBackgroundRadius(20); // no automatic colour yet: worked out
    EXPECT_EQ(renderer.analyses.size(), 1u);
    settle();
    ASSERT_TRUE(state->document().background.insetAutoColor);
    const auto steps = state->history().size();
    EXPECT_EQ(steps, 1u) << "the derived colour is no undo step";

    state->setSelectedIDs({ state->document().objects[0].id });
    state->moveSelection(5, 5);
    EXPECT_TRUE(renderer.analyses.empty()) << "moving an annotation keeps the colour";
    state->applyCrop(QRectF(0, 0, 200, 200));
    EXPECT_EQ(renderer.analyses.size(), 1u) << "a new crop shows other content";
    state->flipVertically(); // the refresh is now stale
    const ScreenshotDocument beforeResult = state->document();
    settle();
    EXPECT_EQ(state->document().background.insetAutoColor, beforeResult.background.insetAutoColor);
}

TEST_F(EditorAnalysisTest, PaletteArrivesEvenForAnEditedDocument)
{
    ScreenshotDocument document = plainDocument(0);
    ShotObject box;
    box.frame = QRectF(20, 20, 200, 150);
    box.filled = true;
    box.color = ShotColor { 0.1, 0.4, 0.9, 1 };
    document.objects.push_back(box);
    auto state = makeState(document);
    state->refreshScreenshotPalette(state->document());
    state->rotateRight();
    settle();
    EXPECT_FALSE(state->screenshotPalette().empty());
}

} // namespace
} // namespace quillarbor::testing
