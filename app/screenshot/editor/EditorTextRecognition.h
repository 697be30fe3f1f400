#pragma once

#include <QObject>
#include <QString>

// moc cannot parse the standard library's C++23 headers; it needs none of them.
#ifndef Q_MOC_RUN
#include "app/screenshot/document/ScreenshotDocument.h"
#include "app/text/TextRecognitionSession.h"
#include "app/text/TextTranslationModel.h"
#include "base/Scheduler.h"
#include "base/Settings.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string_view>
#endif

namespace quillarbor::platform {
class MainThread;
class TextRecognizer;
} // namespace quillarbor::platform

namespace quillarbor {

class EditorRenderer;

// Text recognition started from the editor: one job at a time on its own session, the
// result stored, copied or translated only while the document is still the one recognised.
// What the editor shows of it (status, errors, notices) and the document's stored text go
// out through the signals; the text to copy and the repaint hook are the editor's.
class EditorTextRecognition final : public QObject {
    Q_OBJECT

public:
    struct Inputs {
        const ScreenshotDocument& document;
        // Puts text on the clipboard; false when that failed or none is installed.
        const std::function<bool(const QString&)>& copy;
        const std::function<void()>& published;
    };
    struct Services {
        base::Scheduler& scheduler;
        platform::MainThread& mainThread;
        EditorRenderer& renderer;
        base::Settings* settings = nullptr;
        platform::TextRecognizer* recognizer = nullptr;
    };

    // Whether every recognition result opens the recognized-text card.
    static constexpr std::string_view showResultWindowKey = "ocr.showResultWindow";

    EditorTextRecognition(Inputs inputs, Services services, QObject* parent = nullptr);
    ~EditorTextRecognition() override;

    // The recognised text the recognized-text card shows; absent: no card.
    const std::optional<QString>& ocrResult() const { return ocrResult_; }
    void setOcrResult(const std::optional<QString>& text);
    bool isRecognizingText() const { return isRecognizingText_; }
    TextRecognitionSession& session() { return *session_; }
    TextTranslationModel& translation() { return *translation_; }
    // The text-recognition side installs a model with a translator.
    void setTranslationModel(std::unique_ptr<TextTranslationModel> model);

    // Recognises the document's visible content (at most 6000 pixels, no background) and
    // copies the text, or translates it; a second start while one runs is ignored.
    void recognizeText(bool translate);
    // Stops a running recognition at once; its result never arrives.
    void cancel();
    // Copies recognised text and decides the card and the message.
    void copyRecognizedText(const QString& text);
    void translateRecognizedText();

Q_SIGNALS:
    void ocrResultChanged();
    void isRecognizingTextChanged();
    // The status line's text while recognising; empty when done.
    void statusRequested(const QString& status);
    void failed(const QString& message);
    void notified(const QString& text);
    // The text recognised in the current document, for it to keep.
    void recognized(const QString& text);

private:
    void setIsRecognizingText(bool recognizing);
    void handleRecognizedText(const TextRecognitionOutcome& outcome, std::int64_t revision, bool translate);
    bool readsSetting(std::string_view key, bool absent) const;
    void publish();

    Inputs inputs_;
    Services services_;
    std::optional<QString> ocrResult_;
    bool isRecognizingText_ = false;
    std::unique_ptr<TextRecognitionSession> session_;
    std::unique_ptr<TextTranslationModel> translation_;
};

} // namespace quillarbor
