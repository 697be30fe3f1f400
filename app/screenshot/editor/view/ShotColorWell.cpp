#include "app/screenshot/editor/view/ShotColorWell.h"

#include "app/localization/LocalizedText.h"
#include "app/screenshot/editor/ScreenshotEditorState.h"

#include <QPainter>

namespace quillarbor {

ShotColorWell::ShotColorWell(std::string_view title, ScreenshotEditorState& state, QWidget* parent)
    : QToolButton(parent), title_(localizedText(title)), state_(&state)
{
    setAccessibleName(title_);
    setToolTip(title_);
    setFocusPolicy(Qt::StrongFocus);
    setCursor(Qt::PointingHandCursor);
    connect(this, &QToolButton::clicked, this, &ShotColorWell::openDialog);
}

ShotColorWell::~ShotColorWell()
{
    if (dialog_) {
        // Ends the dialog's gesture: its edits stay one undo step.
        dialog_->disconnect(this);
        if (state_) {
            state_->endCoalescedEdit();
        }
        delete dialog_.data();
    }
}

QSize ShotColorWell::sizeHint() const
{
    return { 44, 24 };
}

void ShotColorWell::openDialog()
{
    if (dialog_) {
        dialog_->raise();
        dialog_->activateWindow();
        return;
    }
    const QColor start = current ? current() : QColor(Qt::white);
    // Non-native: the platform dialog of some desktops reports no live changes.
    dialog_ = new QColorDialog(start, window());
    dialog_->setAttribute(Qt::WA_DeleteOnClose);
    dialog_->setOption(QColorDialog::DontUseNativeDialog);
    dialog_->setOption(QColorDialog::ShowAlphaChannel, false);
    dialog_->setWindowTitle(title_);
    if (state_) {
        state_->beginCoalescedEdit(QStringLiteral("inspector.color.") + title_);
    }
    const auto apply = [this](const QColor& color) {
        if (color.isValid() && picked) {
            picked(ShotColor::fromQColor(color.toRgb()));
        }
        update();
    };
    connect(dialog_, &QColorDialog::currentColorChanged, this, apply);
    connect(dialog_, &QColorDialog::colorSelected, this, apply);
    connect(dialog_, &QColorDialog::rejected, this, [this, start] {
        if (picked && current && current() != start) {
            picked(ShotColor::fromQColor(start));
        }
    });
    connect(dialog_, &QDialog::finished, this, [this] {
        if (state_) {
            state_->endCoalescedEdit();
        }
        update();
    });
    dialog_->open();
}

void ShotColorWell::refresh()
{
    if (!painted_ || *painted_ != (current ? current() : QColor(Qt::white))) {
        update();
    }
}

void ShotColorWell::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF box = QRectF(rect()).adjusted(2, 2, -2, -2);
    QColor ring = palette().color(QPalette::WindowText);
    ring.setAlphaF(0.25);
    painter.setPen(QPen(ring, 1));
    painted_ = current ? current() : QColor(Qt::white);
    painter.setBrush(*painted_);
    painter.drawRoundedRect(box, 6, 6);
    if (hasFocus()) {
        painter.setPen(QPen(palette().color(QPalette::Highlight), 2));
        painter.setBrush(Qt::NoBrush);
        painter.drawRoundedRect(QRectF(rect()).adjusted(1, 1, -1, -1), 7, 7);
    }
}

} // namespace quillarbor

#include "moc_ShotColorWell.cpp"
