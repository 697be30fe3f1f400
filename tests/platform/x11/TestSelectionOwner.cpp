#include "tests/platform/x11/TestSelectionOwner.h"

#include <poll.h>

#include <cstdlib>

namespace quillarbor::platform::x11test {

TestSelectionOwner::TestSelectionOwner(std::vector<std::pair<std::string, std::string>> targets)
{
    xcb_connection_t* c = connection_.get();
    clipboard_ = connection_.atom("CLIPBOARD");
    targetsAtom_ = connection_.atom("TARGETS");
    for (auto& [name, bytes] : targets) {
        targets_.emplace_back(connection_.atom(name), std::move(bytes));
    }
    window_ = xcb_generate_id(c);
    xcb_create_window(c, XCB_COPY_FROM_PARENT, window_, connection_.root(), 0, 0, 1, 1, 0,
        XCB_WINDOW_CLASS_INPUT_ONLY, XCB_COPY_FROM_PARENT, 0, nullptr);
    xcb_set_selection_owner(c, window_, clipboard_, XCB_CURRENT_TIME);
    xcb_get_selection_owner_reply_t* owner
        = xcb_get_selection_owner_reply(c, xcb_get_selection_owner(c, clipboard_), nullptr);
    owns_ = owner && owner->owner == window_;
    std::free(owner);
    thread_ = std::thread([this] { serve(); });
}

TestSelectionOwner::~TestSelectionOwner()
{
    quit();
}

void TestSelectionOwner::quit()
{
    if (!thread_.joinable()) {
        return;
    }
    stop_ = true;
    thread_.join();
    xcb_destroy_window(connection_.get(), window_);
    connection_.sync();
}

void TestSelectionOwner::serve()
{
    xcb_connection_t* c = connection_.get();
    while (!stop_) {
        xcb_generic_event_t* event = xcb_poll_for_event(c);
        if (!event) {
            pollfd wait { xcb_get_file_descriptor(c), POLLIN, 0 };
            poll(&wait, 1, 10);
            continue;
        }
        if ((event->response_type & 0x7f) == XCB_SELECTION_REQUEST) {
            auto* request = reinterpret_cast<xcb_selection_request_event_t*>(event);
            xcb_atom_t property = request->property == XCB_NONE ? request->target : request->property;
            bool answered = false;
            if (request->target == targetsAtom_) {
                std::vector<xcb_atom_t> atoms { targetsAtom_ };
                for (const auto& target : targets_) {
                    atoms.push_back(target.first);
                }
                xcb_change_property(c, XCB_PROP_MODE_REPLACE, request->requestor, property, XCB_ATOM_ATOM, 32,
                    static_cast<std::uint32_t>(atoms.size()), atoms.data());
                answered = true;
            } else {
                for (const auto& [atom, bytes] : targets_) {
                    if (atom == request->target) {
                        xcb_change_property(c, XCB_PROP_MODE_REPLACE, request->requestor, property, atom, 8,
                            static_cast<std::uint32_t>(bytes.size()), bytes.data());
                        answered = true;
                    }
                }
            }
            xcb_selection_notify_event_t notify {};
            notify.response_type = XCB_SELECTION_NOTIFY;
            notify.time = request->time;
            notify.requestor = request->requestor;
            notify.selection = request->selection;
            notify.target = request->target;
            notify.property = answered ? property : XCB_NONE;
            xcb_send_event(
                c, 0, request->requestor, XCB_EVENT_MASK_NO_EVENT, reinterpret_cast<const char*>(&notify));
            xcb_flush(c);
        }
        std::free(event);
    }
}

} // namespace quillarbor::platform::x11test
