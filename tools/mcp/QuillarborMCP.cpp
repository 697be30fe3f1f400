#include "tools/mcp/QuillarborMCP.h"

#include "tools/core/HelperIO.h"
#include "tools/core/HelperPaths.h"
#include "tools/mcp/JsonMembers.h"
#include "tools/mcp/MCPToolCatalogue.h"

#include <fmt/format.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <csignal>
#include <exception>
#include <string>

namespace quillarbor::tools {

namespace {

using base::Json;

// Lines of standard input without their line feed or carriage return and line feed; the
// last line counts even without a line feed. A line longer than the limit is passed over
// while it is read, so a client that sends a huge line costs a bounded buffer, not that
// line and its parse tree several times over.
class LineReader {
public:
    LineReader(int fd, std::size_t maximumLineBytes) : fd_(fd), maximumLineBytes_(maximumLineBytes) { }

    std::optional<std::string> next()
    {
        while (true) {
            if (std::size_t end = buffer_.find('\n', scanned_); end != std::string::npos) {
                if (skipping_ || end > maximumLineBytes_) {
                    skippedLines_ += skipping_ ? 0 : 1;
                    buffer_.erase(0, end + 1);
                    scanned_ = 0;
                    skipping_ = false;
                    continue;
                }
                std::string line = buffer_.substr(0, end);
                buffer_.erase(0, end + 1);
                scanned_ = 0;
                if (!line.empty() && line.back() == '\r') {
                    line.pop_back();
                }
                return line;
            }
            if (buffer_.size() > maximumLineBytes_ && !skipping_) {
                skipping_ = true;
                skippedLines_ += 1;
            }
            if (skipping_) {
                buffer_.clear();
            }
            scanned_ = buffer_.size();
            if (ended_) {
                if (buffer_.empty() || skipping_) {
                    return std::nullopt;
                }
                std::string line = std::move(buffer_);
                buffer_.clear();
                scanned_ = 0;
                if (!line.empty() && line.back() == '\r') {
                    line.pop_back();
                }
                return line;
            }
            std::array<char, 64 * 1024> chunk;
            ssize_t count = ::read(fd_, chunk.data(), chunk.size());
            if (count < 0 && errno == EINTR) {
                continue;
            }
            if (count <= 0) {
                ended_ = true;
                continue;
            }
            buffer_.append(chunk.data(), static_cast<std::size_t>(count));
        }
    }

