#pragma once

#include "platform/TextRecognizer.h"

#include <atomic>
#include <mutex>
#include <optional>
#include <string>

namespace quillarbor::platform {

// Returns fixed lines and line boxes (or a fixed error) whatever the image, and counts its
// recognitions.
class FakeTextRecognizer : public TextRecognizer {
public:
    explicit FakeTextRecognizer(std::vector<RecognizedTextLine> lines = {});

    void setLines(std::vector<RecognizedTextLine> lines);
    void setError(std::optional<TextRecognitionError> error);
    void setLineBoxes(std::vector<TextLineBox> boxes);
    void setModelIdentity(std::string identity);
    int callCount() const { return calls_; }

    bool isAvailable() const override { return true; }
    std::expected<std::vector<RecognizedTextLine>, TextRecognitionError> recognizeLines(
        const TextRecognitionImage& image, const std::function<bool()>& isCancelled = {}) override;
    std::expected<std::vector<TextLineBox>, TextRecognitionError> detectLineBoxes(
        const TextRecognitionImage& image) override;
    std::string modelIdentity() const override;

private:
    mutable std::mutex mutex_;
    std::vector<RecognizedTextLine> lines_;
    std::optional<TextRecognitionError> error_;
    std::vector<TextLineBox> boxes_;
    std::string identity_ = "fake model 1";
    std::atomic<int> calls_ { 0 };
};

} // namespace quillarbor::platform
