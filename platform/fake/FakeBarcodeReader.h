#pragma once

#include "platform/BarcodeReader.h"

#include <atomic>
#include <mutex>
#include <optional>

namespace quillarbor::platform {

// Returns fixed barcodes (or a fixed error) whatever the image, and counts its calls.
class FakeBarcodeReader : public BarcodeReader {
public:
    explicit FakeBarcodeReader(std::vector<RecognizedBarcode> barcodes = {});

    void setBarcodes(std::vector<RecognizedBarcode> barcodes);
    void setError(std::optional<TextRecognitionError> error);
    int callCount() const { return calls_; }

    std::expected<std::vector<RecognizedBarcode>, TextRecognitionError> readBarcodes(
        const TextRecognitionImage& image, const std::function<bool()>& isCancelled = {}) override;

private:
    mutable std::mutex mutex_;
    std::vector<RecognizedBarcode> barcodes_;
    std::optional<TextRecognitionError> error_;
    std::atomic<int> calls_ { 0 };
};

} // namespace quillarbor::platform
