#pragma once

#include "app/screenshot/canvas/ShotInlineTextEdit.h"
#include "app/screenshot/document/ScreenshotDocument.h"
#include "base/Uuid.h"

#include <QPointer>
#include <QString>

#include <optional>

namespace quillarbor {

class ShotCanvasSelectionLayers;
class ShotCanvasView;

// Text typed in place: one editor at a time over a text annotation of the canvas, placed and
// sized as the annotation draws at the canvas's scale, and committed into the document once,
// when it closes. A text left blank removes its annotation, or adds none.
class ShotCanvasInlineText {
public:
    ShotCanvasInlineText(ShotCanvasView& view, ShotCanvasSelectionLayers& layers);
    ShotCanvasInlineText(const ShotCanvasInlineText&) = delete;
    ShotCanvasInlineText& operator=(const ShotCanvasInlineText&) = delete;

    // Opens the editor on a text annotation; `isNew`: not in the document yet. An editor still
    // open is committed first.
    void begin(const ShotObject& object, bool isNew);
    // Commits the text of the open editor; nothing when none is open.
    void finish();
    // Places the editor where its annotation shows now, after a pan, zoom or resize.
    void layout();

    ShotInlineTextEdit* editor() const { return editor_.data(); }
    // The annotation being edited, which the canvas leaves out while its editor shows.
    const std::optional<base::Uuid>& editingID() const { return editingID_; }

private:
    void textChanged();
    void keepCaretInView();
    void commit(bool isNew, const ShotObject& original, const QString& text);

    ShotCanvasView& view_;
    ShotCanvasSelectionLayers& layers_;
    QPointer<ShotInlineTextEdit> editor_;
    std::optional<base::Uuid> editingID_;
    std::optional<ShotObject> editingObject_;
};

} // namespace quillarbor
