#include "app/quickpanel/preview/WebEngineSandbox.h"
#include "tests/support/TemporaryDirectory.h"

#include <fstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace quillarbor {
namespace {

using Facts = WebEngineSandbox::Facts;

// The engine ends the process where its sandbox cannot start: for root and without user
// namespaces, unless the user turned its sandbox off; and a start that ended a run keeps
// the next runs from trying again, whatever the user chose.
TEST(WebEngineSandboxTest, TheEngineIsKeptFromEveryStartThatWouldEndTheApplication)
{
    struct Case {
        std::string name;
        Facts facts;
        bool refused;
    };
    const std::vector<Case> cases {
        { "an ordinary user with user namespaces", {}, false },
        { "root", { .root = true }, true },
        { "user namespaces off", { .userNamespaces = false }, true },
        { "root, sandbox turned off by the user", { .root = true, .optedOut = true }, false },
        { "no namespaces, sandbox turned off by the user", { .userNamespaces = false, .optedOut = true },
            false },
        { "an earlier start ended the application", { .earlierStartFailed = true }, true },
        { "the same, with the sandbox turned off", { .optedOut = true, .earlierStartFailed = true }, true },
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        const std::optional<std::string> problem = WebEngineSandbox::problemFor(test.facts);
        EXPECT_EQ(problem.has_value(), test.refused);
        if (problem) {
            EXPECT_FALSE(problem->empty());
        }
    }
}

// The record of a start under way: left behind, it tells the next run that the start ended the
// process; cleared, or made under other conditions, it tells nothing.
TEST(WebEngineSandboxTest, AStartThatDidNotComeBackIsRememberedUntilConditionsChange)
{
    testing::TemporaryDirectory folder;
    const std::filesystem::path record = folder / "Runtime" / "preview-engine-start";
    WebEngineSandbox::setStartRecord(record);
    EXPECT_FALSE(WebEngineSandbox::startRecordShowsFailure()) << "no record yet";

    WebEngineSandbox::startBegins();
    ASSERT_TRUE(std::filesystem::exists(record)) << "written before the engine starts";
    EXPECT_TRUE(WebEngineSandbox::startRecordShowsFailure()) << "a start that never came back";

    WebEngineSandbox::startSucceeded();
    EXPECT_FALSE(std::filesystem::exists(record));
    EXPECT_FALSE(WebEngineSandbox::startRecordShowsFailure());

    // Left by a run under another kernel or build: the engine gets another try.
    std::ofstream(record) << "user 1000 kernel 5.10.0 program 1 sandboxed\n";
    EXPECT_FALSE(WebEngineSandbox::startRecordShowsFailure());
    std::filesystem::remove(record);
    WebEngineSandbox::setStartRecord({});
}

} // namespace
} // namespace quillarbor
