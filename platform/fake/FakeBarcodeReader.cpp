#include "platform/fake/FakeBarcodeReader.h"

namespace quillarbor::platform {

FakeBarcodeReader::FakeBarcodeReader(std::vector<RecognizedBarcode> barcodes) : barcodes_(std::move(barcodes))
{ }

void FakeBarcodeReader::setBarcodes(std::vector<RecognizedBarcode> barcodes)
{
    std::lock_guard lock(mutex_);
    barcodes_ = std::move(barcodes);
}

void FakeBarcodeReader::setError(std::optional<TextRecognitionError> error)
{
    std::lock_guard lock(mutex_);
    error_ = error;
}

std::expected<std::vector<RecognizedBarcode>, TextRecognitionError> FakeBarcodeReader::readBarcodes(
    const TextRecognitionImage&, const std::function<bool()>& isCancelled)
{
    ++calls_;
    if (isCancelled && isCancelled()) {
        return std::unexpected(TextRecognitionError::cancelled);
    }
    std::lock_guard lock(mutex_);
    if (error_) {
        return std::unexpected(*error_);
    }
    return barcodes_;
}

} // namespace quillarbor::platform
