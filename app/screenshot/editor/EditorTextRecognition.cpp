#include "app/screenshot/editor/EditorTextRecognition.h"

#include "app/localization/Localization.h"
#include "app/localization/LocalizedText.h"
#include "app/screenshot/document/ScreenshotImageAnalysis.h"
#include "app/screenshot/document/ScreenshotRenderer.h"
#include "app/screenshot/editor/ChangeNotifying.h"
#include "app/screenshot/editor/EditorRenderer.h"
#include "app/text/TextRecognitionRequests.h"

#include <QPointer>

#include <memory>
#include <utility>

namespace quillarbor {

bool EditorTextRecognition::readsSetting(std::string_view key, bool absent) const
{
    return services_.settings ? services_.settings->optionalBoolean(key).value_or(absent) : absent;
}

EditorTextRecognition::EditorTextRecognition(Inputs inputs, Services services, QObject* parent)
    : QObject(parent), inputs_(inputs), services_(services),
      session_(std::make_unique<TextRecognitionSession>(services_.scheduler, services_.mainThread,
          [&renderer = services_.renderer](std::function<void()> work) {
              renderer.analyze([work = std::move(work)](const ShotMaterials*) { work(); });
          })),
      translation_(std::make_unique<TextTranslationModel>())
{ }

EditorTextRecognition::~EditorTextRecognition() = default;

void EditorTextRecognition::setOcrResult(const std::optional<QString>& text)
{
    storeNotifying(*this, ocrResult_, text, &EditorTextRecognition::ocrResultChanged);
}

void EditorTextRecognition::setIsRecognizingText(bool recognizing)
{
    storeNotifying(*this, isRecognizingText_, recognizing, &EditorTextRecognition::isRecognizingTextChanged);
}

void EditorTextRecognition::publish()
{
    if (auto published = inputs_.published) {
        published();
    }
}

void EditorTextRecognition::setTranslationModel(std::unique_ptr<TextTranslationModel> model)
{
    if (model) {
        translation_ = std::move(model);
    }
}

void EditorTextRecognition::recognizeText(bool translate)
{
    if (isRecognizingText_) {
        return;
    }
    ScreenshotDocument snapshot = inputs_.document;
    setIsRecognizingText(true);
    Q_EMIT statusRequested(TextModelPreparation::isPrepared()
            ? localizedText("Recognizing text…")
            : localizedText("Preparing text recognition for first use…"));
    publish();
    if (!services_.recognizer) {
        handleRecognizedText(
            std::unexpected(QString::fromStdString(localizedDescription(TextRecognitionError::unavailable))),
            snapshot.revision, translate);
        return;
    }
    auto requests = std::make_shared<TextRecognitionRequests>(*services_.recognizer);
    const std::int64_t revision = snapshot.revision;
    session_->start(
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

void EditorTextRecognition::handleRecognizedText(
    const TextRecognitionOutcome& outcome, std::int64_t revision, bool translate)
{
    setIsRecognizingText(false);
    Q_EMIT statusRequested(QString());
    if (inputs_.document.revision == revision) {
        if (!outcome) {
            Q_EMIT failed(outcome.error());
        } else {
            const QString& text = outcome->text;
            Q_EMIT recognized(text);
            if (translate && !text.trimmed().isEmpty()) {
                setOcrResult(text);
                translateRecognizedText();
            } else {
                copyRecognizedText(text);
            }
        }
    }
    publish();
}

void EditorTextRecognition::copyRecognizedText(const QString& recognized)
{
    const bool blank = recognized.trimmed().isEmpty();
    const bool copied = !blank && inputs_.copy && inputs_.copy(recognized);
    const bool showsCard = readsSetting(showResultWindowKey, false);
    if (blank) {
        setOcrResult(showsCard ? std::optional<QString>(recognized) : std::nullopt);
        Q_EMIT notified(localizedText("No text found in this region"));
    } else if (copied) {
        setOcrResult(showsCard ? std::optional<QString>(recognized) : std::nullopt);
        Q_EMIT notified(localizedText("Text copied to clipboard"));
    } else {
        setOcrResult(recognized);
        Q_EMIT failed(localizedText("Could not copy recognized text. Try again."));
    }
}

void EditorTextRecognition::translateRecognizedText()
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
            const bool copied = self->inputs_.copy && self->inputs_.copy(translated);
            self->translation_->setDidCopy(copied);
            if (copied) {
                Q_EMIT self->notified(localizedText("Translation copied to clipboard"));
            }
        });
}

void EditorTextRecognition::cancel()
{
    session_->cancel();
    if (!isRecognizingText_) {
        return;
    }
    setIsRecognizingText(false);
    Q_EMIT statusRequested(QString());
    publish();
}

} // namespace quillarbor

#include "moc_EditorTextRecognition.cpp"
