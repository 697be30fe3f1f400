#include "platform/x11/X11SelectionReader.h"

#include <poll.h>
#include <sys/mman.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <string_view>
#include <vector>

namespace quillarbor::platform {

namespace {

// Large enough for any single property an owner writes; the server sends what there is.
constexpr std::uint32_t wholeProperty = 0x1fffffff;
// The chunks of an incremental transfer, gathered in blocks mapped for them alone and joined
// once at the end, each block unmapped as soon as it is copied. A transfer of hundreds of
// megabytes then peaks at its size and one block, where a growing string peaks at up to three
// times its size (its doubled capacity, and the old buffer while it moves), and the size an
// owner states beforehand is often no help (xclip states none).
class TransferBlocks {
public:
    TransferBlocks() = default;
    TransferBlocks(const TransferBlocks&) = delete;
    TransferBlocks& operator=(const TransferBlocks&) = delete;
    ~TransferBlocks()
    {
        for (const Block& block : blocks_) {
            ::munmap(block.data, blockBytes);
        }
    }

    bool append(std::string_view bytes)
    {
        while (!bytes.empty()) {
            if (blocks_.empty() || blocks_.back().used == blockBytes) {
                void* data
                    = ::mmap(nullptr, blockBytes, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
                if (data == MAP_FAILED) {
                    return false;
                }
                blocks_.push_back({ static_cast<char*>(data), 0 });
            }
            Block& last = blocks_.back();
            const std::size_t taken = std::min(bytes.size(), blockBytes - last.used);
            std::memcpy(last.data + last.used, bytes.data(), taken);
            last.used += taken;
            size_ += taken;
            bytes.remove_prefix(taken);
        }
        return true;
    }

    std::string join()
    {
        // One allocation of the exact size, whose pages become resident only as they are filled.
        std::string joined;
        joined.reserve(size_);
        for (Block& block : blocks_) {
            joined.append(block.data, block.used);
            ::munmap(block.data, blockBytes);
        }
        blocks_.clear();
        size_ = 0;
        return joined;
    }

private:
    static constexpr std::size_t blockBytes = std::size_t(4) << 20;
    struct Block {
        char* data = nullptr;
        std::size_t used = 0;
    };
    std::vector<Block> blocks_;
    std::size_t size_ = 0;
};

} // namespace

X11SelectionReader::X11SelectionReader(const XcbConnection& connection, xcb_window_t window,
    xcb_atom_t selection, EventHandler otherEvent, std::chrono::milliseconds answerLimit)
    : connection_(connection), window_(window), selection_(selection),
      property_(connection.atom("QUILLARBOR_SELECTION")), incr_(connection.atom("INCR")),
      targetsAtom_(connection.atom("TARGETS")), otherEvent_(std::move(otherEvent)), answerLimit_(answerLimit)
{ }

xcb_generic_event_t* X11SelectionReader::waitFor(const std::function<bool(xcb_generic_event_t*)>& accepts)
{
    xcb_connection_t* c = connection_.get();
    const auto deadline = std::chrono::steady_clock::now() + answerLimit_;
    for (;;) {
        while (xcb_generic_event_t* event = xcb_poll_for_event(c)) {
            if (accepts(event)) {
                return event;
            }
            if (otherEvent_) {
                otherEvent_(event);
            }
            std::free(event);
        }
        if (xcb_connection_has_error(c)) {
            return nullptr;
        }
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
            deadline - std::chrono::steady_clock::now());
        if (left.count() <= 0) {
            return nullptr;
        }
        pollfd wait { xcb_get_file_descriptor(c), POLLIN, 0 };
        ::poll(&wait, 1, static_cast<int>(left.count()));
    }
}

std::optional<std::string> X11SelectionReader::takeProperty(xcb_atom_t* type, std::uint8_t* format)
{
    xcb_connection_t* c = connection_.get();
    xcb_get_property_reply_t* reply = xcb_get_property_reply(
        c, xcb_get_property(c, 1, window_, property_, XCB_GET_PROPERTY_TYPE_ANY, 0, wholeProperty), nullptr);
    if (!reply) {
        return std::nullopt;
    }
    const auto* bytes = static_cast<const char*>(xcb_get_property_value(reply));
    std::string value(bytes, static_cast<std::size_t>(xcb_get_property_value_length(reply)));
    *type = reply->type;
    *format = reply->format;
    std::free(reply);
    return value;
}

std::optional<std::string> X11SelectionReader::convert(
    xcb_atom_t target, xcb_timestamp_t ownerTime, xcb_atom_t* type)
{
    if (!connection_.isOpen() || window_ == XCB_NONE) {
        return std::nullopt;
    }
    xcb_connection_t* c = connection_.get();
    // A value left over from a transfer that timed out must not pass for this answer.
    xcb_delete_property(c, window_, property_);
    xcb_convert_selection(c, window_, selection_, target, property_, ownerTime);
    xcb_flush(c);
    xcb_generic_event_t* answer = waitFor([&](xcb_generic_event_t* event) {
        if ((event->response_type & 0x7f) != XCB_SELECTION_NOTIFY) {
            return false;
        }
        auto* notify = reinterpret_cast<xcb_selection_notify_event_t*>(event);
        return notify->requestor == window_ && notify->selection == selection_ && notify->target == target;
    });
    if (!answer) {
        return std::nullopt;
    }
    const bool refused = reinterpret_cast<xcb_selection_notify_event_t*>(answer)->property == XCB_NONE;
    std::free(answer);
    if (refused) {
        return std::nullopt;
    }
    std::uint8_t format = 0;
    std::optional<std::string> value = takeProperty(type, &format);
    if (!value || *type != incr_) {
        return value;
    }
    // The size the INCR value states is only a lower bound, and often none.
    return readIncrementally();
}

std::optional<std::string> X11SelectionReader::readIncrementally()
{
    // Taking the INCR property deleted it, which tells the owner to send the first chunk.
    TransferBlocks bytes;
    for (;;) {
        xcb_generic_event_t* ready = waitFor([&](xcb_generic_event_t* event) {
            if ((event->response_type & 0x7f) != XCB_PROPERTY_NOTIFY) {
                return false;
            }
            auto* notify = reinterpret_cast<xcb_property_notify_event_t*>(event);
            return notify->window == window_ && notify->atom == property_
                && notify->state == XCB_PROPERTY_NEW_VALUE;
        });
        if (!ready) {
            return std::nullopt;
        }
        std::free(ready);
        xcb_atom_t type = XCB_NONE;
        std::uint8_t format = 0;
        std::optional<std::string> chunk = takeProperty(&type, &format);
        if (!chunk) {
            return std::nullopt;
        }
        if (chunk->empty()) {
            return bytes.join();
        }
        if (!bytes.append(*chunk)) {
            return std::nullopt;
        }
    }
}

std::string X11SelectionReader::atomName(xcb_atom_t atom)
{
    if (auto found = names_.find(atom); found != names_.end()) {
        return found->second;
    }
    xcb_connection_t* c = connection_.get();
    std::string name;
    if (xcb_get_atom_name_reply_t* reply = xcb_get_atom_name_reply(c, xcb_get_atom_name(c, atom), nullptr)) {
        name.assign(
            xcb_get_atom_name_name(reply), static_cast<std::size_t>(xcb_get_atom_name_name_length(reply)));
        std::free(reply);
    }
    names_.emplace(atom, name);
    return name;
}

std::optional<std::vector<std::string>> X11SelectionReader::targets(xcb_timestamp_t ownerTime)
{
    xcb_atom_t type = XCB_NONE;
    std::optional<std::string> list = convert(targetsAtom_, ownerTime, &type);
    if (!list) {
        return std::nullopt;
    }
    std::vector<std::string> names;
    for (std::size_t offset = 0; offset + sizeof(xcb_atom_t) <= list->size(); offset += sizeof(xcb_atom_t)) {
        xcb_atom_t atom = XCB_NONE;
        std::memcpy(&atom, list->data() + offset, sizeof atom);
        if (atom == XCB_NONE) {
            continue;
        }
        std::string name = atomName(atom);
        if (!name.empty() && std::ranges::find(names, name) == names.end()) {
            names.push_back(std::move(name));
        }
    }
    return names;
}

std::optional<std::string> X11SelectionReader::read(std::string_view target, xcb_timestamp_t ownerTime)
{
    xcb_atom_t type = XCB_NONE;
    return convert(connection_.atom(target), ownerTime, &type);
}

} // namespace quillarbor::platform
