#include "app/text/TextRecognitionRequests.h"

namespace quillarbor {

namespace {

QString message(TextRecognitionError error)
{
    return QString::fromStdString(localizedDescription(error));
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
    if (isCancelled()) {
        return std::unexpected(message(TextRecognitionError::interrupted));
    }
    const QImage pixels = image->convertToFormat(QImage::Format_RGBA8888);
    const platform::TextRecognitionImage input { pixels.width(), pixels.height(),
        static_cast<int>(pixels.bytesPerLine()), pixels.constBits() };
    auto lines = recognizer_.recognizeLines(input, [this] { return isCancelled(); });
    if (!lines) {
        switch (lines.error()) {
        case platform::TextRecognitionError::cancelled:
            return std::unexpected(message(TextRecognitionError::interrupted));
        case platform::TextRecognitionError::unavailable:
            return std::unexpected(message(TextRecognitionError::unavailable));
        case platform::TextRecognitionError::failed:
            break;
        }
        return std::unexpected(message(TextRecognitionError::failed));
    }
    RecognizedText result;
    for (const platform::RecognizedTextLine& line : *lines) {
        result.lines.push_back(QString::fromStdString(line.text));
    }
    result.text = result.lines.join(QLatin1Char('\n'));
    TextModelPreparation::markPrepared();
    return result;
}

} // namespace quillarbor
