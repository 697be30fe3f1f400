#pragma once

#include <QList>
#include <QObject>
#include <QRectF>
#include <QString>

// moc cannot parse the standard library's C++23 headers; it needs none of them.
#ifndef Q_MOC_RUN
#include "app/screenshot/document/ScreenshotDocument.h"
#include "app/screenshot/document/ScreenshotImageAnalysis.h"
#include "app/screenshot/document/ShotColor.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <vector>
#endif

namespace quillarbor::platform {
class MainThread;
class TextRecognizer;
} // namespace quillarbor::platform

namespace quillarbor {

class EditorRenderer;

// The editor's analyses of its document: each renders a snapshot away from the main thread,
// analyses it there, and hands the result on only while the document is still at the
// snapshot's revision. The work holds the analysis weakly: a closed editor receives nothing.
// It keeps the redactions the sensitive-text search proposes; the other results go out
// through the signals for the editor to apply.
class EditorDocumentAnalysis final : public QObject {
    Q_OBJECT

public:
    using Redactions = std::optional<std::vector<ShotObject>>;
    using ImageAnalysis = ScreenshotImageAnalysis::Analysis;
    using Colors = std::vector<ShotColor>;

    // `document` is the edited one, read when a result arrives; `recognizer` may be absent.
    EditorDocumentAnalysis(const ScreenshotDocument& document, platform::MainThread& mainThread,
        EditorRenderer& renderer, platform::TextRecognizer* recognizer, QObject* parent = nullptr);

    // Redactions the sensitive-text search proposes, while the user reviews them.
    const Redactions& sensitiveRegions() const { return sensitiveRegions_; }
    void setSensitiveRegions(const Redactions& regions);
    // Proposes a redaction for each line holding an e-mail or IP address, a token or a
    // phone number, in `sensitiveRegions`.
    void findSensitiveText();
    // The text lines of the document for snapping highlighter strokes; a failure finds none.
    void findTextGuides();
    // The crop that frames the content with an even margin.
    void balanceSpacing();
    // The analysis a gradient tinted after the content is made of.
    void suggestBackgroundColor();
    // The colour of the content's edge, for the automatic inset colour of `snapshot`.
    void findInsetColor(const ScreenshotDocument& snapshot);
    // Vivid colours of `snapshot`, handed on even when the document changed meanwhile: the
    // colours only offer choices.
    void findPalette(const ScreenshotDocument& snapshot);

Q_SIGNALS:
    void sensitiveRegionsChanged();
    // The status line's text while an analysis that shows progress runs; empty when done.
    void statusRequested(const QString& status);
    void failed(const QString& message);
    void textGuidesFound(const QList<QRectF>& guides);
    void balancedCropFound(const QRectF& crop);
    void backgroundColorSuggested(const ImageAnalysis& analysis);
    void insetColorFound(std::int64_t revision, const ShotColor& color);
    void paletteFound(const Colors& palette);

private:
    // What an analysis hands back to the main thread.
    using Apply = std::function<void(EditorDocumentAnalysis&)>;
    // Renders a snapshot of the document at most `pixelLimit` pixels wide or high, without
    // background, and hands the image to `analysis` off the main thread; what it returns
    // runs on the main thread while the analysis exists. A failed render reaches `failed`.
    void analyzeSnapshot(const ScreenshotDocument& snapshot, int pixelLimit,
        std::function<Apply(const QImage&)> analysis,
        std::function<void(EditorDocumentAnalysis&, const QString&)> failed);
    bool isCurrent(std::int64_t revision) const { return document_.revision == revision; }

    const ScreenshotDocument& document_;
    platform::MainThread& mainThread_;
    EditorRenderer& renderer_;
    platform::TextRecognizer* recognizer_;
    Redactions sensitiveRegions_;
};

} // namespace quillarbor
