#pragma once

#include "app/screenshot/previews/ShotPinGeometry.h"

#include <QPointer>
#include <QRectF>
#include <QWidget>

namespace quillarbor {

class ShotPinPanel;
class ShotPinSettings;

// Under the controls: a press anywhere else moves the pin (the window manager drags it) or,
// on its border, resizes it keeping its proportions.
class ShotPinMoveView final : public QWidget {
    Q_OBJECT
public:
    ShotPinMoveView(ShotPinSettings& settings, QWidget* parent = nullptr);

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    ShotPinPanel* panel() const;

    QPointer<ShotPinSettings> settings_;
    unsigned resizing_ = shotPinNoEdge;
    bool moving_ = false;
    bool pressed_ = false;
    bool systemMove_ = false;
    QRectF startFrame_;
    QPointF startPointer_;
};

} // namespace quillarbor
