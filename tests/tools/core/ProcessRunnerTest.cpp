#include "tools/core/ProcessRunner.h"

#include "tools/core/HelperPaths.h"

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <vector>

namespace quillarbor::tools {
namespace {

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

HelperResult<ProcessResult> shell(const std::string& script, std::chrono::milliseconds limit = 20s)
{
    return ProcessRunner::run("/bin/sh", { "-c", script }, limit);
}

TEST(ProcessRunner, ReturnsStatusAndMergedOutput)
{
    struct Case {
        const char* name;
        std::string script;
        std::int32_t status;
        std::string output;
    };
    const std::vector<Case> cases {
        { "error message and status 2", "echo 'codex: unknown server' >&2; exit 2", 2,
            "codex: unknown server\n" },
        { "both streams in order, untrimmed", "echo out; echo err >&2; printf ' tail '", 0,
            "out\nerr\n tail " },
        { "output that is not UTF-8 is dropped", "printf 'ok\\377'; exit 4", 4, "" },
        { "ended by a signal gives the signal number", "kill -TERM $$", 15, "" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto result = shell(c.script);
        ASSERT_TRUE(result.has_value()) << result.error().description();
        EXPECT_EQ(result->status, c.status);
        EXPECT_EQ(result->output, c.output);
        EXPECT_FALSE(result->timedOut);
    }
}

TEST(ProcessRunner, ArgumentsReachTheProgramWithoutAShell)
{
    auto result = ProcessRunner::run("/bin/echo", { "$HOME", "a b", "'q'" });
    ASSERT_TRUE(result.has_value());
    EXPECT_EQ(result->output, "$HOME a b 'q'\n");
}

TEST(ProcessRunner, AStartFailureIsPassedOn)
{
    auto result = ProcessRunner::run("/nonexistent/codex", {});
    ASSERT_FALSE(result.has_value());
    EXPECT_TRUE(std::holds_alternative<base::Error>(result.error().cause));
}

TEST(ProcessRunner, HungChildrenAndHeldPipesNeverHangTheCaller)
{
    struct Case {
        const char* name;
        std::string script;
        // Short where the limit is what ends it; long enough for a loaded machine to start a
        // shell where it must not be reached, and still far below the grandchild's sleep.
        std::chrono::milliseconds limit;
        bool timedOut;
        std::int32_t status;
    };
    const std::vector<Case> cases {
        { "the child hangs", "echo started; sleep 30", 300ms, true, 15 },
        { "a grandchild holds the output open", "sleep 30 & echo started", 2000ms, false, 0 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto started = Clock::now();
        auto result = shell(c.script, c.limit);
        ASSERT_TRUE(result.has_value()) << result.error().description();
        EXPECT_LT(Clock::now() - started, 10s);
        EXPECT_EQ(result->timedOut, c.timedOut);
        EXPECT_EQ(result->status, c.status);
        EXPECT_EQ(result->output, "started\n");
    }
}

TEST(ProcessRunner, ChildSearchPathAddsToolFolders)
{
    const std::string extra = ":/usr/local/bin:/home/linuxbrew/.linuxbrew/bin:"
        + (HelperPaths::accountHome() / ".local/bin").string();
    EXPECT_EQ(ProcessRunner::childSearchPath(HelperEnvironment::fromTable({})), "/usr/bin:/bin" + extra);
    // The account's folder, not an overridden HOME.
    EXPECT_EQ(ProcessRunner::childSearchPath(
                  HelperEnvironment::fromTable({ { "PATH", "/opt/x" }, { "HOME", "/elsewhere" } })),
        "/opt/x" + extra);

    auto result = shell("printf '%s' \"$PATH\"");
    ASSERT_TRUE(result.has_value());
    EXPECT_EQ(result->output, ProcessRunner::childSearchPath(HelperEnvironment::process()));
}

} // namespace
} // namespace quillarbor::tools
