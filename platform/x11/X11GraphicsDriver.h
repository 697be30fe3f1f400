#pragma once

namespace quillarbor::platform {

// Loads the desktop's OpenGL driver into the program and keeps it there. It asks the X server,
// on a connection of its own, for its GLX configurations, which loads the driver. The first
// OpenGL context the program makes later finds the driver's code already mapped and linked.
// For a software renderer that code runs to hundreds of megabytes.
// Blocks for as long as the loading takes, so it belongs on a worker thread. Does nothing
// where there is no display, no GLX or no OpenGL library; only the first call loads.
void loadGraphicsDriver();

} // namespace quillarbor::platform
