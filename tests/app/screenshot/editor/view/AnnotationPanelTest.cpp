#include "tests/app/screenshot/editor/view/EditorViewFixture.h"

#include "app/screenshot/editor/view/ShotAnnotationPanel.h"
#include "app/screenshot/editor/view/ShotSliderRow.h"

#include <QApplication>
#include <QCheckBox>
#include <QColorDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSlider>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

#include <string>

namespace quillarbor::testing {
namespace {

using Row = ShotInspectorRow;

ShotObject annotationOf(ShotTool tool, double x = 20)
{
    ShotObject object;
    object.tool = tool;
    object.frame = QRectF(x, 20, 60, 40);
    if (tool == ShotTool::text) {
        object.text = QStringLiteral("Hello");
    } else if (tool == ShotTool::counter) {
        object.text = QStringLiteral("1");
    }
    return object;
}

ShotImage imageOf(QRectF frame)
{
    ShotImage image;
    image.assetPath = QStringLiteral("placed.png");
    image.frame = frame;
    return image;
}

// One annotation of each tool the cases select, and one image.
struct Catalogue {
    ScreenshotDocument document;

    Catalogue()
    {
        document.canvasSize = QSizeF(1200, 800);
        for (ShotTool tool : { ShotTool::text, ShotTool::arrow, ShotTool::blur, ShotTool::pixelate,
                 ShotTool::counter, ShotTool::highlighter, ShotTool::redact, ShotTool::spotlight }) {
            document.objects.push_back(annotationOf(tool));
        }
        document.images.push_back(imageOf(QRectF(0, 0, 200, 100)));
    }