    // Lines passed over for their length so far.
    std::size_t skippedLines() const { return skippedLines_; }

private:
    int fd_;
    std::size_t maximumLineBytes_;
    std::string buffer_;
    // Bytes of the buffer already known to hold no line feed.
    std::size_t scanned_ = 0;
    // Within a line over the limit: its bytes are dropped up to its line feed.
    bool skipping_ = false;
    std::size_t skippedLines_ = 0;
    bool ended_ = false;
};

} // namespace

QuillarborMCP::QuillarborMCP(BrokerIdentity identity, std::filesystem::path socketPath,
    HelperEnvironment environment, MCPClientSession::Notify notify)
    : tools_(std::move(identity), std::move(socketPath)), environment_(std::move(environment)),
      notify_(std::move(notify))
{ }

int QuillarborMCP::main(int argc, const char* const* argv)
{
    // A client that closes our output early must not kill the server mid-answer; the
    // failed write is dropped and the loop ends with the input.
    ::signal(SIGPIPE, SIG_IGN);
    HelperEnvironment environment = HelperEnvironment::process();
    auto identity = startUp(ArgumentReader::fromMain(argc, argv), CredentialValidator(environment));
    if (!identity) {
        // Unlike the hook's problem lines, a start-up failure is the description alone.
        HelperIO::error(identity.error().description());
        return 1;
    }
    QuillarborMCP(std::move(*identity), HelperPaths(environment).socket, environment).serve();
    return 0;
}

HelperResult<BrokerIdentity> QuillarborMCP::startUp(
    const ArgumentReader& arguments, const CredentialValidator& validator)
{
    std::optional<std::string> agent = arguments.value("--agent");
    std::optional<std::string> clientID = arguments.value("--client-id");
    std::optional<std::string> credentialFile = arguments.value("--credential-file");
    if (arguments.values.empty() || arguments.values.front() != "serve" || !agent || !clientID
        || !credentialFile) {
        return fail(HelperFailure::invalidArguments("Expected serve with agent identity."));
    }
    auto validated = validator.validate(*agent, *clientID, std::filesystem::path(*credentialFile));
    if (!validated) {
        return std::unexpected(validated.error());
    }
    return BrokerIdentity { std::move(*agent), std::move(*clientID), std::move(validated->token) };
}

void QuillarborMCP::serve(int input, int output) const
{
    LineReader lines(input, maximumLineBytes);
    std::size_t reported = 0;
    // Like any malformed line, one too long to read gets no answer; the client's log (our
    // standard error) says why.
    auto reportSkippedLines = [&] {
        for (; reported < lines.skippedLines(); ++reported) {
            HelperIO::error(
                fmt::format("A line longer than {} MiB was skipped.", maximumLineBytes / (1024 * 1024)));
        }
    };
    while (std::optional<std::string> line = lines.next()) {
        reportSkippedLines();
        if (std::optional<Json> message = handleLine(*line)) {
            writeMessage(*message, output);
        }
    }
    reportSkippedLines();
}

std::optional<Json> QuillarborMCP::handleLine(std::string_view line) const
{
    auto parsed = base::parseJson(line);
    if (!parsed || !parsed->is_object()) {
        return std::nullopt;
    }
    const std::string* method = JsonMembers::text(*parsed, "method");
    if (method == nullptr) {
        return std::nullopt;
    }
    if (*method == "notifications/initialized") {
        return toolsListChanged();
    }
    const Json* id = JsonMembers::find(*parsed, "id");
    if (id == nullptr) {
        return std::nullopt;
    }
    const Json* given = JsonMembers::find(*parsed, "params");
    const Json params = given != nullptr && given->is_object() ? *given : Json::object();
    // Whatever goes wrong inside, a request with an id gets its one answer.
    try {
        return dispatch(*method, *id, params);
    } catch (const std::exception&) {
        return failure(*id, internalError, "Internal error");
    }
}

Json QuillarborMCP::dispatch(const std::string& method, const Json& id, const Json& params) const
{
    if (method == "initialize") {
        return initialize(id, params);
    }
    if (method == "ping") {
        return reply(id, Json::object());
    }
    if (method == "tools/list") {
        return reply(id, Json { { "tools", MCPToolCatalogue::toolDefinitions(tools_.identity().agent) } });
    }
    if (method == "tools/call") {
        const std::string* name = JsonMembers::text(params, "name");
        const Json* arguments = JsonMembers::find(params, "arguments");
        auto result = tools_.callTool(name != nullptr ? *name : std::string(),
            arguments != nullptr && arguments->is_object() ? *arguments : Json::object());
        return result ? reply(id, std::move(*result))
                      : failure(id, result.error().code, result.error().message);
    }
    return failure(id, methodNotFound, "Method not found");
}

Json QuillarborMCP::initialize(const Json& id, const Json& params) const
{
    std::string clientName = "MCP client";
    if (const Json* clientInfo = JsonMembers::find(params, "clientInfo")) {
        if (const std::string* name = JsonMembers::text(*clientInfo, "name")) {
            clientName = *name;
        }
    }
    MCPClientSession::record(tools_.identity(), clientName, environment_, notify_);
    return reply(id,
        Json {
            { "protocolVersion", std::string(negotiatedVersion(params)) },
            { "capabilities", { { "tools", { { "listChanged", true } } } } },
            { "serverInfo", { { "name", "Quillarbor" }, { "version", "1.0.0" } } },
        });
}

std::string_view QuillarborMCP::negotiatedVersion(const Json& params)
{
    const std::string* requested = JsonMembers::text(params, "protocolVersion");
    std::string_view version = requested != nullptr ? std::string_view(*requested) : unstatedProtocolVersion;
    auto accepted = std::find(acceptedProtocolVersions.begin(), acceptedProtocolVersions.end(), version);
    return accepted != acceptedProtocolVersions.end() ? *accepted : newestProtocolVersion;
}

void QuillarborMCP::writeMessage(const Json& message, int output)
{
    if (std::optional<std::string> line = HelperIO::formatLine(message)) {
        HelperIO::writeLine(message, output);
        return;
    }
    const Json* id = JsonMembers::find(message, "id");
    if (id == nullptr) {
        return;
    }
    Json answer = failure(*id, internalError, "The answer could not be encoded as JSON.");
    if (!HelperIO::formatLine(answer)) {
        answer = failure(nullptr, internalError, "The answer could not be encoded as JSON.");
    }
    HelperIO::writeLine(answer, output);
}

Json QuillarborMCP::reply(const Json& id, Json result)
{
    return { { "jsonrpc", "2.0" }, { "id", id }, { "result", std::move(result) } };
}

Json QuillarborMCP::failure(const Json& id, int code, std::string_view message)
{
    return { { "jsonrpc", "2.0" }, { "id", id },
        { "error", { { "code", code }, { "message", std::string(message) } } } };
}

Json QuillarborMCP::toolsListChanged()
{
    return { { "jsonrpc", "2.0" }, { "method", "notifications/tools/list_changed" } };
}

} // namespace quillarbor::tools
