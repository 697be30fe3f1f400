#pragma once

#include "platform/BarcodeReader.h"
#include "platform/TextRecognizer.h"

#include <cstdint>
#include <string>
#include <string_view>

// The table between the text module (tesseract, leptonica and ZXing, which pull in over
// fifty shared libraries, built as their own shared object) and the application, which opens
// it at the first recognition. Both sides come from one build and are installed together, so
// C++ types cross the boundary; the size and version still guard against a stray module.
namespace quillarbor::platform::text_module {

// Raise when a function is added, removed or changes its signature.
inline constexpr std::uint32_t version = 1;

// The file name, beside the helper programs: <prefix>/libexec/quillarbor/.
inline constexpr std::string_view fileName = "quillarbor-text.so";

// The exported function the loader looks up.
inline constexpr const char* entryPoint = "quillarbor_text_module";

struct Table {
    std::uint32_t size;
    std::uint32_t version;
    // Engines made in the module, owned (and deleted) by the caller. `interfaceLanguage` is a
    // tesseract language code read beside English when installed, or empty.
    TextRecognizer* (*makeTextRecognizer)(const std::string& interfaceLanguage);
    BarcodeReader* (*makeBarcodeReader)();
};

} // namespace quillarbor::platform::text_module

extern "C" const quillarbor::platform::text_module::Table* quillarbor_text_module();
