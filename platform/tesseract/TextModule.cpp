#include "platform/tesseract/TextModule.h"

#include "platform/tesseract/TesseractTextRecognizer.h"
#include "platform/tesseract/ZXingBarcodeReader.h"

namespace quillarbor::platform::text_module {
namespace {

TextRecognizer* makeTextRecognizer(const std::string& interfaceLanguage)
{
    return new TesseractTextRecognizer(interfaceLanguage);
}

BarcodeReader* makeBarcodeReader()
{
    return new ZXingBarcodeReader();
}

constexpr Table table { sizeof(Table), version, makeTextRecognizer, makeBarcodeReader };

} // namespace
} // namespace quillarbor::platform::text_module

extern "C" __attribute__((visibility("default"))) const quillarbor::platform::text_module::Table*
quillarbor_text_module()
{
    return &quillarbor::platform::text_module::table;
}
