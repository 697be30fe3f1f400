#include "app/screenshot/canvas/ShotCanvasCommands.h"

#include "app/localization/LocalizedText.h"
#include "app/screenshot/canvas/ScreenshotKeyboardGuide.h"
#include "app/screenshot/canvas/ShotCanvasView.h"

#include <QKeyEvent>
#include <QMenu>

#include <algorithm>

namespace quillarbor {

ShotCanvasCommands::ShotCanvasCommands(ShotCanvasView& view, const ShotCanvasServices& services)
    : view_(view), services_(services)
{ }

bool ShotCanvasCommands::ownsShortcut(const QKeyEvent& key) const
{
    static const QStringList canvasKeys { QStringLiteral("z"), QStringLiteral("c"), QStringLiteral("s"),
        QStringLiteral("u"), QStringLiteral("d"), QStringLiteral("i"), QStringLiteral("a"),
        QStringLiteral("0"), QStringLiteral("1"), QStringLiteral("+"), QStringLiteral("="),
        QStringLiteral("-") };
    return (key.modifiers() & Qt::ControlModifier) && canvasKeys.contains(keyCharacters(key));
}

// MARK: keys

QString ShotCanvasCommands::keyCharacters(const QKeyEvent& event) const
{
    const int key = event.key();
    const std::optional<std::uint32_t> toolkitSymbol
        = key >= 0x20 && key < 0x7f ? std::optional(std::uint32_t(key)) : std::nullopt;
    return QString::fromStdString(platform::charactersIgnoringModifiers(
        event.nativeScanCode(), toolkitSymbol, services_.firstGroupKeySymbol));
}

bool ShotCanvasCommands::keyPress(const QKeyEvent& event)
{
    const int key = event.key();
    const Qt::KeyboardModifiers modifiers = event.modifiers();
    const bool shift = modifiers & Qt::ShiftModifier;
    if (key == Qt::Key_Space) {
        spaceHeld_ = true;
        view_.setCursor(Qt::OpenHandCursor);
        return true;
    }
    if (key == Qt::Key_Menu || (key == Qt::Key_F10 && shift)) {
        QPointF at = view_.rect().center();
        if (ScreenshotEditorState* state = view_.state()) {
            for (const ShotObject& object : state->document().objects) {
                if (state->selectedIDs().contains(object.id)) {
                    at = view_.viewPoint(object.frame.center());
                    break;
                }
            }
        }
        showContextMenu(at, view_.mapToGlobal(at.toPoint()));
        return true;
    }
    ScreenshotEditorState* state = view_.state();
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
            view_.update();
            return true;
        }
        if (key == Qt::Key_Escape) {
            state->setTool(ShotTool::select);
            view_.update();
            return true;
        }
        if (!arrow.isNull()) {
            const QSizeF canvas = state->document().canvasSize;
            QRectF moved = crop->translated(arrow);
            const double x = std::min(std::max(moved.x(), 0.0), canvas.width() - moved.width());
            const double y = std::min(std::max(moved.y(), 0.0), canvas.height() - moved.height());
            moved.moveTo(x, y);
            state->setCropDraft(moved);
            view_.update();
            return true;
        }
    }
    const QString characters = keyCharacters(event);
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
            view_.syncViewport();
        } else if (characters == u"1") {
            state->setFitCanvas(false);
            state->setZoom(1);
            view_.setPan(QPointF(), true);
        } else if (characters == u"+" || characters == u"=") {
            state->setZoom(std::min(view_.displayScale() * view_.backingScale() * 1.2, 8.0));
            state->setFitCanvas(false);
        } else if (characters == u"-") {
            state->setZoom(std::max(view_.displayScale() * view_.backingScale() / 1.2, 0.05));
            state->setFitCanvas(false);
        } else {
            return false;
        }
        view_.update();
        return true;
    }
    if (isReturn) {
        if (state->selectedIDs().size() == 1) {
            for (const ShotObject& object : state->document().objects) {
                if (state->selectedIDs().contains(object.id)) {
                    view_.editAnnotation(object);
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
    view_.update();
    return true;
}

bool ShotCanvasCommands::keyRelease(const QKeyEvent& event)
{
    if (event.key() == Qt::Key_Space && !event.isAutoRepeat()) {
        spaceHeld_ = false;
        view_.updateCursor();
        return true;
    }
    return false;
}

void ShotCanvasCommands::focusLost()
{
    spaceHeld_ = false;
    view_.updateCursor();
}

// MARK: context menu

void ShotCanvasCommands::showContextMenu(QPointF viewPoint, QPoint globalPoint)
{
    if (std::unique_ptr<QMenu> menu = makeContextMenu(viewPoint)) {
        QMenu* shown = menu.release();
        shown->setAttribute(Qt::WA_DeleteOnClose);
        shown->popup(globalPoint);
    }
}

std::unique_ptr<QMenu> ShotCanvasCommands::makeContextMenu(QPointF at)
{
    ScreenshotEditorState* state = view_.state();
    if (!state || state->cropDraft()) {
        return nullptr;
    }
    auto menu = std::make_unique<QMenu>(&view_);
    const QPointer<ScreenshotEditorState> target = state;
    QAction* paste = menu->addAction(localizedText("Paste Image"), [target] {
        if (target && target->onPasteImages) {
            target->onPasteImages();
        }
    });
    paste->setEnabled(services_.canPasteImages && services_.canPasteImages());
    if (view_.showsOutput) {
        return menu;
    }
    const std::optional<ShotObject> hit = view_.objectHit(view_.documentPoint(at));
    if (!hit) {
        return menu;
    }
    view_.commitPendingStamp();
    view_.finishInlineEditing();
    view_.setFocus(Qt::PopupFocusReason);
    state->setTool(ShotTool::select);
    state->setSelectedIDs({ hit->id });
    view_.update();

    const QPointer<ShotCanvasView> canvas = &view_;
    menu->addSeparator();
    menu->addAction(localizedText("Edit Annotation"), [canvas] {
        if (canvas && canvas->state()) {
            for (const ShotObject& object : canvas->state()->document().objects) {
                if (canvas->state()->selectedIDs().contains(object.id)) {
                    canvas->editAnnotation(object);
                    return;
                }
            }
        }
    });
    menu->addAction(localizedText("Duplicate"), [canvas] {
        if (canvas && canvas->state()) {
            canvas->state()->setSelectedIDs(canvas->state()->duplicateSelection());
            canvas->update();
        }
    });
    menu->addSeparator();
    QAction* forward = menu->addAction(localizedText("Bring Forward"), [canvas] {
        if (canvas && canvas->state()) {
            canvas->state()->arrangeSelection(true);
            canvas->update();
        }
    });
    QAction* backward = menu->addAction(localizedText("Send Backward"), [canvas] {
        if (canvas && canvas->state()) {
            canvas->state()->arrangeSelection(false);
            canvas->update();
        }
    });
    menu->addAction(
        hit->locked ? localizedText("Unlock Annotation") : localizedText("Lock Annotation"), [canvas] {
            if (canvas && canvas->state()) {
                for (const ShotObject& object : canvas->state()->document().objects) {
                    if (canvas->state()->selectedIDs().contains(object.id)) {
                        canvas->state()->setSelectionLocked(!object.locked);
                        canvas->update();
                        return;
                    }
                }
            }
        });
    menu->addSeparator();
    QAction* remove = menu->addAction(localizedText("Delete"), [canvas] {
        if (canvas && canvas->state()) {
            canvas->state()->deleteSelection();
            canvas->state()->setSelectedIDs({});
            canvas->update();
        }
    });
    forward->setEnabled(!hit->locked);
    backward->setEnabled(!hit->locked);
    remove->setEnabled(!hit->locked);
    return menu;
}

} // namespace quillarbor
