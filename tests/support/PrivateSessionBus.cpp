#include "tests/support/PrivateSessionBus.h"

#include "base/ChildProcess.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

namespace quillarbor::testing {

namespace {

constexpr const char* privateBusMarker = "QUILLARBOR_TEST_PRIVATE_BUS";

} // namespace

bool insidePrivateSessionBus()
{
    const char* marker = std::getenv(privateBusMarker);
    return marker != nullptr && std::string(marker) == "1";
}

void rerunInPrivateSessionBus(std::chrono::seconds timeLimit)
{
    const ::testing::TestInfo* test = ::testing::UnitTest::GetInstance()->current_test_info();
    ASSERT_NE(test, nullptr);
    base::ChildProcess session;
    session.program = "dbus-run-session";
    session.searchPath = true;
    session.arguments = { "--", std::filesystem::canonical("/proc/self/exe").string(),
        std::string("--gtest_filter=") + test->test_suite_name() + "." + test->name() };
    session.environment[privateBusMarker] = "1";
    session.timeLimit = timeLimit;
    auto outcome = session.run();
    if (!outcome && outcome.error().code == base::Error::Code::notFound) {
        GTEST_SKIP() << "dbus-run-session is not installed (Debian package dbus-daemon)";
    }
    ASSERT_TRUE(outcome.has_value()) << outcome.error().message;
    EXPECT_TRUE(outcome->succeeded()) << outcome->output;
}

} // namespace quillarbor::testing
