#pragma once

// moc cannot parse the standard library's C++23 headers; it needs none of them.
#ifndef Q_MOC_RUN
#include "app/screenshot/document/ScreenshotOutput.h"
#endif

#include <QWidget>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QSlider;
class QWidget;

namespace quillarbor {

// The export settings under the save dialog: format and width, size shortcuts, the WebP
// lossless switch and the quality, a warning when JPEG would lose transparency, and the
// estimated file size. A view over `ShotOutputOptions`: every control writes the options and
// follows them back. 440 points wide.
class ShotOutputAccessory : public QWidget {
    Q_OBJECT
public:
    explicit ShotOutputAccessory(ShotOutputOptions& options, QWidget* parent = nullptr);

    // For tests and the dialog's keyboard order.
    QComboBox* formatPicker() const { return format_; }
    QLineEdit* widthField() const { return width_; }
    QCheckBox* losslessToggle() const { return lossless_; }
    QSlider* qualitySlider() const { return quality_; }
    QWidget* jpegWarning() const { return warningRow_; }
    QPushButton* usePngButton() const { return usePng_; }
    QLabel* estimatedSizeLabel() const { return estimate_; }
    bool qualityShown() const;

    // The width as the field shows it, in the user's locale.
    static QString widthText(double width);

protected:
    void changeEvent(QEvent* event) override;

private:
    void sync();
    void commitWidth();

    ShotOutputOptions& options_;
    QComboBox* format_ = nullptr;
    QLabel* widthTitle_ = nullptr;
    QLineEdit* width_ = nullptr;
    QLabel* pixels_ = nullptr;
    QPushButton* original_ = nullptr;
    QPushButton* half_ = nullptr;
    QCheckBox* lossless_ = nullptr;
    QWidget* qualityGroup_ = nullptr;
    QLabel* qualityTitle_ = nullptr;
    QSlider* quality_ = nullptr;
    QWidget* warningRow_ = nullptr;
    QLabel* warningIcon_ = nullptr;
    QLabel* warningText_ = nullptr;
    QPushButton* usePng_ = nullptr;
    QLabel* estimateTitle_ = nullptr;
    QLabel* estimate_ = nullptr;
};

} // namespace quillarbor
