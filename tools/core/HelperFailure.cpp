#include "tools/core/HelperFailure.h"

#include "tools/core/HelperTexts.h"

namespace quillarbor::tools {

std::string HelperFailure::description() const
{
    switch (kind) {
    case Case::invalidArguments:
        return localizedFormat("Invalid arguments: %@", { payload });
    case Case::invalidRequest:
        return localizedFormat("Invalid pairing request: %@", { payload });
    case Case::configuration:
        return localizedFormat("Agent configuration failed: %@", { payload });
    case Case::unavailable:
        return payload;
    case Case::denied:
        return localized("The Quillarbor pairing request was denied.");
    case Case::timedOut:
        return localized("The Quillarbor pairing request timed out.");
    }
    return payload;
}

std::string HelperError::description() const
{
    struct Describe {
        std::string operator()(const HelperFailure& failure) const { return failure.description(); }
        std::string operator()(const base::Error& error) const { return error.message; }
        std::string operator()(const base::JsonError& error) const { return error.message; }
    };
    return std::visit(Describe {}, cause);
}

} // namespace quillarbor::tools
