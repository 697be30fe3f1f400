#pragma once

#include <QWidget>

// moc cannot parse the standard library's C++23 headers; it needs none of them.
#ifndef Q_MOC_RUN
#include "app/screenshot/editor/view/ShotChoiceChips.h"
#include "app/screenshot/editor/view/ShotSliderRow.h"

#include <functional>
#include <string_view>
#include <vector>
#endif

namespace quillarbor {

// A titled row of chips with a fine slider under them. The slider waits hidden; its owner
// shows it while the row is hovered, which is while the pointer is over the row or the
// keyboard is in it (a leave with the keyboard still inside, or a focus leaving while the
// pointer stays, does not end it).
class ShotHoverChoiceRow final : public QWidget {
public:
    ShotHoverChoiceRow(std::string_view title, const std::vector<ShotChoice>& choices,
        std::string_view sliderTitle, ShotSliderBinding slider, double lower, double upper,
        QWidget* parent = nullptr);

    ShotChoiceChips& chips() const { return *chips_; }
    ShotSliderRow& slider() const { return *slider_; }
    // Shows or hides the slider; `fade` fades it in over 0.12 s.
    void showSlider(bool shown, bool fade);

    // The row became hovered, or stopped being hovered.
    std::function<void(bool hovered)> hoverChanged;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void report(bool hovered);

    ShotChoiceChips* chips_ = nullptr;
    ShotSliderRow* slider_ = nullptr;
};

} // namespace quillarbor
