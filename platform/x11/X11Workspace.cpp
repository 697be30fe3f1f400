#include "platform/x11/X11Workspace.h"

#include "base/Text.h"

#include <QAbstractEventDispatcher>
#include <QCoreApplication>
#include <QSocketNotifier>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <fstream>
#include <map>
#include <mutex>

#include <sys/types.h>

namespace quillarbor::platform {

namespace {

std::string environment(const char* name)
{
    const char* value = std::getenv(name);
    return value ? std::string(value) : std::string();
}

// The untranslated value of a key of the [Desktop Entry] group; nothing when the file has
// none or it is empty.
std::optional<std::string> desktopEntryValue(const std::filesystem::path& file, std::string_view key)
{
    std::ifstream stream(file);
    std::string line;
    bool inEntry = false;
    while (std::getline(stream, line)) {
        std::string_view text = base::trimWhitespaceAndNewlines(line);
        if (text.starts_with('[')) {
            inEntry = text == "[Desktop Entry]";
            continue;
        }
        if (!inEntry || !text.starts_with(key)) {
            continue;
        }
        std::string_view rest = base::trimWhitespaceAndNewlines(text.substr(key.size()));
        if (rest.starts_with('=')) {
            std::string_view name = base::trimWhitespaceAndNewlines(rest.substr(1));
            if (!name.empty()) {
                return std::string(name);
            }
        }
    }
    return std::nullopt;
}

// The desktop-file id whose entry names this window class as its StartupWMClass (how
// applications whose WM_CLASS differs from their file name are matched). The table is read
// again only when an applications folder changed.
std::optional<std::string> desktopIdOfWindowClass(
    const std::vector<std::filesystem::path>& folders, const std::vector<std::string>& classes)
{
    static std::mutex mutex;
    static std::vector<std::filesystem::file_time_type> stamps;
    static std::map<std::string, std::string, std::less<>> table;
    const std::lock_guard lock(mutex);
    std::vector<std::filesystem::file_time_type> now;
    for (const std::filesystem::path& folder : folders) {
        std::error_code error;
        now.push_back(std::filesystem::last_write_time(folder, error));
    }
    if (now != stamps) {
        stamps = now;
        table.clear();
        for (auto folder = folders.rbegin(); folder != folders.rend(); ++folder) {
            std::error_code error;
            for (const auto& entry : std::filesystem::directory_iterator(*folder, error)) {
                if (entry.path().extension() != ".desktop") {
                    continue;
                }
                std::ifstream stream(entry.path());
                std::string line;
                bool inEntry = false;
                for (int count = 0; count < 2'000 && std::getline(stream, line); ++count) {
                    std::string_view text = base::trimWhitespaceAndNewlines(line);
                    if (text.starts_with('[')) {
                        inEntry = text == "[Desktop Entry]";
                    } else if (inEntry && text.starts_with("StartupWMClass")) {
                        std::string_view rest = base::trimWhitespaceAndNewlines(text.substr(14));
                        if (rest.starts_with('=')) {
                            // Earlier folders win: they are read last.
                            table[std::string(base::trimWhitespaceAndNewlines(rest.substr(1)))]
                                = entry.path().stem().string();
                        }
                        break;
                    }
                }
            }
        }
    }
    for (const std::string& name : classes) {
        if (auto found = table.find(name); found != table.end()) {
            return found->second;
        }
    }
    return std::nullopt;
}

bool isValidDesktopId(std::string_view identifier)
{
    return !identifier.empty() && identifier.find('/') == std::string_view::npos && identifier != "."
        && identifier != "..";
}

} // namespace

X11Workspace::X11Workspace()
{
    if (!connection_.isOpen() || !QCoreApplication::instance()) {
        return;
    }
    xcb_connection_t* x = connection_.get();
    activeWindowAtom_ = connection_.atom("_NET_ACTIVE_WINDOW");
    // Another client's event mask on the root window is its own; this adds ours beside it.
    const std::uint32_t mask = XCB_EVENT_MASK_PROPERTY_CHANGE;
    xcb_change_window_attributes(x, connection_.root(), XCB_CW_EVENT_MASK, &mask);
    connection_.sync();
    lastActive_ = frontmostApplication();

    auto* notifier = new QSocketNotifier(xcb_get_file_descriptor(x), QSocketNotifier::Read);
    eventSource_.reset(notifier);
    QObject::connect(notifier, &QSocketNotifier::activated, notifier, [this] { handleEvents(true); });
    // Replies to our own requests can bring events into the connection's queue without the
    // socket becoming readable again: look at the queue whenever the loop goes idle.
    if (QAbstractEventDispatcher* dispatcher = QAbstractEventDispatcher::instance()) {
        QObject::connect(
            dispatcher, &QAbstractEventDispatcher::aboutToBlock, notifier, [this] { handleEvents(false); });
    }
}

X11Workspace::~X11Workspace() = default;

void X11Workspace::handleEvents(bool readSocket)
{
    xcb_connection_t* x = connection_.get();
    bool activeWindowChanged = false;
    for (;;) {
        xcb_generic_event_t* event = readSocket ? xcb_poll_for_event(x) : xcb_poll_for_queued_event(x);
        if (!event) {
            break;
        }
        if ((event->response_type & 0x7f) == XCB_PROPERTY_NOTIFY) {
            auto* notify = reinterpret_cast<xcb_property_notify_event_t*>(event);
            activeWindowChanged = activeWindowChanged
                || (notify->window == connection_.root() && notify->atom == activeWindowAtom_);
        }
        std::free(event);
    }
    if (!activeWindowChanged) {
        return;
    }
    std::optional<RunningApplication> active = frontmostApplication();
    if (active == lastActive_) {
        return;
    }
    lastActive_ = active;
    if (active) {
        reportActivation(*active);
    }
}

std::vector<std::filesystem::path> X11Workspace::applicationFolders()
{
    std::vector<std::filesystem::path> folders;
    std::string dataHome = environment("XDG_DATA_HOME");
    if (dataHome.empty() && !environment("HOME").empty()) {
        dataHome = environment("HOME") + "/.local/share";
    }
    if (!dataHome.empty()) {
        folders.push_back(std::filesystem::path(dataHome) / "applications");
    }
    std::string dataDirs = environment("XDG_DATA_DIRS");
    if (dataDirs.empty()) {
        dataDirs = "/usr/local/share:/usr/share";
    }
    std::string_view rest = dataDirs;
    while (!rest.empty()) {
        std::size_t colon = rest.find(':');
        std::string_view folder = rest.substr(0, colon);
        if (!folder.empty()) {
            folders.push_back(std::filesystem::path(folder) / "applications");
        }
        rest = colon == std::string_view::npos ? std::string_view() : rest.substr(colon + 1);
    }
    return folders;
}

std::optional<std::filesystem::path> X11Workspace::desktopFile(std::string_view identifier) const
{
    if (!isValidDesktopId(identifier)) {
        return std::nullopt;
    }
    std::string fileName = std::string(identifier) + ".desktop";
    for (const std::filesystem::path& folder : applicationFolders()) {
        std::error_code error;
        std::filesystem::path candidate = folder / fileName;
        if (std::filesystem::is_regular_file(candidate, error)) {
            return candidate;
        }
    }
    return std::nullopt;
}

std::optional<RunningApplication> X11Workspace::frontmostApplication() const
{
    const XcbConnection& x = connection_;
    std::optional<std::uint32_t> active = x.cardinal(x.root(), x.atom("_NET_ACTIVE_WINDOW"), XCB_ATOM_WINDOW);
    if (!active || *active == XCB_NONE) {
        return std::nullopt;
    }
    // A window that names no process (a Tk or plain Xlib client) is still named by its class.
    std::optional<std::uint32_t> pid = x.cardinal(*active, x.atom("_NET_WM_PID"), XCB_ATOM_CARDINAL);
    RunningApplication application;
    application.processIdentifier = pid ? static_cast<std::int32_t>(*pid) : 0;

    // WM_CLASS holds the instance and the class, each ending in a NUL.
    std::optional<std::string> windowClass = x.property(*active, XCB_ATOM_WM_CLASS, XCB_ATOM_STRING);
    std::vector<std::string> names;
    if (windowClass) {
        std::string_view rest = *windowClass;
        while (!rest.empty()) {
            std::size_t end = rest.find('\0');
            std::string_view name = rest.substr(0, end);
            if (!name.empty()) {
                names.emplace_back(name);
            }
            rest = end == std::string_view::npos ? std::string_view() : rest.substr(end + 1);
        }
    }
    for (const std::string& name : names) {
        for (const std::string& candidate : { name, base::asciiLowercase(name) }) {
            if (desktopFile(candidate)) {
                application.identifier = candidate;
                application.name = applicationName(candidate);
                return application;
            }
        }
    }
    if (std::optional<std::string> identifier = desktopIdOfWindowClass(applicationFolders(), names)) {
        application.identifier = *identifier;
        application.name = applicationName(*identifier);
        return application;
    }
    if (!names.empty()) {
        application.identifier = names.back();
        application.name = names.back();
    }
    if (application.processIdentifier == 0 && !application.identifier) {
        // Neither a process nor a class: nothing tells the application.
        return std::nullopt;
    }
    return application;
}

std::optional<std::string> X11Workspace::applicationName(std::string_view identifier) const
{
    std::optional<std::filesystem::path> file = desktopFile(identifier);
    if (!file) {
        return std::nullopt;
    }
    return desktopEntryValue(*file, "Name");
}

std::optional<std::string> X11Workspace::applicationIconName(std::string_view identifier) const
{
    std::optional<std::filesystem::path> file = desktopFile(identifier);
    if (!file) {
        return std::nullopt;
    }
    return desktopEntryValue(*file, "Icon");
}

std::optional<xcb_window_t> X11Workspace::windowOfProcess(std::int32_t processIdentifier) const
{
    const XcbConnection& x = connection_;
    if (!x.isOpen() || processIdentifier <= 0) {
        return std::nullopt;
    }
    xcb_atom_t pidAtom = x.atom("_NET_WM_PID");
    auto hasPid = [&](xcb_window_t window) {
        std::optional<std::uint32_t> pid = x.cardinal(window, pidAtom, XCB_ATOM_CARDINAL);
        return pid && *pid == static_cast<std::uint32_t>(processIdentifier);
    };
    std::vector<std::uint32_t> clients = x.cardinals(x.root(), x.atom("_NET_CLIENT_LIST"), XCB_ATOM_WINDOW);
    if (clients.empty()) {
        // No window manager keeps a client list: the top-level windows are the root's children.
        xcb_query_tree_reply_t* tree
            = xcb_query_tree_reply(x.get(), xcb_query_tree(x.get(), x.root()), nullptr);
        if (tree) {
            xcb_window_t* children = xcb_query_tree_children(tree);
            clients.assign(children, children + xcb_query_tree_children_length(tree));
            std::free(tree);
        }
    }
    for (std::uint32_t window : clients) {
        if (hasPid(window)) {
            return window;
        }
    }
    return std::nullopt;
}

bool X11Workspace::activate(const RunningApplication& application)
{
    std::optional<xcb_window_t> window = windowOfProcess(application.processIdentifier);
    return window && activateTopLevel(*window);
}

bool X11Workspace::activateWindow(Window window)
{
    return window != XCB_NONE && isWindowShown(window) && activateTopLevel(window);
}

bool X11Workspace::yieldActivationTo(Window window, std::uint32_t serverTime)
{
    return window != XCB_NONE && isWindowShown(window) && activateTopLevel(window, serverTime);
}

bool X11Workspace::activateTopLevel(xcb_window_t window, xcb_timestamp_t time)
{
    const XcbConnection& x = connection_;
    if (!x.isOpen()) {
        return false;
    }
    xcb_atom_t activeAtom = x.atom("_NET_ACTIVE_WINDOW");
    std::vector<std::uint32_t> supported = x.cardinals(x.root(), x.atom("_NET_SUPPORTED"), XCB_ATOM_ATOM);
    if (std::ranges::find(supported, activeAtom) != supported.end()) {
        xcb_client_message_event_t message {};
        message.response_type = XCB_CLIENT_MESSAGE;
        message.format = 32;
        message.window = window;
        message.type = activeAtom;
        message.data.data32[0] = 2; // a request on the user's behalf (a pager's source indication)
        message.data.data32[1] = time;
        xcb_send_event(x.get(), 0, x.root(),
            XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY,
            reinterpret_cast<const char*>(&message));
    } else {
        const std::uint32_t above = XCB_STACK_MODE_ABOVE;
        xcb_configure_window(x.get(), window, XCB_CONFIG_WINDOW_STACK_MODE, &above);
        xcb_set_input_focus(x.get(), XCB_INPUT_FOCUS_PARENT, window, time);
    }
    x.sync();
    return true;
}

Workspace::Window X11Workspace::activeWindow() const
{
    const XcbConnection& x = connection_;
    if (!x.isOpen()) {
        return XCB_NONE;
    }
    std::optional<std::uint32_t> active = x.cardinal(x.root(), x.atom("_NET_ACTIVE_WINDOW"), XCB_ATOM_WINDOW);
    if (active && *active != XCB_NONE) {
        return *active;
    }
    // No window manager names one: the top-level window that holds the keyboard focus.
    xcb_get_input_focus_reply_t* focus
        = xcb_get_input_focus_reply(x.get(), xcb_get_input_focus(x.get()), nullptr);
    if (!focus) {
        return XCB_NONE;
    }
    xcb_window_t window = focus->focus;
    std::free(focus);
    for (int depth = 0;
         depth < 32 && window != XCB_NONE && window != XCB_INPUT_FOCUS_POINTER_ROOT && window != x.root();
         ++depth) {
        xcb_query_tree_reply_t* tree
            = xcb_query_tree_reply(x.get(), xcb_query_tree(x.get(), window), nullptr);
        if (!tree) {
            return XCB_NONE;
        }
        const xcb_window_t parent = tree->parent;
        std::free(tree);
        if (parent == x.root()) {
            return window;
        }
        window = parent;
    }
    return XCB_NONE;
}

bool X11Workspace::isWindowShown(Window window) const
{
    const XcbConnection& x = connection_;
    if (!x.isOpen() || window == XCB_NONE) {
        return false;
    }
    xcb_get_window_attributes_reply_t* attributes
        = xcb_get_window_attributes_reply(x.get(), xcb_get_window_attributes(x.get(), window), nullptr);
    const bool shown = attributes && attributes->map_state == XCB_MAP_STATE_VIEWABLE;
    std::free(attributes);
    return shown;
}

bool X11Workspace::isRunning(std::int32_t processIdentifier) const
{
    if (processIdentifier <= 0) {
        return false;
    }
    // EPERM: the process exists but belongs to another user.
    if (::kill(static_cast<pid_t>(processIdentifier), 0) != 0 && errno != EPERM) {
        return false;
    }
    // The state follows the command name, which is in parentheses and may hold spaces.
    std::ifstream stat("/proc/" + std::to_string(processIdentifier) + "/stat");
    std::string line;
    if (!std::getline(stat, line)) {
        return true;
    }
    std::size_t close = line.rfind(')');
    if (close == std::string::npos || close + 2 >= line.size()) {
        return true;
    }
    char state = line[close + 2];
    return state != 'Z' && state != 'X';
}

} // namespace quillarbor::platform
