#pragma once

#include "app/screenshot/previews/ShotPinEnvironment.h"

#include <QImage>
#include <QPointer>
#include <QSize>
#include <QWidget>

#include <memory>

namespace quillarbor {

class ShotPinHostingView;
class ShotPinMoveView;
class ShotPinSettings;

// The panel's content: the image at the pin's size and opacity, the move view over it and the
// hosting view on top; follows the pointer in and out.
class ShotPinContainer final : public QWidget {
    Q_OBJECT
public:
    ShotPinContainer(ShotPinSettings& settings, const ShotPinEnvironment& environment, bool translucent,
        QWidget* parent = nullptr);
    ~ShotPinContainer() override;

    ShotPinMoveView& interaction() const { return *interaction_; }
    ShotPinHostingView& host() const { return *host_; }
    // `hovered` from where the pointer is now: false unless the pin shows and holds it.
    void updateHover();
    // The copy of the image painted now, at the pin's size in device pixels once scaled.
    const QImage& shownImage() const { return scaled_; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;

private:
    void rescale();

    QPointer<ShotPinSettings> settings_;
    ShotPinEnvironment environment_;
    bool translucent_ = false;
    ShotPinMoveView* interaction_ = nullptr;
    ShotPinHostingView* host_ = nullptr;
    QImage scaled_;
    qint64 scaledSource_ = 0;
    QSize pendingSize_;
    qint64 pendingSource_ = 0;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

} // namespace quillarbor
