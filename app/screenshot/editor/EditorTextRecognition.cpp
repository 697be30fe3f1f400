// Text recognition started from the editor: one job at a time on the state's session, its
// result stored, copied or translated only while the document is still the one recognised.

#include "app/localization/Localization.h"
#include "app/localization/LocalizedText.h"
#include "app/screenshot/document/ScreenshotImageAnalysis.h"
#include "app/screenshot/document/ScreenshotRenderer.h"
#include "app/screenshot/editor/ScreenshotEditorState.h"
#include "app/text/TextRecognitionRequests.h"

#include <QPointer>

#include <memory>
#include <utility>

namespace quillarbor {

bool ScreenshotEditorState::readsSetting(std::string_view key, bool absent) const
{
    return services_.settings ? services_.settings->optionalBoolean(key).value_or(absent) : absent;
}

void ScreenshotEditorState::setTranslationModel(std::unique_ptr<TextTranslationModel> model)
{
    if (model) {
        translation_ = std::move(model);
    }
}

void ScreenshotEditorState::recognizeText(bool translate)
{
    if (isRecognizingText_) {
        return;
    }
    ScreenshotDocument snapshot = document_;
    setIsRecognizingText(true);
    setStatus(TextModelPreparation::isPrepared()
            ? localizedText("Recognizing text…")
            : localizedText("Preparing text recognition for first use…"));
    if (auto published = onRenderPublished) {
        published();
    }
    if (!services_.recognizer) {
        handleRecognizedText(
            std::unexpected(QString::fromStdString(localizedDescription(TextRecognitionError::unavailable))),
            snapshot.revision, translate);
        return;
    }
    auto requests = std::make_shared<TextRecognitionRequests>(*services_.recognizer);
    const std::int64_t revision = snapshot.revision;
    textRecognition_->start(
        [requests, snapshot = std::move(snapshot), materials = services_.renderer.materials()] {
            return requests->recognize([&snapshot, materials]() -> std::expected<QImage, QString> {
                auto image = renderScreenshotDocument(snapshot,
                    static_cast<int>(ScreenshotImageAnalysis::sensitiveTextPixelLimit), false,
                    { .materials = materials, .stopToken = {} });
                if (!image) {
                    return std::unexpected(QString::fromStdString(localizedDescription(image.error().error)));
                }
                return *image;
            });
        },
        [requests] { requests->cancel(); }, std::nullopt,
        [self = QPointer(this), revision, translate](TextRecognitionOutcome outcome) {
            if (self) {
                self->handleRecognizedText(outcome, revision, translate);
            }
        });
}

void ScreenshotEditorState::handleRecognizedText(
    const TextRecognitionOutcome& outcome, std::int64_t revision, bool translate)
{
    setIsRecognizingText(false);
    setStatus(QString());
    if (document_.revision == revision) {
        if (!outcome) {
            setError(outcome.error());
        } else {
            const QString& recognized = outcome->text;
            setRecognizedText(recognized);
            if (translate && !recognized.trimmed().isEmpty()) {
                setOcrResult(recognized);
                translateRecognizedText();
            } else {
                copyRecognizedText(recognized);
            }
        }
    }
    if (auto published = onRenderPublished) {
        published();
    }
}

void ScreenshotEditorState::copyRecognizedText(const QString& recognized)
{
    const bool blank = recognized.trimmed().isEmpty();
    const bool copied = !blank && onCopyRecognizedText && onCopyRecognizedText(recognized);
    const bool showsCard = readsSetting(showResultWindowKey, false);
    if (blank) {
        setOcrResult(showsCard ? OptionalText(recognized) : std::nullopt);
        showNotification(localizedText("No text found in this region"));
    } else if (copied) {
        setOcrResult(showsCard ? OptionalText(recognized) : std::nullopt);
        showNotification(localizedText("Text copied to clipboard"));
    } else {
        setOcrResult(recognized);
        setError(localizedText("Could not copy recognized text. Try again."));
    }
}

void ScreenshotEditorState::translateRecognizedText()
{
    if (!ocrResult_ || ocrResult_->isEmpty()) {
        return;
    }
    const bool copiesTranslation = readsSetting(translationCopiesResultKey, true);
    translation_->translate(
        *ocrResult_, [self = QPointer(this), copiesTranslation](const QString& translated) {
            if (!self || !copiesTranslation || translated.isEmpty()) {
                return;
            }
            const bool copied = self->onCopyRecognizedText && self->onCopyRecognizedText(translated);
            self->translation_->setDidCopy(copied);
            if (copied) {
                self->showNotification(localizedText("Translation copied to clipboard"));
            }
        });
}

void ScreenshotEditorState::cancelTextRecognition()
{
    textRecognition_->cancel();
    if (!isRecognizingText_) {
        return;
    }
    setIsRecognizingText(false);
    setStatus(QString());
    if (auto published = onRenderPublished) {
        published();
    }
}

} // namespace quillarbor
