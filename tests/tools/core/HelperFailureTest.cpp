#include "tools/core/HelperFailure.h"

#include <gtest/gtest.h>

#include <vector>

namespace quillarbor::tools {
namespace {

TEST(HelperFailure, DescribesEachCaseWithItsUserFacingText)
{
    struct Case {
        const char* name;
        HelperError error;
        std::string description;
    };
    const std::vector<Case> cases {
        { "empty payload keeps the trailing blank", HelperFailure::invalidArguments(""),
            "Invalid arguments: " },
        { "invalid request", HelperFailure::invalidRequest("Client credential is invalid."),
            "Invalid pairing request: Client credential is invalid." },
        { "configuration", HelperFailure::configuration("Could not restrict permissions for a.json."),
            "Agent configuration failed: Could not restrict permissions for a.json." },
        { "unavailable is the payload alone", HelperFailure::unavailable("Origin Link did not respond."),
            "Origin Link did not respond." },
        { "denied", HelperFailure::denied(), "The Quillarbor pairing request was denied." },
        { "timed out", HelperFailure::timedOut(), "The Quillarbor pairing request timed out." },
        { "a file-system error is passed on unchanged",
            base::Error { base::Error::Code::notFound, "Could not open /x: No such file or directory", 2 },
            "Could not open /x: No such file or directory" },
        { "a decoding error is passed on unchanged",
            base::JsonError { "state", "The field \"state\" is missing." },
            "The field \"state\" is missing." },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.error.description(), c.description);
    }
}

} // namespace
} // namespace quillarbor::tools
