#pragma once

// The launch's steps before the toolkit starts and after the delegate is up, one function each,
// so main() reads as the order they run in.

#include "app/shell/AppDelegate.h"
#include "app/shell/SingleInstance.h"
#include "platform/x11/X11Workspace.h"

#include <QApplication>

#include <filesystem>
#include <memory>
#include <optional>
#include <variant>

namespace quillarbor::launch {

// What this launch was asked to do, or the exit status when the arguments alone answer it
// (--version, --help, a mistake).
std::variant<InstanceRequest, int> parseArguments(int argc, char** argv);
// The exit status when this launch ends before the toolkit starts: a running instance took
// the request, there is nothing to quit, or there is no X display.
std::optional<int> endBeforeLaunch(
    const InstanceRequest& request, const std::filesystem::path& instanceSocket);
// After the delegate is up: the image caches, later launches, and the ways out.
void wireImageCaches(AppDelegate& app, QApplication& application, platform::X11Workspace& workspace);
base::Result<std::unique_ptr<SingleInstance>> listenForLaterLaunches(
    AppDelegate& app, const std::filesystem::path& instanceSocket);
void routeQuitRequests(AppDelegate& app, QApplication& application);
void finishLaunching(AppDelegate& app, const InstanceRequest& request);
// The leftovers of earlier runs swept, and the main thread's turns watched when asked.
void settleLaunch(QApplication& application);

} // namespace quillarbor::launch
