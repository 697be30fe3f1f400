#include "tests/app/screenshot/editor/view/EditorViewFixture.h"

#include "app/imagehosting/ImageHostingStore.h"
#include "app/screenshot/editor/view/ScreenshotEditorToolbar.h"
#include "app/screenshot/editor/view/ShotControlStyles.h"
#include "app/screenshot/editor/view/ShotToolGroupButton.h"
#include "platform/fake/FakeKeychain.h"

#include <QAccessible>
#include <QMenu>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

namespace quillarbor::testing {
namespace {

using imagehosting::ImageHostCredentials;
using imagehosting::ImageHostingResult;
using imagehosting::ImageHostingStore;
using imagehosting::ImageHostKind;
using imagehosting::ImageHostProfile;

// The editor over a real host store (in-memory settings, the fake keyring) whose profiles the
// test adds, with a plain button standing in for the image hosting upload control.
class EditorToolbarTest : public EditorViewFixture {
protected:
    void SetUp() override
    {
        hosting = std::make_unique<ImageHostingStore>(settings, keychain, mainThread);
        open(plainDocument(), hosting.get());
        toolbar().makeUploadButton = [this](ScreenshotEditorToolbar::UploadAction action) {
            auto* button = new QToolButton;
            button->setObjectName(QStringLiteral("upload"));
            QObject::connect(button, &QToolButton::clicked, [action] { action(std::nullopt); });
            uploadAction = action;
            return button;
        };
        toolbar().refresh();
    }

    ScreenshotEditorToolbar& toolbar() { return view->toolbar(); }

    ImageHostProfile addProfile(std::string name)
    {
        ImageHostProfile profile;
        profile.kind = ImageHostKind::imgBB;
        profile.name = std::move(name);
        std::optional<ImageHostingResult<void>> answer;
        hosting->saveProfile(profile, ImageHostCredentials { "api-key", "", "" },
            [&](ImageHostingResult<void> result) { answer = result; });
        mainThread.runPending();
        EXPECT_TRUE(answer && *answer);
        return profile;
    }

    // Enabled controls of the action strip by their names, disabled ones in brackets.
    QStringList actionStrip()
    {
        QStringList names;
        for (QWidget* control : toolbar().actionStripControls()) {
            QString name
                = control->objectName().isEmpty() ? control->accessibleName() : control->objectName();
            names << (control->isEnabled() ? name : QStringLiteral("[") + name + QStringLiteral("]"));
        }
        return names;
    }

