#include "app/screenshot/editor/view/ShotEditorErrorAlert.h"

#include "app/localization/LocalizedText.h"
#include "app/screenshot/editor/ScreenshotEditorState.h"

#include <QIcon>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QWidget>

namespace quillarbor {

ShotEditorErrorAlert::ShotEditorErrorAlert(ScreenshotEditorState& state, QWidget* window)
    : QObject(window), state_(state)
{
    box_ = new QMessageBox(window);
    box_->setWindowModality(Qt::WindowModal);
    box_->setIcon(QMessageBox::Warning);
    box_->setWindowTitle(localizedText("Image editing"));
    // Before any text is set: both the title line and the message stay plain.
    box_->setTextFormat(Qt::PlainText);
    box_->setText(localizedText("Image editing"));
    if (auto* heading = box_->findChild<QLabel*>(QStringLiteral("qt_msgbox_label"))) {
        QFont bold = heading->font();
        bold.setWeight(QFont::DemiBold);
        heading->setFont(bold);
    }
    box_->setStandardButtons(QMessageBox::Ok);
    QAbstractButton* ok = box_->button(QMessageBox::Ok);
    ok->setText(localizedText("OK"));
    // The theme's button icons read as clutter beside the editor's plain buttons.
    ok->setIcon(QIcon());
    connect(box_, &QDialog::finished, this, [this] { state_.setError(std::nullopt); });
    connect(&state_, &ScreenshotEditorState::errorChanged, this, &ShotEditorErrorAlert::follow);
    follow();
}

void ShotEditorErrorAlert::follow()
{
    const OptionalText& error = state_.error();
    if (error) {
        box_->setInformativeText(*error);
        // The message's label is made on first use; it must not guess the format either.
        if (auto* message = box_->findChild<QLabel*>(QStringLiteral("qt_msgbox_informativelabel"))) {
            message->setTextFormat(Qt::PlainText);
            // Messages carry file paths; a narrow column would break them every few letters.
            message->setMinimumWidth(320);
        }
        if (!box_->isVisible()) {
            box_->open();
        }
    } else if (box_->isVisible()) {
        box_->reject();
    }
}

} // namespace quillarbor

#include "moc_ShotEditorErrorAlert.cpp"
