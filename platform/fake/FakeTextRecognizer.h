#pragma once

#include "platform/TextRecognizer.h"

#include <atomic>
#include <mutex>
#include <optional>

namespace quillarbor::platform {

// Returns fixed lines (or a fixed error) whatever the image, and counts its calls.
class FakeTextRecognizer : public TextRecognizer {
public:
    explicit FakeTextRecognizer(std::vector<RecognizedTextLine> lines = {});

    void setLines(std::vector<RecognizedTextLine> lines);
    void setError(std::optional<TextRecognitionError> error);
    int callCount() const { return calls_; }

    bool isAvailable() const override { return true; }
    std::expected<std::vector<RecognizedTextLine>, TextRecognitionError> recognizeLines(
        const TextRecognitionImage& image, const std::function<bool()>& isCancelled = {}) override;

private:
    mutable std::mutex mutex_;
    std::vector<RecognizedTextLine> lines_;
    std::optional<TextRecognitionError> error_;
    std::atomic<int> calls_ { 0 };
};

} // namespace quillarbor::platform
