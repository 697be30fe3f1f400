#include "platform/x11/X11PanelFocus.h"
#include "platform/x11/X11SyntheticInput.h"
#include "tests/platform/x11/TestWindows.h"
#include "tests/platform/x11/X11TestEnvironment.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QProcess>

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace quillarbor::platform {
namespace {

constexpr std::uint32_t escapeSymbol = 0xff1b;
constexpr std::uint32_t aSymbol = 0x61;

bool typeKey(const char* key)
{
    return QProcess::execute(QStringLiteral("xdotool"), { QStringLiteral("key"), QString::fromLatin1(key) })
        == 0;
}

void pumpUntil(const std::function<bool()>& done, int milliseconds = 5000)
{
    QElapsedTimer timer;
    timer.start();
    while (!done() && timer.elapsed() < milliseconds) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    }
}

// Keys typed into another client's window reach every key observer while that window keeps
// them (nothing is grabbed); an observer removed, even by another one as it runs, hears no
// more; the press observer of the panels stays on its own.
TEST(X11PanelFocusKeysTest, KeysTypedElsewhereReachEveryObserverUntilRemoved)
{
    if (std::optional<std::string> reason = x11test::displaySkipReason()) {
        GTEST_SKIP() << *reason;
    }
    x11test::TestWindows windows;
    const xcb_window_t receiver = windows.create({ "receiver", "Receiver" }, 6002);
    ASSERT_TRUE(windows.focus(receiver));

    X11PanelFocus focus;
    std::vector<std::uint32_t> first;
    std::vector<std::uint32_t> second;
    const PanelFocus::ObserverToken firstToken
        = focus.addKeyObserver([&first](std::uint32_t key) { first.push_back(key); });
    if (firstToken == 0) {
        GTEST_SKIP() << "the display has no XInput 2";
    }
    PanelFocus::ObserverToken secondToken = 0;
    secondToken = focus.addKeyObserver([&](std::uint32_t key) {
        second.push_back(key);
        if (key == aSymbol) {
            // Removes itself and the first observer from inside the delivery.
            focus.removeObserver(secondToken);
            focus.removeObserver(firstToken);
        }
    });
    ASSERT_NE(secondToken, 0u);
    ASSERT_NE(secondToken, firstToken);
    int presses = 0;
    ASSERT_TRUE(focus.setPressObserver([&presses](QPointF) { ++presses; }));

    ASSERT_TRUE(typeKey("Escape"));
    pumpUntil([&] { return first.size() >= 1 && second.size() >= 1; });
    EXPECT_EQ(first, std::vector<std::uint32_t> { escapeSymbol });
    EXPECT_EQ(second, std::vector<std::uint32_t> { escapeSymbol });
    EXPECT_EQ(windows.focusedWindow(), receiver) << "the key was observed, not taken";

    // "a" reaches the first observer (looked up before the second removes it, as the same
    // batch may hold it) at most once, and the second once; Escape after it reaches neither.
    ASSERT_TRUE(typeKey("a"));
    pumpUntil([&] { return second.size() >= 2; });
    ASSERT_TRUE(typeKey("Escape"));
    pumpUntil([] { return false; }, 500);
    EXPECT_EQ(second, (std::vector<std::uint32_t> { escapeSymbol, aSymbol }));
    EXPECT_LE(first.size(), 2u);
    EXPECT_EQ(std::count(first.begin(), first.end(), escapeSymbol), 1);
    EXPECT_EQ(presses, 0) << "keys are not presses";
}

bool clickButton(int button)
{
    return QProcess::execute(QStringLiteral("xdotool"), { QStringLiteral("click"), QString::number(button) })
        == 0;
}

// Wheel steps anywhere on the desktop, whichever window is under the pointer, reach a scroll
// observer as notches (each wheel button once, whatever the server makes up beside it); a click
// still reaches the Quick Panel's press observer and is no scroll; a removed observer hears no
// more.
TEST(X11PanelFocusKeysTest, WheelStepsElsewhereReachTheScrollObserverBesideThePresses)
{
    if (std::optional<std::string> reason = x11test::displaySkipReason()) {
        GTEST_SKIP() << *reason;
    }
    x11test::TestWindows windows;
    const xcb_window_t receiver = windows.create({ "receiver", "Receiver" }, 6003);
    ASSERT_TRUE(windows.focus(receiver));
    X11PanelFocus focus;
    int presses = 0;
    ASSERT_TRUE(focus.setPressObserver([&presses](QPointF) { ++presses; }));
    std::vector<PanelFocus::ScrollStep> steps;
    const PanelFocus::ObserverToken token
        = focus.addScrollObserver([&steps](const PanelFocus::ScrollStep& step) { steps.push_back(step); });
    if (token == 0) {
        GTEST_SKIP() << "the display has no XInput 2";
    }
    struct Case {
        int button;
        double dx;
        double dy;
    };
    for (const Case& c : std::vector<Case> { { 7, 1, 0 }, { 6, -1, 0 }, { 5, 0, 1 }, { 4, 0, -1 } }) {
        steps.clear();
        ASSERT_TRUE(clickButton(c.button));
        pumpUntil([&] { return !steps.empty(); });
        pumpUntil([] { return false; }, 200);
        double dx = 0.0;
        double dy = 0.0;
        for (const auto& step : steps) {
            dx += step.dx;
            dy += step.dy;
        }
        EXPECT_DOUBLE_EQ(dx, c.dx) << "button " << c.button;
        EXPECT_DOUBLE_EQ(dy, c.dy) << "button " << c.button;
    }
    EXPECT_EQ(presses, 0) << "wheel steps are not clicks";

    steps.clear();
    ASSERT_TRUE(clickButton(1));
    pumpUntil([&] { return presses > 0; });
    EXPECT_EQ(presses, 1) << "outside clicks still reach the panel's observer";
    focus.removeObserver(token);
    ASSERT_TRUE(clickButton(7));
    pumpUntil([] { return false; }, 300);
    EXPECT_TRUE(steps.empty());
}

} // namespace
} // namespace quillarbor::platform
