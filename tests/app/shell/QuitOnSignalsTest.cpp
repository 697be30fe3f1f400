#include "base/ChildProcess.h"

#include <gtest/gtest.h>

#include <csignal>
#include <sstream>
#include <string>
#include <vector>

namespace quillarbor {
namespace {

// The probe gets SIGTERM when its time limit passes, and SIGKILL only long after: ended by
// SIGTERM, it handled the signal itself.
TEST(QuitOnSignalsTest, ATerminationSignalEndsTheProgramAlsoWhenItsEventLoopIsStuck)
{
    struct Case {
        const char* name;
        std::vector<std::string> arguments;
        std::optional<int> exitStatus;
        std::optional<int> terminatingSignal;
        // The probe's own lines, in this order and no others of them (the log may come between).
        std::vector<std::string> lines;
    };
    const Case cases[] = {
        { "the event loop takes the request and quits", {}, 0, std::nullopt, {} },
        { "a stuck main thread ends as the signal would", { "stuck" }, std::nullopt, SIGTERM, {} },
        { "the application quits once its editors are saved", { "editors" }, 0, std::nullopt,
            { "saving editors", "editors saved", "quit" } },
        { "saves that never end do not keep it running", { "editors-never" }, std::nullopt, SIGTERM,
            { "saving editors" } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        base::ChildProcess probe;
        probe.program = QUILLARBOR_QUIT_PROBE_PATH;
        probe.arguments = c.arguments;
        probe.environment["QT_QPA_PLATFORM"] = "offscreen";
        // The signal must come after the probe has set up its handling, which on a loaded
        // machine can take well over a second of loading and starting.
        probe.timeLimit = std::chrono::milliseconds(5000);
        probe.terminationGrace = std::chrono::milliseconds(30'000);
        base::Result<base::ChildProcessOutcome> outcome = probe.run();
        ASSERT_TRUE(outcome) << outcome.error().message;
        EXPECT_TRUE(outcome->timedOut);
        EXPECT_EQ(outcome->exitStatus, c.exitStatus) << outcome->output;
        EXPECT_EQ(outcome->terminatingSignal, c.terminatingSignal) << outcome->output;
        std::vector<std::string> lines;
        std::istringstream output(outcome->output);
        for (std::string line; std::getline(output, line);) {
            if (line == "saving editors" || line == "editors saved" || line == "quit") {
                lines.push_back(line);
            }
        }
        EXPECT_EQ(lines, c.lines) << outcome->output;
    }
}

} // namespace
} // namespace quillarbor
