#pragma once

#include "platform/Screens.h"

#include <xcb/xcb.h>

#include <memory>

namespace quillarbor::platform {

// Qt's own X connection, or none when Qt does not run on xcb. Whatever must pass the keyboard
// to a window of ours is grabbed on it: the server hands a grab over without letting an event
// slip out only between grabs of one client.
xcb_connection_t* qtX11Connection();

// The keyboard and every master pointer, held on `root` for `connection` with their events
// queued in the server, until a window grab of the same client replaces the hold or it goes.
// None when neither device could be held (another client has both).
std::unique_ptr<InputHold> holdX11Input(xcb_connection_t* connection, xcb_window_t root);

// Whether a hold made by holdX11Input is alive in this process. Main thread.
bool x11InputHeld();

} // namespace quillarbor::platform
