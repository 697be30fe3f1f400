#include "app/screenshot/editor/view/ScreenshotEditorWindow.h"

#include "app/screenshot/editor/view/ScreenshotEditorView.h"
#include "app/ui/EditorWindowLifecycle.h"
#include "app/ui/WindowPresentation.h"
#include "base/Scheduler.h"
#include "platform/Screens.h"
#include "platform/TaskbarHints.h"

#include <QAbstractSpinBox>
#include <QApplication>
#include <QCloseEvent>
#include <QDialog>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextEdit>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

namespace quillarbor {

ScreenshotEditorWindow::ScreenshotEditorWindow(QWidget* parent) : QWidget(parent, Qt::Window)
{
    setAttribute(Qt::WA_DeleteOnClose, false);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
}

ScreenshotEditorWindow::~ScreenshotEditorWindow()
{
    // A window destroyed without closing (the workspace going first) still leaves the list
    // of recent editors.
    EditorWindowLifecycle::instance().unregisterWindow(this);
}

void ScreenshotEditorWindow::setEditorView(ScreenshotEditorView* view)
{
    if (view_) {
        delete view_.data();
    }
    view_ = view;
    if (view) {
        layout()->addWidget(view);
        setFocusProxy(view);
    }
}

ScreenshotEditorWindow::KeyCommand ScreenshotEditorWindow::keyCommand(
    QKeyCombination keys, bool textHasKeyboard, bool dialogOpen)
{
    // Keypad and group-switch flags say where a key sits, not which command it is.
    const Qt::KeyboardModifiers modifiers = keys.keyboardModifiers()
        & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier);
    const Qt::Key key = keys.key();
    if (modifiers == Qt::ControlModifier) {
        if (key == Qt::Key_V) {
            return textHasKeyboard ? KeyCommand::none : KeyCommand::paste;
        }
        if (key == Qt::Key_W) {
            return dialogOpen ? KeyCommand::none : KeyCommand::close;
        }
        if (key == Qt::Key_Question) {
            return KeyCommand::keyboardGuide;
        }
    }
    if (modifiers == (Qt::ControlModifier | Qt::ShiftModifier)
        && (key == Qt::Key_Slash || key == Qt::Key_Question)) {
        return KeyCommand::keyboardGuide;
    }
    return KeyCommand::none;
}

QRect ScreenshotEditorWindow::initialFrame(QSize pixelSize, const QRect& available, double scale)
{
    const double insetX = std::min(available.width() / 10.0, 24.0);
    const double insetY = std::min(available.height() / 10.0, 24.0);
    const QRectF area = QRectF(available).adjusted(insetX, insetY, -insetX, -insetY);
    const double availableWidth = std::max(area.width(), 1.0);
    const double availableHeight = std::max(area.height(), 1.0);
    const double s = scale < 1 || !std::isfinite(scale) ? 1.0 : scale;
    const double width = std::max(pixelSize.width(), 1) / s;
    const double height = std::max(pixelSize.height(), 1) / s;
    // The image is never shown larger than its own size at first.
    const double zoom = std::min(
        { 1.0, std::max(availableWidth - 80, 1.0) / width, std::max(availableHeight - 174, 1.0) / height });
    const double frameWidth = std::min(std::max(std::ceil(width * zoom + 80), 960.0), availableWidth);
    const double frameHeight = std::min(std::max(std::ceil(height * zoom + 174), 440.0), availableHeight);
    const QPointF centre = area.center();
    const double left = centre.x() - frameWidth / 2;
    const double top = centre.y() - frameHeight / 2;
    const int x = int(std::floor(left));
    const int y = int(std::floor(top));
    return QRect(x, y, int(std::ceil(left + frameWidth)) - x, int(std::ceil(top + frameHeight)) - y);
}

void ScreenshotEditorWindow::setDesktopFollowing(DesktopFollowing following)
{
    following_ = std::move(following);
}

