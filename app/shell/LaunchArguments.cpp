#include "app/model/AppVersion.h"
#include "app/settings/SettingsDestination.h"
#include "app/shell/LaunchWiring.h"
#include "platform/x11/XcbConnection.h"

#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

namespace quillarbor::launch {

namespace {

void printUsage()
{
    std::string usage = "Usage: quillarbor [--quit] [--version] [--settings=PAGE] [FILE...]\n"
                        "Starts the Quillarbor clipboard manager, or hands the request to the one already "
                        "running.\n"
                        "  FILE...          open images or screenshot projects in the screenshot editor\n"
                        "  --quit           ask the running Quillarbor to quit\n"
                        "  --settings=PAGE  open the settings window at one of these pages:\n";
    // Listed from the table the option is checked against, so a new page is never missing here.
    const std::string indent(18, ' ');
    std::string line = indent;
    for (SettingsDestination destination : allSettingsDestinations) {
        const std::string_view name = rawValue(destination);
        if (line.size() + 1 + name.size() > 79) {
            usage += line + "\n";
            line = indent;
        }
        line += ' ';
        line += name;
    }
    usage += line + "\n";
    std::fputs(usage.c_str(), stdout);
}

bool hasDisplay()
{
    const char* display = std::getenv("DISPLAY");
    if (!display || !*display) {
        return false;
    }
    return platform::XcbConnection().isOpen();
}

} // namespace

std::variant<InstanceRequest, int> parseArguments(int argc, char** argv)
{
    InstanceRequest request;
    for (int i = 1; i < argc; ++i) {
        const std::string_view argument = argv[i];
        if (argument == "--quit") {
            request.kind = InstanceRequest::Kind::quit;
        } else if (argument == "--version") {
            std::printf("Quillarbor %s\n", appVersionString().c_str());
            return 0;
        } else if (argument.starts_with("--settings=")) {
            const std::string_view page = argument.substr(std::string_view("--settings=").size());
            if (!settingsDestinationFromRaw(page)) {
                std::fprintf(stderr, "quillarbor: unknown settings page %s\n", std::string(page).c_str());
                printUsage();
                return 2;
            }
            request.kind = InstanceRequest::Kind::settings;
            request.page = std::string(page);
        } else if (argument == "--help" || argument == "-h") {
            printUsage();
            return 0;
        } else if (argument.starts_with("-")) {
            std::fprintf(stderr, "quillarbor: unknown option %s\n", argv[i]);
            printUsage();
            return 2;
        } else {
            std::error_code error;
            request.kind = InstanceRequest::Kind::open;
            request.files.push_back(std::filesystem::absolute(argument, error).string());
        }
    }
    return request;
}

std::optional<int> endBeforeLaunch(
    const InstanceRequest& request, const std::filesystem::path& instanceSocket)
{
    if (SingleInstance::handOver(instanceSocket, request)) {
        std::puts(request.kind == InstanceRequest::Kind::quit
                ? "Asked the running Quillarbor to quit."
                : "Quillarbor is already running; handed over to it.");
        return 0;
    }
    if (request.kind == InstanceRequest::Kind::quit) {
        std::puts("Quillarbor is not running.");
        return 0;
    }
    if (!hasDisplay()) {
        std::fprintf(stderr,
            "Quillarbor needs an X11 desktop, and no X display could be reached (DISPLAY is %s).\n"
            "Start it from a desktop session, or under Xvfb for a headless try.\n",
            std::getenv("DISPLAY") && *std::getenv("DISPLAY") ? "set, but nothing answered" : "not set");
        return 1;
    }
    return std::nullopt;
}

} // namespace quillarbor::launch
