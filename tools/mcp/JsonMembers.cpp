#include "tools/mcp/JsonMembers.h"

namespace quillarbor::tools {

using base::Json;

const Json* JsonMembers::find(const Json& object, const char* key)
{
    if (!object.is_object()) {
        return nullptr;
    }
    auto found = object.find(key);
    return found == object.end() ? nullptr : &*found;
}

const std::string* JsonMembers::text(const Json& object, const char* key)
{
    const Json* value = find(object, key);
    return value != nullptr && value->is_string() ? value->get_ptr<const std::string*>() : nullptr;
}

bool JsonMembers::isTrue(const Json& object, const char* key)
{
    const Json* value = find(object, key);
    return value != nullptr && value->is_boolean() && value->get<bool>();
}

std::optional<std::int64_t> JsonMembers::integer(const Json& object, const char* key)
{
    const Json* value = find(object, key);
    return value != nullptr ? base::exactInteger(*value) : std::nullopt;
}

} // namespace quillarbor::tools
