#pragma once

#include <cstdint>
#include <expected>
#include <functional>
#include <string>
#include <vector>

namespace quillarbor::platform {

// Pixels handed to a recognizer: 8-bit RGBA rows from the top, premultiplied or not (text
// recognition does not care), owned by the caller for the duration of the call.
struct TextRecognitionImage {
    int width = 0;
    int height = 0;
    int bytesPerLine = 0;
    const std::uint8_t* pixels = nullptr;
};

// One recognised line: the best candidate's text and its box in pixels of the image, origin
// at the top left.
struct RecognizedTextLine {
    std::string text;
    double x = 0;
    double y = 0;
    double width = 0;
    double height = 0;

    bool operator==(const RecognizedTextLine&) const = default;
};

// Where one line of text lies, in pixels of the image, origin at the top left.
struct TextLineBox {
    double x = 0;
    double y = 0;
    double width = 0;
    double height = 0;

    bool operator==(const TextLineBox&) const = default;
};

enum class TextRecognitionError {
    unavailable, // no engine or no language data installed
    failed, // the engine reported a failure
    cancelled,
};

// On-device text recognition. Safe to call from any thread; each call is independent.
class TextRecognizer {
public:
    virtual ~TextRecognizer() = default;

    // Whether recognition can run at all (an engine and its language data are installed).
    virtual bool isAvailable() const = 0;

    // Lines in reading order. `isCancelled` is polled while the engine works; when it
    // turns true the call ends with `cancelled`.
    virtual std::expected<std::vector<RecognizedTextLine>, TextRecognitionError> recognizeLines(
        const TextRecognitionImage& image, const std::function<bool()>& isCancelled = {})
        = 0;

    // Where lines of text lie, without reading them (layout analysis only): boxes in pixels
    // of the image, origin at the top left, in reading order.
    virtual std::expected<std::vector<TextLineBox>, TextRecognitionError> detectLineBoxes(
        const TextRecognitionImage& image)
        = 0;

    // What identifies the recognition model in use (engine version and language data), so
    // that a model prepared once is known again on a later run; empty when unknown.
    virtual std::string modelIdentity() const { return {}; }
};

} // namespace quillarbor::platform
