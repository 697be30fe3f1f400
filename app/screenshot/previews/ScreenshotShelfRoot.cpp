#include "app/screenshot/previews/ScreenshotShelfRoot.h"

#include <algorithm>
#include <cmath>

namespace quillarbor {

ScreenshotShelfRoot::ScreenshotShelfRoot(QWidget* parent) : QWidget(parent)
{
    scroll_ = new QWidget(this);
    scroll_->setObjectName(QStringLiteral("shelfScroll"));
    document_ = new QWidget(scroll_);
    document_->setObjectName(QStringLiteral("shelfDocument"));
}

void ScreenshotShelfRoot::setTop(bool top)
{
    if (std::exchange(isTop_, top) != top) {
        layoutChildren();
    }
}

void ScreenshotShelfRoot::setLeft(bool left)
{
    if (std::exchange(isLeft_, left) != left) {
        layoutChildren();
    }
}

void ScreenshotShelfRoot::setBarDocked(bool docked)
{
    if (std::exchange(barDocked_, docked) != docked) {
        layoutChildren();
    }
}

void ScreenshotShelfRoot::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    layoutChildren();
}

void ScreenshotShelfRoot::layoutChildren()
{
    if (holdsLayout) {
        return;
    }
    const int w = width();
    const int h = height();
    const int stackHeight = std::max(0, h - static_cast<int>(barStrip));
    scroll_->setGeometry(0, isTop_ ? static_cast<int>(barStrip) : 0, w, stackHeight);
    if (bar) {
        const int x = barDocked_ ? (isLeft_ ? 0 : 8) : (isLeft_ ? 20 : 8);
        const int barWidth = barDocked_ ? 192 : 172;
        bar->setGeometry(
            x, isTop_ ? 0 : h - static_cast<int>(barHeight), barWidth, static_cast<int>(barHeight));
    }
}

std::array<double, 2> ScreenshotShelfRoot::foldLocations(double y, double viewportHeight, bool top)
{
    const double h = std::max(viewportHeight, 1.0);
    const double b = top ? y - foldFeather : y;
    auto clamp = [](double value) { return std::isnan(value) || value < 0.0 ? 0.0 : std::min(value, 1.0); };
    return { clamp(b / h), clamp((b + foldFeather) / h) };
}

} // namespace quillarbor

#include "moc_ScreenshotShelfRoot.cpp"
