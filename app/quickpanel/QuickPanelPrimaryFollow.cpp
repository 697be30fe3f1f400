#include "app/quickpanel/QuickPanelPrimaryFollow.h"

#include "app/quickpanel/QuickPanelCardLayout.h"
#include "app/quickpanel/QuickPanelCardMotion.h"
#include "app/quickpanel/QuickPanelView.h"
#include "platform/ScreenGeometry.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

namespace quillarbor {

QuickPanelPrimaryFollow::QuickPanelPrimaryFollow(QWidget& strip, QuickPanelView& view, Strip actions)
    : strip_(strip), view_(view), actions_(std::move(actions))
{ }

void QuickPanelPrimaryFollow::followSelection()
{
    const std::optional<Uuid>& primary = view_.primarySelection();
    if (primary == followed_) {
        return;
    }
    followed_ = primary;
    bringIn(true);
}

void QuickPanelPrimaryFollow::bringIn(bool animated)
{
    const std::optional<int> index = view_.primaryIndex();
    if (!index || actions_.holdsChanges()) {
        return;
    }
    constexpr int inset = QuickPanelCardLayout::horizontalInset;
    constexpr int cardWidth = QuickPanelCardLayout::cardWidth;
    const double left = inset + *index * double(cardWidth + QuickPanelCardLayout::cardSpacing);
    // Measured against where a running scroll is going, which may bring the card in already.
    const double visibleLeft = actions_.scrollTarget();
    const std::optional<double> target = QuickPanelCardMotion::scrollToShow(
        left, left + cardWidth, visibleLeft, strip_.width(), actions_.maximumScroll(), inset);
    if (!target) {
        report();
        return;
    }
    if (!animated || !actions_.mayGlide()) {
        actions_.jumpTo(*target);
        report();
        return;
    }
    actions_.glideTo(*target);
}

void QuickPanelPrimaryFollow::report()
{
    const std::optional<int> index = view_.primaryIndex();
    if (actions_.holdsChanges()) {
        return;
    }
    if (!index || !strip_.isVisible()) {
        view_.primaryFrameChanged(std::nullopt);
        return;
    }
    const QRect local = actions_.cardRect(*index);
    const QRectF global(strip_.mapToGlobal(local.topLeft()), local.size());
    QRectF primary;
    if (QScreen* screen = QGuiApplication::primaryScreen()) {
        primary = screen->geometry();
    }
    view_.primaryFrameChanged(platform::ScreenGeometry(primary).toBottomUp(global));
}

} // namespace quillarbor
