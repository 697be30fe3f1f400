#include "tools/ctl/HookEntries.h"

#include "tools/core/HelperIO.h"

namespace quillarbor::tools {

namespace fs = std::filesystem;

namespace {

bool runs(const ConfigJson& element, std::string_view fragment)
{
    // An empty fragment would claim every entry of every other tool.
    if (fragment.empty() || !element.is_object()) {
        return false;
    }
    auto command = element.find("command");
    return command != element.end() && command->is_string()
        && command->get_ref<const std::string&>().find(fragment) != std::string::npos;
}

bool isArrayOfObjects(const ConfigJson& value)
{
    if (!value.is_array()) {
        return false;
    }
    for (const ConfigJson& element : value) {
        if (!element.is_object()) {
            return false;
        }
    }
    return true;
}

// The event's array when "hooks" is an object holding one of objects; nothing otherwise.
const ConfigJson* eventEntries(const ConfigJson& object, std::string_view event)
{
    auto hooks = object.find("hooks");
    if (hooks == object.end() || !hooks->is_object()) {
        return nullptr;
    }
    auto entries = hooks->find(std::string(event));
    if (entries == hooks->end() || !isArrayOfObjects(*entries)) {
        return nullptr;
    }
    return &*entries;
}

// The "hooks" object and the event's array to merge into, replacing values of other shapes.
std::pair<ConfigJson, ConfigJson> mergeTargets(const ConfigJson& object, std::string_view event)
{
    ConfigJson hooks = ConfigJson::object();
    if (auto found = object.find("hooks"); found != object.end() && found->is_object()) {
        hooks = *found;
    }
    ConfigJson entries = ConfigJson::array();
    if (auto found = hooks.find(std::string(event)); found != hooks.end() && isArrayOfObjects(*found)) {
        entries = *found;
    }
    return { std::move(hooks), std::move(entries) };
}

} // namespace

std::string HookEntries::hookCommand(std::string_view agent, std::string_view hookPath,
    std::string_view clientID, const fs::path& credentialURL)
{
    return HelperIO::shellQuoted(hookPath) + " --agent " + std::string(agent) + " --client-id "
        + HelperIO::shellQuoted(clientID) + " --credential-file "
        + HelperIO::shellQuoted(credentialURL.string());
}

ConfigJson HookEntries::removingManagedHandlers(const ConfigJson& entries, std::string_view commandFragment)
{
    ConfigJson kept = ConfigJson::array();
    for (const ConfigJson& element : entries) {
        if (runs(element, commandFragment)) {
            continue;
        }
        auto handlers = element.is_object() ? element.find("hooks") : element.end();
        if (!element.is_object() || handlers == element.end() || !isArrayOfObjects(*handlers)) {
            kept.push_back(element);
            continue;
        }
        ConfigJson remaining = ConfigJson::array();
        for (const ConfigJson& handler : *handlers) {
            if (!runs(handler, commandFragment)) {
                remaining.push_back(handler);
            }
        }
        if (remaining.empty()) {
            continue;
        }
        ConfigJson group = element;
        group["hooks"] = std::move(remaining);
        kept.push_back(std::move(group));
    }
    return kept;
}

HelperResult<void> HookEntries::mergeNestedHook(
    const fs::path& file, std::string_view event, std::string_view command)
{
    auto object = JsonConfigurationFile::load(file);
    if (!object) {
        return std::unexpected(object.error());
    }
    auto [hooks, entries] = mergeTargets(*object, event);
    entries = removingManagedHandlers(entries, mergeFragment);
    ConfigJson handler = ConfigJson::object();
    handler["type"] = "command";
    handler["command"] = command;
    handler["timeout"] = 2;
    ConfigJson group = ConfigJson::object();
    group["hooks"] = ConfigJson::array({ std::move(handler) });
    entries.push_back(std::move(group));
    hooks[std::string(event)] = std::move(entries);
    (*object)["hooks"] = std::move(hooks);
    return JsonConfigurationFile::write(*object, file);
}

HelperResult<void> HookEntries::mergeCursorHook(const fs::path& file, std::string_view command)
{
    auto object = JsonConfigurationFile::load(file);
    if (!object) {
        return std::unexpected(object.error());
    }
    (*object)["version"] = 1;
    auto [hooks, entries] = mergeTargets(*object, cursorEvent);
    ConfigJson kept = ConfigJson::array();
    for (const ConfigJson& entry : entries) {
        if (!runs(entry, mergeFragment)) {
            kept.push_back(entry);
        }
    }
    ConfigJson entry = ConfigJson::object();
    entry["command"] = command;
    entry["timeout"] = 2;
    kept.push_back(std::move(entry));
    hooks[std::string(cursorEvent)] = std::move(kept);
    (*object)["hooks"] = std::move(hooks);
    return JsonConfigurationFile::write(*object, file);
}

HelperResult<void> HookEntries::removeHook(
    const fs::path& file, std::string_view event, std::string_view commandFragment)
{
    auto object = JsonConfigurationFile::load(file);
    if (!object) {
        return std::unexpected(object.error());
    }
    const ConfigJson* entries = eventEntries(*object, event);
    if (entries == nullptr) {
        return {};
    }
    ConfigJson remaining = removingManagedHandlers(*entries, commandFragment);
    if (remaining == *entries) {
        // Nothing of ours: the file stays byte for byte as the person left it.
        return {};
    }
    // What the merge added goes with our entries: an event, and the "hooks" object, that
    // only our removal left empty. One that was empty before is left alone above.
    ConfigJson& hooks = (*object)["hooks"];
    if (remaining.empty()) {
        hooks.erase(std::string(event));
        if (hooks.empty()) {
            object->erase("hooks");
        }
    } else {
        hooks[std::string(event)] = std::move(remaining);
    }
    return JsonConfigurationFile::write(*object, file);
}

bool HookEntries::hookIsInstalled(
    const fs::path& file, std::string_view event, std::string_view commandFragment)
{
    auto object = JsonConfigurationFile::load(file);
    if (!object) {
        return false;
    }
    const ConfigJson* entries = eventEntries(*object, event);
    if (entries == nullptr) {
        return false;
    }
    for (const ConfigJson& element : *entries) {
        if (runs(element, commandFragment)) {
            return true;
        }
        if (auto handlers = element.find("hooks"); handlers != element.end() && isArrayOfObjects(*handlers)) {
            for (const ConfigJson& handler : *handlers) {
                if (runs(handler, commandFragment)) {
                    return true;
                }
            }
        }
    }
    return false;
}

} // namespace quillarbor::tools
