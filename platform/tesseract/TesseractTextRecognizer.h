#pragma once

#include "platform/TextRecognizer.h"

#include <string>

namespace quillarbor::platform {

// Tesseract 5 with its LSTM engine. Languages: English, plus the interface language's data
// when installed ("deu" for German, and so on). The image is cut at blank rows into strips
// of a few lines, each read as one block, in parallel on a shared pool of threads (and the
// caller's). One engine per thread, made on first use and kept for that thread's life, so
// engines load once per process. Tesseract's own OpenMP threads are kept
// from starting: they spin while they wait.
class TesseractTextRecognizer : public TextRecognizer {
public:
    // `interfaceLanguage` is a tesseract language code, or empty for English alone.
    explicit TesseractTextRecognizer(std::string interfaceLanguage = {});

    bool isAvailable() const override;
    std::expected<std::vector<RecognizedTextLine>, TextRecognitionError> recognizeLines(
        const TextRecognitionImage& image, const std::function<bool()>& isCancelled = {}) override;
    std::expected<std::vector<TextLineBox>, TextRecognitionError> detectLineBoxes(
        const TextRecognitionImage& image) override;
    std::string modelIdentity() const override;

    // "eng", or "eng+<language>" when that language's data is installed.
    const std::string& languages() const { return languages_; }

private:
    std::string languages_;
};

} // namespace quillarbor::platform
