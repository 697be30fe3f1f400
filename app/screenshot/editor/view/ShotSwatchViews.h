#pragma once

#include "app/screenshot/document/ShotBackground.h"
#include "app/screenshot/document/ShotTool.h"

#include <QWidget>

class QPainter;

namespace quillarbor {

// Three small drawings of the editor. Each has a painting function (for delegates and menu
// items that render into an image) and a widget that paints it at its size; none takes input,
// and callers give the size.

// One document background as a rounded swatch, painted by the same painter as exported
// documents, without the document's padding, shadow or aspect ratio: the fill fills the swatch
// with corners of radius 8. A transparent background paints nothing.
void paintShotBackgroundSwatch(QPainter& painter, const ShotBackground& background, QSizeF size);

class ShotBackgroundSwatchView : public QWidget {
    Q_OBJECT
public:
    explicit ShotBackgroundSwatchView(ShotBackground background, QWidget* parent = nullptr);

    void setBackground(ShotBackground background);
    const ShotBackground& background() const { return background_; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    ShotBackground background_;
};

// The background button's icon: a rounded frame with a checker pattern around an empty middle,
// in `color`, stretched to `rect` in each direction.
void paintShotBackgroundIcon(QPainter& painter, const QRectF& rect, const QColor& color);

class ShotBackgroundIcon : public QWidget {
    Q_OBJECT
public:
    explicit ShotBackgroundIcon(QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent* event) override;
};

// A sample arrow of one head style from lower left to upper right, drawn by the arrow
// annotations' own painter in `color`.
void paintShotArrowStyleIcon(QPainter& painter, ShotArrowStyle style, QSizeF size, const QColor& color);

class ShotArrowStyleIcon : public QWidget {
    Q_OBJECT
public:
    explicit ShotArrowStyleIcon(ShotArrowStyle style, QWidget* parent = nullptr);

    ShotArrowStyle style() const { return style_; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    ShotArrowStyle style_;
};

} // namespace quillarbor
