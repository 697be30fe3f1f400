#include "app/screenshot/canvas/ShotCanvasView.h"

#include "app/screenshot/canvas/ShotCanvasView_p.h"
#include "app/screenshot/canvas/ShotInlineTextEdit.h"
#include "app/screenshot/document/ShotColor.h"
#include "app/screenshot/document/ShotText.h"

#include <QGraphicsOpacityEffect>
#include <QGuiApplication>
#include <QInputMethod>
#include <QTextBlock>
#include <QTextCursor>

#include <algorithm>
#include <cmath>

namespace quillarbor {

using namespace canvas;

namespace {

QColor shotQColor(const ShotColor& color)
{
    return color.toQColor();
}

} // namespace

// MARK: in-place text

void ShotCanvasView::editAnnotation(const ShotObject& object)
{
    ScreenshotEditorState* state = state_.data();
    if (!state) {
        return;
    }
    state->setTool(ShotTool::select);
    state->setSelectedIDs({ object.id });
    state->setShowsBackground(false);
    if (object.tool == ShotTool::text && !object.locked) {
        beginInlineTextEditing(object, false);
    }
    state->autoShowInspector();
    update();
}

void ShotCanvasView::finishInlineEditing()
{
    if (ShotInlineTextEdit* editor = inlineText_.data()) {
        editor->commit();
    }
}

void ShotCanvasView::beginInlineTextEditing(const ShotObject& object, bool isNew)
{
    ScreenshotEditorState* state = state_.data();
    if (!state) {
        return;
    }
    // One editor at a time: the one still open keeps its text.
    finishInlineEditing();
    ShotObject edited = object;
    if (!isNew) {
        const ShotObject* current = findObject(state->document(), object.id);
        if (!current) {
            return;
        }
        edited = *current;
    }
    syncViewport();
    editingID_ = edited.id;
    editingObject_ = edited;
    state->setSelectedIDs(isNew ? ShotSelection {} : ShotSelection { edited.id });
    if (!isNew) {
        // Renders the document without the annotation, so its old text is not seen under
        // the editor when the canvas shows a render.
        prepareSelectionLayers();
    }

    auto* editor = new ShotInlineTextEdit(this);
    inlineText_ = editor;
    editor->setPlainText(edited.text);
    const QColor color = shotQColor(edited.color);
    QPalette palette = editor->palette();
    palette.setColor(QPalette::Text, edited.filled ? QColor(Qt::white) : color);
    palette.setColor(QPalette::Base, Qt::transparent);
    editor->setPalette(palette);
    editor->setAutoFillBackground(false);
    editor->viewport()->setAutoFillBackground(false);
    if (edited.opacity < 1) {
        auto* opacity = new QGraphicsOpacityEffect(editor);
        opacity->setOpacity(edited.opacity);
        editor->setGraphicsEffect(opacity);
    }
    layoutInlineText();
    const QPointer<ShotCanvasView> canvas = this;
    const QPointer<ShotInlineTextEdit> weakEditor = editor;
    connect(editor, &QTextEdit::cursorPositionChanged, this, &ShotCanvasView::keepInlineCaretInView);
    editor->onChange = [canvas] {
        if (canvas) {
            canvas->inlineTextChanged();
        }
    };
    // The commit holds the state itself: closing the editor commits before the state goes.
    const QPointer<ScreenshotEditorState> heldState = state;
    editor->onCommit = [canvas, weakEditor, isNew, edited, heldState] {
        if (!canvas || !weakEditor || !heldState) {
            return;
        }
        const QString text = weakEditor->toPlainText();
        canvas->commitInlineText(isNew, edited, text);
    };
    editor->show();
    editor->setFocus(Qt::OtherFocusReason);
    editor->selectAll();
    inlineTextChanged();
}

void ShotCanvasView::layoutInlineText()
{
    ShotInlineTextEdit* editor = inlineText_.data();
    ScreenshotEditorState* state = state_.data();
    if (!editor || !editingObject_ || !state) {
        return;
    }
    const double s = displayScale();
    const double fontSize = editingObject_->fontSize;
    const QSizeF measured = measureShotText(editor->toPlainText(), fontSize);
    const double width = std::max(measured.width(), 0.6 * fontSize + 16);
    const QPointF origin = viewPoint(editingObject_->frame.topLeft());
    // Annotation sizes are points of a 72 dpi canvas; the editor's screen has its own dpi.
    QFont font = shotTextFont(fontSize * s * 72.0 / std::max(editor->logicalDpiY(), 1));
    if (editor->font() != font) {
        editor->setFont(font);
        editor->document()->setDefaultFont(font);
    }
    editor->document()->setDocumentMargin(0);
    editor->setTextMargins(int(std::round(8 * s)), int(std::round(6 * s)));
    QTextCursor cursor(editor->document());
    cursor.select(QTextCursor::Document);
    QTextBlockFormat format;
    format.setLineHeight(0.12 * fontSize * s, QTextBlockFormat::LineDistanceHeight);
    const QSignalBlocker quiet(editor);
    cursor.mergeBlockFormat(format);
    const QRect placed = QRectF(origin, QSizeF(s * width, s * measured.height())).toAlignedRect();
    if (editor->geometry() != placed) {
        editor->setGeometry(placed);
        // A pan or zoom moves the caret on screen without moving it in the text: an input
        // method's candidate window must follow it.
        if (editor->hasFocus()) {
            QGuiApplication::inputMethod()->update(Qt::ImCursorRectangle);
        }
    }
}

void ShotCanvasView::inlineTextChanged()
{
    ShotInlineTextEdit* editor = inlineText_.data();
    if (!editor || !editingObject_) {
        return;
    }
    const bool empty = editor->toPlainText().isEmpty();
    const QColor color = shotQColor(editingObject_->color);
    editor->setStyleSheet(editingObject_->filled && !empty
            ? QStringLiteral("QTextEdit { background: %1; border-radius: %2px; }")
                  .arg(color.name(QColor::HexArgb))
                  .arg(8 * displayScale())
            : QStringLiteral("QTextEdit { background: transparent; }"));
    layoutInlineText();
    keepInlineCaretInView();
    update();
}

void ShotCanvasView::keepInlineCaretInView()
{
    ShotInlineTextEdit* editor = inlineText_.data();
    if (!editor) {
        return;
    }
    // The caret's outer corner stays 24 points inside the canvas; the pan this takes is the
    // edit's, not the user's framing.
    const QRect caret = editor->cursorRect();
    const QPointF point = editor->viewport()->mapTo(this, caret.bottomRight());
    const QRectF bounds = rect();
    const auto inside = [](double value, double low, double high) {
        return value > high ? high - value : value < low ? low - value : 0.0;
    };
    const QPointF shift(
        inside(point.x(), 24, bounds.right() - 24), inside(point.y(), 24, bounds.bottom() - 24));
    if (!shift.isNull()) {
        pan_ += shift;
        layoutInlineText();
        update();
    }
    QGuiApplication::inputMethod()->update(Qt::ImCursorRectangle);
}

void ShotCanvasView::commitInlineText(bool isNew, const ShotObject& original, const QString& text)
{
    ScreenshotEditorState* state = state_.data();
    editingID_.reset();
    editingObject_.reset();
    if (ShotInlineTextEdit* editor = inlineText_.data()) {
        inlineText_.clear();
        editor->hide();
        editor->deleteLater();
    }
    resetSelectionLayers();
    if (!state) {
        return;
    }
    const bool blank = text.trimmed().isEmpty();
    if (!isNew) {
        const base::Uuid id = original.id;
        state->commitDocumentEdit([id, text, blank](ScreenshotDocument& document) {
            if (blank) {
                std::erase_if(document.objects, [&id](const ShotObject& object) { return object.id == id; });
            } else if (auto found = std::ranges::find(document.objects, id, &ShotObject::id);
                       found != document.objects.end()) {
                found->text = text;
            }
        });
        if (!findObject(state->document(), id)) {
            ShotSelection selected = state->selectedIDs();
            selected.erase(id);
            state->setSelectedIDs(selected);
        }
    } else if (!blank) {
        ShotObject added = original;
        added.text = text;
        state->commitDocumentEdit(
            [added](ScreenshotDocument& document) { document.objects.push_back(added); });
        state->setSelectedIDs({ added.id });
    }
    syncViewport();
    update();
}

} // namespace quillarbor
