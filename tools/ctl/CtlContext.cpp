#include "tools/ctl/CtlContext.h"

#include "tools/core/DistributedNotifications.h"

#include <system_error>

namespace quillarbor::tools {

CtlContext CtlContext::forProcess()
{
    CtlContext context;
    std::error_code error;
    context.programPath = std::filesystem::read_symlink("/proc/self/exe", error);
    context.notify = [environment = context.environment](std::string_view name, std::string_view object) {
        DistributedNotifications::post(name, object, environment);
    };
    return context;
}

void CtlContext::post(std::string_view name, std::string_view object) const
{
    if (notify) {
        notify(name, object);
    }
}

} // namespace quillarbor::tools
