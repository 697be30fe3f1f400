#pragma once

#include <QWidget>

namespace quillarbor {

// A rounded surface of the editor's chrome (top-bar strips, side panel) drawn inside the
// editor window with the floating panel look: opaque, since it floats over our own canvas and
// needs no compositor. The colour scheme is read at each paint, so it follows the appearance.
class ShotFloatingStrip : public QWidget {
    Q_OBJECT

public:
    explicit ShotFloatingStrip(qreal cornerRadius, QWidget* parent = nullptr);

    qreal cornerRadius() const { return cornerRadius_; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    qreal cornerRadius_;
};

} // namespace quillarbor
