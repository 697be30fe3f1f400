#include "tools/core/ArgumentReader.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace quillarbor::tools {
namespace {

TEST(ArgumentReader, TakesTheArgumentAfterTheFirstOccurrence)
{
    struct Case {
        const char* name;
        std::vector<std::string> arguments;
        std::optional<std::string> agent;
    };
    const std::vector<Case> cases {
        { "first occurrence wins", { "--agent", "codex", "--agent", "cursor" }, "codex" },
        { "another option is a value like any", { "--agent", "--client-id", "abc" }, "--client-id" },
        { "option last", { "doctor", "--agent" }, std::nullopt },
        { "option absent", { "doctor", "--format", "json" }, std::nullopt },
        { "case-sensitive", { "--Agent", "codex" }, std::nullopt },
        { "empty value", { "--agent", "" }, "" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(ArgumentReader(c.arguments).value("--agent"), c.agent);
    }
}

TEST(ArgumentReader, FromMainSkipsTheProgramPath)
{
    const char* argv[] = { "/opt/quillarbor-hook", "--agent", "codex" };
    EXPECT_EQ(ArgumentReader::fromMain(3, argv).values, (std::vector<std::string> { "--agent", "codex" }));
}

} // namespace
} // namespace quillarbor::tools
