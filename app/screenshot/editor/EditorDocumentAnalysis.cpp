// The editor's analyses of its document: each renders a snapshot away from the main thread,
// analyses it there, and applies the result only while the document is still at the
// snapshot's revision. The work holds the state weakly: a closed editor receives nothing.

#include "app/localization/Localization.h"
#include "app/screenshot/document/ScreenshotImageAnalysis.h"
#include "app/screenshot/document/ScreenshotRenderer.h"
#include "app/screenshot/editor/ScreenshotEditorState.h"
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
void reportAndEndStatus(ScreenshotEditorState& state, const QString& text)
{
    state.setError(text);
    state.setStatus(QString());
}

} // namespace

void ScreenshotEditorState::analyzeSnapshot(const ScreenshotDocument& snapshot, int pixelLimit,
    std::function<SnapshotApply(const QImage&)> analysis,
    std::function<void(ScreenshotEditorState&, const QString&)> failed)
{
    services_.renderer.analyze(
        [self = QPointer(this), snapshot, pixelLimit, analysis = std::move(analysis),
            failed = std::move(failed), main = &services_.mainThread](const ShotMaterials* materials) {
            auto image = renderScreenshotDocument(
                snapshot, pixelLimit, false, { .materials = materials, .stopToken = {} });
            SnapshotApply apply;
            if (image) {
                apply = analysis(*image);
            } else if (failed) {
                apply = [failed, text = userMessage(image.error().error)](
                            ScreenshotEditorState& state) { failed(state, text); };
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

void ScreenshotEditorState::refreshTextGuides()
{
    if (!snapHighlightToText() || !services_.recognizer) {
        return;
    }
    analyzeSnapshot(
        document_, static_cast<int>(Analysis::textGuidePixelLimit),
        [snapshot = document_, recognizer = services_.recognizer](const QImage& image) -> SnapshotApply {
            auto lines = Analysis::recognizeTextLines(image, false, *recognizer);
            if (!lines) {
                return {};
            }
            const std::vector<QRectF> guides = Analysis::textGuides(*lines, snapshot);
            return [revision = snapshot.revision, guides = ShotTextGuides(guides.begin(), guides.end())](
                       ScreenshotEditorState& state) {
                if (state.document_.revision == revision) {
                    state.setTextGuides(guides);
                }
            };
        },
        nullptr);
}

void ScreenshotEditorState::findSensitiveText()
{
    setStatus(QString::fromStdString(localized("Finding sensitive text…")));
    const auto failed = &reportAndEndStatus;
    if (!services_.recognizer) {
        failed(*this, QString::fromStdString(localizedDescription(TextRecognitionError::unavailable)));
        return;
    }
    analyzeSnapshot(
        document_, static_cast<int>(Analysis::sensitiveTextPixelLimit),
        [snapshot = document_, recognizer = services_.recognizer, failed](
            const QImage& image) -> SnapshotApply {
            auto lines = Analysis::recognizeTextLines(image, true, *recognizer);
            if (!lines) {
                const TextRecognitionError error
                    = lines.error() == platform::TextRecognitionError::unavailable
                    ? TextRecognitionError::unavailable
                    : TextRecognitionError::failed;
                return [failed, text = QString::fromStdString(localizedDescription(error))](
                           ScreenshotEditorState& state) { failed(state, text); };
            }
            return
                [revision = snapshot.revision, suggestions = Analysis::suggestedRedactions(*lines, snapshot)](
                    ScreenshotEditorState& state) {
                    if (state.document_.revision == revision) {
                        state.setSensitiveRegions(suggestions);
                    }
                    state.setStatus(QString());
                };
        },
        failed);
}

void ScreenshotEditorState::balanceSpacing()
{
    setStatus(QString::fromStdString(localized("Balancing content…")));
    const auto failed = &reportAndEndStatus;
    analyzeSnapshot(
        document_, Analysis::balanceSpacingPixelLimit,
        [snapshot = document_, failed](const QImage& image) -> SnapshotApply {
            auto analysis = Analysis::analyze(image);
            if (!analysis) {
                return [failed, text = userMessage(analysis.error())](
                           ScreenshotEditorState& state) { failed(state, text); };
            }
            return
                [snapshot, crop = Analysis::balancedCrop(snapshot, *analysis)](ScreenshotEditorState& state) {
                    if (state.document_.revision == snapshot.revision) {
                        state.applyBalancedSpacing(crop);
                    }
                    state.setStatus(QString());
                };
        },
        failed);
}

void ScreenshotEditorState::suggestBackgroundColor()
{
    const auto failed = [](ScreenshotEditorState& state, const QString& text) { state.setError(text); };
    analyzeSnapshot(
        document_, Analysis::suggestedColorPixelLimit,
        [revision = document_.revision, failed](const QImage& image) -> SnapshotApply {
            auto analysis = Analysis::analyze(image);
            if (!analysis) {
                return [failed, text = userMessage(analysis.error())](
                           ScreenshotEditorState& state) { failed(state, text); };
            }
            return [revision, analysis = *analysis](ScreenshotEditorState& state) {
                if (state.document_.revision == revision) {
                    state.commitDocumentEdit([&analysis](ScreenshotDocument& document) {
                        Analysis::applySuggestedBackgroundColor(document, analysis);
                    });
                }
            };
        },
        failed);
}

void ScreenshotEditorState::refreshAutomaticInsetColor(const ScreenshotDocument& snapshot)
{
    analyzeSnapshot(
        snapshot, Analysis::insetColorPixelLimit,
        [revision = snapshot.revision](const QImage& image) -> SnapshotApply {
            auto color = Analysis::edgeColor(image);
            if (!color) {
                return {};
            }
            return [revision, color = *color](ScreenshotEditorState& state) {
                // Written outside the commit path: a derived colour is no edit of the user's.
                if (RememberedBackgrounds::applyAutomaticInsetColor(state.document_, revision, color)) {
                    Q_EMIT state.documentChanged();
                    state.scheduleRender();
                }
            };
        },
        nullptr);
}

void ScreenshotEditorState::refreshScreenshotPalette(const ScreenshotDocument& snapshot)
{
    analyzeSnapshot(
        snapshot, Analysis::screenshotPalettePixelLimit,
        [](const QImage& image) -> SnapshotApply {
            auto palette = Analysis::palette(image, Analysis::screenshotPaletteCount);
            if (!palette) {
                return {};
            }
            return [palette = *palette](
                       ScreenshotEditorState& state) { state.tools_.setScreenshotPalette(palette); };
        },
        nullptr);
}

void ScreenshotEditorState::rememberBackgroundAfterCommit(const ScreenshotDocument& previous)
{
    const RememberedBackgrounds::CommitEffects effects
        = RememberedBackgrounds::commitEffects(previous, document_);
    if (effects.styleToSave) {
        backgrounds_.saveLastBackgroundStyle(effects.styleToSave);
    }
    if (effects.refreshInsetColor) {
        refreshAutomaticInsetColor(document_);
    }
}

void ScreenshotEditorState::alignSelection(const QString& mode)
{
    const auto offsets = Analysis::alignmentOffsets(document_, selectedIDs(), mode);
    if (offsets.empty()) {
        return;
    }
    commitDocumentEdit(
        [&offsets](ScreenshotDocument& document) { Analysis::applyAlignmentOffsets(document, offsets); });
}

} // namespace quillarbor
