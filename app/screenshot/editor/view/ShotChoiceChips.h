#pragma once

#include <QWidget>

// moc cannot parse the standard library's C++23 headers; it needs none of them.
#ifndef Q_MOC_RUN
#include <functional>
#include <string_view>
#include <vector>
#endif

namespace quillarbor {

// Chip rows: the nearest entry, the earlier one on a tie.
struct ShotChoice {
    std::string_view title;
    double value = 0;
};
double shotNearestChoice(const std::vector<ShotChoice>& choices, double value);

// A row of capsule chips painted by one widget; Left and Right move the choice.
class ShotChoiceChips final : public QWidget {
    Q_OBJECT
public:
    ShotChoiceChips(const std::vector<ShotChoice>& choices, QWidget* parent = nullptr);

    void setValue(double value);
    double value() const { return value_; }
    QRect chipRect(int index) const;

    std::function<void(double)> chosen;

    QSize sizeHint() const override { return { 200, 32 }; }
    QSize minimumSizeHint() const override { return { 120, 32 }; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    std::vector<ShotChoice> choices_;
    double value_ = 0;
    bool hasValue_ = false; // whether setValue has run: the first one names the chosen chip
};

} // namespace quillarbor
