#pragma once

// The file helpers the configuration tests in this folder read, write and check modes with,
// by their short names.

#include "tests/support/TemporaryDirectory.h"

#include <filesystem>

namespace quillarbor::tools {

namespace fs = std::filesystem;
using testing::modeOf;
using testing::readFile;
using testing::writeFile;

} // namespace quillarbor::tools
