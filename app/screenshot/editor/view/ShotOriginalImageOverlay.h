#pragma once

#include <QImage>
#include <QString>
#include <QWidget>

#include <functional>

namespace quillarbor {

namespace platform {
class MainThread;
}

// Covers the editor's canvas with the unedited first image while View Original is on, fitted
// between the top bar and the bottom rows. It holds the last image loaded.
class ShotOriginalImageOverlay final : public QWidget {
public:
    explicit ShotOriginalImageOverlay(QWidget& editor);

    const QImage& image() const { return image_; }
    // Decodes `path` at most 2400 pixels long on `background` and keeps it on `mainThread`,
    // then runs `loaded`; a failure keeps the image shown before. Whichever load ends last is
    // kept.
    void load(const QString& path, const std::function<void(std::function<void()>)>& background,
        platform::MainThread& mainThread, std::function<void()> loaded);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QImage image_;
};

} // namespace quillarbor