void ScreenshotEditorWindow::followActiveDesktop(std::chrono::milliseconds interval)
{
    if (!following_.clock || !following_.hints) {
        return;
    }
    followsDesktopUntil_ = following_.clock->now() + interval;
    if (desktopObserver_ || !following_.makeScreens) {
        return;
    }
    desktopObserver_ = following_.makeScreens();
    if (!desktopObserver_) {
        return;
    }
    QPointer<ScreenshotEditorWindow> self(this);
    desktopObserver_->setObservers({}, [self] {
        if (self) {
            self->activeDesktopChanged();
        }
    });
}

void ScreenshotEditorWindow::activeDesktopChanged()
{
    if (!following_.clock || !following_.hints || !isVisible()
        || following_.clock->now() >= followsDesktopUntil_) {
        return;
    }
    const std::uint64_t window = winId();
    const std::uint32_t current = following_.hints->currentDesktop();
    const std::optional<std::uint32_t> shown = following_.hints->windowDesktop(window);
    // A window the manager has not placed yet, or one on every desktop, is already there.
    if (!shown || *shown == current || *shown == platform::TaskbarHints::allDesktops) {
        return;
    }
    following_.hints->setDesktop(window, current, true);
    raise();
    if (QGuiApplication::applicationState() == Qt::ApplicationActive) {
        activateWindow();
    }
}

bool ScreenshotEditorWindow::hasDialogOpen() const
{
    if (QApplication::activeModalWidget() && QApplication::activeModalWidget() != this) {
        return true;
    }
    const auto dialogs = findChildren<QDialog*>();
    return std::any_of(dialogs.begin(), dialogs.end(),
        [](const QDialog* dialog) { return dialog->isVisible() && dialog->isWindow(); });
}

bool ScreenshotEditorWindow::canPaste() const
{
    return !hasDialogOpen() && allowsImagePaste && allowsImagePaste() && canPasteImages && canPasteImages();
}

void ScreenshotEditorWindow::pasteImagesIfAllowed()
{
    if (hasDialogOpen()) {
        return;
    }
    if (allowsImagePaste && allowsImagePaste() && onPasteImages) {
        onPasteImages();
    }
}

bool ScreenshotEditorWindow::textHasKeyboard() const
{
    const QWidget* focus = QApplication::focusWidget();
    if (!focus || focus->window() != this) {
        return false;
    }
    return qobject_cast<const QLineEdit*>(focus) || qobject_cast<const QTextEdit*>(focus)
        || qobject_cast<const QPlainTextEdit*>(focus) || qobject_cast<const QAbstractSpinBox*>(focus);
}

void ScreenshotEditorWindow::keyPressEvent(QKeyEvent* event)
{
    // Keys reach the window when the widget with the keyboard left them alone: a text field
    // keeps Ctrl+V for itself before it gets here.
    switch (keyCommand(event->keyCombination(), textHasKeyboard(), hasDialogOpen())) {
    case KeyCommand::paste:
        pasteImagesIfAllowed();
        event->accept();
        return;
    case KeyCommand::close:
        close();
        event->accept();
        return;
    case KeyCommand::keyboardGuide:
        if (onShowKeyboardShortcuts) {
            onShowKeyboardShortcuts();
        } else if (view_) {
            view_->toggleKeyboardShortcuts();
        }
        event->accept();
        return;
    case KeyCommand::none:
        break;
    }
    QWidget::keyPressEvent(event);
}

void ScreenshotEditorWindow::showEvent(QShowEvent* event)
{
    // The workspace keeps a closed editor's window and may show it again.
    closed_ = false;
    QWidget::showEvent(event);
}

void ScreenshotEditorWindow::closeEvent(QCloseEvent* event)
{
    if (closed_) {
        QWidget::closeEvent(event);
        return;
    }
    closed_ = true;
    WindowPresentation::instance().cancel(this);
    // Text typed in place belongs to the document before the workspace forgets the editor.
    if (view_) {
        view_->finishInlineEditing();
    }
    if (onClose) {
        onClose();
    }
    QWidget::closeEvent(event);
    EditorWindowLifecycle::instance().unregisterWindow(this);
    // The workspace keeps the window to show again, but its native window and the backing
    // store the size of the window (tens of megabytes on a large screen) are made anew then.
    QTimer::singleShot(0, this, [this] {
        if (closed_ && !isVisible()) {
            destroy();
        }
    });
}

} // namespace quillarbor

#include "moc_ScreenshotEditorWindow.cpp"
