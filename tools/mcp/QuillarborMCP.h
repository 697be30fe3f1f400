#pragma once

#include "tools/core/ArgumentReader.h"
#include "tools/core/BrokerClient.h"
#include "tools/core/CredentialValidator.h"
#include "tools/core/HelperEnvironment.h"
#include "tools/core/MCPClientSession.h"
#include "tools/mcp/MCPToolCalls.h"

#include "base/JsonCoding.h"

#include <unistd.h>

#include <array>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace quillarbor::tools {

// quillarbor-mcp: the MCP server (stdio transport) an agent client starts for one agent
// connection. It proves the agent's identity once at start, then answers newline-delimited
// JSON-RPC 2.0 on its standard streams until standard input ends, one line at a time and
// each completely (its one Origin Link exchange included) before the next. Standard output
// carries protocol lines only.
class QuillarborMCP {
public:
    static constexpr std::array<std::string_view, 4> acceptedProtocolVersions { "2024-11-05", "2025-03-26",
        "2025-06-18", "2025-11-25" };
    // What a request without a usable version asked for.
    static constexpr std::string_view unstatedProtocolVersion = "2025-03-26";
    // The answer to a version the server does not know.
    static constexpr std::string_view newestProtocolVersion = "2025-11-25";

    static constexpr int methodNotFound = -32601;
    static constexpr int internalError = -32603;
    // The longest request line read. Requests name images and ask small questions; a line
    // longer than this is skipped as it is read.
    static constexpr std::size_t maximumLineBytes = 16 * 1024 * 1024;

    QuillarborMCP(BrokerIdentity identity, std::filesystem::path socketPath,
        HelperEnvironment environment = HelperEnvironment::process(), MCPClientSession::Notify notify = {});

    // The program: checks the command line and the credential, then serves standard input.
    // Exits 1 on a start-up failure, with one line on standard error; 0 at the end of input.
    static int main(int argc, const char* const* argv);

    // "serve" first, then "--agent", "--client-id" and "--credential-file" in any order;
    // then the credential validation. The identity carries the validated token.
    static HelperResult<BrokerIdentity> startUp(
        const ArgumentReader& arguments, const CredentialValidator& validator);

    // Reads lines until the input ends and writes every answer to `output` before the
    // next line is handled. Never fails.
    void serve(int input = STDIN_FILENO, int output = STDOUT_FILENO) const;

    // The one message a line asks for, if any: a result, an error or the tool-list
    // notification. Malformed lines, notifications and requests without an id get nothing.
    std::optional<base::Json> handleLine(std::string_view line) const;

    // Writes the message as one line. A message that cannot be written as JSON (a number
    // JSON cannot carry, among them) still gets an answer: an internal error for its id, or
    // for a null id when the id itself is what cannot be written, so the client never waits
    // for an answer that will not come.
    static void writeMessage(const base::Json& message, int output = STDOUT_FILENO);

    static base::Json reply(const base::Json& id, base::Json result);
    static base::Json failure(const base::Json& id, int code, std::string_view message);
    static base::Json toolsListChanged();

    // The version the server answers to an initialize with these params.
    static std::string_view negotiatedVersion(const base::Json& params);

private:
    base::Json dispatch(const std::string& method, const base::Json& id, const base::Json& params) const;
    base::Json initialize(const base::Json& id, const base::Json& params) const;

    MCPToolCalls tools_;
    HelperEnvironment environment_;
    MCPClientSession::Notify notify_;
};

} // namespace quillarbor::tools
