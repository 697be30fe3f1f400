#pragma once

#include "platform/BarcodeReader.h"
#include "platform/TextRecognizer.h"

#include <memory>
#include <string>

namespace quillarbor::platform {

// The engines of the text module ("quillarbor-text.so"), opened at the first call that needs
// them (a recognition, a detection, the warm-up) rather than at start: the application starts
// without tesseract and ZXing. Until then, and when the module cannot be loaded, nothing is
// loaded and the calls answer `unavailable`.
class OnDemandTextRecognizer final : public TextRecognizer {
public:
    explicit OnDemandTextRecognizer(std::string interfaceLanguage = {});
    ~OnDemandTextRecognizer() override;

    bool isAvailable() const override;
    std::expected<std::vector<RecognizedTextLine>, TextRecognitionError> recognizeLines(
        const TextRecognitionImage& image, const std::function<bool()>& isCancelled = {}) override;
    std::expected<std::vector<TextLineBox>, TextRecognitionError> detectLineBoxes(
        const TextRecognitionImage& image) override;
    std::string modelIdentity() const override;

private:
    TextRecognizer* engine() const;

    struct State;
    std::unique_ptr<State> state_;
};

class OnDemandBarcodeReader final : public BarcodeReader {
public:
    OnDemandBarcodeReader();
    ~OnDemandBarcodeReader() override;

    std::expected<std::vector<RecognizedBarcode>, TextRecognitionError> readBarcodes(
        const TextRecognitionImage& image, const std::function<bool()>& isCancelled = {}) override;

private:
    struct State;
    std::unique_ptr<State> state_;
};

} // namespace quillarbor::platform
