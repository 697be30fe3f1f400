#include "app/pasteboard/AutomaticPaste.h"

#include "app/pasteboard/PasteboardTypes.h"
#include "platform/fake/FakePasteboard.h"
#include "platform/fake/FakeSyntheticInput.h"
#include "platform/fake/FakeWorkspace.h"
#include "tests/support/ManualScheduler.h"

#include <gtest/gtest.h>

namespace quillarbor {
namespace {

using namespace std::chrono_literals;
using platform::PasteboardFlavour;
using platform::RunningApplication;

const RunningApplication editor { "Kate", "org.kde.kate", 42 };
const RunningApplication other { "Konsole", "org.kde.konsole", 77 };
constexpr std::int32_t ownPid = 1000;
const std::string writeID = "6F9619FF-8B86-D011-B42D-00C04FC964FF";

class AutomaticPasteTest : public ::testing::Test {
protected:
    AutomaticPasteTest()
    {
        workspace.setFrontmost(RunningApplication { "Quillarbor", "com.quillarbor", ownPid });
        writeOurs();
        expectedChangeCount = pasteboard.changeCount();
    }

    void writeOurs()
    {
        pasteboard.copy({ { { PasteboardFlavour::text("public.utf8-plain-text", "pasted"),
            PasteboardFlavour::text(std::string(pasteboardTypes::operationID), writeID) } } });
    }

    void start(std::optional<RunningApplication> target = editor, std::optional<std::string> id = writeID)
    {
        paster.paste(std::move(target), expectedChangeCount, std::move(id),
            [this](AutoPasteResult outcome) { results.push_back(outcome); });
    }

