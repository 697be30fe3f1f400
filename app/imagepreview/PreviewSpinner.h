#pragma once

#include <QTimer>
#include <QWidget>

namespace quillarbor {

// An indeterminate progress indicator: twelve spokes turning, in the palette's text colour.
// It turns only while visible.
class PreviewSpinner final : public QWidget {
    Q_OBJECT

public:
    explicit PreviewSpinner(int diameter, QWidget* parent = nullptr);
    QSize sizeHint() const override { return QSize(diameter_, diameter_); }

protected:
    void paintEvent(QPaintEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    int diameter_;
    int step_ = 0;
    QTimer timer_;
};

} // namespace quillarbor