    platform::FakeKeychain keychain { mainThread };
    std::unique_ptr<ImageHostingStore> hosting;
    ScreenshotEditorToolbar::UploadAction uploadAction;
};

TEST(EditorToolHelp, TitlesWithTheirKeysAndTheTextToolsHint)
{
    const QString dot = QStringLiteral("  \u00b7  ");
    const std::pair<ShotTool, QString> cases[] = {
        { ShotTool::select, QStringLiteral("Select") + dot + QStringLiteral("V") },
        { ShotTool::arrow, QStringLiteral("Arrow") + dot + QStringLiteral("A") },
        { ShotTool::curvedArrow, QStringLiteral("Curved Arrow") },
        { ShotTool::doubleArrow, QStringLiteral("Double Arrow") },
        { ShotTool::line, QStringLiteral("Line") },
        { ShotTool::rectangle, QStringLiteral("Rectangle") + dot + QStringLiteral("R") },
        { ShotTool::ellipse, QStringLiteral("Ellipse") + dot + QStringLiteral("O") },
        { ShotTool::pencil, QStringLiteral("Pencil") + dot + QStringLiteral("P") },
        { ShotTool::highlighter, QStringLiteral("Highlighter") + dot + QStringLiteral("H") },
        { ShotTool::text,
            QStringLiteral("Text") + dot + QStringLiteral("T") + dot + QStringLiteral("Click to add text") },
        { ShotTool::counter, QStringLiteral("Step Counter") + dot + QStringLiteral("N") },
        { ShotTool::spotlight, QStringLiteral("Spotlight") },
        { ShotTool::blur, QStringLiteral("Blur") + dot + QStringLiteral("B") },
        { ShotTool::pixelate, QStringLiteral("Pixelate") },
        { ShotTool::redact, QStringLiteral("Solid Redaction") + dot + QStringLiteral("X") },
        { ShotTool::crop, QStringLiteral("Crop") + dot + QStringLiteral("C") },
    };
    for (const auto& [tool, help] : cases) {
        EXPECT_EQ(shotToolHelp(tool), help) << std::string(symbolName(tool));
    }
}

TEST_F(EditorToolbarTest, TheActionStripFollowsCropExportAndTheHostProfiles)
{
    struct Case {
        const char* name;
        int profiles;
        bool cropping;
        bool exporting;
        QStringList expected;
    };
    const Case cases[] = {
        { "no profile: no upload button", 0, false, false,
            { QStringLiteral("[Undo]"), QStringLiteral("[Redo]"), QStringLiteral("More"),
                QStringLiteral("Copy"), QStringLiteral("Export…") } },
        { "a profile adds the upload button", 1, false, false,
            { QStringLiteral("[Undo]"), QStringLiteral("[Redo]"), QStringLiteral("More"),
                QStringLiteral("upload"), QStringLiteral("Copy"), QStringLiteral("Export…") } },
        { "a crop disables the menu and the upload only", 2, true, false,
            { QStringLiteral("[Undo]"), QStringLiteral("[Redo]"), QStringLiteral("[More]"),
                QStringLiteral("[upload]"), QStringLiteral("Copy"), QStringLiteral("Export…") } },
        { "an export disables upload, copy and export", 2, false, true,
            { QStringLiteral("[Undo]"), QStringLiteral("[Redo]"), QStringLiteral("More"),
                QStringLiteral("[upload]"), QStringLiteral("[Copy]"), QStringLiteral("[Export…]") } },
    };
    int added = 0;
    for (const Case& c : cases) {
        while (added < c.profiles) {
            addProfile("Host " + std::to_string(++added));
        }
        if (c.cropping) {
            state->selectTool(ShotTool::crop);
        } else {
            state->setTool(ShotTool::select);
        }
        state->setIsExporting(c.exporting);
        EXPECT_EQ(actionStrip(), c.expected) << c.name;
    }
    state->setIsExporting(false);
    state->setTool(ShotTool::select);

    // An edit enables Undo; Undo then enables Redo.
    state->commitDocumentEdit([](ScreenshotDocument& document) { document.objects.pop_back(); });
    EXPECT_TRUE(toolbar().undoButton().isEnabled());
    QTest::mouseClick(&toolbar().undoButton(), Qt::LeftButton);
    EXPECT_EQ(state->document().objects.size(), 3u);
    EXPECT_TRUE(toolbar().redoButton().isEnabled());

    // Removing every profile takes the button away again.
    for (const ImageHostProfile& profile : std::vector(hosting->profiles())) {
        hosting->deleteProfile(profile.id, [](auto) {});
        mainThread.runPending();
    }
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(toolbar().uploadButton(), nullptr);
}

TEST_F(EditorToolbarTest, ControlsHandTheirWorkToTheWorkspaceAndDisableWhatItLacks)
{
    addProfile("Host");
    QTest::mouseClick(&toolbar().copyButton(), Qt::LeftButton);
    QTest::mouseClick(&toolbar().exportButton(), Qt::LeftButton);
    ASSERT_TRUE(toolbar().uploadButton());
    QTest::mouseClick(static_cast<QToolButton*>(toolbar().uploadButton()), Qt::LeftButton);
    const QUuid chosen = QUuid::createUuid();
    uploadAction(chosen);
    EXPECT_EQ(workspace.calls,
        QStringList({ QStringLiteral("copy"), QStringLiteral("save image"), QStringLiteral("upload default"),
            QStringLiteral("upload ") + chosen.toString(QUuid::WithoutBraces) }));

    workspace.unsupported
        = { ShotWorkspaceOperation::copy, ShotWorkspaceOperation::saveAs, ShotWorkspaceOperation::upload };
    toolbar().refresh();
    EXPECT_FALSE(toolbar().copyButton().isEnabled());
    EXPECT_FALSE(toolbar().exportButton().isEnabled());
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(toolbar().uploadButton(), nullptr);
}

TEST_F(EditorToolbarTest, ToolButtonsMarkTheActiveToolAndTheSelectionsAndToggleThePanels)
{
    const auto chip = [](QWidget* control) {
        auto feedback = static_cast<ShotToolbarButton*>(control)->toolFeedbackStyle();
        return feedback ? feedback->feedback : ShotToolFeedback::inactive;
    };
    QTest::mouseClick(toolbar().toolButton(ShotTool::rectangle), Qt::LeftButton);
    EXPECT_EQ(state->tool(), ShotTool::rectangle);
    EXPECT_EQ(chip(toolbar().toolButton(ShotTool::rectangle)), ShotToolFeedback::active);
    EXPECT_EQ(chip(toolbar().toolButton(ShotTool::select)), ShotToolFeedback::inactive);

    // Select with two arrows selected: the arrow group shows the selection's chip.
    ShotObject arrow;
    arrow.tool = ShotTool::curvedArrow;
    arrow.points = { { 10, 10 }, { 90, 90 }, { 50, 10 } };
    arrow.frame = QRectF(10, 10, 80, 80);
    ShotObject second = arrow;
    second.id = base::Uuid::random();
    state->commitDocumentEdit([&](ScreenshotDocument& document) {
        document.objects.push_back(arrow);
        document.objects.push_back(second);
    });
    state->selectTool(ShotTool::select);
    state->setSelectedIDs({ arrow.id, second.id });
    EXPECT_EQ(toolbar().arrowGroup().tool(), ShotTool::curvedArrow);
    EXPECT_EQ(chip(&toolbar().arrowGroup()), ShotToolFeedback::selection);
    EXPECT_EQ(chip(toolbar().toolButton(ShotTool::select)), ShotToolFeedback::inactive);
    EXPECT_EQ(toolbar().arrowGroup().toolTip(), QStringLiteral("Curved Arrow"));

    // With the background panel open no tool is marked; the Background button is on only
    // while the inspector shows too.
    state->setShowsInspector(true);
    QTest::mouseClick(&toolbar().backgroundButton(), Qt::LeftButton);
    EXPECT_TRUE(state->showsBackground());
    EXPECT_TRUE(toolbar().backgroundButton().toggleStyle()->isOn);
    EXPECT_EQ(chip(&toolbar().arrowGroup()), ShotToolFeedback::inactive);
    EXPECT_EQ(toolbar().inspectorButton().toolTip(), QStringLiteral("Hide Inspector"));
    QTest::mouseClick(&toolbar().inspectorButton(), Qt::LeftButton);
    EXPECT_FALSE(state->showsInspector());
    EXPECT_FALSE(toolbar().backgroundButton().toggleStyle()->isOn);
    EXPECT_EQ(toolbar().inspectorButton().toolTip(), QStringLiteral("Show Inspector"));

    // Choosing a tool hides the original image.
    view->setShowsOriginal(true);
    QTest::mouseClick(toolbar().toolButton(ShotTool::pencil), Qt::LeftButton);
    EXPECT_FALSE(view->showsOriginal());
}

TEST_F(EditorToolbarTest, AGroupSelectsItsToolFirstAndOpensItsMenuWhenInUse)
{
    window->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
    ShotToolGroupButton& redactions = toolbar().redactionGroup();
    EXPECT_FALSE(redactions.isEngaged());
    QTest::mouseClick(&redactions, Qt::LeftButton);
    EXPECT_EQ(state->tool(), ShotTool::redact);
    EXPECT_FALSE(redactions.anchor().menu()) << "the first click selects, it opens no menu";
    EXPECT_TRUE(redactions.isEngaged());

    const auto titles = [](const std::vector<ShotMenuAnchor::Entry>& entries) {
        QStringList shown;
        for (const ShotMenuAnchor::Entry& entry : entries) {
            shown << (entry.isSeparator() ? QStringLiteral("—")
                                          : entry.title + (entry.isOn ? QStringLiteral(" ✓") : QString()));
        }
        return shown;
    };
    EXPECT_EQ(titles(redactions.menuEntries()),
        QStringList({ QStringLiteral("Solid Redaction ✓"), QStringLiteral("Blur"), QStringLiteral("Pixelate"),
            QStringLiteral("Spotlight") }));
    state->setArrowStyleDefault(ShotArrowStyle::open);
    EXPECT_EQ(titles(toolbar().arrowGroup().menuEntries()),
        QStringList(
            { QStringLiteral("Arrow ✓"), QStringLiteral("Curved Arrow"), QStringLiteral("Double Arrow"),
                QStringLiteral("Line"), QStringLiteral("—"), QStringLiteral("Classic Arrow"),
                QStringLiteral("Tapered Arrow"), QStringLiteral("Open Arrow ✓") }));

    // In use, a click opens the menu; choosing Pixelate runs after the menu has closed.
    QTest::mouseClick(&redactions, Qt::LeftButton);
    QMenu* menu = redactions.anchor().menu();
    ASSERT_TRUE(menu);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(menu));
    for (QAction* action : menu->actions()) {
        if (action->text() == QStringLiteral("Pixelate")) {
            menu->setActiveAction(action);
        }
    }
    QTest::keyClick(menu, Qt::Key_Return);
    EXPECT_EQ(state->tool(), ShotTool::redact) << "nothing runs inside the menu";
    ASSERT_TRUE(QTest::qWaitFor([&] { return state->tool() == ShotTool::pixelate; }));
    EXPECT_EQ(redactions.tool(), ShotTool::pixelate);
    EXPECT_TRUE(redactions.anchor().entries().empty());
}

// Assistive technologies open a group's menu by its named action, "<tool> options", whether
// or not the group is in use; pressing still selects the tool as a click does.
TEST_F(EditorToolbarTest, AGroupsOptionsActionOpensItsMenuForAssistiveTechnologies)
{
    window->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
    ShotToolGroupButton& arrows = toolbar().arrowGroup();
    state->setTool(ShotTool::rectangle);
    ASSERT_FALSE(arrows.isEngaged());
    QAccessibleInterface* access = QAccessible::queryAccessibleInterface(&arrows);
    ASSERT_NE(access, nullptr);
    EXPECT_EQ(access->role(), QAccessible::Button);
    EXPECT_EQ(access->text(QAccessible::Name), QStringLiteral("Arrow"));
    QAccessibleActionInterface* actions = access->actionInterface();
    ASSERT_NE(actions, nullptr);
    EXPECT_TRUE(actions->actionNames().contains(QStringLiteral("Arrow options")));
    EXPECT_TRUE(actions->actionNames().contains(QAccessibleActionInterface::pressAction()));

    actions->doAction(QStringLiteral("Arrow options"));
    QMenu* menu = arrows.anchor().menu();
    ASSERT_TRUE(menu) << "the menu opens although the group is not in use";
    ASSERT_TRUE(QTest::qWaitForWindowExposed(menu));
    EXPECT_EQ(state->tool(), ShotTool::rectangle) << "opening the menu selects nothing";
    menu->close();
    ASSERT_TRUE(
        QTest::qWaitFor([&] { return !arrows.anchor().menu() || !arrows.anchor().menu()->isVisible(); }));

    actions->doAction(QAccessibleActionInterface::pressAction());
    EXPECT_EQ(state->tool(), ShotTool::arrow);
    // The name follows the group's tool.
    arrows.setTool(ShotTool::curvedArrow);
    EXPECT_TRUE(actions->actionNames().contains(QStringLiteral("Curved Arrow options")));
}

} // namespace
} // namespace quillarbor::testing
