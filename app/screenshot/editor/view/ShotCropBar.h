#pragma once

#include <QRectF>
#include <QSizeF>
#include <QString>
#include <QWidget>

#include <optional>

class QLabel;
class QPushButton;

namespace quillarbor {

class ScreenshotEditorState;

// The crop rectangle rounded outward to whole points: origin down, far edges up.
QRectF shotCropOutward(const QRectF& draft);
// "W × H px" in the interface language.
QString shotPixelSizeText(long long width, long long height);
// "W × H px" of the draft rounded outward, width first.
QString shotCropSizeText(const QRectF& draft);
// What Done commits: the draft rounded outward and clipped to the canvas.
QRectF shotCropCommitRect(const QRectF& draft, QSizeF canvasSize);

// The bar shown while a crop is drawn: the size the crop will have, Reset Crop (the draft back
// to the whole canvas, no undo step), Cancel (Escape: the document keeps its crop) and Done
// (Return: one undo step).
//
// Placement: the view shows it in the bottom column in place of the toast exactly while the
// state's cropDraft is set (it hides itself otherwise) and hides the side panel meanwhile. Its
// Escape and Return work while the editor window has the focus anywhere outside a text field.
class ShotCropBar : public QWidget {
    Q_OBJECT
public:
    explicit ShotCropBar(ScreenshotEditorState& state, QWidget* parent = nullptr);

    QLabel* sizeLabel() const { return size_; }
    QPushButton* resetButton() const { return reset_; }
    QPushButton* cancelButton() const { return cancel_; }
    QPushButton* doneButton() const { return done_; }

    void resetCrop();
    void cancel();
    void done();

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void refresh();

    ScreenshotEditorState& state_;
    QLabel* size_ = nullptr;
    QPushButton* reset_ = nullptr;
    QPushButton* cancel_ = nullptr;
    QPushButton* done_ = nullptr;
};

} // namespace quillarbor
