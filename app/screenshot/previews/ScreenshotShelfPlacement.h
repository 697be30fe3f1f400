#pragma once

#include "platform/Screens.h"

#include <QRectF>
#include <QString>

#include <cstddef>
#include <utility>

namespace quillarbor {

// Where the shelf stands: its display and the corner of it, and the frames its panel and its
// folded bar take there, in Qt's global coordinates (y down).
class ScreenshotShelfPlacement {
public:
    // `screens` converts the displays' bottom-up frames; absent, they are taken as they are.
    ScreenshotShelfPlacement(platform::Screens* screens, platform::DisplayInfo screen, const QString& corner);

    const platform::DisplayInfo& screen() const { return screen_; }
    const QString& corner() const { return corner_; }
    bool isTop() const;
    bool isLeft() const;
    void setScreen(platform::DisplayInfo screen) { screen_ = std::move(screen); }
    // Takes `corner`, or the bottom right one for a name of none.
    void setCorner(const QString& corner) { corner_ = validCorner(corner); }

    // The display's work area.
    QRectF usableArea() const;
    // The panel's frame with `tileCount` tiles, folded or not.
    QRectF panelFrame(std::size_t tileCount, bool folded) const;
    // The count bar of the folded panel.
    QRectF collapsedBarFrame() const;

    // The panel's frame for a corner of a usable area.
    static QRectF panelFrame(const QRectF& usable, const QString& corner, std::size_t tileCount, bool folded);
    static QString validCorner(const QString& corner);

private:
    platform::Screens* screens_ = nullptr;
    platform::DisplayInfo screen_;
    QString corner_;
};

} // namespace quillarbor
