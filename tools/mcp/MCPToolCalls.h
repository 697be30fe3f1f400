#pragma once

#include "tools/core/BrokerClient.h"
#include "tools/core/HelperFailure.h"

#include "base/JsonCoding.h"

#include <expected>
#include <filesystem>
#include <string>
#include <string_view>

namespace quillarbor::tools {

// A JSON-RPC error answer. A failing tool is not one: it is a normal result marked
// "isError", so the agent's model can read why.
struct MCPRequestError {
    static constexpr int unknownTool = -32602;

    int code = 0;
    std::string message;

    bool operator==(const MCPRequestError&) const = default;
};

// The tools of quillarbor-mcp: each reads its snake_case arguments, sends at most one
// Origin Link operation to the application (which decides everything about images,
// permissions and history) and shapes the reply into the tool's payload.
class MCPToolCalls {
public:
    MCPToolCalls(BrokerIdentity identity, std::filesystem::path socketPath, BrokerLimits limits = {});

    // The "result" of a tools/call answer, or the error for a tool that is not served.
    // Every tool failure, the application's refusals included, is a result with "isError".
    std::expected<base::Json, MCPRequestError> callTool(
        std::string_view name, const base::Json& arguments) const;

    // The payload of each tool, or why it failed. Argument checks come before any request,
    // so a refused call sends nothing.
    HelperResult<base::Json> resolveReferences(const base::Json& arguments) const;
    HelperResult<base::Json> resolve(const base::Json& arguments) const;
    HelperResult<base::Json> currentPromptAssets() const;
    HelperResult<base::Json> materialize(const base::Json& arguments) const;
    HelperResult<base::Json> metadata(const base::Json& arguments) const;
    HelperResult<base::Json> integrationStatus() const;
    HelperResult<base::Json> searchHistory(const base::Json& arguments) const;
    HelperResult<base::Json> getHistoryItem(const base::Json& arguments) const;

    // {"content": [{"type": "text", "text": <payload, compact, keys sorted>}],
    // "structuredContent": <payload>}; a payload that cannot be written as text is a failure.
    static base::Json successResult(const base::Json& payload);
    // {"content": [{"type": "text", "text": {"matched": false, "error": …}}], "isError": true}.
    static base::Json failureResult(const HelperError& error);

    const BrokerIdentity& identity() const { return identity_; }

private:
    HelperResult<base::Json> call(std::string_view operation, const base::Json& fields) const;

    BrokerIdentity identity_;
    std::filesystem::path socketPath_;
    BrokerLimits limits_;
};

} // namespace quillarbor::tools
