#define ZX_USE_UTF8 1
#include "platform/tesseract/ZXingBarcodeReader.h"

#include <ZXing/ReadBarcode.h>

#include <algorithm>

namespace quillarbor::platform {

std::expected<std::vector<RecognizedBarcode>, TextRecognitionError> ZXingBarcodeReader::readBarcodes(
    const TextRecognitionImage& image, const std::function<bool()>& isCancelled)
{
    if (isCancelled && isCancelled()) {
        return std::unexpected(TextRecognitionError::cancelled);
    }
    if (image.pixels == nullptr || image.width <= 0 || image.height <= 0) {
        return std::vector<RecognizedBarcode> {};
    }
    const ZXing::ImageView view(
        image.pixels, image.width, image.height, ZXing::ImageFormat::RGBX, image.bytesPerLine);
    ZXing::DecodeHints hints;
    hints.setFormats(ZXing::BarcodeFormat::Any);
    hints.setTryHarder(true);
    hints.setTryRotate(true);
    const ZXing::Results results = ZXing::ReadBarcodes(view, hints);
    if (isCancelled && isCancelled()) {
        return std::unexpected(TextRecognitionError::cancelled);
    }
    std::vector<RecognizedBarcode> barcodes;
    for (const ZXing::Result& result : results) {
        if (!result.isValid()) {
            continue;
        }
        RecognizedBarcode barcode;
        // Binary contents (a key, an image) have no text to copy.
        if (result.contentType() != ZXing::ContentType::Binary) {
            barcode.payload = result.text();
        }
        const ZXing::Position& corners = result.position();
        int left = corners[0].x;
        int right = corners[0].x;
        int top = corners[0].y;
        int bottom = corners[0].y;
        for (const ZXing::PointI& corner : corners) {
            left = std::min(left, corner.x);
            right = std::max(right, corner.x);
            top = std::min(top, corner.y);
            bottom = std::max(bottom, corner.y);
        }
        barcode.x = left;
        barcode.y = top;
        // Linear codes are found along one scan line: give them at least a pixel of height.
        barcode.width = std::max(1, right - left);
        barcode.height = std::max(1, bottom - top);
        barcodes.push_back(std::move(barcode));
    }
    return barcodes;
}

} // namespace quillarbor::platform
