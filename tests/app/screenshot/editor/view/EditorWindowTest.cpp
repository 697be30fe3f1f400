#include "tests/app/screenshot/editor/view/EditorViewFixture.h"

#include "app/ui/EditorWindowLifecycle.h"
#include "platform/fake/FakeDesktopServices.h"
#include "platform/fake/FakeScreens.h"

#include <QApplication>
#include <QClipboard>
#include <QDialog>
#include <QKeyEvent>
#include <QLineEdit>
#include <QTest>

#include <gtest/gtest.h>

namespace quillarbor::testing {
namespace {

using KeyCommand = ScreenshotEditorWindow::KeyCommand;

TEST(EditorWindowKeys, KeyCommandsFollowTheModifiersTheTextFieldAndAnOpenDialog)
{
    struct Case {
        const char* name;
        QKeyCombination keys;
        bool textHasKeyboard;
        bool dialogOpen;
        KeyCommand expected;
    };
    const Qt::KeyboardModifiers ctrl = Qt::ControlModifier;
    const Qt::KeyboardModifiers ctrlShift = Qt::ControlModifier | Qt::ShiftModifier;
    const Case cases[] = {
        { "Ctrl+V pastes", QKeyCombination(ctrl, Qt::Key_V), false, false, KeyCommand::paste },
        { "Ctrl+V from the keypad flag still pastes", QKeyCombination(ctrl | Qt::KeypadModifier, Qt::Key_V),
            false, false, KeyCommand::paste },
        { "Ctrl+V in a text field is the text's", QKeyCombination(ctrl, Qt::Key_V), true, false,
            KeyCommand::none },
        { "Ctrl+V with a dialog open is handled and pastes nothing", QKeyCombination(ctrl, Qt::Key_V), false,
            true, KeyCommand::paste },
        { "Ctrl+Shift+V", QKeyCombination(ctrlShift, Qt::Key_V), false, false, KeyCommand::none },
        { "Ctrl+Alt+V", QKeyCombination(ctrl | Qt::AltModifier, Qt::Key_V), false, false, KeyCommand::none },
        { "plain V is the canvas's", QKeyCombination(Qt::NoModifier, Qt::Key_V), false, false,
            KeyCommand::none },
        { "Ctrl+W closes", QKeyCombination(ctrl, Qt::Key_W), false, false, KeyCommand::close },
        { "Ctrl+W in a text field closes too", QKeyCombination(ctrl, Qt::Key_W), true, false,
            KeyCommand::close },
        { "Ctrl+W with a dialog open", QKeyCombination(ctrl, Qt::Key_W), false, true, KeyCommand::none },
        { "Ctrl+Alt+W", QKeyCombination(ctrl | Qt::AltModifier, Qt::Key_W), false, false, KeyCommand::none },
        { "Ctrl+Meta+W", QKeyCombination(ctrl | Qt::MetaModifier, Qt::Key_W), false, false,
            KeyCommand::none },
        { "Ctrl+Shift+/", QKeyCombination(ctrlShift, Qt::Key_Slash), false, false,
            KeyCommand::keyboardGuide },
        { "Ctrl+Shift+? (the shifted slash)", QKeyCombination(ctrlShift, Qt::Key_Question), false, false,
            KeyCommand::keyboardGuide },
        { "Ctrl+? on a layout with an unshifted question mark", QKeyCombination(ctrl, Qt::Key_Question),
            false, false, KeyCommand::keyboardGuide },
        { "the guide over a dialog", QKeyCombination(ctrlShift, Qt::Key_Slash), false, true,
            KeyCommand::keyboardGuide },
        { "Ctrl+/ alone", QKeyCombination(ctrl, Qt::Key_Slash), false, false, KeyCommand::none },
        { "Ctrl+Alt+Shift+/", QKeyCombination(ctrlShift | Qt::AltModifier, Qt::Key_Slash), false, false,
            KeyCommand::none },
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ScreenshotEditorWindow::keyCommand(c.keys, c.textHasKeyboard, c.dialogOpen), c.expected)
            << c.name;
    }
}

TEST(EditorWindowFrame, InitialFrameFitsTheImageWithinTheAvailableArea)
{
    struct Case {
        const char* name;
        QSize pixels;
        QRect available;
        double scale;
        QRect expected;
    };
    const Case cases[] = {
        { "small image: the smallest frame, centred", { 400, 300 }, { 0, 0, 1440, 900 }, 2,
            { 240, 230, 960, 440 } },
        { "large image scaled to the height, edges made whole", { 2880, 1800 }, { 0, 0, 1440, 900 }, 2,
            { 137, 24, 1166, 852 } },
        { "a scale below 1 counts as 1: the image at its own size", { 400, 300 }, { 0, 0, 1440, 900 }, 0.5,
            { 240, 213, 960, 474 } },
        { "a second screen's origin and a panel's reserved strip", { 400, 300 }, { 1920, 32, 1440, 868 }, 1,
            { 2160, 229, 960, 474 } },
        { "a zero-sized image", { 0, 0 }, { 0, 0, 1440, 900 }, 2, { 240, 230, 960, 440 } },
        { "a screen smaller than the smallest frame", { 5120, 2880 }, { 0, 0, 800, 600 }, 2,
            { 24, 24, 752, 552 } },
        { "5K capture on a 4K screen at 2", { 5120, 2880 }, { 0, 0, 1920, 1080 }, 2,
            { 157, 24, 1606, 1032 } },
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ScreenshotEditorWindow::initialFrame(c.pixels, c.available, c.scale), c.expected) << c.name;
    }
}

class EditorWindowTest : public EditorViewFixture { };

