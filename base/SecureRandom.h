#pragma once

#include <cstddef>
#include <string>

namespace quillarbor::base {

// Bytes from the kernel's random source; throws only when the system has none, which no
// supported machine lacks.
std::string secureRandomBytes(std::size_t count);
void fillSecureRandom(void* bytes, std::size_t count);

} // namespace quillarbor::base
