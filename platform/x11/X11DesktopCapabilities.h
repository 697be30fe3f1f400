#pragma once

#include "platform/DesktopCapabilities.h"
#include "platform/x11/XcbConnection.h"

#include <functional>
#include <map>
#include <string>

namespace quillarbor::platform {

// Extensions through QueryExtension on a private connection (cached), the session type from
// the session's environment, the compositor from the owner of _NET_WM_CM_S<screen>, bus names
// from the session bus.
class X11DesktopCapabilities final : public DesktopCapabilities {
public:
    using Environment = std::function<const char*(const char*)>;
    explicit X11DesktopCapabilities(
        Environment environment = [](const char* name) { return std::getenv(name); });

    bool hasExtension(X11Extension extension) const override;
    DisplaySessionType sessionType() const override;
    bool hasCompositor() const override;
    bool hasBusName(std::string_view name) const override;

private:
    XcbConnection connection_;
    Environment environment_;
    mutable std::map<X11Extension, bool> extensions_;
};

} // namespace quillarbor::platform
