#pragma once

#include <QObject>

class QMessageBox;
class QWidget;

namespace quillarbor {

class ScreenshotEditorState;

// The editor's failures as a window-modal "Image editing" alert with OK. The message is the
// error as the state holds it, shown as plain text: it often carries a file name, and Qt would
// read markup in one.
//
// Placement: the view creates one per editor window with the window as `window`; it opens the
// alert (QMessageBox::open) while the state's error holds a text, follows a newer text while
// open, and closes with it. Every way of closing the alert clears the error.
class ShotEditorErrorAlert : public QObject {
    Q_OBJECT
public:
    ShotEditorErrorAlert(ScreenshotEditorState& state, QWidget* window);

    QMessageBox* messageBox() const { return box_; }

private:
    void follow();

    ScreenshotEditorState& state_;
    QMessageBox* box_ = nullptr;
};

} // namespace quillarbor
