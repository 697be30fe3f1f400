#include "app/screenshot/canvas/ShotCanvasInlineText.h"

#include "app/screenshot/canvas/ShotCanvasSelectionLayers.h"
#include "app/screenshot/canvas/ShotCanvasView.h"
#include "app/screenshot/canvas/ShotCanvasView_p.h"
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

ShotCanvasInlineText::ShotCanvasInlineText(ShotCanvasView& view, ShotCanvasSelectionLayers& layers)
    : view_(view), layers_(layers)
{ }

void ShotCanvasInlineText::finish()
{
    if (ShotInlineTextEdit* editor = editor_.data()) {
        editor->commit();
    }
}

void ShotCanvasInlineText::begin(const ShotObject& object, bool isNew)
{
    ScreenshotEditorState* state = view_.state();
    if (!state) {
        return;
    }
    // One editor at a time: the one still open keeps its text.
    finish();
    ShotObject edited = object;
    if (!isNew) {
        const ShotObject* current = findObject(state->document(), object.id);
        if (!current) {
            return;
        }
        edited = *current;
    }
    view_.syncViewport();
    editingID_ = edited.id;
    editingObject_ = edited;
    state->setSelectedIDs(isNew ? ShotSelection {} : ShotSelection { edited.id });
    if (!isNew) {
        // Renders the document without the annotation, so its old text is not seen under
        // the editor when the canvas shows a render.
        view_.prepareSelectionLayers();
    }

    auto* editor = new ShotInlineTextEdit(&view_);
    editor_ = editor;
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
    layout();
    // The editor is the canvas's child: while the canvas lives, so does this.
    const QPointer<ShotCanvasView> canvas = &view_;
    const QPointer<ShotInlineTextEdit> weakEditor = editor;
    QObject::connect(editor, &QTextEdit::cursorPositionChanged, &view_, [this] { keepCaretInView(); });
    editor->onChange = [this, canvas] {
        if (canvas) {
            textChanged();
        }
    };
    // The commit holds the state itself: closing the editor commits before the state goes.
    const QPointer<ScreenshotEditorState> heldState = state;
    editor->onCommit = [this, canvas, weakEditor, isNew, edited, heldState] {
        if (!canvas || !weakEditor || !heldState) {
            return;
        }
        const QString text = weakEditor->toPlainText();
        commit(isNew, edited, text);
    };
    editor->show();
    editor->setFocus(Qt::OtherFocusReason);
    editor->selectAll();
    textChanged();
}

void ShotCanvasInlineText::layout()
{
    ShotInlineTextEdit* editor = editor_.data();
    ScreenshotEditorState* state = view_.state();
    if (!editor || !editingObject_ || !state) {
        return;
    }
    const double s = view_.displayScale();
    const double fontSize = editingObject_->fontSize;
    const QSizeF measured = measureShotText(editor->toPlainText(), fontSize);
    const double width = std::max(measured.width(), 0.6 * fontSize + 16);
    const QPointF origin = view_.viewPoint(editingObject_->frame.topLeft());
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

void ShotCanvasInlineText::textChanged()
{
    ShotInlineTextEdit* editor = editor_.data();
    if (!editor || !editingObject_) {
        return;
    }
    const bool empty = editor->toPlainText().isEmpty();
    const QColor color = shotQColor(editingObject_->color);
    editor->setStyleSheet(editingObject_->filled && !empty
            ? QStringLiteral("QTextEdit { background: %1; border-radius: %2px; }")
                  .arg(color.name(QColor::HexArgb))
                  .arg(8 * view_.displayScale())
            : QStringLiteral("QTextEdit { background: transparent; }"));
    layout();
    keepCaretInView();
    view_.update();
}

void ShotCanvasInlineText::keepCaretInView()
{
    ShotInlineTextEdit* editor = editor_.data();
    if (!editor) {
        return;
    }
    // The caret's outer corner stays 24 points inside the canvas; the pan this takes is the
    // edit's, not the user's framing.
    const QRect caret = editor->cursorRect();
    const QPointF point = editor->viewport()->mapTo(&view_, caret.bottomRight());
    const QRectF bounds = view_.rect();
    const auto inside = [](double value, double low, double high) {
        return value > high ? high - value : value < low ? low - value : 0.0;
    };
    const QPointF shift(
        inside(point.x(), 24, bounds.right() - 24), inside(point.y(), 24, bounds.bottom() - 24));
    if (!shift.isNull()) {
        view_.setPan(view_.pan() + shift, false);
    }
    QGuiApplication::inputMethod()->update(Qt::ImCursorRectangle);
}

void ShotCanvasInlineText::commit(bool isNew, const ShotObject& original, const QString& text)
{
    ScreenshotEditorState* state = view_.state();
    editingID_.reset();
    editingObject_.reset();
    if (ShotInlineTextEdit* editor = editor_.data()) {
        editor_.clear();
        editor->hide();
        editor->deleteLater();
    }
    layers_.reset();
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
    view_.syncViewport();
    view_.update();
}

} // namespace quillarbor
