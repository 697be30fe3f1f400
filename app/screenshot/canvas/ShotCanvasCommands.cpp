#include "app/screenshot/canvas/ShotCanvasView.h"

#include "app/localization/LocalizedText.h"
#include "app/screenshot/canvas/ScreenshotKeyboardGuide.h"

#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QNativeGestureEvent>

#include <algorithm>

namespace quillarbor {

bool ShotCanvasView::event(QEvent* event)
{
    if (event->type() == QEvent::NativeGesture) {
        auto* gesture = static_cast<QNativeGestureEvent*>(event);
        if (gesture->gestureType() == Qt::ZoomNativeGesture) {
            setZoom(displayScale() * backingScale() * (1 + gesture->value()), gesture->position());
            return true;
        }
        if (gesture->gestureType() == Qt::SmartZoomNativeGesture) {
            if (state_ && state_->fitCanvas()) {
                setZoom(1, gesture->position());
            } else {
                if (state_) {
                    state_->fitToWindow();
                }
                syncViewport();
                update();
            }
            return true;
        }
    }
    if (event->type() == QEvent::ShortcutOverride && state_) {
        // The canvas's own Ctrl keys come before the window's shortcuts; any other goes on.
        auto* key = static_cast<QKeyEvent*>(event);
        static const QStringList canvasKeys { QStringLiteral("z"), QStringLiteral("c"), QStringLiteral("s"),
            QStringLiteral("u"), QStringLiteral("d"), QStringLiteral("i"), QStringLiteral("a"),
            QStringLiteral("0"), QStringLiteral("1"), QStringLiteral("+"), QStringLiteral("="),
            QStringLiteral("-") };
        if ((key->modifiers() & Qt::ControlModifier) && canvasKeys.contains(keyCharacters(*key))) {
            event->accept();
            return true;
        }
    }
    return QWidget::event(event);
}

// MARK: keys

void ShotCanvasView::keyPressEvent(QKeyEvent* event)
{
    if (!handleKey(event)) {
        QWidget::keyPressEvent(event);
    }
}

QString ShotCanvasView::keyCharacters(const QKeyEvent& event) const
{
    const int key = event.key();
    const std::optional<std::uint32_t> toolkitSymbol
        = key >= 0x20 && key < 0x7f ? std::optional(std::uint32_t(key)) : std::nullopt;
    return QString::fromStdString(platform::charactersIgnoringModifiers(
        event.nativeScanCode(), toolkitSymbol, services_.firstGroupKeySymbol));
}

bool ShotCanvasView::handleKey(QKeyEvent* event)
{
    const int key = event->key();
    const Qt::KeyboardModifiers modifiers = event->modifiers();
    const bool shift = modifiers & Qt::ShiftModifier;
    if (key == Qt::Key_Space) {
        spaceHeld_ = true;
        setCursor(Qt::OpenHandCursor);
        return true;
    }
    if (key == Qt::Key_Menu || (key == Qt::Key_F10 && shift)) {
        QPointF at = rect().center();
        if (state_) {
            for (const ShotObject& object : state_->document().objects) {
                if (state_->selectedIDs().contains(object.id)) {
                    at = viewPoint(object.frame.center());
                    break;
                }
            }
        }
        showContextMenu(at, mapToGlobal(at.toPoint()));
        return true;
    }
    ScreenshotEditorState* state = state_.data();
    if (!state) {
        return true;
    }
    const double step = shift ? 10 : 1;
    const bool isReturn = key == Qt::Key_Return || key == Qt::Key_Enter;
    QPointF arrow;
    switch (key) {
    case Qt::Key_Left:
        arrow = QPointF(-step, 0);
        break;
    case Qt::Key_Right:
        arrow = QPointF(step, 0);
        break;
    case Qt::Key_Up:
        arrow = QPointF(0, -step);
        break;
    case Qt::Key_Down:
        arrow = QPointF(0, step);
        break;
    default:
        break;
    }
    if (const OptionalRect& crop = state->cropDraft()) {
        if (isReturn) {
            const QRectF whole
                = QRectF(crop->toAlignedRect()).intersected(QRectF(QPointF(), state->document().canvasSize));
            state->setTool(ShotTool::select);
            state->applyCrop(whole);
            update();
            return true;
        }
        if (key == Qt::Key_Escape) {
            state->setTool(ShotTool::select);
            update();
            return true;
        }
        if (!arrow.isNull()) {
            const QSizeF canvas = state->document().canvasSize;
            QRectF moved = crop->translated(arrow);
            const double x = std::min(std::max(moved.x(), 0.0), canvas.width() - moved.width());
            const double y = std::min(std::max(moved.y(), 0.0), canvas.height() - moved.height());
            moved.moveTo(x, y);
            state->setCropDraft(moved);
            update();
            return true;
        }
    }
    const QString characters = keyCharacters(*event);
    if (modifiers & Qt::ControlModifier) {
        if (characters == u"z") {
            shift ? state->redo() : state->undo();
        } else if (characters == u"c" || characters == u"s" || characters == u"u") {
            const std::function<void()>& hook = characters == u"c" ? state->onCopy
                : characters == u"s"                               ? state->onExport
                                                                   : state->onUpload;
            if (hook) {
                hook();
            }
        } else if (characters == u"d") {
            state->setSelectedIDs(state->duplicateSelection());
        } else if (characters == u"i") {
            state->toggleInspector();
        } else if (characters == u"a") {
            ShotSelection all;
            for (const ShotObject& object : state->document().objects) {
                all.insert(object.id);
            }
            state->setSelectedIDs(all);
        } else if (characters == u"0") {
            state->fitToWindow();
            syncViewport();
        } else if (characters == u"1") {
            state->setFitCanvas(false);
            state->setZoom(1);
            pan_ = QPointF();
            text_.layout();
            userFramed_ = true;
        } else if (characters == u"+" || characters == u"=") {
            state->setZoom(std::min(displayScale() * backingScale() * 1.2, 8.0));
            state->setFitCanvas(false);
        } else if (characters == u"-") {
            state->setZoom(std::max(displayScale() * backingScale() / 1.2, 0.05));
            state->setFitCanvas(false);
        } else {
            return false;
        }
        update();
        return true;
    }
    if (isReturn) {
        if (state->selectedIDs().size() == 1) {
            for (const ShotObject& object : state->document().objects) {
                if (state->selectedIDs().contains(object.id)) {
                    editAnnotation(object);
                    return true;
                }
            }
        }
        return false;
    }
    if (key == Qt::Key_Backspace || key == Qt::Key_Delete) {
        state->deleteSelection();
        state->setSelectedIDs({});
    } else if (key == Qt::Key_Escape) {
        state->setSelectedIDs({});
        state->setTool(ShotTool::select);
    } else if (!arrow.isNull()) {
        state->moveSelection(arrow.x(), arrow.y());
    } else if (std::optional<ShotTool> tool = ScreenshotKeyboardGuide::tool(characters);
               tool && !(modifiers & (Qt::AltModifier | Qt::MetaModifier))) {
        state->selectTool(*tool);
    } else {
        return false;
    }
    update();
    return true;
}

void ShotCanvasView::keyReleaseEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Space && !event->isAutoRepeat()) {
        spaceHeld_ = false;
        updateCursor();
        return;
    }
    QWidget::keyReleaseEvent(event);
}

