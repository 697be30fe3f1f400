#include "platform/x11/X11GraphicsDriver.h"

#include "base/Log.h"

#include <dlfcn.h>
#include <link.h>

#include <mutex>
#include <set>
#include <string>

namespace quillarbor::platform {
namespace {

std::set<std::string> loadedObjects()
{
    std::set<std::string> names;
    ::dl_iterate_phdr(
        [](dl_phdr_info* info, std::size_t, void* data) {
            if (info->dlpi_name != nullptr && *info->dlpi_name != '\0') {
                static_cast<std::set<std::string>*>(data)->insert(info->dlpi_name);
            }
            return 0;
        },
        &names);
    return names;
}

// Xlib and GLX as their libraries export them, looked up rather than linked: a program
// on a machine without OpenGL still starts, and one that never previews a document never
// maps them.
struct XDisplay;
using OpenDisplay = XDisplay* (*)(const char*);
using CloseDisplay = int (*)(XDisplay*);
using DefaultScreen = int (*)(XDisplay*);
using Free = int (*)(void*);
using ChooseFrameBufferConfig = void** (*)(XDisplay*, int, const int*, int*);

void load()
{
    void* xlib = ::dlopen("libX11.so.6", RTLD_LAZY | RTLD_LOCAL);
    void* glx = ::dlopen("libGL.so.1", RTLD_LAZY | RTLD_LOCAL);
    if (xlib == nullptr || glx == nullptr) {
        base::log::debug(base::LogCategory::Lifecycle, "no OpenGL library to load ahead");
        return;
    }
    auto openDisplay = reinterpret_cast<OpenDisplay>(::dlsym(xlib, "XOpenDisplay"));
    auto closeDisplay = reinterpret_cast<CloseDisplay>(::dlsym(xlib, "XCloseDisplay"));
    auto defaultScreen = reinterpret_cast<DefaultScreen>(::dlsym(xlib, "XDefaultScreen"));
    auto release = reinterpret_cast<Free>(::dlsym(xlib, "XFree"));
    auto chooseConfig = reinterpret_cast<ChooseFrameBufferConfig>(::dlsym(glx, "glXChooseFBConfig"));
    if (openDisplay == nullptr || closeDisplay == nullptr || defaultScreen == nullptr || release == nullptr
        || chooseConfig == nullptr) {
        return;
    }
    XDisplay* display = openDisplay(nullptr);
    if (display == nullptr) {
        return;
    }
    const std::set<std::string> before = loadedObjects();
    const int anyConfig[] = { 0 };
    int count = 0;
    if (void** configs = chooseConfig(display, defaultScreen(display), anyConfig, &count)) {
        release(static_cast<void*>(configs));
    }
    // Closing the connection unloads the driver it loaded, unless something else holds it:
    // each object it brought is held for the program's life, as the program's own contexts will
    // hold it once they are made.
    int held = 0;
    for (const std::string& name : loadedObjects()) {
        if (!before.contains(name) && ::dlopen(name.c_str(), RTLD_LAZY | RTLD_NOLOAD) != nullptr) {
            ++held;
        }
    }
    closeDisplay(display);
    base::log::debug(base::LogCategory::Lifecycle,
        "OpenGL driver loaded ahead: {} libraries, {} configurations", held, count);
}

} // namespace

void loadGraphicsDriver()
{
    static std::once_flag once;
    std::call_once(once, load);
}

} // namespace quillarbor::platform
