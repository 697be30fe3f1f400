#pragma once

#include "app/text/TextRecognitionSession.h"
#include "platform/TextRecognizer.h"

#include <QImage>

#include <expected>
#include <functional>
#include <mutex>

namespace quillarbor {

// One recognition job's requests on the on-device recognizer, with a cancelled flag the
// session's cancel action sets from another thread. Barcode contents join the text once a
// barcode reader exists.
class TextRecognitionRequests {
public:
    // The image to recognise, or the user-facing message of why there is none.
    using ImageProvider = std::function<std::expected<QImage, QString>()>;

    explicit TextRecognitionRequests(platform::TextRecognizer& recognizer) : recognizer_(recognizer) { }

    // Obtains the image, recognises its lines and joins them with line breaks. After a
    // success the model counts as prepared for the rest of the run.
    TextRecognitionOutcome recognize(const ImageProvider& image);
    void cancel();
    bool isCancelled() const;

private:
    platform::TextRecognizer& recognizer_;
    mutable std::mutex mutex_;
    bool cancelled_ = false;
};

} // namespace quillarbor
