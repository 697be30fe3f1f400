#pragma once

#include <QWidget>

// moc cannot parse the standard library's C++23 headers; it needs none of them.
#ifndef Q_MOC_RUN
#include "app/screenshot/document/ShotBackgroundCatalogue.h"

#include <functional>
#endif

namespace quillarbor {

// The row of fill-kind tiles (Gradient, Mesh, Wallpaper, Solid, None), painted by one widget;
// Left and Right move the choice.
class ShotFillKindBar final : public QWidget {
    Q_OBJECT
public:
    explicit ShotFillKindBar(QWidget* parent = nullptr);

    void setTab(ShotBackgroundTab tab);
    ShotBackgroundTab tab() const { return tab_; }
    QRect tileRect(ShotBackgroundTab tab) const;

    std::function<void(ShotBackgroundTab)> chosen;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return { 150, sizeHint().height() }; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    ShotBackgroundTab tab_ = ShotBackgroundTab::gradient;
};

} // namespace quillarbor
