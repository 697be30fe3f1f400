#pragma once

#include <QString>
#include <QWidget>

// moc cannot parse the standard library's C++23 headers; it needs none of them.
#ifndef Q_MOC_RUN
#include "app/screenshot/document/ShotBackgroundCatalogue.h"
#include "app/screenshot/editor/view/ShotSwatchPainting.h"

#include <functional>
#include <vector>
#endif

namespace quillarbor {

// One titled grid of swatches, painted by one widget: four columns of tiles 36 points high, the
// document's fill ringed in the accent colour, and an "Add Image…" tile last where asked. With
// the keyboard the arrows move between tiles and Space or Return chooses.
class ShotSwatchGrid final : public QWidget {
    Q_OBJECT
public:
    ShotSwatchGrid(QString title, const ShotSwatchPainting& painting, QWidget* parent = nullptr);

    void setSwatches(std::vector<ShotBackgroundSwatch> swatches, bool showsAddImage);
    void setCurrentFill(const ShotBackground& fill);
    const std::vector<ShotBackgroundSwatch>& swatches() const { return swatches_; }
    bool showsAddImage() const { return addImage_; }
    int selectedIndex() const;
    int currentIndex() const { return current_; }
    // The rectangle of a tile, the Add Image tile at index swatches().size().
    QRect tileRect(int index) const;

    std::function<void(const ShotBackgroundSwatch&)> chosen;
    std::function<void()> addImage;

    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    int tileCount() const;
    void activate(int index);

    QString title_;
    const ShotSwatchPainting& painting_;
    std::vector<ShotBackgroundSwatch> swatches_;
    bool addImage_ = false;
    ShotBackground currentFill_;
    int current_ = 0;
};

} // namespace quillarbor
