#include "tests/tools/ctl/CtlFixture.h"

#include "base/Uuid.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <sstream>

namespace quillarbor::tools {

namespace fs = std::filesystem;
using ::quillarbor::testing::readFile;
using ::quillarbor::testing::writeFile;

namespace {

void writeScript(const fs::path& path, const std::string& text)
{
    writeFile(path, text);
    ::chmod(path.c_str(), 0755);
}

// Shared by both stand-in tools: the log, and one-shot "hang" and "fail" switches.
std::string prologue(const fs::path& root, const std::string& tool)
{
    return "#!/bin/sh\n"
           "printf '%s\\n' \""
        + tool + " $*\" >> '" + (root / "tool-calls.log").string()
        + "'\n"
          "switch='"
        + (root / ("switch-" + tool + "-")).string()
        + "'\"$2\"\n"
          "if [ -e \"$switch.hang\" ]; then rm -f \"$switch.hang\"; exec sleep 60; fi\n"
          "if [ -e \"$switch.fail\" ]; then cat \"$switch.fail\"; rm -f \"$switch.fail\"; exit 1; fi\n";
}

} // namespace

CtlFixture::CtlFixture()
{
    variables = { { "QUILLARBOR_TESTING", "1" }, { "QUILLARBOR_APP_SUPPORT", base.string() },
        { "QUILLARBOR_CONFIG_HOME", home.string() }, { "QUILLARBOR_TEST_APPROVE", "1" },
        { "PATH", bin.string() + ":/usr/bin:/bin" }, { "XDG_CONFIG_HOME", config.string() } };
    fs::create_directories(home);
    installHelpers(helpers);

    // Each finds its file as the real one does: in its own folder variable when set, else
    // under HOME.
    writeScript(bin / "codex",
        prologue(root.path(), "codex")
            + "cfg=\"${CODEX_HOME:-$HOME/.codex}/config.toml\"\n"
              "case \"$2\" in\n"
              "get) grep -q '^\\[mcp_servers\\.'\"$3\"'\\]' \"$cfg\" 2>/dev/null; exit $? ;;\n"
              "add) mkdir -p \"$(dirname \"$cfg\")\"; printf '\\n[mcp_servers.%s]\\ncommand = \"%s\"\\n' "
              "\"$3\" \"$5\" >> "
              "\"$cfg\"; exit 0 ;;\n"
              "remove) if grep -q '^\\[mcp_servers\\.'\"$3\"'\\]' \"$cfg\" 2>/dev/null; then\n"
              "  sed -i '/^\\[mcp_servers\\.'\"$3\"'\\]/,/^$/d' \"$cfg\"; exit 0; fi\n"
              "  echo \"Error: no MCP server named '$3' found.\"; exit 1 ;;\n"
              "esac\nexit 2\n");
    writeScript(bin / "claude",
        prologue(root.path(), "claude")
            + "cfg=\"${CLAUDE_CONFIG_DIR:-$HOME}/.claude.json\"\n"
              "case \"$2\" in\n"
              "get) grep -q '\"quillarbor\"' \"$cfg\" 2>/dev/null; exit $? ;;\n"
              "add) mkdir -p \"$(dirname \"$cfg\")\"; printf '{\"mcpServers\": {\"quillarbor\": "
              "{\"command\": \"%s\"}}}\\n' \"$9\" > \"$cfg\"; "
              "exit 0 ;;\n"
              "remove) if grep -q '\"quillarbor\"' \"$cfg\" 2>/dev/null; then echo '{\"mcpServers\": {}}' > "
              "\"$cfg\"; "
              "exit 0; fi\n"
              "  echo \"No MCP server found with name: $3\"; exit 1 ;;\n"
              "esac\nexit 2\n");

    context.environment = HelperEnvironment::fromTable(variables);
    context.programPath = helpers / "quillarborctl";
    outputFD = ::open(outputFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    context.outputFD = outputFD;
    context.approvalPollInterval = std::chrono::milliseconds(20);
    context.notify = [this](std::string_view name, std::string_view object) {
        posts.emplace_back(std::string(name), std::string(object));
    };
}

CtlFixture::~CtlFixture()
{
    ::close(outputFD);
}

void CtlFixture::installHelpers(const fs::path& helpersFolder, bool healthyServer) const
{
    const std::string tools
        = R"({"name":"resolve_image_references"},{"name":"resolve_current_prompt_images"},)"
          R"({"name":"materialize_asset"},{"name":"get_asset_metadata"},)"
          R"({"name":"get_integration_status"},{"name":"get_current_prompt_assets"})";
    writeScript(helpersFolder / "quillarbor-mcp",
        "#!/bin/sh\n"
        "echo \"$* diagnostic=$QUILLARBOR_DIAGNOSTIC\" >> '"
            + (root / "mcp-runs.log").string()
            + "'\n"
              "while IFS= read -r line; do\n"
              "  case \"$line\" in\n"
              "  *'\"id\":1,'*) echo '{\"jsonrpc\":\"2.0\",\"id\":1,\"result\":{}}' ;;\n"
              "  *'\"id\":2,'*) echo '{\"jsonrpc\":\"2.0\",\"id\":2,\"result\":{\"tools\":["
            + tools + "]}}' ;;\n  esac\ndone\n" + (healthyServer ? "exit 0\n" : "exit 1\n"));
    writeScript(helpersFolder / "quillarbor-hook", "#!/bin/sh\ncat >/dev/null\nexit 0\n");
}

void CtlFixture::hang(const std::string& tool, const std::string& verb) const
{
    writeFile(root / ("switch-" + tool + "-" + verb + ".hang"), "");
}

void CtlFixture::failNext(const std::string& tool, const std::string& verb, const std::string& message) const
{
    writeFile(root / ("switch-" + tool + "-" + verb + ".fail"), message + "\n");
}

std::vector<std::string> CtlFixture::toolCalls() const
{
    std::vector<std::string> calls;
    if (!fs::exists(root / "tool-calls.log")) {
        return calls;
    }
    std::istringstream lines(readFile(root / "tool-calls.log"));
    for (std::string line; std::getline(lines, line);) {
        calls.push_back(line);
    }
    return calls;
}

QuillarborCLI CtlFixture::cli() const
{
    return QuillarborCLI(context);
}

int CtlFixture::run(const std::vector<std::string>& arguments) const
{
    return cli().main(arguments);
}

HelperResult<bool> CtlFixture::runCommand(const std::vector<std::string>& arguments) const
{
    return cli().run(arguments);
}

std::string CtlFixture::output() const
{
    return readFile(outputFile);
}

PairingRequestRecord CtlFixture::writeRequest(const std::string& agent, bool approvedInAdvance) const
{
    PairingRequestRecord request;
    request.id = base::Uuid::random().lowerString();
    request.agent = agent;
    request.createdAt = std::chrono::system_clock::now();
    request.expiresAt = request.createdAt + std::chrono::minutes(10);
    if (approvedInAdvance) {
        request.clientID = base::Uuid::random().lowerString();
        request.credential = "c3VwZXItc2VjcmV0LXRva2VuLW9mLTMyLWJ5dGVzISE=";
    }
    auto written = request.write(PairingRequestRecord::url(HelperPaths(context.environment), request.id));
    EXPECT_TRUE(written.has_value());
    return request;
}

PairingRequestRecord CtlFixture::readRequest(const std::string& id) const
{
    auto request
        = PairingRequestRecord::read(PairingRequestRecord::url(HelperPaths(context.environment), id));
    EXPECT_TRUE(request.has_value());
    return request.value_or(PairingRequestRecord {});
}

} // namespace quillarbor::tools
