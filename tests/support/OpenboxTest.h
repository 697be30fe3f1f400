#pragma once

#include "tests/platform/x11/X11TestEnvironment.h"
#include "tests/support/OpenboxSession.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace quillarbor::testing {

// A display test whose windows openbox frames, as a user's desktop would: skipped without the
// private display (the X11 test main's) or without openbox, failed when openbox does not come
// up. A fixture that sets up more calls OpenboxTest::SetUp() (or startOpenbox) first and returns
// unless `ready()`; its TearDown ends with OpenboxTest::TearDown(), after its own windows are gone.
class OpenboxTest : public ::testing::Test {
protected:
    void SetUp() override { startOpenbox(); }
    void TearDown() override { openbox_.reset(); }

    // `staleRootProperties` as OpenboxSession takes them.
    void startOpenbox(const std::vector<std::string>& staleRootProperties = {})
    {
        if (std::optional<std::string> reason = platform::x11test::displaySkipReason()) {
            GTEST_SKIP() << *reason;
        }
        openbox_.emplace(staleRootProperties);
        if (!openbox_->installed()) {
            GTEST_SKIP() << openbox_->problem();
        }
        ASSERT_TRUE(openbox_->running()) << openbox_->problem();
    }

    bool ready() const { return !IsSkipped() && !HasFatalFailure(); }

    std::optional<OpenboxSession> openbox_;
};

} // namespace quillarbor::testing
