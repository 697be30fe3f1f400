#include "tests/app/screenshot/editor/EditorFixture.h"

#include <QSignalSpy>

#include <array>

namespace quillarbor::testing {
namespace {

using enum ShotStyleControl;

constexpr std::array lineGroup { ShotTool::arrow, ShotTool::curvedArrow, ShotTool::doubleArrow,
    ShotTool::line };
constexpr std::array redactionGroup { ShotTool::redact, ShotTool::blur, ShotTool::pixelate,
    ShotTool::spotlight };

ShotObject make(ShotTool tool, bool locked = false)
{
    ShotObject object;
    object.tool = tool;
    object.frame = QRectF(40, 40, 80, 40);
    if (usesArrowGeometry(tool)) {
        object.points = { QPointF(40, 40), QPointF(120, 80) };
    }
    if (tool == ShotTool::text || tool == ShotTool::counter) {
        object.text = tool == ShotTool::text ? QStringLiteral("Note") : QStringLiteral("1");
    }
    object.locked = locked;
    return object;
}

class EditorToolsTest : public EditorFixture {
protected:
    // A document of the given annotations, all selected unless told otherwise.
    std::unique_ptr<ScreenshotEditorState> stateWith(std::vector<ShotObject> objects, bool select = true)
    {
        ScreenshotDocument document = plainDocument(0);
        document.objects = objects;
        auto state = makeState(document);
        if (select) {
            ShotSelection ids;
            for (const ShotObject& object : objects) {
                ids.insert(object.id);
            }
            state->setSelectedIDs(ids);
        }
        return state;
    }
};

TEST_F(EditorToolsTest, SelectToolRemembersGroupsAndResetsTheSelection)
{
    auto state = stateWith({ make(ShotTool::rectangle) });
    int finished = 0;
    state->finishInlineEditing = [&finished] { ++finished; };
    state->setShowsBackground(true);

    state->selectTool(ShotTool::select); // the active tool: every step still runs
    EXPECT_EQ(finished, 1);
    EXPECT_FALSE(state->showsBackground());
    EXPECT_TRUE(state->selectedIDs().empty());

    state->selectTool(ShotTool::curvedArrow);
    state->selectTool(ShotTool::rectangle);
    EXPECT_EQ(state->displayedTool(lineGroup), ShotTool::curvedArrow);
    EXPECT_EQ(state->displayedTool(redactionGroup), ShotTool::redact);
    state->selectTool(ShotTool::blur);
    EXPECT_EQ(state->displayedTool(redactionGroup), ShotTool::blur);
    EXPECT_EQ(state->lastArrowTool(), ShotTool::curvedArrow);

    state->selectTool(ShotTool::crop);
    EXPECT_TRUE(state->cropDraft());
    state->selectTool(ShotTool::select);
    EXPECT_FALSE(state->cropDraft());
}

TEST_F(EditorToolsTest, FeedbackFollowsToolSelectionAndPanel)
{
    auto twoArrows = stateWith({ make(ShotTool::arrow), make(ShotTool::arrow) });
    EXPECT_EQ(twoArrows->displayedTool(lineGroup), ShotTool::arrow);
    EXPECT_EQ(twoArrows->toolFeedback(ShotTool::arrow), ShotToolFeedback::selection);
    EXPECT_EQ(twoArrows->toolFeedback(ShotTool::select), ShotToolFeedback::inactive);

    auto mixed = stateWith({ make(ShotTool::arrow), make(ShotTool::rectangle) });
    EXPECT_EQ(mixed->toolFeedback(ShotTool::select), ShotToolFeedback::active);
    EXPECT_EQ(mixed->toolFeedback(ShotTool::arrow), ShotToolFeedback::inactive);
    EXPECT_EQ(mixed->toolFeedback(ShotTool::rectangle), ShotToolFeedback::inactive);

    mixed->setShowsBackground(true);
    for (ShotTool tool : allShotTools) {
        EXPECT_EQ(mixed->toolFeedback(tool), ShotToolFeedback::inactive) << rawValue(tool);
    }
}

TEST_F(EditorToolsTest, StyleControlsOfToolOrSelection)
{
    struct Case {
        const char* name;
        std::vector<ShotTool> selected;
        bool withImage;
        ShotStyleControls expected;
    };
    const Case cases[] = {
        { "pointer, nothing selected", {}, false, {} },
        { "text and rectangle", { ShotTool::text, ShotTool::rectangle }, false, { color, fill, opacity } },
        { "an image among them", { ShotTool::text }, true, {} },
        { "blur", { ShotTool::blur }, false, { strength } },
        { "counter", { ShotTool::counter }, false, { color, size, opacity } },
    };
    for (const Case& row : cases) {
        std::vector<ShotObject> objects;
        for (ShotTool tool : row.selected) {
            objects.push_back(make(tool, true)); // locked ones count
        }
        auto state = stateWith(objects);
        if (row.withImage) {
            ShotSelection ids = state->selectedIDs();
            ids.insert(base::Uuid::random());
            state->setSelectedIDs(ids);
        }
        EXPECT_EQ(state->styleControls(), row.expected) << row.name;
    }
    auto state = stateWith({}, false);
    state->selectTool(ShotTool::rectangle);
    EXPECT_EQ(state->styleControls(), (ShotStyleControls { color, stroke, fill, opacity }));
}

TEST_F(EditorToolsTest, ArrowStyleShownAndApplied)
{
    ShotObject arrow = make(ShotTool::arrow);
    auto state = stateWith({ arrow });
    EXPECT_EQ(state->displayedArrowStyle(), ShotArrowStyle::classic) << "no stored style reads as classic";

    state->setArrowStyle(ShotArrowStyle::open);
    EXPECT_EQ(state->arrowStyle(), ShotArrowStyle::open);
    EXPECT_EQ(state->document().objects[0].arrowStyle, ShotArrowStyle::open);
    EXPECT_EQ(state->history().size(), 1u);

    auto locked = stateWith({ make(ShotTool::arrow, true), make(ShotTool::rectangle) });
    locked->setArrowStyle(ShotArrowStyle::classic);
    EXPECT_EQ(locked->arrowStyle(), ShotArrowStyle::classic);
    EXPECT_FALSE(locked->canUndo());
}

TEST_F(EditorToolsTest, FontSizeReachesTheDefaultsOfTheTargetTools)
{
    struct Case {
        const char* name;
        std::vector<ShotObject> selected;
        ShotTool tool;
        bool counterChanges;
        bool fontChanges;
    };
    const Case cases[] = {
        { "nothing selected, counter tool", {}, ShotTool::counter, true, false },
        { "nothing selected, pointer", {}, ShotTool::select, false, true },
        { "only locked annotations", { make(ShotTool::text, true) }, ShotTool::select, false, false },
        { "a text and a counter", { make(ShotTool::text), make(ShotTool::counter) }, ShotTool::select, true,
            true },
    };
    for (const Case& row : cases) {
        auto state = stateWith(row.selected, false);
        state->selectTool(row.tool);
        ShotSelection ids;
        for (const ShotObject& object : row.selected) {
            ids.insert(object.id);
        }
        state->setSelectedIDs(ids);
        state->setFontSize(40);
        EXPECT_EQ(state->counterFontSize() == 40, row.counterChanges) << row.name;
        EXPECT_EQ(state->fontSize() == 40, row.fontChanges) << row.name;
        EXPECT_EQ(state->currentFontSize(ShotTool::counter), state->counterFontSize());
        EXPECT_EQ(state->currentFontSize(ShotTool::text), state->fontSize());
        for (const ShotObject& object : state->document().objects) {
            EXPECT_EQ(object.fontSize == 40, !object.locked) << row.name;
        }
    }
}

TEST_F(EditorToolsTest, FillDefaultsPerTool)
{
    auto idle = stateWith({}, false);
    EXPECT_FALSE(idle->currentFill());
    idle->selectTool(ShotTool::text);
    EXPECT_TRUE(idle->currentFill()) << "new text is filled";
    idle->selectTool(ShotTool::arrow);
    QSignalSpy defaults(idle.get(), &ScreenshotEditorState::fillDefaultsChanged);
    idle->setFilled(true);
    idle->setFilled(true);
    EXPECT_EQ(defaults.count(), 2) << "every write notifies";
    EXPECT_EQ(idle->fillDefaults(), (ShotFillDefaults { { ShotTool::arrow, true } }));

    ShotObject rectangle = make(ShotTool::rectangle);
    ShotObject arrow = make(ShotTool::arrow);
    auto state = stateWith({ rectangle, arrow });
    state->setFilled(true);
    EXPECT_EQ(state->fillDefaults(), (ShotFillDefaults { { ShotTool::rectangle, true } }));
    EXPECT_TRUE(state->document().objects[0].filled);
    EXPECT_FALSE(state->document().objects[1].filled);
}

TEST_F(EditorToolsTest, PanelTransitions)
{
    enum class Panels { bothHidden, inspector, background, backgroundAlone };
    enum class Event { toggleBackground, hideBackground, toggleInspector, autoShow, selectTool };
    struct Case {
        Panels from;
        bool inspectorBefore;
        Event event;
        Panels to;
        std::optional<bool> stored; // written preference, if any
    };
    const Case cases[] = {
        { Panels::bothHidden, true, Event::toggleBackground, Panels::background, {} },
        { Panels::inspector, false, Event::toggleBackground, Panels::background, {} },
        { Panels::backgroundAlone, false, Event::toggleBackground, Panels::background, {} },
        { Panels::background, true, Event::toggleBackground, Panels::inspector, {} },
        { Panels::background, false, Event::hideBackground, Panels::bothHidden, {} },
        { Panels::backgroundAlone, true, Event::hideBackground, Panels::inspector, {} },
        { Panels::background, false, Event::toggleInspector, Panels::bothHidden, false },
        { Panels::bothHidden, false, Event::toggleInspector, Panels::inspector, true },
        { Panels::inspector, false, Event::toggleInspector, Panels::bothHidden, false },
        { Panels::backgroundAlone, false, Event::toggleInspector, Panels::background, true },
        { Panels::bothHidden, false, Event::autoShow, Panels::inspector, {} },
        { Panels::backgroundAlone, false, Event::autoShow, Panels::inspector, {} },
        { Panels::background, false, Event::selectTool, Panels::inspector, {} },
        { Panels::backgroundAlone, false, Event::selectTool, Panels::bothHidden, {} },
    };
    const auto flags = [](Panels panels) {
        return std::pair { panels == Panels::inspector || panels == Panels::background,
            panels == Panels::background || panels == Panels::backgroundAlone };
    };
    int index = 0;
    for (const Case& row : cases) {
        base::Settings rowSettings;
        auto state = std::make_unique<ScreenshotEditorState>(plainDocument(),
            ScreenshotEditorState::Services { .scheduler = scheduler,
                .mainThread = mainThread,
                .renderer = renderer,
                .settings = &rowSettings });
        const auto [inspector, background] = flags(row.from);
        state->setShowsInspector(inspector);
        state->setShowsBackground(background);
        state->setInspectorBeforeBackground(row.inspectorBefore);
        state->setInspectorAutoOpenSuppressed(false);
        switch (row.event) {
        case Event::toggleBackground:
            state->toggleBackgroundPanel();
            break;
        case Event::hideBackground:
            state->hideBackgroundPanel();
            break;
        case Event::toggleInspector:
            state->toggleInspector();
            break;
        case Event::autoShow:
            state->autoShowInspector();
            break;
        case Event::selectTool:
            state->selectTool(ShotTool::pencil);
            break;
        }
        EXPECT_EQ(std::pair(state->showsInspector(), state->showsBackground()), flags(row.to))
            << "row " << index;
        EXPECT_EQ(rowSettings.optionalBoolean(ScreenshotEditorState::inspectorVisibleKey), row.stored)
            << "row " << index;
        if (row.event == Event::toggleBackground && row.from != Panels::background) {
            EXPECT_EQ(state->inspectorBeforeBackground(),
                row.from == Panels::backgroundAlone ? row.inspectorBefore : flags(row.from).first)
                << "row " << index;
        }
        ++index;
    }
}

TEST_F(EditorToolsTest, InspectorPreferenceAndAutoOpen)
{
    EXPECT_TRUE(makeState()->showsInspector()) << "absent key: shown";
    (void)settings.setText(ScreenshotEditorState::inspectorVisibleKey, "yes");
    EXPECT_TRUE(makeState()->showsInspector()) << "not a Boolean: shown";
    (void)settings.setBoolean(ScreenshotEditorState::inspectorVisibleKey, false);
    auto hidden = makeState();
    EXPECT_FALSE(hidden->showsInspector());
    EXPECT_TRUE(hidden->inspectorAutoOpenSuppressed());
    hidden->autoShowInspector();
    EXPECT_FALSE(hidden->showsInspector()) << "the user hid it";

    (void)settings.remove(ScreenshotEditorState::inspectorVisibleKey);
    auto state = makeState();
    state->setShowsBackground(true);
    state->toggleInspector(); // with the panel open: both close, stored false, suppressed
    EXPECT_FALSE(state->showsInspector());
    EXPECT_FALSE(state->showsBackground());
    EXPECT_TRUE(state->inspectorAutoOpenSuppressed());
    EXPECT_EQ(settings.optionalBoolean(ScreenshotEditorState::inspectorVisibleKey), false);
    state->autoShowInspector();
    EXPECT_FALSE(state->showsInspector());

    auto cropping = makeState();
    cropping->setShowsInspector(false);
    cropping->selectTool(ShotTool::crop);
    cropping->autoShowInspector();
    EXPECT_FALSE(cropping->showsInspector()) << "not while cropping";
    cropping->toggleBackgroundPanel();
    EXPECT_FALSE(cropping->cropDraft()) << "opening the panel discards the draft";
    EXPECT_EQ(cropping->tool(), ShotTool::select);
}

TEST_F(EditorToolsTest, HighlighterRefreshesTextGuidesWhileSnapping)
{
    recognizer.setLines({ { "Hello", 10, 20, 200, 30 } });
    auto state = makeState();
    state->setSnapHighlightToText(false);
    state->selectTool(ShotTool::highlighter);
    settle();
    EXPECT_TRUE(state->textGuides().isEmpty());
    EXPECT_EQ(recognizer.callCount(), 0);

    state->setSnapHighlightToText(true);
    state->selectTool(ShotTool::highlighter);
    settle();
    EXPECT_EQ(state->textGuides(), (ShotTextGuides { QRectF(10, 20, 200, 30) }));

    // An edit before the result arrives makes it stale.
    recognizer.setLines({});
    state->selectTool(ShotTool::highlighter);
    state->rotateRight();
    settle();
    EXPECT_EQ(state->textGuides().size(), 1);
}

} // namespace
} // namespace quillarbor::testing
