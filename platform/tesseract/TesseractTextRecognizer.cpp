#include "platform/tesseract/TesseractTextRecognizer.h"

#include <tesseract/baseapi.h>
#include <tesseract/ocrclass.h>
#include <tesseract/resultiterator.h>

#include <map>
#include <memory>

namespace quillarbor::platform {

namespace {

// Engines keyed by language set, one set per thread: an engine is not safe to share.
tesseract::TessBaseAPI* engineFor(const std::string& languages)
{
    thread_local std::map<std::string, std::unique_ptr<tesseract::TessBaseAPI>> engines;
    auto found = engines.find(languages);
    if (found != engines.end()) {
        return found->second.get();
    }
    auto engine = std::make_unique<tesseract::TessBaseAPI>();
    if (engine->Init(nullptr, languages.c_str(), tesseract::OEM_LSTM_ONLY) != 0) {
        engines.emplace(languages, nullptr);
        return nullptr;
    }
    engine->SetPageSegMode(tesseract::PSM_AUTO);
    // Keep tesseract's own chatter out of our output.
    engine->SetVariable("debug_file", "/dev/null");
    return engines.emplace(languages, std::move(engine)).first->second.get();
}

bool languageInstalled(const std::string& language)
{
    tesseract::TessBaseAPI probe;
    if (probe.Init(nullptr, "eng", tesseract::OEM_LSTM_ONLY) != 0) {
        return false;
    }
    std::vector<std::string> available;
    probe.GetAvailableLanguagesAsVector(&available);
    probe.End();
    for (const std::string& name : available) {
        if (name == language) {
            return true;
        }
    }
    return false;
}

std::string trimmed(const char* text)
{
    std::string value = text ? text : "";
    while (!value.empty() && (value.back() == '\n' || value.back() == ' ' || value.back() == '\r')) {
        value.pop_back();
    }
    return value;
}

} // namespace

TesseractTextRecognizer::TesseractTextRecognizer(std::string interfaceLanguage) : languages_("eng")
{
    if (!interfaceLanguage.empty() && interfaceLanguage != "eng" && languageInstalled(interfaceLanguage)) {
        languages_ += "+" + interfaceLanguage;
    }
}

bool TesseractTextRecognizer::isAvailable() const
{
    return engineFor(languages_) != nullptr;
}

std::expected<std::vector<RecognizedTextLine>, TextRecognitionError> TesseractTextRecognizer::recognizeLines(
    const TextRecognitionImage& image, const std::function<bool()>& isCancelled)
{
    tesseract::TessBaseAPI* engine = engineFor(languages_);
    if (engine == nullptr) {
        return std::unexpected(TextRecognitionError::unavailable);
    }
    if (image.pixels == nullptr || image.width <= 0 || image.height <= 0) {
        return std::vector<RecognizedTextLine> {};
    }
    engine->SetImage(image.pixels, image.width, image.height, 4, image.bytesPerLine);
    engine->SetSourceResolution(96);
    tesseract::ETEXT_DESC monitor;
    struct CancelState {
        const std::function<bool()>* isCancelled;
        bool cancelled = false;
    } state { &isCancelled };
    monitor.cancel_this = &state;
    monitor.cancel = [](void* context, int) -> bool {
        auto* cancel = static_cast<CancelState*>(context);
        if (*cancel->isCancelled && (*cancel->isCancelled)()) {
            cancel->cancelled = true;
        }
        return cancel->cancelled;
    };
    const int status = engine->Recognize(&monitor);
    if (state.cancelled) {
        engine->Clear();
        return std::unexpected(TextRecognitionError::cancelled);
    }
    if (status != 0) {
        engine->Clear();
        return std::unexpected(TextRecognitionError::failed);
    }
    std::vector<RecognizedTextLine> lines;
    std::unique_ptr<tesseract::ResultIterator> iterator(engine->GetIterator());
    if (iterator) {
        do {
            std::unique_ptr<char[]> text(iterator->GetUTF8Text(tesseract::RIL_TEXTLINE));
            std::string line = trimmed(text.get());
            int left = 0;
            int top = 0;
            int right = 0;
            int bottom = 0;
            if (line.empty()
                || !iterator->BoundingBox(tesseract::RIL_TEXTLINE, &left, &top, &right, &bottom)) {
                continue;
            }
            lines.push_back(RecognizedTextLine { line, static_cast<double>(left), static_cast<double>(top),
                static_cast<double>(right - left), static_cast<double>(bottom - top) });
        } while (iterator->Next(tesseract::RIL_TEXTLINE));
    }
    engine->Clear();
    return lines;
}

} // namespace quillarbor::platform
