#include "app/screenshot/workspace/ShotOpeningProgress.h"

#include "app/screenshot/editor/view/ScreenshotEditorFeedback.h"

#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QScreen>

namespace quillarbor {

ShotOpeningProgress::ShotOpeningProgress(const QString& text, QWidget* parent)
    : FloatingPanel(12, nullptr, parent)
{
    setWindowFlag(Qt::WindowStaysOnTopHint);
    setWindowFlag(Qt::WindowDoesNotAcceptFocus);
    setAttribute(Qt::WA_ShowWithoutActivating);
    setWindowTitle(text);
    setAccessibleName(text);
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(18, 14, 18, 14);
    row->setSpacing(10);
    row->addWidget(new ShotBusyIndicator(this));
    text_ = new QLabel(text, this);
    text_->setTextFormat(Qt::PlainText);
    row->addWidget(text_);
    adjustSize();
    if (QScreen* screen = QGuiApplication::primaryScreen()) {
        QRect frame = rect();
        frame.moveCenter(screen->availableGeometry().center());
        move(frame.topLeft());
    }
}

} // namespace quillarbor
