#include "platform/x11/X11ConcealedWindows.h"

#include <xcb/damage.h>
#include <xcb/shape.h>

#include <algorithm>
#include <cstdlib>

namespace quillarbor::platform {

std::unique_ptr<X11ConcealedWindows> X11ConcealedWindows::conceal(const std::vector<std::uint32_t>& windows)
{
    std::unique_ptr<X11ConcealedWindows> concealed(new X11ConcealedWindows());
    XcbConnection& connection = concealed->connection_;
    xcb_connection_t* x = connection.get();
    if (!x || !xcbExtensionPresent(x, &xcb_shape_id)) {
        return nullptr;
    }
    const std::vector<std::uint32_t> managed
        = connection.cardinals(connection.root(), connection.atom("_NET_CLIENT_LIST"), XCB_ATOM_WINDOW);
    std::vector<xcb_window_t> frames;
    for (std::uint32_t window : windows) {
        const std::optional<xcb_window_t> frame = connection.topLevelAncestor(window);
        if (!frame) {
            continue;
        }
        if (*frame != window && std::find(managed.begin(), managed.end(), window) == managed.end()) {
            continue;
        }
        if (std::find(frames.begin(), frames.end(), *frame) == frames.end()) {
            frames.push_back(*frame);
        }
    }
    for (xcb_window_t window : frames) {
        xcb_shape_query_extents_reply_t* extents
            = xcb_shape_query_extents_reply(x, xcb_shape_query_extents(x, window), nullptr);
        if (!extents) {
            continue; // gone meanwhile
        }
        Frame frame;
        frame.window = window;
        const bool shaped = extents->bounding_shaped != 0;
        std::free(extents);
        if (shaped) {
            xcb_shape_get_rectangles_reply_t* rectangles = xcb_shape_get_rectangles_reply(
                x, xcb_shape_get_rectangles(x, window, XCB_SHAPE_SK_BOUNDING), nullptr);
            if (!rectangles) {
                continue;
            }
            const xcb_rectangle_t* list = xcb_shape_get_rectangles_rectangles(rectangles);
            frame.shape.emplace(list, list + xcb_shape_get_rectangles_rectangles_length(rectangles));
            frame.ordering = rectangles->ordering;
            std::free(rectangles);
        }
        concealed->frames_.push_back(std::move(frame));
    }
    if (concealed->frames_.empty()) {
        return nullptr;
    }
    // Watched from before the first window goes, so no repaint beneath is missed.
    if (xcbExtensionPresent(x, &xcb_damage_id)) {
        std::free(xcb_damage_query_version_reply(x, xcb_damage_query_version(x, 1, 1), nullptr));
        concealed->damage_ = xcb_generate_id(x);
        concealed->damageEvent_ = static_cast<std::uint8_t>(
            xcb_get_extension_data(x, &xcb_damage_id)->first_event + XCB_DAMAGE_NOTIFY);
        xcb_damage_create(x, concealed->damage_, connection.root(), XCB_DAMAGE_REPORT_LEVEL_NON_EMPTY);
    }
    for (const Frame& frame : concealed->frames_) {
        xcb_shape_rectangles(x, XCB_SHAPE_SO_SET, XCB_SHAPE_SK_BOUNDING, XCB_CLIP_ORDERING_UNSORTED,
            frame.window, 0, 0, 0, nullptr);
    }
    connection.sync();
    concealed->start_ = std::chrono::steady_clock::now();
    return concealed;
}

X11ConcealedWindows::~X11ConcealedWindows()
{
    xcb_connection_t* x = connection_.get();
    if (!x) {
        return;
    }
    // A frame that went meanwhile makes an error, which nothing waits for.
    for (const Frame& frame : frames_) {
        if (frame.shape) {
            xcb_shape_rectangles(x, XCB_SHAPE_SO_SET, XCB_SHAPE_SK_BOUNDING, frame.ordering, frame.window, 0,
                0, static_cast<std::uint32_t>(frame.shape->size()), frame.shape->data());
        } else {
            xcb_shape_mask(x, XCB_SHAPE_SO_SET, XCB_SHAPE_SK_BOUNDING, frame.window, 0, 0, XCB_NONE);
        }
    }
    if (damage_) {
        xcb_damage_destroy(x, damage_);
    }
    connection_.sync();
}

bool X11ConcealedWindows::settled()
{
    xcb_connection_t* x = connection_.get();
    while (xcb_generic_event_t* event = xcb_poll_for_event(x)) {
        if (damage_ && (event->response_type & 0x7f) == damageEvent_) {
            lastPaint_ = std::chrono::steady_clock::now();
            xcb_damage_subtract(x, damage_, XCB_NONE, XCB_NONE);
            xcb_flush(x);
        }
        std::free(event);
    }
    const auto now = std::chrono::steady_clock::now();
    return now - start_ >= limit || now - lastPaint_.value_or(start_) >= quiet;
}

std::vector<std::uint32_t> X11ConcealedWindows::frames() const
{
    std::vector<std::uint32_t> list;
    for (const Frame& frame : frames_) {
        list.push_back(frame.window);
    }
    return list;
}

} // namespace quillarbor::platform
