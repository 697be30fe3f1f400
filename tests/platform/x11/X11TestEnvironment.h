#pragma once

#include <chrono>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace quillarbor::platform::x11test {

// Why the display tests cannot run here (no Xvfb), or nothing when the private display and
// the application object are up. Set once by the test main.
std::optional<std::string> displaySkipReason();
void setDisplaySkipReason(std::optional<std::string> reason);

// Runs the Qt event loop in small steps until `condition` holds or `limit` passes; returns
// the condition's last answer. The X clients under test answer each other through it. The
// default limit is generous because it costs nothing when the condition comes true: on a
// two-core machine running other display tests beside this one, mapping a window and moving
// the keyboard to it has taken more than five seconds.
bool waitUntil(
    const std::function<bool()>& condition, std::chrono::milliseconds limit = std::chrono::seconds(15));

struct ProcessResult {
    int exitCode = -1;
    std::string output;
};

// Runs a program to its end while the event loop keeps serving our selection; nothing when it
// could not start or did not finish within the limit.
std::optional<ProcessResult> runProgram(const std::string& program, const std::vector<std::string>& arguments,
    const std::string& input = {}, std::chrono::milliseconds limit = std::chrono::seconds(10));

// Set in a child's environment, this test program becomes another desktop application: one
// mapped top-level window of class "keyreceiver"/"KeyReceiver" whose _NET_WM_PID is the
// child's own. It prints "window <id>" once, then "press|release <keysym> <state>" (decimal)
// for every key event the window receives, and ends when its standard input closes.
inline constexpr const char* keyReceiverVariable = "QUILLARBOR_TEST_KEY_RECEIVER";

// Set in a child's environment, this test program becomes a drop target: a Qt window of 400 x
// 300 that accepts every drag as a copy. It prints "window <id> <x> <y> <width> <height>"
// (global, decimal) once it is shown, then for every drop "drop <formats joined by ','>",
// "text <the text as hex UTF-8>", "urls <the URIs joined by ' '>" and, when it offers PNG,
// "png <byte count> <SHA-256 of the bytes, hex>", and ends when its
// standard input closes.
inline constexpr const char* dropReceiverVariable = "QUILLARBOR_TEST_DROP_RECEIVER";

} // namespace quillarbor::platform::x11test
