#pragma once

#include "app/entry/LibraryFilter.h"

#include <QPointF>
#include <QString>
#include <QWidget>

#include <utility>
#include <vector>

namespace quillarbor {

class QuickPanelView;

// The filter chips of the Quick Panel's bottom bar, painted in one capsule; a click chooses
// the filter, the wheel scrolls the chips where the bar is too narrow for all of them.
class QuickPanelFilterChips final : public QWidget {
public:
    QuickPanelFilterChips(QuickPanelView& view, QWidget* parent);

    // The width that shows every chip.
    int idealWidth() const;
    void setScroll(int scroll) { scroll_ = scroll; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;

private:
    // Measured once per font and language, not at every drawer frame.
    int chipWidth(LibraryFilter filter) const;

    QuickPanelView& view_;
    mutable QString widthsFont_;
    mutable QString widthsLanguage_;
    mutable std::vector<std::pair<LibraryFilter, int>> widths_;
    QPointF hover_ { -1, -1 };
    int scroll_ = 0;
};

} // namespace quillarbor
