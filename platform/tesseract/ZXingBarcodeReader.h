#pragma once

#include "platform/BarcodeReader.h"

namespace quillarbor::platform {

// ZXing-cpp over every format it reads, trying harder (rotated and inverted codes), on the
// image's grey levels.
class ZXingBarcodeReader : public BarcodeReader {
public:
    std::expected<std::vector<RecognizedBarcode>, TextRecognitionError> readBarcodes(
        const TextRecognitionImage& image, const std::function<bool()>& isCancelled = {}) override;
};

} // namespace quillarbor::platform
