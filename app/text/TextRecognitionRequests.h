#pragma once

#include "app/text/TextRecognitionSession.h"

#include <QImage>

#include <mutex>

namespace quillarbor {

// One recognition job's requests on the on-device engines (text, then barcodes), with a
// cancelled flag the session's cancel action sets from another thread.
class TextRecognitionRequests {
public:
    using ImageProvider = TextRecognitionImageProvider;

    explicit TextRecognitionRequests(platform::TextRecognizer& recognizer) : engines_ { &recognizer } { }
    explicit TextRecognitionRequests(TextRecognitionEngines engines) : engines_(engines) { }

    // Obtains the image and performs the requests on it; an error of the provider is passed
    // on unchanged.
    TextRecognitionOutcome recognize(const ImageProvider& image);
    // Reads the lines and the barcodes of one image (the codes first, so the text engine does
    // not read their modules as letters). The lines come first in the result, in reading
    // order, then the barcodes whose contents are text and differ from every line; boxes are
    // normalised once, here. After a success (even one that found nothing) the model counts as
    // prepared for the rest of the run and its marker is stored. Blocking: off the main thread.
    TextRecognitionOutcome perform(const QImage& image);
    void cancel();
    bool isCancelled() const;

private:
    TextRecognitionEngines engines_;
    mutable std::mutex mutex_;
    bool cancelled_ = false;
};

} // namespace quillarbor
