#pragma once

#include "base/JsonCoding.h"

#include <string>
#include <vector>

namespace quillarbor::tools {

// The health of one agent connection as quillarborctl doctor (and status) reports it: one
// JSON line for the application and the agent, or three text lines for a person. The
// verdict is false whenever a text line reports a part unavailable.
struct DoctorReport {
    std::string agent;
    bool mcpRegistered = false;
    bool mcpProtocolHealthy = false;
    bool promptHookInstalled = false;
    bool promptHookHealthy = false;
    bool agentRuleInstalled = false;
    // From the application's status reply; "unavailable" and false without one.
    std::string permission = "unavailable";
    bool currentPromptAccess = false;
    bool workspaceAccess = false;
    bool historyAccess = false;
    bool appRunning = false;
    bool clientConnected = false;
    bool hookObserved = false;
    std::string hookLastOutcome = "not-observed";
    std::vector<std::string> modifiedFiles;

    bool originLinkAvailable() const { return mcpRegistered && mcpProtocolHealthy; }
    bool clientReloadRecommended() const { return mcpRegistered && !clientConnected; }
    bool originalReferenceAvailable() const { return originLinkAvailable() && appRunning; }
    std::string nextStep() const;
    // A custom connection is judged by its server alone; a client's by its whole road: the
    // server registered and answering, and the prompt hook installed and starting.
    bool verdict() const;
    bool isCustom() const;

    base::Json toJson() const;
    std::vector<std::string> textLines() const;
};

} // namespace quillarbor::tools