    base::Uuid id(ShotTool tool) const
    {
        for (const ShotObject& object : document.objects) {
            if (object.tool == tool) {
                return object.id;
            }
        }
        return {};
    }
    base::Uuid image() const { return document.images.front().id; }
};

TEST(AnnotationInspectorLayout, RowsAndTitlesFollowTheSelectionOrTheTool)
{
    const Catalogue catalogue;
    const base::Uuid image = catalogue.image();
    const auto id = [&](ShotTool tool) { return catalogue.id(tool); };
    struct Case {
        std::string name;
        ShotSelection selection;
        ShotTool tool;
        std::vector<Row> rows;
        std::string_view title;
        std::string_view strengthTitle = "Effect Strength";
        std::string_view sizeTitle = "Text Size";
        double sizeUpper = 240;
        std::string_view fillTitle = "Filled";
        std::string_view placeholder = {};
    };
    const Case cases[] = {
        { "select tool, nothing selected", {}, ShotTool::select, { Row::title, Row::hint }, "Select" },
        { "highlighter tool", {}, ShotTool::highlighter,
            { Row::title, Row::followTextLines, Row::color, Row::stroke, Row::opacity, Row::hint },
            "Highlighter" },
        { "highlighter annotation", { id(ShotTool::highlighter) }, ShotTool::select,
            { Row::title, Row::color, Row::stroke, Row::opacity, Row::objectActions, Row::hint },
            "Highlighter" },
        { "text annotation", { id(ShotTool::text) }, ShotTool::select,
            { Row::title, Row::text, Row::color, Row::size, Row::fill, Row::opacity, Row::objectActions,
                Row::hint },
            "Text", "Effect Strength", "Text Size", 240, "Text Background", "Your text" },
        { "counter", { id(ShotTool::counter) }, ShotTool::select,
            { Row::title, Row::text, Row::color, Row::size, Row::opacity, Row::objectActions, Row::hint },
            "Step Counter", "Effect Strength", "Size", 160, "Filled", "Number" },
        { "text and arrow", { id(ShotTool::text), id(ShotTool::arrow) }, ShotTool::select,
            { Row::title, Row::color, Row::opacity, Row::objectActions, Row::alignDistribute, Row::hint },
            "Multiple Selection" },
        { "blur and pixelate", { id(ShotTool::blur), id(ShotTool::pixelate) }, ShotTool::select,
            { Row::title, Row::strength, Row::objectActions, Row::alignDistribute, Row::hint },
            "Multiple Selection" },
        { "blur alone", { id(ShotTool::blur) }, ShotTool::select,
            { Row::title, Row::strength, Row::objectActions, Row::hint }, "Blur", "Blur Strength" },
        { "pixelate tool", {}, ShotTool::pixelate, { Row::title, Row::strength, Row::hint }, "Pixelate",
            "Pixelation Strength" },
        { "image alone", { image }, ShotTool::select, { Row::title, Row::imageSize, Row::hint }, "Image" },
        { "image and text", { image, id(ShotTool::text) }, ShotTool::select,
            { Row::title, Row::color, Row::size, Row::fill, Row::opacity, Row::objectActions,
                Row::alignDistribute, Row::hint },
            "Multiple Selection" },
        { "an id naming nothing", { base::Uuid::random() }, ShotTool::arrow, { Row::title, Row::hint },
            "Image" },
        { "redaction", { id(ShotTool::redact) }, ShotTool::select,
            { Row::title, Row::color, Row::objectActions, Row::hint }, "Solid Redaction" },
        { "spotlight", { id(ShotTool::spotlight) }, ShotTool::select,
            { Row::title, Row::opacity, Row::objectActions, Row::hint }, "Spotlight" },
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        const ShotAnnotationPanelLayout layout = shotAnnotationPanelLayout(catalogue.document, test.selection,
            test.tool, shotInspectorControls(catalogue.document, test.selection, test.tool));
        EXPECT_EQ(layout.rows, test.rows);
        EXPECT_EQ(layout.title, test.title);
        EXPECT_EQ(layout.strengthTitle, test.strengthTitle);
        EXPECT_EQ(layout.sizeTitle, test.sizeTitle);
        EXPECT_EQ(layout.sizeUpper, test.sizeUpper);
        EXPECT_EQ(layout.fillTitle, test.fillTitle);
        EXPECT_EQ(layout.textPlaceholder, test.placeholder);
    }
}

TEST(AnnotationInspectorLayout, ArrangeImagesAppearsWithTheSecondImage)
{
    Catalogue catalogue;
    const auto rows
        = [&] { return shotAnnotationPanelLayout(catalogue.document, {}, ShotTool::select, {}).rows; };
    EXPECT_EQ(rows(), (std::vector { Row::title, Row::hint }));
    catalogue.document.images.push_back(imageOf(QRectF(300, 0, 50, 50)));
    EXPECT_EQ(rows(), (std::vector { Row::title, Row::hint, Row::arrangeImages }));
}

TEST(AnnotationInspectorLayout, SwatchesAndAlignmentTitles)
{
    const ShotColor first = annotationSwatchColor(annotationSwatchColors[0]);
    EXPECT_DOUBLE_EQ(first.r, 0xF3 / 255.0);
    EXPECT_DOUBLE_EQ(first.g, 0x4C / 255.0);
    EXPECT_DOUBLE_EQ(first.b, 0x45 / 255.0);
    EXPECT_EQ(first.a, 1);
    std::vector<std::string_view> titles;
    for (std::string_view key : shotAlignmentKeys) {
        titles.push_back(shotAlignmentTitle(key));
    }
    EXPECT_EQ(titles,
        (std::vector<std::string_view> {
            "Left", "Center", "Right", "Top", "Middle", "Bottom", "Horizontal", "Vertical" }));
}

// The inspector in a real editor window over a real editor state.
class AnnotationInspectorTest : public EditorViewFixture {
protected:
    void SetUp() override
    {
        open(catalogue.document);
        window->show();
        settle();
    }

    ShotAnnotationInspector& inspector() { return *view->annotationInspector(); }

    const ShotObject& object(ShotTool tool)
    {
        for (const ShotObject& object : state->document().objects) {
            if (object.tool == tool) {
                return object;
            }
        }
        throw std::runtime_error("no such annotation");
    }

    void select(ShotSelection ids)
    {
        state->setSelectedIDs(ids);
        QCoreApplication::processEvents();
    }

    // Types into a slider row's number field and commits it with Return.
    static void type(ShotSliderRow* row, const QString& text)
    {
        ASSERT_TRUE(row);
        row->setNumberLocale(QLocale::c());
        row->field()->setFocus();
        row->field()->selectAll();
        QTest::keyClicks(row->field(), text);
        QTest::keyClick(row->field(), Qt::Key_Return);
    }