TEST_F(EditorWindowTest, PasteRunsOnlyWhileTheEditorTakesImagesAndNoDialogIsOpen)
{
    int pastes = 0;
    bool allows = true;
    bool clipboardHasImages = false;
    window->onPasteImages = [&] { ++pastes; };
    window->allowsImagePaste = [&] { return allows; };
    window->canPasteImages = [&] { return clipboardHasImages; };
    window->show();
    view->canvas().setFocus();

    QTest::keyClick(&view->canvas(), Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(pastes, 1) << "Ctrl+V reaches the editor even when the clipboard seems empty";
    EXPECT_FALSE(window->canPaste()) << "the paste command is disabled without images";
    clipboardHasImages = true;
    EXPECT_TRUE(window->canPaste());

    allows = false; // a crop being chosen
    QTest::keyClick(&view->canvas(), Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(pastes, 1);
    EXPECT_FALSE(window->canPaste());
    allows = true;

    QDialog dialog(window.get());
    dialog.setWindowModality(Qt::WindowModal);
    dialog.show();
    EXPECT_TRUE(window->hasDialogOpen());
    EXPECT_FALSE(window->canPaste());
    window->pasteImagesIfAllowed();
    EXPECT_EQ(pastes, 1) << "nothing is pasted under a dialog";
    dialog.hide();

    QTest::keyClick(&view->canvas(), Qt::Key_V, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(pastes, 1) << "Ctrl+Shift+V is not the paste key";

    // A text field of the window keeps Ctrl+V for itself.
    auto* field = new QLineEdit(&view->sidePanel());
    field->show();
    field->setFocus();
    QApplication::clipboard()->setText(QStringLiteral("typed"));
    QTest::keyClick(field, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(pastes, 1);
    EXPECT_EQ(field->text(), QStringLiteral("typed"));
}

TEST_F(EditorWindowTest, CtrlWClosesAndTheCloseFinishesTypingBeforeTheWorkspaceForgetsTheEditor)
{
    QStringList order;
    state->finishInlineEditing = [&] { order << QStringLiteral("finish typing"); };
    window->onClose = [&] { order << QStringLiteral("close"); };
    int guides = 0;
    window->onShowKeyboardShortcuts = [&] { ++guides; };
    EditorWindowLifecycle::instance().registerWindow(window.get());
    window->show();
    view->canvas().setFocus();

    QTest::keyClick(&view->canvas(), Qt::Key_Slash, Qt::ControlModifier | Qt::ShiftModifier);
    QTest::keyClick(&view->canvas(), Qt::Key_Question, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(guides, 2);

    QTest::keyClick(&view->canvas(), Qt::Key_W, Qt::ControlModifier | Qt::AltModifier);
    EXPECT_TRUE(window->isVisible());
    QTest::keyClick(&view->canvas(), Qt::Key_W, Qt::ControlModifier);
    EXPECT_FALSE(window->isVisible());
    EXPECT_EQ(order, QStringList({ QStringLiteral("finish typing"), QStringLiteral("close") }));
    const std::vector<QWidget*> recent = EditorWindowLifecycle::instance().recentWindows();
    EXPECT_EQ(std::count(recent.begin(), recent.end(), window.get()), 0) << "the closed window left the list";

    // Shown again by the workspace, it closes through the same path once more.
    window->show();
    window->close();
    EXPECT_EQ(order.size(), 4);
}

// The window on desktop 0 follows switches for 2 s after it opens or is raised, and only while
// it shows on one desktop of its own; its observer is made once however often it is raised.
TEST_F(EditorWindowTest, FollowsTheActiveDesktopForTwoSecondsAfterItOpens)
{
    struct Case {
        const char* name;
        std::chrono::milliseconds waited;
        bool raisedAgainAfterOneSecond;
        bool hidden;
        std::uint32_t windowDesktop;
        std::uint32_t expectedDesktop;
    };
    using std::chrono::milliseconds;
    constexpr std::uint32_t all = platform::TaskbarHints::allDesktops;
    const Case cases[] = {
        { "a switch right after it opened", milliseconds(0), false, false, 0, 2 },
        { "a switch just before the end", milliseconds(1999), false, false, 0, 2 },
        { "a switch at the end", milliseconds(2000), false, false, 0, 0 },
        { "three seconds later", milliseconds(3000), false, false, 0, 0 },
        { "raised again, the end moves", milliseconds(2500), true, false, 0, 2 },
        { "a hidden window", milliseconds(0), false, true, 0, 0 },
        { "a window on every desktop", milliseconds(0), false, false, all, all },
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        open(plainDocument());
        platform::FakeTaskbarHints hints;
        platform::FakeScreens* screens = nullptr;
        int made = 0;
        window->setDesktopFollowing({ .makeScreens = [&]() -> std::unique_ptr<platform::Screens> {
                                         ++made;
                                         auto created = std::make_unique<platform::FakeScreens>();
                                         screens = created.get();
                                         return created;
                                     },
            .hints = &hints,
            .clock = &scheduler });
        window->show();
        hints.desktops[window->winId()] = test.windowDesktop;
        window->followActiveDesktop(std::chrono::seconds(2));
        if (test.raisedAgainAfterOneSecond) {
            scheduler.advance(milliseconds(1000));
            window->followActiveDesktop(std::chrono::seconds(2));
            scheduler.advance(test.waited - milliseconds(1000));
        } else {
            scheduler.advance(test.waited);
        }
        if (test.hidden) {
            window->hide();
        }
        ASSERT_TRUE(screens);
        hints.current = 2;
        screens->fireSpaceChanged();
        EXPECT_EQ(hints.desktops[window->winId()], test.expectedDesktop);
        EXPECT_EQ(made, 1) << "one desktop observer per window";
    }
}

} // namespace
} // namespace quillarbor::testing