    platform::FakePasteboard pasteboard;
    platform::FakeWorkspace workspace;
    platform::FakeSyntheticInput input;
    testing::ManualScheduler scheduler;
    bool panelHasKeyboard = false;
    AutomaticPaste paster { pasteboard, workspace, input, scheduler,
        { ownPid, [this] { return panelHasKeyboard; } } };
    std::int64_t expectedChangeCount = 0;
    std::vector<AutoPasteResult> results;
};

TEST_F(AutomaticPasteTest, PastesOnceAfterTwoReadyChecks)
{
    start();
    ASSERT_EQ(workspace.activations(), std::vector { editor });
    scheduler.advance(20ms);
    EXPECT_TRUE(results.empty()) << "one ready check is not enough";
    EXPECT_EQ(input.pasteKeystrokes(), 0);
    scheduler.advance(20ms);
    EXPECT_EQ(results, std::vector { AutoPasteResult::pasted });
    EXPECT_EQ(input.pasteKeystrokes(), 1);
    scheduler.advance(2s);
    EXPECT_EQ(input.pasteKeystrokes(), 1);
    EXPECT_EQ(scheduler.pendingCount(), 0u);
}

TEST_F(AutomaticPasteTest, WaitsForTheTargetAndTheModifiers)
{
    struct Case {
        const char* name;
        // Runs right after the paste started; returns what to do at 300 ms, if anything.
        std::function<std::function<void()>()> arrange;
        AutoPasteResult expected;
        std::optional<base::Scheduler::Duration> pastedNoLaterThan;
    };
    const std::vector<Case> cases {
        { "target never comes to the front",
            [this] {
                workspace.setFrontmost(other);
                return std::function<void()> {};
            },
            AutoPasteResult::unavailable, {} },
        { "a modifier stays down",
            [this] {
                input.setModifierKeysDown(true);
                return std::function<void()> {};
            },
            AutoPasteResult::unavailable, {} },
        { "a modifier released in time",
            [this] {
                input.setModifierKeysDown(true);
                return std::function<void()> { [this] { input.setModifierKeysDown(false); } };
            },
            AutoPasteResult::pasted, 350ms },
        { "the target comes to the front late",
            [this] {
                workspace.setFrontmost(other);
                return std::function<void()> { [this] { workspace.setFrontmost(editor); } };
            },
            AutoPasteResult::pasted, 350ms },
        { "our panel keeps the keyboard for a while",
            [this] {
                panelHasKeyboard = true;
                return std::function<void()> { [this] { panelHasKeyboard = false; } };
            },
            AutoPasteResult::pasted, 350ms },
        { "another application wrote the pasteboard",
            [this] {
                pasteboard.copy({ { { PasteboardFlavour::text("public.utf8-plain-text", "theirs") } } });
                return std::function<void()> {};
            },
            AutoPasteResult::cancelled, {} },
        { "a new owner handed on our write with its identifier",
            [this] {
                writeOurs();
                return std::function<void()> {};
            },
            AutoPasteResult::pasted, 40ms },
        { "the target quits while coming to the front",
            [this] {
                workspace.setRunning(editor.processIdentifier, false);
                return std::function<void()> {};
            },
            AutoPasteResult::unavailable, {} },
    };
    for (const Case& testCase : cases) {
        SCOPED_TRACE(testCase.name);
        results.clear();
        workspace.setRunning(editor.processIdentifier, true);
        input.setModifierKeysDown(false);
        panelHasKeyboard = false;
        writeOurs();
        expectedChangeCount = pasteboard.changeCount();
        const int keystrokesBefore = input.pasteKeystrokes();

        start();
        std::function<void()> later = testCase.arrange();
        if (later) {
            scheduler.advance(300ms);
            EXPECT_TRUE(results.empty());
            later();
            scheduler.advance(50ms);
        } else {
            scheduler.advance(testCase.pastedNoLaterThan.value_or(0ms));
        }
        if (testCase.pastedNoLaterThan) {
            EXPECT_EQ(results, std::vector { AutoPasteResult::pasted });
        }
        scheduler.advance(2s);
        EXPECT_EQ(results, std::vector { testCase.expected });
        EXPECT_EQ(
            input.pasteKeystrokes() - keystrokesBefore, testCase.expected == AutoPasteResult::pasted ? 1 : 0);
        EXPECT_EQ(scheduler.pendingCount(), 0u);
    }
}

TEST_F(AutomaticPasteTest, RefusesAtOnceWithoutActivatingWhereNothingCanWork)
{
    struct Case {
        const char* name;
        std::optional<RunningApplication> target;
        bool canPost;
        bool refusesActivation;
        AutoPasteResult expected;
        bool activates;
    };
    const std::vector<Case> cases {
        { "no synthetic input", editor, false, false, AutoPasteResult::notPermitted, false },
        { "no target", std::nullopt, true, false, AutoPasteResult::unavailable, false },
        { "the application itself", RunningApplication { "Quillarbor", "com.quillarbor", ownPid }, true,
            false, AutoPasteResult::unavailable, false },
        { "activation refused", editor, true, true, AutoPasteResult::unavailable, true },
        { "the target has quit", other, true, false, AutoPasteResult::unavailable, false },
    };
    workspace.setRunning(other.processIdentifier, false);
    for (const Case& testCase : cases) {
        SCOPED_TRACE(testCase.name);
        results.clear();
        const std::size_t activationsBefore = workspace.activations().size();
        input.setCanPost(testCase.canPost);
        workspace.setRefusesActivation(testCase.refusesActivation);
        start(testCase.target);
        EXPECT_EQ(results, std::vector { testCase.expected }) << "decided inside the call";
        EXPECT_EQ(workspace.activations().size() - activationsBefore, testCase.activates ? 1u : 0u);
        EXPECT_EQ(scheduler.pendingCount(), 0u);
    }
    EXPECT_EQ(input.pasteKeystrokes(), 0);
}

TEST_F(AutomaticPasteTest, AWindowThatNamesNoProcessIsPastedIntoByItself)
{
    // A Tk or plain Xlib program: its window is known, its process is not.
    constexpr platform::Workspace::Window tkWindow = 0x2a00007;
    constexpr platform::Workspace::Window panelLeftFrom = 0x3c00001;
    const RunningApplication ourselves { "Quillarbor", "com.quillarbor", ownPid };
    struct Case {
        const char* name;
        const RunningApplication* application;
        platform::Workspace::Window window;
        // Runs right after the paste started.
        std::function<void()> during;
        AutoPasteResult expected;
        std::vector<platform::Workspace::Window> windowActivations;
    };
    const std::vector<Case> cases {
        { "the window alone comes back and gets the keystroke", nullptr, tkWindow, {},
            AutoPasteResult::pasted, { tkWindow } },
        { "the very window, not the application's first", &editor, panelLeftFrom, {}, AutoPasteResult::pasted,
            { panelLeftFrom } },
        { "the window closed before the paste", nullptr, 0x5000001, {}, AutoPasteResult::unavailable, {} },
        { "the window closes while the paste waits", nullptr, tkWindow,
            [this] { workspace.setWindowShown(tkWindow, false); }, AutoPasteResult::unavailable,
            { tkWindow } },
        { "another window stays in front", nullptr, tkWindow,
            [this] { workspace.setActiveWindow(panelLeftFrom); }, AutoPasteResult::unavailable,
            { tkWindow } },
        { "a window of this application", &ourselves, tkWindow, {}, AutoPasteResult::unavailable, {} },
    };
    for (const Case& testCase : cases) {
        SCOPED_TRACE(testCase.name);
        results.clear();
        workspace.setWindowShown(tkWindow, true);
        workspace.setWindowShown(panelLeftFrom, true);
        workspace.setActiveWindow(0);
        const std::size_t before = workspace.windowActivations().size();
        const std::size_t applicationActivations = workspace.activations().size();
        const int keystrokesBefore = input.pasteKeystrokes();
        PasteTarget target;
        if (testCase.application) {
            target.application = *testCase.application;
        }
        target.window = testCase.window;
        paster.paste(std::move(target), expectedChangeCount, writeID,
            [this](AutoPasteResult outcome) { results.push_back(outcome); });
        if (testCase.during) {
            testCase.during();
        }
        scheduler.advance(2s);
        EXPECT_EQ(results, std::vector { testCase.expected });
        EXPECT_EQ(std::vector(workspace.windowActivations().begin() + std::ptrdiff_t(before),
                      workspace.windowActivations().end()),
            testCase.windowActivations);
        EXPECT_EQ(workspace.activations().size(), applicationActivations) << "no process is looked for";
        EXPECT_EQ(
            input.pasteKeystrokes() - keystrokesBefore, testCase.expected == AutoPasteResult::pasted ? 1 : 0);
        EXPECT_EQ(scheduler.pendingCount(), 0u);
    }
}

TEST_F(AutomaticPasteTest, ACancelledOrFailedPasteSendsNothing)
{
    // The change count moved and there is no identifier to recognise our write by.
    start(editor, std::nullopt);
    pasteboard.touch();
    scheduler.advance(1s);
    EXPECT_EQ(results, std::vector { AutoPasteResult::cancelled });

    results.clear();
    expectedChangeCount = pasteboard.changeCount();
    start();
    scheduler.advance(20ms);
    paster.cancel();
    scheduler.advance(1s);
    EXPECT_EQ(results, std::vector { AutoPasteResult::cancelled });

    // A second paste replaces the first, which ends cancelled.
    results.clear();
    start();
    start();
    scheduler.advance(1s);
    EXPECT_EQ(results, (std::vector { AutoPasteResult::cancelled, AutoPasteResult::pasted }));
    EXPECT_EQ(input.pasteKeystrokes(), 1);

    results.clear();
    input.setPostingFails(true);
    start();
    scheduler.advance(1s);
    EXPECT_EQ(results, std::vector { AutoPasteResult::unavailable });
    EXPECT_EQ(input.pasteKeystrokes(), 1);
}

} // namespace
} // namespace quillarbor
