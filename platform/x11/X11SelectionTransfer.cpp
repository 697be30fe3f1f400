#include "platform/x11/X11SelectionTransfer.h"

#include "platform/x11/X11SelectionReader.h"
#include "platform/x11/XcbConnection.h"

namespace quillarbor::platform {

namespace {

constexpr std::chrono::milliseconds answerLimit { 10'000 };

} // namespace

struct X11SelectionTransfer::Connection {
    XcbConnection connection;
    xcb_window_t window = XCB_NONE;
    std::unique_ptr<X11SelectionReader> reader;

    explicit Connection(const std::string& selection)
    {
        if (!connection.isOpen()) {
            return;
        }
        xcb_connection_t* c = connection.get();
        // Never mapped: the owner writes the transfer into its property.
        window = xcb_generate_id(c);
        const std::uint32_t events = XCB_EVENT_MASK_PROPERTY_CHANGE;
        xcb_create_window(c, XCB_COPY_FROM_PARENT, window, connection.root(), 0, 0, 1, 1, 0,
            XCB_WINDOW_CLASS_INPUT_ONLY, XCB_COPY_FROM_PARENT, XCB_CW_EVENT_MASK, &events);
        connection.sync();
        // Only this thread and the capture behind it wait for a slow owner, not the user: a
        // busy machine may keep an owner from its next chunk for seconds.
        reader = std::make_unique<X11SelectionReader>(
            connection, window, connection.atom(selection), nullptr, answerLimit);
    }
};

X11SelectionTransfer::X11SelectionTransfer(std::string selection)
    : selection_(std::move(selection)), queue_("com.quillarbor.selection-transfer")
{ }

X11SelectionTransfer::~X11SelectionTransfer() = default;

std::future<std::optional<std::string>> X11SelectionTransfer::read(
    std::string target, xcb_timestamp_t ownerTime)
{
    auto promise = std::make_shared<std::promise<std::optional<std::string>>>();
    std::future<std::optional<std::string>> result = promise->get_future();
    queue_.async([this, promise, target = std::move(target), ownerTime] {
        if (!connection_) {
            connection_ = std::make_unique<Connection>(selection_);
        }
        std::optional<std::string> bytes;
        if (connection_->reader) {
            bytes = connection_->reader->read(target, ownerTime);
        }
        promise->set_value(std::move(bytes));
    });
    return result;
}

} // namespace quillarbor::platform
