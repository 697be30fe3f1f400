#pragma once

#include "base/Error.h"

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace quillarbor {

// Reads one environment variable; the process environment unless a test gives its own.
using EnvironmentReader = std::function<std::optional<std::string>(std::string_view name)>;
std::optional<std::string> processEnvironment(std::string_view name);

// QUILLARBOR_TESTING is exactly "1".
bool isTestMode(const EnvironmentReader& environment);

// Where all local data lives: the folder QUILLARBOR_APP_SUPPORT names (in test mode only;
// a relative path counts from the working folder), else "Quillarbor" in $XDG_DATA_HOME, else
// in ~/.local/share. Fails when neither XDG_DATA_HOME nor HOME gives an absolute folder.
base::Result<std::filesystem::path> resolveBaseFolder(const EnvironmentReader& environment);

// Paths under the base folder.
namespace baseFolderPaths {
inline constexpr std::string_view database = "Database/history.sqlite";
inline constexpr std::string_view agents = "Integrations/Agents";
inline constexpr std::string_view originSocket = "Runtime/quillarbor.sock";
// Where the running instance listens for later launches of the same user.
inline constexpr std::string_view instanceSocket = "Runtime/instance.sock";
// Left behind when the previews' web engine ended the process as it started.
inline constexpr std::string_view previewEngineStart = "Runtime/preview-engine-start";
} // namespace baseFolderPaths

} // namespace quillarbor
