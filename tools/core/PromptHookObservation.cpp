#include "tools/core/PromptHookObservation.h"

#include "tools/core/HelperIO.h"
#include "tools/core/HelperPaths.h"

#include <chrono>

namespace quillarbor::tools {

std::filesystem::path PromptHookObservation::url(const HelperPaths& paths, std::string_view agent)
{
    return paths.agents / (std::string(agent) + "-hook-state.json");
}

void PromptHookObservation::record(const HelperPaths& paths, std::string_view clientID,
    std::string_view agent, std::int64_t attachmentCount, std::int64_t referenceCount,
    std::string_view outcome)
{
    PromptHookObservation observation { std::string(clientID), std::chrono::system_clock::now(),
        attachmentCount, referenceCount, std::string(outcome) };
    (void)observation.write(url(paths, agent));
}

void PromptHookObservation::record(std::string_view clientID, std::string_view agent,
    std::int64_t attachmentCount, std::int64_t referenceCount, std::string_view outcome)
{
    record(HelperPaths(), clientID, agent, attachmentCount, referenceCount, outcome);
}

base::Json PromptHookObservation::toJson() const
{
    return base::JsonWriter(base::JsonCoding::helperRecords())
        .text("clientID", clientID)
        .date("observedAt", observedAt)
        .integer("attachmentCount", attachmentCount)
        .integer("referenceCount", referenceCount)
        .text("outcome", outcome)
        .take();
}

PromptHookObservation PromptHookObservation::decode(const base::JsonReader& json)
{
    PromptHookObservation observation;
    observation.clientID = json.text("clientID");
    observation.observedAt = json.date("observedAt");
    observation.attachmentCount = json.integer("attachmentCount");
    observation.referenceCount = json.integer("referenceCount");
    observation.outcome = json.text("outcome");
    return observation;
}

HelperResult<PromptHookObservation> PromptHookObservation::read(const std::filesystem::path& file)
{
    return HelperIO::readJSON(file, decode);
}

HelperResult<void> PromptHookObservation::write(const std::filesystem::path& file) const
{
    // A trace of the last run, rewritten by the next one: waiting for the disk would cost
    // every prompt more than the rest of the hook's run, and a crash just after it at worst
    // leaves no observation, which the doctor reports as such.
    return HelperIO::writeJSON(toJson(), file, 0600, base::Durability::unflushed);
}

} // namespace quillarbor::tools
