// The surroundings of a quillarbor-hook or quillarbor-mcp run for whole-process timing: a
// paired agent under a temporary base folder, photo-like attachments, submit events and
// the stand-in application on the Origin Link socket. It prepares everything, writes the
// shell variables a timing script needs to the file named on its command line, serves
// until its standard input ends, then removes what it made.
//
//   hook_bench_fixture VARIABLES_FILE [WIDTH HEIGHT COUNT FORMAT]
//
// FORMAT is "png" or "jpeg"; the default is 4000 x 3000 (12 MP), 5 attachments, PNG. Besides
// events with the first and with every attachment, event-0 has none.

#include "tests/support/TemporaryDirectory.h"
#include "tests/support/TestImages.h"
#include "tests/tools/mcp/RegisteredAgent.h"
#include "tests/tools/mcp/StandInBroker.h"

#include "tools/core/HelperIO.h"

#include <fstream>
#include <iostream>
#include <string>

using namespace quillarbor;
namespace fs = std::filesystem;
using base::Json;

int main(int argc, char** argv)
{
    if (argc != 2 && argc != 6) {
        std::cerr << "usage: hook_bench_fixture VARIABLES_FILE [WIDTH HEIGHT COUNT png|jpeg]\n";
        return 2;
    }
    int width = argc == 6 ? std::stoi(argv[2]) : 4000;
    int height = argc == 6 ? std::stoi(argv[3]) : 3000;
    int count = argc == 6 ? std::stoi(argv[4]) : 5;
    std::string format = argc == 6 ? argv[5] : "png";
    testing::TestImageFormat imageFormat
        = format == "jpeg" ? testing::TestImageFormat::jpeg : testing::TestImageFormat::png;

    testing::RegisteredAgent agent("claude-code");
    testing::StandInBroker broker(agent.socketPath(), agent.identity());
    fs::path workspace = agent.base() / "workspace";
    fs::create_directories(workspace);

    Json attachments = Json::array();
    for (int i = 0; i < count; ++i) {
        fs::path image = agent.base() / ("attachment-" + std::to_string(i) + "." + format);
        testing::writeSyntheticPhoto(image, width, height, imageFormat);
        auto identity = tools::HelperIO::attachmentIdentity(image);
        if (!identity || !identity->pixelHash) {
            std::cerr << "could not identify " << image << "\n";
            return 1;
        }
        broker.addOriginal({ identity->sha256, "8E0D6B0C-6F0B-4C39-9C53-2D6C1E0F4A1" + std::to_string(i),
            format == "png" ? "public.png" : "public.jpeg", width, height, identity->pixelHash, format, true,
            testing::readFile(image) });
        attachments.push_back(image.string());
    }
    // One event per attachment count the timing script asks for: the first attachment
    // alone, and all of them.
    auto writeEvent = [&](const fs::path& path, Json files) {
        Json event
            = { { "session_id", "bench" }, { "cwd", workspace.string() }, { "prompt", "Compare these." },
                  { "hook_event_name", "UserPromptSubmit" }, { "attachments", std::move(files) } };
        std::ofstream(path) << event.dump();
    };
    writeEvent(agent.base() / "event-0.json", Json::array());
    writeEvent(agent.base() / "event-1.json", Json::array({ attachments[0] }));
    writeEvent(agent.base() / "event-all.json", attachments);
    std::ofstream(agent.base() / "initialize.jsonl")
        << R"({"jsonrpc":"2.0","id":1,"method":"initialize","params":{"protocolVersion":"2025-06-18","capabilities":{},"clientInfo":{"name":"bench"}}})"
        << "\n";

    std::ofstream variables(argv[1]);
    variables << "BENCH_BASE=" << tools::HelperIO::shellQuoted(agent.base().string()) << "\n"
              << "BENCH_CREDENTIAL=" << tools::HelperIO::shellQuoted(agent.credentialFile().string()) << "\n"
              << "BENCH_AGENT=" << agent.agent() << "\n"
              << "BENCH_CLIENT_ID=" << testing::RegisteredAgent::clientID << "\n";
    variables.close();
    std::cout << "ready" << std::endl;
    // Serves until the timing script closes our input.
    std::string ignored;
    while (std::getline(std::cin, ignored)) { }
    return 0;
}