void ShotCanvasView::focusOutEvent(QFocusEvent* event)
{
    spaceHeld_ = false;
    updateCursor();
    QWidget::focusOutEvent(event);
}

// MARK: context menu

void ShotCanvasView::contextMenuEvent(QContextMenuEvent* event)
{
    showContextMenu(event->pos(), event->globalPos());
}

void ShotCanvasView::showContextMenu(QPointF viewPoint, QPoint globalPoint)
{
    if (std::unique_ptr<QMenu> menu = makeContextMenu(viewPoint)) {
        QMenu* shown = menu.release();
        shown->setAttribute(Qt::WA_DeleteOnClose);
        shown->popup(globalPoint);
    }
}

std::unique_ptr<QMenu> ShotCanvasView::makeContextMenu(QPointF at)
{
    ScreenshotEditorState* state = state_.data();
    if (!state || state->cropDraft()) {
        return nullptr;
    }
    auto menu = std::make_unique<QMenu>(this);
    const QPointer<ScreenshotEditorState> target = state;
    QAction* paste = menu->addAction(localizedText("Paste Image"), [target] {
        if (target && target->onPasteImages) {
            target->onPasteImages();
        }
    });
    paste->setEnabled(services_.canPasteImages && services_.canPasteImages());
    if (showsOutput) {
        return menu;
    }
    const std::optional<ShotObject> hit = objectHit(documentPoint(at));
    if (!hit) {
        return menu;
    }
    commitPendingStamp();
    finishInlineEditing();
    setFocus(Qt::PopupFocusReason);
    state->setTool(ShotTool::select);
    state->setSelectedIDs({ hit->id });
    update();

    const QPointer<ShotCanvasView> canvas = this;
    menu->addSeparator();
    menu->addAction(localizedText("Edit Annotation"), [canvas] {
        if (canvas && canvas->state_) {
            for (const ShotObject& object : canvas->state_->document().objects) {
                if (canvas->state_->selectedIDs().contains(object.id)) {
                    canvas->editAnnotation(object);
                    return;
                }
            }
        }
    });
    menu->addAction(localizedText("Duplicate"), [canvas] {
        if (canvas && canvas->state_) {
            canvas->state_->setSelectedIDs(canvas->state_->duplicateSelection());
            canvas->update();
        }
    });
    menu->addSeparator();
    QAction* forward = menu->addAction(localizedText("Bring Forward"), [canvas] {
        if (canvas && canvas->state_) {
            canvas->state_->arrangeSelection(true);
            canvas->update();
        }
    });
    QAction* backward = menu->addAction(localizedText("Send Backward"), [canvas] {
        if (canvas && canvas->state_) {
            canvas->state_->arrangeSelection(false);
            canvas->update();
        }
    });
    menu->addAction(
        hit->locked ? localizedText("Unlock Annotation") : localizedText("Lock Annotation"), [canvas] {
            if (canvas && canvas->state_) {
                for (const ShotObject& object : canvas->state_->document().objects) {
                    if (canvas->state_->selectedIDs().contains(object.id)) {
                        canvas->state_->setSelectionLocked(!object.locked);
                        canvas->update();
                        return;
                    }
                }
            }
        });
    menu->addSeparator();
    QAction* remove = menu->addAction(localizedText("Delete"), [canvas] {
        if (canvas && canvas->state_) {
            canvas->state_->deleteSelection();
            canvas->state_->setSelectedIDs({});
            canvas->update();
        }
    });
    forward->setEnabled(!hit->locked);
    backward->setEnabled(!hit->locked);
    remove->setEnabled(!hit->locked);
    return menu;
}

} // namespace quillarbor
