#include "tools/mcp/JsonMembers.h"

#include <limits>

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
    return value != nullptr ? exactInteger(*value) : std::nullopt;
}

std::optional<std::int64_t> JsonMembers::exactInteger(const Json& value)
{
    if (value.is_number_unsigned()) {
        std::uint64_t number = value.get<std::uint64_t>();
        if (number > static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max())) {
            return std::nullopt;
        }
        return static_cast<std::int64_t>(number);
    }
    if (value.is_number_integer()) {
        return value.get<std::int64_t>();
    }
    if (value.is_number_float()) {
        double number = value.get<double>();
        // 2^63 itself is out of range; every double below it converts exactly.
        if (number >= -9223372036854775808.0 && number < 9223372036854775808.0
            && static_cast<double>(static_cast<std::int64_t>(number)) == number) {
            return static_cast<std::int64_t>(number);
        }
    }
    return std::nullopt;
}

} // namespace quillarbor::tools
