#include "app/screenshot/previews/ScreenshotShelfPlacement.h"

#include "app/screenshot/previews/ScreenshotShelfController.h"
#include "app/screenshot/previews/ScreenshotShelfController_p.h"
#include "app/screenshot/previews/ScreenshotShelfRoot.h"

#include <QStringList>

#include <algorithm>
#include <utility>

namespace quillarbor {

using namespace shelf;
using Shelf = ScreenshotShelfController;

ScreenshotShelfPlacement::ScreenshotShelfPlacement(
    platform::Screens* screens, platform::DisplayInfo screen, const QString& corner)
    : screens_(screens), screen_(std::move(screen)), corner_(validCorner(corner))
{ }

bool ScreenshotShelfPlacement::isTop() const
{
    return shelfCornerIsTop(corner_);
}

bool ScreenshotShelfPlacement::isLeft() const
{
    return shelfCornerIsLeft(corner_);
}

QString ScreenshotShelfPlacement::validCorner(const QString& corner)
{
    static const QStringList corners { QStringLiteral("topLeft"), QStringLiteral("topRight"),
        QStringLiteral("bottomLeft"), QStringLiteral("bottomRight") };
    return corners.contains(corner) ? corner : QStringLiteral("bottomRight");
}

QRectF ScreenshotShelfPlacement::panelFrame(
    const QRectF& usable, const QString& corner, std::size_t tileCount, bool folded)
{
    // Never lower than the folded panel: a screen too short for one slot still shows the bar.
    const double height = folded
        ? Shelf::foldedHeight
        : std::max(Shelf::foldedHeight,
            std::min(static_cast<double>(tileCount) * Shelf::slotHeight + Shelf::barStrip,
                usable.height() - 32.0));
    const double x = shelfCornerIsLeft(corner) ? usable.left() : usable.right() - Shelf::panelWidth;
    const double y = shelfCornerIsTop(corner) ? usable.top() + Shelf::edgeMargin
                                              : usable.bottom() - Shelf::edgeMargin - height;
    return { x, y, Shelf::panelWidth, height };
}

QRectF ScreenshotShelfPlacement::usableArea() const
{
    // The task bar holds the tray and the clock: the work area, not the monitor, is ours.
    const QRectF bottomUp = screen_.visibleFrame.isEmpty() ? screen_.frame : screen_.visibleFrame;
    if (screens_ == nullptr) {
        return bottomUp;
    }
    return screens_->geometry().toTopLeft(bottomUp);
}

QRectF ScreenshotShelfPlacement::panelFrame(std::size_t tileCount, bool folded) const
{
    return panelFrame(usableArea(), corner_, tileCount, folded);
}

QRectF ScreenshotShelfPlacement::collapsedBarFrame() const
{
    const QRectF folded = panelFrame(0, true);
    const double x = isLeft() ? 20.0 : 8.0;
    const double y = isTop() ? 0.0 : Shelf::foldedHeight - ScreenshotShelfRoot::barHeight;
    return { folded.left() + x, folded.top() + y, ScreenshotShelfRoot::barWidth,
        ScreenshotShelfRoot::barHeight };
}

} // namespace quillarbor
