#include "app/text/TextRecognitionRequests.h"

#include "base/Settings.h"
#include "platform/BarcodeReader.h"
#include "platform/MainThread.h"
#include "platform/TextRecognizer.h"

#include <QPainter>

#include <algorithm>

namespace quillarbor {

namespace {

QString recognitionMessage(TextRecognitionError error)
{
    return QString::fromStdString(localizedDescription(error));
}

// From pixels with the origin at the top left to the image's unit square with the origin at
// the bottom left.
QRectF normalizedBox(double x, double y, double width, double height, const QImage& image)
{
    const double imageWidth = image.width();
    const double imageHeight = image.height();
    return QRectF(x / imageWidth, 1.0 - (y + height) / imageHeight, width / imageWidth, height / imageHeight);
}

// A copy with each code's box, and its quiet zone, filled with the colour just outside it.
QImage withoutBarcodes(const QImage& pixels, const std::vector<platform::RecognizedBarcode>& barcodes)
{
    QImage copy = pixels.copy();
    QPainter painter(&copy);
    const QRect bounds = copy.rect();
    for (const platform::RecognizedBarcode& barcode : barcodes) {
        const double margin = std::max(4.0, std::min(barcode.width, barcode.height) / 8);
        const QRect area = QRectF(
            barcode.x - margin, barcode.y - margin, barcode.width + 2 * margin, barcode.height + 2 * margin)
                               .toAlignedRect()
                               .intersected(bounds);
        if (area.isEmpty()) {
            continue;
        }
        const QPoint outside(area.left() > 0 ? area.left() - 1 : std::min(area.right() + 1, bounds.right()),
            area.top() > 0 ? area.top() - 1 : std::min(area.bottom() + 1, bounds.bottom()));
        painter.fillRect(area, copy.pixelColor(outside));
    }
    return copy;
}

} // namespace

void TextRecognitionRequests::cancel()
{
    std::lock_guard lock(mutex_);
    cancelled_ = true;
}

bool TextRecognitionRequests::isCancelled() const
{
    std::lock_guard lock(mutex_);
    return cancelled_;
}

TextRecognitionOutcome TextRecognitionRequests::recognize(const ImageProvider& provider)
{
    std::expected<QImage, QString> image = provider();
    if (!image) {
        return std::unexpected(image.error());
    }
    return perform(*image);
}

TextRecognitionOutcome TextRecognitionRequests::perform(const QImage& image)
{
    if (isCancelled()) {
        return std::unexpected(recognitionMessage(TextRecognitionError::interrupted));
    }
    if (engines_.recognizer == nullptr) {
        return std::unexpected(recognitionMessage(TextRecognitionError::unavailable));
    }
    const QImage pixels = image.convertToFormat(QImage::Format_RGBA8888);
    const platform::TextRecognitionImage input { pixels.width(), pixels.height(),
        static_cast<int>(pixels.bytesPerLine()), pixels.constBits() };
    const auto cancelled = [this] { return isCancelled(); };
    std::vector<platform::RecognizedBarcode> barcodes;
    if (engines_.barcodes != nullptr) {
        auto found = engines_.barcodes->readBarcodes(input, cancelled);
        if (found) {
            barcodes = std::move(*found);
        } else if (found.error() == platform::TextRecognitionError::cancelled) {
            return std::unexpected(recognitionMessage(TextRecognitionError::interrupted));
        }
        // A reader that fails leaves the text, which is what most recognitions are for.
    }
    // The text engine reads a code's modules as rows of junk letters, glued to the lines
    // beside it: codes already read are painted over with the colour around them first.
    const QImage textPixels = barcodes.empty() ? pixels : withoutBarcodes(pixels, barcodes);
    const platform::TextRecognitionImage textInput { textPixels.width(), textPixels.height(),
        static_cast<int>(textPixels.bytesPerLine()), textPixels.constBits() };
    auto lines = engines_.recognizer->recognizeLines(textInput, cancelled);
    if (!lines) {
        switch (lines.error()) {
        case platform::TextRecognitionError::cancelled:
            return std::unexpected(recognitionMessage(TextRecognitionError::interrupted));
        case platform::TextRecognitionError::unavailable:
            return std::unexpected(recognitionMessage(TextRecognitionError::unavailable));
        case platform::TextRecognitionError::failed:
            break;
        }
        return std::unexpected(recognitionMessage(TextRecognitionError::failed));
    }
    if (isCancelled()) {
        return std::unexpected(recognitionMessage(TextRecognitionError::interrupted));
    }
    TextModelPreparation::markPrepared();
    if (engines_.settings != nullptr && engines_.mainThread != nullptr) {
        // Settings observers run on the thread that writes, and every observer lives on the
        // main thread.
        engines_.mainThread->post(
            [settings = engines_.settings, marker = preparedModelMarker(*engines_.recognizer)] {
                if (settings->optionalText(preparedModelKey) != marker) {
                    (void)settings->setText(preparedModelKey, marker);
                }
            });
    }

    RecognizedText result;
    QStringList parts;
    std::vector<std::string> lineTexts;
    for (const platform::RecognizedTextLine& line : *lines) {
        parts.push_back(QString::fromStdString(line.text));
        result.lines.push_back(normalizedBox(line.x, line.y, line.width, line.height, pixels));
        lineTexts.push_back(line.text);
    }
    for (const platform::RecognizedBarcode& barcode : barcodes) {
        // A code that says what the text beside it says (a link printed under its QR code)
        // is listed once, as the line. Equal codes are all kept.
        if (!barcode.payload || std::ranges::find(lineTexts, *barcode.payload) != lineTexts.end()) {
            continue;
        }
        parts.push_back(QString::fromStdString(*barcode.payload));
        result.lines.push_back(normalizedBox(barcode.x, barcode.y, barcode.width, barcode.height, pixels));
    }
    result.text = parts.join(QLatin1Char('\n'));
    return result;
}

} // namespace quillarbor
