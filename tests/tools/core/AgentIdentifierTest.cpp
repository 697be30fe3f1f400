#include "tools/core/AgentIdentifier.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace quillarbor::tools {
namespace {

TEST(AgentIdentifier, AcceptsExactlyThePresetsAndCustomUuids)
{
    struct Case {
        std::string value;
        bool valid;
    };
    const std::vector<Case> cases {
        { "codex", true },
        { "claude-code", true },
        { "cursor", true },
        { "custom-0f8e4a2c-9b1d-4c3e-8a7f-1234567890ab", true },
        { "custom-0F8E4A2C-9B1D-4C3E-8A7F-1234567890AB", true },
        { "Codex", false },
        { "claude_code", false },
        { " codex", false },
        { "cursor ", false },
        { "codex\n", false },
        { "", false },
        { "custom-", false },
        { "custom-abc", false },
        { "custom-0f8e4a2c9b1d4c3e8a7f1234567890ab", false },
        { "custom-{0f8e4a2c-9b1d-4c3e-8a7f-1234567890ab}", false },
        { "Custom-0f8e4a2c-9b1d-4c3e-8a7f-1234567890ab", false },
        { "custom-0f8e4a2c-9b1d-4c3e-8a7f-1234567890ag", false },
        { "custom-0f8e4a2c-9b1d-4c3e-8a7f-1234567890ab ", false },
        { "custom-0f8e4a2c-9b1d4-c3e-8a7f-1234567890ab", false },
        { "test", false },
    };
    for (const Case& c : cases) {
        EXPECT_EQ(AgentIdentifier::isValid(c.value), c.valid) << '"' << c.value << '"';
    }
}

} // namespace
} // namespace quillarbor::tools
