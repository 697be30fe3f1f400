#pragma once

#include <QImage>
#include <QObject>
#include <QPointer>

namespace quillarbor {

class ShotPinPanel;

// The state of one pinned image, shared by its panel and views. Every setter tells its signal
// only when the value changes; `setLocked` and `setAllSpaces` apply themselves to the panel on
// every call, so a panel that was shown meanwhile catches up. Main thread.
class ShotPinSettings final : public QObject {
    Q_OBJECT
public:
    static constexpr double lowestOpacity = 0.15;

    // The pin's panel; cleared by Qt when the panel goes.
    QPointer<ShotPinPanel> window;

    const QImage& image() const { return image_; }
    void setImage(QImage image);
    // Of the image only: the controls and the panel itself stay opaque.
    double opacity() const { return opacity_; }
    void setOpacity(double opacity);
    // The pointer is over the pin: its controls show and take clicks.
    bool hovered() const { return hovered_; }
    void setHovered(bool hovered);
    // Neither moved nor resized (by pointer or arrow keys); Escape and the controls still work.
    bool locked() const { return locked_; }
    void setLocked(bool locked);
    // On every desktop rather than the one it opened on.
    bool allSpaces() const { return allSpaces_; }
    void setAllSpaces(bool allSpaces);

    void applyLock();

Q_SIGNALS:
    void imageChanged();
    void opacityChanged();
    void hoveredChanged();
    void lockedChanged();
    void allSpacesChanged();

private:
    QImage image_;
    double opacity_ = 1.0;
    bool hovered_ = false;
    bool locked_ = false;
    bool allSpaces_ = false;
};

} // namespace quillarbor