    Catalogue catalogue;
};

TEST_F(AnnotationInspectorTest, SlidersRoundWhereTheRangeIsWideAndChangeTheSelection)
{
    select({ catalogue.id(ShotTool::arrow) });
    ASSERT_TRUE(inspector().slider(Row::stroke));
    type(inspector().slider(Row::stroke), QStringLiteral("3.6"));
    EXPECT_EQ(object(ShotTool::arrow).lineWidth, 4);
    EXPECT_EQ(state->lineWidth(), 4) << "also the default for new annotations";

    type(inspector().slider(Row::opacity), QStringLiteral("0.37"));
    EXPECT_DOUBLE_EQ(object(ShotTool::arrow).opacity, 0.37);

    // Arrow keys move the slider a step at a time.
    QSlider* slider = inspector().slider(Row::stroke)->slider();
    slider->setFocus();
    QTest::keyClick(slider, Qt::Key_Right);
    EXPECT_EQ(object(ShotTool::arrow).lineWidth, 5);
}

TEST_F(AnnotationInspectorTest, BlurStrengthSetsTheSharedDefaultTheStrokeShows)
{
    state->selectTool(ShotTool::blur);
    QCoreApplication::processEvents();
    ShotSliderRow* strength = inspector().slider(Row::strength);
    ASSERT_TRUE(strength);
    EXPECT_EQ(strength->title()->text(), QStringLiteral("Blur Strength"));
    type(strength, QStringLiteral("18"));
    EXPECT_EQ(state->lineWidth(), 18);
    state->selectTool(ShotTool::arrow);
    QCoreApplication::processEvents();
    EXPECT_EQ(inspector().slider(Row::stroke)->field()->text(), QStringLiteral("18"));
}

TEST_F(AnnotationInspectorTest, ImageSizeKeepsTheRatioOnlyWhileLocked)
{
    const base::Uuid image = catalogue.image();
    const auto frame = [&] { return state->document().images.front().frame; };
    struct Case {
        bool locked;
        QSizeF expected;
    };
    for (const Case test : { Case { true, { 300, 150 } }, Case { false, { 300, 100 } } }) {
        SCOPED_TRACE(test.locked);
        state->commitDocumentEdit(
            [](ScreenshotDocument& document) { document.images.front().frame = QRectF(0, 0, 200, 100); });
        select({ image });
        QWidget* block = inspector().rowWidget(Row::imageSize);
        ASSERT_TRUE(block);
        auto* lock = block->findChild<QCheckBox*>();
        ASSERT_TRUE(lock);
        lock->setChecked(test.locked);
        EXPECT_EQ(view->imageAspectLocked, test.locked);
        const auto fields = block->findChildren<QLineEdit*>();
        ASSERT_EQ(fields.size(), 2);
        EXPECT_EQ(fields[0]->text(), QStringLiteral("200"));
        fields[0]->setFocus();
        fields[0]->selectAll();
        QTest::keyClicks(fields[0], QLocale::system().toString(300));
        QTest::keyClick(fields[0], Qt::Key_Return);
        EXPECT_EQ(frame().size(), test.expected);
        EXPECT_EQ(fields[1]->text(), QLocale::system().toString(test.expected.height()));
        select({});
    }
}

TEST_F(AnnotationInspectorTest, ATypedSentenceIsOneUndoStepAndKeepsTheKeyboard)
{
    select({ catalogue.id(ShotTool::text) });
    auto* field = qobject_cast<QPlainTextEdit*>(inspector().rowWidget(Row::text));
    ASSERT_TRUE(field);
    EXPECT_EQ(field->toPlainText(), QStringLiteral("Hello"));
    EXPECT_EQ(field->placeholderText(), QStringLiteral("Your text"));
    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    field->setFocus();
    ASSERT_TRUE(field->hasFocus());
    const std::size_t steps = state->history().size();
    field->moveCursor(QTextCursor::End);
    QTest::keyClicks(field, QStringLiteral(", world and more"));
    EXPECT_EQ(object(ShotTool::text).text, QStringLiteral("Hello, world and more"));
    EXPECT_EQ(QApplication::focusWidget(), field) << "the field is not rebuilt under the keyboard";
    view->canvas().setFocus();
    EXPECT_EQ(state->history().size(), steps + 1);
    state->undo();
    EXPECT_EQ(object(ShotTool::text).text, QStringLiteral("Hello"));
}

TEST_F(AnnotationInspectorTest, LockedAnnotationsKeepTheirStyleWhileTheDefaultChanges)
{
    const base::Uuid text = catalogue.id(ShotTool::text);
    const base::Uuid arrow = catalogue.id(ShotTool::arrow);
    const base::Uuid blur = catalogue.id(ShotTool::blur);
    select({ text, arrow, blur });
    auto* locked = inspector().rowWidget(Row::objectActions)->findChild<QCheckBox*>();
    ASSERT_TRUE(locked);
    select({ text });
    locked = inspector().rowWidget(Row::objectActions)->findChild<QCheckBox*>();
    locked->setChecked(true);
    EXPECT_TRUE(object(ShotTool::text).locked);
    EXPECT_FALSE(inspector().rowWidget(Row::text)->isEnabled());

    const ShotColor before = object(ShotTool::text).color;
    auto swatches = inspector().rowWidget(Row::color)->findChildren<ShotColorSwatchButton*>();
    ASSERT_EQ(swatches.size(), 6);
    swatches[3]->click();
    EXPECT_EQ(state->color(), annotationSwatchColor(annotationSwatchColors[3]));
    EXPECT_EQ(object(ShotTool::text).color, before);

    // Group gives the unlocked members one new group; the locked one keeps none.
    select({ text, arrow, blur });
    QPushButton* arrange = nullptr;
    for (auto* button : inspector().rowWidget(Row::objectActions)->findChildren<QPushButton*>()) {
        if (button->menu()) {
            arrange = button;
        }
    }
    ASSERT_TRUE(arrange);
    const QList<QAction*> actions = arrange->menu()->actions();
    ASSERT_EQ(actions.size(), 3);
    EXPECT_EQ(actions[1]->text(), QStringLiteral("Group"));
    actions[1]->trigger();
    EXPECT_FALSE(object(ShotTool::text).groupID);
    ASSERT_TRUE(object(ShotTool::arrow).groupID);
    EXPECT_EQ(object(ShotTool::arrow).groupID, object(ShotTool::blur).groupID);
    actions[2]->trigger();
    EXPECT_FALSE(object(ShotTool::arrow).groupID);
    EXPECT_FALSE(object(ShotTool::blur).groupID);
}

TEST_F(AnnotationInspectorTest, DuplicateSelectsTheCopiesAndDeleteEmptiesTheSelection)
{
    const base::Uuid arrow = catalogue.id(ShotTool::arrow);
    const base::Uuid blur = catalogue.id(ShotTool::blur);
    select({ arrow, blur });
    const std::size_t count = state->document().objects.size();
    const auto button = [&](const QString& text) -> QPushButton* {
        for (auto* candidate : inspector().rowWidget(Row::objectActions)->findChildren<QPushButton*>()) {
            if (candidate->text() == text) {
                return candidate;
            }
        }
        return nullptr;
    };
    ASSERT_TRUE(button(QStringLiteral("Duplicate")));
    // Every button of the row has room either side of its title, the long ones as the short.
    for (const QString& title :
        { QStringLiteral("Duplicate"), QStringLiteral("Delete"), QStringLiteral("Bring Forward") }) {
        QPushButton* found = button(title);
        ASSERT_TRUE(found) << title.toStdString();
        const int text = found->fontMetrics().horizontalAdvance(found->text());
        EXPECT_GE(found->width() - text, 24) << title.toStdString();
    }
    button(QStringLiteral("Duplicate"))->click();
    ASSERT_EQ(state->document().objects.size(), count + 2);
    EXPECT_EQ(state->selectedIDs().size(), 2u);
    EXPECT_FALSE(state->selectedIDs().contains(arrow));
    for (const ShotObject& copy : state->document().objects) {
        if (state->selectedIDs().contains(copy.id) && copy.tool == ShotTool::arrow) {
            EXPECT_EQ(copy.frame.topLeft(), object(ShotTool::arrow).frame.topLeft() + QPointF(20, 20));
        }
    }
    state->undo();
    EXPECT_EQ(state->document().objects.size(), count);

    // A document keeps its only image; with a second one the selected image goes.
    state->commitDocumentEdit(
        [](ScreenshotDocument& document) { document.images.push_back(imageOf(QRectF(300, 0, 50, 50))); });
    select({ arrow, catalogue.image() });
    button(QStringLiteral("Delete"))->click();
    QCoreApplication::processEvents();
    EXPECT_TRUE(state->selectedIDs().empty());
    ASSERT_EQ(state->document().images.size(), 1u);
    EXPECT_NE(state->document().images.front().id, catalogue.image());
    EXPECT_EQ(state->document().objects.size(), count - 1);
    EXPECT_FALSE(inspector().rowWidget(Row::objectActions));
}

TEST_F(AnnotationInspectorTest, AlignMenuListsTheEightKeysAndAlignsTheSelection)
{
    const base::Uuid text = catalogue.id(ShotTool::text);
    ShotObject moved = annotationOf(ShotTool::rectangle, 300);
    state->addObject(moved);
    select({ text, moved.id });
    auto* menuButton = qobject_cast<QPushButton*>(inspector().rowWidget(Row::alignDistribute));
    ASSERT_TRUE(menuButton && menuButton->menu());
    EXPECT_EQ(menuButton->accessibleName(), QStringLiteral("Align & Distribute"));
    QStringList titles;
    for (QAction* action : menuButton->menu()->actions()) {
        titles << action->text();
    }
    EXPECT_EQ(titles,
        (QStringList { QStringLiteral("Left"), QStringLiteral("Center"), QStringLiteral("Right"),
            QStringLiteral("Top"), QStringLiteral("Middle"), QStringLiteral("Bottom"),
            QStringLiteral("Horizontal"), QStringLiteral("Vertical") }));
    menuButton->menu()->actions()[0]->trigger();
    double left = 0;
    for (const ShotObject& object : state->document().objects) {
        if (object.id == moved.id) {
            left = object.frame.left();
        }
    }
    EXPECT_EQ(left, object(ShotTool::text).frame.left());
}

TEST_F(AnnotationInspectorTest, InitialValuesFollowTheToolsDefaults)
{
    struct Case {
        ShotTool tool;
        Row row;
        bool checked;
        QString title;
    };
    for (const Case& test : { Case { ShotTool::text, Row::fill, true, QStringLiteral("Text Background") },
             Case { ShotTool::rectangle, Row::fill, false, QStringLiteral("Filled") },
             Case {
                 ShotTool::highlighter, Row::followTextLines, true, QStringLiteral("Follow Text Lines") } }) {
        SCOPED_TRACE(title(test.tool));
        state->selectTool(test.tool);
        QCoreApplication::processEvents();
        auto* toggle = qobject_cast<QCheckBox*>(inspector().rowWidget(test.row));
        ASSERT_TRUE(toggle);
        EXPECT_EQ(toggle->isChecked(), test.checked);
        EXPECT_EQ(toggle->text(), test.title);
    }
    state->selectTool(ShotTool::text);
    QCoreApplication::processEvents();
    EXPECT_EQ(inspector().slider(Row::size)->field()->text(), QStringLiteral("28"));
}

TEST_F(AnnotationInspectorTest, AColourDialogSessionIsOneUndoStepInSRGB)
{
    select({ catalogue.id(ShotTool::arrow) });
    auto* well = inspector().rowWidget(Row::color)->findChild<ShotColorWell*>();
    ASSERT_TRUE(well);
    const std::size_t steps = state->history().size();
    well->click();
    QColorDialog* dialog = well->dialog();
    ASSERT_TRUE(dialog);
    EXPECT_FALSE(dialog->testOption(QColorDialog::ShowAlphaChannel));
    EXPECT_TRUE(dialog->testOption(QColorDialog::DontUseNativeDialog));
    for (const QColor& color : { QColor(10, 20, 30), QColor(40, 50, 60), QColor(0x48, 0x8C, 0xE2) }) {
        dialog->setCurrentColor(color);
    }
    EXPECT_EQ(object(ShotTool::arrow).color.toQColor().rgb(), 0xFF488CE2) << "changes show live";
    dialog->accept();
    QCoreApplication::processEvents();
    EXPECT_EQ(state->history().size(), steps + 1);
    EXPECT_EQ(state->color().toQColor().rgb(), 0xFF488CE2);

    // Cancelling puts the colour from before the dialog back.
    well->click();
    ASSERT_TRUE(well->dialog());
    well->dialog()->setCurrentColor(QColor(200, 10, 10));
    well->dialog()->reject();
    QCoreApplication::processEvents();
    EXPECT_EQ(object(ShotTool::arrow).color.toQColor().rgb(), 0xFF488CE2);
}

TEST_F(AnnotationInspectorTest, EveryControlIsReachedWithTab)
{
    select({ catalogue.id(ShotTool::text), catalogue.id(ShotTool::arrow) });
    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    std::vector<QWidget*> controls;
    for (QWidget* child : inspector().findChildren<QWidget*>()) {
        if ((child->focusPolicy() & Qt::TabFocus) && child->isVisible()) {
            controls.push_back(child);
        }
    }
    ASSERT_GE(controls.size(), 10u);
    view->canvas().setFocus();
    std::set<QWidget*> reached;
    for (int step = 0; step < 80; ++step) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        reached.insert(QApplication::focusWidget());
    }
    for (QWidget* control : controls) {
        EXPECT_TRUE(reached.contains(control))
            << control->metaObject()->className() << " " << control->accessibleName().toStdString();
    }
}

} // namespace
} // namespace quillarbor::testing
