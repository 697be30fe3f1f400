#pragma once

#include "tools/core/AgentManifest.h"
#include "tools/core/ArgumentReader.h"
#include "tools/core/HelperFailure.h"
#include "tools/ctl/ClientConfiguration.h"
#include "tools/ctl/CtlContext.h"
#include "tools/ctl/DoctorReport.h"
#include "tools/ctl/Integrations.h"

#include <string>
#include <string_view>
#include <vector>

namespace quillarbor::tools {

// quillarborctl: connects, repairs, checks and disconnects one agent client per run.
// Results go to standard output (the doctor report, or disconnect's line); a failure is one
// line on standard error and exit status 1.
class QuillarborCLI {
public:
    explicit QuillarborCLI(CtlContext context);

    // The whole program for the arguments after its own path: prints any failure and
    // returns the exit status.
    int main(const std::vector<std::string>& arguments) const;
    // Dispatches the command. True on success; false when doctor found the agent unhealthy
    // (its report is printed, no message).
    HelperResult<bool> run(const std::vector<std::string>& arguments) const;

    // That the program runs from an installed application (<prefix>/libexec/quillarbor, with
    // <prefix>/bin/quillarbor and its metadata file) and that the application listens. Test
    // mode checks the folder shape only.
    HelperResult<void> validateAppBundle() const;

    HelperResult<void> connect(std::string_view agent, const ArgumentReader& reader) const;
    HelperResult<void> repair(std::string_view agent) const;
    // Prints the report; returns its verdict.
    HelperResult<bool> doctor(std::string_view agent, bool json) const;
    HelperResult<DoctorReport> inspect(std::string_view agent) const;
    HelperResult<void> disconnect(std::string_view agent) const;

    HelperResult<AgentManifest> loadManifest(std::string_view agent) const;
    // Refuses, naming the file, when a configuration file of the agent that the command would
    // parse is over the size or depth limit of the one reader; called before a command
    // changes or backs up anything.
    HelperResult<void> checkConfigurationLimits(std::string_view agent) const;
    void notifyRegistrationChanged(std::string_view agent) const;

    ClientLocations locations() const { return ClientLocations::from(context_.environment); }
    Integrations integrations() const;
    // The clients' tools, started so that they edit the files at these locations.
    ClientTools clientTools(const ClientLocations& clientLocations) const;
    // What help, --help and -h print.
    static std::string usage();
    const CtlContext& context() const { return context_; }

    // <prefix>/share/quillarbor/application.json: {"identifier": …, "version": …}.
    static std::filesystem::path applicationMetadataURL(const std::filesystem::path& prefix);
    static constexpr std::string_view applicationIdentifier = "wynmora.Quillarbor";

private:
    // A failure after files were touched, with the restore's own failure appended: `joint` is
    // the text that joins them, the failure's and the restore's description in its two "%@".
    static HelperError afterRollback(
        HelperError failure, const std::optional<HelperError>& restoreFailure, std::string_view joint);

    CtlContext context_;
};

} // namespace quillarbor::tools
