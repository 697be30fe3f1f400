#include "tests/app/screenshot/editor/EditorFixture.h"

#include <QSignalSpy>

#include <cstdint>
#include <limits>
#include <string>
#include <vector>

namespace quillarbor::testing {
namespace {

class EditorSelectionTest : public EditorFixture { };

ShotObject counterWithText(const QString& text)
{
    ShotObject counter;
    counter.tool = ShotTool::counter;
    counter.text = text;
    counter.frame = QRectF(10, 10, 44, 44);
    return counter;
}

TEST_F(EditorSelectionTest, NextCounterNumber)
{
    constexpr auto largest = std::numeric_limits<std::int64_t>::max();
    struct Row {
        std::string name;
        std::vector<QString> texts;
        std::int64_t expected;
    };
    const std::vector<Row> rows = {
        { "no counters", {}, 1 },
        { "largest plus one, junk skipped", { u"1"_qs, u"2"_qs, u"7"_qs, u"x"_qs, {} }, 8 },
        { "leading zeros and plus sign", { u"007"_qs, u"+4"_qs }, 8 },
        { "spaces make no number", { u" 9"_qs, u"9 "_qs, u"3"_qs }, 4 },
        { "negative numbers", { u"-3"_qs, u"-7"_qs }, -2 },
        { "beyond 64 bits ignored", { u"99999999999999999999"_qs, u"5"_qs }, 6 },
        { "saturates at the largest value", { QString::number(largest), u"1"_qs }, largest },
        { "one below the largest", { QString::number(largest - 1) }, largest },
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        ScreenshotDocument document = plainDocument(1);
        for (const QString& text : row.texts) {
            document.objects.push_back(counterWithText(text));
        }
        auto state = makeState(document);
        EXPECT_EQ(state->nextCounterNumber(), row.expected);
    }
}

TEST_F(EditorSelectionTest, SelectedObjectTool)
{
    ScreenshotDocument document = plainDocument(2);
    ShotObject arrow;
    arrow.tool = ShotTool::arrow;
    arrow.points = { QPointF(10, 10), QPointF(60, 60) };
    arrow.frame = QRectF(10, 10, 50, 50);
    ShotObject secondArrow = arrow;
    secondArrow.id = base::Uuid::random();
    document.objects.push_back(arrow);
    document.objects.push_back(secondArrow);
    auto state = makeState(document);
    const auto& objects = state->document().objects;

    EXPECT_FALSE(state->selectedObjectTool().has_value());
    state->setSelectedIDs({ arrow.id, secondArrow.id });
    EXPECT_EQ(state->selectedObjectTool(), ShotTool::arrow);
    state->setSelectedIDs({ arrow.id, objects[0].id });
    EXPECT_FALSE(state->selectedObjectTool().has_value()) << "mixed tools";
    state->setSelectedIDs({ arrow.id, secondArrow.id, base::Uuid::random() });
    EXPECT_FALSE(state->selectedObjectTool().has_value()) << "a stale id";
}

TEST_F(EditorSelectionTest, DuplicateSelectsTheCopies)
{
    ScreenshotDocument document = plainDocument(3); // A B C
    document.objects[1].locked = true;
    document.objects[1].groupID = base::Uuid::random();
    auto state = makeState(document);
    const ShotObject original = state->document().objects[1];
    state->setSelectedIDs({ original.id, base::Uuid::random() });

    const ShotSelection copies = state->duplicateSelection();

    ASSERT_EQ(copies.size(), 1u);
    EXPECT_EQ(state->selectedIDs(), copies);
    ASSERT_EQ(state->document().objects.size(), 4u);
    const ShotObject& copy = state->document().objects.back();
    EXPECT_TRUE(copies.contains(copy.id));
    EXPECT_EQ(copy.frame, original.frame.translated(20, 20));
    EXPECT_TRUE(copy.locked);
    EXPECT_EQ(copy.groupID, original.groupID);
    EXPECT_EQ(state->history().size(), 1u);

    // Only an image selected: nothing to copy, and the selection is cleared.
    state->setSelectedIDs({ base::Uuid::random() });
    EXPECT_TRUE(state->duplicateSelection().empty());
    EXPECT_TRUE(state->selectedIDs().empty());
    EXPECT_EQ(state->history().size(), 1u);
}

TEST_F(EditorSelectionTest, InsertImagesLaysThemOutToTheRight)
{
    ScreenshotDocument document = plainDocument(0);
    document.canvasSize = QSizeF(800, 600);
    ShotImage base;
    base.frame = QRectF(0, 0, 800, 600);
    base.sha256 = QString(64, u'a');
    base.assetPath = u"/tmp/base.png"_qs;
    document.images.push_back(base);
    auto state = makeState(document);
    state->setShowsBackground(true);
    state->setTool(ShotTool::arrow);

    ShotImage first = base;
    first.id = base::Uuid::random();
    first.frame = QRectF(0, 0, 300, 200);
    ShotImage second = base;
    second.id = base::Uuid::random();
    second.frame = QRectF(0, 0, 400, 700);
    QSignalSpy resets(state.get(), &ScreenshotEditorState::viewportResetChanged);

    ASSERT_TRUE(state->insertImages({ first, second }));
    const auto& images = state->document().images;
    ASSERT_EQ(images.size(), 3u);
    EXPECT_EQ(images[0].frame, QRectF(0, 0, 800, 600));
    EXPECT_EQ(images[1].frame, QRectF(824, 0, 300, 200));
    EXPECT_EQ(images[2].frame, QRectF(1148, 0, 400, 700));
    EXPECT_EQ(state->document().canvasSize, QSizeF(1548, 700));
    EXPECT_EQ(state->selectedIDs(), (ShotSelection { first.id, second.id }));
    EXPECT_EQ(state->tool(), ShotTool::select);
    EXPECT_FALSE(state->showsBackground());
    EXPECT_GE(resets.count(), 1);

    EXPECT_FALSE(state->insertImages({}));
    state->setTool(ShotTool::crop);
    state->setCropDraft(QRectF(0, 0, 100, 100));
    const auto revision = state->document().revision;
    EXPECT_FALSE(state->insertImages({ first }));
    EXPECT_EQ(state->document().revision, revision);
    EXPECT_TRUE(state->cropDraft().has_value()) << "inserting while cropping keeps the draft";
}

} // namespace
} // namespace quillarbor::testing
