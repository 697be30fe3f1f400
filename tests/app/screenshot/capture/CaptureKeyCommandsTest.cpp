#include "app/screenshot/capture/CaptureKeyCommands.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace quillarbor {
namespace {

// What each key asks of the session, as the overlay's keys are tried in every state that
// changes the answer: Shift, a session finishing, and the modes without window picking.
TEST(CaptureKeyCommandsTest, EachKeyAsksForItsOwnAction)
{
    struct Case {
        const char* name;
        CaptureKey key;
        bool shift, finishing;
        ScreenshotCaptureMode mode;
        std::string expected;
    };
    using enum ScreenshotCaptureMode;
    const std::vector<Case> cases {
        { "Escape ends", CaptureKey::escape, false, false, area, "end" },
        { "Escape ends a finishing session", CaptureKey::escape, false, true, area, "end" },
        { "Return finishes", CaptureKey::returnKey, false, false, area, "finish" },
        { "nothing but Escape while finishing", CaptureKey::returnKey, false, true, area, "" },
        { "no nudge while finishing", CaptureKey::left, true, true, area, "" },
        { "Tab cycles forwards", CaptureKey::tab, false, false, window, "cycle forwards" },
        { "Shift-Tab cycles backwards", CaptureKey::tab, true, false, window, "cycle backwards" },
        { "Space toggles in area mode", CaptureKey::space, false, false, area, "toggle" },
        { "Space toggles in window mode", CaptureKey::space, false, false, window, "toggle" },
        { "Space toggles in active-window mode", CaptureKey::space, false, false, activeWindow, "toggle" },
        { "Space does nothing in screen mode", CaptureKey::space, false, false, screen, "" },
        { "Space does nothing in text mode", CaptureKey::space, false, false, text, "" },
        { "Left nudges one point", CaptureKey::left, false, false, area, "nudge -1 0" },
        { "Shift-Right nudges ten points", CaptureKey::right, true, false, area, "nudge 10 0" },
        { "Down nudges downwards (bottom-up)", CaptureKey::down, false, false, area, "nudge 0 -1" },
        { "Shift-Up nudges ten points up", CaptureKey::up, true, false, area, "nudge 0 10" },
        { "other keys do nothing", CaptureKey::other, false, false, area, "" },
    };
    for (const Case& test : cases) {
        std::string done;
        const CaptureKeyCommands keys({ .endSession = [&] { done += "end"; },
            .finishSelection = [&] { done += "finish"; },
            .cycleWindow = [&](bool backward) { done += backward ? "cycle backwards" : "cycle forwards"; },
            .toggleWindowMode = [&] { done += "toggle"; },
            .nudgeSelection =
                [&](double dx, double dy) {
                    done += "nudge " + std::to_string(int(dx)) + " " + std::to_string(int(dy));
                } });
        keys.handle(test.key, test.shift, test.finishing, test.mode);
        EXPECT_EQ(done, test.expected) << test.name;
    }
}

} // namespace
} // namespace quillarbor
