#pragma once

#include <QWidget>

// moc cannot parse the standard library's C++23 headers; it needs none of them.
#ifndef Q_MOC_RUN
#include "app/screenshot/document/ShotBackgroundCatalogue.h"

#include <functional>
#endif

namespace quillarbor {

// The alignment grid's cell at (x, y) is marked while the stored alignment lies within 0.17 of
// it on both axes.
bool shotAlignmentCellSelected(double x, double y, const ShotBackground& background);

// The 3 × 3 alignment grid, painted by one widget; arrows move the mark.
class ShotAlignmentGrid final : public QWidget {
    Q_OBJECT
public:
    explicit ShotAlignmentGrid(QWidget* parent = nullptr);

    void setBackground(const ShotBackground& background);
    QRect cellRect(int column, int row) const;

    std::function<void(double x, double y)> chosen;

    QSize sizeHint() const override { return { 3 * 20 + 2 * 3 + 8, 3 * 16 + 2 * 3 + 8 }; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    ShotBackground background_;
    int focusColumn_ = 1;
    int focusRow_ = 1;
};

} // namespace quillarbor
