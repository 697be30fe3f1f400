#include "app/screenshot/editor/EditorDocumentAnalysis.h"

#include "app/localization/Localization.h"
#include "app/screenshot/document/ScreenshotImageAnalysis.h"
#include "app/screenshot/document/ScreenshotRenderer.h"
#include "app/screenshot/editor/ChangeNotifying.h"
#include "app/screenshot/editor/EditorRenderer.h"
#include "app/text/TextRecognitionSession.h"
#include "platform/MainThread.h"

#include <QPointer>

#include <utility>

namespace quillarbor {

namespace Analysis = ScreenshotImageAnalysis;

namespace {

QString userMessage(ShotError error)
{
    return QString::fromStdString(localizedDescription(error));
}

// An analysis that showed progress in the status line ends it with its failure.
void reportAndEndStatus(EditorDocumentAnalysis& analysis, const QString& text)
{
    Q_EMIT analysis.failed(text);
    Q_EMIT analysis.statusRequested(QString());
}

} // namespace

EditorDocumentAnalysis::EditorDocumentAnalysis(const ScreenshotDocument& document,
    platform::MainThread& mainThread, EditorRenderer& renderer, platform::TextRecognizer* recognizer,
    QObject* parent)
    : QObject(parent), document_(document), mainThread_(mainThread), renderer_(renderer),
      recognizer_(recognizer)
{ }

void EditorDocumentAnalysis::setSensitiveRegions(const Redactions& regions)
{
    storeNotifying(*this, sensitiveRegions_, regions, &EditorDocumentAnalysis::sensitiveRegionsChanged);
}

void EditorDocumentAnalysis::analyzeSnapshot(const ScreenshotDocument& snapshot, int pixelLimit,
    std::function<Apply(const QImage&)> analysis,
    std::function<void(EditorDocumentAnalysis&, const QString&)> failed)
{
    renderer_.analyze([self = QPointer(this), snapshot, pixelLimit, analysis = std::move(analysis),
                          failed = std::move(failed), main = &mainThread_](const ShotMaterials* materials) {
        auto image = renderScreenshotDocument(
            snapshot, pixelLimit, false, { .materials = materials, .stopToken = {} });
        Apply apply;
        if (image) {
            apply = analysis(*image);
        } else if (failed) {
            apply = [failed, text = userMessage(image.error().error)](
                        EditorDocumentAnalysis& owner) { failed(owner, text); };
        }
        if (!apply) {
            return;
        }
        main->post([self, apply = std::move(apply)] {
            if (self) {
                apply(*self);
            }
        });
    });
}

void EditorDocumentAnalysis::findTextGuides()
{
    if (!recognizer_) {
        return;
    }
    analyzeSnapshot(
        document_, static_cast<int>(Analysis::textGuidePixelLimit),
        [snapshot = document_, recognizer = recognizer_](const QImage& image) -> Apply {
            auto lines = Analysis::recognizeTextLines(image, false, *recognizer);
            if (!lines) {
                return {};
            }
            const std::vector<QRectF> guides = Analysis::textGuides(*lines, snapshot);
            return [revision = snapshot.revision, guides = QList<QRectF>(guides.begin(), guides.end())](
                       EditorDocumentAnalysis& analysis) {
                if (analysis.isCurrent(revision)) {
                    Q_EMIT analysis.textGuidesFound(guides);
                }
            };
        },
        nullptr);
}

void EditorDocumentAnalysis::findSensitiveText()
{
    Q_EMIT statusRequested(QString::fromStdString(localized("Finding sensitive text…")));
    const auto failed = &reportAndEndStatus;
    if (!recognizer_) {
        failed(*this, QString::fromStdString(localizedDescription(TextRecognitionError::unavailable)));
        return;
    }
    analyzeSnapshot(
        document_, static_cast<int>(Analysis::sensitiveTextPixelLimit),
        [snapshot = document_, recognizer = recognizer_, failed](const QImage& image) -> Apply {
            auto lines = Analysis::recognizeTextLines(image, true, *recognizer);
            if (!lines) {
                const TextRecognitionError error
                    = lines.error() == platform::TextRecognitionError::unavailable
                    ? TextRecognitionError::unavailable
                    : TextRecognitionError::failed;
                return [failed, text = QString::fromStdString(localizedDescription(error))](
                           EditorDocumentAnalysis& owner) { failed(owner, text); };
            }
            return
                [revision = snapshot.revision, suggestions = Analysis::suggestedRedactions(*lines, snapshot)](
                    EditorDocumentAnalysis& analysis) {
                    if (analysis.isCurrent(revision)) {
                        analysis.setSensitiveRegions(suggestions);
                    }
                    Q_EMIT analysis.statusRequested(QString());
                };
        },
        failed);
}

void EditorDocumentAnalysis::balanceSpacing()
{
    Q_EMIT statusRequested(QString::fromStdString(localized("Balancing content…")));
    const auto failed = &reportAndEndStatus;
    analyzeSnapshot(
        document_, Analysis::balanceSpacingPixelLimit,
        [snapshot = document_, failed](const QImage& image) -> Apply {
            auto analysis = Analysis::analyze(image);
            if (!analysis) {
                return [failed, text = userMessage(analysis.error())](
                           EditorDocumentAnalysis& owner) { failed(owner, text); };
            }
            return [revision = snapshot.revision, crop = Analysis::balancedCrop(snapshot, *analysis)](
                       EditorDocumentAnalysis& owner) {
                if (owner.isCurrent(revision)) {
                    Q_EMIT owner.balancedCropFound(crop);
                }
                Q_EMIT owner.statusRequested(QString());
            };
        },
        failed);
}

void EditorDocumentAnalysis::suggestBackgroundColor()
{
    const auto failed = [](EditorDocumentAnalysis& owner, const QString& text) { Q_EMIT owner.failed(text); };
    analyzeSnapshot(
        document_, Analysis::suggestedColorPixelLimit,
        [revision = document_.revision, failed](const QImage& image) -> Apply {
            auto analysis = Analysis::analyze(image);
            if (!analysis) {
                return [failed, text = userMessage(analysis.error())](
                           EditorDocumentAnalysis& owner) { failed(owner, text); };
            }
            return [revision, analysis = *analysis](EditorDocumentAnalysis& owner) {
                if (owner.isCurrent(revision)) {
                    Q_EMIT owner.backgroundColorSuggested(analysis);
                }
            };
        },
        failed);
}

void EditorDocumentAnalysis::findInsetColor(const ScreenshotDocument& snapshot)
{
    analyzeSnapshot(
        snapshot, Analysis::insetColorPixelLimit,
        [revision = snapshot.revision](const QImage& image) -> Apply {
            auto color = Analysis::edgeColor(image);
            if (!color) {
                return {};
            }
            return [revision, color = *color](
                       EditorDocumentAnalysis& owner) { Q_EMIT owner.insetColorFound(revision, color); };
        },
        nullptr);
}

void EditorDocumentAnalysis::findPalette(const ScreenshotDocument& snapshot)
{
    analyzeSnapshot(
        snapshot, Analysis::screenshotPalettePixelLimit,
        [](const QImage& image) -> Apply {
            auto palette = Analysis::palette(image, Analysis::screenshotPaletteCount);
            if (!palette) {
                return {};
            }
            return
                [palette = *palette](EditorDocumentAnalysis& owner) { Q_EMIT owner.paletteFound(palette); };
        },
        nullptr);
}

} // namespace quillarbor

#include "moc_EditorDocumentAnalysis.cpp"
