#pragma once

#include "platform/TextRecognizer.h"

#include <expected>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace quillarbor::platform {

// One barcode found in an image: its contents when they are text (absent for binary
// payloads), and its box in pixels of the image, origin at the top left.
struct RecognizedBarcode {
    std::optional<std::string> payload;
    double x = 0;
    double y = 0;
    double width = 0;
    double height = 0;

    bool operator==(const RecognizedBarcode&) const = default;
};

// Barcodes of every format the reader knows (QR, Data Matrix, Aztec, PDF417, the linear
// codes). Safe to call from any thread; each call is independent.
class BarcodeReader {
public:
    virtual ~BarcodeReader() = default;

    // In the order found. `isCancelled` is asked before the (short) scan and after it; a
    // cancelled call ends with `cancelled`.
    virtual std::expected<std::vector<RecognizedBarcode>, TextRecognitionError> readBarcodes(
        const TextRecognitionImage& image, const std::function<bool()>& isCancelled = {})
        = 0;
};

} // namespace quillarbor::platform
