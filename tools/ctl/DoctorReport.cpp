#include "tools/ctl/DoctorReport.h"

#include "tools/core/HelperTexts.h"

namespace quillarbor::tools {

std::string DoctorReport::nextStep() const
{
    if (clientConnected) {
        return "Use Copy Original Image Reference for full-quality images. Permission changes take effect on "
               "the "
               "next tool call.";
    }
    return "Reload the Quillarbor MCP server in your client if its tools are missing. A local health check "
           "cannot "
           "determine the client's hook trust or restart state.";
}

bool DoctorReport::isCustom() const
{
    return agent.starts_with("custom-");
}

bool DoctorReport::verdict() const
{
    if (isCustom()) {
        return mcpProtocolHealthy;
    }
    return originLinkAvailable() && promptHookInstalled && promptHookHealthy;
}

base::Json DoctorReport::toJson() const
{
    base::Json report = base::Json::object();
    report["agent"] = agent;
    report["integration_mode"] = "mcp-original-references";
    report["mcp_registered"] = mcpRegistered;
    report["mcp_protocol_healthy"] = mcpProtocolHealthy;
    report["prompt_hook_installed"] = promptHookInstalled;
    report["prompt_hook_healthy"] = promptHookHealthy;
    report["origin_link_available"] = originLinkAvailable();
    report["agent_rule_installed"] = agentRuleInstalled;
    report["permission"] = permission;
    report["current_prompt_access"] = currentPromptAccess;
    report["workspace_access"] = workspaceAccess;
    report["history_access"] = historyAccess;
    report["app_running"] = appRunning;
    report["client_connected"] = clientConnected;
    report["client_reload_recommended"] = clientReloadRecommended();
    report["original_reference_available"] = originalReferenceAvailable();
    report["hook_observed"] = hookObserved;
    report["hook_last_outcome"] = hookObserved ? hookLastOutcome : std::string("not-observed");
    report["modified_files"] = modifiedFiles;
    // Whether the client must restart cannot be known from here unless it is connected.
    report["restart_required"] = clientConnected ? base::Json(false) : base::Json(nullptr);
    report["hook_trust_review_required"] = nullptr;
    report["next_step"] = nextStep();
    return report;
}

std::vector<std::string> DoctorReport::textLines() const
{
    // Each line says "unavailable" only for a part the verdict needs, so a person reading
    // them and a script reading the exit status come to the same conclusion.
    if (isCustom()) {
        // A custom connection has no hook, and its client loads the exported configuration
        // whenever the person sets it up.
        const std::string_view mcp = mcpRegistered ? localizable("MCP: registered")
            : mcpProtocolHealthy                   ? localizable("MCP: exported, not yet loaded by a client")
                                                   : localizable("MCP: unavailable");
        const std::string_view originLink = mcpProtocolHealthy ? localizable("Origin Link: available")
                                                               : localizable("Origin Link: unavailable");
        return { localized(mcp), localized("Prompt hook: not used"), localized(originLink) };
    }
    const std::string_view mcp
        = mcpRegistered ? localizable("MCP: registered") : localizable("MCP: unavailable");
    const std::string_view hook = promptHookInstalled && promptHookHealthy
        ? localizable("Prompt hook: installed")
        : localizable("Prompt hook: unavailable");
    const std::string_view originLink = originLinkAvailable() ? localizable("Origin Link: available")
                                                              : localizable("Origin Link: unavailable");
    return { localized(mcp), localized(hook), localized(originLink) };
}

} // namespace quillarbor::tools
