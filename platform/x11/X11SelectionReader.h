#pragma once

#include "platform/x11/XcbConnection.h"

#include <chrono>
#include <functional>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

namespace quillarbor::platform {

// Reads another client's selection over our own connection, as ICCCM describes it: a
// conversion into a property of our window, then that property, in chunks when the owner
// uses the incremental protocol. The bytes go straight into one string reserved from the
// owner's size hint, so a large copy is held once, never doubled by a toolkit's conversions.
//
// Each conversion names the time the owner took the selection: an owner that has been
// replaced since is refused by the server instead of the newer one being read in its place.
// Events that are not part of a transfer go to `otherEvent` as they are met, so the caller
// loses none of them.
class X11SelectionReader {
public:
    using EventHandler = std::function<void(xcb_generic_event_t*)>;

    // `window` must select property-change events. The connection and window must outlive
    // the reader.
    X11SelectionReader(const XcbConnection& connection, xcb_window_t window, xcb_atom_t selection,
        EventHandler otherEvent, std::chrono::milliseconds answerLimit = defaultAnswerLimit);

    // The target names the owner offers; nothing when it does not answer in time or refuses.
    std::optional<std::vector<std::string>> targets(xcb_timestamp_t ownerTime);
    // The bytes under the target; nothing when the owner refuses, is gone, or stalls longer
    // than the answer limit between two chunks.
    std::optional<std::string> read(std::string_view target, xcb_timestamp_t ownerTime);

    // How long an owner may take to answer one step of a transfer, unless told otherwise.
    static constexpr std::chrono::milliseconds defaultAnswerLimit { 2'000 };

private:
    std::optional<std::string> convert(xcb_atom_t target, xcb_timestamp_t ownerTime, xcb_atom_t* type);
    std::optional<std::string> readIncrementally();
    // The property's whole value, deleting it; nothing on an error.
    std::optional<std::string> takeProperty(xcb_atom_t* type, std::uint8_t* format);
    // Waits for an event the predicate accepts; the others go to the handler.
    xcb_generic_event_t* waitFor(const std::function<bool(xcb_generic_event_t*)>& accepts);
    std::string atomName(xcb_atom_t atom);

    const XcbConnection& connection_;
    xcb_window_t window_;
    xcb_atom_t selection_;
    xcb_atom_t property_;
    xcb_atom_t incr_;
    xcb_atom_t targetsAtom_;
    EventHandler otherEvent_;
    std::chrono::milliseconds answerLimit_;
    std::unordered_map<xcb_atom_t, std::string> names_;
};

} // namespace quillarbor::platform
