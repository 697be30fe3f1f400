#include "platform/fake/FakeTextRecognizer.h"

namespace quillarbor::platform {

FakeTextRecognizer::FakeTextRecognizer(std::vector<RecognizedTextLine> lines) : lines_(std::move(lines))
{ }

void FakeTextRecognizer::setLines(std::vector<RecognizedTextLine> lines)
{
    std::lock_guard lock(mutex_);
    lines_ = std::move(lines);
}

void FakeTextRecognizer::setError(std::optional<TextRecognitionError> error)
{
    std::lock_guard lock(mutex_);
    error_ = error;
}

std::expected<std::vector<RecognizedTextLine>, TextRecognitionError> FakeTextRecognizer::recognizeLines(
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
    return lines_;
}

void FakeTextRecognizer::setLineBoxes(std::vector<TextLineBox> boxes)
{
    std::lock_guard lock(mutex_);
    boxes_ = std::move(boxes);
}

void FakeTextRecognizer::setModelIdentity(std::string identity)
{
    std::lock_guard lock(mutex_);
    identity_ = std::move(identity);
}

std::expected<std::vector<TextLineBox>, TextRecognitionError> FakeTextRecognizer::detectLineBoxes(
    const TextRecognitionImage&)
{
    std::lock_guard lock(mutex_);
    if (error_) {
        return std::unexpected(*error_);
    }
    return boxes_;
}

std::string FakeTextRecognizer::modelIdentity() const
{
    std::lock_guard lock(mutex_);
    return identity_;
}

} // namespace quillarbor::platform
