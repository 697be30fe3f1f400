#include "platform/tesseract/TextModuleLoader.h"

#include "base/Log.h"
#include "base/ProgramModule.h"
#include "platform/tesseract/TextModule.h"

#include <mutex>

namespace quillarbor::platform {
namespace {

namespace tm = text_module;

const tm::Table* module()
{
    static std::once_flag once;
    static const tm::Table* table = nullptr;
    std::call_once(once, [] {
        base::Result<const tm::Table*> opened = base::openProgramModule<tm::Table>(
            tm::fileName, tm::entryPoint, tm::version, "the text module");
        if (!opened) {
            base::log::error(base::LogCategory::Capture, "{}", opened.error().message);
            return;
        }
        table = *opened;
    });
    return table;
}

} // namespace

struct OnDemandTextRecognizer::State {
    std::string interfaceLanguage;
    std::once_flag once;
    std::unique_ptr<TextRecognizer> engine;
};

OnDemandTextRecognizer::OnDemandTextRecognizer(std::string interfaceLanguage)
    : state_(std::make_unique<State>())
{
    state_->interfaceLanguage = std::move(interfaceLanguage);
}

OnDemandTextRecognizer::~OnDemandTextRecognizer() = default;

TextRecognizer* OnDemandTextRecognizer::engine() const
{
    std::call_once(state_->once, [state = state_.get()] {
        if (const tm::Table* table = module()) {
            state->engine.reset(table->makeTextRecognizer(state->interfaceLanguage));
        }
    });
    return state_->engine.get();
}

bool OnDemandTextRecognizer::isAvailable() const
{
    TextRecognizer* loaded = engine();
    return loaded != nullptr && loaded->isAvailable();
}

std::expected<std::vector<RecognizedTextLine>, TextRecognitionError> OnDemandTextRecognizer::recognizeLines(
    const TextRecognitionImage& image, const std::function<bool()>& isCancelled)
{
    TextRecognizer* loaded = engine();
    if (loaded == nullptr) {
        return std::unexpected(TextRecognitionError::unavailable);
    }
    return loaded->recognizeLines(image, isCancelled);
}

std::expected<std::vector<TextLineBox>, TextRecognitionError> OnDemandTextRecognizer::detectLineBoxes(
    const TextRecognitionImage& image)
{
    TextRecognizer* loaded = engine();
    if (loaded == nullptr) {
        return std::unexpected(TextRecognitionError::unavailable);
    }
    return loaded->detectLineBoxes(image);
}

std::string OnDemandTextRecognizer::modelIdentity() const
{
    TextRecognizer* loaded = engine();
    return loaded != nullptr ? loaded->modelIdentity() : std::string();
}

struct OnDemandBarcodeReader::State {
    std::once_flag once;
    std::unique_ptr<BarcodeReader> engine;
};

OnDemandBarcodeReader::OnDemandBarcodeReader() : state_(std::make_unique<State>())
{ }

OnDemandBarcodeReader::~OnDemandBarcodeReader() = default;

std::expected<std::vector<RecognizedBarcode>, TextRecognitionError> OnDemandBarcodeReader::readBarcodes(
    const TextRecognitionImage& image, const std::function<bool()>& isCancelled)
{
    std::call_once(state_->once, [state = state_.get()] {
        if (const tm::Table* table = module()) {
            state->engine.reset(table->makeBarcodeReader());
        }
    });
    if (!state_->engine) {
        return std::unexpected(TextRecognitionError::unavailable);
    }
    return state_->engine->readBarcodes(image, isCancelled);
}

} // namespace quillarbor::platform
