#include "platform/DesktopCapabilities.h"

namespace quillarbor::platform {

std::string_view extensionName(X11Extension extension)
{
    switch (extension) {
    case X11Extension::xtest:
        return "XTEST";
    case X11Extension::xfixes:
        return "XFIXES";
    case X11Extension::composite:
        return "Composite";
    case X11Extension::randr:
        return "RANDR";
    case X11Extension::shm:
        return "MIT-SHM";
    }
    return {};
}

} // namespace quillarbor::platform
