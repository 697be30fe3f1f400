#include "tools/ctl/ClientTools.h"
#include "tools/core/HelperTexts.h"

#include "base/Text.h"

#include <fmt/format.h>

namespace quillarbor::tools {

namespace {

std::string describe(std::string_view tool, const std::vector<std::string>& arguments)
{
    std::string text(tool);
    for (std::size_t index = 0; index < arguments.size() && index < 3; ++index) {
        text += " " + arguments[index];
    }
    return text;
}

HelperFailure hung(
    std::string_view tool, const std::vector<std::string>& arguments, std::chrono::milliseconds limit)
{
    return HelperFailure::configuration(
        localizedFormat("\"%@\" did not finish within %@ seconds and was stopped.",
            { describe(tool, arguments), fmt::format("{:g}", static_cast<double>(limit.count()) / 1000.0) }));
}

} // namespace

HelperResult<ProcessResult> ClientTools::run(
    std::string_view tool, const std::vector<std::string>& arguments) const
{
    std::vector<std::string> full { std::string(tool) };
    full.insert(full.end(), arguments.begin(), arguments.end());
    return ProcessRunner::run("/usr/bin/env", full, timeLimit, environment, variables);
}

HelperResult<bool> ClientTools::serverIsRegistered(std::string_view tool, std::string_view name) const
{
    std::vector<std::string> arguments { "mcp", "get", std::string(name) };
    auto result = run(tool, arguments);
    if (!result) {
        return std::unexpected(result.error());
    }
    if (result->timedOut) {
        return fail(hung(tool, arguments, timeLimit));
    }
    return result->status == 0;
}

HelperResult<void> ClientTools::change(std::string_view tool, const std::vector<std::string>& arguments) const
{
    auto result = run(tool, arguments);
    if (!result) {
        return std::unexpected(result.error());
    }
    if (result->timedOut) {
        return fail(hung(tool, arguments, timeLimit));
    }
    if (result->status != 0) {
        std::string output(base::trimWhitespaceAndNewlines(result->output));
        if (output.empty()) {
            output = localizedFormat("\"%@\" failed with exit status %@.",
                { describe(tool, arguments), std::to_string(result->status) });
        }
        return fail(HelperFailure::configuration(std::move(output)));
    }
    return {};
}

HelperResult<void> ClientTools::removeServer(
    std::string_view tool, std::string_view name, const std::vector<std::string>& extraArguments) const
{
    std::vector<std::string> arguments { "mcp", "remove", std::string(name) };
    arguments.insert(arguments.end(), extraArguments.begin(), extraArguments.end());
    auto removed = change(tool, arguments);
    if (removed) {
        return {};
    }
    // /usr/bin/env exits with 126 or 127 when the tool itself is missing or cannot run; that
    // says nothing about the registration, so the failure stands.
    auto lookup = run(tool, { "mcp", "get", std::string(name) });
    if (lookup && !lookup->timedOut && lookup->status != 0 && lookup->status != 126
        && lookup->status != 127) {
        return {};
    }
    return removed;
}

} // namespace quillarbor::tools
