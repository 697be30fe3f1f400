#pragma once

#include <QWidget>

class QHBoxLayout;

namespace quillarbor {

class ShotFloatingStrip;

// A part of the top bar that moves the window when dragged: the application glyph and the
// free space between the strips. The window manager does the move (startSystemMove), so it
// snaps and crosses screens as a title-bar drag does.
class ShotWindowDragArea : public QWidget {
    Q_OBJECT

public:
    explicit ShotWindowDragArea(bool showsGlyph, QWidget* parent = nullptr);

    bool showsGlyph() const { return showsGlyph_; }
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    bool showsGlyph_;
};

// The editor's first row, 56 points high: the glyph, the tool strip, a drag spacer and the
// action strip, each strip a floating surface whose controls the toolbar puts in.
class ShotEditorTopBar final : public QWidget {
    Q_OBJECT

public:
    explicit ShotEditorTopBar(QWidget* parent = nullptr);

    ShotWindowDragArea& glyph() const { return *glyph_; }
    ShotFloatingStrip& toolStrip() const { return *toolStrip_; }
    ShotWindowDragArea& dragSpacer() const { return *spacer_; }
    ShotFloatingStrip& actionStrip() const { return *actionStrip_; }
    // The strips' rows, spacing 2 and padding 4.
    QHBoxLayout& toolRow() const;
    QHBoxLayout& actionRow() const;

private:
    ShotWindowDragArea* glyph_;
    ShotFloatingStrip* toolStrip_;
    ShotWindowDragArea* spacer_;
    ShotFloatingStrip* actionStrip_;
};

} // namespace quillarbor
